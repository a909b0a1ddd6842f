/*
 * Turns polled Windows key states into key presses, shortcut tests and shortcut names. An input
 * pass calls poll_keys, asks its questions, then calls finish_key_poll; the questions compare the
 * two halves of key_state, so they give the same answer until one of these calls changes it.
 * Shortcuts use the game's own key codes, which code_key_pressed maps to virtual keys and
 * get_shortcut_name to text. The two must cover the same codes, or a shortcut would work without a
 * name or show a name without working.
 */
#include "ui/key_state.h"

#include <cstdio>
#include <cstring>

#include "core/game_window.h"
#include "core/settings.h"
#include "platform/ptk.h"
#include "platform/windows_calls.h"

uint16_t key_state[512] = {};
char mouse_outside_flag = 0;

namespace {
bool first_poll_done = false;

// GetAsyncKeyState sets the top bit while a key is down, which is 32768 or more as an unsigned
// value. Its lowest bit alone gives 1, which stays under this limit and counts as up.
constexpr int key_down_value = 256;

// A name may have at most 7 characters, because get_shortcut_name copies it into an 8-byte buffer.
struct key_name_row {
  int16_t code;
  int16_t virtual_key;
  const char* name;
};

// Game key codes of punctuation and the named keys.
constexpr key_name_row named_keys[] = {
    {70, VK_OEM_3, "`"},      {71, VK_OEM_MINUS, "-"},  {72, VK_OEM_PLUS, "="},
    {73, VK_OEM_4, "["},      {74, VK_OEM_6, "]"},      {76, VK_OEM_1, ";"},
    {77, VK_OEM_COMMA, ","},  {78, VK_OEM_7, "'"},      {79, VK_OEM_PERIOD, "."},
    {80, VK_OEM_2, "/"},      {81, VK_SPACE, "Space"},  {82, VK_DELETE, "Del"},
    {83, VK_HOME, "Home"},    {84, VK_END, "End"},      {85, VK_PRIOR, "Pg Up"},
    {86, VK_NEXT, "Pg Dn"},   {87, VK_ESCAPE, "Esc"},
};

const char* const modifier_prefixes[] = {"", "Shift+", "Cntrl+", "Alt+", "Command+"};

// Returns null for a code without a row, such as 0 or 75, so callers must test the result.
const key_name_row* find_named_key(int code) {
  for (const key_name_row& row : named_keys)
    if (row.code == code) return &row;
  return nullptr;
}

// Accepts the main row and the number pad alike.
bool digit_pressed(int digit) {
  return key_newly_pressed('0' + digit) || key_newly_pressed(VK_NUMPAD0 + digit);
}

// The digit of a digit code (30-38 are 1-9, 39 is 0); -1 for any other code.
int code_digit(int code) {
  if (code >= 30 && code <= 38) return code - 29;
  if (code == 39) return 0;
  return -1;
}

// Letters, digits and function keys are computed from their ranges and the rest looked up: code 3
// is C, 34 is 5 and 52 is F3. Code 0 matches nothing, so a row without a shortcut never fires.
bool code_key_pressed(int code) {
  if (code >= 1 && code <= 26) return key_newly_pressed('A' + code - 1);
  int digit = code_digit(code);
  if (digit >= 0) return digit_pressed(digit);
  if (code >= 50 && code <= 64) return key_newly_pressed(VK_F1 + code - 50);
  const key_name_row* row = find_named_key(code);
  return row != nullptr && key_newly_pressed(row->virtual_key);
}

bool alt_held() { return key_held(VK_MENU); }
}  // namespace

const char shortcut_command_names[50][21] = {
    "Make Creation",    "Battle Spell",     "Mental Spell",     "Blessing Spell",
    "Healing Spell",    "Get Item",         "Journal",          "Start Combat",
    "End Combat",       "Quick Spell 1",    "Quick Spell 2",    "Quick Spell 3",
    "Quick Spell 4",    "Quick Use Item 1", "Quick Use Item 2", "Quick Use Item 3",
    "Quick Use Item 4", "Save/Quit Window", "Instructions",     "Change Formation",
    "Attack",           "Switch Weapon",    "Select Spell",     "Quick Save",
    "Quick Load",       "Wait",             "Select Char 1",    "Select Char 2",
    "Select Char 3",    "Select Char 4",    "Select Char 5",    "Select Char 6",
    "Select Char 7",    "Select Char 8",    "Select All Chars", "Select Key A",
    "Select Key B",     "Select Key C",     "Select Key D",     "Select Key E",
    "Select Key F",     "Select Key G",     "Select Key H",     "Select Key I",
    "Select Key J",     "Select Key K",     "Select Key L",     "Character Info",
    "Inventory",        "Toggle Creations",
};

void poll_keys() {
  // The cast matters: a key that is down comes back as a negative short, which would fail the
  // comparison with key_down_value.
  for (int key = 0; key < 256; ++key) key_state[256 + key] = static_cast<uint16_t>(GetAsyncKeyState(key));
  if (!first_poll_done) {
    std::memcpy(key_state, key_state + 256, 256 * sizeof(uint16_t));
    first_poll_done = true;
  }
}

// Must run after the tests of this pass. Once the halves are equal, no key counts as newly
// pressed.
void finish_key_poll() { std::memcpy(key_state, key_state + 256, 256 * sizeof(uint16_t)); }

void reset_key_state() {
  std::memset(key_state, 0, sizeof key_state);
  first_poll_done = false;
}

bool key_newly_pressed(int virtual_key) {
  // An index outside 0-255 would read the wrong half or run past the array.
  if (virtual_key < 0 || virtual_key > 255) return false;
  // True only at the poll where the key goes down; holding it does not repeat.
  return key_state[256 + virtual_key] >= key_down_value && key_state[virtual_key] < key_down_value;
}

bool key_held(int virtual_key) {
  if (virtual_key < 0 || virtual_key > 255) return false;
  return key_state[256 + virtual_key] >= key_down_value;
}

bool escape_pressed() { return key_newly_pressed(VK_ESCAPE); }
bool return_pressed() { return key_newly_pressed(VK_RETURN); }
bool backspace_pressed() { return key_newly_pressed(VK_BACK); }
bool left_arrow_pressed() { return key_newly_pressed(VK_LEFT); }
bool right_arrow_pressed() { return key_newly_pressed(VK_RIGHT); }
bool up_arrow_pressed() { return key_newly_pressed(VK_UP); }
bool down_arrow_pressed() { return key_newly_pressed(VK_DOWN); }
bool shift_held() { return key_held(VK_LSHIFT) || key_held(VK_RSHIFT); }
bool control_held() { return key_held(VK_LCONTROL) || key_held(VK_RCONTROL); }
bool tab_held() { return key_held(VK_TAB); }

// Capital letters give false; callers pass the lowercase letter whatever Shift is doing.
bool char_key_pressed(char c) {
  if (c >= 'a' && c <= 'z') return key_newly_pressed('A' + (c - 'a'));
  if (c >= '0' && c <= '9') return digit_pressed(c - '0');
  if (c == ' ') return key_newly_pressed(VK_SPACE);
  if (c == '=') return key_newly_pressed(VK_OEM_PLUS);
  return false;
}

// Reports one character per call. Letters win over digits and digits over space, so A and 5
// pressed together give only the letter. Shift changes letters but not digits.
int get_typed_char() {
  for (int letter = 0; letter < 26; ++letter)
    if (key_newly_pressed('A' + letter)) return (shift_held() ? 'A' : 'a') + letter;
  for (int digit = 0; digit <= 9; ++digit)
    if (digit_pressed(digit)) return '0' + digit;
  if (key_newly_pressed(VK_SPACE)) return ' ';
  return -1;
}

// Modifier 0 demands that Shift, Control and Alt are all up, so plain S does not fire on
// Control-S. Modifiers 1 to 3 test only their own key, so Control-Shift-S satisfies both 1 and 2.
bool shortcut_key_pressed(int code, int modifier) {
  if (!code_key_pressed(code)) return false;
  switch (modifier) {
    case 0: return !key_held(VK_SHIFT) && !control_held() && !alt_held();
    case 1: return key_held(VK_SHIFT);
    case 2: return control_held();
    case 3: return alt_held();
    default: return false;  // 4 (Command) has no key here
  }
}

bool command_shortcut_pressed(int row) {
  // Checked before the row indexes the settings arrays.
  if (row < 0 || row >= shortcut_count) return false;
  return shortcut_key_pressed(settings.shortcut_keys[row], settings.shortcut_modifiers[row]);
}

void get_shortcut_name(int code, int modifier, char* out, int out_size) {
  if (out == nullptr || out_size <= 0) return;
  // Emptied first, so the return for an unknown code leaves a valid empty text.
  out[0] = 0;
  char key_name[8] = "";
  if (code >= 1 && code <= 26) {
    key_name[0] = static_cast<char>('a' + code - 1);
    key_name[1] = 0;
  } else if (code_digit(code) >= 0) {
    key_name[0] = static_cast<char>('0' + code_digit(code));
    key_name[1] = 0;
  } else if (code >= 50 && code <= 64) {
    // Code 50 is F1, so code 52 with modifier 1 reads Shift+F3.
    std::snprintf(key_name, sizeof key_name, "F%d", code - 49);
  } else if (const key_name_row* row = find_named_key(code)) {
    std::snprintf(key_name, sizeof key_name, "%s", row->name);
  } else {
    return;  // no key: no modifier either
  }
  // A modifier outside 0-4 gets no prefix rather than indexing past the table.
  const char* prefix = modifier >= 0 && modifier <= 4 ? modifier_prefixes[modifier] : "";
  std::snprintf(out, static_cast<size_t>(out_size), "%s%s", prefix, key_name);
}

void update_mouse_outside_flag() {
  int x = ptk_get_mouse_x();
  int y = ptk_get_mouse_y();
  // The right and bottom edges are exclusive: with a right edge of 800, x 799 is inside and 800 is
  // outside.
  bool outside = x < 0 || x > screen_rect.right - 1 || y < 0 || y > screen_rect.bottom - 1;
  mouse_outside_flag = outside ? 1 : 0;
}
