#include "creatures/creature_record.h"

#include <cstring>

creature_record creatures[creature_count];

void construct_creature(creature_record& creature) { creature = creature_record(); }

void reset_creature(creature_record& c) {
  c.type = -1;
  std::memset(c.name, 0, sizeof c.name);
  c.route_index = 0;
  c.arrival_facing = -1;
  c.move_retries = 0;
  c.ignore_collision = 0;
  c.level = 1;
  c.health = c.max_health = c.shown_health = 90;
  c.energy = c.max_energy = c.shown_energy = 0;
  c.essence = c.max_essence = c.shown_essence = 4;
  c.attitude = 0;
  c.strategy = 0;
  c.courage = 0;
  c.aggression = 0;
  c.suspicion = 0;
  std::memset(c.resistances, 0, sizeof c.resistances);
  std::memset(c.statistics, 0, sizeof c.statistics);
  std::memset(c.stat_gains, 0, sizeof c.stat_gains);
  std::memset(c.status_levels, 0, sizeof c.status_levels);
  c.experience = 0;
  c.walk_speed = 72;
  c.skill_points = 0;
  std::memset(c.bought_levels, 0, sizeof c.bought_levels);
  c.acts_on_own = 0;
  c.summon_level = 0;
  c.unused_1666 = 0;
  for (item_record& item : c.items) item.item_type = -1;
  c.character_id = -1;
  c.unused_4870 = -1;
  std::memset(c.script_name, 0, sizeof c.script_name);
  c.unused_4886 = -1;
  c.act_at_dist = 0;
  c.script_state = 0;
  c.friend_target = -1;
  c.target = -1;
  c.last_attacker = -1;
  c.unused_4898 = 0;
  c.is_inactive = 0;
  c.action_state = 0;
  c.item_in_use = -1;
  c.attack_in_use = -1;
  c.number_of_ability_being_used = -1;
  c.last_action_end = 0;
  c.action_points = 0;
  c.has_attached_sfx = 0;
  c.coloradj_override = -1;
  for (particle_record& p : c.particles) p.kind = -1;
  c.script_message = -1;
  c.unused_5958 = -1;
  c.attack_bonus = 0;
  c.special_ability = 0;
  for (int16_t& spell : c.quick_spells) spell = -1;
  c.unused_5972 = 0;
  c.default_attack_spell = 0;
  c.attack_with_spell = 0;
  c.joined_party = 0;
  c.unused_5980 = -1;
  c.unkillable = 0;
  c.max_health_bonus = 0;
  c.attacked_this_turn = 0;
  c.unused_5988 = 0;
  c.unused_5990 = 0;
  c.boss_level = 0;
  c.speed_effect_used = 0;
  c.suspicion_raised_this_round = 0;
  c.unused_5998 = 0;
  c.unused_6000 = 0;
}

bool creature_exists(const creature_record& creature) { return creature.type >= 0; }

// Not built yet: filling from the type, the screen box and the shown bars; nothing changes.
void set_creature_from_type(creature_record&, bool) {}
int16_t get_creature_graphic_template(const creature_record&) { return -1; }
void update_creature_screen_rect(creature_record&) {}
bool is_creature_busy(const creature_record& c) { return !creature_exists(c); }
void step_displayed_bars(creature_record&) {}
