// The save and load window over a game in the demo: the slots it offers, the
// name typed, the overwrite question, saving before quitting, refusals, and
// the game it loads resuming in play.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/main_loop.h"
#include "core/party.h"
#include "core/saved_games.h"
#include "platform/file_commit.h"
#include "tests/saved_game_support.h"
#include "ui/confirm_dialog.h"
#include "ui/inventory_screen.h"
#include "ui/save_load_screen.h"
#include "ui/text_field.h"
#include "ui/window_slots.h"

namespace {

struct save_load_window : save_test::demo_game {
  void SetUp() override {
    save_test::demo_game::SetUp();
    init_screen_windows();
    init_screen_rects();
    quit_flag = 0;
    quit_after_save = 0;
    carried_item = item_record();
  }
  void TearDown() override {
    close_window(window_save_load);
    close_window(window_confirm);
    quit_after_save = 0;
    quit_flag = 0;
    carried_item = item_record();
    save_test::demo_game::TearDown();
  }
  // A click in the middle of a slot's first line, window-relative.
  static void click_slot(int slot) {
    const RECT& r = save_slot_rects[slot][0];
    handle_save_load_click(static_cast<int16_t>((r.left + r.right) / 2), static_cast<int16_t>((r.top + r.bottom) / 2),
                           -1);
  }
  static void type(const char* text) {
    for (const char* c = text; *c; ++c) text_field_type_char(save_name_field, *c);
  }
  void fill_manual_slots() {
    for (int slot = 0; slot <= last_manual_save_slot; ++slot) {
      char name[32];
      std::snprintf(name, sizeof name, "Slot %d", slot);
      ASSERT_TRUE(save_game(name, slot));
    }
  }
};

}  // namespace

TEST_F(save_load_window, saving_offers_only_the_manual_slots_and_asks_before_writing_over_one) {
  fill_manual_slots();
  open_save_load_screen(0, 0);
  ASSERT_EQ(game_mode, mode_save);
  EXPECT_EQ(selected_save_slot, 0);  // all used: slot 0, never the quicksave's
  click_slot(quicksave_slot);
  click_slot(autosave_slot);
  EXPECT_EQ(selected_save_slot, 0);
  click_slot(5);
  EXPECT_EQ(selected_save_slot, 5);
  EXPECT_STREQ(save_name_text(), "Slot 5");  // saving over a game keeps its name
  script_test::reset_messages();
  handle_save_load_click(0, 0, 100);
  EXPECT_EQ(game_mode, mode_confirm);
  EXPECT_EQ(confirm_kind, confirm_overwrite_save);
  EXPECT_FALSE(printed("Save: Game saved."));
  handle_confirm_dialog_click(0, 0, 100);
  EXPECT_TRUE(printed("Save: Game saved."));
  EXPECT_FALSE(saves.present(quicksave_slot, "header"));
  EXPECT_FALSE(saves.present(autosave_slot, "header"));
}

TEST_F(save_load_window, a_game_saved_in_the_window_loads_back_into_play) {
  ASSERT_TRUE(save_game("Older", 2));
  open_save_load_screen(0, 0);
  EXPECT_EQ(selected_save_slot, 0);  // the first empty slot
  type("Mine");
  party.coins = 4444;
  handle_save_load_click(0, 0, 100);
  EXPECT_EQ(game_mode, 0);
  ASSERT_TRUE(read_saved_game(0));
  EXPECT_STREQ(loaded_save_header().description, "Mine");
  EXPECT_EQ(loaded_save_header().saved_game_mode, 0);  // not the window's mode

  open_save_load_screen(0, 0);  // an empty name saves as "Saved Game"
  EXPECT_EQ(selected_save_slot, 1);
  handle_save_load_click(0, 0, 100);
  ASSERT_TRUE(read_saved_game(1));
  EXPECT_STREQ(loaded_save_header().description, "Saved Game");

  party.coins = 1;
  open_save_load_screen(0, 1);
  ASSERT_EQ(game_mode, mode_load);
  EXPECT_EQ(selected_save_slot, 0);
  click_slot(5);  // an empty slot is not chosen
  EXPECT_EQ(selected_save_slot, 0);
  script_test::reset_messages();
  handle_save_load_click(0, 0, 100);
  EXPECT_TRUE(printed("Load: Game loaded.")) << script_test::joined_messages();
  EXPECT_EQ(party.coins, 4444);
  EXPECT_EQ(game_mode, 0);
  EXPECT_EQ(screen_mode, screen_exploring);
  EXPECT_EQ(get_window_rect(window_save_load).right, 0);
}

TEST_F(save_load_window, saving_before_quitting_quits_only_after_the_save) {
  ASSERT_TRUE(save_game("Taken", 0));
  open_confirm_dialog(0, confirm_save_before_quitting);
  handle_confirm_dialog_click(0, 0, 100);
  ASSERT_EQ(game_mode, mode_save);
  ASSERT_EQ(quit_after_save, 1);
  click_slot(0);  // occupied: no question while quitting
  script_test::reset_messages();
  platform_set_file_fault(0, false);  // the disk refuses the first file
  handle_save_load_click(0, 0, 100);
  platform_set_file_fault(-1, false);
  EXPECT_EQ(game_mode, mode_save);  // still open, with the error
  EXPECT_EQ(quit_flag, 0);
  EXPECT_EQ(script_test::messages()[0].rfind("Save Error: ", 0), 0u);
  handle_save_load_click(0, 0, 100);
  EXPECT_TRUE(printed("Save: Game saved."));
  EXPECT_EQ(quit_flag, 1);
}

TEST_F(save_load_window, the_window_refuses_a_held_item_and_saving_in_combat) {
  carried_item.item_type = 3;
  open_save_load_screen(0, 1);
  EXPECT_EQ(game_mode, 0);
  EXPECT_TRUE(printed("Save Game: Drop your carried item first."));
  carried_item = item_record();
  screen_mode = screen_combat;
  open_save_load_screen(0, 0);
  EXPECT_EQ(game_mode, 0);
  EXPECT_TRUE(printed("Save Game: You can't save during combat."));
  open_save_load_screen(0, 1);
  EXPECT_EQ(game_mode, mode_load);
  handle_save_load_click(0, 0, 101);
  EXPECT_EQ(game_mode, 0);
}

// With every window slot taken the window refuses and says so, on the title
// screen too, and sets no mode; an open window is not opened again.
TEST_F(save_load_window, the_window_needs_a_free_slot_and_opens_once) {
  for (int16_t screen : {screen_title, screen_exploring}) {
    screen_mode = screen;
    game_mode = 0;
    for (int i = first_popup_slot; i < window_slot_count; i++) screen_window_slots[i].id = 99;
    open_save_load_screen(0, 1);
    EXPECT_EQ(game_mode, 0) << screen;
    EXPECT_TRUE(printed("Error: No room for another window.")) << screen;
    init_screen_windows();
  }
  screen_mode = screen_title;
  open_save_load_screen(0, 1);
  open_save_load_screen(0, 1);
  int held = 0;
  for (const window_slot_record& s : screen_window_slots) held += s.id == window_save_load;
  EXPECT_EQ(held, 1);
  handle_save_load_click(0, 0, 101);
}

TEST_F(save_load_window, a_game_saved_on_the_world_map_or_in_a_window_resumes_exploring) {
  screen_mode = screen_world_map;
  game_mode = mode_save;
  fill_save_header();
  ASSERT_TRUE(save_game("Travel", 4));
  screen_mode = screen_exploring;
  game_mode = 0;
  start_loaded_game(4);
  EXPECT_EQ(screen_mode, screen_exploring);
  EXPECT_EQ(game_mode, 0);
}
