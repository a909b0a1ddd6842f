#include "draw/map_view.h"

#include <cstdint>

#include "core/projection.h"

void center_view_on(int a, int b) {
  view_center = {static_cast<int16_t>(a), static_cast<int16_t>(b)};
  view_center_iso = map_to_iso(view_center.x, view_center.y);
}

// Not built yet: the floor layer comes with the map view; nothing is drawn.
void draw_floor_tiles() {}
