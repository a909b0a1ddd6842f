/*
 * Derives each answer from screen_mode and game_mode at the moment of the call, so nothing here
 * can go stale.
 */
#include "core/modes.h"

#include "core/main_loop.h"

bool in_combat() { return screen_mode == screen_combat; }

bool exploring() { return screen_mode == screen_exploring; }

bool talking() { return game_mode == 18; }

bool no_window_open() { return (exploring() || in_combat()) && game_mode == 0; }

bool map_input_blocked() {
  return ((exploring() || in_combat()) && game_mode >= 10) || screen_mode == screen_world_map;
}
