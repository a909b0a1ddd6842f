/*
 * Carries turn-based combat from the first round to the return to exploring. A round gives
 * creatures action points, takes them from some that are far off or out of sight, and sorts those
 * with points left into combat_order. The active creature then acts, one loop step at a time,
 * until its points run out, and the search moves on along the order. At its end a new round is
 * built, unless peace was asked for. active_char, combat_order_pos and the creatures'
 * action_points are the state these steps share, and points can be spent only while combat is on.
 */
#include "creatures/combat.h"

#include <cstdio>
#include <initializer_list>

#include "core/blockage.h"
#include "core/game_window.h"
#include "core/geometry.h"
#include "core/groups.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/numbers.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/vision.h"
#include "creatures/actions.h"
#include "creatures/awareness.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/missiles.h"
#include "creatures/damage.h"
#include "creatures/inventory.h"
#include "creatures/sfx.h"
#include "creatures/statistics.h"
#include "draw/labels.h"
#include "draw/map_view.h"
#include "draw/screen_particles.h"
#include "draw/sound.h"
#include "script/script_instances.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"
#include "ui/window_slots.h"

int16_t active_char = -1;
int16_t combat_order[130];
int16_t combat_order_pos = 0;
bool end_combat_requested = false;
int16_t ai_action_tries = 0;
int32_t combat_round_count = 0;

namespace {

// Both amounts are far above the basic budget of 8000, so spending them takes such a creature
// below zero, which is held at 0.
const int16_t lost_turn_points = 30000;
const int16_t end_turn_points = 32000;
// Shared by get_initiative, which caps its result here, and build_initiative_order, which starts
// counting down here. The two must agree, or a creature above the limit would be left out of the
// order.
const int16_t max_initiative = 200;
const int16_t ai_try_limit = 5;
// New rounds built by one search for the next creature: a round in which
// nobody can act is followed by another, and the search gives up after these
// many so that the game keeps drawing; the next combat step searches again.
const int rounds_per_search = 4;
const int far_from_party = 4096;
const int enemy_sight_range = 1792;
const int16_t combat_tutorial_state = 13;
const int16_t end_combat_tutorial_state = 12;

// Keeps a sum worked out in int within what action_points can hold: 8000 - 30000 gives 0, not
// -22000.
int16_t hold_to_points(int value) {
  return int16_t(value < 0 ? 0 : value > 32767 ? 32767 : value);
}

bool member_sees_point(int n, location p) {
  const location c = rect_center(creatures[n].position.box);
  return !is_segment_blocked(c.x, c.y, p.x, p.y, 0, 0, 0, 0);
}

// Health of exactly 0 still counts as live; only a negative value does not.
bool live(int n) { return char_ok(n) && creatures[n].health >= 0; }

// A live party member still holding action points, and whether any such one
// stands in the order; a member outside the order would never get its turn.
bool party_points_left(bool& one_in_order) {
  bool left = false;
  one_in_order = false;
  for (int16_t n = 0; n < party_slot_count; n++) {
    if (!live(n) || creatures[n].action_points <= 0) continue;
    left = true;
    for (int16_t i = 0; i < creature_count && !one_in_order; i++)
      one_in_order = combat_order[i] == n;
  }
  return left;
}

// Needs this round's points to be settled first, since a creature without points is left out for
// the whole round. Unused places at the end are filled with -1.
void build_initiative_order() {
  int16_t initiative[creature_count];
  for (int16_t n = 0; n < creature_count; n++)
    initiative[n] = char_ok(n) ? get_initiative(creatures[n]) : -1;
  int16_t at = 0;
  // Counting down and scanning the slots at each value sorts without swaps and settles ties by
  // slot number: initiatives 12, 15, 12 in slots 0, 1, 2 give the order 1, 0, 2.
  for (int16_t v = max_initiative; v >= 0; v--)
    for (int16_t n = 0; n < creature_count; n++)
      if (initiative[n] == v && creatures[n].action_points > 0) combat_order[at++] = n;
  for (; at < creature_count; at++) combat_order[at] = -1;
}

bool animation_running(const creature_record& c) { return creature_exists(c) && c.anim.type > 0; }

// Smoke and weather fly without an ability and never hold the round up.
bool missiles_running() { return any_missile_with_ability(); }

bool effects_running() {
  for (const sfx_record& effect : active_sfx)
    if (is_sfx_not_text_bubble(effect)) return true;
  return false;
}

// The test passed in narrows down animations only; a missile with an ability or an effect that is
// no text bubble counts wherever it is.
template <typename Counted>
bool any_running(Counted counted) {
  if (map_input_blocked()) return false;
  for (int16_t n = 0; n < creature_count; n++)
    if (animation_running(creatures[n]) && counted(n)) return true;
  return missiles_running() || effects_running();
}

// The sparks over the Peace button of the action bar, turning both ways.
void peace_button_bursts(int16_t kind, int16_t life, int16_t count) {
  const RECT bar = get_window_rect(window_action_bar);
  const RECT peace{449, 100, 509, 160};
  for (int16_t turn : {int16_t(-60), int16_t(60)})
    burst_screen_particles_in_rect_at(bar.left, bar.top, peace, kind, 5, turn, life, 0, count, 9);
}

}  // namespace

bool main_character_missing() { return get_main_character() < 0; }

bool actions_in_progress() {
  return any_running([](int16_t) { return true; });
}

bool visible_actions_in_progress() {
  const int16_t main = get_main_character();
  return any_running([main](int16_t n) {
    // Without a main character only party animations count, and the test on main keeps -1 from
    // reaching can_see_char.
    return n < party_slot_count || (main >= 0 && can_see_char(main, n));
  });
}

// Outside combat the spending does nothing, but the animation and action state are still reset.
void end_creature_turn(int16_t creature) {
  if (!char_ok(creature)) return;
  spend_action_points(creature, end_turn_points);
  creature_record& c = creatures[creature];
  reset_anim_to_idle(c.anim);
  c.action_state = 0;
}

bool party_can_see_rect(const RECT& rect, bool corners) {
  // Right and bottom already lie just past the rectangle, so only left and top move by one: a box
  // 10, 10, 20, 20 gives (9, 9), (9, 20), (20, 20) and (20, 9).
  const location points[4] = {{rect.left - 1, rect.top - 1},
                              {rect.left - 1, rect.bottom},
                              {rect.right, rect.bottom},
                              {rect.right, rect.top - 1}};
  for (int n = 0; n < 8; n++) {
    if (!char_ok(n)) continue;
    if (!corners) {
      if (member_sees_point(n, rect_center(rect))) return true;
      continue;
    }
    for (const location& p : points)
      if (member_sees_point(n, p)) return true;
  }
  return false;
}

bool party_can_see_char(int16_t target) {
  const RECT rect = get_target_rect(target);
  if (rect.right <= 0) return false;
  return party_can_see_rect(rect, false);
}

int16_t dist_party_to_char(int16_t target) {
  // Also the answer when no party member is live. It is above enemy_sight_range, so such a target
  // never passes as near.
  int best = 32000;
  if (!target_number_exists(target)) return int16_t(best);
  const RECT rect = get_target_rect(target);
  for (int16_t n = 0; n < party_slot_count; n++) {
    if (!live(n)) continue;
    const int gap = rect_gap(rect, creatures[n].position.box);
    if (gap < best) best = gap;
  }
  return int16_t(best);
}

bool enemy_in_sight() {
  for (int16_t n = 0; n < creature_count; n++) {
    if (!live(n) || !is_enemy_of_main_character(creatures[n])) continue;
    // The two tests are independent: one member may have the clear line while another is the one
    // within range.
    if (party_can_see_char(n) && dist_party_to_char(n) <= enemy_sight_range) return true;
  }
  return false;
}

void start_combat(bool check) {
  if (check && any_effect_sfx_active()) return;
  print_line("Combat has begun! (To end combat, press the Peace button below.)", message_notice);
  for (int16_t n = 0; n < creature_count; n++) {
    if (!char_ok(n)) continue;
    creature_record& c = creatures[n];
    clear_creature_goal(c);
    c.action_state = 0;
    // Points left from an earlier fight would make start_new_round think the old round unfinished
    // and build no new one.
    c.action_points = 0;
    snap_creature_to_grid(n);
  }
  clear_all_sfx();
  if (num_chars_in_group(0) > 4)
    for (int pass = 0; pass < 3; pass++)
      for (int16_t n = 0; n < party_slot_count; n++)
        if (live(n)) snap_creature_to_grid(n);
  // Must come before the first round is built, because spend_action_points ignores calls outside
  // combat.
  screen_mode = screen_combat;
  game_mode = 0;
  ai_action_tries = 0;
  active_char = -1;
  combat_round_count = 0;
  for (int16_t& entry : combat_order) entry = -1;
  combat_order_pos = creature_count;
  // A request still set here would make start_new_round end the fight at once.
  end_combat_requested = false;
  start_new_round();
  if (in_combat()) next_active_character();
  play_sound(140);
  end_combat_requested = false;
  peace_button_bursts(1003, 45, 10);
  if (party.tutorial_states[combat_tutorial_state] == 0 && get_sdf(0, 8) != 0)
    show_tutorial_help(14);
}

// Works as a switch while an enemy is in sight: the first press sets the request that
// start_new_round reads, a second one withdraws it.
void request_end_combat() {
  if (!enemy_in_sight()) {
    end_combat_mode(false);
    return;
  }
  if (end_combat_requested) {
    end_combat_requested = false;
    print_line("End Combat: Cancelled. Combat will continue.", message_warning);
  } else {
    print_line("End Combat: An enemy is visible. Combat will end at the end of this round.",
               message_ordinary);
    end_combat_requested = true;
  }
}

// Silent drops the message and the sound, but not the sparks or the change of state. Action points
// are left as they are; start_combat clears them.
void end_combat_mode(bool silent) {
  if (!silent) print_line("Ending Combat Mode", message_notice);
  screen_mode = screen_exploring;
  game_mode = 0;
  end_combat_requested = false;
  active_char = -1;
  for (int16_t& entry : combat_order) entry = -1;
  combat_order_pos = 0;
  select_whole_party(0);
  if (!silent) play_sound(141);
  peace_button_bursts(1000, 32, 6);
  party.tutorial_states[end_combat_tutorial_state] = 2;
  clear_help_bubbles();
}

void start_new_round() {
  // Tested before leftover points, so party members who could still act do not delay the peace.
  if (end_combat_requested) {
    end_combat_mode(false);
    return;
  }
  bool one_in_order = false;
  if (party_points_left(one_in_order)) {
    if (one_in_order) {
      print_line("Combat: Some characters still have APs.", message_ordinary);
      // No points are handed out: the same order is walked again, and creatures with nothing left
      // are passed over.
      combat_order_pos = 0;
      return;
    }
    // Walking the old order again would find none of them: they lose the rest.
    for (int16_t n = 0; n < party_slot_count; n++)
      if (char_ok(n)) creatures[n].action_points = 0;
  }
  print_line("Starting new round.", message_notice);
  if (get_sdf(0, 1) == 0)
    print_line("  (To end a character's turn early, press the space bar.)", message_notice);
  tick_party_aura();
  for (int16_t n = 0; n < creature_count; n++) {
    run_creature_upkeep(creatures[n]);
    combat_order[n] = -1;
    if (char_ok(n)) start_creature_turn(n);
    check_morale_flee(n);
  }
  // Runs after start_creature_turn, which sets the points afresh and would undo these losses. A
  // creature more than 4096 from the party loses its turn unless act_at_dist is set; one the party
  // can't see loses it about one time in three.
  for (int16_t n = 0; n < creature_count; n++) {
    if (!char_ok(n)) continue;
    const creature_record& c = creatures[n];
    if (c.act_at_dist == 0 &&
        distance_to_nearest_party_member(c.position.point.x, c.position.point.y) > far_from_party)
      spend_action_points(n, lost_turn_points);
    if (!party_can_see_char(n) && random_range(1, 0, 100) < 33)
      spend_action_points(n, lost_turn_points);
  }
  // Comes after the losses, so those creatures are not listed. The steps below can still change
  // who is fit to act, which is why next_active_character tests each entry again.
  build_initiative_order();
  apply_walk_damage();
  advance_tick();
  run_zone_ai();
  for (int16_t j = 0; j < object_count; j++)
    if (object_exists(objects[j])) run_object_ai(j);
  combat_order_pos = 0;
  combat_round_count++;
}

// Walks on from combat_order_pos until a creature can take its turn. When the search gives up,
// active_char stays -1 and combat_step tries again later.
void next_active_character() {
  if (active_char >= 0) stop_creature_action(active_char);
  active_char = -1;
  int rounds = 0;
  for (;;) {
    if (!in_combat()) return;
    if (combat_order_pos >= creature_count) {
      if (main_character_missing() || rounds >= rounds_per_search) return;
      rounds++;
      start_new_round();
      // Building a round can end combat instead, through a peace request, and the order is then
      // empty.
      if (!in_combat()) return;
      continue;
    }
    const int16_t n = combat_order[combat_order_pos];
    if (char_ok(n) && creatures[n].action_points > 0) {
      creature_record& c = creatures[n];
      // A dazed or inactive creature loses its points here and the search goes on, so it never
      // becomes active.
      if (c.status_levels[status_dazed] > 0 || c.is_inactive) {
        end_creature_turn(n);
        combat_order_pos++;
      } else {
        active_char = n;
        ai_action_tries = 0;
        // Moved on before the creature acts, so the next search starts behind it. It stays active
        // over many steps through active_char, not through this index.
        combat_order_pos++;
        center_on_active_if_needed();
        if (n < party_slot_count) {
          char line[80];
          std::snprintf(line, sizeof line, "Now active: %.*s.", creature_name_length, c.name);
          print_line(line, message_ordinary);
          clear_selection();
          select_char(n);
        } else if (creature_ais[n]) {
          run_creature_ai(n);
        }
        return;
      }
    } else {
      combat_order_pos++;
    }
    if (main_character_missing()) return;
  }
}

void center_on_active_if_needed() {
  if (active_char >= 0 && active_char < party_slot_count) scroll_view_to_char(active_char);
}

void scroll_view_to_char(int16_t n) {
  if (n < 0 || n > 7 || !char_ok(n)) return;
  RECT inner = screen_rect;
  InflateRect(&inner, -30, -30);
  const map_position_record& at = creatures[n].position;
  // The window is shrunk by 30 on each side first. A member whose box touches that inner part
  // leaves the view alone; one wholly in the border or beyond moves it.
  if (!rects_overlap(at.screen_box, inner)) center_view_on(at.point.x, at.point.y);
}

// Nothing happens while an action is still running, so turns never overlap. A creature under the
// player's control is left waiting for orders.
void combat_step() {
  if (!in_combat() || actions_in_progress()) return;
  if (!char_ok(active_char) || creatures[active_char].action_points <= 0) next_active_character();
  if (!char_ok(active_char)) return;
  if (!is_player_controlled(active_char)) run_ai_action();
}

void run_ai_action() {
  const int16_t n = active_char;
  if (!char_ok(n) || map_input_blocked() || actions_in_progress()) return;
  if (n < party_slot_count)
    run_creation_turn(n);
  else if (creature_ais[n])
    run_creature_ai(n);
  else
    take_default_turn(n);
  // The action may have removed the creature or passed the turn on; the try must not be charged to
  // another one.
  if (!char_ok(n) || n != active_char) return;
  // Counts tries that leave the creature idle and ends the turn at the fifth, so one with points
  // but nothing to do can't stall the round. The count is cleared when a creature becomes active,
  // not after a success, so the five need not follow each other.
  if (creatures[n].anim.type == 0 && ++ai_action_tries >= ai_try_limit) end_creature_turn(n);
}

void start_creature_turn(int16_t creature) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  c.suspicion_raised_this_round = 0;
  // With a type bonus of 1 and an item roll of 2 the budget is 8000 + 1000 + 2000 = 11000.
  int points = 8000 + 1000 * creature_type_of(c).cr_bonus_aps;
  const int16_t bonus = get_item_ability_bonus(c, 201, nullptr, 0);
  if (bonus > 0) points += 1000 * random_range(1, 1, bonus);
  if (c.special_ability == 20) points += 5000;
  points = hold_to_points(points);
  // A negative level means slowed. Such a creature has an even chance of losing the whole round,
  // and speed_effect_used then protects it until a later coin toss clears the mark, so two rounds
  // in a row are never lost this way.
  if (c.status_levels[status_hasted] >= 0) {
    c.speed_effect_used = 0;
  } else if (c.speed_effect_used == 0 && random_range(1, 0, 1) == 0) {
    char line[80];
    std::snprintf(line, sizeof line, "%.*s feels incredibly sluggish.", creature_name_length,
                  c.name);
    print_line(line, message_ordinary);
    c.speed_effect_used = 1;
    points = 0;
  } else if (random_range(1, 0, 1) == 0) {
    c.speed_effect_used = 0;
  }
  const int stun = c.status_levels[status_stunned];
  if (stun > 0) {
    // Each level costs 1000: stun 3 leaves 5000 of 8000, stun 9 leaves nothing. The level is
    // cleared either way, so it weighs on one round only.
    if (stun * 1000 <= points) {
      points -= stun * 1000;
    } else {
      points = 0;
      if (creature < party_slot_count) {
        char line[80];
        std::snprintf(line, sizeof line, "%.*s is stunned and can't act.", creature_name_length,
                      c.name);
        print_line(line, message_ordinary);
      }
    }
    c.status_levels[status_stunned] = 0;
  }
  if (creature == get_main_character()) {
    const int16_t burden = get_encumbrance(creature);
    // Only the main character is slowed by weight, and a turn already lost to slowness or stun
    // brings no message.
    if (burden > 0 && points >= 1000) {
      points = encumbered_points(int16_t(points), burden);
      print_line("You are encumbered! (You're wearing too much heavy equipment.)",
                 message_ordinary);
    }
  }
  // Set, not added, so points don't carry over from the last round.
  c.action_points = hold_to_points(points);
  c.attacked_this_turn = 0;
}

int16_t encumbered_points(int16_t points, int16_t burden) {
  if (burden <= 0) return points;
  // From 8000, burden 3 leaves 5000 and burden 7 leaves 2000 instead of 1000. A budget of 1500
  // stays 1500, as the floor may not raise it.
  int kept = points - burden * 1000;
  if (kept < 2000) kept = 2000;
  // Never more than it had: a burden only takes points away.
  return kept < points ? int16_t(kept) : points;
}

void spend_action_points(int16_t creature, int16_t amount) {
  if (!in_combat() || !char_ok(creature)) return;
  creature_record& c = creatures[creature];
  int left = c.action_points - amount;
  // A remainder under 1000 is dropped, since any positive value keeps the turn open: 3000 - 2500
  // gives 0 for an idle creature, but 500 while it is still acting.
  if (left < 1000 && !is_acting(creature)) left = 0;
  c.action_points = hold_to_points(left);
}

int16_t get_action_points(int16_t creature) {
  return char_ok(creature) ? creatures[creature].action_points : 0;
}

int16_t get_initiative(const creature_record& c) {
  // Halves are rounded down one by one: level 5, Dexterity 6, stat 6 at 3 and Luck 3 give 2 + 6 +
  // 6 + 1 = 15.
  const int v = c.level / 2 + get_stat(c, stat_dexterity) + 2 * get_stat(c, 6) +
                get_stat(c, stat_luck) / 2;
  // Held to the order's range: a creature above 200 or below 0 would never act.
  return int16_t(v < 0 ? 0 : v > max_initiative ? max_initiative : v);
}
