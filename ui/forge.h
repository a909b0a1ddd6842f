// Forge recipes and enhancements: the Combine button of the inventory screen
// opened on a forge.
#pragma once
#include <cstdint>

constexpr int recipe_rows = 60;
constexpr int16_t first_enhancement_type = 385;
constexpr int16_t last_enhancement_type = 394;

// Four ingredient item types per row (0 an empty place), the number of
// ingredients (0 an empty row) and the item type made.
extern const int16_t recipes[recipe_rows][4];
extern const int16_t recipe_num_items[recipe_rows];
extern const int16_t recipe_reward[recipe_rows];

// Turns the items on the forge into an enhanced item or a recipe's product,
// which goes onto the pointer; tells the outcome in the instruction line.
void combine_forge_items();
// Some listed item is of the type.
bool item_type_in_list(int16_t type);
