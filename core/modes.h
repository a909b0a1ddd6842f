// Tests of the current mode that every subsystem asks.
#pragma once

bool in_combat();        // screen_mode 15
bool exploring();        // screen_mode 10
bool talking();          // game_mode 18
bool no_window_open();   // exploring or in combat, and game_mode 0
bool map_input_blocked();  // a window (game_mode 10 or more) over the map, or the world map
