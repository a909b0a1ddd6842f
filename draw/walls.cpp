// Not built yet: walls are not drawn.
#include "draw/walls.h"

bool draw_wall(int, int) { return true; }
