#include "draw/map_view.h"

// Not built yet: the floor layer comes with the map view; nothing is drawn.
void draw_floor_tiles() {}
