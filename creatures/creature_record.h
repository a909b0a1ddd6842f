// One creature or character of the current zone, party members included.
// Written whole into saved games (and twice inside the party record), so its
// layout is a file format.
#pragma once
#include <cstddef>
#include <cstdint>

#include "core/geometry.h"
#include "core/item_record.h"
#include "core/objects.h"
#include "draw/anim_state.h"
#include "draw/particle_record.h"

constexpr int creature_count = 130;     // 0-7 party, 8-115 placements, 116-129 summoned
constexpr int party_slot_count = 8;
constexpr int first_placed_slot = 8;
constexpr int first_summoned_slot = 116;
constexpr int creature_name_length = 24;
constexpr int creature_stat_count = 100;
constexpr int creature_status_count = 24;
constexpr int creature_item_count = 50;  // 0-9 equipped, 10-13 quick use, 14-49 pack
constexpr int creature_route_length = 64;
constexpr int creature_particle_count = 30;

struct creature_record {
  int16_t number = 0;  // own slot 0..129
  int16_t type = -1;   // creature type 0..255; -1 empty slot
  char name[creature_name_length] = {};
  map_position_record position;
  int16_t facing = 0;  // 0..7
  int16_t unused_86 = 0;
  location destination;
  location route[creature_route_length];
  int16_t route_index = 0;
  int16_t arrival_facing = -1;  // -1 keeps the facing
  int16_t move_retries = 0;
  int16_t unused_614 = 0;
  location goals[creature_route_length];
  int16_t ignore_collision = 0;
  int16_t level = 1;
  int16_t health = 90;  // below 0: dying
  int16_t max_health = 90;
  int16_t shown_health = 90;
  int16_t energy = 0;
  int16_t max_energy = 0;
  int16_t shown_energy = 0;
  int16_t essence = 4;
  int16_t max_essence = 4;
  int16_t shown_essence = 4;
  int16_t attitude = 0;  // 0 main character, below 10 party's side, 4 nobody's enemy, 10+ hostile
  int16_t strategy = 0;
  int16_t courage = 0;     // 0..100
  int16_t aggression = 0;  // tiles
  int16_t suspicion = 0;   // 0..14
  int16_t resistances[10] = {};  // percent, by damage type
  int16_t statistics[creature_stat_count] = {};
  int16_t stat_gains[creature_stat_count] = {};
  int16_t status_levels[creature_status_count] = {};  // -20..40
  uint16_t experience = 0;  // 0..60000
  int16_t walk_speed = 72;  // 0 never moves
  int16_t skill_points = 0;
  int16_t bought_levels[4] = {};  // Strength, Dexterity, Intelligence, Endurance
  int16_t acts_on_own = 0;
  int16_t summon_level = 0;
  int16_t memory_cells[10] = {};
  int16_t unused_1666 = 0;
  item_record items[creature_item_count];
  int16_t character_id = -1;
  int16_t unused_4870 = -1;
  char script_name[14] = {};  // without ".txt"; empty: no script
  int16_t unused_4886 = -1;
  int16_t act_at_dist = 0;
  int16_t script_state = 0;
  int16_t friend_target = -1;
  int16_t target = -1;  // creature 0..129, object 1000 + n, -1 none
  int16_t last_attacker = -1;
  int16_t unused_4898 = 0;
  int16_t is_inactive = 0;
  int16_t action_state = 0;
  anim_state_record anim;
  int16_t item_in_use = -1;
  int16_t attack_in_use = -1;
  int16_t number_of_ability_being_used = -1;
  int16_t attack_target_note = 0;
  int32_t last_action_end = 0;
  int16_t action_points = 0;  // times 1000
  int16_t unused_4954 = 0;
  small_state_record small_state;
  uint8_t has_attached_sfx = 0;
  uint8_t unused_4985 = 0;
  int16_t coloradj_override = -1;
  particle_record particles[creature_particle_count];
  location start_location;
  int16_t script_message = -1;
  int16_t unused_5958 = -1;
  int16_t attack_bonus = 0;
  int16_t special_ability = 0;
  int16_t quick_spells[4] = {-1, -1, -1, -1};
  int16_t unused_5972 = 0;
  int16_t default_attack_spell = 0;
  int16_t attack_with_spell = 0;
  int16_t joined_party = 0;
  int16_t unused_5980 = -1;
  int16_t unkillable = 0;
  int16_t max_health_bonus = 0;
  int16_t attacked_this_turn = 0;
  int16_t unused_5988 = 0;
  int16_t unused_5990 = 0;
  int16_t boss_level = 0;  // -1..2, outside the party
  int16_t speed_effect_used = 0;
  int16_t suspicion_raised_this_round = 0;
  int16_t unused_5998 = 0;
  int16_t unused_6000 = 0;
  int16_t unused_6002 = 0;
};
static_assert(sizeof(creature_record) == 6004);
static_assert(offsetof(creature_record, name) == 4);
static_assert(offsetof(creature_record, position) == 28);
static_assert(offsetof(creature_record, facing) == 84);
static_assert(offsetof(creature_record, destination) == 88);
static_assert(offsetof(creature_record, route) == 96);
static_assert(offsetof(creature_record, route_index) == 608);
static_assert(offsetof(creature_record, arrival_facing) == 610);
static_assert(offsetof(creature_record, move_retries) == 612);
static_assert(offsetof(creature_record, goals) == 616);
static_assert(offsetof(creature_record, ignore_collision) == 1128);
static_assert(offsetof(creature_record, level) == 1130);
static_assert(offsetof(creature_record, health) == 1132);
static_assert(offsetof(creature_record, shown_essence) == 1148);
static_assert(offsetof(creature_record, attitude) == 1150);
static_assert(offsetof(creature_record, suspicion) == 1158);
static_assert(offsetof(creature_record, resistances) == 1160);
static_assert(offsetof(creature_record, statistics) == 1180);
static_assert(offsetof(creature_record, stat_gains) == 1380);
static_assert(offsetof(creature_record, status_levels) == 1580);
static_assert(offsetof(creature_record, experience) == 1628);
static_assert(offsetof(creature_record, walk_speed) == 1630);
static_assert(offsetof(creature_record, skill_points) == 1632);
static_assert(offsetof(creature_record, bought_levels) == 1634);
static_assert(offsetof(creature_record, acts_on_own) == 1642);
static_assert(offsetof(creature_record, summon_level) == 1644);
static_assert(offsetof(creature_record, memory_cells) == 1646);
static_assert(offsetof(creature_record, items) == 1668);
static_assert(offsetof(creature_record, character_id) == 4868);
static_assert(offsetof(creature_record, script_name) == 4872);
static_assert(offsetof(creature_record, act_at_dist) == 4888);
static_assert(offsetof(creature_record, script_state) == 4890);
static_assert(offsetof(creature_record, friend_target) == 4892);
static_assert(offsetof(creature_record, target) == 4894);
static_assert(offsetof(creature_record, last_attacker) == 4896);
static_assert(offsetof(creature_record, is_inactive) == 4900);
static_assert(offsetof(creature_record, action_state) == 4902);
static_assert(offsetof(creature_record, anim) == 4904);
static_assert(offsetof(creature_record, item_in_use) == 4940);
static_assert(offsetof(creature_record, attack_in_use) == 4942);
static_assert(offsetof(creature_record, number_of_ability_being_used) == 4944);
static_assert(offsetof(creature_record, attack_target_note) == 4946);
static_assert(offsetof(creature_record, last_action_end) == 4948);
static_assert(offsetof(creature_record, action_points) == 4952);
static_assert(offsetof(creature_record, small_state) == 4956);
static_assert(offsetof(creature_record, has_attached_sfx) == 4984);
static_assert(offsetof(creature_record, coloradj_override) == 4986);
static_assert(offsetof(creature_record, particles) == 4988);
static_assert(offsetof(creature_record, start_location) == 5948);
static_assert(offsetof(creature_record, script_message) == 5956);
static_assert(offsetof(creature_record, attack_bonus) == 5960);
static_assert(offsetof(creature_record, special_ability) == 5962);
static_assert(offsetof(creature_record, quick_spells) == 5964);
static_assert(offsetof(creature_record, default_attack_spell) == 5974);
static_assert(offsetof(creature_record, attack_with_spell) == 5976);
static_assert(offsetof(creature_record, joined_party) == 5978);
static_assert(offsetof(creature_record, unkillable) == 5982);
static_assert(offsetof(creature_record, max_health_bonus) == 5984);
static_assert(offsetof(creature_record, attacked_this_turn) == 5986);
static_assert(offsetof(creature_record, boss_level) == 5992);
static_assert(offsetof(creature_record, speed_effect_used) == 5994);
static_assert(offsetof(creature_record, suspicion_raised_this_round) == 5996);

extern creature_record creatures[creature_count];

struct creature_type_record;
// The creature's type in the scenario library; an unused type's defaults for
// a number outside 0-255, so a damaged record never reads past the library.
const creature_type_record& creature_type_of(const creature_record& creature);

// Every embedded record cleared, number 0, then the reset values.
void construct_creature(creature_record& creature);
// Empties the slot and sets the reset values; fields the game leaves alone on
// a reset (number, position, route, memory cells, ...) keep their contents.
void reset_creature(creature_record& creature);
bool creature_exists(const creature_record& creature);
// Fills an occupied record from its creature type. With full set everything
// the type gives is taken (how every creature comes into being); without it
// the creature is only refreshed: full pools, statuses and actions cleared,
// statistics kept. Attitude is never taken from the type.
void set_creature_from_type(creature_record& creature, bool full);
// The type's graphic template; -1 for an empty slot.
int16_t get_creature_graphic_template(const creature_record& creature);
// Fits the screen box to the creature's picture where it stands.
void update_creature_screen_rect(creature_record& creature);
// Empty, dying (animation 5) or taken out of action.
bool is_creature_busy(const creature_record& creature);
// Moves the shown health, energy and essence one step toward the real values.
void step_displayed_bars(creature_record& creature);
