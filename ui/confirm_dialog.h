// The confirmation window.
#pragma once
#include <cstdint>

constexpr int16_t confirm_quit_game = 1;
constexpr int16_t confirm_overwrite_save = 2;
constexpr int16_t confirm_save_before_quitting = 3;
constexpr int16_t confirm_quit_in_combat = 4;

void open_confirm_dialog(int16_t return_mode, int16_t kind);
void open_game_menu(int16_t return_mode);
