// Drawing of the zone's objects on the map.
#pragma once
#include <cstdint>

struct object_record;

// mode 0 the full drawing; mode 1 the picture only, with the caller's tint
// (the object under a targeting pointer). Marks the object seen once the
// party sees it.
void draw_object(object_record& object, int16_t mode);

// A maintainer's label over the object: "Num = n" in white along the top of
// its screen box, only while that box lies wholly inside the game window.
void draw_object_debug_label(const object_record& object);
