// Helpers of the damage, combat and awareness tests: the message lines
// printed since a mark, and a fixture that leaves exploring or combat as it
// found them.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/main_loop.h"
#include "core/numbers.h"
#include "creatures/combat.h"
#include "creatures/damage.h"
#include "creatures/sfx.h"
#include "creature_test_support.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"

namespace combat_test {

// The lines printed since the area was last cleared, oldest first, trailing blanks cut.
inline std::string printed() {
  std::string all;
  for (int k = 0; k < message_line_count; k++) {
    std::string line(text_lines[(next_text_line + k) % message_line_count]);
    if (line.empty()) continue;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    all += line + "\n";
  }
  return all;
}

inline bool was_printed(const char* text) { return printed().find(text) != std::string::npos; }

}  // namespace combat_test

struct combat_world : creature_world {
  void SetUp() override {
    creature_world::SetUp();
    clear_message_area();
    clear_all_sfx();
    for (int16_t& s : selected_chars) s = -1;
    seed_random(1234);
    screen_mode = screen_exploring;
    game_mode = 0;
    cutscene_mode = 0;
    active_char = -1;
    party_takes_no_damage = 0;
  }
  void TearDown() override {
    clear_all_sfx();
    for (int16_t& s : selected_chars) s = -1;
    screen_mode = screen_title;
    active_char = -1;
    creature_world::TearDown();
  }
  // A creature with health to spare, standing at tile (x, y).
  static creature_record& stand(int16_t slot, int16_t attitude, const char* name, int x, int y,
                                int16_t health = 50) {
    creature_record& c = occupy(slot, 10, attitude, name);
    place_map_position(c.position, x * 256, y * 256, 64, 64, 40, 50);
    c.health = c.max_health = health;
    return c;
  }
};

// The party's main character Avra at tile (10, 10) on an open floor where
// everybody sees everybody, for the awareness and combat-round tests.
struct avra_world : combat_world {
  void SetUp() override {
    combat_world::SetUp();
    stand(0, 0, "Avra", 10, 10).type = 44;
  }
};
