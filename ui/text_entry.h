// The text entry window (window 25, game_mode 24): a new name for a creation
// or the main character, an amount of a pack stack to pick up or sell, or a
// code word at the code prompt. Its kind says which.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"
#include "ui/text_field.h"

constexpr int16_t text_entry_creation_name = 0;   // opened by the creation screen
constexpr int16_t text_entry_character_name = 1;  // by the character screen's skill points
constexpr int16_t text_entry_code_prompt = 2;     // by Shift+D during play
constexpr int16_t text_entry_pick_up_amount = 3;  // by the inventory, for a stack
constexpr int16_t text_entry_sell_amount = 4;     // by the inventory while selling

extern int16_t text_entry_kind;
extern int16_t text_entry_slot;    // the main character's pack slot 0-49 (kinds 3 and 4)
extern int16_t text_entry_amount;  // that item's amount when the entry opened
extern text_field_record name_entry_field;

// Opens over play with no window, over the inventory (10), the creation
// screen (14) or the character screen's skill points (16); slot is read by
// kinds 3 and 4 only. previous_mode is the mode given back on closing.
void open_text_entry(int16_t previous_mode, int16_t kind, int16_t slot);
void close_text_entry();
// key -1 a mouse click, 100 OK (Return), 101 Cancel (Escape).
void handle_text_entry_click(int16_t x, int16_t y, int16_t key);
void draw_text_entry(const RECT& window);
// What the code prompt does with a typed text; every word that matches acts.
void run_code_words(const char* typed);
