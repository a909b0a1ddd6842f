// The scripted things of the current zone: doors, containers, levers, traps,
// lights. `objects` is written whole into the saved game; a slot is empty
// while its object_type is -1. An object's target number is 1000 + its slot.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/geometry.h"
#include "core/scenario_library.h"
#include "draw/anim_state.h"
#include "draw/particle_record.h"

constexpr int object_count = 300;
constexpr int object_particle_count = 30;

// Seven values that objects (and creatures) carry in their saved image and
// never use; kept so the layout holds.
struct small_state_record {
  int32_t value_1 = 0;
  int16_t value_2 = 0;
  int16_t value_3 = 0;
  int16_t value_4 = 0;
  int16_t unused_10 = 0;
  int32_t value_5 = 0;
  int32_t value_6 = 0;
  int32_t value_7 = 0;
  int16_t value_8 = 0;
  int16_t unused_26 = 0;
};
static_assert(sizeof(small_state_record) == 28);

struct object_record {
  int16_t number = 0;  // own slot 0..299, set once when play starts
  int16_t object_type = -1;
  int16_t broken = 0;
  int16_t blocking = 1;
  int16_t health = 10000;
  int16_t unused_10 = 0;
  map_position_record map_position;
  char script_name[12] = {};
  int16_t unused_80 = -1;  // its low byte ends script_name when the script starts
  int16_t unused_82 = -1;
  int16_t act_at_dist = 0;
  int16_t script_state = 0;
  anim_state_record anim;
  int16_t memory_cells[10] = {};
  int16_t script_message = -1;
  int16_t unused_146 = 0;
  small_state_record small_state;
  int16_t base_icon = 0;
  int16_t broken_icon = 0;
  uint8_t has_attached_effects = 0;
  uint8_t walk_damage = 0;  // d6 dice dealt to a party member standing on it
  int16_t tools_needed = 0;
  particle_record particles[object_particle_count];
  int16_t light = 0;
  int16_t seen = 0;
  int16_t glow_type = 0;
  int16_t glow_trans = 0;
  int16_t glow_offset = 0;
  int16_t unused_1154[6] = {};
  int16_t unused_1166 = 0;
};
static_assert(sizeof(object_record) == 1168);
static_assert(offsetof(object_record, map_position) == 12);
static_assert(offsetof(object_record, script_name) == 68);
static_assert(offsetof(object_record, unused_80) == 80);
static_assert(offsetof(object_record, act_at_dist) == 84);
static_assert(offsetof(object_record, script_state) == 86);
static_assert(offsetof(object_record, anim) == 88);
static_assert(offsetof(object_record, memory_cells) == 124);
static_assert(offsetof(object_record, script_message) == 144);
static_assert(offsetof(object_record, small_state) == 148);
static_assert(offsetof(object_record, base_icon) == 176);
static_assert(offsetof(object_record, broken_icon) == 178);
static_assert(offsetof(object_record, has_attached_effects) == 180);
static_assert(offsetof(object_record, walk_damage) == 181);
static_assert(offsetof(object_record, tools_needed) == 182);
static_assert(offsetof(object_record, particles) == 184);
static_assert(offsetof(object_record, light) == 1144);
static_assert(offsetof(object_record, seen) == 1146);
static_assert(offsetof(object_record, glow_type) == 1148);
static_assert(offsetof(object_record, glow_offset) == 1152);
static_assert(offsetof(object_record, unused_1154) == 1154);

extern object_record objects[object_count];

// Every field to its default, number 0.
void construct_object(object_record& object);
// Every field back to its default; the slot is empty. `number` stays.
void reset_object(object_record& object);
// All 300 slots emptied, as on entering a zone.
void reset_all_objects();
bool object_exists(const object_record& object);
bool object_present(const object_record& object);

// Makes the object in this slot from object type `type` at map point (x, y)
// (rounded down to a movement cell). An empty script name takes the type's
// default script. False when the slot is in use or the type is not 0..255.
bool create_object(object_record& object, int16_t type, int x, int y, int16_t broken,
                   const char* script_name);
// mode 0 breaks the object (once), 1 erases it; either way its area's
// blockage is rebuilt and effects aimed at it lose their target.
void kill_object(object_record& object, int16_t mode);
// Refused, with a message, when the new type has another size.
void change_object_type(object_record& object, int16_t new_type);
void set_object_blockage(object_record& object, int16_t value);

bool object_blocks_sight(const object_record& object);
bool is_door_object(const object_record& object);
bool is_animating_object(const object_record& object);
bool is_object_off_map(const object_record& object);
bool can_target_object(const object_record& object);
void damage_object(object_record& object, int16_t damage);  // objects take no damage

// Doors set into walls (object types 120..127), paired for drawing order and clicks.
bool is_door_type_a(int16_t object_type);
bool is_door_type_b(int16_t object_type);
bool is_door_type_c(int16_t object_type);
bool is_door_type_d(int16_t object_type);

// Animations. advance_object_anim returns the object to idle once its
// animation has finished; `ms` is milliseconds per step.
void advance_object_anim(object_record& object);
int16_t get_object_graphic_template(const object_record& object);
void run_object_animation(object_record& object, int16_t n, int16_t mode, int16_t ms);
void run_reverse_object_animation(object_record& object, int16_t n, int16_t ms);
void update_object_screen_rect(object_record& object);

// What drawing shows of an object in use: the picture (template, sheet and
// colour), the row of the sheet and the cell in that row.
struct object_picture {
  graphic_record graphic;
  int16_t row = 0;
  int16_t cell = 0;
};
object_picture get_object_picture(const object_record& object);
// Colour channels (red, green, blue) added to the picture: the tile's light,
// the zone's tint, darker where the party saw it once but not now.
void get_object_tint(const object_record& object, int16_t tint[3]);

// The first object in use, in slot order, whose box overlaps the box; -1 none.
int16_t find_object_in_box(const RECT& box);
// Every object in use within `range` tiles of (x, y) gets the message.
void broadcast_object_message(int x, int y, int16_t range, int16_t message);
// Kinds: 0, 3, 4 any creature; 1 attitude below 4; 2 attitude 10 and above;
// 5 party slots 0..7; any other none. A negative range means any distance.
// *out_distance (when given) gets the distance of the result in tiles.
int16_t find_nearest_creature_from_object(const object_record& object, int16_t range,
                                          int16_t* out_distance, int16_t kind, bool sight);
bool can_object_see_point(const object_record& object, const RECT& box);
int16_t get_tools_needed(const object_record& object);
// At most one party member is hurt per call: the first in slot order that
// stands on an object doing walk damage.
void apply_walk_damage();
bool is_party_member_on_object(int16_t member, int16_t object);
