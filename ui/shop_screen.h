// Shops and trainers: window 33, game_mode 27, opened by a script over
// whatever is open (the talk window too). The stock lives in the party
// record; each shop's row is filled once per game from the shop table.
#pragma once
#include <cstdint>

#include "core/item_record.h"
#include "platform/windows_types.h"

constexpr int shop_table_rows = 100;
constexpr int shop_entry_count = 24;  // stock places of a shop
constexpr int shop_cost_levels = 7;
constexpr int unlimited_stock = 27;   // a count from here on never runs out

// Coded as the table writes it: -1 empty; below 500 an item type with an
// unlimited stock; 500-999 training in statistic e - 500; from 1000 item
// type e mod 1000 with a stock of e div 1000.
extern const int16_t shop_table[shop_table_rows][25];
extern const int16_t shop_cost_multipliers[shop_cost_levels];
extern const char* const shop_cost_names[shop_cost_levels];
extern const int16_t training_base_prices[100];

extern int16_t shop_saved_mode;
extern int16_t current_shop;
extern int16_t shop_cost_adjustment;
extern int16_t shop_sell_value;
extern char shop_title[256];
extern char shop_intro[256];
extern char shop_description[256];
extern char shop_sell_text[256];

// One stock place decoded; a value a saved game may hold that names no item
// type or no statistic of the training table reads as empty.
struct shop_entry_record {
  int16_t kind = 0;   // 0 empty, 1 item, 2 training
  int16_t what = -1;  // item type or statistic
  int16_t count = 0;  // 1..33; from unlimited_stock on, unlimited
};
shop_entry_record decode_shop_entry(int16_t value);

// Copies the table's rows into the party's stock where they were never filled.
void fill_shop_stock();
// Prices within 0..30000 coins, computed wide.
int32_t shop_item_price(int16_t item_type, int16_t cost_adjustment);
int32_t shop_training_price(int16_t stat, int16_t cost_adjustment);

void begin_shop_mode(int16_t previous_mode, int16_t shop, int16_t cost_adjustment, int16_t sell_value,
                     const char* title, const char* intro);
void close_shop();
// Mouse (key -1, window-relative point); key 100 for Escape and Return.
void handle_shop_click(int16_t x, int16_t y, int16_t key);
void draw_shop(RECT window);
void set_shop_description(const char* text);
void set_shop_sell_text(const char* text);
// Called with every purchase's price and minus every sale's; keeps nothing.
void record_shop_transaction(int16_t coins);
// Puts a sold item into the current shop's first 20 places.
void add_item_to_shop_stock(const item_record& item);
