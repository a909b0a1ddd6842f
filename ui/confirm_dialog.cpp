// Not built yet: the confirmation window does not open.
#include "ui/confirm_dialog.h"

void open_confirm_dialog(int16_t, int16_t) {}
// Not built yet: the game menu does not open.
void open_game_menu(int16_t) {}
