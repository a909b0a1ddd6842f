#include "draw/wall_drawing.h"

// Not built yet: drawing the walls themselves; only the style table is here.
namespace {

const int16_t wall_templates[wall_style_count] = {20, 24, 22, 23, 21, 44, 52, 62, 63, 64, 65, 0};

}  // namespace

int16_t wall_style_template(int16_t style) {
  if (style < 0 || style >= wall_style_count) return -1;
  return wall_templates[style];
}
