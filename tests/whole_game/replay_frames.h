// A frame a replay saved against its golden copy in tests/replays/golden,
// exactly; one that differs is kept with its golden copy in
// build/replay_failures/. With KV5_REGENERATE_GOLDEN=1 the frame becomes the
// golden copy.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/image_files.h"

namespace whole_game {

// A failed ASSERT_TRUE leaves only this function, so a caller's loop still goes on to its other
// frames.
inline void expect_replay_frame(const std::string& folder, const std::string& frame) {
  const std::string actual = folder + "/" + frame + ".png";
  const std::string golden = std::string(KV5_SOURCE_DIR) + "/tests/replays/golden/" + frame + ".png";
  const char* regenerate = std::getenv("KV5_REGENERATE_GOLDEN");
  // Only the first character counts: unset, empty or "0" compares, "1" overwrites the golden copy
  // and checks nothing.
  if (regenerate && *regenerate == '1') {
    std::filesystem::copy_file(actual, golden, std::filesystem::copy_options::overwrite_existing);
    return;
  }
  std::vector<uint32_t> a(1024 * 768), g(1024 * 768);
  int aw = 0, ah = 0, gw = 0, gh = 0;
  ASSERT_TRUE(ptk_read_image(actual.c_str(), a.data(), static_cast<int>(a.size()), &aw, &ah)) << actual;
  ASSERT_TRUE(ptk_read_image(golden.c_str(), g.data(), static_cast<int>(g.size()), &gw, &gh))
      << golden << " is missing: run with KV5_REGENERATE_GOLDEN=1";
  int differing = 0, first = -1;
  // The top byte of each pixel is left out of the comparison. Frames of unequal size skip the
  // loop, so their report reads 0 pixels, the first at -1, 0.
  if (aw == gw && ah == gh)
    for (int i = 0; i < aw * ah; ++i)
      if ((a[i] & 0xFFFFFF) != (g[i] & 0xFFFFFF) && differing++ == 0) first = i;
  if (aw != gw || ah != gh || differing > 0) {
    const std::filesystem::path kept = std::filesystem::path(KV5_BUILD_DIR) / "replay_failures";
    std::filesystem::create_directories(kept);
    // Copied out now because the callers remove the replay's folder once the frames are checked.
    std::filesystem::copy_file(actual, kept / (frame + ".png"), std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(golden, kept / (frame + ".golden.png"), std::filesystem::copy_options::overwrite_existing);
    // The index is turned back into x, y for rows 1024 wide: 2053 gives 5, 2.
    ADD_FAILURE() << frame << ": " << differing << " pixels differ, the first at " << (first % 1024) << ", "
                  << (first / 1024) << "; both frames are in " << kept.string();
  }
}

}  // namespace whole_game
