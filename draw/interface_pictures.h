// The fixed pictures of the interface, loaded once at start-up and shared by
// every screen, and the font picture.
#pragma once

struct ptk_picture;

extern ptk_picture* roster_graphic;           // 262
extern ptk_picture* map_frame_graphic;        // 261
extern ptk_picture* button_bar_graphic;       // 260
extern ptk_picture* dialog_graphic;           // the scenario's dialog picture, 132
extern ptk_picture* cursor_graphic;           // the scenario's pointer picture, 136
extern ptk_picture* interface_graphic;        // 133
extern ptk_picture* particle_graphic;         // 134
extern ptk_picture* effects_graphic;          // 300
extern ptk_picture* sparkle_graphic;          // 301
extern ptk_picture* edge_graphic;             // 302
extern ptk_picture* floor_animation_graphic;  // 305
extern ptk_picture* glow_picture;             // 135
extern ptk_picture* font_picture;             // 250, keyed on black
// Window backgrounds, each loaded the first time a window needs it.
extern ptk_picture* large_screen_background;   // 143
extern ptk_picture* medium_screen_background;  // 140, the game menu, choice and item description
extern ptk_picture* small_screen_background;   // 141, the confirm, how-many and text entry windows

// Loads every one; false when any failed (its slot alone stays empty).
bool load_interface_graphics();
