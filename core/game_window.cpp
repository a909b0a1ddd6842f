/*
 * Chooses a screen size, opens the game window and loads what the title screen needs. Unless the
 * settings say to start directly, create_game_window runs the resolution dialog, which picks from
 * display_modes and writes its answers into settings. The window is then made from settings, and
 * screen_rect takes the size really used. load_startup_resources clears quit_flag, so a cancelled
 * dialog must be noticed before it is called.
 */
#include "core/game_window.h"

#include <cstdio>

#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/program_kind.h"
#include "core/settings.h"
#include "draw/draw_layer.h"
#include "draw/fatal_error.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "draw/sheet_cache.h"
#include "platform/ptk.h"
#include "ui/message_area.h"
#include "ui/message_area_draw.h"
#include "ui/title_screen.h"
#include "ui/window_slots.h"

ptk_window* game_window = nullptr;
RECT screen_rect;
RECT screen_inset_rect;
int16_t pointer_offset[2] = {0, 0};
char force_16_bit = 0;
// The dialog uses a list line as an index into this table, so the order must not change while it
// is open.
DEVMODEW display_modes[max_display_modes];
int16_t display_mode_count = 0;

static const char game_window_title[] = "Kestrival 5: Dunmarrow";

// InflateRect grows a rectangle, hence the negated amounts.
void shrink_rect(RECT* rect, int16_t dx, int16_t dy) { InflateRect(rect, -dx, -dy); }

// False when the two share no area; result is then the empty rectangle.
bool intersect_rect_raw(const RECT* a, const RECT* b, RECT* result) { return IntersectRect(result, a, b) != 0; }

// The minimum is applied last and wins over the desktop's limit: on a 1024 x 768 desktop, a width
// of 1024 drops to 924 and rises to 1000, and a height of 768 drops to 648 and rises to 730.
void limit_windowed_size(int desktop_width, int desktop_height, int* width, int* height) {
  if (*width > desktop_width - 100) *width = desktop_width - 100;
  if (*height > desktop_height - 120) *height = desktop_height - 120;
  if (*width < 1000) *width = 1000;
  if (*height < 730) *height = 730;
}

// Lists each size of at least 1024 x 768 once at the given depth. The display's current mode goes
// in first when it qualifies, which makes it entry 0, the one selected when the saved size is not
// found. The count restarts at 0, so a second call replaces the first one's modes.
bool collect_display_modes(DWORD bits_per_pixel) {
  display_mode_count = 0;
  DEVMODEW mode;
  if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode) && mode.dmPelsWidth >= 1024 &&
      mode.dmPelsHeight >= 768 && mode.dmBitsPerPel == bits_per_pixel)
    display_modes[display_mode_count++] = mode;
  for (DWORD n = 0; EnumDisplaySettingsW(nullptr, n, &mode); n++) {
    if (mode.dmBitsPerPel != bits_per_pixel) continue;
    // Windows reports one size several times, for instance once per refresh rate; only the first
    // is kept.
    bool stored = false;
    for (int i = 0; i < display_mode_count; i++)
      if (display_modes[i].dmPelsWidth == mode.dmPelsWidth && display_modes[i].dmPelsHeight == mode.dmPelsHeight)
        stored = true;
    if (stored || mode.dmPelsWidth < 1024 || mode.dmPelsHeight < 768) continue;
    if (display_mode_count < max_display_modes) display_modes[display_mode_count++] = mode;
  }
  return display_mode_count > 0;
}

// Adds one line per mode in table order and selects the size held in settings, or the first line
// when it is absent.
void fill_resolution_list(HWND list) {
  int16_t chosen = 0;
  for (int16_t i = 0; i < display_mode_count; i++) {
    char line[40];
    std::snprintf(line, sizeof line, "%d x %d", static_cast<int>(display_modes[i].dmPelsWidth),
                  static_cast<int>(display_modes[i].dmPelsHeight));
    WCHAR wide[40];
    MultiByteToWideChar(CP_ACP, 0, line, -1, wide, 40);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide));
    if (static_cast<int>(display_modes[i].dmPelsWidth) == settings.screen_width &&
        static_cast<int>(display_modes[i].dmPelsHeight) == settings.screen_height)
      chosen = i;
  }
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

static UINT check_state(int16_t value) { return value ? BST_CHECKED : BST_UNCHECKED; }

// Anything but a plain check mark, including the indeterminate state, gives 0.
static int16_t checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0; }

// Controls are filled from settings once, at WM_INITDIALOG, and read back only on button 1, so
// closing with button 2 leaves settings as they were. Returning FALSE hands a message to the
// default handling.
INT_PTR resolution_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) {
    fill_resolution_list(GetDlgItem(dialog, 10));
    CheckDlgButton(dialog, 20, check_state(settings.windowed));
    CheckDlgButton(dialog, 21, check_state(settings.always_start_in_mode));
    CheckDlgButton(dialog, 22, check_state(settings.fast_graphics));
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  if (LOWORD(wparam) == 1) {
    LRESULT line = SendDlgItemMessageW(dialog, 10, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL answers -1 when no line is selected; the first mode is then used.
    if (line < 0 || line >= max_display_modes) line = 0;
    settings.screen_width = static_cast<int16_t>(display_modes[line].dmPelsWidth);
    settings.screen_height = static_cast<int16_t>(display_modes[line].dmPelsHeight);
    settings.windowed = checked(dialog, 20);
    settings.always_start_in_mode = checked(dialog, 21);
    settings.fast_graphics = checked(dialog, 22);
    // Fast graphics also means 16-bit colour from the next start on.
    settings.color_depth = settings.fast_graphics ? 1 : 0;
    EndDialog(dialog, 1);
    return TRUE;
  }
  if (LOWORD(wparam) == 2) {
    // create_game_window looks at this flag and returns before it saves settings or opens a
    // window.
    quit_flag = 1;
    EndDialog(dialog, 2);
    return TRUE;
  }
  return FALSE;
}

// Asks for 32-bit modes first and turns to 16-bit ones only when there are none; force_16_bit then
// overrides the depth setting when the window is made. DialogBoxParamW returns only after the
// dialog ends, so settings hold the answer afterwards.
void ask_screen_resolution() {
  if (!collect_display_modes(32)) {
    collect_display_modes(16);
    force_16_bit = 1;
  }
  if (display_mode_count == 0)
    set_fatal_error(
        "Kestrival 5: Solvreath requires a resolution of at least 1024 x 768 at Millions of Colors to run. The game "
        "is unable to set the monitor to a proper resolution.",
        true);
  DialogBoxParamW(app_instance, MAKEINTRESOURCEW(resolution_dialog_id), nullptr, resolution_dialog_proc, 0);
}

// The asked depth first, then the display's own.
static bool make_window(int width, int height, int depth, bool windowed) {
  if (ptk_window_create(game_window, width, height, depth, windowed, game_window_title)) return true;
  return ptk_window_create(game_window, width, height, -1, windowed, game_window_title);
}

void create_game_window() {
  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  const int desktop_width = desktop.right - desktop.left;
  const int desktop_height = desktop.bottom - desktop.top;

  if (settings.always_start_in_mode == 0) {
    ask_screen_resolution();
    if (quit_flag) return;
    // The choice is saved before the window is tried.
    save_settings(&settings, false);
  }

  game_window = ptk_create_window_object(directx_build ? ptk_renderer_software : ptk_renderer_opengl);

  int width = settings.screen_width;
  int height = settings.screen_height;
  int depth = -1;
  if (settings.color_depth == 1) {
    depth = 16;
    low_colour_mode = true;
  } else if (settings.color_depth == 2) {
    depth = 32;
  }
  // Comes after the depth setting so that it wins: a setting of 2 would have asked for 32 bits,
  // but a display with only 16-bit modes gets 16.
  if (force_16_bit) {
    depth = 16;
    low_colour_mode = true;
  }

  const bool windowed = settings.windowed != 0;
  // Only a window is fitted to the desktop; full screen keeps the chosen size exactly.
  if (windowed) limit_windowed_size(desktop_width, desktop_height, &width, &height);
  if (!game_window || !make_window(width, height, depth, windowed)) {
    // Running on without a window would draw into nothing: stop with a clear reason.
    set_fatal_error("Kestrival 5 was unable to open its game window. Try a different screen size or Play Game in "
                    "Window in the resolution window.",
                    true);
    return;
  }

  ptk_window_reset_view(game_window);
  ptk_window_set_view(game_window, 0, 0, 0, 1, true);
  ptk_window_flip(game_window, true, true);
  ptk_hide_pointer();

  // Built from the limited size, not from settings: a 1000 x 730 window gets an inset rectangle
  // from (5, 5) to (995, 725).
  SetRect(&screen_rect, 0, 0, width, height);
  screen_inset_rect = screen_rect;
  shrink_rect(&screen_inset_rect, 5, 5);
  pointer_offset[0] = pointer_offset[1] = 0;
}

// Needs the game window to be open. Sheets are cleared before the interface graphics load, so the
// clearing cannot discard what was just loaded.
void load_startup_resources() {
  quit_flag = 0;
  init_angle_tables();
  clear_message_area();
  init_cursors();
  init_script_data();
  init_button_rects();
  init_screen_rects();
  clear_loaded_sheets();
  load_interface_graphics();
  enter_title_screen();
  load_font_picture();
  // Created only when missing, so a repeated call keeps the existing object.
  if (!primitive_graphic) primitive_graphic = ptk_create_picture_object();
}
