// Sound objects on SDL's dummy audio driver and on the headless clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/windows_calls.h"
#include "tests/test_platform_support.h"

namespace {

const std::string tone = platform_test::fixture("tone_300ms.ogg");

TEST(PlatformSound, PlaysAndEndsOnTheDummyDriver) {
  // The final 0 keeps a driver already named in the environment; dummy is only the default.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  ptk_select_headless(false);  // the real mixer, whatever a test before chose
  ptk_sound_log_clear();
  ptk_sound* s = ptk_sound_construct();
  ASSERT_TRUE(ptk_sound_load(s, tone.c_str(), 100, false, 1));
  EXPECT_FALSE(ptk_sound_is_playing(s)) << "loaded, not yet played";
  ptk_sound_set_volume(s, 49);
  ptk_sound_play(s);
  EXPECT_TRUE(ptk_sound_is_playing(s));
  auto start = std::chrono::steady_clock::now();
  // The five-second limit turns a sound that never ends into a failed expectation below instead of
  // a hang.
  while (ptk_sound_is_playing(s) && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(ptk_sound_is_playing(s)) << "the samples end";
  // The bound sits 100 ms under the recording's 300 ms, leaving room for coarse timing.
  EXPECT_GE(took, std::chrono::milliseconds(200)) << "it played for about its length";
  // Played again it starts over; stopped it ends at once.
  ptk_sound_play(s);
  EXPECT_TRUE(ptk_sound_is_playing(s));
  ptk_sound_stop(s);
  EXPECT_FALSE(ptk_sound_is_playing(s));
  EXPECT_EQ(ptk_sound_log_count(), 0) << "the log is the headless backend's alone";
  ptk_sound_delete(s);
}

// With no audio device at all (the driver cannot start) a sound still loads,
// and plays silently for its length on the real clock. It runs in a fresh
// process, so that no mixer opened by another test is at hand.
TEST(PlatformSoundNoDevice, PlaysSilentlyForItsLength) {
  platform_test::expect_in_fresh_process(
      [] {
        // Here the 1 overwrites, since the fresh process inherits its environment and may already
        // have a working driver named there.
        setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
        ptk_select_headless(false);
        ptk_sound* s = ptk_sound_construct();
        bool ok = ptk_sound_load(s, tone.c_str(), 100, false, 1);
        ptk_sound_play(s);
        ok = ok && ptk_sound_is_playing(s);
        // The tick difference is unsigned, so it stays right even if the counter wraps during the
        // wait.
        DWORD start = GetTickCount();
        while (ptk_sound_is_playing(s) && GetTickCount() - start < 5000)
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        DWORD took = GetTickCount() - start;
        std::fprintf(stderr, "loaded and playing %d, for %u ms\n", ok, took);
        ptk_sound_delete(s);
        // At least 250 ms rules out a sound that ends at once; under 2000 ms rules out one that
        // ran into the 5000 ms limit.
        return ok && took >= 250 && took < 2000;
      },
      "loaded and playing 1");
}

TEST(PlatformSound, HeadlessSoundsRunOnTheClockAndAreLogged) {
  ptk_select_headless(true);
  ptk_headless_set_reads_per_ms(0);
  ptk_headless_set_clock(1000);
  ptk_sound_log_clear();
  ptk_sound* s = ptk_sound_construct();
  ASSERT_TRUE(ptk_sound_load(s, tone.c_str(), 100, false, 1));
  ptk_sound_set_volume(s, 66);
  ptk_sound_play(s);
  EXPECT_TRUE(ptk_sound_is_playing(s));
  // Started at 1000, the sound is due to end at 1300: 1290 is just before that, and the next step
  // to 1310 just after.
  ptk_headless_advance_clock(290);
  EXPECT_TRUE(ptk_sound_is_playing(s));
  ptk_headless_advance_clock(20);
  EXPECT_FALSE(ptk_sound_is_playing(s)) << "300 ms of samples";
  ASSERT_EQ(ptk_sound_log_count(), 1);
  const ptk_sound_log_entry* e = ptk_sound_log_entry_at(0);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(std::string(e->path), tone);
  EXPECT_EQ(e->volume, 66);
  // The entry holds the tick of the play call, although the clock has reached 1310 by now.
  EXPECT_EQ(e->tick, 1000u);
  EXPECT_EQ(ptk_sound_log_entry_at(1), nullptr);
  ptk_sound_delete(s);
  ptk_headless_set_reads_per_ms(100);
  ptk_select_headless(false);
}

TEST(PlatformSound, MissingAndDamagedFilesLoadNothing) {
  ptk_select_headless(true);
  std::vector<uint8_t> good = platform_test::read_file(tone);
  // Also stops the test if the recording could not be read, and keeps the 60-byte cut below within
  // the data.
  ASSERT_GT(good.size(), 100u);
  std::vector<std::vector<uint8_t>> bad = {
      {},
      std::vector<uint8_t>(good.begin(), good.begin() + 60),
      std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
      std::vector<uint8_t>(good.begin(), good.end() - 1),  // the last page cut short
      std::vector<uint8_t>(500, 0x4F),
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    std::string path = platform_test::write_file("bad.ogg", bad[i]);
    ptk_sound* s = ptk_sound_construct();
    EXPECT_FALSE(ptk_sound_load(s, path.c_str(), 100, false, 1)) << "case " << i;
    ptk_sound_play(s);  // silent, and harmless
    EXPECT_FALSE(ptk_sound_is_playing(s));
    ptk_sound_delete(s);
    std::remove(path.c_str());
  }
  ptk_sound* s = ptk_sound_construct();
  EXPECT_FALSE(ptk_sound_load(s, "/no/such/sound.ogg", 100, false, 1));
  EXPECT_FALSE(ptk_sound_load(s, nullptr, 100, false, 1));
  ptk_sound_delete(s);
  ptk_sound_delete(nullptr);
  ptk_select_headless(false);
}

}  // namespace
