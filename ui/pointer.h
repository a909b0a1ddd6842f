// The pointer, hover help and the game's own cursor.
#pragma once

void handle_mouse_hover();
void update_game_cursor();
