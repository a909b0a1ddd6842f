// Group moves and the per-tick movement of the walking creatures.
#pragma once
#include <cstdint>

// The party's formation for group moves, 0..3 (clamped), announced in the message area.
void set_formation(int16_t formation);
// A click on the ground: the selected characters walk there in formation.
void move_selection(int32_t x, int32_t y);
// One world step of every walking creature, with the zone edges, areas and
// hurting objects that the step enters.
void update_movement();
// The main character's use or talk once it has arrived.
void finish_pending_action();
