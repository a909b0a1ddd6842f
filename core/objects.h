// The scripted things of the current zone: doors, containers, levers, traps,
// lights. `objects` is written whole into the saved game; a slot is empty
// while its object_type is -1. An object's target number is 1000 + its slot.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/geometry.h"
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
bool object_exists(const object_record& object);
