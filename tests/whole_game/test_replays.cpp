// Recorded input logs played through the whole game: each frame line's
// frame against its golden copy in tests/replays/golden, exactly. A frame
// that differs is kept, with its golden copy, in build/replay_failures/.
// To accept a change on purpose: KV5_REGENERATE_GOLDEN=1
// build/tests/kv5_whole_game --gtest_filter='Replay.*', then look at them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/image_files.h"
#include "whole_game/game_run.h"

namespace {

using namespace whole_game;
namespace fs = std::filesystem;

// Plays the log in a child process; frames and the records' digest land in
// a fresh folder, which is answered (empty when the run failed).
std::string play_in_child(const char* name) {
  const std::string frames = make_temp_folder("replay");
  const std::string home = make_temp_folder("home");
  const int status = in_child([&] {
    std::string error;
    if (!play_log(replay_log_path(name), home, frames, error)) {
      std::fprintf(stderr, "%s: %s\n", name, error.c_str());
      return false;
    }
    write_file(frames + "/records.txt", std::to_string(records_digest()) + "\n");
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

void expect_matches_golden(const std::string& folder, const std::string& frame) {
  const std::string actual = folder + "/" + frame + ".png";
  const std::string golden = std::string(KV5_SOURCE_DIR) + "/tests/replays/golden/" + frame + ".png";
  const char* regenerate = std::getenv("KV5_REGENERATE_GOLDEN");
  if (regenerate && *regenerate == '1') {
    fs::copy_file(actual, golden, fs::copy_options::overwrite_existing);
    return;
  }
  std::vector<uint32_t> a(1024 * 768), g(1024 * 768);
  int aw = 0, ah = 0, gw = 0, gh = 0;
  ASSERT_TRUE(ptk_read_image(actual.c_str(), a.data(), static_cast<int>(a.size()), &aw, &ah)) << actual;
  ASSERT_TRUE(ptk_read_image(golden.c_str(), g.data(), static_cast<int>(g.size()), &gw, &gh))
      << golden << " is missing: run with KV5_REGENERATE_GOLDEN=1";
  int differing = 0, first = -1;
  if (aw == gw && ah == gh)
    for (int i = 0; i < aw * ah; ++i)
      if ((a[i] & 0xFFFFFF) != (g[i] & 0xFFFFFF) && differing++ == 0) first = i;
  if (aw != gw || ah != gh || differing > 0) {
    const fs::path kept = fs::path(KV5_BUILD_DIR) / "replay_failures";
    fs::create_directories(kept);
    fs::copy_file(actual, kept / (frame + ".png"), fs::copy_options::overwrite_existing);
    fs::copy_file(golden, kept / (frame + ".golden.png"), fs::copy_options::overwrite_existing);
    ADD_FAILURE() << frame << ": " << differing << " pixels differ, the first at " << (first % 1024) << ", "
                  << (first / 1024) << "; both frames are in " << kept.string();
  }
}

struct replay_case {
  const char* log;
  std::vector<const char*> frames;  // what the log's frame lines must have made
};

// The main roads through the demo, each from the title screen.
const replay_case replay_cases[] = {
    {"new_game_to_first_talk", {"first_talk_title", "first_talk_dunmarrow", "first_talk_maren"}},
    {"shop", {"shop_errand", "shop_new_quest", "shop_bought", "shop_journal"}},
    {"save_and_load", {"save_saved", "save_walked", "save_loaded"}},
};

class Replay : public ::testing::TestWithParam<replay_case> {};

TEST_P(Replay, frames_match_their_golden_copies) {
  const replay_case& c = GetParam();
  const std::string folder = play_in_child(c.log);
  ASSERT_FALSE(folder.empty());
  const std::vector<std::string> made = frame_names(folder);
  std::vector<std::string> wanted(c.frames.begin(), c.frames.end());
  std::sort(wanted.begin(), wanted.end());
  EXPECT_EQ(made, wanted);
  for (const std::string& frame : made) expect_matches_golden(folder, frame);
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

}  // namespace
