#include "draw/labels.h"

#include <cstdio>

#include "draw/fonts.h"

char tutorial_hint_text[256] = {};
location tutorial_hint_tile;
int16_t tutorial_hint_range = 0;
int16_t tutorial_hint_fade = 100;

void set_tutorial_hint(const char* text, int32_t tile_x, int32_t tile_y, int16_t range) {
  tutorial_hint_tile = {tile_x, tile_y};
  tutorial_hint_range = range;
  if (strings_equal(text, tutorial_hint_text)) return;
  std::snprintf(tutorial_hint_text, sizeof tutorial_hint_text, "%s", text != nullptr ? text : "");
  tutorial_hint_fade = 0;
}

// Not built yet: labels, the hint's drawing and bubbles come with their own issue; nothing is drawn.
void draw_name_labels() {}
void draw_help_bubbles() {}
void clear_help_bubbles() {}
void show_tutorial_help(int16_t) {}
void draw_tutorial_hint() {}
