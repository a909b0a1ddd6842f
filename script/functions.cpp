/*
 * Computes what the built-in functions give to a script expression, with one dispatcher for each
 * argument count and one for functions that answer a tile. They switch on the function row,
 * resolve the owner and arguments to slots where needed, and read the creature, object, party and
 * zone tables. A failed call prints a message, sets `failed` and answers a filler that the
 * evaluator discards. Not every function only reads: some spend coins, take or change items, spawn
 * creatures or fill a party slot, so evaluating such an expression twice acts twice.
 */
#include "script/functions.h"

#include "core/groups.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/vision.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "creatures/actions.h"
#include "creatures/awareness.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/inventory.h"
#include "creatures/statistics.h"
#include "script/group_functions.h"
#include "script/script_messages.h"
#include "script/script_owner.h"
#include "ui/map_clicks.h"
#include "ui/talk_screen.h"

int16_t current_unlock_strength = 0;
// A slot in the main character's items, not an item type; row 14 without parameters looks up the
// type. -1 means none.
int16_t item_used_on_object = -1;

namespace {

const char* const unary_error = " Error: Function call error (unary) in line ";
const char* const binary_error = " Error: Function call error (binary) in line ";

// Hands back `value` so that a case can report and return in one statement; callers must test
// `failed`, since -1 can also be a genuine answer.
int16_t fail(ai_script& s, const char* text, int32_t line, bool& failed, int16_t value) {
  script_error(s, text, line, ".", 0);
  failed = true;
  return value;
}

bool creature_or_object(const ai_script& s) {
  return s.script_kind == script_kind_creature || s.script_kind == script_kind_object;
}

// Read by row 58, which keeps the index within 0 to 19 and answers 30 above that.
const int16_t trap_level_xp[20] = {4, 4, 4, 5, 7, 12, 14, 16, 18, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 30};

// Map units to tiles, rounding half up.
int16_t rounded_tiles(int d) { return static_cast<int16_t>(d / 256 + (d % 256 >= 128 ? 1 : 0)); }

// The cases are rows of the one-argument dispatcher. Any row not listed reads max_health, so a row
// added there needs its case here too.
int16_t creature_field(const creature_record& c, int row) {
  switch (row) {
    case 3: return c.attitude;
    case 8: return c.courage;
    case 9: return c.strategy;
    case 10: return c.aggression;
    case 14: return c.level;
    case 29: return c.attack_bonus;
    case 31: return c.essence;
    case 32: return c.energy;
    case 49: return c.summon_level;
    case 50: return c.health;
    default: return c.max_health;  // 51
  }
}

// Other existing creatures near the owner creature that it sees, enemies or not.
int16_t count_nearby(int16_t owner, int16_t range, bool enemies) {
  const creature_record& me = creatures[owner];
  int16_t count = 0;
  for (int16_t i = 0; i < creature_count; ++i) {
    if (i == owner || !char_ok(i)) continue;
    // A negative range lifts the distance limit.
    if (range >= 0 && get_approx_distance(me.position.tile, creatures[i].position.tile) > range) continue;
    if (is_enemy_of(me, i) != enemies) continue;
    if (can_see_rect(owner, creatures[i].position.box)) ++count;
  }
  return count;
}

// The owner sees the creature: a creature by its line of sight, an object by its own test.
int16_t owner_detects(const ai_script& s, int16_t who) {
  // Callers must have checked owner_position first: without a creature owner the object slot is
  // used as an index unchecked.
  int16_t c = owner_creature(s);
  if (c >= 0) return can_see_rect(c, creatures[who].position.box) ? 1 : 0;
  return can_object_see_point(objects[owner_object(s)], creatures[who].position.box) ? 1 : 0;
}

int16_t add_char_to_party(int16_t x) {
  for (int16_t slot = 0; slot < party_slot_count; ++slot) {
    if (char_ok(slot)) continue;
    // The newcomer takes the first slot that fails char_ok, and that slot's former record moves to
    // x, so from here on the creature is found at `slot`.
    swap_creature_slots(x, slot);
    creature_record& c = creatures[slot];
    c.attitude = 1;
    c.joined_party = 1;
    // Lifts experience to a floor for the level, level 5 giving 5 * 1000 - 900 = 4100, capped at
    // max_experience before it is narrowed to 16 bits. Higher experience is left alone.
    int32_t least = static_cast<int32_t>(c.level) * 1000 - 900;
    if (least > max_experience) least = max_experience;
    if (static_cast<int32_t>(c.experience) < least) c.experience = static_cast<uint16_t>(least);
    if (c.bought_levels[stat_intelligence] < 2) c.bought_levels[stat_intelligence] = 2;
    return 1;
  }
  // No free slot: nothing has been changed.
  return 0;
}

}  // namespace

// Shares its arithmetic with the simple form in expressions.cpp, so an operator gives the same
// result on either path.
int16_t apply_binary_operator(int row, int16_t a, int16_t b) { return binary_operator_value(row, a, b); }

int16_t eval_function_no_args(ai_script& s, int row, int32_t line, bool& failed) {
  if (row >= 10 && row <= 19 && !creature_or_object(s))
    return fail(s, " Error: Creature/object-only function in line ", line, failed, 0);
  if (row >= 20 && row <= 29 && s.script_kind != script_kind_creature)
    return fail(s, " Error: Creature-only function in line ", line, failed, 0);
  if ((row == 8 && s.script_kind != script_kind_dialogue) || (row == 14 && s.script_kind != script_kind_object))
    return fail(s, " Error: Function call error (no parameters) in line ", line, failed, -1);
  const int16_t mc = get_main_character();
  // Without a main character the remaining rows answer 0 and are not errors.
  if (mc < 0) return 0;
  const map_position_record* own = owner_position(s);
  // Rows 10-29 need the owner on the map: a creature or object slot in range.
  if (row >= 10 && row <= 29 && !own)
    return fail(s, " Error: Function call error (no parameters) in line ", line, failed, -1);
  const int16_t me = owner_creature(s);
  switch (row) {
    case 0: return mc;
    case 1: return current_unlock_strength;
    case 2:
      // Ends: the main character stands in a party slot.
      for (;;) {
        // Redraws until a slot passes char_ok, so vacant slots never become the answer.
        int16_t slot = static_cast<int16_t>(random_range(1, 0, 7));
        if (char_ok(slot)) return slot;
      }
    case 3: return screen_mode == screen_exploring ? 1 : 0;
    case 4: return screen_mode == screen_combat ? 1 : 0;
    case 5:
      if (party.current_zone_num < 0 || party.current_zone_num >= party_zone_count) return 0;
      return party.crime_level[party.current_zone_num];
    case 6: return static_cast<int16_t>(party.coins);
    case 7: return party.party_tick;
    case 8: return talk_personality;
    case 9: return party.current_zone_num;
    // Measured in map units and then rounded: 640 is 2 tiles and 128 over, which gives 3.
    case 10: return rounded_tiles(get_distance(own->point, creatures[mc].position.point));
    case 11:
      if (me >= 0) return creatures[me].action_state != 0 ? 1 : 0;
      return is_animating_object(objects[owner_object(s)]) ? 1 : 0;
    case 12: return me >= 0 ? creatures[me].script_message : objects[owner_object(s)].script_message;
    case 13: return s.owner;
    case 14:
      // An unusable slot answers -1 without failing, so the script can test for it.
      if (item_used_on_object < 0 || item_used_on_object >= creature_item_count) return -1;
      return creatures[mc].items[item_used_on_object].item_type;
    case 20: {
      // A target that is an object is no creature to fight.
      int16_t t = creatures[me].target;
      return t >= 0 && t < creature_count && char_ok(t) && is_enemy_of(creatures[me], t) ? 1 : 0;
    }
    case 21: return creatures[me].target;
    case 22: return what_group_in(me);
    case 23: {
      const location& start = creatures[me].start_location;
      // start_location is in map units, 256 to a tile, so it is scaled down before being compared
      // with a tile position.
      location start_tile{start.x / 256, start.y / 256};
      return static_cast<int16_t>(get_approx_distance(creatures[me].position.tile, start_tile));
    }
    case 24: {
      int16_t t = creatures[me].friend_target;
      return t >= 0 && t < creature_count && char_ok(t) ? 1 : 0;
    }
    case 25: return creatures[me].last_attacker;
    // In thousandths: 4500 gives 4. Outside combat the answer is a fixed 10.
    case 26: return screen_mode == screen_combat ? static_cast<int16_t>(creatures[me].action_points / 1000) : 10;
    case 27: return creatures[me].friend_target;
    case 30: return creatures[mc].skill_points;
    case 31: return visible_actions_in_progress() ? 0 : 1;
    default: return fail(s, " Error: Function call error (no parameters) in line ", line, failed, -1);
  }
}

int16_t eval_function_one_arg(ai_script& s, int row, int16_t x, int32_t line, bool& failed) {
  if (row >= 20 && row <= 29 && !creature_or_object(s))
    return fail(s, " Error: Creature/object-only function in line ", line, failed, -1);
  const int16_t mc = get_main_character();
  const int16_t me = owner_creature(s);
  const map_position_record* own = owner_position(s);
  switch (row) {
    case 0: return char_ok(x) ? 1 : 0;
    // character_argument turns x into a creature slot, negative when it cannot, so creature_field
    // can index without a check of its own.
    case 1: case 3: case 8: case 9: case 10: case 14: case 29: case 31: case 32: case 49: case 50: case 51: {
      int16_t n = character_argument(s, x);
      if (n < 0) return fail(s, unary_error, line, failed, -1);
      return row == 1 ? what_group_in(n) : creature_field(creatures[n], row);
    }
    case 2: return num_chars_in_group(x);
    case 4: case 53: case 54: case 55: case 18: {
      int16_t o = object_argument(s, x);
      if (o < 0) return fail(s, unary_error, line, failed, -1);
      const object_record& ob = objects[o];
      if (row == 4) return ob.object_type;
      if (row == 53) return ob.tools_needed;
      if (row == 54) return get_tools_needed(ob);
      if (row == 18) return find_creature_at_point(ob.map_position.box);
      // Row 55 from here: whether the main character's items of type 255 cover what the object
      // needs.
      if (mc < 0) return 0;
      return count_items_of_type(creatures[mc], 255) >= get_tools_needed(ob) ? 1 : 0;
    }
    case 5: {
      int16_t n = character_argument(s, x);
      if (n < 0) return fail(s, unary_error, line, failed, -1);
      // A creature that fails char_ok prints two lines, this one and the general error with the
      // line number.
      if (!char_ok(n)) {
        script_print("Error: Called for creature type of dead creature.", 0);
        return fail(s, unary_error, line, failed, -1);
      }
      return creatures[n].type;
    }
    case 6:
      if (x < 0 || x >= special_item_count) return fail(s, unary_error, line, failed, -1);
      return party.special_items[x] > 0 ? party.special_items[x] : 0;
    case 7:
      if (x < 0 || x >= creature_stat_count) return fail(s, unary_error, line, failed, -1);
      return mc < 0 ? 0 : get_stat(creatures[mc], x);
    case 11:
      // All or nothing: with 50 coins, x = 60 takes none and answers 0, while x = 50 takes them
      // all. A negative x is refused, so a call cannot add coins.
      if (x < 0 || party.coins < x) return 0;
      party.coins -= x;
      return 1;
    case 12: case 13: case 19: case 52: {
      if (!item_type_ok(x)) return fail(s, unary_error, line, failed, -1);
      if (mc < 0) return 0;
      creature_record& c = creatures[mc];
      if (row == 12) return take_item_of_type(c, x, false, false) ? 1 : 0;
      if (row == 19) return take_item_of_type(c, x, false, true) ? 1 : 0;
      if (row == 52) return count_items_of_type(c, x);
      // Each take removes one item or one charge, so the pack bounds the loop.
      int16_t takes = 0;
      while (takes < 32767 && take_item_of_type(c, x, true, false)) ++takes;
      if (takes > 0) recompute_creature_maxima(c);  // worn items may have gone
      return takes;
    }
    case 15: {
      // -1 stands for the current zone, which may itself be out of range; hence the check after
      // the substitution.
      int zone = x == -1 ? party.current_zone_num : x;
      if (zone < 0 || zone >= party_zone_count) return fail(s, unary_error, line, failed, -1);
      return party.zone_state[zone] == 3 ? 1 : 0;
    }
    case 16: case 59: return eval_group_function_one_arg(s, row, x, line, failed);
    case 17: return spawn_creature(x, -1) ? 1 : 0;
    case 28:
      // Only a creature has a place to summon beside.
      if (me < 0) return fail(s, unary_error, line, failed, -1);
      return spawn_creature(x, me) ? 1 : 0;
    case 20: {
      if (x < 0 || x >= 10 || !own) return fail(s, unary_error, line, failed, -1);
      return me >= 0 ? creatures[me].memory_cells[x] : objects[owner_object(s)].memory_cells[x];
    }
    case 21:
      if (x < 0 || x >= creature_count || !own) return fail(s, unary_error, line, failed, -1);
      return tile_distance(own->tile, creatures[x].position.tile);
    case 22: case 23: case 24: case 25: case 26: case 27: {
      if (!own) return fail(s, unary_error, line, failed, -1);
      // Rows 22 to 27 become kinds 0 to 5, so their order must match the kinds the search
      // functions expect.
      int16_t kind = static_cast<int16_t>(row - 22);
      if (me >= 0) return find_nearest_creature_of_kind(me, x, nullptr, kind);
      return find_nearest_creature_from_object(objects[owner_object(s)], x, nullptr, kind, false);
    }
    case 30: {
      location tile;
      if (!zone_loc_tile(x, tile)) return fail(s, unary_error, line, failed, -1);
      // The distance works in map units from the tile's centre. Dividing drops the remainder, so
      // 700 gives 2, where rounded_tiles would give 3.
      location c = tile_centre(tile.x, tile.y);
      return static_cast<int16_t>(distance_to_nearest_party_member(c.x, c.y) / 256);
    }
    case 40: case 41:
      // Only a creature can be the observer here; x is the range, and row 40 counts those that are
      // not enemies.
      if (me < 0) return fail(s, unary_error, line, failed, -1);
      return count_nearby(me, x, row == 41);
    case 48:
      if (!own) return fail(s, unary_error, line, failed, -1);
      if (mc < 0 || tile_distance(own->tile, creatures[mc].position.tile) > x) return 0;
      return owner_detects(s, mc);
    case 56:
      if (x < 0 || x >= creature_count) return fail(s, unary_error, line, failed, -1);
      // An empty slot is a plain 0, the same answer as a full party.
      if (!char_ok(x)) return 0;
      return add_char_to_party(x);
    case 57: return find_party_member_by_id(x);
    case 58:
      if (x < 0) return fail(s, unary_error, line, failed, -1);
      return x >= 20 ? 30 : trap_level_xp[x];
    default: return fail(s, unary_error, line, failed, -1);
  }
}

int16_t eval_function_two_args(ai_script& s, int row, int16_t a, int16_t b, int32_t line, bool& failed) {
  const map_position_record* own = owner_position(s);
  switch (row) {
    case 0:
    case 2:
    case 8:
      // A bad flag stops the script like any other error: one line, not one a tick.
      if (!sdf_in_range(a, b)) return fail(s, " Error: Bad SDF in line ", line, failed, -1);
      return get_sdf(a, b);
    case 1: {
      int16_t n = character_argument(s, a);
      if (n < 0) return fail(s, binary_error, line, failed, -1);
      return char_in_group(n, b) ? 1 : 0;
    }
    // Elapsed count from a to b on a counter that starts over at 10000: 100 to 250 is 150, and
    // 9990 to 15 is 10000 - 9990 + 15 = 25.
    case 3: return b >= a ? static_cast<int16_t>(b - a) : static_cast<int16_t>(10000 - a + b);
    case 4:
    case 5:
      if (!tile_in_zone(a, b)) return fail(s, binary_error, line, failed, -1);
      return row == 4 ? loaded_zone.terrain_grid[a][b] : loaded_zone.floor_grid[a][b];
    case 6: {
      int16_t n = character_argument(s, a);
      if (n < 0 || b < 0 || b >= creature_status_count) return fail(s, binary_error, line, failed, -1);
      return creatures[n].status_levels[b];
    }
    case 7: {
      int16_t n = character_argument(s, a, true);
      location tile;
      if (n < 0 || !zone_loc_tile(b, tile)) return fail(s, binary_error, line, failed, -1);
      return tile_distance(creatures[n].position.tile, tile);
    }
    case 9:
      if (!own || a < 0 || a >= creature_count) return fail(s, binary_error, line, failed, -1);
      // A creature that is missing or beyond b tiles is simply not seen; only a bad slot or owner
      // fails.
      if (!char_ok(a) || tile_distance(own->tile, creatures[a].position.tile) > b) return 0;
      return owner_detects(s, a);
    case 10: {
      location tile;
      if (!zone_loc_tile(a, tile)) return fail(s, binary_error, line, failed, -1);
      // Every party slot in use must lie within b tiles; one straggler gives 0, vacant slots are
      // skipped, and with none in use the answer is 1.
      for (int16_t i = 0; i < party_slot_count; ++i)
        if (char_ok(i) && tile_distance(creatures[i].position.tile, tile) > b) return 0;
      return 1;
    }
    case 21: {
      if (!item_type_ok(a) || !item_type_ok(b)) return fail(s, binary_error, line, failed, -1);
      int16_t mc = get_main_character();
      if (mc < 0) return 0;
      for (item_record& item : creatures[mc].items)
        if (item.item_type == a) {
          // Only the first match changes, and in place: the slot and the record's other fields
          // stay as they were.
          item.item_type = b;
          recompute_creature_maxima(creatures[mc]);  // the item may be worn
          return 1;
        }
      return 0;
    }
    case 20: case 22: return eval_group_function_two_args(s, row, a, b, line, failed);
    default: return fail(s, binary_error, line, failed, -1);
  }
}

int16_t eval_function_three_args(ai_script& s, int row, int16_t a, int16_t b, int16_t c, int32_t line,
                                 bool& failed) {
  const char* trinary = " Error: Function call error (trinary) in line ";
  switch (row) {
    case 0:
      if (a > max_dice_count) return fail(s, trinary, line, failed, -1);
      return random_range(a, b, c);
    case 1:
    case 2: return fail(s, trinary, line, failed, -1);
    default: return eval_group_function_three_args(s, row, a, b, c, line, failed);
  }
}

location eval_location_function(ai_script& s, int row, int16_t x, int32_t line, bool& failed) {
  // Row 0 takes the creature slot from x; row 1 ignores x and uses the owner creature. Any other
  // row fails whatever n is.
  int n = row == 0 ? x : owner_creature(s);
  if ((row != 0 && row != 1) || !char_ok(n)) {
    fail(s, " Error: Location-returning function error in line ", line, failed, 0);
    return location{-1, -1};
  }
  return creatures[n].position.tile;
}
