/*
 * Runs the button bar of the play screen: it decides what the buttons show, draws them, and turns
 * a click or a shortcut key into an action. update_action_buttons stores a picture code and a
 * state per button, taken from the main character, and both drawing and clicking work from those
 * arrays, so they reflect the last refresh. The code picks the picture, the label and the branch
 * taken in act_on_code; the state decides whether the button is dimmed, lit or pressable. A press
 * also starts a flash counter that count_down_button_presses lowers and the drawing reads.
 */
#include "ui/action_bar.h"

#include <cstdio>

#include "core/item_pictures.h"
#include "core/items.h"
#include "core/game_window.h"
#include "core/geometry.h"
#include "core/settings.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/movement.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "creatures/attacks.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/inventory.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/labels.h"
#include "draw/sound.h"
#include "ui/choice_dialog.h"
#include "ui/confirm_dialog.h"
#include "ui/creation_screen.h"
#include "ui/inventory_screen.h"
#include "ui/journal_screen.h"
#include "ui/key_state.h"
#include "ui/message_area.h"
#include "ui/message_area_draw.h"
#include "ui/play_input.h"
#include "ui/scroll_bar.h"
#include "ui/spell_choice.h"
#include "ui/window_slots.h"

// -1 means not filled in yet; draw_button_bar skips such a button.
int16_t action_button_codes[action_button_count] = {-1, -1, -1, -1, -1, -1, -1, -1,
                                                    -1, -1, -1, -1, -1, -1, -1, -1};
// 0 is normal, 1 is lit as the current default attack, 2 is dimmed. click_button_bar accepts only
// 0 and 1, so 2 and the initial -1 both leave a button dead.
int16_t action_button_states[action_button_count] = {-1, -1, -1, -1, -1, -1, -1, -1,
                                                     -1, -1, -1, -1, -1, -1, -1, -1};
int16_t side_button_pictures[side_button_count] = {-1, -1, -1, -1};
// Ticks left of the press flash, from flash_start down to 0; 0 means no flash.
int16_t button_press_flash[action_button_count] = {};
int16_t side_button_press_flash[side_button_count] = {};

namespace {

// Codes serve both as cell numbers in the picture grid (see button_picture) and as the action to
// run, so changing a value also changes the picture. Spell codes from spell_to_button start at 11
// and quick items take 60 to 63; a new fixed code has to stay clear of both.
constexpr int16_t code_weapon_default_empty = 0;
constexpr int16_t code_make_creation = 1;
constexpr int16_t code_journal = 2;
constexpr int16_t code_attack = 3;
constexpr int16_t code_get_items = 4;
constexpr int16_t code_empty_quick_spell = 9;
constexpr int16_t code_empty_quick_item = 59;
constexpr int16_t code_first_quick_item = 60;
constexpr int16_t code_spell_default_unset = 64;
constexpr int16_t code_weapon_default = 66;
// draw_press_flash has this length built into its fade formula, so the two must change together.
constexpr int16_t flash_start = 30;

// Relative to the bar's top left corner, like the other click and draw rectangles here. Entries 0
// and 1 are on the left side, 2 and 3 on the right.
constexpr RECT side_button_rects[side_button_count] = {
    {106, 23, 150, 67}, {106, 68, 150, 112}, {808, 23, 852, 67}, {808, 68, 852, 112}};
constexpr RECT peace_click_rect = {449, 100, 509, 160};
// 54 by 59, the same size as the two source pictures below, so the picture is drawn unscaled. The
// click area is kept apart and is slightly larger.
constexpr RECT peace_draw_rect = {451, 95, 505, 154};
constexpr RECT peace_picture_exploring = {423, 147, 477, 206};
constexpr RECT peace_picture_combat = {368, 147, 422, 206};
// Parts of the bar's rectangle that show the map through; clicks there go on below.
constexpr RECT see_through_rects[4] = {{0, 0, 104, 110}, {104, 0, 148, 22}, {811, 0, 855, 22}, {855, 0, 957, 110}};

RECT button_picture(int16_t code) {
  // The grid has 11 columns of 50-pixel cells with a pitch of 51. Code 60 is column 5, row 5,
  // which gives {256, 256, 306, 306}.
  return {code % 11 * 51 + 1, code / 11 * 51 + 1, code % 11 * 51 + 51, code / 11 * 51 + 51};
}

RECT side_picture(int16_t b) {
  // These pictures run down first, four to a column, with a pitch of 45. Picture 6 is column 1,
  // row 2, which gives {556, 91, 600, 135}.
  return {511 + 45 * (b / 4), 1 + 45 * (b % 4), 555 + 45 * (b / 4), 45 + 45 * (b % 4)};
}

// Takes its rectangle by value, so the constant tables passed in stay relative to the bar.
RECT moved(RECT r, const RECT& window) {
  OffsetRect(&r, window.left, window.top);
  return r;
}

// Goes from spell row to ability to name, checking both indexes. The empty string for a bad index
// lets callers print the result without a test; the pointer otherwise refers to library storage
// and is not to be freed.
const char* spell_name(int16_t spell) {
  if (spell < 0 || spell >= spell_row_count) return "";
  int16_t ability = spell_table[spell].ability;
  if (ability < 0 || ability >= scen_type_count) return "";
  return scen_library_2.ability_types[ability].ab_name;
}

bool item_in_slot(const creature_record& c, int slot) { return item_exists(c.items[slot]); }

// The red flash of a pressed button: up over the first half second, down over the second.
void draw_press_flash(const RECT& from, const RECT& to, int16_t flash) {
  if (flash <= 0) return;
  set_draw_tint(0, -31, -31);
  // The counter runs downwards, so a fresh press at 30 gives alpha 0, 15 gives 1, and 5 gives a
  // third.
  set_draw_alpha(flash < 15 ? flash / 15.0f : (30 - flash) / 15.0f);
  draw_graphic(dialog_graphic, from, to, 1, 6, 0);
  reset_draw_state();
}

void print_busy(const char* text) { print_line(text, 1); }

// False outside combat whatever active_char holds, so callers can use it as their only turn check.
bool other_char_active_in_combat(int16_t main_char) { return in_combat() && active_char != main_char; }

// Runs the action behind a code for main character m. The button number is needed as well, because
// the quick spell and quick item slots are worked out from it and the same spell code can stand on
// button 1 or on buttons 8 to 11.
void act_on_code(int button, int16_t code, int16_t m) {
  creature_record& c = creatures[m];
  switch (code) {
    case code_weapon_default_empty:
    case code_weapon_default:
      c.attack_with_spell = 0;
      add_message("Equipped Weapon is now Default Attack.");
      // State 1 means the help for choosing a default attack is showing. Choosing either the
      // weapon or the spell moves it to 2, which keeps update_action_buttons from showing it
      // again.
      if (party.tutorial_states[14] == 1) {
        party.tutorial_states[14] = 2;
        clear_help_bubbles();
      }
      return;
    case code_make_creation:
      if (c.action_state != 0) {
        print_busy("Create Creature: Finish current action first.");
        return;
      }
      // The new creature goes into the first free slot; the message below is reached only when
      // slots 0 to 7 are taken.
      for (int slot = 0; slot < 8; ++slot) {
        if (!char_ok(slot)) {
          open_creation_screen(game_mode, 0, static_cast<int16_t>(slot));
          return;
        }
      }
      print_busy("Create Creature: You can have a maximum of 7.");
      return;
    case code_journal:
      if (game_mode != 0) {
        print_busy("Journal: Finish what you're doing first.");
        return;
      }
      open_journal(game_mode, 3);
      return;
    case code_attack:
      if (game_mode != 0) {
        print_busy("Attack: Finish what you're doing first.");
        return;
      }
      add_message("Attack: Select a target.");
      game_mode = 4;
      return;
    case code_get_items:
      if (game_mode != 0) {
        print_busy("Get Items: Finish what you're doing first.");
      } else if (other_char_active_in_combat(m)) {
        print_busy("Get Items: Your main character must be active to get items.");
      } else {
        open_inventory_screen(c.position.point, 0, 0);
      }
      return;
    case 5: case 6: case 7: case 8:
      if (game_mode != 0) {
        print_busy("Cast Spell: Finish what you're doing first.");
      } else if (other_char_active_in_combat(m)) {
        print_busy("Cast Spell: Your character must be active.");
      } else if (get_encumbrance(m) >= 2) {
        print_busy("Cast Spell: You are too encumbered. (Take off some of your heavy armor.)");
      } else {
        game_mode = 0;
        // Codes 5 to 8 become dialog numbers 3 to 6.
        open_choice_dialog(static_cast<int16_t>(code - 2), 0);
      }
      return;
    case code_empty_quick_spell:
      // Buttons 8 to 11 stand for quick spell slots 0 to 3.
      open_spell_choice(game_mode, 0, static_cast<int16_t>(button - 8));
      return;
    case code_empty_quick_item:
      print_busy("Quick Use Item: Place items like pods and wands in the Quick Use slots on");
      print_busy("  the inventory page. Then you can easily use them from the main game screen.");
      return;
    case code_spell_default_unset:
      add_message("Default Attack Spell: Press this button to set your default attack");
      add_message("  to the last hostile spell you cast. This doesn't work until you cast");
      add_message("  an attack spell.");
      return;
    default:
      break;
  }
  if (code >= code_first_quick_item && code <= code_first_quick_item + 3) {
    if (game_mode != 0) {
      print_busy("Use Item: Finish what you're doing first.");
      return;
    }
    if (other_char_active_in_combat(m)) {
      add_message("Use Item: To use an item in combat, your character must be active.");
      return;
    }
    // Buttons 12 to 15 map to inventory slots 10 to 13, the same mapping update_action_buttons and
    // the icon drawing use.
    int slot = button - 2;
    // The code dates from the last refresh, so the slot may have been emptied since.
    if (!item_in_slot(c, slot)) return;
    // Weapons are equipped rather than used: they trade places with whatever is in slot 0.
    if (is_weapon_or_missile_weapon(c.items[slot])) {
      if (in_combat()) {
        // Points are counted in thousandths, so this is one action point. The test comes before
        // the swap, so a refusal leaves the items as they were. In combat active_char equals m
        // here, since the turn check above has passed.
        if (active_char < 0 || creatures[active_char].action_points < 1000) {
          print_busy("Get Items: You don't have enough action points.");
          return;
        }
        spend_action_points(active_char, 1000);
      }
      if (item_in_slot(c, 0)) {
        item_record held = c.items[0];
        c.items[0] = c.items[slot];
        c.items[slot] = held;
        add_message("Swap Weapons: You switch to a new weapon.");
      } else {
        c.items[0] = c.items[slot];
        // Clearing the source slot keeps the item from existing twice.
        c.items[slot] = item_record();
        add_message("Equip Weapon: You equip a new weapon.");
      }
      return;
    }
    // Only a check: the points are not deducted here.
    if (in_combat() && c.action_points < 3000) {
      add_message("Use Item: You need 3 action points to use an item.");
      return;
    }
    start_using_ability(m, -1, get_item_ability(c.items[slot]), static_cast<int16_t>(slot));
    return;
  }
  // A spell button.
  if (button == 1) {
    c.attack_with_spell = 1;
    char text[96];
    std::snprintf(text, sizeof text, "Default Attack is now %s.", spell_name(c.default_attack_spell));
    add_message(text);
    if (party.tutorial_states[14] == 1) {
      party.tutorial_states[14] = 2;
      clear_help_bubbles();
    }
    return;
  }
  if (button >= 8 && button <= 11) {
    if (other_char_active_in_combat(m)) {
      print_busy("Use Ability: Your character must be active.");
      return;
    }
    if (get_encumbrance(m) >= 2) {
      print_busy("Cast Spell: You are too encumbered. (Take off some of your heavy armor.)");
      return;
    }
    // Unlike the fixed buttons, a quick spell does not refuse when another mode is under way; it
    // drops that mode and goes on.
    game_mode = 0;
    int16_t spell = button_to_spell(code);
    if (spell < 0) return;
    // Casting one of spells 0 to 3 from a quick button also makes it the spell on button 1.
    // attack_with_spell is untouched, so a weapon default stays in force until button 1 is
    // pressed.
    if (spell <= 3) c.default_attack_spell = spell;
    start_using_ability(m, 1, spell_table[spell].ability, -1);
  }
}

}  // namespace

// Spells sit ten to a row in an eleven-column grid, so one cell is skipped after every ten. Spell
// 9 gives 20, spell 10 gives 22 and spell 39 gives 53. Returns -1 for a spell outside the table.
int16_t spell_to_button(int16_t spell) {
  if (spell < 0 || spell >= spell_row_count) return -1;
  return static_cast<int16_t>(11 + spell + spell / 10);
}

// Inverse of spell_to_button. Code 22 is 11 from the first, less one skipped cell, which gives
// spell 10. The skipped cells 21, 32 and 43 give -1, as does anything outside 11 to 53.
int16_t button_to_spell(int16_t code) {
  int16_t from_first = static_cast<int16_t>(code - 11);
  if (from_first < 0 || from_first > 42 || from_first % 11 == 10) return -1;
  return static_cast<int16_t>(from_first - from_first / 11);
}

// Has to run after a change to the main character's items, spells or combat state for the bar to
// follow. Without a main character the arrays keep their old contents.
void update_action_buttons() {
  int16_t m = get_main_character();
  if (m < 0) return;
  const creature_record& c = creatures[m];
  bool combat = in_combat();
  int16_t* codes = action_button_codes;
  int16_t* states = action_button_states;
  codes[0] = !combat ? code_make_creation : item_in_slot(c, 0) ? code_weapon_default : code_weapon_default_empty;
  states[0] = combat && c.attack_with_spell == 0 ? 1 : 0;
  int16_t default_spell = c.default_attack_spell;
  // An unset or out-of-range spell must be caught here, because default_spell is used as an index
  // further on.
  bool spell_set = default_spell >= 0 && default_spell < spell_row_count;
  codes[1] = !combat || !spell_set ? code_spell_default_unset : spell_to_button(default_spell);
  states[1] = 0;
  // Being uncastable outranks being selected: a chosen spell that can't be cast now is dimmed, not
  // lit.
  if (spell_set) states[1] = !can_cast_spell(default_spell) ? 2 : c.attack_with_spell == 1 ? 1 : 0;
  for (int button = 2; button <= 5; ++button) {
    codes[button] = static_cast<int16_t>(3 + button);
    bool knows_one = false;
    // Each of these four buttons covers ten spell rows, button 3 for example 10 to 19, and is
    // dimmed if none of them is known.
    for (int row = 10 * (button - 2); row < 10 * (button - 2) + 10; ++row) knows_one = knows_one || knows_spell(static_cast<int16_t>(row));
    states[button] = knows_one ? 0 : 2;
  }
  codes[6] = code_get_items;
  states[6] = 0;
  codes[7] = combat ? code_attack : code_journal;
  states[7] = 0;
  for (int button = 8; button <= 11; ++button) {
    int16_t spell = c.quick_spells[button - 8];
    bool set = spell >= 0 && spell < spell_row_count;
    codes[button] = set ? spell_to_button(spell) : code_empty_quick_spell;
    states[button] = set && !can_cast_spell(spell) ? 2 : 0;
  }
  for (int button = 12; button <= 15; ++button) {
    // Buttons 12 to 15 give codes 60 to 63 for filled slots.
    codes[button] = item_in_slot(c, button - 2) ? static_cast<int16_t>(48 + button) : code_empty_quick_item;
    states[button] = 0;
  }
  side_button_pictures[0] = 0;
  side_button_pictures[1] = 1;
  // Formations 0 to 3 use pictures 2 to 5, so the button shows the current formation.
  side_button_pictures[2] = static_cast<int16_t>(party.formation + 2);
  side_button_pictures[3] = 6;
  // sdf_in_range must come before the flag is read. Moving the state to 1 makes the help appear
  // once rather than on each refresh.
  if (combat && spell_set && party.tutorial_states[14] == 0 && sdf_in_range(0, 14) &&
      party.stuff_done_flags[0][14] > 0) {
    party.tutorial_states[14] = 1;
    show_tutorial_help(16);
  }
}

void draw_button_bar(const RECT& window) {
  int16_t m = get_main_character();
  if (m < 0) return;
  const creature_record& c = creatures[m];
  draw_graphic(button_bar_graphic, {1, 1, 957, 164}, {window.left, window.top, window.left + 956, window.top + 163}, 1, 0, 0);
  draw_message_area(window);
  for (int i = 0; i < action_button_count; ++i) {
    int16_t code = action_button_codes[i];
    if (code < 0) continue;
    RECT from = button_picture(code);
    RECT to = moved(action_button_rects[i], window);
    int16_t state = action_button_states[i];
    // The tint stays on until reset_draw_state at the end of the loop body; without that reset it
    // would carry over to the next button.
    if (state == 2) set_draw_tint(-15, -15, -15);
    draw_graphic(dialog_graphic, from, to, 1, 0, 0);
    if (state == 1) {
      set_draw_alpha(0.9f);
      // Draws the same picture again over itself in another draw mode, which marks the current
      // default attack.
      draw_graphic(dialog_graphic, from, to, 1, 6, 0);
      reset_draw_state();
    }
    // The state is 0 for these buttons even when the slot is empty, so the item test is what
    // prevents drawing an icon for nothing.
    if (state == 0 && i >= 12 && item_in_slot(c, i - 2)) draw_item_icon_small(c.items[i - 2], window, static_cast<int16_t>(i));
    if ((state == 0 || state == 1) && i == 0 && in_combat() && item_in_slot(c, 0))
      draw_item_icon_small(c.items[0], window, 0);
    draw_press_flash(from, to, button_press_flash[i]);
    reset_draw_state();
  }
  draw_graphic(interface_graphic, in_combat() ? peace_picture_combat : peace_picture_exploring,
               moved(peace_draw_rect, window), 1, 0, 0);
  for (int b = 0; b < 3; ++b) {  // the fourth side button is never drawn
    RECT from = side_picture(side_button_pictures[b] < 0 ? 0 : side_button_pictures[b]);
    RECT to = moved(side_button_rects[b], window);
    draw_graphic(dialog_graphic, from, to, 1, 0, 0);
    if (side_button_press_flash[b] > 0) {
      // Shrinking source and target by the same 2 pixels keeps the flash off the button's edge
      // without scaling the picture.
      InflateRect(&from, -2, -2);
      InflateRect(&to, -2, -2);
      draw_press_flash(from, to, side_button_press_flash[b]);
    }
  }
  if (show_button_labels)
    draw_button_labels(window);
  else
    draw_tutorial_hint(window);
}

namespace {

// A null text means the name depends on the item or spell and draw_button_labels has to look it
// up. shortcut_row is an index into the settings' shortcut arrays.
struct button_label_record {
  const char* text;
  int16_t shortcut_row;  // -1 none
};

button_label_record label_of(int button, int16_t code) {
  switch (code) {
    case 0: case 66: return {"Default: Weapon", 21};
    case 1: return {"Create Creature", 0};
    case 2: return {"Journal", 6};
    case 3: return {"Attack", 20};
    case 4: return {"Get Items", 5};
    case 5: return {"Battle Spell", 1};
    case 6: return {"Mental Spell", 2};
    case 7: return {"Blessing Spell", 3};
    case 8: return {"Healing Spell", 4};
    case 9: return {"Press to set Quick Spell.", -1};
    case 59: return {"Quick Use Item", -1};
    case 64: return {"Default: Spell", -1};
    default: break;
  }
  if (code >= 60 && code <= 63) return {nullptr, static_cast<int16_t>(13 + code - 60)};
  // Quick spell buttons 8 to 11 use rows 9 to 12. A spell on button 1 has no shortcut row.
  return {nullptr, button >= 8 && button <= 11 ? static_cast<int16_t>(9 + button - 8) : static_cast<int16_t>(-1)};
}

// "%s (%s)" with the row's shortcut name, or the text alone when it has none.
void with_shortcut(char* out, int size, const char* text, int16_t row) {
  // Starts empty so that row -1 falls through to the plain text.
  char key_name[32] = "";
  if (row >= 0) get_shortcut_name(settings.shortcut_keys[row], settings.shortcut_modifiers[row], key_name, sizeof key_name);
  if (key_name[0])
    std::snprintf(out, static_cast<size_t>(size), "%s (%s)", text, key_name);
  else
    std::snprintf(out, static_cast<size_t>(size), "%s", text);
}

void draw_label_line(int x1, int y1, int x2, int y2) {
  draw_line(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2), static_cast<int16_t>(y2), 31, 29, 29, 1.0f);
}

}  // namespace

// Draws a name above the buttons with a line down to each one, using the codes and states of the
// last refresh.
void draw_button_labels(const RECT& window) {
  int16_t m = get_main_character();
  if (!show_button_labels || m < 0) return;
  const creature_record& c = creatures[m];
  char text[128];
  for (int i = 0; i < action_button_count; ++i) {
    int16_t state = action_button_states[i];
    if (state < 0 || state > 2) continue;
    int16_t code = action_button_codes[i];
    RECT button = moved(action_button_rects[i], window);
    // Labels are stepped down 14 pixels per button so that neighbours don't overlap. Button 0 is
    // at 114 above the bar and button 7 at 16; button 8 starts again at the top.
    RECT label = {button.left, window.top - 114 + 14 * (i % 8), button.right, window.top - 100 + 14 * (i % 8)};
    button_label_record entry = label_of(i, code);
    char name[64] = "";
    if (entry.text) {
      std::snprintf(name, sizeof name, "%s", entry.text);
    } else if (code >= 60 && code <= 63) {
      // Code 60 is slot 10, matching the button-to-slot mapping in act_on_code.
      const item_record& item = c.items[code - 50];
      int16_t type = item.item_type;
      bool known = item_exists(item) && type >= 0 && type < scen_item_type_count;
      std::snprintf(name, sizeof name, "%s", known ? scen_library.item_types[type].it_name : "Quick Use Item");
    } else if (i == 1) {
      std::snprintf(name, sizeof name, "Default: %s", spell_name(c.default_attack_spell));
    } else {
      std::snprintf(name, sizeof name, "%s", spell_name(button_to_spell(code)));
    }
    draw_label_line(label.left + 15, label.bottom, label.left + 15, button.top);
    with_shortcut(text, sizeof text, name, entry.shortcut_row);
    draw_text_shadowed(label, text, 2, 10, 0);
  }
  RECT peace = moved(peace_click_rect, window);
  InflateRect(&peace, -8, 0);
  with_shortcut(text, sizeof text, exploring() ? "Start Combat" : "End Combat",
                exploring() ? shortcut_start_combat : shortcut_end_combat);
  draw_text_shadowed(peace, text, 0, 12, 0);
  RECT screen = {0, 0, screen_rect.right, screen_rect.bottom};
  const char* side_texts[2] = {"Save, Load, Quit (Escape", "Instructions"};
  for (int b = 0; b < 2; ++b) {
    RECT r = moved(side_button_rects[b], window);
    // Widens the 44-pixel button to a 114-pixel label and moves it to the left. That can run off
    // the screen, hence keep_rect_inside; the connecting line is drawn from the label's final
    // place.
    r.left -= 180;
    r.right -= 110;
    keep_rect_inside(r, screen);
    if (b == 0) {
      char key_name[32] = "";
      get_shortcut_name(settings.shortcut_keys[shortcut_save_quit_window],
                        settings.shortcut_modifiers[shortcut_save_quit_window], key_name, sizeof key_name);
      // side_texts[0] leaves its bracket open on purpose: with a key name it ends in ", key)",
      // otherwise in ")". In the second case the extra argument is simply ignored by snprintf.
      std::snprintf(text, sizeof text, key_name[0] ? "%s, %s)" : "%s)", side_texts[0], key_name);
    } else {
      with_shortcut(text, sizeof text, side_texts[1], shortcut_instructions);
    }
    draw_text_shadowed(r, text, 0, 12, 0);
    draw_label_line(r.right - 12, r.top + 10, window.left + 106, r.top + 10);
  }
  RECT formation = moved(side_button_rects[2], window);
  OffsetRect(&formation, 47, 8);
  // Mirror of the left labels: the 44-pixel button becomes a 109-pixel label to its right, and the
  // line runs back to the button's right edge at 852.
  formation.left += 80;
  formation.right += 145;
  RECT inset = screen;
  InflateRect(&inset, -5, -5);
  keep_rect_inside(formation, inset);
  with_shortcut(text, sizeof text, "Change Formation", shortcut_change_formation);
  draw_text_shadowed(formation, text, 0, 12, 0);
  draw_label_line(formation.left, formation.top + 10, window.left + 852, formation.top + 10);
}

// Handles a click at bar-relative x, y, or a shortcut when key is not negative: 0 to 15 for action
// buttons, 100 to 103 for side buttons, 110 for starting or ending combat. Returns false only for
// a mouse click on a see-through part, so the caller can pass it to the map; true means consumed,
// even if nothing happened.
bool click_button_bar(int x, int y, int key) {
  if (key < 0) {
    for (const RECT& r : see_through_rects)
      if (point_in_rect(x, y, r)) return false;
  }
  int16_t m = get_main_character();
  // While an item is being carried, the main character is down or map input is blocked, the bar
  // still swallows the click, so that it doesn't reach what lies below.
  if (m < 0 || creatures[m].health <= 0 || item_exists(carried_item) || map_input_blocked()) return true;
  // Puts the point outside the rectangles, so a shortcut can match by key alone wherever the mouse
  // is.
  if (key >= 0) x = -1000;
  // With control held, a click on a quick spell button chooses its spell instead of casting.
  // Everything else, shortcuts included, is swallowed here.
  if (control_held()) {
    for (int button = 8; button <= 11; ++button)
      if (point_in_rect(x, y, action_button_rects[button]))
        open_spell_choice(game_mode, 0, static_cast<int16_t>(button - 8));
    return true;
  }
  if (point_in_rect(x, y, peace_click_rect) || key == 110) {
    if (in_combat())
      request_end_combat();
    else
      start_combat(true);
    return true;
  }
  for (int i = 0; i < action_button_count; ++i) {
    if (!(point_in_rect(x, y, action_button_rects[i]) || key == i)) continue;
    if (action_button_states[i] != 0 && action_button_states[i] != 1) continue;
    play_sound(4);
    // Set before the action runs, so the press shows even when act_on_code only prints a refusal.
    button_press_flash[i] = flash_start;
    act_on_code(i, action_button_codes[i], m);
    return true;
  }
  for (int b = 0; b < side_button_count; ++b) {
    if (!(point_in_rect(x, y, side_button_rects[b]) || key == 100 + b)) continue;
    side_button_press_flash[b] = flash_start;
    if (b == 0) {
      open_game_menu();
    } else if (b == 1) {
      play_sound(10);
      open_journal(game_mode, 2);
    } else if (b == 2) {
      play_sound(10);
      // Steps through formations 0 to 3 and wraps from 3 back to 0.
      set_formation(static_cast<int16_t>((party.formation + 1) % 4));
    }
  }
  return true;
}

// Same effect as the control-click branch of click_button_bar, without needing the key held.
// Shortcuts do nothing here, and the click is consumed in any case.
bool set_quick_spell_click(int x, int y, int key) {
  int16_t m = get_main_character();
  if (m < 0 || creatures[m].health <= 0 || item_exists(carried_item) || map_input_blocked()) return true;
  if (key >= 0) return true;
  for (int button = 8; button <= 11; ++button)
    if (point_in_rect(x, y, action_button_rects[button])) open_spell_choice(game_mode, 0, static_cast<int16_t>(button - 8));
  return true;
}

// One call is one tick, so a flash lasts 30 calls. Stopping at 0 keeps the counters from running
// negative.
void count_down_button_presses() {
  for (int16_t& f : button_press_flash)
    if (f > 0) --f;
  for (int16_t& f : side_button_press_flash)
    if (f > 0) --f;
}
