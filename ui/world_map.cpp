// Not built yet: the world map takes no clicks.
#include "ui/world_map.h"

void handle_world_map_click(int, int, int) {}
