// Keys handed to the screen of the current game_mode.
#pragma once

void send_keys_to_screen(int mode);
