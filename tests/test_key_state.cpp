// Polled keys, typed characters and the keyboard shortcuts.
#include <gtest/gtest.h>

#include <string>

#include "core/settings.h"
#include "platform/headless.h"
#include "platform/windows_calls.h"
#include "ui/key_state.h"

namespace {

// Runs the key code on the headless platform, where tests decide which keys are down. A key counts
// as new from the poll that first sees it until finish_key_poll, so each simulated input call is a
// poll followed by a finish.
class KeyState : public ::testing::Test {
 protected:
  void SetUp() override {
    ptk_select_headless(true);
    ptk_headless_release_all_keys();
    reset_key_state();
    set_default_settings(settings);
    // Keys down at the first poll after a reset never count as new, so this poll is used up with
    // nothing held.
    poll_keys();  // the first poll: nothing held yet
    finish_key_poll();
  }
  void TearDown() override {
    ptk_headless_release_all_keys();
    reset_key_state();
  }
  // One input call with these keys down (and everything else up).
  void press(std::initializer_list<int> keys) {
    // Starts from no keys, so keys of an earlier press don't linger. It doesn't finish the poll;
    // the caller does that before the next one.
    ptk_headless_release_all_keys();
    for (int key : keys) ptk_headless_set_key(key, true);
    poll_keys();
  }
  std::string name_of(int code, int modifier) {
    // Starts non-empty, so a code without a name passes only if the function really clears the
    // text.
    char text[32] = "x";
    get_shortcut_name(code, modifier, text, sizeof text);
    return text;
  }
};

TEST_F(KeyState, NewlyPressedLastsOneCall) {
  press({'A'});
  EXPECT_TRUE(key_newly_pressed('A'));
  EXPECT_TRUE(char_key_pressed('a'));
  EXPECT_TRUE(key_held('A'));
  finish_key_poll();
  poll_keys();  // still held at the next call
  EXPECT_FALSE(key_newly_pressed('A'));
  EXPECT_TRUE(key_held('A'));
  // Key codes run from 0 to 255; numbers on either side must read as not pressed.
  EXPECT_FALSE(key_newly_pressed(-1));
  EXPECT_FALSE(key_held(256));
}

TEST_F(KeyState, KeysHeldAtTheFirstPollAreNotNewlyPressed) {
  // Undoes the poll made in SetUp, so the next one is a first poll again, this time with Escape
  // down.
  reset_key_state();
  ptk_headless_set_key(VK_ESCAPE, true);
  poll_keys();
  EXPECT_FALSE(escape_pressed());
  EXPECT_TRUE(key_held(VK_ESCAPE));
}

TEST_F(KeyState, TypedCharacters) {
  struct typed_case {
    std::initializer_list<int> keys;
    int typed;
  } cases[] = {
      {{'Q'}, 'q'},
      {{'Q', VK_LSHIFT}, 'Q'},
      {{'7', VK_RSHIFT}, '7'},           // Shift leaves digits alone
      {{VK_NUMPAD0 + 4}, '4'},           // the keypad types digits too
      {{VK_SPACE, VK_LSHIFT}, ' '},
      {{'B', 'A'}, 'a'},                 // the first letter in alphabetical order
      {{'5', 'Z'}, 'z'},                 // letters before digits
      {{VK_OEM_PLUS}, -1},
      {{}, -1},
  };
  // A release is polled between cases. Without it, a key shared by two neighbouring cases would
  // still count as held and not as new.
  for (const typed_case& c : cases) {
    finish_key_poll();
    ptk_headless_release_all_keys();
    poll_keys();
    finish_key_poll();
    press(c.keys);
    EXPECT_EQ(get_typed_char(), c.typed) << c.typed;
  }
}

TEST_F(KeyState, CharKeysTakeEitherDigitRow) {
  press({VK_NUMPAD0 + 9});
  EXPECT_TRUE(char_key_pressed('9'));
  EXPECT_FALSE(char_key_pressed('A'));  // capitals are never keys
  EXPECT_FALSE(char_key_pressed('-'));
  finish_key_poll();
  press({VK_OEM_PLUS, VK_SPACE});
  EXPECT_TRUE(char_key_pressed('='));
  EXPECT_TRUE(char_key_pressed(' '));
}

// Codes 1 to 26 are letters, so 8 is h; digits 1 to 9 and then 0 end at 39, and F1 is 50.
// Modifiers are 0 none, 1 Shift, 2 Control, 3 Alt and 4 Command. The modifier must match exactly,
// and either the left or the right key will do.
TEST_F(KeyState, ShortcutsRespectTheirModifier) {
  struct shortcut_case {
    std::initializer_list<int> keys;
    int code, modifier;
    bool pressed;
  } cases[] = {
      {{'H'}, 8, 0, true},
      {{'H', VK_LSHIFT}, 8, 0, false},  // h alone and Shift+h differ
      {{'H', VK_LSHIFT}, 8, 1, true},
      {{'H', VK_RCONTROL}, 8, 2, true},
      {{'H', VK_LMENU}, 8, 0, false},
      {{'H', VK_LMENU}, 8, 3, true},
      {{'H'}, 8, 4, false},             // Command never holds
      {{VK_NUMPAD0 + 3}, 32, 0, true},  // digit 3 on the keypad
      {{'0'}, 39, 0, true},
      {{VK_F1 + 1}, 51, 0, true},
      {{VK_ESCAPE}, 87, 0, true},
      {{VK_OEM_2, VK_LSHIFT}, 80, 1, true},
      {{'A'}, 0, 0, false},
      {{'A'}, 27, 0, false},  // codes outside the table match no key
      {{'A'}, 88, 0, false},
  };
  for (const shortcut_case& c : cases) {
    finish_key_poll();
    ptk_headless_release_all_keys();
    poll_keys();
    finish_key_poll();
    press(c.keys);
    EXPECT_EQ(shortcut_key_pressed(c.code, c.modifier), c.pressed) << c.code << "/" << c.modifier;
  }
}

TEST_F(KeyState, StartAndEndCombatShareTheirDefaultKey) {
  press({'F'});
  EXPECT_TRUE(command_shortcut_pressed(shortcut_start_combat));
  EXPECT_TRUE(command_shortcut_pressed(shortcut_end_combat));
  // Command numbers outside the table must answer false and not read past it.
  EXPECT_FALSE(command_shortcut_pressed(-1));
  EXPECT_FALSE(command_shortcut_pressed(80));
}

// Names join the modifier and the key, but a code without a key name gives nothing at all, not a
// lone "Shift+".
TEST_F(KeyState, ShortcutNames) {
  EXPECT_EQ(name_of(51, 1), "Shift+F2");
  EXPECT_EQ(name_of(0, 1), "");
  EXPECT_EQ(name_of(81, 2), "Cntrl+Space");
  EXPECT_EQ(name_of(3, 0), "c");
  EXPECT_EQ(name_of(39, 3), "Alt+0");
  EXPECT_EQ(name_of(85, 4), "Command+Pg Up");
  EXPECT_EQ(name_of(70, 0), "`");
  EXPECT_EQ(name_of(75, 1), "");
}

}  // namespace
