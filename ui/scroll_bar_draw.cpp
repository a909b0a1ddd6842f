/*
 * Draws an active scroll bar as two arrows, a tiled track and, when there is something to scroll,
 * a thumb.
 */
#include "ui/scroll_bar_draw.h"

#include "draw/draw_layer.h"
#include "draw/interface_pictures.h"

void draw_scroll_bar(const scroll_bar_record& bar) {
  if (!bar.active) return;
  RECT track;
  SetRect(&track, bar.bar_rect.left, bar.up_rect.bottom, bar.bar_rect.right, bar.down_rect.top);
  int32_t scroll_range = bar.total_lines - bar.visible_lines;
  bool fits = scroll_range <= 0;
  // The greyed pieces sit 15 pixels to the right of the live ones.
  int32_t x = fits ? 194 : 179;
  RECT up = {x, 1, x + 14, 15};
  RECT down = {x, 148, x + 14, 162};
  RECT track_piece = {x, 24, x + 14, 148};
  draw_graphic(interface_graphic, up, bar.up_rect, 1, 0, 0);
  draw_graphic(interface_graphic, down, bar.down_rect, 1, 0, 0);
  tile_graphic_offset(interface_graphic, track_piece, track, 1);
  if (fits) return;
  // The early return above keeps scroll_range from being zero here. On a track of 100 pixels the
  // thumb starts at offset 1 for the first position and at 89 + 1 = 90 for the last.
  int32_t top = track.top + ((track.bottom - track.top) - 11) * bar.position / scroll_range + 1;
  RECT thumb = {179, 15, 193, 24};
  RECT to = {track.left, top, track.right, top + 9};
  draw_graphic(interface_graphic, thumb, to, 1, 0, 0);
}
