// Name labels, the tutorial hint and help bubbles.
#pragma once
#include <cstdint>
#include <cstdint>

#include "core/geometry.h"

// The hint a zone or a script attaches to a map tile; shown while the main
// character is within range tiles of it. An empty text is no hint.
extern char tutorial_hint_text[256];
extern location tutorial_hint_tile;
extern int16_t tutorial_hint_range;
extern int16_t tutorial_hint_fade;  // opacity 0..100 percent; a new text fades in from 0

void set_tutorial_hint(const char* text, int32_t tile_x, int32_t tile_y, int16_t range);

void draw_name_labels();
void draw_help_bubbles();
void clear_help_bubbles();
// Shows tutorial help step n once per game.
void show_tutorial_help(int16_t step);
// The hint set by set_tutorial_hint, drawn over the action bar.
void draw_tutorial_hint();
