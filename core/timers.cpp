/*
 * Holds the shared deadlines and compares them with the wrapping tick count; a single stopwatch
 * serves both callers and wait_ms.
 */
#include "core/timers.h"

#include "platform/windows_calls.h"

uint32_t frame_deadline = 0;
uint32_t anim_deadline = 0;
uint32_t second_deadline = 0;
uint32_t world_step_deadline = 0;
uint32_t missile_step_deadline = 0;
uint32_t scroll_deadline = 0;
uint32_t vision_deadline = 0;
uint32_t creature_deadlines[130];
uint32_t object_deadlines[300];
uint32_t last_creature_deadline = 0;
uint32_t last_object_deadline = 0;

static uint32_t stopwatch_start = 0;

bool tick_reached(uint32_t now, uint32_t deadline) {
  if (deadline == always_due || deadline == 0) return true;
  // Unsigned subtraction handles the wrap: at now 4294967290 a deadline of 10 is 16 ms ahead, so
  // not due. One 5 ms past gives 4294967291, beyond 8192, so due.
  const uint32_t ahead = deadline - now;
  return !(ahead >= 1 && ahead <= 8192);
}

uint32_t get_tick_count() { return GetTickCount(); }

void start_stopwatch() { stopwatch_start = get_tick_count(); }

uint32_t read_stopwatch() { return get_tick_count() - stopwatch_start; }

void wait_ms(int16_t ms) {
  if (ms <= 0) return;
  // This restarts the shared stopwatch, so a measurement already running is lost.
  start_stopwatch();
  while (read_stopwatch() < static_cast<uint32_t>(ms)) {
  }
}

bool world_step_due(uint32_t now, int steps_run) { return steps_run < 3 && tick_reached(now, world_step_deadline); }

void finish_world_steps(uint32_t now, int steps_run) {
  if (steps_run >= 3) world_step_deadline = now + 32;
}
