// The creation screen (window 28, game_mode 14): making a creation into a
// free party slot, or managing one of the party's creations.
#pragma once
#include <cstdint>

#include "creatures/statistics.h"
#include "platform/windows_types.h"

constexpr int16_t creation_choosing = 2;   // picking a kind of creation
constexpr int16_t creation_improving = 0;  // buying levels for the new creation
constexpr int16_t creation_managing = 1;   // an existing creation
constexpr int creation_row_count = 15;     // kind boxes; entry 30 has none
constexpr int creation_max_level = 8;      // levels of one statistic

// Availability of an entry when the screen opened to make a creation.
constexpr int16_t creation_can_make = 0;
constexpr int16_t creation_skill_too_low = 1;
constexpr int16_t creation_essence_too_low = 2;
constexpr int16_t creation_not_learned = 3;

extern int16_t creation_screen_kind;
extern int16_t selected_creation;  // creation entry, -1 none
extern int16_t creation_availability[creation_table_size];
extern int16_t creation_slot;  // party slot 0-7 made or managed; the text entry renames it
extern int16_t essence_at_open;
extern int16_t cost_at_open;
extern int16_t creation_base_levels[4];
extern int16_t creation_added_levels[4];
extern int16_t creation_skill_points;
extern char creation_help_text[256];

// Whether the main character, with that much essence, can make entry k now.
int16_t creation_entry_availability(int16_t k, int16_t essence);

// manage 0 makes a creation in the empty party slot `creature`; 1 manages
// the creation in that slot.
void open_creation_screen(int16_t previous_mode, int16_t manage, int16_t creature);
// cancel 1 discards; 0 makes the creation or keeps the improvements.
void close_creation_screen(int16_t cancel);
// key -1 a mouse click, 100 OK, 101 Cancel.
void handle_creation_screen_click(int16_t x, int16_t y, int16_t key);
void draw_creation_screen(const RECT& window_rect);

// Companions cost nothing. The kind chosen, or the managed creature's kind.
int16_t creation_base_cost();
// The price of raising a statistic to level (1-8) on this screen.
int16_t creation_upgrade_cost(int16_t stat, int16_t level);
// The base cost and the levels added on this visit.
int16_t creation_essence_cost();
