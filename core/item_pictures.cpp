#include "core/item_pictures.h"

#include "core/game_window.h"
#include "core/geometry.h"
#include "core/scenario_library.h"
#include "draw/draw_layer.h"
#include "draw/sheet_cache.h"

namespace {

// The icon cell of an item in sheet 0 of its template: column
// it_which_icon_inven, row the type's sheet value. False when nothing is drawn.
bool item_icon_cell(const item_record& item, int16_t& sheet, RECT& cell) {
  if (item.item_type < 0 || item.item_type >= scen_item_type_count) return false;
  const item_type_record& type = scen_library.item_types[item.item_type];
  graphic_record key = type.it_graphic;
  key.sheet = 0;
  sheet = get_sheet(key);
  if (sheet < 0) return false;
  const int w = loaded_sheets[sheet].icon_width;
  const int h = loaded_sheets[sheet].icon_height;
  const int left = 1 + (w + 1) * type.it_which_icon_inven;
  const int top = 1 + (h + 1) * type.it_graphic.sheet;
  SetRect(&cell, left, top, left + w, top + h);
  return true;
}

}  // namespace

// Not built yet: the other icons and ground items are not drawn.
void draw_item_icon_small(const item_record&, const RECT&, int16_t) {}
void draw_ground_item(const item_record&) {}

void draw_item_in_rect(const item_record& item, RECT rect) {
  int16_t sheet = -1;
  RECT cell;
  if (!item_icon_cell(item, sheet, cell)) return;
  keep_rect_inside(rect, screen_rect);
  draw_graphic(loaded_sheets[sheet].picture, cell, rect, 1, 0, 0);
}
