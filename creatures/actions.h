// Creature actions: turning toward a point and stopping what a creature does.
#pragma once
#include <cstdint>

#include "creatures/creature_particles.h"
#include "platform/windows_types.h"

// Turns the creature toward a map point; nothing when the point is the
// centre of its box.
void face_point(int16_t creature, int32_t x, int32_t y);
// Action state 0, the animation idle, no walk running on to a rest frame.
void stop_creature_action(int16_t creature);
// The walk animation of the given type, its pace set by the walk speed.
void start_walk_animation(int16_t creature, int16_t type);
// Onto its point rounded down to 64 when it can get there in a straight line.
void snap_creature_to_grid(int16_t creature);
// A new destination, rounded down to 64, with its route and goals cleared.
void set_creature_destination(int16_t creature, int32_t x, int32_t y);
// Sight from the centre of its box to the centre of the rectangle, or to a point.
bool can_see_rect(int16_t creature, const RECT& rect);
bool can_see_point(int16_t creature, int32_t x, int32_t y);
int16_t get_creature_width(int16_t creature);
// Action states 1-10: an order's walk is under way.
bool is_acting(int16_t creature);
// Sight to the centre of another creature's box; false for an empty slot.
bool can_see_char(int16_t creature, int16_t other);
