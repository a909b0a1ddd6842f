// Creature inventory and equipment.
#pragma once
#include <cstdint>

// 0 unburdened, 1 burdened, 2 and above too heavy to fight or cast.
int16_t get_encumbrance(int16_t creature);

struct creature_record;
// Tenths of a pound over the equipment slots 0-9.
int16_t get_equipped_weight(const creature_record& creature);
// Over all 50 item slots: a counted item adds its charges, any other item 1.
int16_t count_items_of_type(const creature_record& creature, int16_t type);
