// Not built yet: the save and load screen never opens, so nothing is drawn or clicked.
#include "ui/save_load_screen.h"

void open_save_load_screen(int16_t, int16_t) {}

void draw_save_load_screen(RECT) {}

void handle_save_load_click(int16_t, int16_t, int16_t) {}

void start_loaded_game(int16_t) {}

int16_t selected_save_slot = 0;
char quit_after_save = 0;
const char* save_name_text() { return ""; }
