/*
 * Keeps the zone's floor marks in one fixed table, where a negative kind means a free slot.
 * place_ground_mark clears the owner's earlier marks and fills the first free slot, and ageing
 * then counts the timers down. Drawing picks walk circle or stain by kind and takes the animation
 * frame and the fade from the same timer.
 */
#include "draw/ground_marks.h"

#include "core/game_window.h"
#include "core/geometry.h"
#include "core/scenario_library.h"
#include "core/vision.h"
#include "core/zone.h"
#include "creatures/creature_record.h"
#include "draw/draw_layer.h"
#include "draw/interface_pictures.h"
#include "draw/sheet_cache.h"

ground_mark_record ground_marks[ground_mark_count];

// Resets the position too, whereas remove_ground_mark frees the slot and leaves the other fields
// until it is filled again.
void construct_ground_mark(ground_mark_record& mark) {
  init_map_position(mark.position);
  mark.kind = -1;
  mark.owner = -1;
  mark.timer = 0;
}

bool ground_mark_exists(const ground_mark_record& mark) { return mark.kind >= 0; }

void remove_ground_mark(ground_mark_record& mark) { mark.kind = -1; }

void update_ground_mark_position(ground_mark_record& mark) {
  // A move by zero changes no place; it is made so that the rectangles are worked out afresh.
  if (ground_mark_exists(mark)) move_map_position_by(mark.position, 0, 0);
}

namespace {

bool drawable_kind(int16_t kind) {
  return kind == walk_circle_mark || (kind >= first_stain_mark && kind <= last_stain_mark);
}

}  // namespace

void create_ground_mark(ground_mark_record& mark, int16_t kind, int32_t x, int32_t y, const RECT& size,
                        int16_t owner, int16_t timer) {
  if (ground_mark_exists(mark) || !drawable_kind(kind)) return;
  mark.kind = kind;
  mark.owner = owner;
  mark.timer = timer;
  // Just the width of size is read, and it serves for both sides of a square footprint.
  int side = size.right - size.left;
  int w = 64, h = 44;
  if (kind != walk_circle_mark) {
    const graphic_template_record& t = scen_library.graphic_templates[stain_template];
    w = t.tmp_icon_width;
    h = t.tmp_icon_height;
  }
  place_map_position(mark.position, static_cast<int16_t>(x), static_cast<int16_t>(y), side, side, w, h);
  mark.position.direction = 0;
}

void place_ground_mark(int16_t kind, int32_t x, int32_t y, const RECT& size, int16_t owner, int16_t timer) {
  // A kind without a picture would only take a slot; the owner's marks stay.
  if (!drawable_kind(kind)) return;
  // Done before the search, so an owner that already has a mark finds a slot even in a full table.
  // An owner of -1 is treated like any other: a new mark with it replaces the earlier ones.
  remove_creature_ground_marks(owner);
  for (ground_mark_record& mark : ground_marks) {
    if (ground_mark_exists(mark)) continue;
    create_ground_mark(mark, kind, x, y, size, owner, timer);
    return;
  }
}

void make_ground_mark_for_creature(int16_t creature, int32_t x, int32_t y, int16_t kind, int16_t timer) {
  if (creature < 0 || creature >= creature_count || !creature_exists(creatures[creature])) return;
  const RECT& box = creatures[creature].position.box;
  RECT size{0, 0, box.bottom - box.top, 0};
  place_ground_mark(kind, x, y, size, creature, timer);
}

void remove_creature_ground_marks(int16_t creature) {
  for (ground_mark_record& mark : ground_marks)
    if (ground_mark_exists(mark) && mark.owner == creature) remove_ground_mark(mark);
}

void age_ground_mark(ground_mark_record& mark) {
  if (!ground_mark_exists(mark)) return;
  if (mark.timer > 0) mark.timer--;
  // A walk circle goes in the step that brings its timer to 0; a stain stays, and 0 means it has
  // finished fading in.
  if (mark.kind == walk_circle_mark && mark.timer == 0) remove_ground_mark(mark);
}

void age_all_ground_marks() {
  for (ground_mark_record& mark : ground_marks) age_ground_mark(mark);
}

namespace {

void draw_walk_circle(const ground_mark_record& mark) {
  // Each of the 8 frames lasts two steps. Timer 20 gives 10 % 8 = 2, so the cut starts at x = 101
  // * 2 + 1 = 203.
  int f = (mark.timer / 2) % 8;
  RECT from{101 * f + 1, 102, 101 * f + 101, 202};
  RECT to = mark.position.screen_box;
  OffsetRect(&to, -25, -15);
  // Fades out over the last 16 steps: timer 8 gives 0.4.
  set_draw_alpha(mark.timer < 16 ? mark.timer * 0.8f / 16 : 0.8f);
  set_draw_zoom(0.5f);
  draw_graphic(effects_graphic, from, to, 1, 6, 0);
}

void draw_stain(const ground_mark_record& mark) {
  graphic_record key;
  key.template_num = stain_template;
  key.sheet = 0;
  int16_t sheet = get_sheet(key);
  if (sheet < 0) return;
  int w = loaded_sheets[sheet].icon_width, h = loaded_sheets[sheet].icon_height;
  RECT from{1, 1, w + 1, h + 1};
  // The stain pictures stand side by side with a one-pixel gap, so kind 12 moves the cut by two
  // cells.
  OffsetRect(&from, (w + 1) * (mark.kind - first_stain_mark), 0);
  // Light level 4 gives 0, leaving just the zone's own tint; lower levels darken the stain.
  int light = 2 * get_tile_light_level(mark.position.tile.x, mark.position.tile.y) - 8;
  set_draw_tint(static_cast<int16_t>(light + loaded_zone.tint_red), static_cast<int16_t>(light + loaded_zone.tint_green),
                static_cast<int16_t>(light + loaded_zone.tint_blue));
  // A stain fades in over its 8 steps to half strength and stays so.
  set_draw_alpha(mark.timer > 0 ? (8 - mark.timer) / 16.0f : 0.5f);
  draw_graphic_clipped(loaded_sheets[sheet].picture, from, mark.position.screen_box, screen_rect, 1, 0, 0);
}

}  // namespace

void draw_ground_mark(const ground_mark_record& mark) {
  if (mark.kind == walk_circle_mark)
    draw_walk_circle(mark);
  else if (mark.kind >= first_stain_mark && mark.kind <= last_stain_mark)
    draw_stain(mark);
  // Alpha, zoom and tint set for this mark would otherwise carry over to whatever is drawn next.
  reset_draw_state();
}

void clear_ground_marks() {
  for (ground_mark_record& mark : ground_marks) construct_ground_mark(mark);
}
