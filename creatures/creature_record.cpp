/*
 * Holds the table of creature records and the operations on a single record: emptying it, filling
 * it from its type, fitting its picture to the screen and moving its shown bars. A record counts
 * as occupied while its type is 0 or more. A new creature therefore goes through reset_creature,
 * then gets its type, then set_creature_from_type with full set. The shown health, energy and
 * essence trail the real ones and catch up through step_displayed_bars.
 */
#include "creatures/creature_record.h"

#include <cstdio>
#include <cstring>

#include "core/items.h"
#include "core/scenario_library.h"
#include "creatures/creature_table.h"
#include "creatures/statistics.h"

creature_record creatures[creature_count];

void construct_creature(creature_record& creature) { creature = creature_record(); }

// Setting type to -1 is what empties the slot, since creature_exists looks at nothing else. A
// caller may place the creature before resetting it, because position is not touched here.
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

const creature_type_record& creature_type_of(const creature_record& c) {
  static const creature_type_record unused_type;
  if (c.type < 0 || c.type >= scen_type_count) return unused_type;
  return scen_library.creature_types[c.type];
}

// Does nothing while type is negative, so the type must be assigned first. The block under full
// copies the type's values; the rest runs on both paths.
void set_creature_from_type(creature_record& c, bool full) {
  if (!creature_exists(c)) return;
  const creature_type_record& t = creature_type_of(c);
  if (full) {
    c.level = t.cr_base_level;
    c.max_health = t.cr_max_health;
    c.max_energy = t.cr_max_energy;
    c.max_essence = t.cr_max_essence;
    c.strategy = t.cr_default_strategy;
    c.courage = t.cr_default_courage;
    c.aggression = t.cr_default_aggression;
    std::memcpy(c.resistances, t.cr_resistances, sizeof c.resistances);
    std::memcpy(c.statistics, t.cr_statistic, sizeof c.statistics);
    std::memset(c.stat_gains, 0, sizeof c.stat_gains);
    // Needs the level and statistics copied above, and must come before the pools are filled from
    // the maxima further down.
    recompute_creature_maxima(c);
    c.summon_level = 0;
    c.experience = 0;
    c.walk_speed = t.cr_walk_speed;
    for (int16_t& cell : c.memory_cells) cell = -1;
    // A longer type name is cut to 23 characters plus the terminator.
    std::snprintf(c.name, sizeof c.name, "%s", t.cr_name);
    c.coloradj_override = -1;
    c.character_id = -1;
    c.unused_4870 = -1;
    std::memset(c.script_name, 0, sizeof c.script_name);
  }
  c.facing = 0;
  set_location_none(c.destination);
  for (location& l : c.route) set_location_none(l);
  for (location& l : c.goals) set_location_none(l);
  c.route_index = -1;
  // Real and shown values are set together, so the bars start full with no gap to close.
  c.health = c.shown_health = c.max_health;
  c.energy = c.shown_energy = c.max_energy;
  c.essence = c.shown_essence = c.max_essence;
  c.suspicion = 0;
  std::memset(c.status_levels, 0, sizeof c.status_levels);
  c.action_state = 0;
  reset_anim_to_idle(c.anim);
  c.anim.next_due = -2;
  c.attack_in_use = -1;
  c.number_of_ability_being_used = -1;
  c.item_in_use = -1;
  c.attack_target_note = -1;
  c.is_inactive = 0;
  c.unused_4898 = 0;
  c.small_state.value_1 = 0;
  c.has_attached_sfx = 0;
  set_location_none(c.start_location);
  c.script_message = -1;
  for (particle_record& p : c.particles) p.kind = -1;
  for (int16_t& spell : c.quick_spells) spell = -1;
  c.unused_5972 = 0;
  c.default_attack_spell = -1;
  c.attack_with_spell = 0;
}

int16_t get_creature_graphic_template(const creature_record& c) {
  if (!creature_exists(c)) return -1;
  return creature_type_of(c).cr_graphic.template_num;
}

void update_creature_screen_rect(creature_record& c) {
  if (!creature_exists(c)) return;
  int template_num = get_creature_graphic_template(c);
  const bool main = c.number == get_main_character();
  if (main && item_exists(c.items[0])) {
    // The main character's picture shows what it holds: a melee weapon one
    // template on, a bow or thrown weapon two (a missile weapon keeps the first).
    ability_type_record ability;
    get_item_ability_type(c.items[0], ability);
    const int16_t range_class = get_ability_range_class(ability);
    if (range_class == 0)
      template_num += 1;
    else if ((range_class == 1 || range_class == 2) &&
             get_item_variety(c.items[0]) != item_variety_missile_weapon)
      template_num += 2;
  }
  static const graphic_template_record unused_template;
  // The range test comes after the additions, so a number pushed past the last template falls back
  // to the blank one.
  const graphic_template_record& g = template_num >= 0 && template_num < scen_type_count
                                         ? scen_library.graphic_templates[template_num]
                                         : unused_template;
  map_position_record& m = c.position;
  // What the main character holds can change its template, so its box is rebuilt at the new icon's
  // size around the old centre.
  if (main) {
    const location centre = rect_center(m.screen_box);
    SetRect(&m.screen_box, 0, 0, g.tmp_icon_width, g.tmp_icon_height);
    center_rect_at(m.screen_box, centre.x, centre.y);
  }
  move_map_position_by(m, 0, 0);
  // Facings 1 to 3 shift the picture left and 5 to 7 right; 0 and 4 leave it. With an offset of
  // 10, facing 2 moves it 10 pixels left. Only screen_box shifts, not the box used for overlap and
  // sight tests.
  if (g.tmp_horiz_offset > 0) {
    if (c.facing >= 1 && c.facing <= 3) OffsetRect(&m.screen_box, -g.tmp_horiz_offset, 0);
    if (c.facing >= 5 && c.facing <= 7) OffsetRect(&m.screen_box, g.tmp_horiz_offset, 0);
  }
  OffsetRect(&m.screen_box, 0, -4);
}

bool is_creature_busy(const creature_record& c) {
  return !creature_exists(c) || c.anim.type == 5 || c.is_inactive > 0;
}

static void step_bar(int16_t& shown, int16_t real, int16_t maximum) {
  if (shown == real) return;
  const int d = real - shown;
  // The division drops the fraction, so a gap of 128 steps by 5 and a gap of -128 by -3. Results
  // from -1 to 1 become 2 in the gap's direction. A gap of exactly 1 steps by 1, otherwise the bar
  // would overshoot and swing around the real value.
  int step = d / 32 + 1;
  if (step >= -1 && step <= 1) step = d < 0 ? -2 : 2;
  if (d == 1 || d == -1) step = d;
  int value = shown + step;
  if (value > maximum) value = maximum;
  // Real health can be below 0 while a creature is dying; the bar stops at 0 and stays there.
  if (value < 0) value = 0;
  shown = int16_t(value);
}

void step_displayed_bars(creature_record& c) {
  if (!creature_exists(c)) return;
  step_bar(c.shown_health, c.health, c.max_health);
  step_bar(c.shown_energy, c.energy, c.max_energy);
  step_bar(c.shown_essence, c.essence, c.max_essence);
}
