// The tick count, the local time, and the key and mouse state that
// GetAsyncKeyState and the PTK mouse answer from.
#include <SDL2/SDL.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <time.h>

#include "platform/headless.h"
#include "platform/ptk_internal.h"
#include "platform/windows_calls.h"

namespace {

bool headless_on = false;
// A replayed log runs on the virtual clock even with a real window.
bool replay_clock_on = false;

uint32_t virtual_clock = 0;
int reads_per_ms = 100;
int reads_in_a_row = 0;

bool fixed_local_time = false;
SYSTEMTIME local_time_answer;

// Down flags by virtual-key code; the mouse buttons sit at VK_LBUTTON and VK_RBUTTON.
bool keys_down[256] = {};
int mouse_x = 0;
int mouse_y = 0;

void update_generic_modifiers() {
  keys_down[VK_SHIFT] = keys_down[VK_LSHIFT] || keys_down[VK_RSHIFT];
  keys_down[VK_CONTROL] = keys_down[VK_LCONTROL] || keys_down[VK_RCONTROL];
  keys_down[VK_MENU] = keys_down[VK_LMENU] || keys_down[VK_RMENU];
}

}  // namespace

void ptk_select_headless(bool on) { headless_on = on; }
bool ptk_headless() { return headless_on; }
bool platform_headless() { return headless_on; }

void platform_use_virtual_clock(bool on) { replay_clock_on = on; }

DWORD GetTickCount() {
  if (headless_on || replay_clock_on) {
    // A busy wait reads the clock over and over; let it see time pass.
    if (reads_per_ms > 0 && ++reads_in_a_row >= reads_per_ms) {
      reads_in_a_row = 0;
      virtual_clock += 1;
    }
    return virtual_clock;
  }
  // Milliseconds since the machine started, suspended time included, as the
  // game seeds its random draws from this count and expects it to differ
  // from run to run.
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) clock_gettime(CLOCK_MONOTONIC, &now);
  uint64_t ms = static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
  return static_cast<DWORD>(ms);  // wraps at 2^32, about every 49.7 days
}

void Sleep(DWORD ms) {
  if (headless_on || replay_clock_on) {
    virtual_clock += ms;
    reads_in_a_row = 0;
    return;
  }
  timespec wait{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

void ptk_headless_set_clock(uint32_t ms) {
  virtual_clock = ms;
  reads_in_a_row = 0;
}
void ptk_headless_advance_clock(uint32_t ms) {
  virtual_clock += ms;
  reads_in_a_row = 0;
}
void ptk_headless_set_reads_per_ms(int n) {
  reads_per_ms = n < 0 ? 0 : n;
  reads_in_a_row = 0;
}

void ptk_headless_set_local_time(int year, int month, int day, int hour, int minute,
                                 int second) {
  fixed_local_time = true;
  local_time_answer = SYSTEMTIME{};
  local_time_answer.wYear = static_cast<WORD>(year);
  local_time_answer.wMonth = static_cast<WORD>(month);
  local_time_answer.wDay = static_cast<WORD>(day);
  local_time_answer.wHour = static_cast<WORD>(hour);
  local_time_answer.wMinute = static_cast<WORD>(minute);
  local_time_answer.wSecond = static_cast<WORD>(second);
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = 12;
  std::mktime(&t);
  local_time_answer.wDayOfWeek = static_cast<WORD>(t.tm_wday);
}

void GetLocalTime(SYSTEMTIME* out) {
  if (!out) return;
  if ((headless_on || replay_clock_on) && fixed_local_time) {
    *out = local_time_answer;
    return;
  }
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm t{};
  localtime_r(&seconds, &t);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  out->wYear = static_cast<WORD>(t.tm_year + 1900);
  out->wMonth = static_cast<WORD>(t.tm_mon + 1);
  out->wDayOfWeek = static_cast<WORD>(t.tm_wday);
  out->wDay = static_cast<WORD>(t.tm_mday);
  out->wHour = static_cast<WORD>(t.tm_hour);
  out->wMinute = static_cast<WORD>(t.tm_min);
  out->wSecond = static_cast<WORD>(t.tm_sec);
  out->wMilliseconds = static_cast<WORD>(ms % 1000);
}

SHORT GetAsyncKeyState(int virtual_key) {
  if (virtual_key < 0 || virtual_key > 255) return 0;
  return keys_down[virtual_key] ? static_cast<SHORT>(0x8000) : static_cast<SHORT>(0);
}

void platform_set_key(int virtual_key, bool down) {
  if (virtual_key <= 0 || virtual_key > 255) return;
  keys_down[virtual_key] = down;
  // A generic key set on its own (scripted input) stays as it was set.
  if (virtual_key >= VK_LSHIFT && virtual_key <= VK_RMENU) update_generic_modifiers();
}

void platform_release_all_keys() {
  std::memset(keys_down, 0, sizeof keys_down);
}

void platform_set_mouse(int x, int y) {
  mouse_x = x;
  mouse_y = y;
}

void platform_set_mouse_button(int button, bool down) {
  if (button == 0) keys_down[VK_LBUTTON] = down;
  if (button == 1) keys_down[VK_RBUTTON] = down;
}

void ptk_headless_set_key(int virtual_key, bool down) { platform_set_key(virtual_key, down); }
void ptk_headless_release_all_keys() { platform_release_all_keys(); }
void ptk_headless_set_mouse(int x, int y) { platform_set_mouse(x, y); }
void ptk_headless_set_mouse_button(int button, bool down) {
  platform_set_mouse_button(button, down);
}

// With a real window the pointer is asked of the desktop, so that a pointer
// outside the window still reports where it is (left of or above it: negative).
static void desktop_pointer(int& x, int& y) {
  x = mouse_x;
  y = mouse_y;
  ptk_window* w = ptk_current_window();
  if (headless_on || !w || !w->sdl_window) return;
  SDL_Window* window = static_cast<SDL_Window*>(w->sdl_window);
  if (SDL_GetWindowFlags(window) & SDL_WINDOW_MOUSE_FOCUS) return;
  int gx = 0, gy = 0, wx = 0, wy = 0;
  SDL_GetGlobalMouseState(&gx, &gy);
  SDL_GetWindowPosition(window, &wx, &wy);
  x = gx - wx;
  y = gy - wy;
}

int ptk_get_mouse_x() {
  int x, y;
  desktop_pointer(x, y);
  return x;
}
int ptk_get_mouse_y() {
  int x, y;
  desktop_pointer(x, y);
  return y;
}
bool ptk_get_mouse_left_button() { return keys_down[VK_LBUTTON]; }
bool ptk_get_mouse_right_button() { return keys_down[VK_RBUTTON]; }

int platform_virtual_key_of(int sdl_keycode, int sdl_scancode) {
  // The keypad, the two sides of the modifiers and the top-row digits go by
  // scancode (a digit key is its digit whatever the layout prints on it, as
  // on Windows); the rest by the key's meaning, so that a letter follows the
  // keyboard layout.
  if (sdl_scancode >= SDL_SCANCODE_1 && sdl_scancode <= SDL_SCANCODE_9)
    return '1' + (sdl_scancode - SDL_SCANCODE_1);
  switch (sdl_scancode) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_KP_0: return VK_NUMPAD0;
    case SDL_SCANCODE_KP_1: return VK_NUMPAD0 + 1;
    case SDL_SCANCODE_KP_2: return VK_NUMPAD0 + 2;
    case SDL_SCANCODE_KP_3: return VK_NUMPAD0 + 3;
    case SDL_SCANCODE_KP_4: return VK_NUMPAD0 + 4;
    case SDL_SCANCODE_KP_5: return VK_NUMPAD0 + 5;
    case SDL_SCANCODE_KP_6: return VK_NUMPAD0 + 6;
    case SDL_SCANCODE_KP_7: return VK_NUMPAD0 + 7;
    case SDL_SCANCODE_KP_8: return VK_NUMPAD0 + 8;
    case SDL_SCANCODE_KP_9: return VK_NUMPAD0 + 9;
    case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
    case SDL_SCANCODE_KP_PLUS: return VK_ADD;
    case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PERIOD: return VK_DECIMAL;
    case SDL_SCANCODE_KP_DIVIDE: return VK_DIVIDE;
    case SDL_SCANCODE_LSHIFT: return VK_LSHIFT;
    case SDL_SCANCODE_RSHIFT: return VK_RSHIFT;
    case SDL_SCANCODE_LCTRL: return VK_LCONTROL;
    case SDL_SCANCODE_RCTRL: return VK_RCONTROL;
    case SDL_SCANCODE_LALT: return VK_LMENU;
    case SDL_SCANCODE_RALT: return VK_RMENU;
    default: break;
  }
  int k = sdl_keycode;
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return VK_F1 + (k - SDLK_F1);
  if (k >= SDLK_F13 && k <= SDLK_F16) return VK_F1 + 12 + (k - SDLK_F13);
  switch (k) {
    case SDLK_RETURN: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_PAUSE: return VK_PAUSE;
    case SDLK_CAPSLOCK: return VK_CAPITAL;
    case SDLK_SEMICOLON: return VK_OEM_1;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_SLASH: return VK_OEM_2;
    case SDLK_BACKQUOTE: return VK_OEM_3;
    case SDLK_LEFTBRACKET: return VK_OEM_4;
    case SDLK_BACKSLASH: return VK_OEM_5;
    case SDLK_RIGHTBRACKET: return VK_OEM_6;
    case SDLK_QUOTE: return VK_OEM_7;
    default: return 0;
  }
}

int platform_virtual_key_of_name(const char* name) {
  return platform_virtual_key_of(SDL_GetKeyFromName(name), SDL_GetScancodeFromName(name));
}
