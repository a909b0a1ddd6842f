// The world of the talk, shop and journal checks: the script fixture world in
// the zone "Hamlet" exploring, the window tables, the journal empty. The
// shared test helper puts every global back afterwards.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/game_window.h"
#include "core/journal.h"
#include "core/main_loop.h"
#include "core/party.h"
#include "core/zone.h"
#include "script/dialogue.h"
#include "script/procedures.h"
#include "script/script_instances.h"
#include "script_world_fixture.h"
#include "ui/talk_screen.h"
#include "ui/window_slots.h"

struct talk_world : ::testing::Test {
  script_test::scratch_folder folder;
  void SetUp() override {
    SetRect(&screen_rect, 0, 0, 1024, 768);
    script_test::set_up_world();
    reset_party();  // shops unfilled, as in a new game
    loaded_zone = zone_record{};
    std::strcpy(loaded_zone.name, "Hamlet");
    std::strcpy(loaded_zone.script_name, "hamlet");
    party.current_zone_num = 5;
    init_screen_windows();
    init_screen_rects();
    screen_mode = screen_exploring;
    game_mode = 0;
    shared_previous_mode = 0;
  }
  void load_dialogue(const std::string& text) {
    folder.write("hamletdlg.txt", text);
    create_zone_dialogue_ai();
  }
  // As if the window had been drawn once: input is taken from then on.
  static void drawn() { talk_window_drawn = true; }
  static void key(int16_t code) { handle_talk_click(0, 0, code); }
  static int slots_holding(int16_t id) {
    int n = 0;
    for (const window_slot_record& s : screen_window_slots) n += s.id == id;
    return n;
  }
  static int shown_responses() {
    int n = 0;
    for (const auto& r : talk_responses) n += r[0] != 0;
    return n;
  }
};
