// Creature inventory: giving, stacking, taking, weights and equipping.
#include "creatures/inventory.h"

#include "core/item_ledger.h"
#include "core/items.h"
#include "core/modes.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "creatures/creature_record.h"
#include "creatures/combat.h"
#include "creatures/creature_table.h"
#include "creatures/statistics.h"
#include "draw/sound.h"
#include "ui/message_area.h"


// Charges decide here, not the kind of item: 5 charges count as 5, while 1 or 0 count as 1. The
// sum runs in an int and is cut at 32767, because two full stacks already make 60000.
int16_t count_items_of_type(const creature_record& creature, int16_t type) {
  if (type < 0) return 0;
  int count = 0;
  for (const item_record& item : creature.items)
    if (item.item_type == type) count += item.charges >= 2 ? item.charges : 1;
  return static_cast<int16_t>(count > INT16_MAX ? INT16_MAX : count);
}

const int8_t equip_slot_by_variety[18] = {-1, 1, 2, 0, 3, 7, 6, 5, 4, -1, -1, -1, 0, -1, -1, -1, 9, 8};

namespace {

constexpr int16_t coins_sound = 113;
constexpr int16_t equip_cost = 1000;  // one action point

int16_t hold_to_short(int32_t v) {
  return static_cast<int16_t>(v > INT16_MAX ? INT16_MAX : v < INT16_MIN ? INT16_MIN : v);
}

int first_free_pack_slot(const creature_record& creature) {
  for (int slot = first_pack_slot; slot < creature_item_count; ++slot)
    if (!item_exists(creature.items[slot])) return slot;
  return -1;
}

// Room left in a stack before it reaches largest_stack.
int32_t stack_room(const item_record& stack) { return largest_stack - int32_t(stack.charges); }

bool is_party_member(const creature_record& creature) {
  return creature.number >= 0 && creature.number < party_slot_count;
}

}  // namespace

// The main character's money leaves early as coins and takes no slot; any other creature stores
// money like an ordinary item.
bool give_item(creature_record& creature, item_record item) {
  set_item_property(item, false);
  if (creature.number == get_main_character() && get_item_variety(item) == item_variety_money) {
    int16_t value = get_item_value(item);
    note_item_unmade(item, item_turned_to_coins);
    change_coins(value);
    play_sound(coins_sound);
    print_formatted("You get ", "", "", "", value, " coins.");
    return true;
  }
  // Looked up before the stacks are touched, so that an item too big for its stack can be refused
  // while nothing has changed yet.
  const int free_slot = first_free_pack_slot(creature);
  if (item.charges > 0 && is_quantity_item(item)) {
    // The search starts at slot 0, so an equipped stack is topped up before one in the pack. Only
    // the first stack of the type is tried: with 29990 held and 20 given, it goes to 30000 and the
    // other 10 travel on to the free slot.
    for (item_record& held : creature.items) {
      if (held.item_type != item.item_type) continue;
      const int32_t room = stack_room(held);
      if (room >= item.charges) {
        held.charges = static_cast<int16_t>(held.charges + item.charges);
        return true;
      }
      // The stack would pass its limit: it fills up and the rest needs a
      // pack slot of its own, or nothing moves.
      if (free_slot < 0) return false;
      if (room > 0) {
        held.charges = largest_stack;
        item.charges = static_cast<int16_t>(item.charges - room);
      }
      break;
    }
  }
  if (free_slot < 0) return false;
  set_item_hidden(item, false);
  creature.items[free_slot] = item;
  // The remainder may still fit whole into a later stack of the same type, which the loop above
  // did not reach.
  if (is_party_member(creature)) merge_pack_stacks(creature);
  recompute_creature_maxima(creature);
  return true;
}

int equip_slot_of(const item_record& item) {
  const int16_t variety = get_item_variety(item);
  return variety >= 0 && variety < 18 ? equip_slot_by_variety[variety] : -1;
}

// displaced is written only on the paths that return true, so it tells the caller nothing after a
// refusal. Topping up a stack spends no action points, yet in combat it too needs the 1000 checked
// at the start.
bool equip_item(creature_record& creature, item_record item, item_record& displaced) {
  if (!item_exists(item)) return false;
  const bool fighting = in_combat();
  if (fighting && creature.action_points < equip_cost) {
    print_line("Equip: Failed. Not enough action points.", message_warning);
    return false;
  }
  const int slot = equip_slot_of(item);
  if (slot < 0) return false;
  item_record& held = creature.items[slot];
  if (!item_exists(held)) {
    held = item;
    construct_item(displaced);
    spend_action_points(creature.number, equip_cost);
    recompute_creature_maxima(creature);
    return true;
  }
  if (item_is_quantity_counted(held) && held.item_type == item.item_type) {
    const int32_t room = stack_room(held);
    if (room <= 0) return false;
    // With 29950 held and 100 offered, 50 move across and 50 come back in displaced.
    const int32_t moved = item.charges < room ? item.charges : room;
    held.charges = static_cast<int16_t>(held.charges + moved);
    // What the full stack cannot hold goes back to the caller.
    if (item.charges > moved) {
      displaced = item;
      displaced.charges = static_cast<int16_t>(item.charges - moved);
    } else {
      construct_item(displaced);
    }
    recompute_creature_maxima(creature);
    return true;
  }
  if (fighting) {
    // The slot is emptied before the old item is given, because give_item also searches the
    // equipment slots and would otherwise stack a counted item onto itself. When the pack is full,
    // give_item has changed nothing, so putting old back restores the creature.
    item_record old = held;
    delete_item(held);
    if (!give_item(creature, old)) {
      print_line("Equip: Failed. No room in pack to replace equipped item.", message_warning);
      held = old;
      return false;
    }
    held = item;
    construct_item(displaced);
    spend_action_points(creature.number, equip_cost);
    recompute_creature_maxima(creature);
    return true;
  }
  displaced = held;
  held = item;
  recompute_creature_maxima(creature);
  return true;
}

void give_and_equip_item_of_type(creature_record& creature, int16_t type) {
  if (type < 0 || type >= scen_item_type_count) return;
  item_record item;
  construct_item(item);
  init_item(item, type, false, 0);
  const int slot = equip_slot_of(item);
  // Slot 0 is left out, so an item that belongs there goes through give_item instead of being
  // equipped.
  if (slot > 0) {
    note_item_unmade(creature.items[slot], item_gone_with_creature);
    creature.items[slot] = item;
  } else if (!give_item(creature, item)) {
    return;
  }
  note_item_made(item, item_start_item);
}

// Whole stacks are joined, never split: 20000 and 5000 become 25000 in the earlier slot, while
// 20000 and 15000 stay apart. Passes repeat until one finds nothing to join.
void merge_pack_stacks(creature_record& creature) {
  for (bool merged = true; merged;) {
    merged = false;
    for (int i = first_pack_slot; i < creature_item_count - 1; ++i)
      for (int j = i + 1; j < creature_item_count; ++j) {
        item_record& a = creature.items[i];
        item_record& b = creature.items[j];
        if (!item_exists(a) || a.item_type != b.item_type || !item_is_quantity_counted(a)) continue;
        if (int32_t(a.charges) + b.charges > largest_stack) continue;
        a.charges = static_cast<int16_t>(a.charges + b.charges);
        delete_item(b);
        merged = true;
      }
  }
}

int16_t get_equipped_weight(const creature_record& creature) {
  int weight = 0;
  for (int slot = 0; slot < 10; slot++) weight += get_item_total_weight(creature.items[slot]);
  return static_cast<int16_t>(weight > INT16_MAX ? INT16_MAX : weight);
}

int16_t get_carry_capacity(const creature_record& creature) {
  return hold_to_short(int32_t(get_stat(creature, 0)) * 40 + 250);
}

// With a capacity of 1050, a weight of 1049 gives 0, 1050 to 1099 give 1 and 1100 gives 2. Items
// in the pack do not count towards it.
int16_t get_encumbrance(const creature_record& creature) {
  const int32_t weight = get_equipped_weight(creature);
  const int32_t capacity = get_carry_capacity(creature);
  if (weight < capacity) return 0;
  return static_cast<int16_t>((weight - capacity) / 50 + 1);
}

int16_t get_encumbrance(int16_t creature) {
  if (creature < 0 || creature >= creature_count) return 0;
  return get_encumbrance(creatures[creature]);
}

bool take_item_of_type(creature_record& creature, int16_t type, bool take, bool equipped_only) {
  if (type < 0) return false;
  const int last = equipped_only ? 14 : creature_item_count;
  for (int slot = 0; slot < last; slot++) {
    item_record& item = creature.items[slot];
    if (item.item_type != type) continue;
    if (take) {
      // The amount is measured first, because the item may be gone when the difference is noted. A
      // weapon goes whole whatever its charges, since those are the shots that reload_ammo fills
      // up and not a count of weapons.
      const item_amount_before before = item_amount_now(item);
      if (item.charges < 2 || get_item_variety(item) == item_variety_weapon)
        delete_item(item);
      else
        item.charges--;
      note_item_amount_since(before, item, item_taken);
    }
    if (is_party_member(creature)) merge_pack_stacks(creature);
    recompute_creature_maxima(creature);
    return true;
  }
  return false;
}

bool reload_ammo(creature_record& creature, int16_t pack_slot) {
  item_record& weapon = creature.items[0];
  if (!item_exists(weapon)) return false;
  const int16_t ability = get_item_ability(weapon);
  int first = first_pack_slot, last = creature_item_count - 1;
  if (pack_slot >= 0) {
    if (pack_slot < first_pack_slot || pack_slot >= creature_item_count) return false;
    first = last = pack_slot;
  }
  for (int i = first; i <= last; ++i) {
    item_record& ammo = creature.items[i];
    if (!item_exists(ammo) || get_item_variety(ammo) != item_variety_ammunition ||
        get_item_ability(ammo) != ability)
      continue;
    const item_amount_before loaded = item_amount_now(weapon);
    // One ammunition charge fills the weapon to its type's full number, however many shots were
    // left. The merge comes last because it can move charges between pack slots, after which ammo
    // may no longer be the stack that was drained.
    weapon.charges = get_item_type_charges(weapon);
    note_item_amount_since(loaded, weapon, item_used);
    drain_item_charge(ammo);
    merge_pack_stacks(creature);
    return true;
  }
  return false;
}

bool give_item_of_type(creature_record& creature, int16_t type) {
  if (type < 0 || type >= scen_item_type_count) return false;
  item_record item;
  construct_item(item);
  init_item(item, type, false, 0);
  if (!give_item(creature, item)) return false;
  note_item_made(item, item_given);
  return true;
}
