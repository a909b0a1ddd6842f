// The game's deadlines and the one test that compares them with the tick count.
#pragma once
#include <cstdint>

constexpr uint32_t always_due = 4294967294u;  // -2 as a deadline: due at any time

// All unsigned millisecond tick counts, compared with now_ms by tick_reached.
extern uint32_t frame_deadline;         // 5 ms after the previous frame has been drawn
extern uint32_t anim_deadline;          // 32 ms, every missed tick caught up one at a time
extern uint32_t second_deadline;        // 1000 ms, no catch-up
extern uint32_t world_step_deadline;    // 32 ms, at most 3 catch-up steps per update
extern uint32_t missile_step_deadline;  // 16 ms, one step per update
extern uint32_t scroll_deadline;        // 32 ms, one per update
extern uint32_t vision_deadline;        // 250 ms, or at once after a zone change or a load
extern uint32_t creature_deadlines[130];
extern uint32_t object_deadlines[300];
extern uint32_t last_creature_deadline;
extern uint32_t last_object_deadline;

// True when the deadline is due at now. A deadline is not yet due exactly when it
// lies 1 to 8192 ms ahead of now, counted modulo 2^32 so that the wrap of the tick
// count after 49.7 days changes nothing; -2 and 0 (a timer never started) are
// always due.
bool tick_reached(uint32_t now, uint32_t deadline);

// Milliseconds since the system started, wrapping.
uint32_t get_tick_count();
void start_stopwatch();
uint32_t read_stopwatch();  // milliseconds since start_stopwatch
// Busy-waits; no window message is handled meanwhile. Zero or less returns at once.
void wait_ms(int16_t ms);

// The world step's catch-up rule, for the loop of update_world:
//   int n = 0; while (world_step_due(now, n)) { ...; world_step_deadline += 32; n++; }
//   finish_world_steps(now, n);
// At most three steps run per update; after three the rest of a backlog is dropped.
bool world_step_due(uint32_t now, int steps_run);
void finish_world_steps(uint32_t now, int steps_run);
