// The depth-sorted draw list of the map view: everything that stands on the
// floor, near the view and seen by the party, in the order it is drawn.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

constexpr int draw_list_capacity = 750;

// key: creature slot + 7000, missile + 8000, object + 9000, effect + 10000,
// ground item + 11000, ground mark + 12000, wall tile x * 100 + y; -1 empty.
extern int32_t draw_list_keys[draw_list_capacity];
extern int32_t draw_list_layers[draw_list_capacity];  // lower layers first
extern RECT draw_list_boxes[draw_list_capacity];      // map units
extern int32_t draw_list_kinds[draw_list_capacity];   // key / 1000
extern int16_t draw_list_count;
// Set when more things were near the view than the list holds.
extern bool draw_list_overflowed;

// The map view's debug-label mode: each object drawn gets its slot number over
// it, each creature its number, action, animation and target. A maintainer's
// switch; no key, setting or code word turns it on.
extern char debug_labels_shown;

void build_draw_list();
// True when entry k must be drawn before entry r (r < k).
bool must_draw_before(int r, int k);
void draw_map_things();
void draw_glows_and_halo();

// Source rectangles of the glows in glow_picture, by glow size; size 1 is empty
// and size 5 is the dark oval drawn under creatures.
extern const RECT glow_rects[6];
// Glow `size` centred on the rectangle, tinted for this one copy; nothing in
// fast graphics mode.
void draw_glow_sprite(RECT rect, int16_t size, float alpha, int16_t r, int16_t g, int16_t b);
// The frame around the creature or object under the pointer: green for the
// party's side, red for foes, blue for the neutral and the charmed, white for
// objects.
void draw_selection_highlight(int16_t target);
constexpr float highlight_frame_alpha = 0.9f;
// A one-pixel frame in the colour around the screen rectangle of a map box
// (a little wider for a large box), cut to the screen.
void draw_highlight_frame(const RECT& map_rect, int16_t r, int16_t g, int16_t b);
