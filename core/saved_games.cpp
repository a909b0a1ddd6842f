// Not built yet: saved games; nothing is saved and every slot reads as empty.
#include "core/saved_games.h"

void quicksave() {}
void read_save_headers() {}
bool save_slot_present(int) { return false; }
void fill_save_header() {}
void capture_save_thumbnail() {}
bool save_game(const char*, int) { return false; }
