// The two ways a game ends, played through the whole program: the Ember
// Heart brought to Ysolde opens the first ending's slideshow, the main
// character's fall opens the death slideshow; each leaves for the title
// screen. The logs' frames are golden like every replay's
// (tests/whole_game/test_replays.cpp); what the log cannot do by itself (the
// long road to the vault, a blow heavy enough to kill) the test does at a
// set time, through the game's own records and damage.
#include <gtest/gtest.h>

#include <functional>

#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "platform/windows_calls.h"
#include "ui/slideshow.h"
#include "ui/window_slots.h"
#include "whole_game/game_run.h"
#include "whole_game/replay_frames.h"

namespace {

using namespace whole_game;

struct ending_case {
  const char* log;
  void (*blow)();           // done once, 26 s into the log
  int16_t slideshow;        // the kind that must open
  const char* frames[4];
};

void bring_the_heart() {
  set_sdf(21, 0, 1);
  party.special_items[4] = 1;
}

void fell_the_main_character() {
  const int16_t main = get_main_character();
  if (main >= 0) damage_creature(creatures[main], 10000, 0, 0, false, true);
}

const ending_case ending_cases[] = {
    {"ending", bring_the_heart, 5, {"ending_ysolde_in_view", "ending_talk", "ending_slideshow", "ending_title"}},
    {"death", fell_the_main_character, 4, {"death_slideshow", "death_title", nullptr, nullptr}},
};

class Ending : public ::testing::TestWithParam<ending_case> {};

TEST_P(Ending, its_slideshow_opens_and_leaves_for_the_title_screen) {
  const ending_case& c = GetParam();
  const std::string frames = make_temp_folder("ending");
  const std::string home = make_temp_folder("home");
  const int status = in_child([&] {
    bool dealt = false, shown = false;
    uint32_t start = 0;
    auto after_step = [&] {
      if (start == 0) start = GetTickCount();
      if (!dealt && screen_mode == screen_exploring && GetTickCount() - start >= 26000) {
        c.blow();
        dealt = true;
      }
      if (game_mode == mode_slideshow && slideshow_kind == c.slideshow) shown = true;
    };
    std::string error;
    if (!play_log(replay_log_path(c.log), home, frames, error, after_step)) {
      std::fprintf(stderr, "%s: %s\n", c.log, error.c_str());
      return false;
    }
    if (!shown) std::fprintf(stderr, "%s: slideshow %d never opened\n", c.log, c.slideshow);
    if (screen_mode != screen_title) std::fprintf(stderr, "%s: screen %d at the end\n", c.log, screen_mode);
    return shown && screen_mode == screen_title;
  });
  remove_folder(home);
  EXPECT_EQ(status, 0);
  for (const char* frame : c.frames)
    if (frame) expect_replay_frame(frames, frame);
  remove_folder(frames);
}

INSTANTIATE_TEST_SUITE_P(Demo, Ending, ::testing::ValuesIn(ending_cases),
                         [](const auto& info) { return std::string(info.param.log); });

}  // namespace
