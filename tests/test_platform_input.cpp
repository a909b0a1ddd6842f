// Keys, mouse, the clock, folders and the Windows stand-ins.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/headless.h"
#include "platform/ptk.h"
#include "platform/ptk_internal.h"
#include "platform/windows_calls.h"
#include "tests/test_platform_support.h"

namespace {

// Checks the platform layer from both ends: the tests script keys, mouse, clock, display modes or
// environment through the ptk calls, then read the outcome back through the Windows-style calls.
// The input tests use the window that the headless fixture supplies, while the clock, display and
// message box tests switch headless mode themselves. That mode, the clock rate, the program folder
// and the environment variables belong to the whole process, so a test that changes one sets it
// again before it ends. Keep those closing steps when editing, or a later test in the same run
// starts from altered state.
class PlatformInput : public platform_test::headless_window {};

TEST(PlatformKeys, SdlKeysBecomeWindowsVirtualKeys) {
  // An expected code of 0, as for PrintScreen, means the lookup must find no virtual key. Two
  // names may share one code: Return and Keypad Enter both give VK_RETURN.
  struct key_case {
    const char* sdl_name;
    int virtual_key;
  } cases[] = {
      {"A", 'A'}, {"Z", 'Z'}, {"0", '0'}, {"9", '9'},
      // The keypad's digits are their own keys.
      {"Keypad 0", VK_NUMPAD0}, {"Keypad 1", VK_NUMPAD0 + 1}, {"Keypad 5", VK_NUMPAD0 + 5},
      {"Keypad 7", VK_NUMPAD0 + 7}, {"Keypad 9", VK_NUMPAD0 + 9}, {"1", '1'}, {"5", '5'},
      {"F1", VK_F1}, {"F12", VK_F1 + 11}, {"F13", VK_F1 + 12}, {"F14", VK_F1 + 13}, {"F15", VK_F1 + 14},
      {"F16", VK_F16},
      {"Left", VK_LEFT}, {"Right", VK_RIGHT}, {"Up", VK_UP}, {"Down", VK_DOWN},
      {"Return", VK_RETURN}, {"Keypad Enter", VK_RETURN},
      {"Escape", VK_ESCAPE}, {"Backspace", VK_BACK}, {"Tab", VK_TAB}, {"Space", VK_SPACE},
      {"Delete", VK_DELETE}, {"Home", VK_HOME}, {"End", VK_END},
      {"PageUp", VK_PRIOR}, {"PageDown", VK_NEXT},
      {";", 186}, {"=", 187}, {",", 188}, {"-", 189}, {".", 190}, {"/", 191}, {"`", 192},
      {"[", 219}, {"]", 221}, {"'", 222},
      {"Left Shift", VK_LSHIFT}, {"Right Shift", VK_RSHIFT},
      {"Left Ctrl", VK_LCONTROL}, {"Right Ctrl", VK_RCONTROL},
      {"Left Alt", VK_LMENU}, {"Right Alt", VK_RMENU},
      {"PrintScreen", 0},
  };
  for (const key_case& k : cases)
    EXPECT_EQ(platform_virtual_key_of_name(k.sdl_name), k.virtual_key) << k.sdl_name;
  // The top row of a layout that prints "&", "\"" or "(" on its digit keys still
  // gives the digits: they go by the key's place (SDL scancodes 30-39).
  struct pair_case {
    // The last row is the counter-case: keycode 'a' at scancode 20, where a US layout has Q, must
    // give 'A'. Letters therefore follow the character printed on the key, and only the digit row
    // follows the key's place.
    int sdl_keycode, sdl_scancode, virtual_key;
  } pairs[] = {{'&', 30, '1'}, {'"', 32, '3'}, {'(', 34, '5'}, {0xE0, 39, '0'}, {'a', 20, 'A'}};
  for (const pair_case& k : pairs)
    EXPECT_EQ(platform_virtual_key_of(k.sdl_keycode, k.sdl_scancode), k.virtual_key)
        << "scancode " << k.sdl_scancode;
}

TEST_F(PlatformInput, KeysReadBackThroughGetAsyncKeyState) {
  EXPECT_EQ(GetAsyncKeyState('H'), 0);
  ptk_headless_set_key('H', true);
  // The call returns a signed 16-bit value, so a key that is down reads as negative until it is
  // cast. Comparing with exactly 0x8000 also requires the low bit to be clear.
  EXPECT_EQ(static_cast<uint16_t>(GetAsyncKeyState('H')), 0x8000);
  EXPECT_GE(static_cast<uint16_t>(GetAsyncKeyState('H')), 256) << "the game tests down as 256 or more";
  // A side of a modifier moves the generic key, and both sides must be up to release it.
  ptk_headless_set_key(VK_LSHIFT, true);
  // With both sides down, releasing the left one must leave VK_SHIFT set; a single flag cleared by
  // either release would fail here.
  ptk_headless_set_key(VK_RSHIFT, true);
  EXPECT_NE(GetAsyncKeyState(VK_SHIFT), 0);
  ptk_headless_set_key(VK_LSHIFT, false);
  EXPECT_NE(GetAsyncKeyState(VK_SHIFT), 0);
  ptk_headless_set_key(VK_RSHIFT, false);
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT), 0);
  ptk_headless_set_key(VK_RCONTROL, true);
  EXPECT_NE(GetAsyncKeyState(VK_CONTROL), 0);
  ptk_headless_set_key(VK_LMENU, true);
  EXPECT_NE(GetAsyncKeyState(VK_MENU), 0);
  // A generic key scripted on its own stays down.
  ptk_headless_set_key(VK_SHIFT, true);
  EXPECT_NE(GetAsyncKeyState(VK_SHIFT), 0);
  // The link runs one way: a side key sets the generic key, but the generic key does not set a
  // side.
  EXPECT_EQ(GetAsyncKeyState(VK_LSHIFT), 0);
  // Losing focus lets every key go.
  ptk_headless_set_focus(false);
  EXPECT_FALSE(ptk_window_has_focus(window));
  // H, right Ctrl and left Alt are still held from the steps above, so these zeros can only come
  // from the loss of focus.
  EXPECT_EQ(GetAsyncKeyState('H'), 0);
  EXPECT_EQ(GetAsyncKeyState(VK_CONTROL), 0);
  EXPECT_EQ(GetAsyncKeyState(VK_MENU), 0);
  ptk_headless_set_focus(true);
  EXPECT_TRUE(ptk_window_has_focus(window));
  // Key codes run from 0 to 255; the values just outside at both ends must read as up.
  EXPECT_EQ(GetAsyncKeyState(-1), 0);
  EXPECT_EQ(GetAsyncKeyState(256), 0);
}

TEST_F(PlatformInput, MouseIsUnclampedAndButtonsAreKeysToo) {
  // One coordinate is negative and the other large, so clamping at either edge would change a
  // value.
  ptk_headless_set_mouse(-5, 900);
  EXPECT_EQ(ptk_get_mouse_x(), -5);
  EXPECT_EQ(ptk_get_mouse_y(), 900);
  ptk_headless_set_mouse_button(0, true);
  EXPECT_TRUE(ptk_get_mouse_left_button());
  EXPECT_FALSE(ptk_get_mouse_right_button());
  EXPECT_NE(GetAsyncKeyState(VK_LBUTTON), 0);
  ptk_headless_set_mouse_button(1, true);
  // The left button is released while the right one is held, which shows that the two are tracked
  // apart.
  ptk_headless_set_mouse_button(0, false);
  EXPECT_NE(GetAsyncKeyState(VK_RBUTTON), 0);
  EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
  ptk_headless_set_mouse_button(1, false);
}

TEST_F(PlatformInput, CloseRequestIsReadAndCleared) {
  EXPECT_FALSE(ptk_window_quit_requested(window));
  ptk_headless_request_quit();
  // The request is scripted first and looked for only after a window step, the order in which a
  // program's main loop would meet it.
  ptk_window_step(window);
  EXPECT_TRUE(ptk_window_quit_requested(window));
  ptk_window_set_quit_requested(window, false);
  EXPECT_FALSE(ptk_window_quit_requested(window));
  EXPECT_EQ(ptk_window_graphics_acceleration_failed(window), 0);
}

TEST(PlatformClock, VirtualClockWrapsAndBusyWaitsMoveIt) {
  ptk_select_headless(true);
  // A rate of 0 stops reads from moving the clock, so the exact comparisons below hold however
  // often it is read.
  ptk_headless_set_reads_per_ms(0);
  ptk_headless_set_clock(0xFFFFFFF0u);
  EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
  EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u) << "reading alone does not move it";
  // 0xFFFFFFF0 + 0x20 is 0x100000010, which leaves 0x10 in 32 bits. Subtracting the start from
  // that, again in 32 bits, gives back 0x20.
  ptk_headless_advance_clock(0x20);
  EXPECT_EQ(GetTickCount(), 0x10u) << "wraps at 2^32";
  EXPECT_EQ(GetTickCount() - 0xFFFFFFF0u, 0x20u) << "unsigned differences survive the wrap";
  // A busy wait of 50 ms ends.
  ptk_headless_set_reads_per_ms(10);
  DWORD start = GetTickCount();
  // The count is a way out: if reads did not move the clock, the loop would stop at 100000 and
  // fail the check below instead of hanging.
  long reads = 0;
  while (GetTickCount() - start < 50 && reads < 100000) ++reads;
  EXPECT_LT(reads, 100000);
  EXPECT_GE(GetTickCount() - start, 50u);
  ptk_headless_set_reads_per_ms(100);
  ptk_select_headless(false);
}

TEST(PlatformClock, RealClockRunsForward) {
  DWORD a = GetTickCount();
  SYSTEMTIME t;
  GetLocalTime(&t);
  EXPECT_GE(t.wYear, 2024);
  EXPECT_GE(t.wMonth, 1);
  EXPECT_LE(t.wMonth, 12);
  EXPECT_LE(t.wDayOfWeek, 6);
  // The difference is unsigned, so a clock that went back by 1 ms would give 4294967295 and fail,
  // while a wrap between the two reads does no harm.
  EXPECT_LE(GetTickCount() - a, 10000u);
}

// The count is the machine's uptime, not the time since the program started:
// start-up seeds the random draws from it.
TEST(PlatformClock, RealClockCountsFromTheMachinesStart) {
  ptk_select_headless(false);  // the machine's clock, whatever a test before chose
  FILE* f = std::fopen("/proc/uptime", "r");
  ASSERT_NE(f, nullptr);
  double seconds = 0;
  ASSERT_EQ(std::fscanf(f, "%lf", &seconds), 1);
  std::fclose(f);
  // The milliseconds pass through 64 bits because converting a double too large for 32 bits
  // straight to DWORD is undefined. After about 49.7 days of uptime the second cast wraps the
  // value, just as the tick count does.
  DWORD expected = static_cast<DWORD>(static_cast<uint64_t>(seconds * 1000));
  DWORD got = GetTickCount();
  // Adding 1000 before the unsigned comparison accepts a count from 1000 ms behind the uptime to
  // 1999 ms ahead. A count 200 behind gives 800 and passes; one 1001 behind wraps to 4294967295
  // and fails.
  EXPECT_LT(static_cast<DWORD>(got - expected + 1000u), 3000u)
      << "tick count " << got << ", uptime " << expected << " ms";
}

TEST(PlatformClock, HeadlessLocalTimeIsScripted) {
  ptk_select_headless(true);
  ptk_headless_set_local_time(2026, 12, 21, 9, 5, 7);
  SYSTEMTIME t;
  GetLocalTime(&t);
  EXPECT_EQ(t.wYear, 2026);
  EXPECT_EQ(t.wMonth, 12);
  EXPECT_EQ(t.wDay, 21);
  EXPECT_EQ(t.wHour, 9);
  EXPECT_EQ(t.wMinute, 5);
  EXPECT_EQ(t.wSecond, 7);
  // The script passes no weekday, so it has to be worked out from the date; SYSTEMTIME counts from
  // Sunday as 0.
  EXPECT_EQ(t.wDayOfWeek, 1) << "a Monday";
  ptk_select_headless(false);
}

// Gives each test an empty home folder of its own and puts the environment back afterwards, so no
// test touches the user's real folders.
class PlatformFiles : public ::testing::Test {
 protected:
  std::string home;
  std::string saved_home, saved_data;
  // These tell a variable that was unset from one set to an empty string, so that TearDown can
  // restore either state.
  bool had_home = false, had_data = false;
  void SetUp() override {
    home = platform_test::temp_path("home");
    mkdir(home.c_str(), 0755);
    // The values are copied into strings before setenv runs, since the pointer from getenv may not
    // stay valid once the environment changes.
    if (const char* h = std::getenv("HOME")) had_home = true, saved_home = h;
    if (const char* d = std::getenv("XDG_DATA_HOME")) had_data = true, saved_data = d;
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
  }
  void TearDown() override {
    if (had_home) setenv("HOME", saved_home.c_str(), 1);
    else unsetenv("HOME");
    if (had_data) setenv("XDG_DATA_HOME", saved_data.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    // The variables are restored before the folder is removed, so a failed removal cannot leave
    // HOME pointing at the test's folder.
    std::string cmd = "rm -rf '" + home + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
  }
  // Widens one char at a time without decoding, which is right for ASCII paths only.
  static std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }
};

TEST_F(PlatformFiles, FoldersComeFromHomeAndXdg) {
  WCHAR path[MAX_PATH];
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
  EXPECT_EQ(std::wstring(path), wide(home + "/Documents"));
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
  EXPECT_EQ(std::wstring(path), wide(home + "/.local/share"));
  // XDG_DATA_HOME, when set, is taken whole and replaces the .local/share folder under HOME.
  setenv("XDG_DATA_HOME", "/somewhere/data", 1);
  ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path), S_OK);
  EXPECT_EQ(std::wstring(path), L"/somewhere/data");
  ITEMIDLIST* list = nullptr;
  ASSERT_EQ(SHGetFolderLocation(nullptr, CSIDL_PERSONAL, nullptr, 0, &list), S_OK);
  ASSERT_TRUE(SHGetPathFromIDListW(list, path));
  EXPECT_EQ(std::wstring(path), wide(home + "/Documents"));
  // The caller owns the list and frees it with CoTaskMemFree once the path has been read from it.
  CoTaskMemFree(list);
  char text[512];
  ASSERT_TRUE(ptk_documents_folder(text, sizeof text));
  EXPECT_EQ(std::string(text), home + "/Documents");
  // With neither variable there is nothing to build a path from, so the calls must report failure
  // rather than give a relative path. TearDown brings both back.
  unsetenv("HOME");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, path), E_FAIL);
  EXPECT_EQ(SHGetFolderLocation(nullptr, CSIDL_APPDATA, nullptr, 0, &list), E_FAIL);
  EXPECT_FALSE(ptk_application_data_folder(text, sizeof text));
}

TEST_F(PlatformFiles, CreateAndDeleteAnswerAsWindowsDoes) {
  std::wstring maker = wide(home + "\\Maker");
  EXPECT_TRUE(CreateDirectoryW(maker.c_str(), nullptr)) << "a backslash is a folder separator";
  struct stat st;
  EXPECT_EQ(stat((home + "/Maker").c_str(), &st), 0);
  EXPECT_FALSE(CreateDirectoryW(maker.c_str(), nullptr));
  // The error code is read straight after the failing call, before another call can replace it.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // Two levels of the parent path are absent: the call makes one folder and does not fill in the
  // ones above it.
  std::wstring deep = wide(home + "/No/Such/Folder");
  EXPECT_FALSE(CreateDirectoryW(deep.c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  std::string file = home + "/Maker/journal";
  FILE* f = std::fopen(file.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  // Nothing is written, so this also shows that an empty file counts as existing.
  std::fclose(f);
  EXPECT_TRUE(ptk_file_exists((home + "\\Maker\\journal").c_str()));
  EXPECT_FALSE(ptk_file_exists((home + "/Maker").c_str())) << "a folder is not a file";
  EXPECT_TRUE(DeleteFileW(wide(file).c_str()));
  EXPECT_FALSE(ptk_file_exists(file.c_str()));
  EXPECT_FALSE(DeleteFileW(wide(file).c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(DeleteFileW(maker.c_str())) << "folders are not deleted";
}

TEST(PlatformPaths, GamePathsLiveUnderTheProgramFolder) {
  std::string old = ptk_program_folder();
  ptk_set_program_folder("/games/kv5");
  EXPECT_STREQ(ptk_make_file_path("Kestrival 5 Files\\Graphics Core\\G133.png"),
               "/games/kv5/Kestrival 5 Files/Graphics Core/G133.png");
  EXPECT_STREQ(ptk_make_file_path("Sounds/SND5.ogg"), "/games/kv5/Sounds/SND5.ogg");
  // Eight answers can be held at once.
  const char* first = ptk_make_file_path("a");
  // The first answer and these seven make eight; a ninth call would be beyond what is promised
  // here.
  for (int i = 0; i < 7; ++i) ptk_make_file_path("b");
  EXPECT_STREQ(first, "/games/kv5/a");
  ptk_set_program_folder(old.c_str());
  EXPECT_FALSE(ptk_file_exists(nullptr));
  EXPECT_FALSE(ptk_file_exists("/no/such/file"));
}

TEST(PlatformWindowsCalls, VersionTextAndCurrentFolder) {
  OSVERSIONINFOW info;
  ASSERT_TRUE(GetVersionExW(&info));
  // Version 5.1 is the least accepted: 5.0 fails on the minor number, while 6.0 passes on the
  // major number alone.
  EXPECT_TRUE(info.dwMajorVersion > 5 || (info.dwMajorVersion == 5 && info.dwMinorVersion >= 1));

  WCHAR cwd[4096];
  DWORD n = GetCurrentDirectoryW(4096, cwd);
  ASSERT_GT(n, 0u);
  char back[4096];
  ASSERT_GT(WideCharToMultiByte(CP_ACP, 0, cwd, -1, back, sizeof back, nullptr, nullptr), 0);
  char real[4096];
  ASSERT_NE(getcwd(real, sizeof real), nullptr);
  EXPECT_STREQ(back, real);
  // On success the length leaves out the closing zero, but the size asked for includes it, hence n
  // + 1.
  EXPECT_EQ(GetCurrentDirectoryW(1, cwd), n + 1) << "too small: the size needed";

  const char* text = "Caf\xC3\xA9 5";
  WCHAR w[16];
  // The accented letter takes two bytes but one wide character: six characters and the closing
  // zero make 7 here, and 8 bytes on the way back. CP_ACP is thus read as UTF-8.
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text, -1, w, 16), 7);
  EXPECT_EQ(w[3], static_cast<WCHAR>(0xE9));
  char round[16];
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, w, -1, round, 16, nullptr, nullptr), 8);
  EXPECT_STREQ(round, text);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, w, -1, round, 3, nullptr, nullptr), 0) << "too small";
}

// The box SDL draws is as wide as its longest line; the game's longest
// message (the graphics one, 190 characters) must fit a 1024 x 768 screen.
TEST(PlatformWindowsCalls, MessageBoxLinesFitTheScreen) {
  const std::string graphics =
      "Kestrival 5 was unable to load any of the graphics. The game is unable to locate the files on the hard "
      "drive. Note that Kestrival 5 is not compatible with case-sensitive hard drives or devices.";
  struct wrap_case {
    const char* name;
    std::string text;
    std::string words;  // the text again with each line break read as a space
  };
  const wrap_case cases[] = {
      {"graphics", graphics, graphics},
      {"short", "Couldn't open campaign file.", "Couldn't open campaign file."},
      {"own line breaks", "First line.\nSecond line.", "First line.\nSecond line."},
      {"a word longer than a line", std::string(130, 'x'), std::string(60, 'x') + " " + std::string(60, 'x') +
                                                              " " + std::string(10, 'x')},
      {"characters, not bytes", std::string(30, 'a') + " " + std::string(14, 'b') + "\xC3\xA9\xC3\xA9" + " c",
       std::string(30, 'a') + " " + std::string(14, 'b') + "\xC3\xA9\xC3\xA9" + " c"},
  };
  for (const wrap_case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string lines = message_box_lines(c.text);
    size_t start = 0, widest = 0;
    std::string joined;
    // The comparison is <= so that an empty last line is still visited; the last line sets end to
    // the text's size, and start then passes it and ends the loop.
    while (start <= lines.size()) {
      size_t end = std::min(lines.find('\n', start), lines.size());
      std::string line = lines.substr(start, end - start);
      size_t characters = 0;
      // Counts the bytes that do not continue a UTF-8 character, so the two bytes C3 A9 count as
      // one column.
      for (unsigned char ch : line) characters += (ch & 0xC0) != 0x80;
      widest = std::max(widest, characters);
      // A break counts as the text's own if the same line followed by a newline occurs in the
      // original. "First line." therefore joins with a newline, while a break put into the run of
      // 130 x's joins with a space.
      bool own_break = c.text.find(line + "\n") != std::string::npos && end < lines.size();
      joined += line;
      if (end < lines.size()) joined += own_break ? "\n" : " ";
      start = end + 1;
    }
    EXPECT_LE(widest, size_t(message_box_columns));
    // Joining the lines again shows that wrapping lost, repeated or reordered nothing.
    EXPECT_EQ(joined, c.words);
  }
}

TEST(PlatformWindowsCalls, HeadlessDisplayModesAndMessageBox) {
  ptk_select_headless(true);
  ptk_display_mode modes[] = {{1280, 1024, 32, 60}, {1280, 1024, 32, 75}, {800, 600, 16, 60}};
  // The last argument is the index of the current mode. Modes 0 and 1 differ only in frequency, so
  // reading 75 proves that index 1 was taken.
  ptk_headless_set_display_modes(modes, 3, 1);
  DEVMODEW m;
  ASSERT_TRUE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &m));
  EXPECT_EQ(m.dmDisplayFrequency, 75u);
  ASSERT_TRUE(EnumDisplaySettingsW(nullptr, 2, &m));
  EXPECT_EQ(m.dmPelsWidth, 800u);
  EXPECT_EQ(m.dmBitsPerPel, 16u);
  // Three modes have indexes 0 to 2; a refusal at 3 is what ends a caller's loop over the modes.
  EXPECT_FALSE(EnumDisplaySettingsW(nullptr, 3, &m));
  RECT desk;
  ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &desk));
  EXPECT_EQ(desk.right, 1280);
  EXPECT_EQ(desk.bottom, 1024);
  ptk_display_mode standard[] = {{1024, 768, 32, 60}};
  ptk_headless_set_display_modes(standard, 1, 0);

  MessageBoxW(nullptr, L"Something went wrong.", L"Kestrival 5 Error", MB_SYSTEMMODAL);
  // The log is searched rather than compared whole, so boxes shown earlier in the run do not
  // matter.
  EXPECT_NE(std::strstr(ptk_message_box_log(), "Kestrival 5 Error: Something went wrong.\n"),
            nullptr);
  ptk_select_headless(false);
}

}  // namespace
