#include "core/main_loop.h"

char quit_flag = 0;
int16_t screen_mode = 0;
int16_t game_mode = 0;
uint32_t now_ms = 0;
char long_pause_flag = 0;
int16_t anim_cycle = 0;
int16_t anim_pulse = 0;
void* app_instance = nullptr;
char windows_xp_or_later = 0;

int16_t compute_anim_pulse(int16_t cycle) {
  return static_cast<int16_t>(cycle < 128 ? 2 * cycle : 511 - 2 * cycle);
}

void ignore_value(int) {}
