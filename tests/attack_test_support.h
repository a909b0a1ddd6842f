// A fixture zone for the action, attack, missile and effect tests: the
// walking world with every tile seen by the party, a main character in slot
// 0, a library with a picture template, a projectile, and abilities of the
// kinds the tests ask for, on a fixed random seed.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "core/numbers.h"
#include "core/vision.h"
#include "creatures/missiles.h"
#include "creatures/sfx.h"
#include "ui/message_area.h"
#include "test_records_support.h"
#include "walking_test_support.h"

namespace attack_test {

constexpr int16_t pose_template = 10;   // creature pictures: 4 frames in every row
constexpr int16_t arrow_projectile = 3;
constexpr int16_t strike_ability = 20;  // melee, 5 points of harm
constexpr int16_t arrow_ability = 21;   // missile volley of arrow_projectile
constexpr int16_t hostile_type = 30;    // melee in slot 0
constexpr int16_t archer_type = 31;     // melee in slot 0, missile in slot 1

inline ability_type_record& ability(int16_t n) { return scen_library_2.ability_types[n]; }
inline creature_type_record& creature_type(int16_t n) { return scen_library.creature_types[n]; }

inline void set_slot(int16_t type, int16_t slot, int16_t abil, int16_t launch = 2) {
  attack_slot& a = creature_type(type).cr_abil[slot];
  a.abil_num = abil;
  a.abil_level = 2;
  a.pose_for_casting = 2;
  a.time_per_step = 50;
  a.step_of_launch = launch;
}

struct attack_world : walking_test::walking_world {
  void SetUp() override {
    walking_world::SetUp();
    seed_random(1234);
    for (auto& row : visible_grid)
      for (auto& cell : row) cell = 2;
    for (missile_record& m : missiles) construct_missile(m);
    clear_all_sfx();
    clear_message_area();
    now_ms = 100000;
    graphic_template_record& t = scen_library.graphic_templates[pose_template];
    t.tmp_icon_width = 40;
    t.tmp_icon_height = 50;
    for (int16_t& n : t.tmp_num_icons) n = 4;
    for (int16_t type = 0; type < 40; type++) {
      creature_type(type).cr_graphic.template_num = pose_template;
      creature_type(type).cr_max_health = 90;
      creature_type(type).cr_size[0] = creature_type(type).cr_size[1] = 64;
    }
    projectile_type_record& p = scen_library_2.projectile_types[arrow_projectile];
    p.proj_graphic.template_num = pose_template;
    p.proj_speed = 10;
    ability_type_record& strike = ability(strike_ability);
    strike.ab_abil_type = 0;
    strike.ab_effect_type = 0;
    strike.ab_effect_base = 5;
    strike.ab_effect_per_level = 0;
    strike.ab_range = 1;
    ability_type_record& arrow = ability(arrow_ability);
    arrow.ab_abil_type = 2;
    arrow.ab_missile_type_fired = arrow_projectile;
    arrow.ab_num_of_missiles = 1;
    arrow.ab_effect_type = 0;
    arrow.ab_effect_base = 5;
    arrow.ab_effect_per_level = 0;
    arrow.ab_range = 10;
    set_slot(hostile_type, 0, strike_ability);
    set_slot(archer_type, 0, strike_ability);
    set_slot(archer_type, 1, arrow_ability);
    put(0, 0, 2048, 2048, 0);  // the main character, near everything by default
  }
  void TearDown() override {
    for (missile_record& m : missiles) construct_missile(m);
    clear_all_sfx();
    walking_world::TearDown();
  }

  // A creature of a type at (x, y), 64 units square, with full health bars.
  static creature_record& put(int16_t n, int16_t type, int x, int y, int16_t attitude) {
    construct_creature(creatures[n]);
    creatures[n].number = n;
    creature_record& c = walking_test::put_creature(n, x, y, attitude);
    c.type = type;
    c.health = 50;
    c.max_health = 90;
    std::snprintf(c.name, sizeof c.name, "C%d", n);
    place_map_position(c.position, x, y, 64, 64, 40, 50);
    return c;
  }
};

}  // namespace attack_test
