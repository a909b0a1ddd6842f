/*
 * Picks one pointer picture per frame from the current mode, the thing under the mouse and the
 * active character, then draws it, or the carried item in its place. handle_mouse_hover passes the
 * mouse position to open windows or the title screen. update_game_cursor stores the answer of
 * choose_cursor_kind in cursor_kind; modes without a rule of their own are decided by
 * choose_over_map.
 */
#include "ui/pointer.h"

#include "core/game_window.h"
#include "core/geometry.h"
#include "core/item_pictures.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/objects.h"
#include "core/projection.h"
#include "creatures/awareness.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/move_orders.h"
#include "draw/draw_layer.h"
#include "draw/frame.h"
#include "draw/interface_pictures.h"
#include "platform/ptk.h"
#include "ui/inventory_screen.h"
#include "ui/map_clicks.h"
#include "ui/title_screen.h"
#include "ui/window_slots.h"

int16_t cursor_kind = cursor_plain;

namespace {

// The sight test of an attack pointer, in tiles.
constexpr int16_t pointer_sight_range = 8;
// The one targeting mode that looks for a door rather than a creature.
constexpr int16_t mode_door_target = 5;

// Object targets are numbered from 1000, so 1012 reads objects[12]; target_kind is asked first to
// keep other numbers away from the array.
bool over_door(int16_t t) {
  return target_kind(t) == 2 && is_door_object(objects[t - 1000]);
}

// Pointers 7 and 8 belong to the main character holding a weapon of the far
// kind, and only while it is the active character.
bool active_main_holds_far_weapon(int16_t main_char) {
  return active_char >= 0 && active_char == main_char &&
         creatures[main_char].items[0].item_type >= first_far_weapon_type;
}

// Later rules overrule earlier ones. Hostile creatures come last, so they get an attack or
// out-of-reach pointer even when actions in progress have set the kind back to plain.
int16_t choose_over_map(int x, int y, int16_t t, int16_t main_char) {
  const bool creature = target_kind(t) == 1;
  if (map_input_blocked()) return cursor_plain;
  int16_t kind = cursor_plain;
  if (creature || over_door(t)) kind = cursor_act;
  if (in_combat() && active_char >= 0 && t == active_char) kind = cursor_self;
  if (in_combat() && actions_in_progress()) {
    kind = cursor_plain;
  } else if (in_combat() && kind == cursor_plain && active_char >= 0) {
    // Only a spot still plain gets here, so a creature or door never shows the cannot-stand
    // pointer. The point is snapped before the standing test.
    location spot = screen_to_map(x, y);
    snap_location(spot);
    if (!can_creature_stand_at(active_char, spot.x, spot.y)) kind = cursor_cannot_stand;
  }
  if (creature && is_enemy_of_main_character(creatures[t])) {
    const bool far = active_main_holds_far_weapon(main_char);
    // While exploring, every hostile creature counts as in reach. In combat the active character
    // must see it within 8 tiles; with nobody active the answer is no.
    const bool in_reach =
        exploring() || (in_combat() && active_char >= 0 &&
                        can_creature_see_thing(creatures[active_char], t, pointer_sight_range, true));
    if (in_reach)
      kind = far ? cursor_far_attack : cursor_attack;
    else
      kind = far ? cursor_far_out_of_reach : cursor_out_of_reach;
  }
  return kind;
}

}  // namespace

void handle_mouse_hover() {
  const int16_t x = static_cast<int16_t>(ptk_get_mouse_x());
  const int16_t y = static_cast<int16_t>(ptk_get_mouse_y());
  if (!no_window_open() && (exploring() || in_combat())) hover_screen_windows(x, y);
  if (screen_mode == screen_title) {
    if (game_mode == mode_none)
      handle_title_click(x, y, -1, 1);
    else if (game_mode == mode_choice)
      hover_screen_windows(x, y);
  }
}

int16_t choose_cursor_kind(int x, int y) {
  if (!exploring() && !in_combat()) return cursor_plain;
  const int16_t main_char = get_main_character();
  // The carried item is kept: play input puts it away (drawing never loses it).
  if (main_char < 0) return cursor_plain;
  // x and y serve only the ground test; the target comes from thing_under_pointer, which has to
  // belong to the same point.
  const int16_t t = thing_under_pointer;
  const bool creature = target_kind(t) == 1;
  switch (game_mode) {
    case mode_target_friend:
      if (!creature) return cursor_plain;
      return is_enemy_of(creatures[t], main_char) ? cursor_out_of_reach : cursor_act;
    case mode_target_any:
    case mode_target_attack:
      return creature ? cursor_act : cursor_plain;
    case mode_door_target:
      return over_door(t) ? cursor_act : cursor_plain;
    case mode_inventory:
      return cursor_plain;
    default:
      return choose_over_map(x, y, t, main_char);
  }
}

void update_game_cursor() {
  const int x = ptk_get_mouse_x();
  const int y = ptk_get_mouse_y();
  cursor_kind = choose_cursor_kind(x, y);
  RECT at;
  if (carried_item.item_type >= 0) {
    SetRect(&at, x - 16, y - 16, x + 16, y + 16);
    keep_rect_inside(at, screen_rect);
    draw_item_in_rect(carried_item, at);
  } else {
    // The picture starts one pixel up and left of the mouse, while a carried item is centred on
    // it. Kind 2 takes columns 67 to 98 of the sheet, and column 99 is the gap before kind 3.
    SetRect(&at, x - 1, y - 1, x + 31, y + 31);
    keep_rect_inside(at, screen_rect);
    const RECT cell = {33 * cursor_kind + 1, 1, 33 * cursor_kind + 33, 33};
    // A tint or alpha left by the windows must not reach the pointer.
    reset_draw_state();
    draw_graphic(cursor_graphic, cell, at, 1, 0, 0);
  }
  redraw_rect(at, 0);
}
