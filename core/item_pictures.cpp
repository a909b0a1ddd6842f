// Not built yet: item icons are not drawn.
#include "core/item_pictures.h"

void draw_item_icon_small(const item_record&, const RECT&, int16_t) {}
void draw_ground_item(const item_record&) {}
