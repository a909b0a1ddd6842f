/*
 * Carries out numbered script procedures on creatures. run_creature_procedure sends a row down one
 * of three routes: rows whose first argument names a creature or a group pass arguments_in_range
 * and then for_each_named, which runs creature_step on each one; rows about the caller go to
 * owner_step; area rows go to area_step or are handled in place. A true result means that the row
 * belongs here, even when the call failed; the failure itself is told through error. Arguments are
 * checked before the first step, so a refused call changes no creature.
 */
#include "script/creature_procedures.h"

#include <cstdio>

#include "core/geometry.h"
#include "core/groups.h"
#include "core/item_ledger.h"
#include "core/items.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/numbers.h"
#include "core/party.h"
#include "core/zone.h"
#include "creatures/actions.h"
#include "creatures/awareness.h"
#include "creatures/combat.h"
#include "creatures/creature_particles.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "creatures/move_orders.h"
#include "creatures/sfx.h"
#include "creatures/statistics.h"
#include "script/functions.h"
#include "script/script_owner.h"
#include "ui/message_area.h"

namespace {

constexpr int16_t last_group_target = first_group_target + group_count - 1;
constexpr int16_t full_turn_points = 30000;
constexpr int16_t most_action_points_spent = 30;  // x 1000, a whole turn
constexpr int16_t bubble_height = 10;
constexpr int16_t turret_heal_least_points = 9000;
constexpr int16_t foe_search = 1;
constexpr int16_t alerted_suspicion = 16;

// Saturates instead of wrapping: 40000 becomes 32767, where a bare cast would give -25536 and turn
// a large gain into a loss.
int16_t hold_to_short(int32_t v) { return static_cast<int16_t>(v > 32767 ? 32767 : v < -32768 ? -32768 : v); }

// The creatures the first argument names: one creature 0-129 (-1 the owner
// in a creature script), or each living member of group 1000-1007 in slot
// order. The members are taken before the first step, so a step that kills
// one (its group shrinks) or spawns one leaves the others as they were
// named. False when the number names neither: the procedure call error.
template <typename step_function>
bool for_each_named(const ai_script& s, int16_t n, step_function step) {
  // A script without an owner creature gets a negative number here, which then fails the group
  // test below and so ends as a call error.
  if (n == -1) n = owner_creature(s);
  if (n >= 0 && n < creature_count) {
    // A creature named by number is passed on without a char_ok test, so a step that needs an
    // existing or living creature has to test for it itself.
    step(creatures[n]);
    return true;
  }
  if (n < first_group_target || n > last_group_target) return false;
  int16_t members[group_size];
  int count = 0;
  for (int16_t slot = 0; slot < group_size; ++slot) {
    const int16_t member = group_member(static_cast<int16_t>(n - first_group_target), slot);
    if (member >= 0) members[count++] = member;
  }
  // char_ok is asked just before each step rather than when the list is made, because an earlier
  // step may have killed a later member.
  for (int i = 0; i < count; ++i)
    if (char_ok(members[i])) step(creatures[members[i]]);
  // A group with no living members is still a valid name: nothing is done and the call succeeds.
  return true;
}

// A target a script gives: -1 none, a creature 0-129 (an empty slot is
// none), or a random living member of group 1000-1007; no other number.
bool target_number_ok(int16_t b) {
  return b == -1 || (b >= 0 && b < creature_count) || (b >= first_group_target && b <= last_group_target);
}

// Resolves the target anew on each call. When a group is told to target another group, each
// creature therefore draws its own random member and they may pick different ones.
int16_t script_target(int16_t b) {
  if (b >= 0 && b < creature_count) return char_ok(b) ? b : -1;
  if (b >= first_group_target && b <= last_group_target)
    return random_group_member(static_cast<int16_t>(b - first_group_target));
  return -1;
}

bool living(const creature_record& c) { return creature_exists(c) && !is_creature_dying(c); }

// Moves current health by the same amount as the maximum, then holds it between 1 and the new
// maximum. A creature with 20 health and an amount of -25 would come to -5 and is left with 1.
void change_max_health(creature_record& c, int16_t amount) {
  if (!creature_exists(c)) return;
  // The raise lives in the bonus, so every later recompute keeps it.
  c.max_health_bonus = hold_to_short(c.max_health_bonus + amount);
  recompute_creature_maxima(c);
  // A dying creature keeps the new bonus but not the health change, since the floor of 1 below
  // would otherwise bring it back.
  if (!living(c)) return;
  // A lower maximum is no wound: the creature keeps at least 1.
  int32_t health = static_cast<int32_t>(c.health) + amount;
  if (health > c.max_health) health = c.max_health;
  if (health < 1) health = 1;
  c.health = static_cast<int16_t>(health);
}

// After a change that moves the maxima: full health for a living creature.
void recompute_and_fill(creature_record& c) {
  recompute_creature_maxima(c);
  if (living(c)) c.health = c.max_health;
}

// Kind 0 gives the shield alone, kind 1 gives armor and blade, and any other kind gives armor,
// blade and infusion. Levels are set to 10, not added to, so a repeat does not stack.
void bless_char(creature_record& c, int16_t kind) {
  if (!creature_exists(c)) return;
  if (kind == 0) {
    c.status_levels[status_essence_shield] = 10;
  } else {
    c.status_levels[status_essence_armor] = 10;
    c.status_levels[status_essence_blade] = 10;
    if (kind != 1) c.status_levels[status_essence_infusion] = 10;
  }
  recompute_and_fill(c);
}

// Moves the stats by the difference between the levels, not by the level itself. From level 10 to
// 15, d is 5: strength through intelligence each change by 5 / 2 = 2 and endurance by 5 * 4 / 5 =
// 4. Going back down to 10 gives -2 and -4, because division truncates toward zero.
void set_level(creature_record& c, int16_t level) {
  if (!creature_exists(c)) return;
  const int32_t d = static_cast<int32_t>(level) - c.level;
  c.level = level;
  for (int16_t stat = stat_strength; stat <= stat_intelligence; ++stat)
    alter_creature_stat(c, stat, hold_to_short(d / 2), false, false);
  alter_creature_stat(c, stat_endurance, hold_to_short(d * 4 / 5), false, false);
  // The maxima must follow the new stats before healing, or the creature would be filled to its
  // old limits.
  recompute_creature_maxima(c);
  heal_creature(c, 2000, false);
  restore_energy_essence(c, 800, 800, false);
  if (!living(c)) return;
  c.health = c.max_health;
  c.energy = c.max_energy;
}

void alert_char(creature_record& c) {
  const int16_t r = pick_random_party_member();
  // A creature that already has a target keeps it, and one that is no enemy of the drawn party
  // member stays calm.
  if (r < 0 || c.target >= 0 || !is_enemy_of(c, r)) return;
  c.target = r;
  c.suspicion = alerted_suspicion;
}

void give_char_text_bubble(creature_record& c, const char* text) {
  if (in_combat() || !living(c)) return;
  // The old bubble goes first, so a creature shows one bubble at a time and its slot can be used
  // again by the search below.
  remove_sfx_of_owner(c.number, sfx_type_text_bubble);
  char cut[sfx_text_length];
  // Cuts the text to sfx_text_length - 1 characters and ends it with a zero, whatever length the
  // script gave.
  std::snprintf(cut, sizeof cut, "%s", text);
  const int16_t slot = find_free_sfx();
  if (slot >= 0)
    start_sfx(active_sfx[slot], sfx_type_text_bubble, c.number, c.position.point.x, c.position.point.y, 0, cut,
              bubble_height, 0);
}

void strip_items_away(creature_record& c) {
  for (item_record& item : c.items) {
    // The ledger is told before the deletion, while the record still describes the item.
    note_item_unmade(item, item_taken);
    delete_item(item);
  }
  // What the creature wore no longer counts.
  recompute_creature_maxima(c);
}

// The row's step on one creature with the other arguments b, c3 and d;
// false when an argument other than the first is out of its range.
bool creature_step(int row, creature_record& c, const int16_t* v, const char* text) {
  const int16_t n = c.number;
  const int16_t b = v[1], c3 = v[2], d = v[3];
  switch (row) {
    case 30:  // fidget
      // In combat a creature that is not acting gives up its turn on a roll below 66, and without
      // a roll during a cutscene. Otherwise a second roll against b decides whether it wanders,
      // which a cutscene rules out.
      if (in_combat() && (random_range(1, 0, 100) < 66 || cutscene_mode) && !is_acting(n)) {
        end_creature_turn(n);
        return true;
      }
      if (random_range(1, 0, 100) <= b && !cutscene_mode && char_ok(n)) wander_nearby(n);
      return true;
    case 31: c.facing = b; return true;
    case 33:
    case 34: {
      const int16_t target = script_target(b);
      if (row == 34) {
        c.friend_target = target;
      } else {
        c.target = target;
        // An attack target has to be an enemy, so anyone else is replaced by -1. The friend target
        // of row 34 is stored without this test.
        if (target >= 0 && !is_enemy_of(c, target)) c.target = -1;
      }
      return true;
    }
    case 35: remove_dead_creature(c, b != 0); return true;
    case 43: remove_all_creature_particles(n); return true;
    case 48: change_max_health(c, b); return true;
    case 49:
    // Row 94 is row 49 with a count of one. A zero or negative d adds nothing, since the loop does
    // not start.
    case 94: {
      // More than a creature's 30 particles would find no room.
      const int16_t count = row == 94 ? 1 : d > creature_particle_count ? creature_particle_count : d;
      for (int16_t i = 0; i < count; ++i) add_particle_pattern(n, b, c3, 1, 0);
      return true;
    }
    case 57: run_creature_animation(n, b, c3, d); return true;
    case 64: stop_creature_action(n); return true;
    case 70: c.script_message = b; return true;
    case 71:
      // Setting the attitude it already has keeps both targets. A real change drops them, because
      // they were chosen under the old attitude.
      if (c.attitude == b) return true;
      c.attitude = b;
      c.target = -1;
      c.friend_target = -1;
      return true;
    case 72: add_status_effect(c, c3, b, true, 0); return true;
    case 98:
      // The main character is spared these three statuses. The call still counts as a success, so
      // a script may name the whole party's group without an error.
      if (n == get_main_character() && (b == status_charmed || b == status_terrified || b == status_dazed))
        return true;
      c.status_levels[b] = c3;
      // Status levels feed into the maxima, so they are worked out again after the direct write.
      recompute_creature_maxima(c);
      return true;
    case 93: bless_char(c, b); return true;
    case 73: c.courage = b; return true;
    case 74: c.strategy = b; return true;
    case 75: c.aggression = b; return true;
    case 95: c.resistances[b] = c3; return true;
    case 96: c.summon_level = b; return true;
    case 97: c.unkillable = b; return true;
    case 99: c.walk_speed = b; return true;
    case 115: c.act_at_dist = b; return true;
    case 130: c.attack_bonus = b; return true;
    case 131: c.special_ability = b; return true;
    case 133:
      if (!creature_exists(c)) return true;
      c.boss_level = b;
      recompute_and_fill(c);
      return true;
    case 76: erase_creature(n); return true;
    case 77:
      std::snprintf(c.name, sizeof c.name, "%s", text);
      return true;
    case 78: set_level(c, b); return true;
    case 79: alert_char(c); return true;
    case 119:
      // Taking health away is a wound like any other, with its death.
      if (b < 0) lose_health(c, hold_to_short(-static_cast<int32_t>(b)));
      else heal_creature(c, b, n < party_slot_count);
      return true;
    // A loss takes energy alone and stops at 0: 5 energy with b = -8 leaves 0. A gain is given to
    // both energy and essence.
    case 125:
      if (b < 0) {
        const int32_t energy = static_cast<int32_t>(c.energy) + b;
        c.energy = static_cast<int16_t>(energy < 0 ? 0 : energy);
      } else {
        restore_energy_essence(c, b, b, n < party_slot_count);
      }
      return true;
    case 139: damage_creature(c, b, c3, 0, false, true); return true;
    case 140: strip_items_away(c); return true;
    case 128: give_char_text_bubble(c, text); return true;
    case 146:
      if (char_ok(n)) {
        const location p = tile_centre(b, c3);
        relocate_char(n, p.x, p.y);
      }
      return true;
    case 147: telep_char_to_char(n, b); return true;
    case 148: {
      // Nothing is ordered when the creature is already within d tiles or is busy, so a script can
      // repeat this call each turn without restarting a walk.
      if (!char_ok(n) || tile_distance(c.position.tile, location{b, c3}) <= d || is_acting(n)) return true;
      const location p = tile_centre(b, c3);
      order_creature_move(n, p.x, p.y, 1, 1, 1, -1);
      return true;
    }
    // Not reached through run_creature_procedure: is_creature_row lists the same rows as the cases
    // above, and a new row has to be added to both.
    default: return false;
  }
}

// The other arguments of a row that index a table, checked once for the call.
bool arguments_in_range(int row, const int16_t* v) {
  // These values index arrays or name tiles and creatures in creature_step, which uses them
  // without a further check. One bad value refuses the call for the whole group.
  switch (row) {
    case 31: return v[1] >= 0 && v[1] < 8;
    case 33:
    case 34: return target_number_ok(v[1]);
    case 98: return v[1] >= 0 && v[1] < creature_status_count;
    case 95: return v[1] >= 0 && v[1] < 10;
    case 146:
    case 148: return tile_in_zone(v[1], v[2]);
    case 147: return v[1] >= 0 && v[1] < creature_count;
    default: return true;
  }
}

bool is_creature_row(int row) {
  switch (row) {
    case 30: case 31: case 33: case 34: case 35: case 43: case 48: case 49: case 94: case 57: case 64:
    case 70: case 71: case 72: case 98: case 93: case 73: case 74: case 75: case 95: case 96: case 97:
    case 99: case 115: case 130: case 131: case 133: case 76: case 77: case 78: case 79: case 119:
    case 125: case 139: case 140: case 128: case 146: case 147: case 148:
      return true;
    default: return false;
  }
}

// Procedures on the calling creature itself.
bool owner_step(int row, int16_t n, const int16_t* v) {
  // n has to be a real creature number; the caller turns a negative owner into an error first.
  // These rows name no creature, so their own arguments start at v[0], while creature_step starts
  // at v[1].
  creature_record& c = creatures[n];
  switch (row) {
    case 32:
      if (!cutscene_mode) do_attack(n);
      return true;
    case 36: run_creature_animation(n, v[0], v[1], v[2]); return true;
    case 37: {
      if (!in_combat()) return true;
      // Held to 0-30 before the multiplication, so that 30 * 1000 = 30000 still fits an int16_t. A
      // script asking for 40 spends the same 30000.
      const int16_t points = v[0] < 0 ? 0 : v[0] > most_action_points_spent ? most_action_points_spent : v[0];
      spend_action_points(n, static_cast<int16_t>(points * 1000));
      return true;
    }
    case 38:
      if (in_combat()) spend_action_points(n, full_turn_points);
      return true;
    case 39:
      clear_creature_goal(c);
      c.action_state = 0;
      return true;
    case 124:
      // Below 9000 points the turn is left as it is. With enough points and no foe found, the
      // creature heals four times its level, 48 at level 12, and the turn ends.
      if (c.action_points < turret_heal_least_points) return true;
      if (get_target_with_awareness(n, 8, foe_search, 0, nullptr) < 0) {
        heal_creature(c, hold_to_short(4 * static_cast<int32_t>(c.level)), false);
        end_creature_turn(n);
      }
      return true;
    default: return false;
  }
}

void pacify_nearby(const location& from, int16_t range, int16_t aggression) {
  for (creature_record& c : creatures) {
    // A creature whose aggression already has the wanted value is skipped, which also keeps its
    // message from being printed again on repeated calls.
    if (!creature_exists(c) || c.attitude < 10 || c.aggression == aggression) continue;
    // A negative range lifts the distance limit and reaches creatures anywhere in the table.
    if (range >= 0 && get_approx_distance(c.position.tile, from) > range) continue;
    c.aggression = aggression;
    char line[64];
    std::snprintf(line, sizeof line, "Pacification Pylon calms %.*s", creature_name_length, c.name);
    print_line(line, message_notice);
  }
}

// The area procedures that measure from the calling creature or object.
bool area_step(const ai_script& s, int row, const map_position_record& own, const int16_t* v) {
  // The helpers below measure from the map point, while row 145 uses the tile. Several rows hand
  // over their arguments in another order than the script wrote them, so check each row's own
  // mapping before changing one.
  const int x = own.point.x, y = own.point.y;
  switch (row) {
    case 12: {
      const int16_t owner = owner_creature(s);
      // The owner's attitude is passed on only for a creature caller with a nonzero third
      // argument; otherwise it is -1.
      const int16_t attitude = owner >= 0 && v[2] != 0 ? creatures[owner].attitude : -1;
      broadcast_char_message(x, y, v[0], v[1], attitude);
      return true;
    }
    case 14: heal_nearby(x, y, v[1], v[0], v[2]); return true;
    case 15: damage_nearby(x, y, v[1], v[0], v[2], v[3]); return true;
    case 50: status_nearby(x, y, v[1], v[2], v[0], v[3]); return true;
    case 100: restore_energy_nearby(x, y, v[2], v[0], v[1], v[3]); return true;
    case 137: {
      const int16_t times = v[4] > creature_particle_count ? creature_particle_count : v[4];
      for (int16_t i = 0; i < times; ++i) particle_nearby(x, y, v[0], v[1], v[2], v[3]);
      return true;
    }
    case 145: pacify_nearby(own.tile, v[0], v[1]); return true;
    default: return false;
  }
}

void damage_at(int16_t n, int16_t dice, int16_t type) {
  creature_record& c = creatures[n];
  damage_creature(c, random_range(dice, 1, 6), type, 0, false, true);
}

}  // namespace

bool run_creature_procedure(ai_script& s, int row, const procedure_arguments& a, bool& error) {
  const int16_t* v = a.proc_arg_values;
  if (is_creature_row(row)) {
    if (!arguments_in_range(row, v)) {
      // The row is known but the call is wrong, so the result is true with error set; false would
      // mean that the row is not handled here.
      error = true;
      return true;
    }
    // Read now: a step that runs a script (a death) fills the caller's arrays again.
    const int16_t values[max_procedure_arguments] = {v[0], v[1], v[2], v[3], v[4]};
    const char* text = argument_text(s, a, 1);
    if (!for_each_named(s, values[0], [&](creature_record& c) { creature_step(row, c, values, text); }))
      error = true;
    return true;
  }
  switch (row) {
    case 32: case 36: case 37: case 38: case 39: case 124: {
      const int16_t n = owner_creature(s);
      if (n < 0) error = true;
      else owner_step(row, n, v);
      return true;
    }
    case 12: case 14: case 15: case 50: case 100: case 137: case 145: {
      const map_position_record* own = owner_position(s);
      if (!own) error = true;
      else area_step(s, row, *own, v);
      return true;
    }
    case 138: {
      // The dice count is checked before the loop, so an oversized value hurts nobody. Each
      // creature in reach then gets its own roll in damage_at.
      if (v[3] > max_dice_count) {
        error = true;
        return true;
      }
      const location centre{v[0], v[1]};
      for (int16_t n = 0; n < creature_count; ++n)
        if (char_ok(n) && tile_distance(creatures[n].position.tile, centre) <= v[2]) damage_at(n, v[3], v[4]);
      return true;
    }
    case 122: {
      location loc;
      if (!zone_loc_tile(v[0], loc) || v[3] > max_dice_count) {
        error = true;
        return true;
      }
      // A valid location number may have no tile yet; that is no error and nobody is hurt.
      if (loc.x < 0) return true;
      for (int16_t n = 0; n < party_slot_count; ++n) {
        if (!char_ok(n)) continue;
        const int16_t distance = tile_distance(creatures[n].position.tile, loc);
        // Both limits count, so 2 and 4 hit party members at distances 2, 3 and 4 and spare those
        // standing closer.
        if (distance >= v[1] && distance <= v[2]) damage_at(n, v[3], v[4]);
      }
      return true;
    }
    default: return false;
  }
}
