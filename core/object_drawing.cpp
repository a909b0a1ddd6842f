#include "core/object_drawing.h"

// Not built yet: object drawing comes with the objects' issue; nothing is drawn.
void draw_object(const object_record&, int16_t) {}
