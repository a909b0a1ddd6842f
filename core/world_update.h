// The world update of exploring and combat.
#pragma once
#include <cstdint>

// Forces the vision update in the next update_world (after a zone change or a load).
extern char update_vision_now;
// The zone to change to at the next world step, -1 none; set by scripts and the world map.
extern int16_t pending_zone;
extern int16_t pending_zone_entrance;  // 0-3, used with pending_zone

// The ones digit of the object's type's ob_object_type; 0 for a slot not in use.
// Classes 1-4 have timed script runs.
int16_t object_class(int16_t object);
// The deadline, pushed to last + gap when it falls less than gap after last
// or up to `window` (the timer's period) before it; last becomes the result.
// Spreads the object timers that fell due together; a deadline further back
// (a faster timer) is left alone.
uint32_t spaced_deadline(uint32_t deadline, uint32_t& last, uint32_t gap, uint32_t window = 2000);
// now + 1000, at least 7 ms after the creature deadline set before it.
uint32_t next_creature_deadline(uint32_t now);
// Called after each world step (up to three in one update); null in the
// game, the soak test's check of the world's invariants.
extern void (*world_step_watch)();
// One world update; true when what a frame shows may have changed (a world
// step, a missile in flight, the view or the band moved, vision, a zone change).
// Creature turns and object scripts show with the next world step.
bool update_world();
