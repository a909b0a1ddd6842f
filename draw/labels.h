// Name labels, the tutorial hint and help bubbles.
#pragma once
#include <cstdint>

#include "core/geometry.h"
#include "platform/windows_types.h"

// The hint a zone or a script attaches to a map tile; shown while the main
// character is within range tiles of it. An empty text is no hint.
extern char tutorial_hint_text[256];
extern location tutorial_hint_tile;
extern int16_t tutorial_hint_range;
extern int16_t tutorial_hint_fade;  // opacity 0..100 percent; a new text fades in from 0

void set_tutorial_hint(const char* text, int32_t tile_x, int32_t tile_y, int16_t range);

constexpr int help_bubble_count = 3;

struct help_bubble_record {
  bool active = false;  // any active bubble hides the tutorial hint
  RECT rect{};          // screen pixels
  char text[256] = {};
  location line_start{-1, -1};  // x of -1: no pointer line
  location line_end{-1, -1};
  bool sparkled = false;
};
extern help_bubble_record help_bubbles[help_bubble_count];

constexpr int tutorial_step_count = 17;  // steps 0..16

// Labels over the creatures the party sees, and the compass words (while Tab is held).
void draw_name_labels();
// One label centred over rect; y_offset -15 puts it 15 pixels below rect's top.
void draw_name_label(const RECT& rect, const char* name, int16_t y_offset, int16_t style);
void draw_help_bubbles();
void clear_help_bubbles();
bool any_help_bubble_active();
// Opens the bubbles of tutorial step 0..16 unless that step is done. target is
// the interface element the step explains, in its window's coordinates; the
// steps that need none ignore it.
void show_tutorial_help(int16_t step, const RECT& target = RECT{});
// target and bubble in window coordinates; side 0 bubble above, 1 on the left,
// 2 below, 3 on the right, negative no pointer line.
void set_help_bubble(const RECT& window, int16_t slot, const RECT& target, const RECT& bubble,
                     int16_t side, const char* text);
// The hint set by set_tutorial_hint, drawn over the action bar.
void draw_tutorial_hint(const RECT& bar);
