// Pieces every large popup (658 x 682) of the party's screens shares: the
// background kept for the run, the OK and Cancel icons and their keys.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

constexpr int16_t picture_large_background = 143;

// Loads picture 143 when its slot is empty; it stays loaded for the run.
void load_large_screen_background();
// The background over the whole window, the title picture drawn whole at
// (title_x, title_y) of the window (none for -1), then the OK and Cancel icons.
void draw_large_screen_frame(const RECT& window, int16_t title_picture, int16_t title_x, int16_t title_y);
// key 100, or a mouse click (key -1) in the OK button.
bool large_screen_ok(int16_t x, int16_t y, int16_t key);
// key 101, or a mouse click (key -1) in the Cancel button.
bool large_screen_cancel(int16_t x, int16_t y, int16_t key);
