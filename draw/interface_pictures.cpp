/*
 * Fills the shared picture pointers that the drawing code uses; a pointer is null until its
 * picture has been loaded.
 */
#include "draw/interface_pictures.h"

#include "core/scenario_library.h"
#include "draw/pictures.h"

ptk_picture* roster_graphic = nullptr;
ptk_picture* map_frame_graphic = nullptr;
ptk_picture* button_bar_graphic = nullptr;
ptk_picture* dialog_graphic = nullptr;
ptk_picture* cursor_graphic = nullptr;
ptk_picture* interface_graphic = nullptr;
ptk_picture* particle_graphic = nullptr;
ptk_picture* effects_graphic = nullptr;
ptk_picture* sparkle_graphic = nullptr;
ptk_picture* edge_graphic = nullptr;
ptk_picture* floor_animation_graphic = nullptr;
ptk_picture* glow_picture = nullptr;
ptk_picture* font_picture = nullptr;
ptk_picture* large_screen_background = nullptr;
ptk_picture* medium_screen_background = nullptr;
ptk_picture* small_screen_background = nullptr;

// Frees the old picture before filling the slot, so the slot can be loaded again, perhaps under a
// different number.
static bool reload(ptk_picture*& slot, int16_t number) {
  free_pict(slot);
  return load_pict(slot, number, 0);
}

bool load_interface_graphics() {
  // Every picture is tried: one that is missing leaves only its own slot empty.
  bool all = true;
  // The load stands left of &&, so it runs even after an earlier failure; the other way round, the
  // first failure would skip the rest.
  all = load_pict(roster_graphic, 262, 0) && all;
  all = load_pict(map_frame_graphic, 261, 0) && all;
  all = load_pict(button_bar_graphic, 260, 0) && all;
  // These numbers come from the scenario data, which must be in place before this call.
  all = reload(dialog_graphic, default_scen_data.scen_picture[1]) && all;
  all = reload(cursor_graphic, default_scen_data.scen_picture[2]) && all;
  all = reload(interface_graphic, 133) && all;
  all = reload(particle_graphic, 134) && all;
  all = reload(effects_graphic, 300) && all;
  all = reload(sparkle_graphic, 301) && all;
  all = reload(edge_graphic, 302) && all;
  all = reload(floor_animation_graphic, 305) && all;
  // A glow picture already held is kept and counts as loaded.
  if (!glow_picture) all = load_pict(glow_picture, 135, 0) && all;
  return all;
}
