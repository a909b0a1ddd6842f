// The interface pictures and the font of the screens, from the generated art,
// for checks that draw whole windows.
#pragma once
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"

inline void free_interface_pictures() {
  for (ptk_picture** p : {&roster_graphic, &map_frame_graphic, &button_bar_graphic, &dialog_graphic,
                          &cursor_graphic, &interface_graphic, &particle_graphic, &effects_graphic,
                          &sparkle_graphic, &edge_graphic, &floor_animation_graphic, &glow_picture,
                          &font_picture, &large_screen_background, &medium_screen_background,
                          &small_screen_background})
    free_pict(*p);
}

// Call after use_generated_art; free_interface_pictures when done.
inline void load_interface_pictures_and_font() {
  free_interface_pictures();
  load_interface_graphics();
  load_pict(font_picture, 250, 0);
}
