// A sound played through the real mixer on SDL's dummy audio driver. The
// mixer is opened once per process, so the check runs in a fresh child.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "core/settings.h"
#include "draw/sound.h"
#include "platform/headless.h"
#include "platform/ptk.h"

namespace {

// 0 when sound 113 started, kept playing for a while and then ended by itself.
int play_one_sound_to_its_end() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ptk_select_headless(false);
  ptk_set_program_folder(KV5_BUILD_DIR "/game");
  settings = settings_record();
  init_sound();
  play_sound(113);  // some tenths of a second
  if (!sound_is_playing(113)) return 1;
  auto start = std::chrono::steady_clock::now();
  while (sound_is_playing(113)) {
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) return 2;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  auto played = std::chrono::steady_clock::now() - start;
  if (played < std::chrono::milliseconds(100)) return 3;
  shut_down_sound();
  return 0;
}

TEST(SoundDevice, ASoundPlaysToItsEndOnTheDummyDriver) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(play_one_sound_to_its_end()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
