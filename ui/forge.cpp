/*
 * Combines the items lying on a forge, either putting an enhancement on one other item or making a
 * recipe's product from two to four ingredients. The items are reached through nearby_items, the
 * index list of the inventory screen, so that list has to be current when this starts and is
 * rebuilt once units are used up. A product is written straight over carried_item, which means the
 * caller must first see that the pointer is empty. Refusals and successes alike are told through
 * the shared instruction text.
 */
#include "ui/forge.h"

#include <cstdio>

#include "core/item_ledger.h"
#include "core/items.h"
#include "core/scenario_library.h"
#include "draw/screen_particles.h"
#include "draw/sound.h"
#include "ui/inventory_screen.h"
#include "ui/window_slots.h"

// clang-format off
const int16_t recipes[recipe_rows][4] = {
    {60, 4, 426, 0},     {60, 4, 423, 290},   {60, 4, 428, 291},   {60, 4, 424, 291},
    {60, 4, 427, 290},   {60, 4, 425, 291},   {60, 4, 421, 290},   {60, 4, 422, 291},
    {4, 425, 0, 0},      {4, 420, 0, 0},      {4, 423, 0, 0},      {4, 426, 0, 0},
    {60, 230, 424, 0},   {60, 232, 427, 0},   {60, 236, 424, 0},   {60, 234, 422, 0},
    {289, 123, 424, 427}, {288, 420, 422, 4}, {288, 289, 0, 0},    {360, 423, 0, 0},
    {361, 427, 316, 0},  {181, 420, 0, 0},    {183, 421, 0, 0},    {183, 422, 0, 0},
    {316, 348, 0, 0},    {316, 467, 0, 0},    {316, 148, 0, 0},    {316, 166, 0, 0},
    {316, 17, 0, 0},     {435, 294, 0, 0},    {298, 296, 0, 0},    {298, 297, 0, 0},
    {435, 296, 0, 0},    {301, 294, 0, 0},    {301, 297, 0, 0},    {437, 295, 0, 0},
    {304, 293, 0, 0},    {304, 292, 0, 0},    {437, 293, 0, 0},    {307, 295, 0, 0},
    {307, 292, 0, 0},    {438, 296, 0, 0},    {310, 295, 0, 0},    {310, 292, 0, 0},
    {438, 295, 0, 0},    {313, 296, 0, 0},    {313, 292, 0, 0},    {436, 293, 0, 0},
    {480, 294, 0, 0},    {480, 297, 0, 0},    {436, 294, 0, 0},    {483, 293, 0, 0},
    {483, 297, 0, 0},    {4, 428, 0, 0},
};
// The three tables share the row index: row 8 takes types 4 and 425, counts 2 ingredients and
// makes type 394. They list 54 rows, so the other 6 are zero-filled, and their zero count keeps
// them from matching.
const int16_t recipe_num_items[recipe_rows] = {
    3, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 2, 2, 3, 2, 2, 2, 2, 2, 2,
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
};
const int16_t recipe_reward[recipe_rows] = {
    95,  96,  97,  98,  101, 102, 99,  100, 394, 386, 388, 389, 238, 239, 240, 241, 326, 394,
    316, 370, 375, 185, 338, 341, 435, 436, 437, 438, 434, 298, 299, 300, 301, 302, 303, 304,
    305, 306, 307, 308, 309, 310, 311, 312, 313, 314, 315, 480, 481, 482, 483, 484, 485, 391,
};
// clang-format on

namespace {

constexpr int16_t forge_sound = 193;
constexpr RECT combine_button = {513, 333, 563, 351};

void set_instruction(const char* text) {
  std::snprintf(inventory_instruction_text, sizeof inventory_instruction_text, "%s", text);
}

bool is_enhancement(int16_t type) { return type >= first_enhancement_type && type <= last_enhancement_type; }

item_record& listed(int entry) { return ground_items[nearby_items[entry]]; }

void sparkle_in(const RECT& rect) {
  const RECT w = get_window_rect(window_inventory);
  burst_screen_particles_in_rect_at(w.left, w.top, rect, 1024, 20, 20, 64, 0, 50, 9);
  burst_screen_particles_in_rect_at(w.left, w.top, rect, 1024, -20, 20, 64, 0, 50, 9);
}

// One unit of a listed stack goes: a counted stack loses one, anything else
// is used up.
void use_one(item_record& item) {
  const item_amount_before before = item_amount_now(item);
  if (item.charges > 1)
    item.charges--;
  else
    delete_item(item);
  note_item_amount_since(before, item, item_used);
}

void enhance(int enhancement, int target) {
  item_record& e = listed(enhancement);
  item_record& t = listed(target);
  const int16_t type = t.item_type;
  if (type < 0 || type >= scen_item_type_count || scen_library.item_types[type].it_can_augment == 0) {
    set_instruction("You can't use an enhancement on this item.");
    return;
  }
  if (t.augment > 0) {
    set_instruction("This item has already been enhanced.");
    return;
  }
  set_instruction("You enhance one of your items.");
  // Types 385 to 394 become augment 1 to 10, so 387 gives 3. The type is read before use_one,
  // which may delete the enhancement's record.
  t.augment = static_cast<uint8_t>(e.item_type - (first_enhancement_type - 1));
  // A stack of enhancements gives one of its units, not the whole stack.
  use_one(e);
  list_nearby_items();
  play_sound(forge_sound);
  // A page moves the view by ten entries: on page 0 target 1 is cell 1, while on a later page the
  // cell comes out negative and nothing sparkles.
  const int cell = target - 10 * nearby_items_page;
  if (cell >= 0 && cell < area_cell_count) sparkle_in(item_slot_rects[50 + cell]);
}

// The item count must equal the row's count and each named type must be present. No row names a
// type twice, so the two tests together leave no room for an extra item: with types 4 and 425
// listed, n is 2 and row 8 matches.
bool row_matches(int r, int n) {
  if (recipe_num_items[r] <= 0 || recipe_num_items[r] != n) return false;
  for (int16_t type : recipes[r])
    if (type != 0 && !item_type_in_list(type)) return false;
  return true;
}

}  // namespace

bool item_type_in_list(int16_t type) {
  for (int i = 0; i < nearby_item_limit && nearby_items[i] >= 0; ++i)
    if (nearby_items[i] < ground_item_count && ground_items[nearby_items[i]].item_type == type) return true;
  return false;
}

void combine_forge_items() {
  const int n = count_nearby_items();
  if (n == 0) return set_instruction("You need to put an item in the forge first.");
  if (n == 1) return set_instruction("You need to put at least two items in the forge.");
  if (n > 4) return set_instruction("You can't fit all of these items on the forge.");
  int enhancement = -1;
  // Enhancements are looked for before recipes, and no recipe uses one as an ingredient. With two
  // enhancements on the forge, entry 0 is applied to entry 1.
  for (int i = 0; i < n && enhancement < 0; ++i)
    if (is_enhancement(listed(i).item_type)) enhancement = i;
  if (enhancement >= 0) {
    if (n > 2) return set_instruction("You need to put an enhancement in the forge with one other item.");
    return enhance(enhancement, enhancement == 0 ? 1 : 0);
  }
  for (int r = 0; r < recipe_rows; ++r) {
    if (!row_matches(r, n)) continue;
    // The list is rebuilt only after this loop, so entries 0 to n - 1 keep naming the same ground
    // slots while units are taken.
    for (int i = 0; i < n; ++i) use_one(listed(i));
    list_nearby_items();
    // A new item from the constructor: no place, flags or enhancement of an
    // ingredient comes with it.
    construct_item(carried_item);
    init_item(carried_item, recipe_reward[r], false, 0);
    note_item_made(carried_item, item_forged);
    sparkle_in(combine_button);
    set_instruction("You have succeeded in creating a new item!");
    play_sound(forge_sound);
    return;
  }
  set_instruction("Combining these items doesn't make anything.");
}
