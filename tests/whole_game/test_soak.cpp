// The soak: random clicks on the map and the windows, keys of the shortcut
// table, Escape and Return, for a long simulated time on the headless clock,
// from several seeds, with the game's invariants checked after every world
// step and every step of the main loop. Each seed starts where one of the
// replays leaves the game (Maren's talk by the road, the journal after
// Tobin's stall, the rats' fight in Marrow Wood); a seed whose run ends early
// (its clicks found Quit) is followed by a fresh run.
//
// Items are counted by amount (a counted item its count, any other 1) in
// packs and equipment, on the pointer, on the ground, in containers and in
// the stored zones, type by type; between two checks each type's sum may
// change only by what the rules told the item watch (core/item_ledger.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "core/item_ledger.h"
#include "core/projection.h"
#include "core/scenario_library.h"
#include "core/settings.h"
#include "core/world_update.h"
#include "creatures/creature_table.h"
#include "creatures/inventory.h"
#include "platform/windows_calls.h"
#include "ui/choice_dialog.h"
#include "ui/inventory_screen.h"
#include "ui/item_info.h"
#include "ui/key_state.h"
#include "ui/shop_screen.h"
#include "ui/window_slots.h"
#include "whole_game/game_run.h"

namespace {

using namespace whole_game;

// On the map, its tile the point's, and in a zone its box standing at the
// point (a new character has no place before it enters one).
bool on_map(const map_position_record& p) {
  const bool in_zone = screen_mode == screen_exploring || screen_mode == screen_combat;
  return p.point.x >= 0 && p.point.x < 16384 && p.point.y >= 0 && p.point.y < 16384 && p.tile.x == (p.point.x >> 8) &&
         p.tile.y == (p.point.y >> 8) &&
         (!in_zone || (p.box.left == p.point.x && p.box.top == p.point.y && p.box.right > p.box.left &&
                       p.box.bottom > p.box.top));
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

constexpr int type_slots = 512;  // item types 0..499, and room for a stray one

// Every item's amount, type by type, and where it lies.
struct item_census {
  int64_t by_type[type_slots] = {};
  int64_t equipped = 0, packs = 0, pointer = 0, ground = 0, containers = 0, stored = 0;
  int64_t party() const { return equipped + packs + pointer; }
};

// What the rules told the item watch since the last check.
struct item_notes {
  int64_t by_type[type_slots] = {};
  int64_t kinds[item_change_kinds] = {};  // notes of each kind over the whole run
  bool replaced = false;
  char last[4][80] = {};  // the latest notes, for a failure's report
  int next = 0;
};
item_notes notes;

void watch_item_change(int16_t type, int32_t amount, int16_t change) {
  if (change >= 0 && change < item_change_kinds) notes.kinds[change]++;
  if (change == item_records_replaced) {
    notes.replaced = true;
    return;
  }
  notes.by_type[type >= 0 && type < type_slots ? type : type_slots - 1] += amount;
  std::snprintf(notes.last[notes.next], sizeof notes.last[0], "type %d %+d (kind %d)", type, amount, change);
  notes.next = (notes.next + 1) % 4;
}

void add_to_census(item_census& census, const item_record& item, int64_t& where) {
  const int32_t amount = item_amount(item);
  if (!item_exists(item)) return;
  census.by_type[item.item_type < type_slots ? item.item_type : type_slots - 1] += amount;
  where += amount;
}

void take_census(item_census& census) {
  census = item_census();
  for (const creature_record& c : creatures)
    if (creature_exists(c))
      for (int slot = 0; slot < creature_item_count; ++slot)
        add_to_census(census, c.items[slot], slot < 10 ? census.equipped : census.packs);
  add_to_census(census, carried_item, census.pointer);
  for (const item_record& it : ground_items)
    add_to_census(census, it, is_item_hidden(it) ? census.containers : census.ground);
  for (int z = 0; z < 100; ++z)
    if (z != party.current_zone_num)
      for (const item_record& it : stored_zone_items[z]) add_to_census(census, it, census.stored);
}

struct soak_state {
  std::string failure;  // the first broken invariant
  bool counted = false; // census holds the last check's count
  item_census census;
  int zone = -1;  // of the last check in a zone
  bool combat = false;
  // What the run reached, for its closing line.
  uint64_t modes_seen = 0;
  int combats = 0, zone_changes = 0, pick_ups = 0, drops = 0, container_moves = 0, world_steps = 0;
};

// What broke, or empty.
std::string check_invariants() {
  char why[200] = {};
  for (int n = 0; n < creature_count; ++n) {
    const creature_record& c = creatures[n];
    if (!creature_exists(c)) continue;
    if (c.number != n) std::snprintf(why, sizeof why, "creature %d says it is %d", n, c.number);
    else if (c.type >= 256) std::snprintf(why, sizeof why, "creature %d has type %d", n, c.type);
    else if (!on_map(c.position))
      std::snprintf(why, sizeof why, "creature %d at %d, %d (tile %d, %d; box %d, %d, %d, %d)", n, c.position.point.x,
                    c.position.point.y, c.position.tile.x, c.position.tile.y, c.position.box.left, c.position.box.top,
                    c.position.box.right, c.position.box.bottom);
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
  // A window under another keeps its mode in shared_previous_mode, or in the
  // saved mode of the window opened over it.
  int16_t stacked[6] = {game_mode, shared_previous_mode, -1, -1, -1, -1};
  if (window_is_open(window_shop)) stacked[2] = shop_saved_mode;
  if (window_is_open(window_inventory)) stacked[3] = inventory_saved_mode;
  if (window_is_open(window_item_info)) stacked[4] = item_info_saved_mode;
  if (window_is_open(window_choice)) stacked[5] = choice_saved_mode;
  for (const mode_window& mw : mode_windows) {
    if (!window_is_open(mw.window) || game_mode == mw.mode) continue;
    bool owned = false;
    for (const mode_window& other : mode_windows)
      if (other.window == mw.window && std::find(std::begin(stacked), std::end(stacked), other.mode) != std::end(stacked))
        owned = true;
    if (!owned) {
      std::snprintf(why, sizeof why, "window %d open in mode %d (before it %d; saved %d %d %d %d)", mw.window,
                    game_mode, shared_previous_mode, stacked[2], stacked[3], stacked[4], stacked[5]);
      return why;
    }
  }
  return {};
}

// Items: each type's sum moved only by what the rules noted.
std::string check_items(soak_state& s) {
  const bool in_zone = screen_mode == screen_exploring || screen_mode == screen_combat;
  // A new game starts from the title screen, a loaded one with the saved records.
  if (screen_mode == screen_title) s.counted = false;
  if (!in_zone) return {};
  item_census now;
  take_census(now);
  if (!s.counted || notes.replaced) {
    s.counted = true;
    notes.replaced = false;
    s.census = now;
    std::memset(notes.by_type, 0, sizeof notes.by_type);
    s.zone = party.current_zone_num;
    return {};
  }
  const item_census& was = s.census;
  std::string why;
  for (int t = 0; t < type_slots && why.size() < 400; ++t) {
    const int64_t unexplained = now.by_type[t] - was.by_type[t] - notes.by_type[t];
    if (unexplained == 0) continue;
    char line[400];
    std::snprintf(line, sizeof line,
                  "item type %d: %lld became %lld, the rules noted %+lld (party %lld to %lld, ground %lld to %lld, "
                  "containers %lld to %lld, stored %lld to %lld; latest notes: %s; %s; %s; %s). ",
                  t, static_cast<long long>(was.by_type[t]), static_cast<long long>(now.by_type[t]),
                  static_cast<long long>(notes.by_type[t]), static_cast<long long>(was.party()),
                  static_cast<long long>(now.party()), static_cast<long long>(was.ground),
                  static_cast<long long>(now.ground), static_cast<long long>(was.containers),
                  static_cast<long long>(now.containers), static_cast<long long>(was.stored),
                  static_cast<long long>(now.stored), notes.last[(notes.next + 3) % 4], notes.last[(notes.next + 2) % 4],
                  notes.last[(notes.next + 1) % 4], notes.last[notes.next]);
    why += line;
  }
  if (!why.empty()) return why;
  // What happened between the two checks, for the closing line.
  if (party.current_zone_num != s.zone) {
    s.zone_changes++;
  } else {
    if (now.ground < was.ground && now.party() > was.party()) s.pick_ups++;
    if (now.ground > was.ground && now.party() < was.party()) s.drops++;
    if (now.containers != was.containers) s.container_moves++;
  }
  s.zone = party.current_zone_num;
  s.census = now;
  std::memset(notes.by_type, 0, sizeof notes.by_type);
  return {};
}

std::string check_all(soak_state& s) {
  std::string why = check_invariants();
  if (why.empty()) why = check_items(s);
  const bool combat = screen_mode == screen_combat;
  if (game_mode >= 0 && game_mode < 64) s.modes_seen |= 1ull << game_mode;
  if (combat && !s.combat) s.combats++;
  s.combat = combat;
  return why;
}

// Random input: a press or a key now and its release a little later. Part
// of the clicks aim at what the world holds (items, containers and doors,
// people, the zone's exits) and at the cells and rows of the open window,
// so that pick-ups and drops, containers, trades and zone changes happen
// often enough for the checks to mean something.
struct random_player {
  std::mt19937 draw;
  uint32_t next = 0;        // ms on the clock of the next action
  int release_key = 0;      // held key to let go, 0 none
  int release_modifier = 0;
  int release_button = -1;  // held button to let go
  uint32_t get_item_at = 0; // after a walk toward an item, when to press Get Item; 0 none
  uint32_t answer_at = 0;   // after a click on someone, when to answer 1 or 2; 0 none
  // For a while the clicks follow one aim: 0 none, 1 toward an exit (and
  // on over the world map), 2 people and things.
  int aim = 0, aim_exit = 0;
  uint32_t aim_until = 0;

  explicit random_player(uint32_t seed) : draw(seed) {}
  int range(int low, int high) { return std::uniform_int_distribution<int>(low, high)(draw); }

  // The virtual key of a shortcut's game key code; 0 for codes it cannot press.
  static int key_of_code(int code) {
    if (code >= 1 && code <= 26) return 'A' + code - 1;
    if (code >= 50 && code <= 64) return VK_F1 + code - 50;
    return 0;
  }

  // The middle of a box on the map, where a click finds what stands there.
  static bool on_play_area(const RECT& box, POINT& at) {
    const location p = map_to_screen((box.left + box.right) / 2, (box.top + box.bottom) / 2);
    at = {p.x, p.y};
    return p.x >= 20 && p.x <= 1000 && p.y >= 20 && p.y <= 580;
  }

  // A point of the map worth a click, of kind 0 an item, 1 an object, 2 a
  // creature not of the party, 3 a hop of up to seven tiles toward the exit.
  bool world_target(int kind, int exit_number, POINT& at) {
    const int main = get_main_character();
    switch (kind) {
      case 0: {
        const int n = range(0, ground_item_count - 1);
        for (int i = 0; i < ground_item_count; ++i) {
          const item_record& it = ground_items[(n + i) % ground_item_count];
          if (item_exists(it) && on_play_area(it.position.box, at)) {
            get_item_at = next + static_cast<uint32_t>(range(1000, 4000));
            return true;
          }
        }
        return false;
      }
      case 1: {
        const int n = range(0, object_count - 1);
        for (int i = 0; i < object_count; ++i) {
          const object_record& o = objects[(n + i) % object_count];
          if (object_exists(o) && on_play_area(o.map_position.box, at)) return true;
        }
        return false;
      }
      case 2: {
        const int n = range(party_slot_count, creature_count - 1);
        for (int i = 0; i < creature_count - party_slot_count; ++i) {
          const creature_record& c = creatures[party_slot_count + (n + i) % (creature_count - party_slot_count)];
          if (creature_exists(c) && on_play_area(c.position.box, at)) {
            answer_at = next + static_cast<uint32_t>(range(3000, 9000));  // the talk, if one opens
            return true;
          }
        }
        return false;
      }
      default: {
        if (main < 0) return false;
        const short_rect& edge = loaded_zone.edge_exits[exit_number];
        if (edge.right <= edge.left && edge.bottom <= edge.top) return false;
        const RECT exit = short_rect_to_map_rect(edge);
        const location from = creatures[main].position.point;
        int64_t dx = (exit.left + exit.right) / 2 - from.x, dy = (exit.top + exit.bottom) / 2 - from.y;
        const int64_t far = std::max<int64_t>(std::abs(dx), std::abs(dy));
        if (far > 1792) dx = dx * 1792 / far, dy = dy * 1792 / far;
        const location to{static_cast<int>(from.x + dx), static_cast<int>(from.y + dy)};
        const location p = map_to_screen(to.x, to.y);
        at = {std::clamp(p.x, 20, 1000), std::clamp(p.y, 20, 580)};
        return true;
      }
    }
  }

  // A cell, row or button of the open window worth a click.
  bool window_target(POINT& at) {
    RECT box{};
    int16_t window = -1;
    if (game_mode == mode_inventory) {
      // As many clicks on the place's cells as on the character's slots.
      window = window_inventory;
      int slot = range(0, 1) ? range(50, 61) : range(0, 49);
      // Now and then the use (or sell) gem in a slot's corner, mostly of an item it uses.
      const bool gem = range(0, 3) == 0;
      const int16_t main = get_main_character();
      if (gem && main >= 0 && range(0, 1)) {
        std::vector<int> usable;
        for (int n = 0; n < creature_item_count; ++n)
          if (is_item_usable(creatures[main].items[n])) usable.push_back(n);
        if (!usable.empty()) slot = usable[range(0, static_cast<int>(usable.size()) - 1)];
      }
      box = item_slot_rects[slot];
      if (gem) box = {box.left + 1, box.bottom - 12, box.left + 12, box.bottom - 1};
    } else if (game_mode == mode_shop) {
      // The stall's few rows, and their Buy buttons, more than the rest.
      window = window_shop;
      box = shop_row_rects[range(0, 1) ? range(0, 5) : range(0, 23)][range(0, 1) ? 4 : range(0, 4)];  // 4 the Buy button
    } else if (screen_mode == screen_world_map) {
      window = window_world_map;
    } else {
      for (int16_t w : {window_talk, window_choice, window_confirm, window_item_info, window_how_many,
                        window_text_entry, window_journal, window_game_menu, window_character, window_stats})
        if (window_is_open(w)) window = w;
    }
    if (window < 0) return false;
    const RECT w = get_window_rect(window);
    if (box.right <= box.left) box = {0, 0, w.right - w.left, w.bottom - w.top};
    if (box.right <= box.left || box.bottom <= box.top) return false;
    at = {w.left + range(box.left, box.right - 1), w.top + range(box.top, box.bottom - 1)};
    return true;
  }

  void press_button(POINT at, int button) {
    ptk_headless_set_mouse(at.x, at.y);
    release_button = button;
    ptk_headless_set_mouse_button(button, true);
  }

  void press_shortcut(int row) {
    release_key = key_of_code(settings.shortcut_keys[row]);
    static const int modifier_keys[] = {0, VK_LSHIFT, VK_LCONTROL, VK_LMENU, 0};
    const int m = settings.shortcut_modifiers[row];
    release_modifier = release_key && m >= 0 && m <= 4 ? modifier_keys[m] : 0;
    if (release_modifier) ptk_headless_set_key(release_modifier, true);
    if (release_key) ptk_headless_set_key(release_key, true);
  }

  void act(uint32_t now) {
    if (now < next) return;
    if (release_button >= 0 || release_key) {
      if (release_button >= 0) ptk_headless_set_mouse_button(release_button, false);
      if (release_key) ptk_headless_set_key(release_key, false);
      if (release_modifier) ptk_headless_set_key(release_modifier, false);
      release_button = -1;
      release_key = release_modifier = 0;
      next = now + static_cast<uint32_t>(range(30, 200));
      return;
    }
    const int roll = range(0, 99);
    const bool window_open = game_mode >= 10 || screen_mode == screen_world_map;
    if (now >= aim_until) {
      aim = range(0, 2);
      // One of the zone's exits, if it has any.
      aim_exit = range(0, zone_exit_count - 1);
      for (int e = 0; e < zone_exit_count; ++e) {
        const short_rect& edge = loaded_zone.edge_exits[(aim_exit + e) % zone_exit_count];
        if (edge.right > edge.left || edge.bottom > edge.top) {
          aim_exit = (aim_exit + e) % zone_exit_count;
          break;
        }
      }
      aim_until = now + static_cast<uint32_t>(range(10000, 30000));
    }
    if (get_item_at && now >= get_item_at) {
      get_item_at = 0;
      press_shortcut(shortcut_get_item);
      next = now + static_cast<uint32_t>(range(30, 120));
      return;
    }
    if (answer_at && now >= answer_at) {
      answer_at = 0;
      release_key = '1' + range(0, 1);
      ptk_headless_set_key(release_key, true);
      next = now + static_cast<uint32_t>(range(30, 120));
      return;
    }
    POINT at{};
    if (game_mode >= 1 && game_mode <= 5 && roll < 40) {
      // Targeting (an item or a spell in use): someone of the party.
      const int n = range(0, party_slot_count - 1);
      if (creature_exists(creatures[n]) && on_play_area(creatures[n].position.box, at)) press_button(at, 0);
    } else if (game_mode == mode_talk && roll < 30) {
      release_key = '1' + range(0, 2);  // an answer
    } else if (roll < (window_open ? 40 : 15) && window_target(at)) {
      // Shift takes a part of a stack, as the player does.
      if (range(0, 5) == 0) release_modifier = VK_LSHIFT, ptk_headless_set_key(VK_LSHIFT, true);
      press_button(at, range(0, 7) == 0 ? 1 : 0);
    } else if (aim == 1 && roll < 70 && !window_open && world_target(3, aim_exit, at)) {
      press_button(at, 0);
    } else if (roll < (aim == 2 ? 60 : 30) && !window_open &&
               world_target(range(0, 3), range(0, zone_exit_count - 1), at)) {
      press_button(at, 0);
    } else if (roll < 60) {
      // Clicks on the map, more than anywhere else; right clicks now and then.
      const bool map = roll < 45;
      press_button({range(map ? 20 : 0, map ? 1000 : 1023), range(map ? 20 : 0, map ? 580 : 767)},
                   roll >= 56 ? 1 : 0);
    } else if (roll < 80) {
      // The rows that move items come up more often than the others.
      static const int item_rows[] = {shortcut_get_item, shortcut_inventory, shortcut_quick_save, shortcut_quick_load};
      press_shortcut(range(0, 2) == 0 ? item_rows[range(0, 3)] : range(0, shortcut_count - 1));
    } else if (roll < (window_open ? 88 : 82)) {
      // Escape closes a window; over the map it opens the game menu.
      release_key = VK_ESCAPE;
    } else if (roll < 94) {
      release_key = VK_RETURN;
    } else {
      release_key = '1' + range(0, 3);  // an answer in a talk
    }
    if (release_key && !release_modifier) ptk_headless_set_key(release_key, true);
    next = now + static_cast<uint32_t>(range(30, 120));
  }
};

// The pack the soak starts each run with, so that drops, use, sales and the
// forge have something to work on: for each variety, a few types the
// scenario names, given the way a script gives them (the watch hears it).
void fill_pack(std::mt19937& draw) {
  const int16_t main = get_main_character();
  if (main < 0) return;
  for (int16_t variety = 1; variety <= 17; ++variety) {
    std::vector<int16_t> types;
    for (int16_t t = 0; t < scen_item_type_count; ++t) {
      const item_type_record& type = scen_library.item_types[t];
      if (type.it_variety == variety && std::strcmp(type.it_name, "Unused") != 0) types.push_back(t);
    }
    for (int n = 0; n < 2 && !types.empty(); ++n)
      give_item_of_type(creatures[main], types[draw() % types.size()]);
  }
}

// Input for a while: keys pressed and let go, a click, then time passing.
void press_for(int key, uint32_t ms) {
  ptk_headless_set_key(key, true);
  for (uint32_t t = GetTickCount(); GetTickCount() - t < 100;) run_step({});
  ptk_headless_set_key(key, false);
  for (uint32_t t = GetTickCount(); GetTickCount() - t < ms;) run_step({});
}

// After the shop's replay the stall opens again (the journal closed, a click
// on Tobin, "Show me your wares."), so that its seeds trade from the start.
void reopen_the_stall() {
  press_for(VK_ESCAPE, 500);
  for (int n = party_slot_count; n < creature_count; ++n) {
    const creature_record& c = creatures[n];
    if (!creature_exists(c) || c.character_id != 2) continue;
    const RECT& b = c.position.box;
    const location p = map_to_screen((b.left + b.right) / 2, (b.top + b.bottom) / 2);
    ptk_headless_set_mouse(p.x, p.y);
    ptk_headless_set_mouse_button(0, true);
    for (uint32_t t = GetTickCount(); GetTickCount() - t < 100;) run_step({});
    ptk_headless_set_mouse_button(0, false);
    for (uint32_t t = GetTickCount(); GetTickCount() - t < 8000;) run_step({});
    press_for('1', 2000);
  }
}

// The replays whose ends the seeds start from, in turn.
constexpr const char* start_logs[] = {"new_game_to_first_talk", "shop", "fight"};

// One run from the end of a replay for up to ms of random input; the
// simulated time it lasted, or -1 with the failure printed.
int64_t soak_run(uint32_t seed, uint32_t ms) {
  const std::string home = make_temp_folder("soak");
  int64_t lasted = -1;
  const char* start = start_logs[seed % std::size(start_logs)];
  const int status = in_child([&] {
    static soak_state s;
    s = soak_state();
    notes = item_notes();
    auto check = [] {
      if (s.failure.empty()) s.failure = check_all(s);
    };
    static void (*world_step_check)() = [] {
      s.world_steps++;
      if (s.failure.empty()) s.failure = check_all(s);
    };
    item_change_watch = watch_item_change;
    world_step_watch = world_step_check;
    std::string error;
    if (!play_log(replay_log_path(start), home, "", error, check)) {
      std::fprintf(stderr, "soak %u: %s\n", seed, error.c_str());
      return false;
    }
    if (!s.failure.empty()) {
      std::fprintf(stderr, "soak %u, in the replay %s: %s\n", seed, start, s.failure.c_str());
      return false;
    }
    // The count of the run is its own, not the replay's.
    const soak_state replayed = s;
    s = soak_state();
    s.counted = replayed.counted;
    s.census = replayed.census;
    s.zone = replayed.zone;
    s.combat = replayed.combat;
    notes.replaced = false;
    std::memset(notes.kinds, 0, sizeof notes.kinds);
    if (std::strcmp(start, "shop") == 0) reopen_the_stall();
    random_player player(seed);
    fill_pack(player.draw);
    const uint32_t began = GetTickCount();
    uint32_t now = began;
    while (s.failure.empty() && now - began < ms) {
      player.act(now - began);
      if (!run_step(check)) break;
      now = GetTickCount();
    }
    if (!s.failure.empty()) {
      std::fprintf(stderr, "soak seed %u from %s, %u ms in (screen %d, mode %d): %s\n", seed, start, now - began,
                   screen_mode, game_mode, s.failure.c_str());
      return false;
    }
    std::printf("soak seed %u from %s: %u ms, %d fights, %d zone changes, %d pick-ups, %d drops, %d container "
                "moves, %lld bought, %lld sold, %lld forged, %lld used, %lld to coins, %lld laid out, %lld given, "
                "%lld taken, %lld gone with creatures, %lld loads, %d world steps, modes %llx%s\n",
                seed, start, now - began, s.combats, s.zone_changes, s.pick_ups, s.drops, s.container_moves,
                static_cast<long long>(notes.kinds[item_bought]), static_cast<long long>(notes.kinds[item_sold]),
                static_cast<long long>(notes.kinds[item_forged]), static_cast<long long>(notes.kinds[item_used]),
                static_cast<long long>(notes.kinds[item_turned_to_coins]),
                static_cast<long long>(notes.kinds[item_laid_out]), static_cast<long long>(notes.kinds[item_given]),
                static_cast<long long>(notes.kinds[item_taken]),
                static_cast<long long>(notes.kinds[item_gone_with_creature]),
                static_cast<long long>(notes.kinds[item_records_replaced]), s.world_steps,
                static_cast<unsigned long long>(s.modes_seen), quit_flag ? ", quit" : "");
    write_file(home + "/lasted", std::to_string(now - began));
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

// The item check itself: a move and a rule's noted change pass, an item
// that vanishes or appears unnoted fails with its type.
TEST(Soak, the_item_check_tells_a_lost_item_from_a_moved_or_used_one) {
  const std::string home = make_temp_folder("soak_check");
  const int status = in_child([&] {
    static soak_state s;
    item_change_watch = watch_item_change;
    std::string error;
    if (!play_log(replay_log_path("new_game_to_first_talk"), home, "", error, {})) return false;
    std::mt19937 draw(5);
    fill_pack(draw);
    creature_record& main = creatures[get_main_character()];
    auto first_item = [&main] {
      for (int slot = first_pack_slot; slot < creature_item_count; ++slot)
        if (item_exists(main.items[slot])) return slot;
      return -1;
    };
    bool ok = check_all(s).empty() && check_all(s).empty();
    // Moved to the ground: nothing changes in the sum.
    item_record& moved = main.items[first_item()];
    ok = ok && place_item_in_zone(moved, main.position.point.x, main.position.point.y, nullptr, true);
    delete_item(moved);
    ok = ok && check_all(s).empty();
    // Used up by a rule that notes it.
    drain_item_charge(main.items[first_item()]);
    ok = ok && check_all(s).empty();
    // Lost: the check names the type.
    item_record& lost = main.items[first_item()];
    const std::string type = "item type " + std::to_string(lost.item_type) + ":";
    delete_item(lost);
    const std::string why = check_all(s);
    if (why.rfind(type, 0) != 0) std::fprintf(stderr, "a lost item gave \"%s\"\n", why.c_str());
    ok = ok && why.rfind(type, 0) == 0;
    // Copied: found too.
    s = soak_state();
    ok = ok && check_all(s).empty();
    main.items[creature_item_count - 1] = main.items[first_item()];
    ok = ok && !check_all(s).empty();
    return ok;
  });
  remove_folder(home);
  EXPECT_EQ(status, 0);
}

TEST(Soak, short_from_several_seeds) { soak({1, 2, 3}, 90000); }

TEST(Soak, long_from_several_seeds) { soak({11, 12, 13, 14, 15, 16, 17, 18}, 600000); }

}  // namespace
