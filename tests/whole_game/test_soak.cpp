// The soak: random clicks on the map and the windows, keys of the shortcut
// table, Escape and Return, for a long simulated time on the headless clock,
// from several seeds, with the game's invariants checked after every step of
// the main loop (each holds up to three world steps). Each seed starts where
// the first replay leaves the game, in Maren's talk by the road; a seed whose
// run ends early (its clicks found Quit) is followed by a fresh run.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/settings.h"
#include "platform/windows_calls.h"
#include "ui/window_slots.h"
#include "whole_game/game_run.h"

namespace {

using namespace whole_game;

struct soak_state {
  std::string failure;   // the first broken invariant
  int zone = -1;         // the zone of the previous step
  int64_t items = -1;    // items in packs, on the ground and in stored zones
  int64_t ground = -1;   // of which on the ground
  bool combat = false;
  // What the run reached, for its closing line.
  uint64_t modes_seen = 0;
  int combats = 0, zone_changes = 0;
};

bool on_map(const map_position_record& p) {
  return p.point.x >= 0 && p.point.x < 16384 && p.point.y >= 0 && p.point.y < 16384 && p.tile.x == (p.point.x >> 8) &&
         p.tile.y == (p.point.y >> 8);
}

// The window each window mode shows; the world map's is its screen's.
struct mode_window {
  int16_t mode;
  int16_t window;
};
constexpr mode_window mode_windows[] = {
    {mode_inventory, window_inventory}, {mode_how_many, window_how_many},
    {mode_creation, window_creation},   {mode_new_character, window_character},
    {mode_stats, window_stats},         {mode_talk, window_talk},
    {mode_game_menu, window_game_menu}, {mode_confirm, window_confirm},
    {mode_save, window_save_load},      {mode_load, window_save_load},
    {mode_item_info, window_item_info}, {mode_text_entry, window_text_entry},
    {mode_choice, window_choice},       {mode_journal, window_journal},
    {mode_shop, window_shop},           {mode_slideshow, window_slideshow},
    {mode_spell_choice, window_spell_choice}, {mode_keyboard, window_keyboard},
    {mode_skill_points, window_character},
};

// What broke, or empty.
std::string check_invariants(soak_state& s) {
  char why[200] = {};
  for (int n = 0; n < creature_count; ++n) {
    const creature_record& c = creatures[n];
    if (!creature_exists(c)) continue;
    if (c.number != n) std::snprintf(why, sizeof why, "creature %d says it is %d", n, c.number);
    else if (c.type >= 256) std::snprintf(why, sizeof why, "creature %d has type %d", n, c.type);
    else if (!on_map(c.position))
      std::snprintf(why, sizeof why, "creature %d at %d, %d (tile %d, %d)", n, c.position.point.x, c.position.point.y,
                    c.position.tile.x, c.position.tile.y);
    else if (!(c.target == -1 || (c.target >= 0 && c.target < creature_count) ||
               (c.target >= 1000 && c.target < 1000 + object_count)))
      std::snprintf(why, sizeof why, "creature %d aims at %d", n, c.target);
    if (why[0]) return why;
  }
  if (screen_mode == screen_exploring || screen_mode == screen_combat) {
    for (int n = 0; n < object_count; ++n)
      if (objects[n].object_type >= 0 && !on_map(objects[n].map_position)) {
        std::snprintf(why, sizeof why, "object %d at %d, %d", n, objects[n].map_position.point.x,
                      objects[n].map_position.point.y);
        return why;
      }
    for (int n = 0; n < ground_item_count; ++n)
      if (ground_items[n].item_type >= 0 && !on_map(ground_items[n].position)) {
        std::snprintf(why, sizeof why, "ground item %d at %d, %d", n, ground_items[n].position.point.x,
                      ground_items[n].position.point.y);
        return why;
      }
  }
  // Windows and modes.
  for (const mode_window& mw : mode_windows) {
    const bool open = window_is_open(mw.window);
    if (game_mode == mw.mode && !open) {
      std::snprintf(why, sizeof why, "mode %d with no window %d", mw.mode, mw.window);
      return why;
    }
  }
  if (screen_mode == screen_world_map && !window_is_open(window_world_map)) return "the world map with no window";
  if (window_is_open(window_world_map) && screen_mode != screen_world_map) return "a world map window off its screen";
  for (const mode_window& mw : mode_windows) {
    if (!window_is_open(mw.window) || game_mode == mw.mode) continue;
    // A window under a dialog keeps its mode in shared_previous_mode.
    bool owned = false;
    for (const mode_window& other : mode_windows)
      if (other.window == mw.window && (other.mode == game_mode || other.mode == shared_previous_mode)) owned = true;
    if (!owned) {
      std::snprintf(why, sizeof why, "window %d open in mode %d (before it %d)", mw.window, game_mode,
                    shared_previous_mode);
      return why;
    }
  }
  // Items: none lost across a zone change, a pick-up or a drop.
  int64_t items = 0, ground = 0;
  for (const creature_record& c : creatures)
    if (creature_exists(c))
      for (const item_record& it : c.items) items += it.item_type >= 0;
  for (const item_record& it : ground_items) ground += it.item_type >= 0;
  items += ground;
  for (int z = 0; z < 100; ++z)
    if (z != party.current_zone_num)
      for (const item_record& it : stored_zone_items[z]) items += it.item_type >= 0;
  const bool in_zone = screen_mode == screen_exploring || screen_mode == screen_combat;
  const bool combat = screen_mode == screen_combat;
  if (in_zone && s.zone >= 0) {
    if (party.current_zone_num != s.zone && items != s.items) {
      std::snprintf(why, sizeof why, "zone %d to %d: %lld items became %lld", s.zone, party.current_zone_num,
                    static_cast<long long>(s.items), static_cast<long long>(items));
      return why;
    }
    if (party.current_zone_num == s.zone && !combat && !s.combat && ground != s.ground && items < s.items) {
      std::snprintf(why, sizeof why, "%lld items became %lld as the ground's went from %lld to %lld",
                    static_cast<long long>(s.items), static_cast<long long>(items), static_cast<long long>(s.ground),
                    static_cast<long long>(ground));
      return why;
    }
  }
  if (game_mode >= 0 && game_mode < 64) s.modes_seen |= 1ull << game_mode;
  if (combat && !s.combat) s.combats++;
  if (in_zone && s.zone >= 0 && party.current_zone_num != s.zone) s.zone_changes++;
  if (in_zone) {
    s.zone = party.current_zone_num;
    s.items = items;
    s.ground = ground;
    s.combat = combat;
  }
  return {};
}

// Random input: a press or a key now and its release a little later.
struct random_player {
  std::mt19937 draw;
  uint32_t next = 0;        // ms on the clock of the next action
  int release_key = 0;      // held key to let go, 0 none
  int release_modifier = 0;
  int release_button = -1;  // held button to let go

  explicit random_player(uint32_t seed) : draw(seed) {}
  int range(int low, int high) { return std::uniform_int_distribution<int>(low, high)(draw); }

  // The virtual key of a shortcut's game key code; 0 for codes it cannot press.
  static int key_of_code(int code) {
    if (code >= 1 && code <= 26) return 'A' + code - 1;
    if (code >= 50 && code <= 64) return VK_F1 + code - 50;
    return 0;
  }

  void act(uint32_t now) {
    if (now < next) return;
    if (release_button >= 0 || release_key) {
      if (release_button >= 0) ptk_headless_set_mouse_button(release_button, false);
      if (release_key) ptk_headless_set_key(release_key, false);
      if (release_modifier) ptk_headless_set_key(release_modifier, false);
      release_button = -1;
      release_key = release_modifier = 0;
      next = now + static_cast<uint32_t>(range(60, 600));
      return;
    }
    const int roll = range(0, 99);
    if (roll < 60) {
      // Clicks on the map, more than anywhere else; right clicks now and then.
      const bool map = roll < 40;
      ptk_headless_set_mouse(range(map ? 20 : 0, map ? 1000 : 1023), range(map ? 20 : 0, map ? 580 : 767));
      release_button = roll >= 55 ? 1 : 0;
      ptk_headless_set_mouse_button(release_button, true);
    } else if (roll < 80) {
      const int row = range(0, shortcut_count - 1);
      release_key = key_of_code(settings.shortcut_keys[row]);
      static const int modifier_keys[] = {0, VK_LSHIFT, VK_LCONTROL, VK_LMENU, 0};
      const int m = settings.shortcut_modifiers[row];
      release_modifier = release_key && m >= 0 && m <= 4 ? modifier_keys[m] : 0;
      if (release_modifier) ptk_headless_set_key(release_modifier, true);
      if (release_key) ptk_headless_set_key(release_key, true);
    } else if (roll < 88) {
      release_key = VK_ESCAPE;
    } else if (roll < 94) {
      release_key = VK_RETURN;
    } else {
      release_key = '1' + range(0, 3);  // an answer in a talk
    }
    if (release_key && !release_modifier) ptk_headless_set_key(release_key, true);
    next = now + static_cast<uint32_t>(range(40, 160));
  }
};

// One run from the first replay's end for up to ms of random input; the
// simulated time it lasted, or -1 with the failure printed.
int64_t soak_run(uint32_t seed, uint32_t ms) {
  const std::string home = make_temp_folder("soak");
  int64_t lasted = -1;
  const int status = in_child([&] {
    soak_state s;
    std::string error;
    auto check = [&s] {
      if (s.failure.empty()) s.failure = check_invariants(s);
    };
    if (!play_log(replay_log_path("new_game_to_first_talk"), home, "", error, check)) {
      std::fprintf(stderr, "soak %u: %s\n", seed, error.c_str());
      return false;
    }
    random_player player(seed);
    const uint32_t start = GetTickCount();
    uint32_t now = start;
    while (s.failure.empty() && now - start < ms) {
      player.act(now - start);
      if (!run_step(check)) break;
      now = GetTickCount();
    }
    if (!s.failure.empty()) {
      std::fprintf(stderr, "soak seed %u, %u ms in (screen %d, mode %d): %s\n", seed, now - start, screen_mode,
                   game_mode, s.failure.c_str());
      return false;
    }
    std::printf("soak seed %u: %u ms, %d fights, %d zone changes, modes %llx%s\n", seed, now - start, s.combats,
                s.zone_changes, static_cast<unsigned long long>(s.modes_seen), quit_flag ? ", quit" : "");
    write_file(home + "/lasted", std::to_string(now - start));
    return true;
  });
  if (status == 0) lasted = std::atoll(read_file(home + "/lasted").c_str());
  remove_folder(home);
  return lasted;
}

// Seeds side by side, each played for its share of the time; runs that quit
// early are followed by fresh ones until the seed's time is spent.
void soak(const std::vector<uint32_t>& seeds, uint32_t ms_each) {
  std::vector<pid_t> children;
  for (uint32_t seed : seeds) {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid == 0) {
      int64_t left = ms_each;
      for (uint32_t run = 0; left > 1000 && run < 50; ++run) {
        const int64_t lasted = soak_run(seed * 1000 + run, static_cast<uint32_t>(left));
        if (lasted < 0) _exit(1);
        left -= lasted + 1000;  // a run that quits at once still spends its second
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  for (size_t i = 0; i < children.size(); ++i) {
    int status = 0;
    ASSERT_EQ(waitpid(children[i], &status, 0), children[i]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "seed " << seeds[i];
  }
}

TEST(Soak, short_from_several_seeds) { soak({1, 2, 3}, 30000); }

TEST(Soak, long_from_several_seeds) { soak({11, 12, 13, 14, 15, 16, 17, 18}, 600000); }

}  // namespace
