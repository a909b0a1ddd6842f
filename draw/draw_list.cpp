#include "draw/draw_list.h"

bool draw_list_overflowed = false;

// Not built yet: the draw list comes with the map view; nothing is drawn.
void draw_map_things() {}
