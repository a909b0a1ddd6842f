/*
 * Holds the one party record and the functions that change it, from the values of a new game to
 * flags, special items, coins, crime, quests, zones and the group's aura. Many of the changes
 * check their index or clamp the result and report a bad index in the message area, while the bit
 * tables for dead creatures and objects leave checking to the caller. The tick counter and the
 * aura's remaining rounds move on only when advance_tick and tick_party_aura are called.
 */
#include "core/party.h"

#include <cstdio>
#include <cstring>

#include "core/game_window.h"
#include "core/text_tables.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "creatures/creature_particles.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "ui/message_area.h"

party_record party;

// The companions are replaced by fresh records before reset_party runs reset_creature on them, so
// that call does not meet unset fields.
void construct_party() {
  for (creature_record& companion : party.stored_companions) companion = creature_record();
  reset_party();
}

void reset_party() {
  std::memset(party.party_name, 0, sizeof party.party_name);
  std::strcpy(party.party_name, "Kestrival");
  std::memset(party.zone_state, 0, sizeof party.zone_state);
  party.coins = 0;
  std::memset(party.stuff_done_flags, 0, sizeof party.stuff_done_flags);
  party.formation = 0;
  for (int i = 0; i < party_slot_count; i++) {
    std::memset(party.member_names[i], 0, sizeof party.member_names[i]);
    std::snprintf(party.member_names[i], sizeof party.member_names[i], "Member %d", i);
  }
  party.current_zone_num = 0;
  party.zone_script_state = 0;
  std::memset(party.met_personality_bits, 0, sizeof party.met_personality_bits);
  for (auto& shop : party.shop_stock)
    for (int16_t& entry : shop) entry = -1;
  std::memset(party.special_items, 0, sizeof party.special_items);
  party.party_tick = 0;
  std::memset(party.dead_creature_bits, 0, sizeof party.dead_creature_bits);
  std::memset(party.object_flags, 0, sizeof party.object_flags);
  std::memset(party.quest_state, 0, sizeof party.quest_state);
  // Quest 1 starts at state 2, so toggle_quest ignores requests for state 1 or 2 on it and accepts
  // 3 or 4.
  party.quest_state[1] = 2;
  std::memset(party.crime_level, 0, sizeof party.crime_level);
  party.unused_15048 = 0;
  for (auto& group : party.char_groups)
    for (int16_t& entry : group) entry = -1;
  for (creature_record& companion : party.stored_companions) reset_creature(companion);
  party.difficulty = 1;
  party.roster_shown = 1;
  party.roster_x = 20;
  party.roster_y = 20;
  party.map_window_shown = 1;
  // Before the game window exists the client width is 0 and this gives -276;
  // every new or loaded game sets it again.
  party.map_window_x = static_cast<int16_t>(screen_rect.right - 276);
  party.map_window_y = 20;
  std::memset(party.tutorial_states, 0, sizeof party.tutorial_states);
  party.world_map_half = 0;
  party.current_day = 0;
  party.weather = 0;
  party.party_aura_type = 0;
  party.party_aura_rounds = 0;
  std::memset(party.unused_27504, 0, sizeof party.unused_27504);
}

bool sdf_in_range(int16_t row, int16_t column) {
  return row >= 0 && row < sdf_rows && column >= 0 && column < sdf_columns;
}

// A bad index reads as 0, the same as a flag that was not set; the printed line is what tells them
// apart.
uint8_t get_sdf(int16_t row, int16_t column) {
  if (!sdf_in_range(row, column)) {
    print_line("Error: Accessed out of range Stuff Done Flag.", message_warning);
    return 0;
  }
  return party.stuff_done_flags[row][column];
}

bool set_sdf(int16_t row, int16_t column, int16_t value) {
  if (!sdf_in_range(row, column)) {
    print_line("Error: Attempted to change out of range Stuff Done Flag.", message_warning);
    return false;
  }
  // Just the low byte is stored, so 256 becomes 0 and -1 becomes 255. inc_flag stops at the ends
  // instead: 250 plus 10 gives 255.
  party.stuff_done_flags[row][column] = static_cast<uint8_t>(value & 0xFF);
  return true;
}

void inc_flag(int16_t row, int16_t column, int16_t delta) {
  if (!sdf_in_range(row, column)) {
    print_line("Error: Attempted to change out of range Stuff Done Flag.", message_warning);
    return;
  }
  int sum = party.stuff_done_flags[row][column] + delta;
  if (sum < 0) sum = 0;
  if (sum > 255) sum = 255;
  party.stuff_done_flags[row][column] = static_cast<uint8_t>(sum);
}

static const uint8_t bit_masks[8] = {1, 2, 4, 8, 16, 32, 64, 128};

void set_zone_creature_dead(int16_t zone, int16_t slot, int16_t clear) {
  // Eight slots share a byte, lowest bit first: slot 10 is bit 2 of byte 1, mask 4. This function
  // and the three after it index without a check, so zone and number must be in range and not
  // negative.
  uint8_t& byte = party.dead_creature_bits[zone][slot / 8];
  if (clear != 0)
    byte &= static_cast<uint8_t>(~bit_masks[slot % 8]);
  else
    byte |= bit_masks[slot % 8];
}

bool zone_creature_dead(int16_t zone, int16_t slot) {
  return (party.dead_creature_bits[zone][slot / 8] & bit_masks[slot % 8]) != 0;
}

void set_zone_object_flag(int16_t zone, int16_t object) {
  party.object_flags[zone][object / 8] |= bit_masks[object % 8];
}

bool zone_object_flag(int16_t zone, int16_t object) {
  return (party.object_flags[zone][object / 8] & bit_masks[object % 8]) != 0;
}

void set_spec_item(int16_t item, int16_t delta) {
  // Number 0 is refused along with those past the end, so the first usable special item is 1.
  if (item < 1 || item >= special_item_count) {
    print_line("Error: Special item out of range.", message_warning);
    return;
  }
  if (delta == 0) return;
  char name[text_row_width];
  text(name, 5, item);
  char line[320];
  if (delta > 0) {
    std::snprintf(line, sizeof line, "You gain an item: %s.", name);
    print_line(line, message_ordinary);
    party.special_items[item] = static_cast<int16_t>(party.special_items[item] + delta);
    return;
  }
  std::snprintf(line, sizeof line, "You lose an item: %s.", name);
  print_line(line, message_ordinary);
  // The sum is taken as an int and stops at 0: holding 2 and losing 5 leaves 0.
  int count = party.special_items[item] + delta;
  party.special_items[item] = static_cast<int16_t>(count < 0 ? 0 : count);
}

// The counter runs 0..9999 and then starts again at 0, which keeps it within 16 bits.
void advance_tick() { party.party_tick = static_cast<int16_t>((party.party_tick + 1) % 10000); }

bool tick_is_even() { return party.party_tick % 2 == 0; }

// The test for 0 must come first, since a remainder by 0 is undefined.
bool tick_is_multiple_of(int16_t n) { return n != 0 && party.party_tick % n == 0; }

void change_crime_level(int16_t delta) {
  int16_t zone = party.current_zone_num;
  if (zone < 0 || zone >= party_zone_count) return;
  int level = party.crime_level[zone] + delta;
  if (level < 0) level = 0;
  // The byte holds the level: a sum past 255 stays at 255 instead of wrapping.
  if (level > 255) level = 255;
  party.crime_level[zone] = static_cast<uint8_t>(level);
  // The new level is tested, not the moment of crossing, so a later change that leaves it at or
  // above the tolerance calls make_zone_hostile again. A tolerance of 0 or less switches the
  // reaction off.
  if (loaded_zone.crime_tolerance > 0 && level >= loaded_zone.crime_tolerance) make_zone_hostile();
}

static void announce_new_quest() {
  print_line("A new quest has been added to your list.", message_debug);
  print_line("  (To see your quest list, press the Journal button.)", message_debug);
}

// A quest's state can only rise, and 3 and 4 are both final: neither replaces the other. Going
// from 1 to 2 announces the quest again when announce is set, completing one that was still at 0
// is silent, and state 4 prints nothing.
void toggle_quest(int16_t quest, int8_t state, bool announce) {
  if (quest < 1 || quest >= quest_count) {
    print_line("Error: Quest out of range.", message_warning);
    return;
  }
  uint8_t& s = party.quest_state[quest];
  switch (state) {
    case 1:
      if (s != 0) return;
      s = 1;
      if (announce) announce_new_quest();
      return;
    case 2:
      if (s >= 2) return;
      s = 2;
      if (announce) announce_new_quest();
      return;
    case 3: {
      if (s >= 3) return;
      bool was_known = s > 0;
      s = 3;
      if (announce && was_known) print_line("A quest has been completed.", message_debug);
      return;
    }
    case 4:
      if (s >= 3) return;
      s = 4;
      return;
    default:
      return;
  }
}

void clear_zone(int16_t zone) {
  // The current zone is put in before the range check, so a bad current_zone_num is caught as
  // well.
  if (zone == -1) zone = party.current_zone_num;
  if (zone < 0 || zone >= party_zone_count) {
    print_line("Error: Zone out of range.", message_warning);
    return;
  }
  // Leaving here keeps the message from being printed twice for the same zone.
  if (party.zone_state[zone] >= 3) return;
  party.zone_state[zone] = 3;
  if (zone == party.current_zone_num) {
    // The extra zero byte ends the text even when the name fills its whole field. The name comes
    // from loaded_zone, which is why other zones are cleared without a message.
    char name[zone_name_length + 1] = {};
    std::memcpy(name, loaded_zone.name, zone_name_length);
    char line[96];
    std::snprintf(line, sizeof line, "%s can now be crossed freely.", name);
    print_line(line, message_notice);
  }
}

void change_coins(int16_t delta) {
  // Wide enough for any count a damaged saved game may hold.
  int64_t coins = static_cast<int64_t>(party.coins) + delta;
  if (coins < 0) coins = 0;
  if (coins > max_coins) coins = max_coins;
  party.coins = static_cast<int32_t>(coins);
}

// Doubles as the list of valid auras: set_party_aura refuses a type that gives null here. A new
// aura needs a line here and a case in party_aura_particle, or its particle number is 0.
static const char* aura_fade_line(int16_t type) {
  switch (type) {
    case 9: return "Your Mindshield Aura fades away.";
    case 10: return "Your Battle Aura fades away.";
    case 13: return "Your Protective Aura fades away.";
    case 14: return "Your Elemental Aura fades away.";
    case 18: return "Your shield of spines fades away.";
    case 19: return "Your Aura of Regeneration fades away.";
    default: return nullptr;
  }
}

// The particle each aura shows on the party; 0 for a type that is no aura.
int16_t party_aura_particle(int16_t type) {
  switch (type) {
    case 9: return 3002;
    case 10: return 2005;
    case 13: return 2002;
    case 14: return 2004;
    case 18: return 3003;
    case 19: return 2003;
    default: return 0;
  }
}

void set_party_aura(int16_t type, int16_t rounds) {
  if (aura_fade_line(type) == nullptr) return;
  // A different aura still running is announced as faded and its rounds dropped, because the
  // addition below would otherwise pass them to the new one. The same type is extended instead: 5
  // rounds left plus 10 gives 15.
  if (party.party_aura_type != type && party.party_aura_rounds > 0) {
    const char* fade = aura_fade_line(party.party_aura_type);
    if (fade != nullptr) add_message(fade);
    add_message("  (Your group can only have one Aura at a time.)");
    party.party_aura_type = 0;
    party.party_aura_rounds = 0;
  }
  party.party_aura_type = type;
  party.party_aura_rounds = static_cast<int16_t>(party.party_aura_rounds + rounds);
  // The aura shows on every living member: one rising two-part particle.
  for (int16_t n = 0; n < party_slot_count; ++n)
    if (char_ok(n)) add_particle_to_creature(n, party_aura_particle(type), 0, 0, 0, 2, 35, 0, 0, 0, 0, 0);
}

// The level is the number of rounds left, so it falls as the aura runs out, and it is 0 for a type
// that is not the current one.
int16_t party_aura_level(int16_t type) {
  return party.party_aura_type == type ? party.party_aura_rounds : 0;
}

void tick_party_aura() {
  // With no rounds left nothing happens, so the fade message comes once, on the call that takes
  // the count from 1 to 0.
  if (party.party_aura_rounds <= 0) return;
  party.party_aura_rounds--;
  if (party.party_aura_rounds == 0) {
    const char* fade = aura_fade_line(party.party_aura_type);
    if (fade != nullptr) add_message(fade);
    party.party_aura_type = 0;
  }
}

// The record holds its reset values from before the entry point on.
static const bool party_constructed = (construct_party(), true);
