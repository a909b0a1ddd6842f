// Everything about one game that is not a creature, an object or a zone. The
// first record of a saved game's data file, so every offset is a file format.
#pragma once
#include <cstddef>
#include <cstdint>

#include "creatures/creature_record.h"

constexpr int sdf_rows = 110;
constexpr int sdf_columns = 30;
constexpr int group_count = 8;
constexpr int group_size = 20;
constexpr int shop_count = 100;
constexpr int shop_stock_size = 25;
constexpr int special_item_count = 60;  // 1..59 used
constexpr int quest_count = 100;        // 1..99 used
constexpr int party_zone_count = 100;
constexpr int tutorial_state_count = 50;
constexpr int32_t max_coins = 30000;

struct party_record {
  char party_name[256] = {};
  int16_t zone_state[party_zone_count] = {};  // 0 hidden, 1 on the world map, 2 entered, 3 free to cross
  int32_t coins = 0;  // 0..30000
  uint8_t stuff_done_flags[sdf_rows][sdf_columns] = {};
  int16_t formation = 0;  // 0..3
  char member_names[8][20] = {};
  int16_t current_zone_num = 0;
  int16_t zone_script_state = 0;
  uint8_t met_personality_bits[party_zone_count][3] = {};
  int16_t shop_stock[shop_count][shop_stock_size] = {};  // -1 until the shop first opens
  int16_t special_items[special_item_count] = {};
  int16_t party_tick = 0;  // 0..9999
  uint8_t dead_creature_bits[party_zone_count][17] = {};  // bit per creature slot
  uint8_t object_flags[party_zone_count][38] = {};        // bit per object placement: destroyed
  uint8_t quest_state[quest_count] = {};  // 0 none, 1 new, 2 known, 3 completed, 4
  uint8_t crime_level[party_zone_count] = {};
  int16_t unused_15048 = 0;
  int16_t char_groups[group_count][group_size] = {};  // creature numbers, -1 empty; 0 the party
  int16_t unused_15370 = 0;
  creature_record stored_companions[2];  // whole records held while those companions are away
  int16_t difficulty = 1;  // 0 casual, 1 normal, 2 hard, 3 torment
  int16_t roster_shown = 1;
  int16_t roster_x = 20;
  int16_t roster_y = 20;
  int16_t map_window_shown = 1;
  int16_t map_window_x = -276;  // client width - 276 once the window exists
  int16_t map_window_y = 20;
  int16_t tutorial_states[tutorial_state_count] = {};
  int16_t world_map_half = 0;  // which of two world-map layouts
  int16_t current_day = 0;     // travel time in tenths of a day
  int16_t weather = 0;         // 0..6
  int16_t party_aura_type = 0;  // status type 9, 10, 13, 14, 18 or 19; 0 none
  int16_t party_aura_rounds = 0;
  int16_t unused_27504[15] = {};
  int16_t unused_27534 = 0;
};
static_assert(sizeof(party_record) == 27536);
static_assert(offsetof(party_record, zone_state) == 256);
static_assert(offsetof(party_record, coins) == 456);
static_assert(offsetof(party_record, stuff_done_flags) == 460);
static_assert(offsetof(party_record, formation) == 3760);
static_assert(offsetof(party_record, member_names) == 3762);
static_assert(offsetof(party_record, current_zone_num) == 3922);
static_assert(offsetof(party_record, zone_script_state) == 3924);
static_assert(offsetof(party_record, met_personality_bits) == 3926);
static_assert(offsetof(party_record, shop_stock) == 4226);
static_assert(offsetof(party_record, special_items) == 9226);
static_assert(offsetof(party_record, party_tick) == 9346);
static_assert(offsetof(party_record, dead_creature_bits) == 9348);
static_assert(offsetof(party_record, object_flags) == 11048);
static_assert(offsetof(party_record, quest_state) == 14848);
static_assert(offsetof(party_record, crime_level) == 14948);
static_assert(offsetof(party_record, char_groups) == 15050);
static_assert(offsetof(party_record, stored_companions) == 15372);
static_assert(offsetof(party_record, difficulty) == 27380);
static_assert(offsetof(party_record, roster_shown) == 27382);
static_assert(offsetof(party_record, map_window_x) == 27390);
static_assert(offsetof(party_record, tutorial_states) == 27394);
static_assert(offsetof(party_record, world_map_half) == 27494);
static_assert(offsetof(party_record, current_day) == 27496);
static_assert(offsetof(party_record, weather) == 27498);
static_assert(offsetof(party_record, party_aura_type) == 27500);
static_assert(offsetof(party_record, party_aura_rounds) == 27502);

extern party_record party;

void construct_party();
void reset_party();

bool sdf_in_range(int16_t row, int16_t column);
uint8_t get_sdf(int16_t row, int16_t column);
bool set_sdf(int16_t row, int16_t column, int16_t value);
void inc_flag(int16_t row, int16_t column, int16_t delta);

// The zone and the slot are the caller's to keep in range.
void set_zone_creature_dead(int16_t zone, int16_t slot, int16_t clear);
bool zone_creature_dead(int16_t zone, int16_t slot);
void set_zone_object_flag(int16_t zone, int16_t object);
bool zone_object_flag(int16_t zone, int16_t object);

void set_spec_item(int16_t item, int16_t delta);
void advance_tick();
bool tick_is_even();
bool tick_is_multiple_of(int16_t n);
void change_crime_level(int16_t delta);
void toggle_quest(int16_t quest, int8_t state, bool announce);
void clear_zone(int16_t zone);
void change_coins(int16_t delta);
void set_party_aura(int16_t type, int16_t rounds);
int16_t party_aura_level(int16_t type);
// The particle kind an aura shows on each party member; 0 for a type that is no aura.
int16_t party_aura_particle(int16_t type);
void tick_party_aura();
