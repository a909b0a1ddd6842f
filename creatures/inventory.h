// Creature inventory and equipment.
#pragma once
#include <cstdint>

struct creature_record;
struct item_record;

// The most a stack of one counted item can hold; every sum of two stacks
// stops here and the rest stays where it came from.
constexpr int16_t largest_stack = 30000;

// Tenths of a pound a creature carries before it is burdened: Strength x 40
// + 250.
int16_t get_carry_capacity(const creature_record& creature);
// 0 while the equipped weight is below the capacity, else one level for the
// capacity reached and one more for every further 5 lbs; 2 and above is too
// heavy to fight well or cast.
int16_t get_encumbrance(const creature_record& creature);
// The same for a creature slot; 0 for a number outside the table.
int16_t get_encumbrance(int16_t creature);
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
// The equipment slot that takes the item; -1 when it cannot be equipped.
int equip_slot_of(const item_record& item);

// Puts a copy of the item into the inventory: the main character's money
// goes to the party, a counted item joins the first stack of its type (what
// that stack cannot hold within largest_stack takes a pack slot of its own),
// any other takes the first free pack slot. False, with nothing changed, when
// there is no room.
bool give_item(creature_record& creature, item_record item);
// A new item of the type with the type's charges, given as give_item does;
// false when there is no room.
bool give_item_of_type(creature_record& creature, int16_t type);
// A new item of the type with the type's charges, straight into its
// equipment slot when that slot is above 0 (replacing what was there),
// otherwise given; how placed creatures get their start items.
void give_and_equip_item_of_type(creature_record& creature, int16_t type);
// Puts the item into the equipment slot of its kind. An empty slot takes
// it; a stack of the same counted item takes what it can up to
// largest_stack, the rest coming back in displaced; in combat an occupied
// slot's old item goes to the pack (refused with a full pack) and outside
// combat it comes back in displaced. Filling an empty slot or swapping costs
// one action point in combat. False (nothing changed) when it cannot be
// equipped or in combat without one action point. On true the caller removes
// the item from where it was and takes back whatever displaced holds.
bool equip_item(creature_record& creature, item_record item, item_record& displaced);
// Joins equal counted items in the pack while their sum stays within 30000.
void merge_pack_stacks(creature_record& creature);
// Refills the weapon in slot 0 to its type's charges from the first pack item
// of ammunition (only pack_slot when 0 or more) that shares its item ability,
// which loses one charge. False when there is none.
bool reload_ammo(creature_record& creature, int16_t pack_slot);
