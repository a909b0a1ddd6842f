/*
 * Runs the shop window, where the main character buys items and trains statistics. begin_shop_mode
 * checks the request, stores the shop's settings in globals, fills stock that was never filled and
 * opens the window. draw_shop and handle_shop_click then decode the same places of
 * party.shop_stock and use the same price functions, so what a row shows is what a click on it
 * costs. Purchases change the stock and the party's coins directly and report through
 * shop_description, which the next draw shows. close_shop gives game_mode back the value saved at
 * opening.
 */
#include "ui/shop_screen.h"

#include <cstdio>
#include <cstring>

#include "core/geometry.h"
#include "core/item_pictures.h"
#include "core/item_ledger.h"
#include "core/items.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/party.h"
#include "core/text_tables.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/inventory.h"
#include "creatures/statistics.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "draw/sound.h"
#include "ui/item_info.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"
#include "ui/window_slots.h"

// Tenths of the base price: level 0 asks 60 percent, level 2 the full price and level 6 asks 220
// percent.
const int16_t shop_cost_multipliers[shop_cost_levels] = {6, 8, 10, 12, 14, 17, 22};
const char* const shop_cost_names[shop_cost_levels] = {
    "Extremely Cheap", "Very Reasonable", "Pretty Average", "Slightly Expensive",
    "Expensive",       "Exorbitant",      "Utterly Ridiculous",
};
// 0: no trainer teaches the statistic.
const int16_t training_base_prices[100] = {
    2000, 2000, 2000, 2000, 1500, 1500, 1000, 1000, 0,    1500,  // 0-9
    1500, 1500, 1700, 0,    0,    2000, 2000, 2000, 1500, 0,     // 10-19
    1500, 1500, 1500, 0,    0,    0,    0,    0,    0,    0,     // 20-29
    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,     // 30-39
    30,   80,   200,  300,  400,  500,  1300, 1500, 1600, 1700,  // 40-49
    30,   80,   200,  300,  400,  500,  1000, 1300, 1400, 1600,  // 50-59
    30,   80,   200,  300,  400,  500,  1100, 1400, 1500, 1800,  // 60-69
    30,   80,   200,  300,  400,  500,  1200, 1200, 1300, 1500,  // 70-79
    200,  400,  1000, 1500, 2000, 150,  450,  800,  1400, 1800,  // 80-89
    150,  500,  800,  1200, 1700, 0,    0,    0,    0,    0,     // 90-99
};

// begin_shop_mode writes it only after its checks have passed, so a refused call cannot lose the
// mode that close_shop has to restore.
int16_t shop_saved_mode = 0;
int16_t current_shop = 0;
int16_t shop_cost_adjustment = 0;
// Above 0 it lets draw_shop show the sell text; the prices of the goods do not depend on it.
int16_t shop_sell_value = 0;
char shop_title[256] = {};
char shop_intro[256] = {};
char shop_description[256] = {};
char shop_sell_text[256] = {};

namespace {

constexpr int16_t text_r = 28, text_g = 28, text_b = 31;
constexpr int16_t training_icon_type = 212;
constexpr int16_t item_type_count = 500;
constexpr int16_t first_training_code = 500;
constexpr int sold_item_places = 20;  // sold items go only into the first places
constexpr int16_t stat_limit = 30;    // no statistic rises above it
constexpr RECT ok_face = {1, 256, 51, 306};
constexpr RECT buy_face = {511, 273, 556, 291};
constexpr RECT buy_face_unusable = {511, 372, 556, 390};
constexpr RECT title_rect = {40, 31, 340, 55};
constexpr RECT intro_rect = {63, 60, 583, 140};
constexpr RECT price_level_rect = {46, 555, 385, 572};
constexpr RECT coins_rect = {443, 607, 556, 635};

// The values are column indexes into shop_row_rects, so they cannot be renumbered without that
// table.
enum shop_row_part { part_icon = 0, part_name = 1, part_price = 2, part_buy = 4 };

// Takes a 64-bit price so that the range is applied to the true product and not to one that has
// already wrapped. The upper limit of 30000 also lets the callers pass -price on as an int16_t.
int32_t hold_to_coins(int64_t price) {
  if (price < 0) return 0;
  if (price > max_coins) return max_coins;
  return static_cast<int32_t>(price);
}

// A level out of range counts as 10, the plain price, so the table is not read past its end.
// draw_shop falls back to name 2 in the same case, which is the level with multiplier 10.
int16_t multiplier(int16_t cost_adjustment) {
  if (cost_adjustment < 0 || cost_adjustment >= shop_cost_levels) return 10;
  return shop_cost_multipliers[cost_adjustment];
}

// The stock holds only type numbers, while pricing, naming and icon drawing take an item, so a
// temporary one is built for them.
item_record new_item_of_type(int16_t type) {
  item_record item;
  init_item(item, type, false, 0);
  return item;
}

bool in_part(int16_t x, int16_t y, int row, int part) { return point_in_rect(x, y, shop_row_rects[row][part]); }

bool on_description(int16_t x, int16_t y, int row) {
  return in_part(x, y, row, part_icon) || in_part(x, y, row, part_name) || in_part(x, y, row, part_price);
}

// True while the main character can still train the statistic here.
bool may_train(const creature_record& c, int16_t stat) {
  // These are the limits train applies as well, so the button is greyed exactly where train would
  // refuse for a reason other than coins or a missing main character.
  return c.stat_gains[stat] < 2 && c.statistics[stat] < stat_limit;
}

// The item is handed over before the coins are taken, so a full pack costs nothing and leaves the
// stock alone. Too few coins end the call without a message; the button is then drawn in its
// unusable face.
void buy_item(int row, const shop_entry_record& e, int32_t price) {
  const int16_t main = get_main_character();
  if (main < 0 || price > party.coins) return;
  const item_record bought = new_item_of_type(e.what);
  if (!give_item(creatures[main], bought)) {
    set_shop_description("Not enough room in pack.");
    return;
  }
  note_item_made(bought, item_bought);
  play_sound(112);
  change_coins(static_cast<int16_t>(-price));
  record_shop_transaction(static_cast<int16_t>(price));
  int16_t& place = party.shop_stock[current_shop][row];
  // Each piece beyond the first is worth 1000 in the code: 2120 is three of type 120 and becomes
  // 1120, while a plain 120 is the last one and becomes -1, empty. From a count of 27 on the place
  // is left as it is.
  if (e.count < unlimited_stock) place = place < 1000 ? -1 : static_cast<int16_t>(place - 1000);
  set_shop_description("You buy an item.");
}

// Both refusals come before any coins move. The stock place stays as it was after a training, so
// it is the character's stat_gains, not the stock, that limits how often a statistic can be
// trained.
void train(const shop_entry_record& e, int32_t price) {
  const int16_t main = get_main_character();
  if (main < 0 || price > party.coins) return;
  creature_record& c = creatures[main];
  const int16_t s = e.what;
  if (c.stat_gains[s] >= 2) {
    set_shop_description("You've already trained twice in this.");
    return;
  }
  if (c.statistics[s] >= stat_limit) {
    set_shop_description("You can't improve this skill any further.");
    return;
  }
  // Counted as a gain: the statistic and its levels bought each rise by 1.
  alter_creature_stat(c, s, 1, false, true);
  play_sound(112);
  change_coins(static_cast<int16_t>(-price));
  char line[256];
  // stat_gains already includes this training, so 1 means that one more is left and 2 that none
  // is.
  std::snprintf(line, sizeof line,
                c.stat_gains[s] == 1 ? "You train in a skill. You can improve this skill at a trainer once more. "
                                       "(Skill is now %d)"
                                     : "You train in a skill. You can no longer improve this skill at a trainer. "
                                       "(Skill is now %d)",
                static_cast<int>(c.statistics[s]));
  set_shop_description(line);
}

void draw_buy_button(RECT window, int row, bool usable) {
  draw_graphic_offset(window, dialog_graphic, usable ? buy_face : buy_face_unusable, shop_row_rects[row][part_buy], 1,
                      0, 0);
}

void draw_entry_icon(RECT window, int row, const item_record& item) {
  draw_item_icon(item, window, static_cast<int16_t>(row), 1);
}

void draw_entry(RECT window, int row, const shop_entry_record& e) {
  char line[300];
  const int16_t main = get_main_character();
  if (e.kind == 1) {
    const item_record item = new_item_of_type(e.what);
    const int32_t price = shop_item_price(e.what, shop_cost_adjustment);
    draw_entry_icon(window, row, item);
    char name[256];
    get_item_description(item, name, 0);
    draw_text_offset(window, shop_row_rects[row][part_name], name, 2, 12, text_r, text_g, text_b);
    std::snprintf(line, sizeof line, "Costs %d.", static_cast<int>(price));
    draw_text_offset(window, shop_row_rects[row][part_price], line, 2, 12, text_r, text_g, text_b);
    // Only the coins decide here. Whether the pack has room is found out by give_item at the
    // click.
    draw_buy_button(window, row, party.coins >= price);
    // From 25 pieces up no number is drawn over the icon, a little before the 27 at which a stock
    // stops running out.
    if (e.count < 25) {
      RECT count = shop_row_rects[row][part_icon];
      OffsetRect(&count, 19, 15);
      std::snprintf(line, sizeof line, "%d", static_cast<int>(e.count));
      draw_text_shadowed_offset(window, count, line, 2, 9, 0);
    }
    return;
  }
  const int32_t price = shop_training_price(e.what, shop_cost_adjustment);
  draw_entry_icon(window, row, new_item_of_type(training_icon_type));
  char name[text_row_width];
  // In table 3 the names start at row 1 and the descriptions at row 100, so statistic 5 has its
  // name in row 6 and its description in row 105.
  text(name, 3, e.what + 1);
  // Without a main character the row still reads as "Learn", and the test of main in the button
  // call below keeps creatures from being read at a negative index.
  const bool learn = main < 0 || creatures[main].statistics[e.what] == 0;
  std::snprintf(line, sizeof line, learn ? "Learn %s" : "Improve %s", name);
  draw_text_offset(window, shop_row_rects[row][part_name], line, 2, 10, text_r, text_g, text_b);
  std::snprintf(line, sizeof line, "Costs %d.", static_cast<int>(price));
  draw_text_offset(window, shop_row_rects[row][part_price], line, 2, 10, text_r, text_g, text_b);
  draw_buy_button(window, row, main >= 0 && party.coins >= price && may_train(creatures[main], e.what));
}

}  // namespace

// Splits a stock code into a type and 1000 for each piece beyond the first: 3120 is four of type
// 120, and 512 is training in statistic 12. Negative codes and remainders from 600 to 999 return
// the empty default record. The shop table counts differently, with 1000 for the first piece
// already, so its values must pass through fill_shop_stock before they are decoded here.
shop_entry_record decode_shop_entry(int16_t value) {
  shop_entry_record e;
  if (value < 0) return e;
  const int16_t t = static_cast<int16_t>(value % 1000);
  const int16_t n = static_cast<int16_t>(value / 1000 + 1);
  if (t < item_type_count) {
    e.kind = 1;
    e.what = t;
    e.count = n;
  } else if (t - first_training_code < 100) {
    e.kind = 2;
    e.what = static_cast<int16_t>(t - first_training_code);
    e.count = 1;
  }
  return e;
}

void fill_shop_stock() {
  for (int shop = 0; shop < shop_table_rows && shop < shop_count; ++shop) {
    int16_t* stock = party.shop_stock[shop];
    const int16_t* row = shop_table[shop];
    // Field 24 is not a stock place. It is copied from the table at the end, and a value other
    // than -1 there marks the row as filled even after its first place has sold out. Rows whose
    // table entry starts with -1 are passed over.
    if (stock[0] != -1 || stock[24] != -1 || row[0] == -1) continue;
    // Changes the table's coding into that of the stock: 120 becomes 28120, which decodes to 29
    // pieces and so counts as unlimited; 3120 becomes 2120, three pieces; 512 stays as it is.
    for (int i = 0; i < shop_entry_count; ++i) {
      const int16_t e = row[i];
      if (e < 0) stock[i] = -1;
      else if (e < 500) stock[i] = static_cast<int16_t>(e + 28000);
      else if (e < 1000) stock[i] = e;
      else stock[i] = static_cast<int16_t>(e - 1000);
    }
    stock[24] = row[24];
  }
}

// The multiplication comes before the division, so the fraction is dropped only once: a value of
// 27 at level 0 gives 162 / 10 = 16.
int32_t shop_item_price(int16_t item_type, int16_t cost_adjustment) {
  const item_record item = new_item_of_type(item_type);
  return hold_to_coins(static_cast<int64_t>(get_item_value_wide(item)) * multiplier(cost_adjustment) / 10);
}

// A statistic outside the table costs max_coins instead of reading past its end. A base price of
// 1300 at level 4 gives 1300 * 14 / 10 = 1820.
int32_t shop_training_price(int16_t stat, int16_t cost_adjustment) {
  if (stat < 0 || stat >= 100) return max_coins;
  return hold_to_coins(static_cast<int64_t>(training_base_prices[stat]) * multiplier(cost_adjustment) / 10);
}

void begin_shop_mode(int16_t previous_mode, int16_t shop, int16_t cost_adjustment, int16_t sell_value,
                     const char* title, const char* intro) {
  // A second call while the shop is open (one script run may ask twice)
  // changes nothing, and a shop opens only in play.
  if (game_mode == mode_shop || window_is_open(window_shop)) return;
  if (screen_mode != screen_exploring && screen_mode != screen_combat) return;
  if (shop < 0 || shop >= shop_count) {
    print_line("Shop Error: Shop out of range called.", message_warning);
    return;
  }
  if (cost_adjustment < 0 || cost_adjustment >= shop_cost_levels) {
    print_line("Shop Error: Shop cost adjustment out of range.", message_warning);
    return;
  }
  // This is the last check before any state changes. Without it game_mode could become mode_shop
  // with no window on the screen.
  if (!popup_slot_free()) {
    print_line("Error: No room for another window.", message_warning);
    return;
  }
  select_char(get_main_character());
  shop_saved_mode = previous_mode;
  if (!large_screen_background) load_pict(large_screen_background, 143, 0);
  current_shop = shop;
  shop_cost_adjustment = cost_adjustment;
  shop_sell_value = sell_value;
  // Passing the text through "%s" prints percent signs in it as they are and cuts it at 255
  // characters; a null pointer gives an empty text.
  std::snprintf(shop_title, sizeof shop_title, "%s", title ? title : "");
  std::snprintf(shop_intro, sizeof shop_intro, "%s", intro ? intro : "");
  set_shop_description("Select the name of an item or ability to get a description.");
  shop_sell_text[0] = 0;
  fill_shop_stock();
  game_mode = mode_shop;
  open_popup_window(window_shop, large_screen_width, large_screen_height, 0, 0);
}

// Does nothing unless the shop is the current mode. The timers are reset so that the time spent in
// the shop is not counted by them.
void close_shop() {
  if (game_mode != mode_shop) return;
  game_mode = shop_saved_mode;
  reset_all_timers();
  close_window(window_shop);
  shared_previous_mode = 0;
}

void handle_shop_click(int16_t x, int16_t y, int16_t key) {
  if (game_mode != mode_shop) return;
  if (key == 100 || (key == -1 && point_in_rect(x, y, large_screen_rects[1]))) {
    play_sound(4);
    close_shop();
  }
  // Keys stop here; only mouse clicks are compared with the rows.
  if (key != -1) return;
  for (int row = 0; row < shop_entry_count; ++row) {
    const shop_entry_record e = decode_shop_entry(party.shop_stock[current_shop][row]);
    if (e.kind == 0) continue;
    if (e.kind == 1) {
      const int32_t price = shop_item_price(e.what, shop_cost_adjustment);
      if (on_description(x, y, row)) {
        play_sound(10);
        // An item's details go to open_item_info, so the shop's own description is emptied. A
        // training has its text put there instead.
        shop_description[0] = 0;
        open_item_info(new_item_of_type(e.what), 1, -1);
        return;
      }
      // A greyed button still takes the click, which is why buy_item and train test the coins and
      // limits again themselves.
      if (in_part(x, y, row, part_buy)) buy_item(row, e, price);
      continue;
    }
    const int32_t price = shop_training_price(e.what, shop_cost_adjustment);
    if (on_description(x, y, row)) {
      play_sound(10);
      text(shop_description, 3, e.what + 100);
      return;
    }
    if (in_part(x, y, row, part_buy)) train(e, price);
  }
}

void draw_shop(RECT window) {
  reset_draw_state();
  draw_graphic_offset(window, large_screen_background, RECT{0, 0, 658, 682}, RECT{0, 0, 658, 682}, 1, 0, 0);
  draw_graphic_offset(window, dialog_graphic, ok_face, large_screen_rects[1], 1, 0, 0);
  draw_text_offset(window, title_rect, shop_title, 2, 20, text_r, text_g, text_b);
  draw_text_offset(window, intro_rect, shop_intro, 0, 12, text_r, text_g, text_b);
  // The frame is measured from the first and the last row, so it follows any change to
  // shop_row_rects.
  const RECT first = shop_row_rects[0][part_icon];
  const RECT last = shop_row_rects[shop_entry_count - 1][part_buy];
  draw_box_frame(window, RECT{first.left - 4, first.top - 4, last.right + 24, last.bottom + 10}, 1.0f);
  if (current_shop >= 0 && current_shop < shop_count)
    for (int row = 0; row < shop_entry_count; ++row) {
      const shop_entry_record e = decode_shop_entry(party.shop_stock[current_shop][row]);
      if (e.kind != 0) draw_entry(window, row, e);
    }
  char line[300];
  std::snprintf(line, sizeof line, "Prices here are %s",
                shop_cost_names[shop_cost_adjustment >= 0 && shop_cost_adjustment < shop_cost_levels
                                    ? shop_cost_adjustment
                                    : 2]);
  draw_text_offset(window, price_level_rect, line, 2, 12, text_r, text_g, text_b);
  // The description sits under the price level: the rectangle moves down 15 pixels and is resized
  // to 420 by 40, giving 46, 570, 466, 610.
  RECT description = price_level_rect;
  OffsetRect(&description, 0, 15);
  description.right = description.left + 420;
  description.bottom = description.top + 40;
  draw_text_offset(window, description, shop_description, 0, 12, text_r, text_g, text_b);
  draw_box_frame(window, RECT{coins_rect.left, coins_rect.top - 6, coins_rect.right, coins_rect.bottom + 6}, 1.0f);
  std::snprintf(line, sizeof line, "%d", static_cast<int>(party.coins));
  draw_text_offset(window, RECT{coins_rect.left + 10, coins_rect.top, coins_rect.right, coins_rect.bottom}, line, 2,
                   20, text_r, text_g, text_b);
  RECT label = coins_rect;
  OffsetRect(&label, -90, 6);
  draw_text_offset(window, label, "Your coins:", 2, 10, text_r, text_g, text_b);
  // begin_shop_mode empties the sell text, so nothing from an earlier shop appears until
  // set_shop_sell_text is called.
  if (shop_sell_value > 0 && shop_sell_text[0]) {
    std::snprintf(line, sizeof line, "Sell: %s", shop_sell_text);
    OffsetRect(&label, 0, -30);
    draw_text_offset(window, label, line, 2, 12, text_r, text_g, text_b);
  }
}

void set_shop_description(const char* text) {
  std::snprintf(shop_description, sizeof shop_description, "%s", text ? text : "");
}

void set_shop_sell_text(const char* text) {
  std::snprintf(shop_sell_text, sizeof shop_sell_text, "%s", text ? text : "");
}

void record_shop_transaction(int16_t) {}

// Tries three ways in turn: add to a place that already holds the type, take an empty place, or
// replace an earlier sold item. When all three fail the item is not stocked, and the caller is not
// told.
void add_item_to_shop_stock(const item_record& sold) {
  if (!item_exists(sold) || current_shop < 0 || current_shop >= shop_count) return;
  item_record item = sold;
  int32_t d = 1;
  if (item_type_has_charges(item)) {
    const int16_t full = get_item_type_charges(item);
    // An item with some of its charges used is not put on the shelf. Otherwise the charges decide
    // how many pieces it makes: with 5 as the full number, 12 charges make 2.
    if (item.charges < full) return;
    d = full > 0 ? item.charges / full : 1;
    if (d < 1) d = 1;
  }
  int16_t* stock = party.shop_stock[current_shop];
  for (int i = 0; i < sold_item_places; ++i) {
    const shop_entry_record e = decode_shop_entry(stock[i]);
    if (e.kind != 1 || e.what != item.item_type) continue;
    if (e.count > unlimited_stock - 1) return;  // unlimited or full: takes nothing
    // Three pieces of type 120 are coded 2120; two more make five, coded 120 + 1000 * 4 = 4120. A
    // sum that reaches 27 turns the place into an unlimited one, and the cap keeps the code at
    // 26499 or less, within int16_t.
    int32_t count = e.count + d;
    if (count > unlimited_stock) count = unlimited_stock;
    stock[i] = static_cast<int16_t>(item.item_type + 1000 * (count - 1));
    return;
  }
  if (d > unlimited_stock) d = unlimited_stock;
  const int16_t coded = static_cast<int16_t>(item.item_type + 1000 * (d - 1));
  for (int i = 0; i < sold_item_places; ++i)
    if (stock[i] == -1) {
      stock[i] = coded;
      return;
    }
  // A place that the shop table leaves empty but that is now taken holds something sold earlier,
  // so it may be overwritten while the shop's own goods stay. After 25 random picks without such a
  // place the search gives up.
  for (int tries = 0; tries < 25; ++tries) {
    const int i = random_range(1, 0, sold_item_places - 1);
    if (shop_table[current_shop][i] == -1) {
      stock[i] = coded;
      return;
    }
  }
}
