// Creature inventory and equipment.
#pragma once
#include <cstdint>

// 0 unburdened, 1 burdened, 2 and above too heavy to fight or cast.
int16_t get_encumbrance(int16_t creature);

struct creature_record;
struct item_record;
// Tenths of a pound over the equipment slots 0-9.
int16_t get_equipped_weight(const creature_record& creature);
// Finds the first item of the type in slots 0-49 (0-13 when equipped only);
// with take, one unit goes: a weapon or an item of fewer than 2 charges whole,
// else one charge. False when there is none.
bool take_item_of_type(creature_record& creature, int16_t type, bool take, bool equipped_only);
// Over all 50 item slots: a counted item adds its charges, any other item 1.
int16_t count_items_of_type(const creature_record& creature, int16_t type);

constexpr int first_pack_slot = 14;
// The equipment slot of each item variety 0..17; -1 cannot be equipped.
extern const int8_t equip_slot_by_variety[18];

// Puts a copy of the item into the inventory: the main character's money
// goes to the party, a counted item joins the first stack of its type, any
// other takes the first free pack slot. False when the pack is full.
bool give_item(creature_record& creature, item_record item);
// A new item of the type with the type's charges, given as give_item does;
// false when there is no room.
bool give_item_of_type(creature_record& creature, int16_t type);
// A new item of the type with the type's charges, straight into its
// equipment slot when that slot is above 0 (replacing what was there),
// otherwise given; how placed creatures get their start items.
void give_and_equip_item_of_type(creature_record& creature, int16_t type);
// Joins equal counted items in the pack while their sum stays within 30000.
void merge_pack_stacks(creature_record& creature);
// Refills the weapon in slot 0 to its type's charges from the first pack item
// of ammunition (only pack_slot when 0 or more) that shares its item ability,
// which loses one charge. False when there is none.
bool reload_ammo(creature_record& creature, int16_t pack_slot);
