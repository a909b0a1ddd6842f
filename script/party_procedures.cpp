/*
 * Carries out the script procedures that change the party, its main character, creature groups,
 * flags and ground items. Each row checks the values it uses as table indexes, then changes shared
 * game state such as party, creatures and loaded_zone directly or through the core functions. A
 * bad value sets error and still returns true, because the row was taken. Some requests that
 * merely have nothing to act on are passed over without an error.
 */
#include "script/party_procedures.h"

#include <cstdio>

#include "core/blockage.h"
#include "core/groups.h"
#include "core/items.h"
#include "core/numbers.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "core/world_update.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "creatures/inventory.h"
#include "creatures/statistics.h"
#include "script/script_owner.h"
#include "ui/message_area.h"

namespace {


// Where run_prison leaves the main character's belongings: the centres of
// tiles (35, 44), (35, 45) and (35, 46).
const location prison_drop_points[3] = {{9088, 11392}, {9088, 11648}, {9088, 11904}};

// The purse is compared before and after, so the line tells the true change: with 29990 coins and
// an amount of 50 it says 10. The sign of amount picks the wording, so a zero amount is told as a
// gain of 0.
void change_coins_announced(int16_t amount) {
  const int32_t before = party.coins;
  change_coins(amount);
  // The line names what really moved: the purse stops at 0 and at 30000.
  const int32_t moved = party.coins - before;
  char text[64];
  if (amount < 0)
    std::snprintf(text, sizeof text, "You pay %d coins.", static_cast<int>(-moved));
  else
    std::snprintf(text, sizeof text, "You gain %d coins.", static_cast<int>(moved));
  print_line(text, message_notice);
}

// The type indexes the item table directly, so callers must have passed it through item_type_ok.
// The item is announced before it is given, so a full pack prints both lines and the item lands at
// the character's feet.
void reward_give(creature_record& mc, int16_t type) {
  char text[96];
  std::snprintf(text, sizeof text, "You get an item: %s", scen_library.item_types[type].it_name);
  print_line(text, message_notice);
  if (give_item_of_type(mc, type)) return;
  print_line("You don't have room to carry this item. It falls to the floor.", message_ordinary);
  drop_new_item_at(type, mc.position.point.x, mc.position.point.y, false, -1);
}

void run_prison(creature_record& mc) {
  for (int slot = creature_item_count - 1; slot >= 0; --slot) {
    item_record& item = mc.items[slot];
    if (!item_exists(item)) continue;
    // The point is drawn again for each item, which spreads the belongings over the three tiles.
    const location& p = prison_drop_points[random_range(1, 0, 2)];
    // An item the ground refuses stays in the pack rather than being lost.
    if (place_item_in_zone(item, p.x, p.y, nullptr, false)) delete_item(item);
  }
  recompute_creature_maxima(mc);  // what it wore went too
}

void remove_char_from_party(int16_t id) {
  // The id is compared with character_id and is not a slot number. The scan does not stop at a
  // match, so every party member with that id is erased.
  for (int16_t slot = 0; slot < party_slot_count; ++slot)
    if (char_ok(slot) && creatures[slot].character_id == id) erase_creature(slot);
}

// Brings a number into the creature table: -5 becomes 0, and anything past the end becomes the
// last creature.
int16_t clamp_creature(int16_t n) { return n < 0 ? 0 : n >= creature_count ? creature_count - 1 : n; }

}  // namespace

bool run_party_procedure(ai_script& s, int row, const int16_t* v, bool& error) {
  const int16_t mc_number = get_main_character();
  // The reference needs a real record even when there is no main character, so slot 0 stands in.
  // run_procedure returns before reaching here in that case.
  creature_record& mc = creatures[mc_number < 0 ? 0 : mc_number];
  switch (row) {
    case 8:
      if (v[0] < 0 || v[0] >= special_item_count) error = true;
      else set_spec_item(v[0], v[1]);
      return true;
    case 9:
      if (v[0] < 0 || v[0] >= creature_stat_count) error = true;
      else alter_creature_stat(mc, v[0], v[1], true, false);
      return true;
    case 40:
      party.world_map_half = v[0];
      // Day 32752 still reaches 32767 exactly. From 32753 on the day is held at 32767, since the
      // cast back to 16 bits would otherwise turn it negative.
      party.current_day = party.current_day > 32767 - 15 ? int16_t{32767} : static_cast<int16_t>(party.current_day + 15);
      return true;
    case 41: run_prison(mc); return true;
    case 52:
    case 53:
      if (v[0] < 0 || v[0] >= creature_count || v[1] < 0 || v[1] > 1) error = true;
      else if (row == 52) store_doder_revar(v[0], v[1]);
      else restore_doder_revar(v[0], v[1]);
      return true;
    case 59:
      if (v[0] < 0 || v[0] >= party_zone_count || v[1] < 0 || v[1] >= zone_entrance_count) {
        error = true;
        return true;
      }
      // This only notes the destination. The call does not stop the script, so its later
      // statements still run before any travel they might expect.
      pending_zone = v[0];
      pending_zone_entrance = v[1];
      return true;
    case 61: clear_group(); return true;
    case 62:
    case 63: {
      // The group functions must not see a negative number, which is how character_argument says
      // that v[0] names nobody.
      int16_t n = character_argument(s, v[0]);
      if (n < 0) error = true;
      else if (row == 62) add_char_to_group(n, v[1]);
      else remove_char_from_group(n, v[1]);
      return true;
    }
    case 86: award_experience(v[0], v[1], true); return true;
    case 87: change_crime_level(v[0]); return true;
    case 101:
      // Only flag (100, 0) has these messages. The sign of the change picks the line, and a change
      // of 0 prints neither.
      if (v[0] == 100 && v[1] == 0 && v[2] > 0) print_line("Your reputation with the Rivaduz has improved.", message_ordinary);
      if (v[0] == 100 && v[1] == 0 && v[2] < 0) print_line("Your reputation with the rebels has improved.", message_ordinary);
      inc_flag(v[0], v[1], v[2]);
      return true;
    case 103: toggle_quest(v[0], static_cast<int8_t>(v[1] & 0xff), true); return true;
    case 104: change_coins_announced(v[0]); return true;
    case 105:
      if (!item_type_ok(v[0])) error = true;
      else reward_give(mc, v[0]);
      return true;
    case 106:
    case 121: {
      if (!item_type_ok(v[0])) {
        error = true;
        return true;
      }
      // Row 106 takes one item and row 121 takes v[1]. A count of 0 or less takes nothing, and the
      // loop ends at the first item that cannot be taken: asking for 5 with 3 in the pack removes
      // 3 and raises no error.
      int16_t count = row == 106 ? 1 : v[1];
      for (int16_t i = 0; i < count && i < max_items_taken; ++i)
        if (!take_item_of_type(mc, v[0], true, false)) break;
      recompute_creature_maxima(mc);  // a worn item may have gone
      return true;
    }
    case 107: {
      location tile;
      if (!item_type_ok(v[0]) || !zone_loc_tile(v[1], tile)) {
        error = true;
        return true;
      }
      // An unset location names no place: nothing is dropped.
      if (!zone_loc_is_set(tile)) return true;
      location p = tile_centre(tile.x, tile.y);
      drop_new_item_at(v[0], p.x, p.y, false, -1);
      return true;
    }
    case 108:
      for (int16_t slot = 0; slot < party_slot_count; ++slot) {
        if (!char_ok(slot)) continue;
        heal_creature(creatures[slot], 800, false);
        restore_energy_essence(creatures[slot], 800, 800, false);
      }
      return true;
    case 110: loaded_zone.crime_tolerance = v[0]; return true;
    case 111:
      // Numbers past the creature table name nobody, so the loop stays within it.
      if (v[1] < v[0] || v[1] < 0 || v[0] >= creature_count) return true;
      for (int16_t n = clamp_creature(v[0]); n <= clamp_creature(v[1]); ++n) add_char_to_group(n, v[2]);
      return true;
    // A value of -1 stands for the zone the party is in.
    case 112: clear_zone(v[0] == -1 ? party.current_zone_num : v[0]); return true;
    case 116: {
      const map_position_record* own = owner_position(s);
      if (!own || !item_type_ok(v[0])) error = true;
      else drop_new_item_at(v[0], own->point.x, own->point.y, false, -1);
      return true;
    }
    case 118:
      for (item_record& item : ground_items)
        if (item_exists(item)) set_item_property(item, false);
      return true;
    case 123: {
      print_line("Your skill points have changed.", message_notice);
      // Unspent points: never fewer than none.
      int32_t points = static_cast<int32_t>(mc.skill_points) + v[0];
      mc.skill_points = static_cast<int16_t>(points > 32767 ? 32767 : points < 0 ? 0 : points);
      return true;
    }
    case 129: remove_char_from_party(v[0]); return true;
    default: return false;
  }
}
