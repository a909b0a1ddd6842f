// Drawing of creatures on the map.
#pragma once
#include <cstdint>

struct creature_record;

// pass 1 is the highlight pass: the creature drawn once more over itself.
void draw_creature(const creature_record& creature, int16_t pass);
