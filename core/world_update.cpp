// Not built yet: the world update; the world stands still.
#include "core/world_update.h"

void update_world() {}
