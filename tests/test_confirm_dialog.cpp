// The confirm dialog and the game menu: their keys, their buttons and the
// quit questions.
#include <gtest/gtest.h>

#include "core/main_loop.h"
#include "draw/pictures.h"
#include "draw_test_support.h"
#include "platform/headless.h"
#include "ui/confirm_dialog.h"
#include "ui/key_state.h"
#include "ui/message_area.h"
#include "ui/screen_keys.h"
#include "platform/windows_calls.h"
#include <string>
#include "ui/save_load_screen.h"
#include "ui/window_slots.h"

namespace {

class ConfirmDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    ptk_select_headless(true);
    init_screen_windows();
    screen_mode = screen_exploring;
    game_mode = 0;
    quit_flag = 0;
    quit_after_save = 0;
  }
  void TearDown() override {
    close_window(window_confirm);
    close_window(window_game_menu);
    screen_mode = screen_title;
    game_mode = 0;
    quit_flag = 0;
  }
  static bool open(int16_t id) { return get_window_rect(id).right != 0; }
};

TEST_F(ConfirmDialog, QuitInCombatEndsTheProgramOnlyOnOk) {
  open_confirm_dialog(0, confirm_quit_in_combat);
  EXPECT_EQ(game_mode, mode_confirm);
  RECT r = get_window_rect(window_confirm);
  EXPECT_EQ(r.right - r.left, 365);
  handle_confirm_dialog_click(0, 0, 101);  // Escape cancels
  EXPECT_EQ(game_mode, 0);
  EXPECT_EQ(quit_flag, 0);
  open_confirm_dialog(0, confirm_quit_in_combat);
  handle_confirm_dialog_click(300, 160, -1);  // the OK button
  EXPECT_EQ(quit_flag, 1);
}

TEST_F(ConfirmDialog, SaveBeforeQuittingEndsEitherWay) {
  open_confirm_dialog(0, confirm_save_before_quitting);
  handle_confirm_dialog_click(0, 0, 101);  // no: quit without saving
  EXPECT_EQ(quit_flag, 1);
  quit_flag = 0;
  open_confirm_dialog(0, confirm_save_before_quitting);
  handle_confirm_dialog_click(0, 0, 100);  // yes: the save window, then the end
  EXPECT_EQ(quit_after_save, 1);
  EXPECT_EQ(quit_flag, 0);
}

TEST_F(ConfirmDialog, TheGameMenuOpensOnlyOverTheMapAndResumes) {
  game_mode = 10;
  open_game_menu();
  EXPECT_FALSE(open(window_game_menu));
  game_mode = 0;
  open_game_menu();
  EXPECT_EQ(game_mode, mode_game_menu);
  EXPECT_TRUE(open(window_game_menu));
  for (int16_t dead : {101, 104, 107}) {  // buttons 1, 4 and 7 do nothing at all
    handle_game_menu_click(0, 0, dead, 0);
    EXPECT_EQ(game_mode, mode_game_menu) << dead;
  }
  handle_game_menu_click(100, 80 + 30 * 9 + 5, -1, 1);  // hovering the quit button
  EXPECT_EQ(game_mode, mode_game_menu);
  handle_game_menu_click(0, 0, 100, 0);  // resume (Escape arrives as 100)
  EXPECT_EQ(game_mode, 0);
  EXPECT_FALSE(open(window_game_menu));
}

TEST_F(ConfirmDialog, QuitFromTheMenuAsksByTheMode) {
  open_game_menu();
  handle_game_menu_click(100, 80 + 30 * 9 + 5, -1, 0);
  EXPECT_EQ(game_mode, mode_confirm);
  EXPECT_EQ(confirm_kind, confirm_save_before_quitting);
  close_confirm_dialog();
  screen_mode = screen_combat;
  game_mode = 0;
  open_game_menu();
  handle_game_menu_click(0, 0, 109, 0);
  EXPECT_EQ(confirm_kind, confirm_quit_in_combat);
}

TEST_F(ConfirmDialog, QuittingThisGameReturnsToTheTitle) {
  // The title reads all its pictures on entering: with none there, ten
  // missing ones would end the program.
  use_generated_art();
  failed_pict_loads = 0;
  open_confirm_dialog(0, confirm_quit_game);
  handle_confirm_dialog_click(0, 0, 100);
  EXPECT_EQ(screen_mode, screen_title);
  EXPECT_EQ(quit_flag, 0);
}

}  // namespace

namespace {

// Escape and Return newly pressed in one poll: Escape's answer alone, on the
// confirm dialog as on every screen that takes both.
TEST_F(ConfirmDialog, EscapeAndReturnInOnePollGiveOneAnswer) {
  open_confirm_dialog(0, confirm_quit_in_combat);
  for (uint16_t& k : key_state) k = 0;
  key_state[256 + VK_ESCAPE] = 0x8000;
  key_state[256 + VK_RETURN] = 0x8000;
  send_keys_to_screen(mode_confirm);
  EXPECT_EQ(quit_flag, 0) << "Return's OK ran after Escape's Cancel";
  EXPECT_FALSE(open(window_confirm));
  for (uint16_t& k : key_state) k = 0;
}

// With no free slot the opener refuses and says so; an opener whose window is
// open already opens nothing more.
TEST_F(ConfirmDialog, OpenersRefuseWithoutASlotAndWhileTheirWindowIsOpen) {
  for (int i = first_popup_slot; i < window_slot_count; i++) screen_window_slots[i].id = 99;
  clear_message_area();
  open_confirm_dialog(0, confirm_quit_in_combat);
  EXPECT_EQ(game_mode, 0) << "a mode without its window";
  open_game_menu();
  EXPECT_EQ(game_mode, 0);
  EXPECT_STREQ(std::string(text_lines[0]).substr(0, 34).c_str(), "Error: No room for another window.");
  init_screen_windows();
  open_confirm_dialog(0, confirm_quit_in_combat);
  open_confirm_dialog(0, confirm_quit_in_combat);
  int held = 0;
  for (const window_slot_record& s : screen_window_slots) held += s.id == window_confirm;
  EXPECT_EQ(held, 1);
}

}  // namespace
