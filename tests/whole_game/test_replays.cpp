// Recorded input logs played through the whole game: each frame line's
// frame against its golden copy in tests/replays/golden, exactly. A frame
// that differs is kept, with its golden copy, in build/replay_failures/.
// To accept a change on purpose: KV5_REGENERATE_GOLDEN=1
// build/tests/kv5_whole_game --gtest_filter='Replay.*', then look at them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "creatures/creature_table.h"
#include "whole_game/game_run.h"
#include "whole_game/replay_frames.h"

namespace {

using namespace whole_game;
namespace fs = std::filesystem;

// Plays the log in a child process; frames and the records' digest land in
// a fresh folder, which is answered (empty when the run failed). at_end, when
// given, must find the world as the log's road leaves it.
std::string play_in_child(const char* name, bool (*at_end)() = nullptr, bool opengl = false) {
  const std::string frames = make_temp_folder("replay");
  const std::string home = make_temp_folder("home");
  const int status = in_child([&] {
    std::string error;
    if (!play_log(replay_log_path(name), home, frames, error, {}, opengl)) {
      std::fprintf(stderr, "%s: %s\n", name, error.c_str());
      return false;
    }
    write_file(frames + "/records.txt", std::to_string(records_digest()) + "\n");
    if (at_end && !at_end()) {
      std::fprintf(stderr, "%s: the world is not as the road leaves it\n", name);
      return false;
    }
    return true;
  });
  remove_folder(home);
  EXPECT_EQ(status, 0) << name;
  if (status != 0) {
    remove_folder(frames);
    return {};
  }
  return frames;
}

std::vector<std::string> frame_names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".png") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct replay_case {
  const char* log;
  std::vector<const char*> frames;  // what the log's frame lines must have made
  bool (*at_end)() = nullptr;
};

bool in_party_as(int16_t type) {
  for (int16_t n = 0; n < 8; ++n)
    if (creature_exists(creatures[n]) && creatures[n].type == type) return true;
  return false;
}

bool carries(int16_t slot_from, int16_t slot_to, int16_t item_type) {
  const int16_t main = get_main_character();
  if (main < 0) return false;
  for (int16_t k = slot_from; k <= slot_to; ++k)
    if (creatures[main].items[k].item_type == item_type) return true;
  return false;
}

// The village roads: the chest's short sword in the hand, the forge's Fire
// Essence in the pack, the Binder's Fire Mote and Kell in the party; the
// ambush sprung by the wood's script and beaten, the party back to exploring.
bool village_and_ambush_walked() {
  constexpr int16_t short_sword = 40, fire_essence = 386, fire_mote = 10, kell = 73;
  bool ambush_beaten = true;
  for (int16_t n = 28; n <= 30; ++n)
    if (creature_exists(creatures[n]) && creatures[n].health >= 0) ambush_beaten = false;
  return carries(0, 0, short_sword) && carries(14, 49, fire_essence) && in_party_as(fire_mote) &&
         in_party_as(kell) && get_sdf(40, 1) == 1 && ambush_beaten && screen_mode == screen_exploring;
}

// The main roads through the demo, each from the title screen.
const replay_case replay_cases[] = {
    {"new_game_to_first_talk", {"first_talk_title", "first_talk_dunmarrow", "first_talk_maren"}},
    {"shop", {"shop_errand", "shop_new_quest", "shop_bought", "shop_journal"}},
    {"save_and_load", {"save_saved", "save_walked", "save_loaded"}},
    {"fight", {"fight_road", "fight_world_map", "fight_wood", "fight_combat", "fight_rats_attack"}},
    {"village_and_ambush",
     {"village_chest", "village_equipped", "village_forged", "village_creation", "village_kell_joins", "ambush_sprung",
      "ambush_spell", "ambush_won"},
     village_and_ambush_walked},
};

class Replay : public ::testing::TestWithParam<replay_case> {};

TEST_P(Replay, frames_match_their_golden_copies) {
  const replay_case& c = GetParam();
  const std::string folder = play_in_child(c.log, c.at_end);
  ASSERT_FALSE(folder.empty());
  const std::vector<std::string> made = frame_names(folder);
  std::vector<std::string> wanted(c.frames.begin(), c.frames.end());
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(made, wanted);
  for (const std::string& frame : made) expect_replay_frame(folder, frame);
  remove_folder(folder);
}

INSTANTIATE_TEST_SUITE_P(Demo, Replay, ::testing::ValuesIn(replay_cases),
                         [](const auto& info) { return std::string(info.param.log); });

// Twice the same log: the same frames and the same records, byte for byte.
TEST(ReplayDeterminism, one_log_twice_gives_the_same_frames_and_records) {
  const char* log = replay_cases[0].log;
  const std::string first = play_in_child(log);
  const std::string second = play_in_child(log);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(second.empty());
  EXPECT_EQ(read_file(first + "/records.txt"), read_file(second + "/records.txt"));
  for (const std::string& frame : frame_names(first))
    EXPECT_TRUE(read_file(first + "/" + frame + ".png") == read_file(second + "/" + frame + ".png")) << frame;
  remove_folder(first);
  remove_folder(second);
}

// The fight through both renderers: the same world, step for step, whichever
// program draws it (the frames themselves differ within OpenGL's rounding).
TEST(ReplayDeterminism, both_programs_play_a_fight_to_the_same_records) {
  const std::string dx = play_in_child("fight");
  const std::string gl = play_in_child("fight", nullptr, true);
  ASSERT_FALSE(dx.empty());
  ASSERT_FALSE(gl.empty());
  EXPECT_EQ(read_file(dx + "/records.txt"), read_file(gl + "/records.txt"));
  remove_folder(dx);
  remove_folder(gl);
}

}  // namespace
