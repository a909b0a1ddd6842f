// The two ways a game ends, played through the whole program from logs
// alone: the Old Key, the vault and the Ember Heart brought back to Ysolde
// open the first ending's slideshow; the main character's fall in a fight
// opens the death slideshow; each leaves for the title screen. The logs'
// frames are golden like every replay's (tests/whole_game/test_replays.cpp).
#include <gtest/gtest.h>

#include "core/modes.h"
#include "creatures/creature_table.h"
#include "ui/slideshow.h"
#include "ui/window_slots.h"
#include "whole_game/game_run.h"
#include "whole_game/replay_frames.h"

namespace {

using namespace whole_game;

struct ending_case {
  const char* log;
  int16_t slideshow;  // the kind that must open
  bool (*road_walked)(bool fell_in_combat);
  const char* frames[6];
};

// The door opened to the key (not a spell) and the vault gave the Heart.
bool vault_opened_with_the_key(bool) { return get_sdf(21, 3) == 1 && get_sdf(21, 4) == 1 && get_sdf(100, 26) == 1; }

bool fell_in_combat(bool fell) { return fell; }

const ending_case ending_cases[] = {
    {"ending", 5, vault_opened_with_the_key,
     {"ending_world_map", "ending_heart", "ending_talk", "ending_lesson", "ending_slideshow", "ending_title"}},
    {"death", 4, fell_in_combat, {"death_fight", "death_slideshow", "death_title", nullptr, nullptr, nullptr}},
};

class Ending : public ::testing::TestWithParam<ending_case> {};

TEST_P(Ending, its_slideshow_opens_and_leaves_for_the_title_screen) {
  const ending_case& c = GetParam();
  const std::string frames = make_temp_folder("ending");
  const std::string home = make_temp_folder("home");
  const int status = in_child([&] {
    bool shown = false, fell = false, walked = false;
    auto after_step = [&] {
      const int16_t main = get_main_character();
      if (in_combat() && main >= 0 && creatures[main].health < 0) fell = true;
      if (game_mode == mode_slideshow && slideshow_kind == c.slideshow && !shown) {
        shown = true;
        walked = c.road_walked(fell);
      }
    };
    std::string error;
    if (!play_log(replay_log_path(c.log), home, frames, error, after_step)) {
      std::fprintf(stderr, "%s: %s\n", c.log, error.c_str());
      return false;
    }
    if (!shown) std::fprintf(stderr, "%s: slideshow %d never opened\n", c.log, c.slideshow);
    if (shown && !walked) std::fprintf(stderr, "%s: the slideshow opened without the road walked\n", c.log);
    if (screen_mode != screen_title) std::fprintf(stderr, "%s: screen %d at the end\n", c.log, screen_mode);
    return shown && walked && screen_mode == screen_title;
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
