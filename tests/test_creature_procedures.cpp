// The creature procedures where the golden scripts cannot show enough: the
// raises a recompute keeps, wounds by negative healing, recomputes after
// items go, counters held to their fields, creatures that move or die while
// their own script runs, and every procedure name answering.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/groups.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/party.h"
#include "creatures/actions.h"
#include "creatures/creature_table.h"
#include "creatures/sfx.h"
#include "creatures/statistics.h"
#include "script/script_instances.h"
#include "script/vocabulary.h"
#include "script_world_fixture.h"
#include "ui/talk_screen.h"

namespace {

using lines = std::vector<std::string>;
using script_test::run_one;

constexpr int16_t zone = script_kind_zone;
constexpr int16_t creature = script_kind_creature;
constexpr int16_t combat_screen = 15;

struct creature_procedures : ::testing::Test {
  void SetUp() override {
    script_test::set_up_world();
    seed_random(7);
  }
  void TearDown() override {
    free_all_ais();
    screen_mode = 0;
    talk_speaker = -1;
    script_world::set_up();
  }
};

// What a fresh recompute makes of the creature's maxima now.
int16_t recomputed_max_health(int16_t n) {
  creature_record copy = creatures[n];
  recompute_creature_maxima(copy);
  return copy.max_health;
}

TEST_F(creature_procedures, raises_of_the_maximum_outlast_a_recompute) {
  run_one(zone, "change_max_health(10, 10); change_max_health(10, 10);", 0);
  const creature_record& wolf = creatures[10];
  EXPECT_EQ(wolf.max_health_bonus, 20);
  const int16_t raised = wolf.max_health;
  recompute_creature_maxima(creatures[10]);
  EXPECT_EQ(wolf.max_health, raised);
  // A lowering is kept the same way, and takes no life.
  run_one(zone, "change_max_health(10, -30000);", 0);
  EXPECT_EQ(wolf.max_health_bonus, -29980);
  EXPECT_TRUE(char_ok(10));
  EXPECT_EQ(wolf.health, 1);
  // Past the field's range the bonus stops at its end.
  run_one(zone, "change_max_health(8, 30000); change_max_health(8, 30000);", 0);
  EXPECT_EQ(creatures[8].max_health_bonus, 32767);
}

TEST_F(creature_procedures, taking_health_away_wounds_and_can_kill) {
  struct wound_case {
    int16_t health;
    const char* statement;
    int16_t unkillable;
    bool lives;
    int16_t health_after;
  };
  const wound_case cases[] = {
      {40, "heal_char(10, -10);", 0, true, 30},
      {40, "heal_char(10, -39);", 0, true, 1},
      {40, "heal_char(10, -40);", 0, false, 0},
      {40, "heal_char(10, -32768);", 0, false, 0},
      {40, "heal_char(10, -500);", 1, true, 1},
      {40, "heal_char(1002, -50);", 0, false, 0},
  };
  for (const wound_case& c : cases) {
    script_test::set_up_world();
    creatures[10].health = c.health;
    creatures[10].unkillable = c.unkillable;
    run_one(zone, c.statement, 0);
    EXPECT_EQ(char_ok(10), c.lives) << c.statement;
    if (c.lives) {
      EXPECT_EQ(creatures[10].health, c.health_after) << c.statement;
    }
  }
  // Energy has no death: it stops at none.
  script_test::set_up_world();
  creatures[8].energy = 5;
  run_one(zone, "restore_energy_char(8, -50);", 0);
  EXPECT_EQ(creatures[8].energy, 0);
  EXPECT_TRUE(char_ok(8));
}

TEST_F(creature_procedures, items_that_go_are_no_longer_counted) {
  const char* const statements[] = {
      "strip_items_away(0);",       "run_prison();",          "take_item(9);", "take_num_of_item(9, 2);",
      "x = take_all_of_item(9);", "x = swap_item_to_item(9, 7);",
  };
  for (const char* statement : statements) {
    script_test::set_up_world();
    // A maximum no recompute would give shows whether one ran.
    creatures[0].max_health = 999;
    run_one(zone, statement, 0);
    EXPECT_EQ(creatures[0].max_health, recomputed_max_health(0)) << statement;
    EXPECT_NE(creatures[0].max_health, 999) << statement;
  }
  script_test::set_up_world();
  run_one(zone, "strip_items_away(0);", 0);
  for (const item_record& item : creatures[0].items) EXPECT_LT(item.item_type, 0);
}

TEST_F(creature_procedures, counters_stay_within_their_fields) {
  struct counter_case {
    const char* statement;
    int16_t skill_points_before;
    int16_t skill_points_after;
  };
  const counter_case skills[] = {
      {"change_pc_skill_pts(-50);", 10, 0},
      {"change_pc_skill_pts(32767);", 100, 32767},
      {"change_pc_skill_pts(-3);", 10, 7},
  };
  for (const counter_case& c : skills) {
    script_test::set_up_world();
    creatures[0].skill_points = c.skill_points_before;
    run_one(zone, c.statement, 0);
    EXPECT_EQ(creatures[0].skill_points, c.skill_points_after) << c.statement;
  }

  script_test::set_up_world();
  party.current_day = 32760;
  run_one(zone, "change_world_map(1);", 0);
  EXPECT_EQ(party.current_day, 32767);

  script_test::set_up_world();
  run_one(zone, "set_name(8, \"Abcdefghijklmnopqrstuvwxyz0123456789\");", 0);
  EXPECT_STREQ(creatures[8].name, "Abcdefghijklmnopqrstuvw");

  // Action points: at most a whole turn is spent, and never given back.
  struct points_case {
    const char* statement;
    int16_t after;
  };
  const points_case points[] = {
      {"deduct_ap(3);", 27000},
      {"deduct_ap(100);", 0},
      {"deduct_ap(-5);", 30000},
      {"end_combat_turn();", 0},
  };
  for (const points_case& c : points) {
    script_test::set_up_world();
    screen_mode = combat_screen;
    creatures[10].action_points = 30000;
    run_one(creature, c.statement, 10);
    EXPECT_EQ(creatures[10].action_points, c.after) << c.statement;
  }
  // Out of combat nothing is spent.
  script_test::set_up_world();
  screen_mode = 0;
  creatures[10].action_points = 30000;
  run_one(creature, "deduct_ap(3); end_combat_turn();", 10);
  EXPECT_EQ(creatures[10].action_points, 30000);
}

TEST_F(creature_procedures, fidgeting_ends_a_combat_turn_or_wanders_by_chance) {
  struct fidget_case {
    bool combat;
    char cutscene;
    const char* statement;
    int16_t points_after;
    bool walks;
  };
  const fidget_case cases[] = {
      // In a cutscene a combat turn always ends, and nobody wanders.
      {true, 1, "fidget(10, 100);", 0, false},
      {false, 1, "fidget(10, 100);", 30000, false},
      {false, 0, "fidget(10, 100);", 30000, true},
      {false, 0, "fidget(10, -1);", 30000, false},
  };
  for (const fidget_case& c : cases) {
    script_test::set_up_world();
    screen_mode = c.combat ? combat_screen : 0;
    cutscene_mode = c.cutscene;
    creatures[10].action_points = 30000;
    run_one(zone, c.statement, 0);
    EXPECT_EQ(creatures[10].action_points, c.points_after) << c.statement;
    EXPECT_EQ(is_acting(10), c.walks) << c.statement;
  }
  cutscene_mode = 0;
}

TEST_F(creature_procedures, a_turret_heals_itself_only_with_points_left_and_no_foe_about) {
  struct turret_case {
    int16_t attitude;  // 2 has no foe in the party
    int16_t points;
    int16_t health_after;
    int16_t points_after;
  };
  const turret_case cases[] = {
      {2, 9000, 60, 0},     // 4 x level 5, and the turn ends
      {2, 8999, 40, 8999},  // too few points: nothing
  };
  for (const turret_case& c : cases) {
    script_test::set_up_world();
    screen_mode = combat_screen;
    creatures[10].attitude = c.attitude;
    creatures[10].action_points = c.points;
    run_one(creature, "turret_heal();", 10);
    EXPECT_EQ(creatures[10].health, c.health_after) << c.points;
    EXPECT_EQ(creatures[10].action_points, c.points_after) << c.points;
  }
}

TEST_F(creature_procedures, a_text_bubble_is_cut_to_its_record_and_replaces_the_last) {
  run_one(zone, "give_char_text_bubble(8, \"first\");", 0);
  run_one(zone, "give_char_text_bubble(8, \"A bubble that says far more than forty letters can\");", 0);
  int bubbles = 0;
  for (const sfx_record& e : active_sfx) {
    if (!sfx_exists(e) || e.type != sfx_type_text_bubble) continue;
    ++bubbles;
    EXPECT_EQ(e.owner, 8);
    EXPECT_STREQ(e.text, "A bubble that says far more than forty ");
  }
  EXPECT_EQ(bubbles, 1);
  // None in combat, none over an empty slot.
  clear_all_sfx();
  screen_mode = combat_screen;
  run_one(zone, "give_char_text_bubble(8, \"x\");", 0);
  screen_mode = 0;
  run_one(zone, "give_char_text_bubble(9, \"x\");", 0);
  for (const sfx_record& e : active_sfx) EXPECT_FALSE(sfx_exists(e));
}

// Creatures with their own script files, run through the instance table as
// the game runs them.
struct scripted_creatures : creature_procedures {
  script_test::scratch_folder folder;
  void add(int16_t n, const char* name, const std::string& states, int16_t attitude = 2) {
    folder.write(std::string(name) + ".txt", "begincreaturescript;\nshort x;\nbody;\nbeginstate 0;\nbreak;\n" + states);
    script_world::put_creature(n, 3, attitude, name, 20 + n % 10, 20 + n / 10);
    std::snprintf(creatures[n].script_name, sizeof creatures[n].script_name, "%s", name);
    create_creature_ai(n);
    ASSERT_NE(creature_ais[n], nullptr);
  }
};

TEST_F(scripted_creatures, a_creature_killed_by_its_own_script_ends_that_run_once) {
  add(20, "selfkill",
      "beginstate 1;\nprint_str(\"dying\");\nkill_char(me, 0);\nprint_str(\"the dead state goes on\");\nbreak;\n"
      "beginstate 3;\nprint_str(\"before\");\nkill_char(me, 0);\nprint_str(\"after\");\nbreak;\n");
  script_test::reset_messages();
  EXPECT_TRUE(run_creature_ai_state(20, 3));
  // The second kill, from the dead state, finds the creature already going.
  EXPECT_EQ(script_test::messages(), (lines{"before", "dying", "the dead state goes on"}));
  EXPECT_FALSE(char_ok(20));
  EXPECT_EQ(creature_ais[20], nullptr);
}

TEST_F(scripted_creatures, a_creature_erased_by_its_own_script_ends_that_run) {
  add(20, "selferase", "beginstate 1;\nprint_str(\"no death\");\nbreak;\n"
                       "beginstate 3;\nprint_str(\"before\");\nerase_char(me);\nprint_str(\"after\");\nbreak;\n");
  add_char_to_group(20, 3);
  script_test::reset_messages();
  run_creature_ai_state(20, 3);
  EXPECT_EQ(script_test::messages(), lines{"before"});
  EXPECT_FALSE(char_ok(20));
  EXPECT_EQ(creature_ais[20], nullptr);
  EXPECT_FALSE(char_in_group(20, 3));
}

TEST_F(scripted_creatures, dead_states_that_kill_each_other_end) {
  add(20, "killsb", "beginstate 1;\nprint_str(\"first dies\");\nkill_char(21, 0);\nbreak;\n");
  add(21, "killsa", "beginstate 1;\nprint_str(\"second dies\");\nkill_char(20, 0);\nbreak;\n");
  script_test::reset_messages();
  run_one(zone, "kill_char(20, 0);", 0);
  EXPECT_EQ(script_test::messages(), (lines{"first dies", "second dies", "after"}));
  EXPECT_FALSE(char_ok(20));
  EXPECT_FALSE(char_ok(21));
  // A long chain of deaths stops at the nesting bound; the first still goes.
  for (int16_t n = 30; n < 50; ++n) {
    char state[80];
    std::snprintf(state, sizeof state, "beginstate 1;\nkill_char(%d, 0);\nbreak;\n", n + 1);
    char name[12];
    std::snprintf(name, sizeof name, "chain%d", n);
    add(n, name, state);
  }
  run_one(zone, "kill_char(30, 0);", 0);
  EXPECT_FALSE(char_ok(30));
}

TEST_F(scripted_creatures, a_companion_that_joins_takes_its_script_groups_and_references_along) {
  add(20, "comp", "beginstate 3;\nx = add_char_to_party(my_number);\nprint_num(my_number);\nbreak;\n"
                  "beginstate 4;\nprint_num(my_number);\nbreak;\n"
                  "beginstate 5;\nremove_char_from_party(77);\nprint_str(\"after\");\nbreak;\n");
  creatures[20].character_id = 77;
  ai_script* const instance = creature_ais[20];
  add_char_to_group(20, 3);
  creatures[8].target = 20;
  talk_speaker = 20;
  script_test::reset_messages();
  // From its own script: the run goes on in the new slot.
  EXPECT_TRUE(run_creature_ai_state(20, 3));
  EXPECT_EQ(script_test::messages(), lines{"Debug Value: 2"});
  EXPECT_FALSE(char_ok(20));
  ASSERT_TRUE(char_ok(2));
  EXPECT_EQ(creatures[2].attitude, 1);
  EXPECT_EQ(creatures[2].joined_party, 1);
  EXPECT_EQ(creature_ais[2], instance);
  EXPECT_EQ(creature_ais[20], nullptr);
  EXPECT_EQ(instance->owner, 2);
  EXPECT_EQ(creatures[2].script_state, 2);  // back to its usual state where it now stands
  EXPECT_TRUE(char_in_group(2, 3));
  EXPECT_EQ(creatures[8].target, 2);
  EXPECT_EQ(talk_speaker, 2);
  script_test::reset_messages();
  run_creature_ai_state(2, 4);
  EXPECT_EQ(script_test::messages(), lines{"Debug Value: 2"});
  // Dismissed by its own script: the run ends and the instance goes with it.
  script_test::reset_messages();
  run_creature_ai_state(2, 5);
  EXPECT_EQ(script_test::messages(), lines{});
  EXPECT_FALSE(char_ok(2));
  EXPECT_EQ(creature_ais[2], nullptr);
}

TEST_F(creature_procedures, a_companion_joined_from_a_zone_script_keeps_its_place_in_groups) {
  script_world::put_creature(20, 3, 2, "Kell", 20, 20);
  add_char_to_group(20, 3);
  creatures[8].friend_target = 20;
  run_one(zone, "x = add_char_to_party(20);", 0);
  EXPECT_TRUE(char_ok(2));
  EXPECT_STREQ(creatures[2].name, "Kell");
  EXPECT_TRUE(char_in_group(2, 3));
  EXPECT_FALSE(char_in_group(20, 3));
  EXPECT_EQ(creatures[8].friend_target, 2);
}

// Every procedure name answers with its own work or its own error, never as
// a placeholder and never refusing arguments that fit its signature.
TEST_F(creature_procedures, every_procedure_name_answers) {
  for (int row = 0; row < 149; ++row) {
    if (procedure_table[row][0] == 0) continue;
    std::string call = std::string(procedure_table[row]) + "(";
    for (int i = 0; i < 5 && procedure_signatures[row][i] >= 0; ++i) {
      if (i > 0) call += ", ";
      call += procedure_signatures[row][i] == 2 ? "\"a\"" : procedure_signatures[row][i] == 1 ? "l" : "1";
    }
    call += ");";
    for (int16_t kind : {zone, creature}) {
      script_test::set_up_world();
      const std::string out = [&] {
        std::string all;
        for (const std::string& line : run_one(kind, call, 10)) all += line + "\n";
        return all;
      }();
      EXPECT_EQ(out.find("not available"), std::string::npos) << call << "\n" << out;
      EXPECT_EQ(out.find("Wrong number/type"), std::string::npos) << call << "\n" << out;
    }
    free_all_ais();
  }
}

}  // namespace
