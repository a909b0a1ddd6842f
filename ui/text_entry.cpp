/*
 * Opens a small popup over play or another window, takes one typed line in it and acts on that
 * line when OK is pressed. open_text_entry decides whether the popup may open, fills the shared
 * field with a starting text and keeps the mode to return to. handle_text_entry_click reads the
 * field, closes the popup and then acts by text_entry_kind: a rename, a code word or an amount of
 * a pack stack. The kind, slot and amount globals link the opening to that later act, so nothing
 * may change them in between.
 */
#include "ui/text_entry.h"

#include <cstdio>
#include <cstring>

#include "core/geometry.h"
#include "core/items.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/party.h"
#include "core/world_update.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "creatures/inventory.h"
#include "creatures/statistics.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "draw/sheet_cache.h"
#include "draw/sound.h"
#include "ui/creation_screen.h"
#include "ui/inventory_screen.h"
#include "ui/map_frame.h"
#include "ui/message_area.h"
#include "ui/window_slots.h"

int16_t text_entry_kind = 0;
int16_t text_entry_slot = 0;
// The upper limit take_amount holds the typed number to; 0 for the kinds that ask for no amount.
int16_t text_entry_amount = 0;
text_field_record name_entry_field;

namespace {

constexpr RECT prompt_rect = {42, 46, 299, 64};
// Relative to the window, like prompt_rect; open_text_entry shifts it to screen pixels because the
// field draws itself at its own rect.
constexpr RECT field_rect = {56, 94, 313, 115};
constexpr RECT ok_face = {1, 256, 51, 306};
constexpr RECT cancel_face = {52, 256, 102, 306};
// The most characters the field accepts; code_word_length replaces it at the code prompt.
constexpr int16_t name_length = 14;
constexpr int16_t code_word_length = 18;
constexpr int16_t picture_small_background = 141;
constexpr int16_t gift_item_type = 253;
constexpr int16_t selling_sound = 113;

// Indexed by text_entry_kind, so the order must follow the kind constants 0 to 4.
const char* const prompts[5] = {"New creation name:", "New character name:", "What do you want?",
                                "Pick up how many?", "Sell how many?"};

// The mode of the window below, given back on closing. Kept apart from
// shared_previous_mode: the character and creation screens under the entry
// hold theirs there and must still close to it.
int16_t text_entry_saved_mode = 0;

// The kinds that use the slot and the amount, and whose field takes digits only.
bool is_amount_kind(int16_t kind) { return kind == text_entry_pick_up_amount || kind == text_entry_sell_amount; }

// Asked both on opening and on OK, so a slot emptied in between is not renamed.
bool creation_slot_ok() {
  return creation_slot >= 0 && creation_slot < party_slot_count && creature_exists(creatures[creation_slot]);
}

// The main character's item of an amount entry; null when the slot holds none.
item_record* amount_item() {
  const int16_t main = get_main_character();
  if (main < 0 || text_entry_slot < 0 || text_entry_slot >= creature_item_count) return nullptr;
  item_record& item = creatures[main].items[text_entry_slot];
  return item_exists(item) ? &item : nullptr;
}

// The array reference gives snprintf the real size of the name, so a longer text is cut and still
// terminated.
void copy_name(char (&name)[creature_name_length], const char* typed) {
  std::snprintf(name, sizeof name, "%s", typed);
}

// Holds the typed number between 0 and the stack, then picks up or sells that many. With 20 in the
// stack, a typed 35 becomes 20 and counts as the whole stack. Picking up 5 puts 5 on the pointer
// and leaves 15 in the pack. When selling, 0 takes the mark off, 20 marks the stack, and a number
// between is sold at once.
void take_amount(int32_t typed) {
  item_record* item = amount_item();
  if (!item) return;
  // The stack cannot have grown while the entry was open, but it is read again.
  const int16_t amount = item->charges < text_entry_amount ? item->charges : text_entry_amount;
  const int16_t n = static_cast<int16_t>(typed < 0 ? 0 : (typed > amount ? amount : typed));
  if (text_entry_kind == text_entry_pick_up_amount) {
    // A second item on the pointer would be lost under the first.
    if (n <= 0 || item_exists(carried_item)) return;
    // The whole record is copied before its count is replaced, so the pointer's item keeps its
    // other properties; the copy must come before delete_item, which removes the source.
    carried_item = *item;
    carried_item.charges = n;
    if (n == amount)
      delete_item(*item);
    else
      item->charges = static_cast<int16_t>(amount - n);
    return;
  }
  play_sound(selling_sound);
  if (n == 0)
    set_item_marked(*item, false);
  else if (n == amount)
    set_item_marked(*item, true);  // sold whole when the inventory closes
  else
    sell_pack_item(text_entry_slot, n);
}

void print_notice(const char* line) { print_line(line, message_notice); }

// Reads one decimal number after blanks, held within 16 bits; false when none.
bool read_number(const char*& p, int16_t& out) {
  while (*p == ' ') p++;
  // Kept so that a lone sign gives the text back unread: p moves past blanks and sign only when a
  // digit follows.
  const char* start = p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') p++;
  if (*p < '0' || *p > '9') {
    p = start;
    return false;
  }
  int value = 0;
  // Digits past the limit are still consumed but no longer added, so value stays below 1000000 and
  // cannot overflow. "1234567" stops at 123456 and is then held to 32767.
  for (; *p >= '0' && *p <= '9'; p++)
    if (value < 100000) value = value * 10 + (*p - '0');
  if (negative) value = -value;
  out = static_cast<int16_t>(value < -32768 ? -32768 : (value > 32767 ? 32767 : value));
  return true;
}

// "flg", one separator, then row, column and value: the flag is set only
// when all three were given, through the checked setter, the value as a byte.
void flag_word(const char* typed) {
  // The test for an end after "flg" keeps typed + 4 from pointing past the terminator.
  if (std::strncmp(typed, "flg", 3) != 0 || typed[3] == 0) return;
  const char* p = typed + 4;
  int16_t row = 0, column = 0, value = 0;
  if (!read_number(p, row) || !read_number(p, column) || !read_number(p, value)) return;
  // "flg 100 0 70" sets row 100, column 0 to 70. Only the low byte of the value is kept: 300
  // becomes 44 and -1 becomes 255.
  set_sdf(row, column, static_cast<int16_t>(value & 0xFF));
}

// Calls the function for each party slot that char_ok accepts; the party-wide code words go
// through it.
template <typename each_fn>
void for_each_party_member(each_fn each) {
  for (int i = 0; i < party_slot_count; i++)
    if (char_ok(i)) each(creatures[i]);
}

// Inside a dungeon, one with on_world_map below 0, it requests zone 3 at entrance 3 through the
// pending fields. Elsewhere it tries the first of the four exits that has a neighbour and no
// other; without a neighbour nothing happens.
void leave_zone_word() {
  const int16_t zone = party.current_zone_num;
  if (zone < 0 || zone >= max_zones) return;
  const world_zone_entry_record& entry = campaign.world_zones[zone];
  if (entry.on_world_map < 0) {
    print_notice("Leave Zone: When in a dungeon, this code returns you to the Foundry.");
    pending_zone = 3;
    pending_zone_entrance = 3;
    party.world_map_half = 0;
    return;
  }
  for (int16_t exit = 0; exit < 4; exit++)
    if (entry.neighbours[exit] >= 0) {
      try_leave_zone(exit);
      return;
    }
}

void forget_crimes_word() {
  // Row and column pairs, each set to 0 below; the crime levels are cleared separately.
  static const int8_t flags[][2] = {{1, 6},  {5, 3},  {4, 4},  {8, 4},  {11, 1}, {35, 1}, {22, 1},
                                    {17, 4}, {20, 7}, {21, 1}, {23, 3}, {24, 1}, {31, 2}, {34, 1},
                                    {38, 6}, {41, 3}, {44, 4}, {45, 5}, {48, 6}, {51, 1}, {52, 5},
                                    {58, 5}, {60, 3}, {67, 5}, {75, 1}};
  print_notice("All of your lesser crimes have been forgotten and the towns won't");
  print_notice("  attack you. (Some major crimes, like stealing artifacts or killing");
  print_notice("  major characters, can't be forgotten).");
  for (const auto& f : flags) set_sdf(f[0], f[1], 0);
  for (uint8_t& level : party.crime_level) level = 0;
}

void where_am_i_word() {
  const int16_t zone = party.current_zone_num;
  char line[128];
  // The precision limits how much of the zone name is read, so a name that fills its array needs
  // no terminator.
  std::snprintf(line, sizeof line, "You are in Zone %d, %.*s.", zone, zone_name_length, loaded_zone.name);
  print_notice(line);
  const int16_t main = get_main_character();
  // Without a main character only the zone line is printed.
  if (main < 0) return;
  const location tile = creatures[main].position.tile;
  std::snprintf(line, sizeof line, "  PC location: X = %d, Y = %d.", tile.x, tile.y);
  print_notice(line);
}

}  // namespace

// The tests are separate ifs, not a chain, and flag_word sees the text first. The main character
// is looked up once, before any word acts.
void run_code_words(const char* typed) {
  if (!typed) return;
  const int16_t main = get_main_character();
  flag_word(typed);
  if (strings_equal(typed, "ls")) flush_loaded_sheets(1, 1);
  if (strings_equal(typed, "tribusolk"))
    for_each_party_member([](creature_record& c) {
      heal_creature(c, 500, false);
      cure_creature(c, 500, false);
    });
  if (strings_equal(typed, "quondelfib"))
    for_each_party_member([](creature_record& c) { restore_energy_essence(c, 200, 200, false); });
  if (strings_equal(typed, "marvokint"))
    for_each_party_member([](creature_record& c) {
      // Blessing, haste and the invisible shield.
      static const int16_t statuses[3] = {0, 1, 8};
      for (int16_t status : statuses) add_status_effect(c, 10, status, false, 100);
    });
  if (strings_equal(typed, "bludvarn")) leave_zone_word();
  if (strings_equal(typed, "yorgatimbrel")) forget_crimes_word();
  if (strings_equal(typed, "fanquidol")) {
    print_notice("The shredbugs in the Secret Laboratory have now been reset. You will");
    print_notice("  need to go back and either destroy or free them again. If this isn't");
    print_notice("  what you want, do not save this game.");
    set_sdf(100, 13, 0);
    set_sdf(29, 18, 0);
  }
  if (strings_equal(typed, "zobrint")) award_experience(500, 25, true);
  if (strings_equal(typed, "wumpfadorkist")) clear_zone(party.current_zone_num);
  if (strings_equal(typed, "tervolquin") && main >= 0) give_item_of_type(creatures[main], gift_item_type);
  if (strings_equal(typed, "skrendu")) {
    print_notice("Ka-Ching!");
    change_coins(500);
  }
  if (strings_equal(typed, "obnaquistra")) {
    // The same flag as "durmfelocky" sets to 130, so the later of the two words replaces the
    // earlier one's standing.
    set_sdf(100, 0, 70);
    print_notice("Your reputation with the rebels is greatly improved.");
    print_notice("  (Note that this doesn't affect any crimes that you have committed.)");
  }
  if (strings_equal(typed, "durmfelocky")) {
    set_sdf(100, 0, 130);
    print_notice("It is now as if you had been helping the Rivaduz all along.");
    print_notice("  (Note that this doesn't affect any crimes that you have committed.)");
  }
  if (strings_equal(typed, "prandivok")) {
    automap_show_all_characters = 1;
    print_notice("All characters will now show up on your automap.");
  }
  if (strings_equal(typed, "kelvosparinth")) {
    automap_show_all_characters = 0;
    print_notice("Only characters you can see will show up on your automap.");
  }
  if (strings_equal(typed, "gontrevu") || strings_equal(typed, "whereami")) where_am_i_word();
  // Switches on and off with the same word, unlike the character display above, which has one word
  // for each.
  if (strings_equal(typed, "flarnidoquet")) automap_show_nav_links = automap_show_nav_links ? 0 : 1;
}

// Refuses an unknown kind, a mode other than plain play or the three listed windows, and an amount
// for an empty slot. These refusals come before the popup opens and before the mode changes, so a
// refused call leaves the game where it was.
void open_text_entry(int16_t previous_mode, int16_t kind, int16_t slot) {
  if (kind < text_entry_creation_name || kind > text_entry_sell_amount) return;
  if (!no_window_open() && game_mode != mode_inventory && game_mode != mode_skill_points &&
      game_mode != mode_creation)
    return;
  if (!popup_can_open(window_text_entry)) return;
  // Zeroed, so the code prompt, or a name with no creature behind it, starts with an empty field.
  char initial[32] = {};
  int16_t amount = 0;
  if (kind == text_entry_creation_name) {
    if (creation_slot_ok()) std::snprintf(initial, sizeof initial, "%s", creatures[creation_slot].name);
  } else if (kind == text_entry_character_name) {
    const int16_t main = get_main_character();
    if (main >= 0) std::snprintf(initial, sizeof initial, "%s", creatures[main].name);
  } else if (is_amount_kind(kind)) {
    // Set before amount_item is called, because that function reads the slot from here.
    text_entry_slot = slot;
    item_record* item = amount_item();
    if (!item) return;  // an amount of nothing
    amount = item->charges;
    std::snprintf(initial, sizeof initial, "%d", amount);
  }
  text_entry_amount = amount;
  open_popup_window(window_text_entry, small_screen_width, small_screen_height, 0, 0);
  RECT field = field_rect;
  // Read after the popup is opened, so that the field is placed by the window's actual position.
  const RECT window = get_window_rect(window_text_entry);
  OffsetRect(&field, window.left, window.top);
  place_text_field(name_entry_field, 0, static_cast<int16_t>(field.left), static_cast<int16_t>(field.top),
                   static_cast<int16_t>(field.right), static_cast<int16_t>(field.bottom), initial,
                   kind == text_entry_code_prompt ? code_word_length : name_length, 12);
  // Set on every opening, since place_text_field leaves the flag alone: a name entry after an
  // amount entry would otherwise refuse letters.
  set_text_field_digits_only(name_entry_field, is_amount_kind(kind) ? 1 : 0);
  text_entry_saved_mode = previous_mode;
  text_entry_kind = kind;
  if (!small_screen_background) load_pict(small_screen_background, picture_small_background, 0);
  game_mode = mode_text_entry;
}

// Gives the saved mode back only while the entry still holds the mode, so a mode set meanwhile is
// not overwritten. The kind, slot and amount are not reset here; the OK handling still needs them.
void close_text_entry() {
  if (game_mode == mode_text_entry) game_mode = text_entry_saved_mode;
  reset_all_timers();
  close_window(window_text_entry);
}

void handle_text_entry_click(int16_t x, int16_t y, int16_t key) {
  if (game_mode != mode_text_entry) return;
  const bool mouse = key == -1;
  if (key == 100 || (mouse && point_in_rect(x, y, small_screen_rects[1]))) {
    play_sound(4);
    char typed[sizeof name_entry_field.entry_text];
    // Text and number are both taken before closing. The action follows the close, so it runs in
    // the mode of the window below, and a mode change it makes is not undone by the close.
    get_text_field_text(name_entry_field, typed, sizeof typed);
    const int32_t number = get_text_field_number(name_entry_field);
    close_text_entry();
    switch (text_entry_kind) {
      case text_entry_creation_name:
        if (creation_slot_ok()) copy_name(creatures[creation_slot].name, typed);
        break;
      case text_entry_character_name: {
        const int16_t main = get_main_character();
        if (main >= 0) copy_name(creatures[main].name, typed);
        break;
      }
      case text_entry_code_prompt:
        run_code_words(typed);
        break;
      // Kinds 3 and 4, as open_text_entry lets no others through.
      default:
        take_amount(number);
        break;
    }
    return;
  }
  if (key == 101 || (mouse && point_in_rect(x, y, small_screen_rects[2]))) {
    play_sound(4);
    close_text_entry();
  }
}

// The background goes first and the field last, so the typed text lies on top. All but the field
// are placed relative to the window.
void draw_text_entry(const RECT& window) {
  const RECT whole = small_screen_rects[0];
  if (small_screen_background) draw_graphic_offset(window, small_screen_background, whole, whole, 1, 0, 0);
  // Keeps the index within prompts; a kind out of range shows the first prompt.
  const int16_t kind = text_entry_kind >= 0 && text_entry_kind <= 4 ? text_entry_kind : 0;
  draw_text_offset(window, prompt_rect, prompts[kind], 2, 14, 28, 28, 31);
  draw_graphic_offset(window, dialog_graphic, ok_face, small_screen_rects[1], 1, 0, 0);
  draw_graphic_offset(window, dialog_graphic, cancel_face, small_screen_rects[2], 1, 0, 0);
  draw_text_field(name_entry_field);
}
