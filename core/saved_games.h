// Saved games: twenty slots, the quicksave in slot 18 and the autosave in 19.
#pragma once

constexpr int quicksave_slot = 18;
constexpr int autosave_slot = 19;

void quicksave();
// Reads the header of every slot; a missing or foreign file leaves its slot empty.
void read_save_headers();
// After read_save_headers: the slot holds a saved game.
bool save_slot_present(int slot);
void fill_save_header();
void capture_save_thumbnail();
// False when the game could not be saved (its message is printed).
bool save_game(const char* description, int slot);
