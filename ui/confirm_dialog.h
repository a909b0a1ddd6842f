// The confirm dialog (window 24) asks one yes-or-no question of a kind and
// carries out the kind's action on OK; the game menu (window 26) holds the
// buttons to resume, save, load, change preferences and quit.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

constexpr int16_t confirm_quit_game = 1;
constexpr int16_t confirm_overwrite_save = 2;
constexpr int16_t confirm_save_before_quitting = 3;
constexpr int16_t confirm_quit_in_combat = 4;

extern int16_t confirm_kind;

void open_confirm_dialog(int16_t return_mode, int16_t kind);
void close_confirm_dialog();
// key -1 a mouse click, 100 OK (Return), 101 Cancel (Escape).
void handle_confirm_dialog_click(int16_t x, int16_t y, int16_t key);
void draw_confirm_dialog(const RECT& window);

void open_game_menu();
void close_game_menu();
// key 100 + n presses button n (Escape arrives as 100, resume); hover 1 changes nothing.
void handle_game_menu_click(int16_t x, int16_t y, int16_t key, int16_t hover);
void draw_game_menu(const RECT& window);
