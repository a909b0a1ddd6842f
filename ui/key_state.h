// Polled key state and the keyboard shortcuts. The keys are polled once per
// call of handle_play_input; a key is newly pressed when it is down at this
// poll and was up at the previous one, so a tap shorter than a poll is lost.
#pragma once
#include <cstdint>

// Entries 0-255 the previous poll, 256-511 the current one, each the value
// GetAsyncKeyState gave; 256 or more means down.
extern uint16_t key_state[512];

// Shortcut command rows (settings.shortcut_keys); 50-79 carry no command.
enum shortcut_row : int {
  shortcut_make_creation = 0,
  shortcut_battle_spell = 1,
  shortcut_get_item = 5,
  shortcut_journal = 6,
  shortcut_start_combat = 7,
  shortcut_end_combat = 8,
  shortcut_quick_spell_1 = 9,
  shortcut_save_quit_window = 17,
  shortcut_instructions = 18,
  shortcut_change_formation = 19,
  shortcut_attack = 20,
  shortcut_switch_weapon = 21,
  shortcut_select_spell = 22,
  shortcut_quick_save = 23,
  shortcut_quick_load = 24,
  shortcut_wait = 25,
  shortcut_select_char_1 = 26,
  shortcut_select_all = 34,
  shortcut_select_key_a = 35,
  shortcut_character_info = 47,
  shortcut_inventory = 48,
  shortcut_toggle_creations = 49,
};

extern const char shortcut_command_names[50][21];

// Reads all 256 keys into the current half; the first poll of the run also
// fills the previous half, so keys held at start-up are not newly pressed.
void poll_keys();
// Copies the current half over the previous one (end of the input call).
void finish_key_poll();
// Forgets every key and the first poll (tests, a new run).
void reset_key_state();

bool key_newly_pressed(int virtual_key);
bool key_held(int virtual_key);
bool escape_pressed();
bool return_pressed();
bool backspace_pressed();
bool left_arrow_pressed();
bool right_arrow_pressed();
bool up_arrow_pressed();
bool down_arrow_pressed();
bool shift_held();
bool control_held();
bool tab_held();
// 'a'-'z', '0'-'9' (either digit row), ' ' and '='; anything else is false.
bool char_key_pressed(char c);
// The first newly pressed letter (capital with Shift), digit or space; -1 none.
int get_typed_char();
bool shortcut_key_pressed(int code, int modifier);
bool command_shortcut_pressed(int row);
// Writes the modifier prefix and the key's name; code 0 gives an empty text.
void get_shortcut_name(int code, int modifier, char* out, int out_size);

// Called every second by the main loop; nothing reads the flag.
void update_mouse_outside_flag();
extern char mouse_outside_flag;
