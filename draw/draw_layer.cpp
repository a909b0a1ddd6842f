// Not built yet: the drawing layer; only the picture that rectangles are drawn through.
#include "draw/draw_layer.h"

ptk_picture* primitive_graphic = nullptr;
