// Items: the rules that read an item's type (kind, value, weight, charges,
// bonuses, descriptions, sounds) and the ground of the zone (dropping, drop
// spots, the bounce of a dropped item, coins picked up when they land).
#pragma once
#include <cstdint>

#include "core/item_record.h"

struct ability_type_record;

// Varieties (it_variety) that the rules below tell apart.
constexpr int16_t item_variety_weapon = 3;
constexpr int16_t item_variety_small_usable = 9;
constexpr int16_t item_variety_ammunition = 10;
constexpr int16_t item_variety_charm = 11;
constexpr int16_t item_variety_missile_weapon = 12;
constexpr int16_t item_variety_living_tool = 13;
constexpr int16_t item_variety_money = 14;
constexpr int16_t item_variety_unusual = 15;

constexpr int ground_item_count = 380;
constexpr int drop_spot_count = 37;
// Offsets of the drop spots around a dropped item's point, in 64-unit cells.
extern const int8_t drop_spots[drop_spot_count][2];

// Coins lying this close (map units) to a party member when their bounce ends
// go straight to the party.
constexpr int coin_pickup_distance = 2048;

extern item_record ground_items[ground_item_count];

void construct_item(item_record& item);
void init_item(item_record& item, int type, bool property, int charges);
bool item_exists(const item_record& item);
void delete_item(item_record& item);

bool is_item_property(const item_record& item);
bool is_item_hidden(const item_record& item);
bool is_item_marked(const item_record& item);
void set_item_property(item_record& item, bool on);
void set_item_hidden(item_record& item, bool on);
void set_item_marked(item_record& item, bool on);
int get_item_bounce(const item_record& item);  // 0..31

int16_t get_item_variety(const item_record& item);
int16_t get_item_ability(const item_record& item);
int16_t get_item_level(const item_record& item);
int16_t get_item_protection(const item_record& item);
void get_item_ability_type(const item_record& item, ability_type_record& out);

bool is_quantity_item(const item_record& item);
bool item_is_quantity_counted(const item_record& item);
bool is_weapon_or_missile_weapon(const item_record& item);
bool item_type_has_charges(const item_record& item);
int16_t get_item_type_charges(item_record& item);
void drain_item_charge(item_record& item);
bool is_item_usable(const item_record& item);

int16_t get_item_value(const item_record& item);
// The value before the 16-bit cut, for sums that must not wrap (shop prices).
int32_t get_item_value_wide(const item_record& item);
int16_t get_item_sell_value(const item_record& item);
int16_t get_item_total_weight(const item_record& item);  // tenths of a pound
int16_t get_item_stat_bonus(const item_record& item, int code);
int16_t get_item_pet_stat_bonus(const item_record& item, int code);

// Writes description line `line` (0 name, 1 name with value, 2 paragraph,
// 9 armour, 10 ability, 11-14 bonuses, 15-18 creation bonuses, 20
// enhancement) into text, a buffer of at least 256 bytes; returns text.
char* get_item_description(const item_record& item, char* text, int line);

int16_t get_item_sound(const item_record& item);
void play_item_sound(const item_record& item);

// The ground of the zone.
int16_t find_item_at_spot(int x, int y);
bool place_item_in_zone(item_record item, int x, int y, int16_t* slot_out, bool scatter);
bool drop_new_item_at(int type, int x, int y, bool property, int charges);
void update_item_drop(item_record& item);
// Money that has come to rest near the party: its coins (with the lucky
// extra) go to the party and the item is deleted.
void pick_up_coins(item_record& item);
