// A watch on the rules that make and unmake items: a zone's items laid out on
// a first visit, start items, gifts and takes of scripts, purchases and sales,
// the forge, use and spent ammunition, money turned into coins, a junk item
// given up by a full ground, the items of creatures that leave the world
// without dropping them. Every other change of the sum of the items' amounts
// is an item lost or copied by mistake; the soak test counts the sum at each
// world step and tells the two apart with this watch. Null in the game, so
// a note costs one test of a pointer.
#pragma once
#include <cstdint>

#include "core/item_record.h"

enum item_change : int16_t {
  item_laid_out,           // a zone's placements on its first visit
  item_start_item,         // a placed creature's or a new character's
  item_given,              // by a script or a typed word
  item_bought,
  item_forged,
  item_companion_back,     // a stored companion comes back as it left
  item_used,               // a charge or a unit used up, ammunition spent, a forge ingredient
  item_taken,              // by a script or a choice
  item_turned_to_coins,
  item_sold,
  item_junked,             // a full ground made room
  item_gone_with_creature, // removed with a creature that does not drop it, or with a zone left
  item_records_replaced,   // a saved game was installed: count everything again
  item_change_kinds
};

using item_change_watch_fn = void (*)(int16_t type, int32_t amount, int16_t change);
extern item_change_watch_fn item_change_watch;

// What an item stands for in the sum: a counted item its count, any other
// item 1, an empty slot 0.
int32_t item_amount(const item_record& item);
void note_item_change(int16_t type, int32_t amount, int16_t change);
inline void note_item_made(const item_record& item, int16_t change) {
  if (item_change_watch) note_item_change(item.item_type, item_amount(item), change);
}
inline void note_item_unmade(const item_record& item, int16_t change) {
  if (item_change_watch) note_item_change(item.item_type, -item_amount(item), change);
}

// Notes the change of one item's amount across a rule that may use it up:
// taken before the rule, told after it.
struct item_amount_before {
  int16_t type;
  int32_t amount;
};
inline item_amount_before item_amount_now(const item_record& item) { return {item.item_type, item_amount(item)}; }
inline void note_item_amount_since(const item_amount_before& before, const item_record& item, int16_t change) {
  if (item_change_watch && item_amount(item) != before.amount)
    note_item_change(before.type, item_amount(item) - before.amount, change);
}
