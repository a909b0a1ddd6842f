// The game's one window, the screen-size dialog that may come before it, and the
// loading of what the title screen needs.
#pragma once
#include <cstdint>

#include "platform/dialog.h"
#include "platform/windows_calls.h"
#include "platform/windows_types.h"

struct ptk_window;

constexpr int max_display_modes = 50;
constexpr int resolution_dialog_id = 910;

extern ptk_window* game_window;  // alive for the whole run
extern RECT screen_rect;         // (0, 0, width, height) of the client area
extern RECT screen_inset_rect;   // screen_rect shrunk by 5 on every side
extern int16_t pointer_offset[2];  // subtracted from the pointer position; always (0, 0)
// Set by the dialog step when no mode of at least 1024 x 768 exists at 32 bits.
extern char force_16_bit;
extern DEVMODEW display_modes[max_display_modes];
extern int16_t display_mode_count;

void create_game_window();
void ask_screen_resolution();
INT_PTR resolution_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam);
void fill_resolution_list(HWND list);
bool collect_display_modes(DWORD bits_per_pixel);
void load_startup_resources();

// The window size to ask for in a window on the desktop: at most the desktop
// less 100 x 120, then at least 1000 x 730 (the minimum wins on a small desktop).
void limit_windowed_size(int desktop_width, int desktop_height, int* width, int* height);

// InflateRect with -dx, -dy.
void shrink_rect(RECT* rect, int16_t dx, int16_t dy);
bool intersect_rect_raw(const RECT* a, const RECT* b, RECT* result);
