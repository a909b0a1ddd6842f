// Script tests on the fixture world of script_fixture_world.h.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/objects.h"
#include "core/party.h"
#include "creatures/creature_record.h"
#include "script/interpreter.h"
#include "script/script_instance.h"
#include "script/tokenizer.h"
#include "script_fixture_world.h"
#include "script_test_support.h"

namespace script_test {

inline void set_up_world() {
  script_world::set_up();
  reset_messages();
}

// What a script may have changed in creature n, as lines for a golden file:
// an empty slot is one line; statuses, resistances, items and particles list
// only what is set.
inline std::vector<std::string> creature_record_lines(int16_t n) {
  std::vector<std::string> lines;
  char text[400];
  const creature_record& c = creatures[n];
  if (c.type < 0) {
    std::snprintf(text, sizeof text, "creature %d: empty", n);
    lines.push_back(text);
    return lines;
  }
  std::snprintf(text, sizeof text,
                "creature %d %.*s: type %d level %d health %d/%d bonus %d energy %d/%d essence %d/%d stats %d %d %d %d",
                n, static_cast<int>(sizeof c.name), c.name, c.type, c.level, c.health, c.max_health,
                c.max_health_bonus, c.energy, c.max_energy, c.essence, c.max_essence, c.statistics[0],
                c.statistics[1], c.statistics[2], c.statistics[3]);
  lines.push_back(text);
  std::snprintf(text, sizeof text,
                "  attitude %d strategy %d courage %d aggression %d suspicion %d facing %d target %d friend %d "
                "message %d action %d",
                c.attitude, c.strategy, c.courage, c.aggression, c.suspicion, c.facing, c.target, c.friend_target,
                c.script_message, c.action_state);
  lines.push_back(text);
  std::snprintf(text, sizeof text,
                "  walk %d summon %d act_at_dist %d attack_bonus %d ability %d unkillable %d boss %d tile %d %d "
                "points %d",
                c.walk_speed, c.summon_level, c.act_at_dist, c.attack_bonus, c.special_ability, c.unkillable,
                c.boss_level, static_cast<int>(c.position.tile.x), static_cast<int>(c.position.tile.y),
                c.action_points);
  lines.push_back(text);
  std::string sets = "  set:";
  for (int i = 0; i < creature_status_count; ++i)
    if (c.status_levels[i] != 0) sets += " status" + std::to_string(i) + "=" + std::to_string(c.status_levels[i]);
  for (int i = 0; i < 10; ++i)
    if (c.resistances[i] != 0) sets += " resist" + std::to_string(i) + "=" + std::to_string(c.resistances[i]);
  for (int i = 0; i < creature_item_count; ++i)
    if (c.items[i].item_type >= 0) sets += " item" + std::to_string(i) + "=" + std::to_string(c.items[i].item_type);
  int particles = 0;
  for (const particle_record& p : c.particles)
    if (p.kind >= 0) ++particles;
  if (particles > 0) sets += " particles=" + std::to_string(particles);
  lines.push_back(sets);
  return lines;
}

// One instance tokenized from a text, owned by the test.
struct loaded_script {
  ai_script script;
  bool ok;
  loaded_script(const std::string& text, int16_t kind, int16_t owner = 0) {
    construct_ai_script(script);
    ok = tokenize_script_text(script, kind, "test.txt", text.data(), static_cast<int32_t>(text.size()));
    script.owner = owner;
  }
  ~loaded_script() { destroy_ai_script(script); }
};

// Runs the script as its kind's runner does, `runs` times over.
inline void run_script(ai_script& s, int runs = 1) {
  for (int i = 0; i < runs; ++i) {
    if (s.script_kind == script_kind_zone) run_zone_script(s);
    else if (s.script_kind == script_kind_creature) run_creature_script(s);
    else if (s.script_kind == script_kind_object) run_object_script(s);
  }
}

inline const char* kind_header(int16_t kind) {
  return kind == script_kind_creature ? "begincreaturescript;" : kind == script_kind_object ? "beginobjectscript;"
                                                                                         : "beginzonescript;";
}

// Runs one statement on line 4 and a print of "after"; answers the lines
// printed, and the instance's error flag through out when given.
inline std::vector<std::string> run_one(int16_t kind, const std::string& statement, int16_t owner,
                                        ai_script* out = nullptr) {
  reset_messages();
  loaded_script s(std::string(kind_header(kind)) + "\nshort x;\nlocation l; body; beginstate 0;\n" + statement +
                      "\nprint_str(\"after\");\nbreak;\n",
                  kind, owner);
  EXPECT_TRUE(s.ok) << statement << "\n" << joined_messages();
  run_script(s.script);
  if (out) out->error_flag = s.script.error_flag;
  return messages();
}

}  // namespace script_test
