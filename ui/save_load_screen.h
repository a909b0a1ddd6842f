// The save and load screen (window 20): the twenty slots with their names,
// zones and dates, the preview of the chosen game, the name typed for a new
// save; and the sequence that puts a loaded game into play.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"
#include "ui/text_field.h"

// kind 0 save, 1 load. Saving offers slots 0-17 only.
void open_save_load_screen(int16_t previous_mode, int16_t kind);
void close_save_load_screen();
void draw_save_load_screen(RECT window);
// Window-relative point; key -1 a click, 100 Return, 101 Escape.
void handle_save_load_click(int16_t x, int16_t y, int16_t key);
// Loads the game of a slot and goes into play with it. A slot that fails its
// checks prints its error and leaves everything as it was.
void start_loaded_game(int16_t slot);
// The slot chosen in the save window and the name typed for it.
extern int16_t selected_save_slot;
extern text_field_record save_name_field;
const char* save_name_text();
// Set by the quit question: the program ends when the save window closes.
extern char quit_after_save;
