// Creature move orders: where a creature's footprint fits, and how an order
// plans its way there (a straight walk, a route of waypoints, or legs over
// the zone's navigation points).
#pragma once
#include <cstdint>

#include "core/geometry.h"

// Failed route plans; kept for inspection only.
extern int16_t path_failures;

// The type's footprint in map units and, when asked, the size of the
// creature's screen box. Nothing for an empty slot.
void get_creature_footprint(int16_t creature, int16_t* width, int16_t* height,
                            int16_t* screen_width = nullptr, int16_t* screen_height = nullptr);
// True when the footprint with its top-left corner at (x, y) is free of
// movement blockers and of every other creature.
bool can_creature_stand_at(int16_t creature, int32_t x, int32_t y);

// Modes: 0 straight only; 1 straight when clear, else a route around walls
// and objects; 2 a route around creatures too. new_order 0 continues the
// current order toward goals[0] and ignores (x, y). An arrival facing below
// 0 keeps the facing. True when the creature now walks, or will.
bool order_creature_move(int16_t creature, int32_t x, int32_t y, char try_neighbours, int16_t mode,
                         char new_order, int16_t arrival_facing);
// Waypoints of a cell route to (x, y); true when the creature heads for the first.
bool plan_creature_route(int16_t creature, int32_t x, int32_t y, char with_creatures);
// Drops goals already reached or that can be skipped.
void shortcut_route(int16_t creature);
// Walks zone path 0..11; true when it is done or there is nothing to do.
bool follow_path(int16_t creature, int16_t path, char looping);
// A walk to a random free spot 2 to 6 tiles away.
void wander_nearby(int16_t creature);
// True when busy or a walk to a free spot within radius tiles of (x, y) was ordered.
bool move_to_spot_near(int16_t creature, int32_t x, int32_t y, int16_t radius);
bool can_walk_straight_to(int16_t creature, int32_t x, int32_t y, char check_creatures);
// Map units per world step: walk_speed, doubled in combat.
int16_t get_creature_walk_speed(int16_t creature);

// Walk states: the state an order starts from and the one a finished walk leaves.
int16_t base_walk_state(int16_t action_state);
int16_t arrived_walk_state(int16_t creature);
// The 500 ms pause before a walk is tried again.
void start_walk_wait(int16_t creature);
// Goal lists: x = -1 ends the list.
bool goal_in_use(const location& goal);
void drop_first_goal(int16_t creature);
void clear_goals(int16_t creature);
