#include "draw/draw_list.h"

#include "core/game_window.h"
#include "core/geometry.h"
#include "core/settings.h"
#include "draw/draw_layer.h"
#include "draw/interface_pictures.h"

bool draw_list_overflowed = false;

// Not built yet: the draw list comes with the map view; nothing is drawn.
void draw_map_things() {}

const RECT glow_rects[6] = {{1, 1, 80, 80},     {0, 0, 0, 0},      {1, 81, 160, 240},
                            {161, 1, 400, 240}, {1, 241, 320, 560}, {113, 1, 160, 33}};

void draw_glow_sprite(RECT rect, int16_t size, float alpha, int16_t r, int16_t g, int16_t b) {
  if (settings.fast_graphics > 0 || size < 0 || size > 5) return;
  const RECT from = glow_rects[size];
  RECT to = rect_to_origin(from);
  center_rect_in_rect(to, rect);
  set_draw_tint(r, g, b);
  set_draw_alpha(alpha);
  draw_graphic_clipped(glow_picture, from, to, screen_rect, 1, 0, 0);
  reset_draw_state();
}
