/*
 * Decides whom a creature notices, chases, talks to or runs from, and hands the outcome to the
 * walking and attack code. Target searches share one nearest-candidate scan; for a placed creature
 * without a target the result also passes through a suspicion score, which must build up before a
 * foe is returned. The turn functions store the chosen foe in the creature's target first, because
 * the attack functions read it from there. Approaches to objects and creatures work over repeated
 * calls: the first orders a walk and records the goal in friend_target and action_state, and a
 * later call with the same goal acts once within reach.
 */
#include "creatures/awareness.h"

#include "core/blockage.h"
#include "core/geometry.h"
#include "core/modes.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "core/scenario_library.h"
#include "core/numbers.h"
#include "core/objects.h"
#include "core/vision.h"
#include "creatures/actions.h"
#include "creatures/attacks.h"
#include "creatures/combat.h"
#include "creatures/move_orders.h"
#include "creatures/sfx.h"
#include "creatures/statistics.h"
#include "script/script_instances.h"
#include "script/functions.h"
#include "ui/inventory_screen.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"
#include <cstdio>

namespace {

// Creatures of this attitude are enemies of no one, and is_enemy_of tests it before anything else,
// so charm does not change it.
const int16_t nobodys_enemy = 4;
const int16_t first_hostile_attitude = 10;

// Zero health still counts as live here; only negative health fails.
bool live_target(int16_t n) { return char_ok(n) && creatures[n].health >= 0; }

// Charm swaps the side instead of setting it: a charmed creature of attitude 10 counts with the
// party, and a charmed one of attitude 0 counts against it.
bool party_side(const creature_record& c) {
  const bool party = c.attitude < first_hostile_attitude;
  return c.status_levels[status_charmed] != 0 ? !party : party;
}

}  // namespace

bool is_creature_moving(int16_t creature) {
  if (creature < 0 || creature >= creature_count) return false;
  int16_t type = creatures[creature].anim.type;
  return type == 1 || type == 2 || type == 11;
}

// The main character is accepted before the combat tests, so neither charm nor terror takes it out
// of the player's hands here. Other party slots lose control in combat when charmed, terrified or
// below 2 in bought_levels[2]. Attitude 2 is controlled while exploring but not in combat.
bool is_player_controlled(int16_t creature) {
  if (creature < 0 || creature >= creature_count) return false;
  const creature_record& c = creatures[creature];
  if (!creature_exists(c) || c.anim.type == 6) return false;
  if (creature == get_main_character()) return true;
  if (in_combat()) {
    if (creature < party_slot_count &&
        (c.bought_levels[2] < 2 || c.status_levels[status_charmed] > 0 ||
         c.status_levels[status_terrified] > 0))
      return false;
    return c.attitude == 0 || c.attitude == 1;
  }
  if (exploring()) return c.attitude >= 0 && c.attitude <= 2;
  return false;
}

// Target numbers 1000 to 1299 stand for objects, which are enemies to everyone except attitude 4.
// Two uncharmed hostile creatures are enemies only if their attitudes differ: 10 against 12 fight,
// 10 against 10 do not. In the remaining cases the sides are compared, so a charmed 10 is an enemy
// of an uncharmed 10.
bool is_enemy_of(const creature_record& c, int target) {
  if (c.attitude == nobodys_enemy) return false;
  if (target >= 1000 && target < 1300) return true;
  if (target < 0 || target >= creature_count) return false;
  const creature_record& other = creatures[target];
  if (other.attitude == nobodys_enemy) return false;
  if (c.status_levels[status_charmed] == 0 && other.status_levels[status_charmed] == 0 &&
      c.attitude >= first_hostile_attitude && other.attitude >= first_hostile_attitude)
    return c.attitude != other.attitude;
  return party_side(c) != party_side(other);
}

bool is_enemy_of_main_character(const creature_record& c) {
  const int16_t main = get_main_character();
  return main >= 0 && is_enemy_of(c, main);
}

// A negative range means no distance limit; otherwise it is in tiles of 256 units, so range 8
// admits up to 2048. The target number is checked first, before its location is looked up. Half
// the viewer's box width goes into the blockage test along the segment.
bool can_creature_see_thing(const creature_record& c, int target, int16_t range, bool enemy_only) {
  if (!target_number_exists(target)) return false;
  const location from = c.position.point;
  const location to = get_target_location(target);
  if (range >= 0 && get_approx_distance(from, to) > range * 256) return false;
  if (enemy_only && !is_enemy_of(c, target)) return false;
  const int16_t half = static_cast<int16_t>(rect_width(c.position.box) / 2);
  return !is_segment_blocked(from.x, from.y, to.x, to.y, 0, 0, half, half);
}

// Stops the current movement only. The action state, target and friend_target are not assigned
// here, so callers that change purpose must set those themselves.
void clear_creature_goal(creature_record& c) {
  reset_anim_to_idle(c.anim);
  c.goals[0].x = -1;
}


namespace {

// The first attack of the type whose ability is no special effect (effect
// types 20-99) and whose ability type is one of the wanted kind.
int16_t find_attack_slot(int16_t creature, bool ranged) {
  if (!char_ok(creature)) return -1;
  const creature_type_record& t = creature_type_of(creatures[creature]);
  for (int16_t slot = 0; slot < 3; slot++) {
    const int16_t ability = t.cr_abil[slot].abil_num;
    // Skips slots whose ability number would index outside the ability table.
    if (ability < 0 || ability >= scen_type_count) continue;
    const ability_type_record& a = scen_library_2.ability_types[ability];
    if (a.ab_effect_type >= 20 && a.ab_effect_type <= 99) continue;
    const int16_t kind = a.ab_abil_type;
    if (ranged ? ((kind >= 1 && kind <= 4) || kind == 23) : kind == 0) return slot;
  }
  return -1;
}

}  // namespace

int16_t find_melee_attack_slot(int16_t creature) { return find_attack_slot(creature, false); }
int16_t find_missile_attack_slot(int16_t creature) { return find_attack_slot(creature, true); }

namespace {

const int16_t use_state = 100;
const int16_t talking_state = 110;
// Both reaches are gaps between boxes, not between centres: 832 units is three and a quarter
// tiles, 64 is a quarter of a tile.
const int reach_of_creature = 832;
const int reach_of_object = 64;
const int16_t forge_object_type = 98;
const int alarm_gap = 1536;

void say_named(const creature_record& c, const char* text, int16_t colour) {
  char line[160];
  // The precision limits how much of the name is read, so a name that fills its whole field needs
  // no terminator.
  std::snprintf(line, sizeof line, "%.*s%s", creature_name_length, c.name, text);
  print_line(line, colour);
}

bool dying(const creature_record& c) { return is_creature_dying(c); }

// The nearest of the creatures the test lets through, in slot order; the tile
// distance from `from` goes to distance.
template <typename Passes>
int16_t nearest(int16_t self, location from, int16_t* distance, Passes passes) {
  int16_t best = -1;
  int best_tiles = 0;
  for (int16_t n = 0; n < creature_count; n++) {
    if (n == self || !char_ok(n) || !passes(n)) continue;
    const int approx = get_approx_distance(from, creatures[n].position.point);
    const int tiles = approx / 256;
    // Distances are compared in whole tiles, so creatures 300 and 500 units away both count as 1
    // and the lower slot wins. A candidate closer than 63 units replaces the current best
    // regardless, so of several that close the last slot wins.
    if (best < 0 || tiles < best_tiles || approx < 63) {
      best = n;
      best_tiles = tiles;
    }
  }
  // The caller's distance is left untouched when nobody qualifies, so it must be initialised if it
  // is read without checking the result.
  if (best >= 0 && distance) *distance = int16_t(best_tiles);
  return best;
}

// Works on tile coordinates, so the result is already in tiles and is not divided by 256 as the
// point distances are.
int tile_distance(const creature_record& a, const creature_record& b) {
  return get_approx_distance(a.position.tile, b.position.tile);
}

// The suspicion rule of a monster with no target looking for a foe.
int16_t notice_foe(creature_record& c, int16_t foe, int16_t tiles) {
  // With no foe found, suspicion fades by 2 per call down to 0. From the maximum of 14, four such
  // calls bring it to 6, below the level at which a foe is returned at once. The message appears
  // only on the call that reaches 0.
  if (foe < 0) {
    if (c.suspicion > 0) {
      if (c.suspicion <= 2 && c.aggression <= 8 && party_can_see_rect(c.position.box, false))
        say_named(c, " calms down.", message_ordinary);
      c.suspicion = int16_t(c.suspicion - 2 < 0 ? 0 : c.suspicion - 2);
    }
    return -1;
  }
  // A foe at or beyond the aggression distance neither raises nor lowers suspicion.
  if (tiles >= c.aggression) return -1;
  if (c.suspicion >= 8) return foe;
  // Closer foes raise suspicion faster. With aggression 8, a foe 5 tiles away adds 3, while one at
  // 3 tiles adds 5 plus the closeness bonus of 2, making 7; combat doubles that to 14, enough to
  // be noticed in one step.
  int growth = c.aggression - tiles;
  if (tiles <= 3) growth += c.aggression / 2 < 2 ? c.aggression / 2 : 2;
  // Stealth belongs to the one being noticed: the foe's own items hide it.
  const int16_t stealth = get_item_ability_bonus(creatures[foe], 215, nullptr, 0);
  if (stealth > 0) growth = remove_by_chance(growth - 1, 5 * stealth);
  if (in_combat()) {
    growth *= 2;
    // Limits growth to one step while the flag stays set, so repeated searches in a combat round
    // do not add up. The check comes before suspicion is changed.
    if (c.suspicion_raised_this_round) return -1;
    c.suspicion_raised_this_round = 1;
  }
  const int16_t before = c.suspicion;
  int next = c.suspicion + growth;
  c.suspicion = int16_t(next < 0 ? 0 : next > 14 ? 14 : next);
  // Reaching exactly 8 does not yet return the foe, but the next call with a foe inside the
  // aggression distance does.
  if (c.suspicion > 8) {
    if (foe < party_slot_count) say_named(c, " sees you!", message_ordinary);
    return foe;
  }
  if (c.aggression <= 8 && before == 0 && c.suspicion > 0 && c.attitude >= 10) {
    // Any earlier effect of this owner is removed first so the marks do not pile up. If no effect
    // slot is free only the mark is lost; the message is still printed.
    remove_sfx_of_owner(c.number, 1000);
    const int16_t slot = find_free_sfx();
    if (slot >= 0)
      start_sfx(active_sfx[slot], 1000, c.number, c.position.point.x, c.position.point.y, 0, "?",
                10, 0);
    say_named(c, " starts to look suspicious.", message_ordinary);
  }
  return -1;
}

// Leaves friend_target as it is; give_up_approach is the variant that also forgets whom or what
// was being approached.
void finish_approach(creature_record& c) {
  c.action_state = 0;
  reset_anim_to_idle(c.anim);
}

void give_up_approach(creature_record& c) {
  c.friend_target = -1;
  finish_approach(c);
}

void use_object_now(creature_record& c, int16_t object) {
  const object_record& o = objects[object];
  bool taken = false;
  // The object's script gets the first chance to handle the use, and the inventory screen opens
  // only if it declines. Broken objects skip the script. Existence is tested again afterwards
  // because the script may have removed the object.
  if (o.broken == 0) taken = run_object_ai_state(object, use_state);
  if (!taken && object_exists(objects[object]))
    open_inventory_screen(objects[object].map_position.point,
                          objects[object].object_type == forge_object_type ? inventory_forge : inventory_container, 0,
                          object);
  item_used_on_object = -1;
  finish_approach(c);
}

void talk_or_act(creature_record& c, int16_t other, bool any_attitude) {
  // State 15 means talking; any other state starts the chosen attack or item. Without
  // any_attitude, creatures of attitude 10 and up are not spoken to, but the approach still ends.
  // The actor is checked again after the script, which may have removed it.
  if (c.action_state == 15) {
    if (any_attitude || creatures[other].attitude < 10) run_creature_ai_state(other, talking_state);
    if (creature_exists(c)) finish_approach(c);
  } else {
    begin_attack_action(c.number, c.attack_in_use, c.item_in_use, c.friend_target);
  }
}

// Steps away from a foe; true when a walk started.
bool step_away(int16_t creature, int16_t foe, int16_t steps) {
  return move_away_from(creature, foe, steps, false);
}

// Callers test this after a walk was ordered: if the creature is still idle they go on to another
// action, so the turn is not lost.
bool started_action(int16_t creature) {
  return char_ok(creature) &&
         (creatures[creature].anim.type != 0 || creatures[creature].action_state != 0);
}

}  // namespace

int16_t find_nearest_visible_enemy(int16_t creature, int16_t range, int16_t* distance) {
  if (!char_ok(creature)) return -1;
  const creature_record& c = creatures[creature];
  return nearest(creature, c.position.point, distance,
                 [&](int16_t n) { return can_creature_see_thing(c, n, range, true); });
}

// Distance is measured from the centre of the searcher's box, with 64 units of slack: range 2
// admits up to 576. A negative range is unlimited, and an unknown kind matches nobody.
int16_t find_nearest_creature_of_kind(int16_t creature, int16_t range, int16_t* distance,
                                      int16_t kind) {
  if (!char_ok(creature)) return -1;
  const creature_record& c = creatures[creature];
  const location centre = rect_center(c.position.box);
  return nearest(creature, centre, distance, [&](int16_t n) {
    const creature_record& o = creatures[n];
    if (range >= 0 && get_approx_distance(o.position.point, centre) > range * 256 + 64)
      return false;
    bool of_kind = false;
    switch (kind) {
      case 0: of_kind = true; break;
      case 1: of_kind = o.attitude < 4; break;
      case 2: of_kind = o.attitude >= 10; break;
      case 3: of_kind = !is_enemy_of(c, n); break;
      case 4: of_kind = is_enemy_of(c, n); break;
      case 5: of_kind = n < party_slot_count; break;
      default: break;
    }
    return of_kind && can_see_rect(creature, o.position.box);
  });
}

// Mode 1 looks for enemies, any other mode for creatures that are not enemies. With wounded set to
// 2, health must be below half the maximum rounded down: of 25, 11 passes and 12 does not. The
// distance is stored even when suspicion then withholds the foe.
int16_t get_target_with_awareness(int16_t creature, int16_t range, int16_t mode, int16_t wounded,
                                  int16_t* distance) {
  if (!char_ok(creature)) return -1;
  creature_record& c = creatures[creature];
  int16_t tiles = 0;
  const int16_t found = nearest(creature, c.position.point, &tiles, [&](int16_t n) {
    if (!can_creature_see_thing(c, n, range, false)) return false;
    if (is_enemy_of(c, n) != (mode == 1)) return false;
    const creature_record& o = creatures[n];
    if (wounded == 1) return o.health < o.max_health;
    if (wounded == 2) return o.health < o.max_health / 2;
    return true;
  });
  if (found >= 0 && distance) *distance = tiles;
  // Party members, and creatures that already have a valid target, get the result directly; only
  // an untargeted placed creature has to grow suspicious first.
  if (mode != 1 || creature < first_placed_slot || target_number_exists(c.target)) return found;
  return notice_foe(c, found, tiles);
}

void alert_creature(int16_t creature, int16_t attacker) {
  if (attacker < 0 || !char_ok(creature)) return;
  creature_record& c = creatures[creature];
  // Saved before the change below, because neighbours are matched by the attitude this creature
  // had when it was attacked.
  const int16_t old_attitude = c.attitude;
  if (char_ok(attacker) && creatures[attacker].attitude < 4 && c.attitude < 4) c.attitude = 10;
  // Must be set before the loop: the alarm spreads by recursion, and creatures that already have a
  // target are skipped, which keeps two neighbours from alerting each other forever.
  c.target = attacker;
  c.friend_target = -1;
  for (int16_t n = first_placed_slot; n < creature_count; n++) {
    if (n == creature || !char_ok(n)) continue;
    const creature_record& o = creatures[n];
    if (o.attitude != old_attitude || o.target >= 0 || o.aggression < 8) continue;
    if (rect_gap(o.position.box, c.position.box) > alarm_gap) continue;
    if (!can_see_rect(creature, o.position.box)) continue;
    alert_creature(n, attacker);
  }
}

void approach_and_use_object(int16_t creature, int16_t object, int16_t) {
  if (get_main_character() < 0 || !char_ok(creature)) return;
  creature_record& c = creatures[creature];
  if (dying(c) || object < 0 || object >= object_count || !object_exists(objects[object])) return;
  const RECT& box = objects[object].map_position.box;
  // Object goals are stored as 1000 plus the number, so object 37 is kept as 1037 and the
  // remainder gives 37 back.
  const bool on_the_way = (c.action_state == 5 || c.action_state == 6 || c.action_state == 12) &&
                          c.friend_target >= 1000 && c.friend_target % 1000 == object;
  if (on_the_way) {
    // In states 5 and 6 a creature still acting is left alone, while in state 12 the reach is
    // tested on every call, so the walk can end as soon as the object is near enough.
    if (c.action_state != 12 && is_acting(creature)) return;
    if (rect_gap(c.position.box, box) <= reach_of_object) {
      use_object_now(c, object);
      return;
    }
  }
  clear_creature_goal(c);
  c.friend_target = int16_t(1000 + object);
  if (rect_gap(c.position.box, box) <= reach_of_object) {
    use_object_now(c, object);
    return;
  }
  c.action_state = 12;
  if (!move_next_to_target(creature, int16_t(1000 + object))) {
    give_up_approach(c);
    item_used_on_object = -1;
  }
}

// Returns true only when a new walk was ordered. False covers failure, a walk still in progress
// and an action carried out at once, so it must not be read as failure alone.
bool approach_creature(int16_t creature, int16_t other, int16_t purpose) {
  if (!char_ok(other) || !char_ok(creature)) return false;
  creature_record& c = creatures[creature];
  if (dying(c)) return false;
  const bool has_attack = c.attack_in_use >= 0 || c.item_in_use >= 0;
  const int state = c.action_state;
  if ((state == 7 || state == 8 || state == 15 || state == 16) && c.friend_target == other) {
    const bool within = rect_gap(c.position.box, creatures[other].position.box) <= reach_of_creature;
    const bool running = is_acting(creature);
    if (running && !within) return false;
    if (within) {
      // Coming into reach cuts the walk short and turns it into the final action: 16 when an
      // attack or item was chosen, 15 for talking.
      if (running) {
        clear_creature_goal(c);
        c.action_state = int16_t(has_attack ? 16 : 15);
      }
      if (c.action_state == 15 || c.action_state == 16) talk_or_act(c, other, false);
      return false;
    }
  }
  // An attack or item left from an earlier choice would otherwise turn a later talking approach
  // into an attack on arrival.
  if (purpose != 16) c.attack_in_use = c.item_in_use = -1;
  clear_creature_goal(c);
  c.friend_target = other;
  c.action_state = purpose;
  const location at = creatures[other].position.point;
  // Already in reach, so no walk is needed; a conversation started this way is allowed whatever
  // the other's attitude.
  if (rect_gap(c.position.box, creatures[other].position.box) <= reach_of_creature) {
    talk_or_act(c, other, true);
    return false;
  }
  if (move_to_spot_near(creature, at.x, at.y, 1) || move_next_to_target(creature, other))
    return true;
  give_up_approach(c);
  return false;
}

void attack_creature(int16_t creature, int16_t target) {
  if (!char_ok(target) || !char_ok(creature) || dying(creatures[creature])) return;
  creature_record& c = creatures[creature];
  clear_creature_goal(c);
  c.target = target;
  // Drops any earlier choice of slot, item and ability, so the attack command does not start from
  // a stale one.
  c.attack_in_use = c.item_in_use = c.number_of_ability_being_used = -1;
  perform_player_attack(creature);
}

// Runs a party member's own turn in a fixed order: terror, going rogue, a foe it sees itself, a
// foe the main character sees, then staying near the main character. Each step that acts ends the
// decision.
void run_creation_turn(int16_t creature) {
  if (creature < 0 || creature >= party_slot_count || !char_ok(creature)) return;
  const int16_t main = get_main_character();
  if (main < 0) return;
  creature_record& c = creatures[creature];
  if (c.status_levels[status_terrified] > 0) {
    act_while_terrified(creature);
    return;
  }
  // The threshold falls by 8 per bought level and rises by 2 for each level above the main
  // character. At equal level, 2 bought levels give 48 and 8 give 0, which rules it out. It
  // applies only below a third of full health, with a creature that is not an enemy in sight.
  const int rogue = 64 - 8 * c.bought_levels[2] + 2 * (c.level - creatures[main].level);
  if (c.status_levels[status_charmed] == 0 && c.health < c.max_health / 3 && rogue > 0 &&
      random_range(1, 0, 100) < rogue && c.joined_party == 0 &&
      get_target_with_awareness(creature, 8, 0, 0, nullptr) >= 0) {
    say_named(c, " goes rogue!", message_notice);
    add_status_effect(c, int16_t(c.level + 25), status_charmed, true, 100);
    return;
  }
  const int16_t foe = get_target_with_awareness(creature, 8, 1, 0, nullptr);
  if (foe >= 0) {
    c.target = foe;
    perform_ai_attack(creature);
    return;
  }
  if (creature == main) return;
  // Takes the first matching slot, not the nearest foe.
  for (int16_t n = first_placed_slot; n < creature_count; n++) {
    if (!char_ok(n) || !can_see_char(main, n) || !is_enemy_of(c, n)) continue;
    c.target = n;
    perform_ai_attack(creature);
    return;
  }
  const creature_record& m = creatures[main];
  if (tile_distance(c, m) > 3 || random_range(1, 0, 2) == 1)
    move_to_spot_near(creature, m.position.point.x, m.position.point.y, 3);
  else
    end_creature_turn(creature);
}

void do_attack(int16_t creature) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  if (c.status_levels[status_terrified] > 0) {
    act_while_terrified(creature);
    return;
  }
  const bool has_target = char_ok(c.target);
  // A strategy whose last two digits are below 10 may swap a target more than 3 tiles away for a
  // nearer foe. Strategy 102 allows this and 12 does not, though both use plan 2.
  if (has_target && c.strategy % 100 < 10 &&
      get_distance(c.position.tile, creatures[c.target].position.tile) > 3) {
    const int16_t nearer = get_target_with_awareness(creature, 4, 1, 0, nullptr);
    if (nearer >= 0) c.target = nearer;
  }
  const int plan = c.strategy % 10;
  if (plan == 0) {
    if (char_ok(c.target) && rect_gap(c.position.box, creatures[c.target].position.box) > 63) {
      const int tiles = get_approx_distance(c.position.point, creatures[c.target].position.point) / 256;
      // The chance of closing in shrinks with distance: at 4 tiles the draw must be below 60, and
      // from 10 tiles on it cannot succeed. If no walk gets going, the ordinary attack decision
      // follows.
      if (random_range(1, 0, 100) < 100 - 10 * tiles && move_next_to_target(creature, c.target) &&
          started_action(creature))
        return;
    }
    perform_ai_attack(creature);
    return;
  }
  if (plan >= 1 && plan <= 3) {
    const int keep = plan == 2 ? 5 : 3;
    // Plan 3 makes two tries at a random visible enemy party member other than the main character,
    // and keeps the old target if both fail.
    if (plan == 3 && c.target >= 0) {
      const int16_t main = get_main_character();
      for (int tries = 0; tries < 2; tries++) {
        const int16_t pick = pick_random_party_member();
        if (pick >= 0 && pick != main && live_target(pick) && is_enemy_of(c, pick) &&
            can_see_char(creature, pick)) {
          c.target = pick;
          break;
        }
      }
    }
    if (!char_ok(c.target)) {
      perform_ai_attack(creature);
      return;
    }
    const int tiles = get_approx_distance(c.position.point, creatures[c.target].position.point) / 256;
    // The retreat is longer the closer the foe: 6 steps at 0 or 1 tiles, 5 at 2, 3 at 4. When the
    // full distance fails, half is tried, so 5 becomes 2.
    const int flee = 7 - tiles < 6 ? 7 - tiles : 6;
    if (tiles < keep && flee > 0) {
      bool walked = step_away(creature, c.target, int16_t(flee));
      if (!walked && flee >= 2) walked = step_away(creature, c.target, int16_t(flee / 2));
      if (walked && started_action(creature)) return;
    }
    perform_ai_attack(creature);
    return;
  }
  perform_ai_attack(creature);
}

void take_default_turn(int16_t creature) {
  if (creature < first_placed_slot || !char_ok(creature)) return;
  creature_record& c = creatures[creature];
  // Unless act_at_dist is set, creatures more than 4096 units, or 16 tiles, from the nearest party
  // member do nothing.
  if (c.act_at_dist == 0 &&
      distance_to_nearest_party_member(c.position.point.x, c.position.point.y) > 4096)
    return;
  if (!target_number_exists(c.target)) {
    const int16_t foe = get_target_with_awareness(creature, c.aggression, 1, 0, nullptr);
    if (foe < 0) return;
    c.target = foe;
  }
  do_attack(creature);
}

void check_morale_flee(int16_t creature) {
  if (!char_ok(creature) || creature == get_main_character()) return;
  creature_record& c = creatures[creature];
  // Recomputed on every call for party slots, so the courage gained at the end of this function
  // lasts only for placed creatures. At 10 bought levels it reaches 100, which rules out fleeing.
  if (creature < party_slot_count) c.courage = int16_t(50 + 5 * c.bought_levels[2]);
  if (c.walk_speed <= 0 || c.courage >= 100) return;
  const int health = c.health, most = c.max_health;
  bool flee = false;
  // Between a quarter and half health two draws must both go against the creature; below a quarter
  // only the courage draw is needed. With a maximum of 100, that splits at 25 and 50. Courage 0
  // with a target means flight at any health.
  if (health < most / 2 && health >= most / 4 && random_range(1, 0, 100) < 30 &&
      random_range(1, 0, 100) > c.courage)
    flee = true;
  else if (health < most / 4 && random_range(1, 0, 100) > c.courage)
    flee = true;
  else if (c.target >= 0 && c.courage == 0)
    flee = true;
  if (!flee) return;
  say_named(c, " flees in terror!", message_ordinary);
  add_status_effect(c, 40, status_terrified, false, 1000);
  if (!char_ok(creature)) return;
  // Each flight makes a placed creature harder to scare again: courage 40 becomes 70, then 100,
  // after which it no longer flees. Courage 0 is left at 0.
  if (c.courage > 0) c.courage = int16_t(c.courage + 30 > 100 ? 100 : c.courage + 30);
}

// Tries 6 steps away from the nearest visible enemy, then 3, and wanders if the foe is within 4
// tiles and neither worked. A walk that starts leaves the terror in place; otherwise the turn is
// given up.
void act_while_terrified(int16_t creature) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  int16_t tiles = 0;
  const int16_t foe = find_nearest_visible_enemy(creature, 8, &tiles);
  if (foe >= 0 && tiles < 8) {
    bool walked = step_away(creature, foe, 6) || step_away(creature, foe, 3);
    if (!walked && tile_distance(c, creatures[foe]) < 4) {
      wander_nearby(creature);
      walked = started_action(creature);
    }
    if (walked && started_action(creature)) return;
  }
  if (!char_ok(creature)) return;
  say_named(c, " is paralyzed with fear.", message_ordinary);
  end_creature_turn(creature);
  // The rule clears the terror of the creature that freezes, so it is not
  // frozen round after round; the main character is immune to terror anyway.
  c.status_levels[status_terrified] = 0;
}

// Without a target the attacker is always taken. Otherwise the chance is doubled before the draw,
// so 25 means a draw below 50.
void maybe_retarget_to_attacker(int16_t creature, int16_t attacker, int16_t chance) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  if (c.target < 0)
    c.target = attacker;
  else if (random_range(1, 0, 100) < 2 * chance)
    c.target = attacker;
}
