// The headless backend: no display, no sound card. Tests choose it before
// creating the window; the programs never do. It renders with the software
// rasteriser into memory, runs on a virtual clock and takes scripted input.
#pragma once
#include <cstddef>
#include <cstdint>

// Must be called before ptk_create_window_object (or any sound call).
void ptk_select_headless(bool on);
bool ptk_headless();

// The virtual clock answers GetTickCount. It moves only by these calls, and
// by busy waits: after reads_per_ms reads in a row that saw no other change of
// the clock, it moves on by 1 ms (0 turns that off). The default is 100.
void ptk_headless_set_clock(uint32_t ms);
void ptk_headless_advance_clock(uint32_t ms);
void ptk_headless_set_reads_per_ms(int reads_per_ms);
// The answer of GetLocalTime.
void ptk_headless_set_local_time(int year, int month, int day, int hour, int minute,
                                 int second);

// Scripted input by Windows virtual-key code; it shows at once in
// GetAsyncKeyState. Setting a left or right Shift, Control or Alt key also
// moves the generic one.
void ptk_headless_set_key(int virtual_key, bool down);
void ptk_headless_release_all_keys();
void ptk_headless_set_mouse(int x, int y);
void ptk_headless_set_mouse_button(int button, bool down);  // 0 left, 1 right
void ptk_headless_request_quit();
void ptk_headless_set_focus(bool focused);

// The desktop and the display modes the Windows screen calls answer from.
struct ptk_display_mode {
  int width = 0;
  int height = 0;
  int bits_per_pixel = 32;
  int refresh_rate = 60;
};
// modes[current] is the current mode. The default is one 1024 x 768 mode.
void ptk_headless_set_display_modes(const ptk_display_mode* modes, int count, int current);

// Every ptk_sound_play made while headless, in order, loaded or not.
struct ptk_sound_log_entry {
  char path[260] = {};
  int volume = 0;     // 0..100 at the time of play
  uint32_t tick = 0;  // GetTickCount at the time of play
};
int ptk_sound_log_count();
const ptk_sound_log_entry* ptk_sound_log_entry_at(int index);
void ptk_sound_log_clear();

// The software renderer's last finished frame (0xAARRGGBB, rows of the
// window's width, top first), null with the OpenGL renderer; valid until the
// next flip. ptk_frame_drawing_pixels is the frame being drawn as it stands,
// valid until the next call.
const uint32_t* ptk_frame_pixels();
const uint32_t* ptk_frame_drawing_pixels();
// Saves the last finished frame of either renderer as an RGB PNG.
bool ptk_save_frame_png(const char* path);
// The message boxes shown since the start, "caption: text" separated by '\n'.
const char* ptk_message_box_log();
