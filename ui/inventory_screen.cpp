/*
 * Runs the inventory window for items on the ground, in a container or on a forge, and sells
 * marked pack items. Opening lists the ground slots in reach and saves the game mode, which
 * closing restores. A click passes along a chain of handlers until one of them uses it. A
 * picked-up item is copied to carried_item and its old place emptied; equipping, dropping or
 * storing moves it on from there. Containers and forges have no storage of their own: their
 * contents are hidden entries of ground_items lying inside the object's box.
 */
#include "ui/inventory_screen.h"

#include <cstdio>
#include <cstring>

#include "core/geometry.h"
#include "core/item_pictures.h"
#include "core/item_ledger.h"
#include "core/items.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/numbers.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "core/vision.h"
#include "creatures/actions.h"
#include "creatures/attacks.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/inventory.h"
#include "creatures/statistics.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/labels.h"
#include "draw/pictures.h"
#include "draw/screen_particles.h"
#include "draw/sound.h"
#include "ui/forge.h"
#include "ui/item_info.h"
#include "ui/key_state.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"
#include "ui/shop_screen.h"
#include "ui/text_entry.h"
#include "ui/window_slots.h"

item_record carried_item;

int16_t inventory_kind = inventory_ground;
location inventory_spot{0, 0};
int16_t inventory_container_object = -1;
int16_t sell_marking = 0;
int16_t inventory_help_page = 0;
int16_t inventory_saved_mode = 0;
char inventory_instruction_text[256] = {};
char inventory_rollover_text[256] = {};
// Indices into ground_items, packed from the front with -1 after the last one. Counting stops at
// the first negative entry, so a removal must close its gap.
int16_t nearby_items[nearby_item_limit];
int16_t nearby_items_page = 0;

namespace {

constexpr int16_t text_r = 28, text_g = 28, text_b = 31;
constexpr int16_t item_sound = 10;
constexpr int16_t button_sound = 4;
constexpr int16_t coins_sound = 113;
// Action points are kept in thousandths: using an item costs 3000, which the player is told as 3
// points.
constexpr int16_t action_point = 1000;
constexpr int16_t use_cost = 3000;
constexpr int16_t quick_slot_first = 10;
constexpr int16_t last_page = 12;
constexpr int32_t witness_range = 1536;
constexpr int32_t nearby_range = 1024;
constexpr int16_t witness_attitude = 4;

constexpr RECT title_rect = {46, 40, 465, 60};
constexpr RECT picture_rect = {66, 72, 482, 331};
constexpr RECT page_up_rect = {583, 66, 602, 85};
constexpr RECT page_down_rect = {583, 306, 602, 325};
constexpr RECT combine_rect = {513, 333, 563, 351};
constexpr RECT text_box_rect = {39, 574, 539, 634};
constexpr RECT ok_rect = {572, 589, 622, 639};
constexpr RECT up_face = {511, 233, 530, 252};
constexpr RECT down_face = {531, 233, 550, 252};
constexpr RECT ok_face = {1, 256, 51, 306};
constexpr RECT combine_face = {511, 292, 561, 310};

// The character picture, loaded anew at every opening.
ptk_picture* character_picture = nullptr;

const char* const help_strings[3] = {
    "Click on On Ground area to drop item. Click on character picture to equip item. Click on Pack area to put item "
    "away.",
    "Click on Container area to drop item. Click on character picture to equip item. Click on Pack area to put item "
    "away.",
    "Click on Forge area to put item in forge. Click on character picture to equip item. Click on Pack area to put "
    "item away.",
};

void set_instruction(const char* text) {
  std::snprintf(inventory_instruction_text, sizeof inventory_instruction_text, "%s", text);
}

bool in(int16_t x, int16_t y, const RECT& r) { return point_in_rect(x, y, r); }

RECT area_cell(int c) { return item_slot_rects[50 + c]; }

// The button is an 11 by 11 square in the slot's lower left corner: a slot with left 100 and
// bottom 200 gives the rectangle 101, 188, 112, 199.
bool use_button_holds(int slot, int16_t x, int16_t y) {
  const RECT& s = item_slot_rects[slot];
  const RECT click = {s.left + 1, s.bottom - 12, s.left + 12, s.bottom - 1};
  return in(x, y, click);
}

// An index in range is not enough, since the object itself may no longer exist. Test this before
// reading the object's position.
bool container_ok() {
  return inventory_container_object >= 0 && inventory_container_object < object_count &&
         object_exists(objects[inventory_container_object]);
}

// Types 0, 3 and 6 are exceptions to the offset of 161; type 1, for example, gives picture 162.
int16_t character_picture_number(int16_t type) {
  switch (type) {
    case 0: return 211;
    case 3: return 213;
    case 6: return 212;
    default: return static_cast<int16_t>(type + 161);
  }
}

void name_with_value(const item_record& item, char* out) {
  if (!item_exists(item)) {
    out[0] = 0;
    return;
  }
  get_item_description(item, out, 1);
}

// A tutorial state goes from 1 (being shown) to 2 (done). A state still at 0 is left alone, so its
// help can come later.
void clear_tutorial_state_3() {
  int16_t& equip_help = party.tutorial_states[3];
  if (equip_help == 1) equip_help = 2;
  clear_help_bubbles();
}

// The rest of a carried stack that joins a slot's stack: the slot fills up
// to largest_stack and the rest stays on the pointer.
void join_stacks(item_record& slot_item) {
  // With room for 5 units and 8 carried, 5 move and 3 stay on the pointer. A full slot gives room
  // 0, and then neither stack changes.
  const int32_t room = largest_stack - int32_t(slot_item.charges);
  const int32_t moved = carried_item.charges < room ? carried_item.charges : room;
  if (moved <= 0) return;
  slot_item.charges = static_cast<int16_t>(slot_item.charges + moved);
  carried_item.charges = static_cast<int16_t>(carried_item.charges - moved);
  if (carried_item.charges <= 0) delete_item(carried_item);
}

void remove_listed_entry(int entry) {
  for (int i = entry; i < nearby_item_limit - 1; ++i) nearby_items[i] = nearby_items[i + 1];
  nearby_items[nearby_item_limit - 1] = -1;
  // Paging works only while the list is longer than the area column, so a list that has shrunk to
  // fit must return to page 0, or its items would be out of reach.
  if (count_nearby_items() <= area_cell_count) nearby_items_page = 0;
}

// A witness of a theft: a creature not of the party that sees the item from
// near enough and is not hostile.
bool theft_seen(const item_record& g) {
  // The scan starts after the party's slots, so companions are no witnesses. The range is the gap
  // between the two boxes and is tested before sight; one witness is enough.
  for (int16_t n = party_slot_count; n < creature_count; ++n) {
    const creature_record& c = creatures[n];
    if (!creature_exists(c) || c.attitude >= witness_attitude) continue;
    if (rect_gap(g.position.box, c.position.box) > witness_range) continue;
    if (can_see_rect(n, g.position.box)) return true;
  }
  return false;
}

void put_carried_in_place() {
  const int16_t main = get_main_character();
  if (main < 0) return;
  if (inventory_kind == inventory_ground) {
    const location at = creatures[main].position.point;
    // The carried record is deleted only after the zone has taken the item, so a refusal leaves it
    // on the pointer.
    if (place_item_in_zone(carried_item, at.x, at.y, nullptr, true)) {
      set_instruction("You put the item on the ground.");
      play_sound(item_sound);
      delete_item(carried_item);
      list_nearby_items();
    } else {
      set_instruction("Can't drop any more items here. (Store some items in a different area.)");
    }
    return;
  }
  // Without the container object there is nowhere to put the item.
  bool placed = false;
  if (container_ok()) {
    // The hidden flag must be on before the item is placed, because list_nearby_items counts only
    // hidden items as contents. The failure branch takes it off again, as the item is then still
    // carried.
    set_item_hidden(carried_item, true);
    const location at = objects[inventory_container_object].map_position.point;
    placed = place_item_in_zone(carried_item, at.x, at.y, nullptr, false);
  }
  if (placed) {
    set_instruction(inventory_kind == inventory_container ? "You put the item away." : "You put the item on the forge.");
    play_sound(item_sound);
    delete_item(carried_item);
    list_nearby_items();
  } else {
    set_instruction("Can't put any more items in here. (Store some items in a different area.)");
    set_item_hidden(carried_item, false);
  }
}

// Works in a fixed order: pay in combat, judge a theft, turn the item into coins or move it, and
// last clear the ground slot and its list entry. The ground record is read in all the earlier
// steps, so it has to be deleted at the end.
void take_listed_item(int entry, int16_t key) {
  const int16_t main = get_main_character();
  const int16_t slot = nearby_items[entry];
  if (main < 0 || slot < 0 || slot >= ground_item_count) return;
  item_record& g = ground_items[slot];
  if (in_combat()) {
    // The active character pays, although the item goes to the main character. The check comes
    // before the theft test, so a refusal leaves both the item and the crime level as they were.
    if (get_action_points(active_char) < action_point) {
      set_instruction("Get Item: You don't have enough action points.");
      return;
    }
    spend_action_points(active_char, action_point);
  }
  // Ownership has to be judged here, before set_item_property clears the mark further down. Once
  // taken, the item is no longer flagged as someone else's, whether or not the theft was seen.
  if (is_item_property(g)) {
    if (theft_seen(g)) {
      set_instruction("Get Item: You took an item that isn't yours. Your crime was seen!");
      change_crime_level(1);
    } else {
      set_instruction("Get Item: You stole the item without anyone seeing you.");
    }
  }
  if (get_item_variety(g) == item_variety_money) {
    play_sound(coins_sound);
    const int32_t value = get_item_value_wide(g);
    // The value is capped at max_coins while still wide, since the cast keeps only 16 bits and a
    // larger sum would come out wrong.
    change_coins(static_cast<int16_t>(value > max_coins ? max_coins : value));
    note_item_unmade(g, item_turned_to_coins);
  } else {
    set_item_property(g, false);
    play_sound(item_sound);
    // A key of 100 or more tries the main character's pack first. A mouse click, or a pack that
    // refuses the item, puts it on the pointer instead.
    const bool packed = key >= 100 && give_item(creatures[main], g);
    if (!packed) {
      carried_item = g;
      set_item_hidden(carried_item, false);
    }
  }
  delete_item(g);
  remove_listed_entry(entry);
  if (party.tutorial_states[2] == 1) {
    party.tutorial_states[2] = 2;
    clear_help_bubbles();
    party.tutorial_states[3] = 1;
    show_tutorial_help(3, picture_rect);
    show_tutorial_help(4, item_slot_rects[25]);
  }
}

// The area column; true when the click was used.
bool click_area(int16_t x, int16_t y, int16_t key, int16_t hover, char* rollover) {
  for (int c = 0; c < area_cell_count; ++c) {
    // Key 100 + c picks cell c wherever the pointer is, so the cell lettered c, number 2, answers
    // to key 102.
    if (!(in(x, y, area_cell(c)) || key == 100 + c)) continue;
    // While an item is carried, a click in any cell puts it down, even on a cell that already
    // shows an item; nothing is swapped here.
    if (item_exists(carried_item)) {
      if (hover) return true;
      put_carried_in_place();
      return true;
    }
    // On page 2, cell 3 stands for entry 23. A cell with no entry leaves the click unused, so the
    // later handlers may still try it.
    const int entry = 10 * nearby_items_page + c;
    if (entry >= nearby_item_limit || nearby_items[entry] < 0) return false;
    const item_record& g = ground_items[nearby_items[entry]];
    if (hover) {
      if (is_item_property(g)) {
        char name[256];
        get_item_description(g, name, 0);
        std::snprintf(rollover, 256, "%s (Not Yours. Click on it to steal it.)", name);
      } else {
        name_with_value(g, rollover);
      }
      return true;
    }
    if (control_held()) {
      open_item_info(g, 1, static_cast<int16_t>(c));
      return true;
    }
    take_listed_item(entry, key);
    return true;
  }
  return false;
}

bool click_use_buttons(int16_t x, int16_t y, int16_t hover) {
  // Clicks with Ctrl or Shift are left to the slot handlers, where they mean item information and
  // taking part of a stack.
  if (hover || item_exists(carried_item) || control_held() || shift_held()) return false;
  const int16_t main = get_main_character();
  if (main < 0) return false;
  creature_record& c = creatures[main];
  for (int16_t slot = 0; slot < creature_item_count; ++slot) {
    if (!use_button_holds(slot, x, y) || !item_exists(c.items[slot])) continue;
    item_record& item = c.items[slot];
    if (sell_marking) {
      // Only the pack is for sale; equipment leaves through unequipping.
      if (slot < first_pack_slot || get_item_sell_value(item) <= 0) return false;
      // A second click takes the mark away again. A stack of more than one unit is not marked here
      // but first asks how many to sell.
      if (is_item_marked(item)) {
        set_item_marked(item, false);
      } else if (is_quantity_item(item) && item.charges > 1) {
        open_text_entry(game_mode, text_entry_sell_amount, slot);
      } else {
        play_sound(coins_sound);
        set_item_marked(item, true);
      }
      return true;
    }
    if (!is_item_usable(item)) return false;
    if (in_combat() && active_char != main) {
      set_instruction("Use Item: To use an item in combat, your character must be active.");
      return true;
    }
    if (in_combat() && get_action_points(main) < use_cost) {
      set_instruction("Use Item: You need 3 action points to use an item.");
      return true;
    }
    // The ability is read while the screen is still open. Closing restores the earlier game mode,
    // so it must come before the ability starts, and only the slot number is passed on to name the
    // item.
    const int16_t ability = get_item_ability(item);
    close_inventory_screen();
    start_using_ability(main, -1, ability, slot);
    return true;
  }
  return false;
}

bool click_character_picture(int16_t x, int16_t y, int16_t hover) {
  if (hover || !item_exists(carried_item) || !in(x, y, picture_rect)) return false;
  const int16_t main = get_main_character();
  if (main < 0) return false;
  inventory_instruction_text[0] = 0;
  set_item_hidden(carried_item, false);
  item_record displaced;
  if (equip_item(creatures[main], carried_item, displaced)) {
    // The sound is played while carried_item still holds what was just equipped; the next line
    // replaces it with whatever equip_item put in displaced.
    play_item_sound(carried_item);
    carried_item = displaced;
    clear_tutorial_state_3();
  } else if (in_combat() && creatures[main].action_points < action_point) {
    // A failed equip leaves the item on the pointer. The action points are looked at only to
    // choose the message that fits.
    set_instruction("You can't equip this item. Not enough action points.");
  } else {
    set_instruction("You can't equip this item. Put it in your pack.");
  }
  return true;
}

// Handles slots 0 to 9, for looking and taking off only. With an item carried it declines, because
// equipping goes through the character picture.
bool click_equipment(int16_t x, int16_t y, int16_t hover, char* rollover) {
  if (item_exists(carried_item)) return false;
  const int16_t main = get_main_character();
  if (main < 0) return false;
  creature_record& c = creatures[main];
  for (int16_t slot = 0; slot < quick_slot_first; ++slot) {
    if (!in(x, y, item_slot_rects[slot]) || !item_exists(c.items[slot])) continue;
    if (hover) {
      name_with_value(c.items[slot], rollover);
      return true;
    }
    play_sound(item_sound);
    if (control_held()) {
      open_item_info(c.items[slot], 0, slot);
      return true;
    }
    carried_item = c.items[slot];
    delete_item(c.items[slot]);
    // The maxima are worked out after the slot is emptied, so that the item taken off no longer
    // counts.
    recompute_creature_maxima(c);
    set_instruction(get_item_help_strings(inventory_kind));
    return true;
  }
  return false;
}

// Quick-use slots 10-13 and the pack 14-49.
bool click_carrying_slots(int16_t x, int16_t y, int16_t hover, char* rollover) {
  const int16_t main = get_main_character();
  if (main < 0) return false;
  creature_record& c = creatures[main];
  for (int16_t slot = quick_slot_first; slot < creature_item_count; ++slot) {
    if (!in(x, y, item_slot_rects[slot])) continue;
    item_record& item = c.items[slot];
    if (hover) {
      name_with_value(item, rollover);
    } else if (item_exists(carried_item)) {
      // Slots 10 to 13 take weapons and usable items only. A refusal still uses up the click, and
      // the item stays on the pointer.
      if (slot < first_pack_slot && !is_item_usable(carried_item) && !is_weapon_or_missile_weapon(carried_item)) {
        set_instruction("Only weapons or items with usable abilites can go into Quick Use slots.");
        return true;
      }
      play_sound(item_sound);
      // An empty slot takes the item, a counted stack of the same type absorbs what fits, and
      // anything else changes places with the carried item. The stack test must come before the
      // exchange, or two like stacks would swap instead of joining.
      if (!item_exists(item)) {
        item = carried_item;
        delete_item(carried_item);
      } else if (item_is_quantity_counted(carried_item) && item.item_type == carried_item.item_type) {
        join_stacks(item);
      } else {
        const item_record held = item;
        item = carried_item;
        carried_item = held;
      }
      inventory_instruction_text[0] = 0;
      clear_tutorial_state_3();
    } else if (item_exists(item)) {
      play_sound(item_sound);
      if (control_held()) {
        open_item_info(item, 0, slot);
      } else if (shift_held() && is_quantity_item(item) && item.charges > 1) {
        open_text_entry(game_mode, text_entry_pick_up_amount, slot);
      } else {
        carried_item = item;
        delete_item(item);
        set_instruction(get_item_help_strings(inventory_kind));
      }
    }
    // This comes after any move, so that like stacks are joined and the maxima follow the slots'
    // new contents.
    merge_pack_stacks(c);
    recompute_creature_maxima(c);
    return true;
  }
  return false;
}

}  // namespace

// A kind outside 0 to 2 gets the ground text, so the result always points to a string.
const char* get_item_help_strings(int16_t kind) { return help_strings[kind >= 0 && kind <= 2 ? kind : 0]; }

int count_nearby_items() {
  int n = 0;
  while (n < nearby_item_limit && nearby_items[n] >= 0) ++n;
  return n;
}

// Rebuilds the list from ground_items, whose hidden flag divides the views: visible items belong
// to the ground, hidden ones to containers and forges. Entries are bare indices, so the list has
// to be rebuilt or mended whenever ground items are added or used up.
void list_nearby_items() {
  for (int16_t& e : nearby_items) e = -1;
  int n = 0;
  if (inventory_kind == inventory_ground) {
    for (int16_t i = 0; i < ground_item_count; ++i) {
      const item_record& g = ground_items[i];
      if (!item_exists(g) || is_item_hidden(g)) continue;
      // An item counts as near within 1024 of the closest party member. It must also be in the
      // party's sight, which is tested last.
      if (distance_to_nearest_party_member(g.position.point.x, g.position.point.y) > nearby_range) continue;
      if (!party_can_see_rect(g.position.box, true)) continue;
      nearby_items[n++] = i;
    }
    return;
  }
  if (!container_ok()) {
    inventory_container_object = -1;
    // Without a valid object, the first existing one whose box holds inventory_spot is taken. The
    // right and bottom edges lie outside, so a spot on the border of two adjoining boxes belongs
    // to only one of them.
    for (int16_t o = 0; o < object_count; ++o) {
      const RECT& box = objects[o].map_position.box;
      if (!object_exists(objects[o])) continue;
      if (inventory_spot.x >= box.left && inventory_spot.x < box.right && inventory_spot.y >= box.top &&
          inventory_spot.y < box.bottom) {
        inventory_container_object = o;
        break;
      }
    }
  }
  // With no object found the list stays empty, and put_carried_in_place will refuse to store
  // anything.
  if (!container_ok()) return;
  const RECT& box = objects[inventory_container_object].map_position.box;
  for (int16_t i = 0; i < ground_item_count; ++i) {
    const item_record& g = ground_items[i];
    if (item_exists(g) && is_item_hidden(g) && rect_inside(g.position.box, box)) nearby_items[n++] = i;
  }
}

// The refusals come first: another window open outside talk mode, no main character, or a popup
// that can't open. None of the screen's own variables has changed by then.
void open_inventory_screen(location point, int16_t kind, int16_t sell, int16_t container) {
  if (!no_window_open() && game_mode != mode_talk) return;
  const int16_t main = get_main_character();
  if (main < 0) return;
  if (!popup_can_open(window_inventory)) return;
  // An unknown kind becomes the ground, which also keeps it a valid index for the labels in
  // draw_area.
  inventory_kind = kind >= inventory_ground && kind <= inventory_forge ? kind : inventory_ground;
  inventory_spot = point;
  inventory_container_object = container;
  if (!container_ok()) inventory_container_object = -1;
  sell_marking = sell;
  creature_record& c = creatures[main];
  // Old marks are wiped when a sale starts, so that closing sells only what was marked on this
  // visit.
  if (sell)
    for (item_record& item : c.items) set_item_marked(item, false);
  inventory_help_page = 0;
  open_popup_window(window_inventory, large_screen_width, large_screen_height, 0, 0);
  // The stored flag lets the forge help come up by itself only once; after that the screen opens
  // directly.
  if (inventory_kind == inventory_forge && get_sdf(4, 0) == 0) {
    set_sdf(4, 0, 1);
    inventory_help_page = forge_help_page;
  }
  list_nearby_items();
  inventory_rollover_text[0] = 0;
  set_instruction("Right-click an item to see a description. Click the gem by an item to use it.");
  // Each later message overwrites the one before, so selling has the last word and the general
  // hint remains only when no case applies.
  const bool any = count_nearby_items() > 0;
  if (inventory_kind == inventory_ground && any)
    set_instruction("Click an item in the On Ground area to get it. Right-click an item to see a description.");
  if (inventory_kind == inventory_container && any)
    set_instruction("Click an item in the Container area to get it. Right-click an item to see a description.");
  if (inventory_kind == inventory_forge)
    set_instruction("Place items in the Forge area to Combine them. Right-click an item to see a description.");
  if (sell_marking)
    set_instruction("Click the coins icon by the items you want to sell. Press again to cancel. Press the 'OK' "
                    "button to sell all the marked items. Right-click an item to see a description.");
  // The background is kept between openings. The character picture depends on the main character's
  // type, so the old one is freed before the new one is loaded.
  if (!large_screen_background) load_pict(large_screen_background, 143, 0);
  free_pict(character_picture);
  load_pict(character_picture, character_picture_number(c.type), 0);
  // The mode has to be saved before it is overwritten, since closing returns to it, for example to
  // a conversation.
  inventory_saved_mode = game_mode;
  game_mode = mode_inventory;
  nearby_items_page = 0;
  // The help bubbles wait while the forge help page covers the slots they would point at.
  if (inventory_help_page == 0) {
    clear_help_bubbles();
    if (party.tutorial_states[4] == 1) party.tutorial_states[4] = 2;
    if (inventory_kind != inventory_forge && party.tutorial_states[2] < 2) {
      party.tutorial_states[2] = 1;
      show_tutorial_help(2, area_cell(0));
    }
  }
}

void sell_pack_item(int16_t slot, int16_t count) {
  const int16_t main = get_main_character();
  if (main < 0 || slot < first_pack_slot || slot >= creature_item_count) return;
  item_record& item = creatures[main].items[slot];
  if (!item_exists(item)) return;
  const int16_t amount = item.charges;
  if (count > amount) count = amount;
  if (count < 0) count = 0;
  const int16_t rest = static_cast<int16_t>(amount - count);
  // The stack is cut to the part for sale just for pricing, then set back so that the ledger sees
  // the full amount. Selling 4 of 10 goes 10, 4 for the price, 10 again, and finally 6. A price of
  // 0 or less puts the amount back and sells nothing.
  item.charges = count;
  const int16_t price = get_item_sell_value(item);
  if (price <= 0) {
    item.charges = amount;
    return;
  }
  item.charges = amount;
  const item_amount_before before = item_amount_now(item);
  print_formatted("You Sell: ", scen_library.item_types[item.item_type].it_name, " for ", "", price, " coins.");
  // An item with 0 charges gives count 0 and rest 0, so it is sold whole. The sale line above must
  // be printed first, as it reads the item's type.
  if (rest == 0)
    delete_item(item);
  else
    item.charges = rest;
  note_item_amount_since(before, item, item_sold);
  merge_pack_stacks(creatures[main]);
  recompute_creature_maxima(creatures[main]);
  change_coins(price);
  // The sale is recorded with a minus sign, the opposite of the amount that change_coins adds to
  // the party.
  record_shop_transaction(static_cast<int16_t>(-price));
}

void close_inventory_screen() {
  const int16_t main = get_main_character();
  if (sell_marking && main >= 0) {
    creature_record& c = creatures[main];
    for (int16_t slot = first_pack_slot; slot < creature_item_count; ++slot) {
      if (!item_exists(c.items[slot]) || !is_item_marked(c.items[slot])) continue;
      // Several marked items share one coin sound, which is started again only if it has already
      // ended.
      if (!sound_is_playing(coins_sound)) play_sound(coins_sound);
      sell_pack_item(slot, c.items[slot].charges);
    }
    for (item_record& item : c.items) set_item_marked(item, false);
  }
  sell_marking = 0;
  // The mode has to be restored before the talk test further down, which would otherwise still see
  // the inventory mode.
  game_mode = inventory_saved_mode;
  reset_all_timers();
  note_interface_change();
  close_window(window_inventory);
  clear_screen_particles();
  if (game_mode == mode_talk) shared_previous_mode = 0;
  if (main >= 0 && get_encumbrance(creatures[main]) > 1) {
    print_line("You are heavily encumbered. You won't be able to cast spells", message_warning);
    print_line("  or function well in combat until you take off some bulky armor.", message_warning);
  }
  clear_tutorial_state_3();
}

// Takes a click, a key or a pointer movement and offers it to the handlers in turn. With hover
// set, the aim is to find the rollover text rather than to move items.
void handle_inventory_click(int16_t x, int16_t y, int16_t key, int16_t hover) {
  if (game_mode != mode_inventory) return;
  const bool carrying = item_exists(carried_item);
  // OK does nothing while an item is carried, so this way out can't leave one on the pointer. With
  // a help page up, the first press closes just the page and the next one the screen.
  if (((in(x, y, ok_rect) && hover == 0) || key == 1) && !carrying) {
    play_sound(button_sound);
    if (inventory_help_page != 0)
      inventory_help_page = 0;
    else
      close_inventory_screen();
    return;
  }
  if (key == 1 || inventory_help_page != 0) return;
  if (count_nearby_items() > area_cell_count && hover == 0) {
    if (in(x, y, page_up_rect) && nearby_items_page > 0) {
      nearby_items_page--;
      // Moving x to -1 takes the click off the controls, so that it turns the page without also
      // reaching something else.
      x = -1;
    } else if (in(x, y, page_down_rect) && nearby_items_page < last_page) {
      nearby_items_page++;
      x = -1;
    }
  }
  if (inventory_kind == inventory_forge && in(x, y, combine_rect) && hover == 0) {
    // The product is written over carried_item, so combining with an item on the pointer would
    // destroy that item.
    if (carrying) {
      set_instruction("Put down the item on the cursor first.");
      return;
    }
    play_sound(button_sound);
    combine_forge_items();
    // The product may now be on the pointer, and the same click must not go on to put it down.
    x = -1;
  }
  char rollover[256] = {};
  bool used = false;
  if (!sell_marking) used = click_area(x, y, key, hover, rollover);
  if (used && hover && item_exists(carried_item)) return;  // the rollover stays as it was
  // The use buttons are tried before the slots because they lie inside them; the other way round,
  // a slot would take the click first.
  if (!used) used = click_use_buttons(x, y, hover);
  if (game_mode != mode_inventory) return;  // a use closed the screen
  if (!used) used = click_character_picture(x, y, hover);
  if (!used) used = click_equipment(x, y, hover, rollover);
  if (!used) used = click_carrying_slots(x, y, hover, rollover);
  // Hovering over nothing leaves rollover empty, which clears the old text. The shown text is
  // written only when it differs.
  if (hover && std::strncmp(rollover, inventory_rollover_text, sizeof rollover) != 0)
    std::snprintf(inventory_rollover_text, sizeof inventory_rollover_text, "%s", rollover);
  // A carried item must not stay hidden, or the ground view would leave it out once it was
  // dropped.
  set_item_hidden(carried_item, false);
}

void handle_inventory_right_click(int16_t x, int16_t y) {
  if (game_mode != mode_inventory || inventory_help_page != 0) return;
  const int16_t main = get_main_character();
  if (main < 0) return;
  const creature_record& c = creatures[main];
  for (int16_t slot = 0; slot < creature_item_count; ++slot)
    if (in(x, y, item_slot_rects[slot]) && item_exists(c.items[slot])) {
      play_sound(item_sound);
      open_item_info(c.items[slot], 0, slot);
      return;
    }
  // The area is not drawn during a sale, so its cells must not answer either.
  if (sell_marking) return;
  for (int16_t cell = 0; cell < area_cell_count; ++cell) {
    const int entry = 10 * nearby_items_page + cell;
    if (in(x, y, area_cell(cell)) && entry < nearby_item_limit && nearby_items[entry] >= 0) {
      open_item_info(ground_items[nearby_items[entry]], 1, cell);
      return;
    }
  }
}

void animate_pack_sparkles() {
  const int16_t main = get_main_character();
  if (inventory_help_page != 0 || main < 0) return;
  const RECT w = get_window_rect(window_inventory);
  const creature_record& c = creatures[main];
  for (int slot = 0; slot < creature_item_count; ++slot) {
    const item_record& item = c.items[slot];
    // Each slot rolls for itself on every call and only the value 16 lets it sparkle, which keeps
    // the effect rare.
    if (!item_exists(item) || random_range(1, 0, 64) != 16) continue;
    const int16_t t = item.item_type;
    const RECT& r = item_slot_rects[slot];
    // Both ranges are products in the forge's recipe table. They are tested first, so an enhanced
    // item among them shows this burst and not the one for enhancements.
    if ((t >= 298 && t <= 315) || (t >= 480 && t <= 485)) {
      burst_screen_particles_in_rect_at(w.left, w.top, r, 23, 0, 0, 20, 20, 10, 9);
      burst_screen_particles_in_rect_at(w.left, w.top, r, 23, 0, 0, 20, 20, 10, 9);
    } else if (item.augment > 0 && random_range(1, 0, 1) == 0) {
      burst_screen_particles_in_rect_at(w.left, w.top, r, 20, 0, 0, 20, 20, 6, 9);
      burst_screen_particles_in_rect_at(w.left, w.top, r, 20, 0, 0, 20, 20, 6, 9);
    }
  }
}

namespace {

RECT shrunk(RECT r, int by) {
  InflateRect(&r, -by, -by);
  return r;
}

RECT widened_label(RECT r, int dx, int dy) {
  OffsetRect(&r, dx, dy);
  r.right = r.left + 80;
  return r;
}

void draw_area(RECT window) {
  static const char* const labels[3] = {"On Ground:", "You Find:", "On Forge:"};
  draw_text_offset(window, widened_label(area_cell(0), 0, -20), labels[inventory_kind], 2, 14, text_r, text_g,
                   text_b);
  char line[16];
  for (int c = 0; c < area_cell_count; ++c) {
    const RECT cell = area_cell(c);
    frame_rect_offset(window, shrunk(cell, 1), text_r, text_g, text_b, 1);
    const int entry = 10 * nearby_items_page + c;
    const int16_t g = entry < nearby_item_limit ? nearby_items[entry] : -1;
    if (g >= 0 && g < ground_item_count && item_exists(ground_items[g])) {
      const item_record& item = ground_items[g];
      draw_item_icon(item, window, static_cast<int16_t>(c), 0);
      if (is_item_property(item))
        draw_text_offset(window, RECT{cell.right - 26, cell.top, cell.right - 14, cell.bottom}, "NY", 2, 10, text_r,
                         text_g, text_b);
      if (item.charges > 1) {
        RECT at = {cell.right - 12, cell.bottom - 13, cell.right, cell.bottom};
        // The count starts further left as it gets longer: 7 stays in place, 25 moves by 6 and 130
        // by 12, so the digits keep inside the cell.
        OffsetRect(&at, item.charges >= 100 ? -12 : item.charges >= 10 ? -6 : 0, 0);
        std::snprintf(line, sizeof line, "%d", item.charges);
        draw_text_offset(window, at, line, 2, 10, text_r, text_g, text_b);
      }
    }
    std::snprintf(line, sizeof line, "%c", 'a' + c);
    draw_text_shadowed_offset(window, RECT{cell.left + 1, cell.bottom - 16, cell.right - 18, cell.bottom}, line, 2,
                              10, 0);
  }
  if (count_nearby_items() > area_cell_count) {
    // The up arrow is left out on page 0, where there is nothing above; the down arrow is drawn on
    // every page of a long list.
    if (nearby_items_page > 0) draw_graphic_offset(window, dialog_graphic, up_face, page_up_rect, 1, 0, 0);
    draw_graphic_offset(window, dialog_graphic, down_face, page_down_rect, 1, 0, 0);
  }
}

void draw_slots(RECT window, const creature_record& c) {
  for (int16_t slot = 0; slot < creature_item_count; ++slot) {
    const RECT r = item_slot_rects[slot];
    frame_rect_offset(window, shrunk(r, 1), text_r, text_g, text_b, 1);
    fill_rect_offset(window, shrunk(r, 2), 7, 7, 7, 0.75f);
    const item_record& item = c.items[slot];
    if (item_exists(item)) {
      // While selling only the pack shows prices.
      const int16_t selling = sell_marking;
      // The shared flag is switched off only around this one draw call. It must be put back at
      // once, because the next slots and the click handlers read it too.
      if (slot < first_pack_slot) sell_marking = 0;
      draw_item_icon_for_trade(item, window, slot);
      sell_marking = selling;
    } else if (slot < first_pack_slot) {
      // An empty slot shows a faint outline from a strip of 32-pixel pictures spaced 33 apart, so
      // slot 2 reads x from 67 to 99.
      const RECT outline = {1 + 33 * slot, 384, 33 + 33 * slot, 416};
      set_draw_alpha(0.25f);
      draw_graphic_offset(window, interface_graphic, outline, RECT{r.left + 4, r.top + 4, r.left + 36, r.top + 36}, 1,
                          0, 0);
      // The alpha stays in force for later drawing, so it has to go back to 1 here.
      set_draw_alpha(1);
    }
  }
}

}  // namespace

void draw_inventory_screen(RECT window) {
  reset_draw_state();
  draw_graphic_offset(window, large_screen_background, RECT{0, 0, 658, 682}, RECT{0, 0, 658, 682}, 1, 0, 0);
  // The help page takes the place of the slots and texts, in step with the click handler, which
  // accepts only OK while it is up.
  if (inventory_help_page == forge_help_page) {
    draw_instruction_box(window, "You can use magical forges to combine items into more powerful items.",
                         "To combine items, drop them in the Forge area (to the upper right) and press the Combine "
                         "button. If the items in the forge can be combined, you will receive a new item.",
                         "To use an enhancement item on a weapon or piece of armor, place them both in the Forge area "
                         "and press Combine. You can only enhance any item once.",
                         "You can learn recipes for making valuable items by speaking to people in towns, or by "
                         "finding lost or obscure books.",
                         194, 0, 0);
    return;
  }
  const int16_t main = get_main_character();
  if (main < 0) return;
  const creature_record& c = creatures[main];
  char line[300];
  // The precision stops the read at creature_name_length, even if the name fills its field without
  // a closing zero.
  std::snprintf(line, sizeof line, "%.*s's Inventory:", creature_name_length, c.name);
  draw_text_offset(window, title_rect, line, 2, 18, text_r, text_g, text_b);
  if (!sell_marking) draw_area(window);
  draw_text_offset(window, widened_label(item_slot_rects[quick_slot_first], 22, -20), "Quick Use Items:", 2, 14,
                   text_r, text_g, text_b);
  const RECT pack_label = widened_label(item_slot_rects[first_pack_slot], 0, -22);
  draw_text_offset(window, pack_label, "Your Pack:", 2, 14, text_r, text_g, text_b);
  // Weights are held in tenths of a pound, and the division drops the remainder, so 257 is shown
  // as 25.
  std::snprintf(line, sizeof line, "Coins: %d    Wearing %d lbs.   Encumbered at %d lbs.", party.coins,
                get_equipped_weight(c) / 10, get_carry_capacity(c) / 10);
  const RECT coins = {pack_label.right + 35, pack_label.top + 3, pack_label.right + 335, pack_label.bottom + 3};
  draw_text_offset(window, coins, line, 2, 10, text_r, text_g, text_b);
  if (character_picture)
    draw_graphic_offset(window, character_picture, get_pict_rect(character_picture), picture_rect, 0, 0, 4);
  draw_slots(window, c);
  draw_graphic_offset(window, dialog_graphic, ok_face, ok_rect, 1, 0, 0);
  if (inventory_kind == inventory_forge)
    draw_graphic_offset(window, dialog_graphic, combine_face, combine_rect, 1, 0, 0);
  draw_text_offset(window, text_box_rect, inventory_rollover_text, 2, 12, text_r, text_g, text_b);
  // Both texts share one box: the rollover on top and the instruction 14 pixels below it.
  RECT instruction = text_box_rect;
  OffsetRect(&instruction, 0, 14);
  draw_text_offset(window, instruction, inventory_instruction_text, 0, 12, text_r, text_g, text_b);
}

void drop_carried_item() {
  const int16_t main = get_main_character();
  if (!item_exists(carried_item) || main < 0) return;
  const bool into_container = game_mode == mode_inventory && inventory_kind == inventory_container;
  if (into_container && !container_ok()) return;  // nowhere to put it: it stays carried
  location at = creatures[main].position.point;
  // An item for the container goes to the object's place and is hidden, so that it is listed as
  // contents. If placing fails, the flag is cleared again and the item stays carried.
  if (into_container) {
    at = objects[inventory_container_object].map_position.point;
    set_item_hidden(carried_item, true);
  }
  int16_t slot = -1;
  if (place_item_in_zone(carried_item, at.x, at.y, &slot, false)) {
    delete_item(carried_item);
    if (game_mode == mode_inventory) {
      // The new ground slot is added at the first free entry instead of rebuilding the list, which
      // keeps the entries without gaps.
      const int n = count_nearby_items();
      if (n < nearby_item_limit) nearby_items[n] = slot;
    }
  } else {
    set_item_hidden(carried_item, false);
  }
}

// Finds a home for the carried item when there is no main character, whom the other routines here
// need. Two full passes are made, so the item goes on the ground only when no party member in good
// order can pack it.
void keep_carried_item_without_main() {
  if (!item_exists(carried_item) || get_main_character() >= 0) return;
  for (int16_t n = 0; n < party_slot_count; ++n)
    if (char_ok(n) && give_item(creatures[n], carried_item)) {
      delete_item(carried_item);
      return;
    }
  for (int16_t n = 0; n < party_slot_count; ++n) {
    if (!char_ok(n)) continue;
    const location at = creatures[n].position.point;
    if (place_item_in_zone(carried_item, at.x, at.y, nullptr, true)) {
      delete_item(carried_item);
      return;
    }
  }
  // Nowhere to put it: it stays on the pointer rather than being lost.
}
