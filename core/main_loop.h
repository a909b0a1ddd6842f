// The program's run state and the main loop.
#pragma once
#include <cstdint>

#include "platform/dialog.h"

extern char quit_flag;  // leaves the main loop after the current step
// 0 title screen, 10 exploring (real time), 15 combat (turns), 20 world map.
extern int16_t screen_mode;
// The window or pointer mode over the map: 0 none; 0-7 let the world run;
// 10 and above are windows (18 talk, 20 confirmation, 28 slideshow).
extern int16_t game_mode;
extern uint32_t now_ms;  // the "now" of every deadline, read at each step and after each frame
// More than 1000 ms passed between two readings of the tick count; the play
// input clears it and ignores a mouse press begun across the pause.
extern char long_pause_flag;
// Set by scripts: while on, map clicks, view scrolling and other player input are held back.
extern char cutscene_mode;
extern int16_t anim_cycle;  // 0-255, +4 on each 32 ms animation tick
extern int16_t anim_pulse;  // triangle wave of anim_cycle: 0, 8, ..., 248, 255, 247, ..., 7
extern HINSTANCE app_instance;  // where the dialog resources are
extern char windows_xp_or_later;

constexpr int16_t screen_title = 0;
constexpr int16_t screen_exploring = 10;
constexpr int16_t screen_combat = 15;
constexpr int16_t screen_world_map = 20;

int16_t compute_anim_pulse(int16_t cycle);
// Reads the tick count into now_ms, setting long_pause_flag after a pause of more than 1000 ms.
void read_tick_count_now();

// A frame is drawn only when what it shows may differ from the frame on
// screen: timed work moved or animated something, or the mouse or a key
// changed. Composing an unchanged picture again was most of the game's
// processor time. The animation tick sets it every 32 ms, so nothing waits
// longer than that to show. Set it to have the next due frame drawn.
extern bool frame_wanted;

void pump_window_event();
void handle_window_quit();
bool player_may_act();
void main_loop_step();
// Milliseconds from now_ms to the nearest deadline still ahead (frame,
// animation, second, and the world's while the world update runs); 0 when
// none is ahead. Deadlines already due are the step's to run, not a reason
// to wake.
uint32_t ms_until_next_deadline();
// Between two steps: nothing is due before the nearest deadline, so the loop
// sleeps until then instead of spinning (every deadline and catch-up rule
// stays as it is; input is read at the next step, at most 5 ms on).
void sleep_until_next_deadline();
int16_t ending_slideshow_kind(int16_t flag);
void ignore_value(int value);
