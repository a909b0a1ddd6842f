// The save and load screen.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

// kind 0 save, 1 load.
void open_save_load_screen(int16_t previous_mode, int16_t kind);
void draw_save_load_screen(RECT window);
void handle_save_load_click(int16_t x, int16_t y, int16_t key);
// Loads the game of a slot and goes into play with it.
void start_loaded_game(int16_t slot);
// The slot chosen in the save window and the name typed for it.
extern int16_t selected_save_slot;
const char* save_name_text();
// Set by the quit question: the program ends when the save window closes.
extern char quit_after_save;
