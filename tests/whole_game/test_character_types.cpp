// A new game finished with each basic character type, through the title
// screen, the character screen, the difficulty and the introduction, as the
// player clicks them: the first zone opens with a main character of the type.
#include <gtest/gtest.h>

#include <string>

#include "creatures/creature_table.h"
#include "ui/character_creation.h"
#include "whole_game/game_run.h"

namespace {

using namespace whole_game;

// The log of a new game with the type shown at index (0-5 of either group).
std::string new_game_log(const char_type_record& type) {
  std::string log = "kestrival5 input log 1\nseed 2000000\n0 mouse 500 500\n2000 left down\n2100 left up\n";
  uint32_t t = 5000;
  auto click = [&](int x, int y) {
    log += std::to_string(t) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n";
    log += std::to_string(t + 200) + " left down\n" + std::to_string(t + 300) + " left up\n";
    t += 1500;
  };
  click(510, 276);  // New Game
  // The character screen lies at (183, 43); its type buttons two a row.
  if (type.index >= 100) click(183 + 157, 43 + 518);  // the second group of types
  const int shown = type.index % 100;
  click(183 + 100 + 111 * (shown % 2), 43 + 159 + 130 * (shown / 2));
  click(778, 655);  // OK
  click(512, 310);  // Normal
  for (int page = 0; page < 6; ++page, t += 800)
    log += std::to_string(t) + " key 13 down\n" + std::to_string(t + 100) + " key 13 up\n";
  log += std::to_string(t + 14000) + " end\n";
  return log;
}

class CharacterType : public ::testing::TestWithParam<char_type_record> {};

TEST_P(CharacterType, finishes_a_new_game_into_the_first_zone) {
  const char_type_record& type = GetParam();
  const std::string home = make_temp_folder("types");
  const std::string log = home + "/new_game.log";
  write_file(log, new_game_log(type));
  const int status = in_child([&] {
    std::string error;
    if (!play_log(log, home, "", error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
    const int16_t main = get_main_character();
    const int type_now = main >= 0 ? creatures[main].type : -1;
    if (screen_mode != screen_exploring || type_now != type.creature_type) {
      std::fprintf(stderr, "screen %d, main character's type %d, not %d\n", screen_mode, type_now,
                   type.creature_type);
      return false;
    }
    return true;
  });
  remove_folder(home);
  EXPECT_EQ(status, 0) << type.preset_name;
}

INSTANTIATE_TEST_SUITE_P(Basic, CharacterType, ::testing::ValuesIn(char_types),
                         [](const auto& info) { return "type_" + std::to_string(info.param.index); });

}  // namespace
