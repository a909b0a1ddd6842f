// Shared set-up of the character screen and choice dialog checks: a headless
// window with the generated art, the screen tables, an empty creature table.
#pragma once
#include <gtest/gtest.h>

#include "core/main_loop.h"
#include "core/party.h"
#include "creatures/creature_record.h"
#include "draw_test_support.h"
#include "ui/character_creation.h"
#include "ui/choice_dialog.h"
#include "ui/window_slots.h"

// Every test starts and ends on the title screen with game mode 0 and an empty creature table,
// because these are globals that would otherwise leak into the next test.
struct character_screen_test : ::testing::Test {
  void SetUp() override {
    open_draw_test_window();
    use_generated_art();
    init_screen_windows();
    init_screen_rects();
    for (creature_record& c : creatures) reset_creature(c);
    reset_party();
    screen_mode = screen_title;
    game_mode = 0;
  }
  void TearDown() override {
    // Closes the windows a test may have left open, so a test need not clean up after a failed
    // check.
    for (int16_t id : {window_character, window_choice, window_stats, window_spell_choice, window_creation})
      close_window(id);
    game_mode = 0;
    screen_mode = screen_title;
    for (creature_record& c : creatures) reset_creature(c);
  }
  // A main character in slot n, exploring with no window open.
  creature_record& make_main_character(int n, int16_t type) {
    // Only the fields set here change; the rest keep the blank values from SetUp.
    creature_record& c = creatures[n];
    c.type = type;
    c.attitude = 0;
    snprintf(c.name, sizeof c.name, "Hero");
    for (int s = 0; s < 23; s++) c.statistics[s] = 1;
    c.skill_points = 100;
    screen_mode = screen_exploring;
    game_mode = 0;
    return c;
  }
  // Clicks the middle of the rectangle: left 10 and right 50 give x 30. The key defaults to -1.
  static void click_in(const RECT& r, int16_t key = -1) {
    handle_character_screen_click(static_cast<int16_t>((r.left + r.right) / 2),
                                  static_cast<int16_t>((r.top + r.bottom) / 2), key);
  }
  static void choice_click_in(const RECT& r, int16_t hover = 0) {
    handle_choice_dialog_click(static_cast<int16_t>((r.left + r.right) / 2),
                               static_cast<int16_t>((r.top + r.bottom) / 2), -1, hover);
  }
  // Needs both a non-empty rectangle and a slot holding the id, so either one alone does not count
  // as open.
  static bool window_open(int16_t id) {
    const RECT r = get_window_rect(id);
    return !IsRectEmpty(&r) && window_slot_holds(id);
  }
  static bool window_slot_holds(int16_t id) {
    for (const window_slot_record& s : screen_window_slots)
      if (s.id == id) return true;
    return false;
  }
};
