// Not built yet: the character screen opens, clicks and draws nothing; its tables are here.
#include "ui/character_creation.h"

const char_type_record char_types[char_type_count] = {
    {0, 44, "Tristram", 2450, {1, 184, 44, 244}},  {1, 45, "Ariadne", 2350, {1, 172, 44, 228}},
    {2, 46, "Krik", 2300, {9, 169, 55, 224}},      {3, 47, "Aidan", 2400, {1, 172, 44, 228}},
    {4, 48, "Cordelia", 2500, {1, 178, 44, 236}},  {5, 49, "Evelyn", 2550, {10, 231, 54, 294}},
    {100, 0, "Andras", 2100, {1, 172, 44, 228}},   {101, 3, "Dakro", 2000, {1, 190, 44, 252}},
    {102, 6, "Esther", 2200, {1, 178, 44, 236}},
};

// Added to statistics 0-22 of the new main character, one row per type.
const int16_t char_type_presets[char_type_count][char_preset_stat_count] = {
    {4, 3, 2, 3, 3, 2, 3, 4, 0, 1, 1, 1, 0, 0, 0, 2, 1, 1, 2, 0, 3, 2, 0},
    {2, 4, 3, 3, 3, 2, 1, 1, 0, 2, 2, 2, 1, 0, 0, 1, 1, 0, 2, 0, 2, 2, 0},
    {4, 3, 2, 3, 3, 2, 3, 4, 0, 2, 1, 2, 0, 0, 0, 1, 1, 0, 2, 0, 2, 3, 0},
    {2, 3, 4, 3, 1, 2, 1, 0, 0, 2, 1, 2, 0, 0, 0, 2, 2, 1, 2, 0, 1, 2, 0},
    {3, 2, 4, 3, 3, 2, 1, 1, 0, 1, 1, 1, 0, 0, 0, 2, 2, 1, 2, 0, 2, 1, 0},
    {2, 3, 4, 3, 1, 2, 1, 0, 0, 2, 2, 2, 1, 0, 0, 1, 1, 1, 2, 0, 2, 2, 0},
    {2, 3, 4, 3, 1, 2, 1, 0, 0, 2, 1, 2, 0, 0, 0, 2, 2, 1, 2, 0, 1, 2, 0},
    {4, 3, 2, 3, 3, 2, 3, 4, 0, 1, 1, 1, 0, 0, 0, 2, 1, 1, 2, 0, 3, 2, 0},
    {2, 4, 3, 3, 3, 2, 1, 1, 0, 2, 2, 2, 1, 0, 0, 1, 1, 0, 2, 0, 2, 2, 0},
};

// Recolouring words of the eight appearances.
const int16_t char_type_appearances[char_type_count][appearance_count] = {
    {0, 1, 2, 4, 16, 17, 18, 20}, {0, 1, 2, 4, 16, 17, 18, 20}, {0, 1, 2, 4, 16, 17, 18, 20},
    {0, 1, 2, 4, 16, 17, 18, 20}, {0, 1, 2, 4, 16, 17, 18, 20}, {0, 1, 2, 4, 16, 17, 18, 20},
    {0, 1, 2, 4, 16, 17, 18, 20}, {0, 1, 2, 4, 16, 17, 18, 20}, {0, 1, 2, 4, 16, 17, 18, 20},
};

// Rows 4, 9, 14 and 19 carry the section labels.
const int16_t skill_row_stats[skill_row_count] = {0,  1,  2,  3,  -1, 4,  5,  6,  7,  -1, 9,  10, 11, 12,
                                                  -1, 15, 16, 17, 18, -1, 20, 21, 22, -1, -1, -1, -1, -1};

int16_t character_screen_kind = 0;
int16_t chosen_char_type = 0;
int16_t type_group_shown = 0;
int16_t chosen_appearance = 0;
int16_t skill_points_left = 0;
int16_t skill_levels_bought[bought_stat_count] = {};
char character_help_text[256] = {};
text_field_record char_name_field;

int char_type_row(int16_t type_index) {
  for (int i = 0; i < char_type_count; i++)
    if (char_types[i].index == type_index) return i;
  return -1;
}

int16_t char_type_of_creature(int16_t creature_type) {
  for (const char_type_record& t : char_types)
    if (t.creature_type == creature_type) return t.index;
  return -1;
}

int16_t creature_type_of_char_type(int16_t type_index) {
  const int row = char_type_row(type_index);
  return row < 0 ? -1 : char_types[row].creature_type;
}

int char_type_text_number(int16_t type_index) { return type_index < 100 ? type_index : 6 + type_index - 100; }

int16_t skill_cost(int16_t, int16_t) { return 1; }
void open_character_screen(int16_t, int16_t) {}
void close_character_screen(int16_t) {}
void handle_character_screen_click(int16_t, int16_t, int16_t) {}
void draw_character_screen(const RECT&) {}
void draw_skill_cost_row(const RECT&, int16_t, int16_t) {}
void draw_stat_line(const RECT&, int16_t, const char*, const char*) {}
