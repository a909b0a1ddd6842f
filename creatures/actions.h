// Creature actions: the per-step action machine that ties a creature's
// orders to its animation, and the small creature queries other parts share
// (turning, sight, targets, the walk animation, grid snapping).
#pragma once
#include <cstdint>

#include "creatures/creature_particles.h"
#include "platform/windows_types.h"

struct creature_record;

// Action states (action_state): 1-8 walks (straight / along a route) to a
// spot, to attack, to use an object, to reach a creature; 11 attack pending,
// 12 object use pending, 15 and 16 arrived at a creature, 13 a special
// animation after which the walk toward goals[0] resumes.
bool is_attack_action_state(int16_t state);         // 3, 4, 11
bool is_use_object_action_state(int16_t state);     // 5, 6, 12
bool is_approach_creature_action_state(int16_t state);  // 7, 8, 15, 16
bool is_route_walk_action_state(int16_t state);     // 2, 4, 6, 8
// Action states 1-10: an order's walk is under way.
bool is_acting(int16_t creature);
bool has_action_state(int16_t creature);

// One step of the action machine, run for every creature by animate_all.
void update_creature_action(int16_t creature);
// The particles that show terror and daze, charm, blessings and curses;
// once a second.
void update_status_auras(int16_t creature);
// Plays row n of the creature's picture once (state 13 meanwhile); nothing
// when the template has no frames for it.
void run_creature_animation(int16_t creature, int16_t n, int16_t mode, int16_t ms_per_step);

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
// Sight to the centre of another creature's box; false for an empty slot.
bool can_see_char(int16_t creature, int16_t other);
int16_t get_creature_width(int16_t creature);
bool is_main_character(int16_t creature);
// A party slot other than the main character's.
bool is_party_creation(int16_t creature);
// The box of the creature's target; (0, 0, 0, 0) when it names nothing.
RECT get_target_box(int16_t creature);
bool target_exists(int16_t creature);
// The slot of a record of the creatures table; -1 for any other record.
int16_t get_creature_slot(const creature_record* creature);
