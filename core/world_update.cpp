#include "core/world_update.h"

char update_vision_now = 0;
int16_t pending_zone = -1;
int16_t pending_zone_entrance = 0;

// Not built yet: no object has a timed class and the world stands still.
int16_t object_class(int16_t) { return 0; }

void update_world() {}
