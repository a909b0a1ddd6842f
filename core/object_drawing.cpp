/*
 * Draws one zone object in layers: a first pass of attached effects, the cell of its picture
 * sheet, then a second pass of effects. The same call also keeps two flags of the object, seen and
 * has_attached_effects, so drawing changes the record.
 */
#include "core/object_drawing.h"

#include <cstdio>

#include "core/game_window.h"
#include "core/objects.h"
#include "core/vision.h"
#include "creatures/sfx.h"
#include "draw/draw_layer.h"
#include "draw/draw_list.h"
#include "draw/fonts.h"
#include "draw/sheet_cache.h"
#include "ui/map_clicks.h"

void draw_object(object_record& object, int16_t mode) {
  if (!object_exists(object)) return;
  if (mode == 0 && thing_under_pointer == 1000 + object.number) draw_selection_highlight(thing_under_pointer);
  const int16_t target = static_cast<int16_t>(1000 + object.number);
  const bool attached = mode == 0 && object.has_attached_effects == 1;
  // Its text bubbles are left to the draw list, which puts them above everything.
  bool drew_effects = attached && draw_attached_sfx(target, object.map_position.box, true, false);
  object_picture look = get_object_picture(object);
  int16_t sheet = get_sheet(look.graphic);
  if (sheet >= 0) {
    int w = loaded_sheets[sheet].icon_width;
    int h = loaded_sheets[sheet].icon_height;
    // Cells lie one pixel apart behind a one-pixel margin: with w = 32, cell 2 runs from x 67 to
    // 99.
    RECT from = {(w + 1) * look.cell + 1, (h + 1) * look.row + 1, (w + 1) * look.cell + 1 + w,
                 (h + 1) * look.row + 1 + h};
    if (mode == 0) {
      int16_t tint[3];
      get_object_tint(object, tint);
      set_draw_tint(tint[0], tint[1], tint[2]);
    }
    draw_graphic_clipped(loaded_sheets[sheet].picture, from, object.map_position.screen_box, screen_rect, 1, 0, 0);
    reset_draw_state();
  }
  if (attached && draw_attached_sfx(target, object.map_position.box, false, false)) drew_effects = true;
  // The flag is not taken back here, so the visibility test stops once it has succeeded.
  if (object.seen == 0 && is_box_visible_to_party(object.map_position.box, 1)) object.seen = 1;
  // When neither pass drew anything the flag drops, and later draws skip both passes until it is
  // set again.
  if (attached && !drew_effects) object.has_attached_effects = 0;
}

void draw_object_debug_label(const object_record& object) {
  const RECT& box = object.map_position.screen_box;
  if (!rect_inside(box, screen_rect)) return;
  char label[32];
  std::snprintf(label, sizeof label, "Num = %d", object.number);
  draw_text(RECT{box.left, box.top, box.right, box.top + 9}, label, 2, 9, 31, 31, 31);
}
