/*
 * Turns pointer positions into targets, orders and a selection. Hovering, left clicks and right
 * clicks all ask find_thing_at what lies there, and the number it returns holds both the kind and
 * the index of the target. handle_map_click then acts by game_mode, or moves the selection when
 * only ground was hit. The selection is a list packed to the front, which select_char extends and
 * prune_selection thins. A drag keeps its starting corner in map coordinates, and
 * select_chars_in_drag_rect turns the finished band into a selection.
 */
#include "ui/map_clicks.h"

#include <cstdio>

#include "core/items.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/movement.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/projection.h"
#include "core/vision.h"
#include "creatures/attacks.h"
#include "creatures/awareness.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/move_orders.h"
#include "draw/labels.h"
#include "platform/ptk.h"
#include "script/functions.h"
#include "ui/inventory_screen.h"
#include "ui/message_area.h"
#include "ui/play_input.h"

int16_t selected_chars[selection_capacity] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                              -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int16_t thing_under_pointer = -1;
bool drag_rect_active = false;
RECT drag_rect = {0, 0, 0, 0};
location drag_anchor;

namespace {

constexpr int16_t purpose_talk = 15;
constexpr int16_t purpose_ability = 16;
constexpr int drag_start_pixels = 32;

bool box_holds(const RECT& box, const location& m) { return point_in_rect(m.x, m.y, box); }

bool creature_seen(const creature_record& c) {
  return is_box_seen_by_party(c.position.box, c.position.tile.x, c.position.tile.y);
}

bool object_seen(const object_record& o) {
  if (o.blocking == 0) return is_box_seen_by_party(o.map_position.box, o.map_position.tile.x, o.map_position.tile.y);
  return party_can_see_rect(o.map_position.box, true);
}

bool object_tile_visible(const object_record& o) {
  return is_tile_visible(o.map_position.tile.x, o.map_position.tile.y) > 0;
}

// A centred strip of the screen rectangle, `width` pixels wide, full height.
RECT centred_strip(const RECT& screen, int width) {
  // The right edge is the left plus the width, so an odd width is kept whole: 15 pixels in a
  // rectangle from 100 to 200 give 143 to 158.
  int centre = (screen.left + screen.right) / 2;
  return {centre - width / 2, screen.top, centre - width / 2 + width, screen.bottom};
}

// The depth measure of find_thing_at: screen y grows downward, so the thing with the larger bottom
// stands nearer the front.
int16_t screen_bottom_of(int16_t target) {
  if (target_kind(target) == 1) return static_cast<int16_t>(creatures[target].position.screen_box.bottom);
  if (target_kind(target) == 2) return static_cast<int16_t>(objects[target - 1000].map_position.screen_box.bottom);
  return 0;
}

// In combat with no targeting mode on, only the active character and, on a player's turn, enemies
// can be picked by their strip. Others still answer to a click on their own map box, but one just
// beside them can reach the ground and become a move.
bool may_pick_by_click_rect(int16_t n) {
  if (!in_combat() || game_mode != 0 || n == active_char) return true;
  return active_char >= 0 && is_player_controlled(active_char) && is_enemy_of_main_character(creatures[n]);
}

void say(const char* text, int16_t kind) { print_line(text, kind); }

bool click_on_creature(int16_t f) {
  creature_record& c = creatures[f];
  // Must come before the selection, because select_char refuses an inactive party member.
  set_pc_inactive(f, 0);
  // Clicking one of several selected characters narrows the selection to that one. In combat
  // handle_map_click has already narrowed it to active_char, so a click on that character passes
  // this test and uses up its action points below.
  if (is_player_controlled(f) && (!is_selected(f) || count_selected() > 1)) {
    clear_selection();
    select_char(f);
    return true;
  }
  if (in_combat() && f == active_char && is_player_controlled(f)) {
    spend_action_points(f, 32000);
    return true;
  }
  if (party.tutorial_states[13] == 1 && party.stuff_done_flags[0][10] > 5) {
    party.tutorial_states[13] = 2;
    clear_help_bubbles();
  }
  if (party.tutorial_states[14] == 1) {
    party.tutorial_states[14] = 2;
    clear_help_bubbles();
  }
  int16_t main_char = get_main_character();
  if (is_enemy_of_main_character(c)) {
    if (in_combat()) {
      if (c.target < 0) alert_creature(f, active_char);
      set_game_mode_if_selected(0);
      attack_creature(active_char, f);
    } else {
      // Outside combat this click orders no attack; that takes another click once the fight is on.
      start_combat(true);
    }
    return true;
  }
  if (c.status_levels[5] >= 1) {
    say("Talk: You can't talk to charmed characters.", 1);
  } else if (in_combat()) {
    say("Talk: Can't talk in combat mode. (To attack, press attack button", 1);
    say("  and then select character again.)", 1);
  } else {
    approach_creature(main_char, f, purpose_talk);
  }
  return true;
}

bool click_on_object(int16_t f) {
  const object_record& o = objects[f - 1000];
  if (!is_door_object(o)) return true;
  int16_t main_char = get_main_character();
  // In combat only the main character works doors, and only on its own turn; other clicks on them
  // are used up without effect.
  if (in_combat() && active_char != main_char) return true;
  if (!in_combat() || (active_char >= 0 && creatures[active_char].action_points > 999)) {
    if (in_combat()) spend_action_points(active_char, 1000);
    item_used_on_object = -1;
    approach_and_use_object(main_char, static_cast<int16_t>(f - 1000), -1);
  } else {
    say("Use Object: You don't have enough action points (Need 5).", 1);
  }
  return true;
}

// An attack order from a targeting mode; the mode ends whatever happens.
void attack_order(int16_t attacker, int16_t f, bool ability) {
  if (f == attacker) {
    say("Attack: You can't attack yourself.", 1);
  } else if (f < 8 && !is_enemy_of(creatures[attacker], f)) {
    say("Attack: You can't attack your fellow party members.", 1);
  } else {
    // Both attack calls are given just the attacker, so the target has to be stored first. A plain
    // attack clears item_in_use to -1, and an ability order that finds it negative becomes a plain
    // attack too.
    creatures[attacker].target = f;
    if (!ability) {
      creatures[attacker].item_in_use = -1;
      perform_player_attack(attacker);
    } else if (creatures[attacker].item_in_use < 0) {
      perform_player_attack(attacker);
    } else {
      fire_ability_at_target(attacker);
    }
  }
  game_mode = 0;
}

}  // namespace

int16_t target_kind(int target) {
  if (target >= 0 && target <= 129) return 1;
  if (target >= 1000 && target <= 1299) return 2;
  return 0;
}

RECT get_char_click_rect(int16_t n) {
  if (n < 0 || n >= creature_count) return {0, 0, 0, 0};
  int16_t w = 0, h = 0;
  get_creature_footprint(n, &w, &h);
  // The division comes first, so only whole steps of 64 count: a footprint of 64 gives a strip of
  // 15 pixels, 128 gives 30, and 100 still gives 15.
  return centred_strip(creatures[n].position.screen_box, w / 64 * 15);
}

RECT get_object_click_rect(int16_t n) {
  if (n < 0 || n >= object_count) return {0, 0, 0, 0};
  const map_position_record& at = objects[n].map_position;
  return centred_strip(at.screen_box, (at.box.right - at.box.left) / 64 * 15);
}

// Tries exact hits before near ones. The first two loops compare map boxes and return at once,
// creatures before doors and lower numbers first. The last two compare narrow strips on the
// screen, which also catch the part of a figure drawn above its footprint, and keep the front-most
// match.
int16_t find_thing_at(int x, int y) {
  location m = screen_to_map(x, y);
  for (int16_t n = 0; n < creature_count; ++n) {
    const creature_record& c = creatures[n];
    if (creature_exists(c) && box_holds(c.position.box, m) && creature_seen(c)) return n;
  }
  for (int16_t n = 0; n < object_count; ++n) {
    const object_record& o = objects[n];
    if (!object_exists(o) || !box_holds(o.map_position.box, m) || !is_door_object(o)) continue;
    if (object_seen(o) && o.broken == 0 && object_tile_visible(o)) return static_cast<int16_t>(1000 + n);
  }
  int16_t found = -1;
  for (int16_t n = 0; n < creature_count; ++n) {
    const creature_record& c = creatures[n];
    if (!creature_exists(c) || !may_pick_by_click_rect(n) || !creature_seen(c)) continue;
    if (!point_in_rect(x, y, get_char_click_rect(n))) continue;
    // Of bottoms 400 and 420 the second wins. Equal bottoms keep the earlier find, so a creature
    // is preferred to a door at the same depth.
    if (found < 0 || c.position.screen_box.bottom > screen_bottom_of(found)) found = n;
  }
  for (int16_t n = 0; n < object_count; ++n) {
    const object_record& o = objects[n];
    if (!object_exists(o) || o.broken != 0 || !is_door_object(o)) continue;
    RECT r = get_object_click_rect(n);
    // Taken before either edge moves. With a strip from 100 to 130, type d keeps 100-115 and type
    // c keeps 115-130.
    int mid = (r.left + r.right) / 2;
    if (is_door_type_d(o.object_type)) r.right = mid;
    if (is_door_type_c(o.object_type)) r.left = mid;
    if (!point_in_rect(x, y, r) || !party_can_see_rect(o.map_position.box, true) || !object_tile_visible(o)) continue;
    int bottom = o.map_position.screen_box.bottom;
    if (found < 0 || screen_bottom_of(found) < bottom) found = static_cast<int16_t>(1000 + n);
  }
  return found;
}

bool handle_map_click(int x, int y, int map_x, int map_y) {
  int16_t main_char = get_main_character();
  if (main_char < 0) return true;
  if (in_combat()) {
    // Orders on the ground go to the selection, so in combat it is rebuilt to hold just the
    // creature whose turn it is.
    clear_selection();
    // A computer-controlled creature's turn is its own: clicks neither move it nor end it.
    if (!is_player_controlled(active_char)) return false;
    select_char(active_char);
  }
  int16_t f = find_thing_at(x, y);
  if (f < 0) {
    if (!has_selection()) return false;
    if (game_mode == 3 || game_mode == 4) {
      add_message("Move: You can't move when targeting an ability.");
      add_message("  (Press Escape to cancel the ability.)");
      return false;
    }
    // The other modes are dropped, and the same click still goes on to be a move unless the combat
    // test below stops it.
    if (game_mode != 0) {
      add_message("Action canceled.");
      game_mode = 0;
    }
    if (in_combat() && active_char >= 0 && creatures[active_char].attacked_this_turn >= 1) {
      add_message("Move: You can't move in a combat round after you've attacked or cast a spell.");
      add_message("  (Press space bar to end your turn early.)");
      return false;
    }
    move_selection(map_x, map_y);
    return true;
  }
  int16_t kind = target_kind(f);
  // Mode 2 waits for a friendly target, 3 aims the main character's ability and 4 the active
  // character's attack. In all three a click on a door is used up and the mode stays on.
  switch (game_mode) {
    case 0:
      return kind == 1 ? click_on_creature(f) : click_on_object(f);
    case 2:
      if (kind == 1) {
        // Slots 0-7 are the party, so a member passes even while it counts as an enemy. Either way
        // the mode ends.
        if (is_enemy_of_main_character(creatures[f]) && f >= 8) {
          say("Use Ability: Can only use this ability on friendly characters.", 1);
        } else {
          creatures[main_char].friend_target = f;
          approach_creature(main_char, f, purpose_ability);
        }
        game_mode = 0;
      }
      return true;
    case 3:
      if (kind == 1) attack_order(main_char, f, true);
      return true;
    case 4:
      if (active_char < 0 || !char_ok(active_char) || kind != 1) return true;
      attack_order(active_char, f, false);
      return true;
    default:
      return true;
  }
}

bool describe_thing_at(int x, int y, int, int) {
  // True means the click is dealt with, not that a line was printed: a carried item, another mode
  // or a door also end here silently.
  if (get_main_character() < 0 || item_exists(carried_item)) return true;
  int16_t f = find_thing_at(x, y);
  if (f < 0) return false;
  if (game_mode != 0 || target_kind(f) != 1) return true;
  const creature_record& c = creatures[f];
  const char* stance = c.attitude >= 10 ? "Hostile" : c.attitude == 4 ? "Neutral" : c.attitude < 4 ? "Friendly" : nullptr;
  if (stance == nullptr) return true;  // attitudes 5-9 have no line
  char text[96];
  // The precision stops the read at creature_name_length, so the name needs no ending zero, and
  // snprintf cuts the line to fit text.
  std::snprintf(text, sizeof text, "You see %.*s (%s, Health %d/%d)", creature_name_length, c.name, stance, c.health,
                c.max_health);
  print_line(text, 3);
  return true;
}

void update_thing_under_pointer() { thing_under_pointer = find_thing_at(ptk_get_mouse_x() + 3, ptk_get_mouse_y() + 3); }

bool is_selected(int16_t n) {
  // Without this test -1 would match the empty entries and count as selected.
  if (n < 0) return false;
  for (int16_t s : selected_chars)
    if (s == n) return true;
  return false;
}

int16_t count_selected() {
  int16_t count = 0;
  for (int16_t s : selected_chars)
    if (s >= 0) ++count;
  return count;
}

bool has_selection() { return count_selected() > 0; }

void clear_selection() {
  for (int16_t& s : selected_chars) s = -1;
}

// Refuses silently: creatures already listed, those the player doesn't control, inactive party
// members, and anyone at all once the 20 entries are full.
void select_char(int16_t n) {
  if (target_kind(n) != 1 || is_selected(n) || !is_player_controlled(n)) return;
  if (n <= 7 && creatures[n].is_inactive) return;
  for (int16_t& s : selected_chars) {
    if (s < 0) {
      s = n;
      return;
    }
  }
}

void remove_selection_entry(int i) {
  if (i < 0 || i >= selection_capacity) return;
  // Closes the gap so that used entries stay in front: removing entry 1 from 3, 5, 7, -1 leaves 3,
  // 7, -1.
  for (int k = i; k + 1 < selection_capacity; ++k) selected_chars[k] = selected_chars[k + 1];
  selected_chars[selection_capacity - 1] = -1;
}

void prune_selection() {
  // Runs backward because a removal shifts the later entries down; going forward would skip the
  // one that moves into place i.
  for (int i = selection_capacity - 1; i >= 0; --i) {
    int16_t n = selected_chars[i];
    if (n < 0) continue;
    if (!char_ok(n) || is_creature_busy(creatures[n])) remove_selection_entry(i);
  }
  // Asked only after the first loop, which may have dropped the last player-controlled entry; in
  // that case the computer's creatures stay selected.
  if (!selection_has_pc()) return;
  for (int i = selection_capacity - 1; i >= 0; --i)
    if (selected_chars[i] >= 0 && !is_player_controlled(selected_chars[i])) remove_selection_entry(i);
}

bool selection_has_pc() {
  for (int16_t s : selected_chars)
    if (s >= 0 && is_player_controlled(s)) return true;
  return false;
}

void select_whole_party(int scroll_flag) {
  clear_selection();
  for (int16_t n = 0; n < creature_count; ++n)
    if (char_ok(n) && is_player_controlled(n)) select_char(n);
  if (scroll_flag) scroll_view_to_char(get_main_character());
}

void select_chars_in_drag_rect() {
  if (!no_window_open()) return;
  if (cutscene_mode) {
    drag_rect_active = false;
    return;
  }
  // The band replaces the old selection, so one that meets nobody leaves it empty. A character is
  // caught by its narrow click strip, not by its whole picture.
  clear_selection();
  for (int16_t n = 0; n < creature_count; ++n)
    if (char_ok(n) && is_player_controlled(n) && rects_overlap(get_char_click_rect(n), drag_rect)) select_char(n);
}

void update_drag_rect() {
  if (in_combat()) {
    drag_rect_active = false;
    return;
  }
  int px = ptk_get_mouse_x();
  int py = ptk_get_mouse_y();
  if (!drag_rect_active && !press_on_window) {
    int dx = px - mouse_press_x;
    int dy = py - mouse_press_y;
    // Each axis is tested alone: from a press at (100, 100), (132, 100) starts a band but (131,
    // 131) does not.
    if (dx >= drag_start_pixels || dx <= -drag_start_pixels || dy >= drag_start_pixels || dy <= -drag_start_pixels) {
      drag_rect_active = true;
      // Kept as a map point and turned back into pixels on each call, so the corner stays on the
      // same ground when the view scrolls during the drag.
      drag_anchor = screen_to_map(mouse_press_x, mouse_press_y);
      set_game_mode_if_selected(0);
    }
  }
  if (!drag_rect_active) return;
  location anchor = map_to_screen(drag_anchor.x, drag_anchor.y);
  // Sorts the edges so that a drag up or left also gives a proper rectangle: an anchor at x 200
  // and the pointer at 150 give 150 to 200.
  drag_rect = {anchor.x < px ? anchor.x : px, anchor.y < py ? anchor.y : py, anchor.x > px ? anchor.x : px,
               anchor.y > py ? anchor.y : py};
}

void set_game_mode_if_selected(int16_t mode) {
  // Mode 0 can be set at any time; a targeting mode needs a player-controlled character to act in
  // it.
  if (mode == 0 || selection_has_pc()) game_mode = mode;
}

void set_pc_inactive(int16_t n, int16_t flag) {
  if (n < 0 || n > 7 || !char_ok(n)) return;
  creature_record& c = creatures[n];
  // Compared as yes or no, so a line is printed only on a real change; setting the same state
  // again is silent but still prunes the selection.
  if ((c.is_inactive != 0) != (flag != 0)) {
    char name[creature_name_length + 1];
    std::snprintf(name, sizeof name, "%.*s", creature_name_length, c.name);
    print_formatted(name, flag ? " is now inactive." : " is active again.", "", "", -1, "");
  }
  // Stored before pruning, so that prune_selection judges the character by its new state.
  c.is_inactive = flag;
  prune_selection();
}

void toggle_party_inactive() {
  int16_t main_char = get_main_character();
  // One inactive member is enough to make everybody active; only when nobody is inactive does the
  // call stand them all down. The answer is settled before the second loop starts changing flags,
  // and the main character is left out of both.
  bool any_inactive = false;
  for (int16_t n = 0; n < 8; ++n)
    if (n != main_char && char_ok(n) && creatures[n].is_inactive) any_inactive = true;
  for (int16_t n = 0; n < 8; ++n)
    if (n != main_char) set_pc_inactive(n, any_inactive ? 0 : 1);
}

int16_t first_selected_pc() {
  // Goes by party slot, not by the order of selection: with 5 picked before 2, the answer is 2.
  for (int16_t n = 0; n < 8; ++n)
    if (is_selected(n)) return n;
  return -1;
}

bool main_char_selected() {
  int16_t m = get_main_character();
  return m >= 0 && is_selected(m);
}

// A countdown of its own that no code reads; it stops at zero.
static int16_t wait_counter = 0;

void decrement_wait_counter() {
  if (wait_counter > 0) --wait_counter;
}
