// Not built yet: the font picture is not loaded.
#include "ui/message_area_draw.h"

void load_font_picture() {}
