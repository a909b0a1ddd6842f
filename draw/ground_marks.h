// Ground marks of the zone: walk circles and stains, aged every world step.
#pragma once
#include <cstdint>

#include "draw/ground_mark_record.h"
#include "platform/windows_types.h"

constexpr int ground_mark_count = 150;
extern ground_mark_record ground_marks[ground_mark_count];

constexpr int16_t walk_circle_mark = 2;
constexpr int16_t first_stain_mark = 10;
constexpr int16_t last_stain_mark = 16;
constexpr int16_t stain_template = 34;

void construct_ground_mark(ground_mark_record& mark);
bool ground_mark_exists(const ground_mark_record& mark);
void remove_ground_mark(ground_mark_record& mark);
// The draw list refreshes the rectangles of every mark before it is built.
void update_ground_mark_position(ground_mark_record& mark);
// Nothing when the slot is in use or the kind has no picture (only walk
// circles and stains 10..16 are made). x, y in map units.
void create_ground_mark(ground_mark_record& mark, int16_t kind, int32_t x, int32_t y, const RECT& size,
                        int16_t owner, int16_t timer);
// Frees the owner's marks of every kind, then takes the lowest free slot; a
// full table makes no mark.
void place_ground_mark(int16_t kind, int32_t x, int32_t y, const RECT& size, int16_t owner, int16_t timer);
// A mark as wide as the creature's box is high; nothing for an empty slot.
void make_ground_mark_for_creature(int16_t creature, int32_t x, int32_t y, int16_t kind, int16_t timer);
void remove_creature_ground_marks(int16_t creature);
void age_ground_mark(ground_mark_record& mark);
void age_all_ground_marks();
void draw_ground_mark(const ground_mark_record& mark);
// All 150 freed: entering a zone, a new game, before a saved game is read.
void clear_ground_marks();
