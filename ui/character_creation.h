// The character screen (window 29): a new character, or the main character's skill points.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/windows_types.h"
#include "ui/text_field.h"

constexpr int char_type_count = 9;
constexpr int char_preset_stat_count = 23;
constexpr int appearance_count = 8;
constexpr int skill_row_count = 28;
constexpr int bought_stat_count = 100;

// Type indexes are 0-5 (the first group) and 100-102 (the second).
struct char_type_record {
  int16_t index;
  int16_t creature_type;
  const char* preset_name;
  int16_t figure_picture;
  RECT figure_source;
};
extern const char_type_record char_types[char_type_count];
extern const int16_t char_type_presets[char_type_count][char_preset_stat_count];
extern const int16_t char_type_appearances[char_type_count][appearance_count];
extern const int16_t skill_row_stats[skill_row_count];

extern int16_t character_screen_kind;  // 0 new character, 1 skill points
extern int16_t chosen_char_type;       // a type index
extern int16_t type_group_shown;       // 0 the first group, 1 the second
extern int16_t chosen_appearance;      // 0-7
extern int16_t skill_points_left;
extern int16_t skill_levels_bought[bought_stat_count];
extern char character_help_text[256];
extern text_field_record char_name_field;

// Row of char_types for a type index, -1 when it is none of the nine.
int char_type_row(int16_t type_index);
// Type index of a creature type, -1 when it is none of the nine.
int16_t char_type_of_creature(int16_t creature_type);
int16_t creature_type_of_char_type(int16_t type_index);
// Row n of the type's ten rows in text table 2.
int char_type_text_number(int16_t type_index);
// What the next level of statistic s costs creature c on this visit.
int16_t skill_cost(int16_t c, int16_t s);

// Swaps party member c with the nearest live member before it (step -1) or
// after it (+1) and gives c's new slot; in combat nothing moves and the help
// line says why.
int16_t move_in_party_order(int16_t c, int step, char* help, size_t help_size);

void open_character_screen(int16_t previous_mode, int16_t kind);
void close_character_screen(int16_t cancel);
// key -1 a mouse click, 100 OK, 101 Cancel.
void handle_character_screen_click(int16_t x, int16_t y, int16_t key);
void draw_character_screen(const RECT& window_rect);
void draw_skill_cost_row(const RECT& window_rect, int16_t row, int16_t statistic);
void draw_stat_line(const RECT& window_rect, int16_t row, const char* label, const char* value);
