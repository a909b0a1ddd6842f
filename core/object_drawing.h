// Drawing of the zone's objects on the map.
#pragma once
#include <cstdint>

struct object_record;

// mode 1: the object's own picture only, without its hover mark and effects.
void draw_object(const object_record& object, int16_t mode);
