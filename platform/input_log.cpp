// Recording and replaying input logs (the format is told in input_log.h).
#include "platform/input_log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/ptk_internal.h"
#include "platform/windows_calls.h"

namespace {

enum log_event_kind { event_mouse, event_button, event_key, event_frame, event_end };

struct log_event {
  uint32_t time = 0;  // ms after the start
  int kind = event_end;
  int a = 0;  // x; button 0 left, 1 right; virtual key
  int b = 0;  // y; 1 down, 0 up
  std::string name;  // of a frame
};

// A log longer than this is not one we wrote.
constexpr size_t max_events = 500000;
// Below the 63 characters parse_event reads per word, so a longer name is refused and never cut
// short.
constexpr int max_name = 40;

// ended does not clear running: after the end line platform_replay_step does nothing more, but
// platform_replaying stays true until ptk_replay_stop. next is the first event not yet given out,
// and start is the clock value that event times count from.
struct replay_state {
  bool running = false;
  bool ended = false;
  std::vector<log_event> events;
  size_t next = 0;
  uint32_t start = 0;
  std::string frames_folder;
};
replay_state replay;

FILE* record_file = nullptr;
uint32_t record_start = 0;
// A position outside the range parse_event accepts stands for "none yet", so the first real
// position is not dropped as a repeat.
int recorded_x = -100000, recorded_y = -100000;

// Returns false in every case, so callers can report and fail in one expression; a null error only
// loses the text.
bool fail(char* error, int size, int line, const char* why) {
  if (error && size > 0) std::snprintf(error, static_cast<size_t>(size), "input log line %d: %s", line, why);
  return false;
}

// The name becomes part of a path in save_frame; with no dots or slashes it stays a plain file
// name inside the frames folder.
bool valid_name(const char* s) {
  const size_t n = std::strlen(s);
  if (n == 0 || n > static_cast<size_t>(max_name)) return false;
  for (size_t i = 0; i < n; ++i)
    if (!((s[i] >= 'a' && s[i] <= 'z') || (s[i] >= '0' && s[i] <= '9') || s[i] == '_')) return false;
  return true;
}

bool parse_state(const char* word, int& out) {
  if (std::strcmp(word, "down") == 0) out = 1;
  else if (std::strcmp(word, "up") == 0) out = 0;
  else return false;
  return true;
}

// One event line after its time; false when it breaks the format.
bool parse_event(const char* rest, log_event& e) {
  char word[64] = {}, arg1[64] = {}, arg2[64] = {}, extra[8] = {};
  // extra is there to catch a fourth word: "key 65 down now" gives n = 4 and is refused. Each
  // width is one less than its array, leaving room for the final zero.
  const int n = std::sscanf(rest, "%63s %63s %63s %7s", word, arg1, arg2, extra);
  if (n < 1 || n > 3) return false;
  char* end = nullptr;
  if (std::strcmp(word, "mouse") == 0 && n == 3) {
    e.kind = event_mouse;
    const long x = std::strtol(arg1, &end, 10);
    // strtol stops at the first character that is not a digit, so "12px" leaves end at 'p' and is
    // refused.
    if (*end) return false;
    const long y = std::strtol(arg2, &end, 10);
    if (*end) return false;
    // Off the window by a screen's width is as far as a pointer is reported.
    if (x < -16384 || x > 16384 || y < -16384 || y > 16384) return false;
    e.a = static_cast<int>(x);
    e.b = static_cast<int>(y);
    return true;
  }
  if ((std::strcmp(word, "left") == 0 || std::strcmp(word, "right") == 0) && n == 2) {
    e.kind = event_button;
    e.a = word[0] == 'l' ? 0 : 1;
    return parse_state(arg1, e.b);
  }
  if (std::strcmp(word, "key") == 0 && n == 3) {
    e.kind = event_key;
    const long vk = std::strtol(arg1, &end, 10);
    if (*end || vk < 1 || vk > 255) return false;
    e.a = static_cast<int>(vk);
    return parse_state(arg2, e.b);
  }
  if (std::strcmp(word, "frame") == 0 && n == 2) {
    if (!valid_name(arg1)) return false;
    e.kind = event_frame;
    e.name = arg1;
    return true;
  }
  if (std::strcmp(word, "end") == 0 && n == 1) {
    e.kind = event_end;
    return true;
  }
  return false;
}

// Reads in stages: the header, the seed, then events up to one end line. A failure leaves events
// partly filled, so the caller must drop them.
bool read_log(const char* path, std::vector<log_event>& events, uint32_t& seed, char* error, int size) {
  FILE* f = path ? std::fopen(path, "rb") : nullptr;
  if (!f) return fail(error, size, 0, "the file cannot be opened");
  char line[512];
  int number = 0;
  bool header = false, have_seed = false, ended = false, ok = true;
  uint32_t last = 0;
  while (ok && std::fgets(line, sizeof line, f)) {
    ++number;
    const size_t len = std::strlen(line);
    // A full buffer without a newline means fgets stopped inside a line; its remainder would
    // otherwise be read as a line of its own.
    if (len == sizeof line - 1 && line[len - 1] != '\n') {
      ok = fail(error, size, number, "line too long");
      break;
    }
    // Cut before the trimming below, so that blanks in front of the '#' go too.
    if (char* hash = std::strchr(line, '#')) *hash = 0;
    char* s = line;
    while (*s == ' ' || *s == '\t') ++s;
    char* tail = s + std::strlen(s);
    while (tail > s && (tail[-1] == '\n' || tail[-1] == '\r' || tail[-1] == ' ' || tail[-1] == '\t')) *--tail = 0;
    if (!*s) continue;
    if (!header) {
      if (std::strcmp(s, "kestrival5 input log 1") != 0) ok = fail(error, size, number, "not an input log");
      header = true;
      continue;
    }
    if (ended) {
      ok = fail(error, size, number, "events after the end");
      break;
    }
    if (!have_seed) {
      unsigned long value = 0;
      char rest[8] = {};
      // Exactly 1 means a number with nothing after it; a second word would make it 2.
      if (std::sscanf(s, "seed %lu %7s", &value, rest) != 1 || value > 0xFFFFFFFFul) {
        ok = fail(error, size, number, "the seed line is missing");
        break;
      }
      seed = static_cast<uint32_t>(value);
      have_seed = true;
      continue;
    }
    char* after = nullptr;
    const unsigned long time = std::strtoul(s, &after, 10);
    if (after == s || (*after != ' ' && *after != '\t') || time > 0x7FFFFFFFul) {
      ok = fail(error, size, number, "no time");
      break;
    }
    // Equal times are allowed, but platform_replay_step looks only at the next event, so an
    // earlier time behind a later one would be held up.
    if (time < last) {
      ok = fail(error, size, number, "the time goes back");
      break;
    }
    if (events.size() >= max_events) {
      ok = fail(error, size, number, "too many events");
      break;
    }
    log_event e;
    e.time = static_cast<uint32_t>(time);
    if (!parse_event(after, e)) {
      ok = fail(error, size, number, "not an event");
      break;
    }
    last = e.time;
    ended = e.kind == event_end;
    events.push_back(e);
  }
  std::fclose(f);
  if (ok && !header) ok = fail(error, size, number, "not an input log");
  // A recording that was cut off has no end line and is refused here.
  if (ok && !ended) ok = fail(error, size, number, "no end line");
  return ok;
}

void save_frame(const std::string& name) {
  if (replay.frames_folder.empty()) return;
  const std::string path = replay.frames_folder + "/" + name;
  if (!ptk_save_frame_png(path.c_str())) std::fprintf(stderr, "replay: cannot write %s\n", path.c_str());
}

void write_line(const char* text) {
  if (!record_file) return;
  // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
  std::fprintf(record_file, "%u %s\n", static_cast<unsigned>(GetTickCount() - record_start), text);
  // Flushed line by line, so a crash of the game keeps the events up to it.
  std::fflush(record_file);
}

}  // namespace

bool ptk_replay_start(const char* path, const char* frames_folder, char* error, int error_size) {
  std::vector<log_event> events;
  uint32_t seed = 0;
  // The whole log is checked before any state changes, so a bad one leaves a running replay as it
  // was.
  if (!read_log(path, events, seed, error, error_size)) return false;
  replay = replay_state{};
  replay.events = std::move(events);
  replay.frames_folder = frames_folder ? frames_folder : "";
  // The seed is the GetTickCount value at which recording began. With seed 5000, an event at 120
  // falls due when the clock reads 5120, the same tick as when it was recorded.
  replay.start = seed;
  replay.running = true;
  platform_use_virtual_clock(true);
  ptk_headless_set_clock(seed);
  // The date of a saved game shows in the load screen: one fixed day.
  ptk_headless_set_local_time(2026, 1, 1, 12, 0, 0);
  // Input starts from a known state, whatever was held or pointed at before.
  platform_release_all_keys();
  platform_set_mouse(0, 0);
  return true;
}

bool ptk_replay_running() { return replay.running; }
bool ptk_replay_ended() { return replay.ended; }
// Times never go back, so the last event has the largest.
uint32_t ptk_replay_length_ms() { return replay.events.empty() ? 0 : replay.events.back().time; }

void ptk_replay_stop() {
  replay = replay_state{};
  platform_use_virtual_clock(false);
}

bool platform_replaying() { return replay.running; }

// The events that fell due, in order. A change of a key or button ends the
// batch: the game polls the state, so a press and its release given at once
// would never be seen.
void platform_replay_step() {
  if (!replay.running || replay.ended) return;
  const uint32_t now = GetTickCount() - replay.start;
  while (replay.next < replay.events.size() && replay.events[replay.next].time <= now) {
    // next moves on before the event is handled, so a return below does not repeat it. A press and
    // release both at 100 take two calls, the release coming with the second.
    const log_event& e = replay.events[replay.next++];
    switch (e.kind) {
      case event_mouse:
        platform_set_mouse(e.a, e.b);
        // Continues the while loop, so moves due together are all applied and the last one stands
        // when a button follows.
        continue;
      case event_button:
        platform_set_mouse_button(e.a, e.b != 0);
        return;
      case event_key:
        platform_set_key(e.a, e.b != 0);
        return;
      case event_frame:
        // Saves the last finished frame, not the one being drawn.
        save_frame(e.name + ".png");
        continue;
      default:
        replay.ended = true;
        if (!replay.frames_folder.empty()) {
          // An empty file beside the frames shows that the replay reached its end line.
          const std::string marker = replay.frames_folder + "/ended";
          if (FILE* f = std::fopen(marker.c_str(), "wb")) std::fclose(f);
        }
        return;
    }
  }
}

bool ptk_record_start(const char* path) {
  // A recording still open gets its end line and is closed first.
  ptk_record_stop();
  record_file = path ? std::fopen(path, "wb") : nullptr;
  if (!record_file) return false;
  record_start = GetTickCount();
  // Forgets the previous recording's position, so the new log gets its first one even if the mouse
  // has not moved.
  recorded_x = recorded_y = -100000;
  std::fprintf(record_file, "kestrival5 input log 1\nseed %u\n", static_cast<unsigned>(record_start));
  return true;
}

void ptk_record_stop() {
  if (!record_file) return;
  // Must come before fclose, as write_line needs the open file. A second call finds no file and
  // does nothing, so the call at exit may follow an earlier stop.
  write_line("end");
  std::fclose(record_file);
  record_file = nullptr;
}

// virtual_key must be 1..255, or parse_event will refuse the whole log.
void platform_record_key(int virtual_key, bool down) {
  char text[32];
  std::snprintf(text, sizeof text, "key %d %s", virtual_key, down ? "down" : "up");
  write_line(text);
}

void platform_record_mouse(int x, int y) {
  // The position is remembered only while recording, and one equal to the last written adds no
  // line.
  if (!record_file || (x == recorded_x && y == recorded_y)) return;
  recorded_x = x;
  recorded_y = y;
  char text[48];
  std::snprintf(text, sizeof text, "mouse %d %d", x, y);
  write_line(text);
}

void platform_record_button(int button, bool down) {
  char text[32];
  std::snprintf(text, sizeof text, "%s %s", button == 0 ? "left" : "right", down ? "down" : "up");
  write_line(text);
}

// Replay goes before recording: with KV5_REPLAY set, KV5_RECORD is ignored even if the replay
// fails to start. An empty variable counts as unset.
void ptk_start_input_log_from_environment() {
  if (const char* path = std::getenv("KV5_REPLAY"); path && *path) {
    char error[160] = {};
    const char* frames = std::getenv("KV5_REPLAY_FRAMES");
    if (!ptk_replay_start(path, frames, error, sizeof error)) std::fprintf(stderr, "KV5_REPLAY: %s\n", error);
    return;
  }
  if (const char* path = std::getenv("KV5_RECORD"); path && *path) {
    // The end line is written at normal exit; without it read_log would refuse the recording.
    if (!ptk_record_start(path)) std::fprintf(stderr, "KV5_RECORD: cannot write %s\n", path);
    else std::atexit(ptk_record_stop);
  }
}
