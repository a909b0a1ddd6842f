// Input logs: a damaged log is refused with its line and reason; a good one
// feeds its events in at their times, one change of a key or button a step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/headless.h"
#include "platform/input_log.h"
#include "platform/ptk.h"
#include "platform/windows_calls.h"

namespace {

// Each test writes or records a log in a temporary file of its own, starts a replay from it and
// compares the error text or the input state that results. Time is moved by hand on the headless
// clock, and a window step then takes in the events that are due. Replay and key state live
// outside the fixture, so both are reset after every test.
struct InputLog : ::testing::Test {
  std::string path;
  void SetUp() override {
    // mkstemp writes the chosen name over the X's, so this must be a writable array. It also
    // creates the file, which the tests reopen by path.
    char name[] = "/tmp/kv5_input_log_XXXXXX";
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    path = name;
    ptk_select_headless(true);
    ptk_headless_release_all_keys();
  }
  void TearDown() override {
    ptk_replay_stop();
    ptk_headless_release_all_keys();
    std::remove(path.c_str());
  }
  // Opening with "wb" empties the file, so one path serves a whole loop of logs.
  void write(const std::string& text) const {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs(text.c_str(), f);
    std::fclose(f);
  }
  // An accepted log gives a word that matches no reason, so it fails the comparison like a wrong
  // message does.
  std::string refusal(const std::string& text) {
    write(text);
    char error[160] = {};
    if (ptk_replay_start(path.c_str(), "", error, sizeof error)) return "accepted";
    return error;
  }
};

TEST_F(InputLog, DamagedLogsAreRefusedWithTheirLineAndReason) {
  const std::string head = "kestrival5 input log 1\nseed 500\n";
  struct bad_case {
    std::string text;
    const char* reason;
  };
  const bad_case cases[] = {
      {"", "input log line 0: not an input log"},
      {"some other file\n", "input log line 1: not an input log"},
      {"kestrival5 input log 1\n10 end\n", "input log line 2: the seed line is missing"},
      {head, "input log line 2: no end line"},
      {head + "20 mouse 1 2\n10 end\n", "input log line 4: the time goes back"},
      {head + "10 key 0 down\n20 end\n", "input log line 3: not an event"},
      {head + "10 key 256 down\n20 end\n", "input log line 3: not an event"},
      {head + "10 left sideways\n20 end\n", "input log line 3: not an event"},
      {head + "10 mouse 1 2 3\n20 end\n", "input log line 3: not an event"},
      {head + "10 mouse 99999 2\n20 end\n", "input log line 3: not an event"},
      {head + "10 frame ../x\n20 end\n", "input log line 3: not an event"},
      {head + "mouse 1 2\n20 end\n", "input log line 3: no time"},
      {head + "20 end\n30 end\n", "input log line 4: events after the end"},
      {head + std::string(600, '1') + "\n", "input log line 3: line too long"},
  };
  for (const bad_case& c : cases) EXPECT_EQ(refusal(c.text), c.reason) << c.text;
  char error[160] = {};
  EXPECT_FALSE(ptk_replay_start("/nonexistent/kv5.log", "", error, sizeof error));
  EXPECT_STREQ(error, "input log line 0: the file cannot be opened");
}

TEST_F(InputLog, EventsComeInAtTheirTimesOneChangeAStep) {
  // Event times count from the start of the replay: with the seed at 1000, the event at 100 is due
  // when the clock reads 1100.
  write(
      "kestrival5 input log 1\n# a click and a key\nseed 1000\n"
      "100 mouse 30 40\n100 left down\n100 left up\n"
      "200 key 65 down   # A\n300 key 65 up\n400 end\n");
  char error[160] = {};
  ASSERT_TRUE(ptk_replay_start(path.c_str(), "", error, sizeof error)) << error;
  EXPECT_EQ(GetTickCount(), 1000u);  // the clock starts at the seed
  ptk_window_step(nullptr);
  EXPECT_EQ(ptk_get_mouse_x(), 0);
  ptk_headless_advance_clock(100);
  ptk_window_step(nullptr);
  EXPECT_EQ(ptk_get_mouse_x(), 30);
  EXPECT_EQ(ptk_get_mouse_y(), 40);
  EXPECT_TRUE(ptk_get_mouse_left_button());  // the release waits for the next step
  // The clock has not moved; a further step alone lets the held-back release in.
  ptk_window_step(nullptr);
  EXPECT_FALSE(ptk_get_mouse_left_button());
  ptk_headless_advance_clock(100);
  ptk_window_step(nullptr);
  // The 0x8000 bit of GetAsyncKeyState says that the key is down now; key 65 is 'A'.
  EXPECT_NE(GetAsyncKeyState('A') & 0x8000, 0);
  ptk_headless_advance_clock(100);
  ptk_window_step(nullptr);
  EXPECT_EQ(GetAsyncKeyState('A') & 0x8000, 0);
  EXPECT_FALSE(ptk_replay_ended());
  ptk_headless_advance_clock(100);
  ptk_window_step(nullptr);
  EXPECT_TRUE(ptk_replay_ended());
  // The length is the time on the end line, without the seed.
  EXPECT_EQ(ptk_replay_length_ms(), 400u);
}

TEST_F(InputLog, ARecordingReplaysAsItWasTaken) {
  // The clock is set before recording starts, because its reading becomes the seed in the header.
  ptk_headless_set_clock(7000);
  ASSERT_TRUE(ptk_record_start(path.c_str()));
  ptk_record_stop();
  FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  char text[200] = {};
  const size_t n = std::fread(text, 1, sizeof text - 1, f);
  std::fclose(f);
  // 35 characters cover the two header lines, 23 and 10 long, and the "0 " that opens the first
  // entry. What follows is left open.
  EXPECT_EQ(std::string(text, n).substr(0, 35), "kestrival5 input log 1\nseed 7000\n0 ");
  char error[160] = {};
  EXPECT_TRUE(ptk_replay_start(path.c_str(), "", error, sizeof error)) << error;
}

}  // namespace
