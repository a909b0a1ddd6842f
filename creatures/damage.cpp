/*
 * Applies damage, healing and status effects to creature records, and takes a creature from its
 * last health to an empty slot. When health runs out, damage_creature and lose_health go through
 * die_of_wounds to kill_creature, which starts the dying animation or, with no frames to play,
 * calls remove_dead_creature at once. In between, health is below 0 or the dying animation is set,
 * and the calls that change health or statuses return early. add_status_effect sets status levels,
 * and run_creature_upkeep applies and wears them down, sending its harm back through
 * damage_creature. A damage call can therefore empty the slot, so code that goes on using the
 * creature must check creature_exists again.
 */
#include "creatures/damage.h"

#include <cstdio>
#include <initializer_list>

#include "core/blockage.h"
#include "core/groups.h"
#include "core/item_ledger.h"
#include "core/items.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/numbers.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "core/vision.h"
#include "core/zone.h"
#include "creatures/actions.h"
#include "creatures/awareness.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/sfx.h"
#include "creatures/statistics.h"
#include "draw/anim_state.h"
#include "draw/ground_marks.h"
#include "draw/sound.h"
#include "script/script_instances.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"

namespace {

// The companion who flees instead of dying, and the zone where she was found.
const int16_t reraze_id = 47;
const int16_t reraze_home_zone = 2;
const int experience_range = 3072;  // map units from the party
// From these distances on, a creature in a placed slot is changed without any text; party members
// are always announced when the caller asks for it.
const int silent_damage_range = 3072;
const int silent_status_range = 2304;
const int16_t dead_state = 1;
// Besides choosing the frames, this animation type marks a creature on its way out:
// is_creature_dying and kill_creature both test it.
const int16_t anim_dying = 5;
const int16_t anim_hit = 7;
// A dead creature's script may kill others whose scripts kill more: the
// chain of removals stops this deep.
const int removal_depth_limit = 16;

// Set by slot number while remove_dead_creature is at work, and cleared at its end; a flag left
// set would block the removal of the next creature in that slot.
bool being_removed[creature_count];
// Counts the dead states now running inside one another. At the limit a creature is still removed,
// only without running its dead state.
int removal_depth = 0;

// The format must hold exactly one int conversion. The name is printed with a length limit, so it
// needs no terminating zero when it fills its field.
void print_named(const creature_record& c, const char* format, int value) {
  char line[160];
  char rest[120];
  std::snprintf(rest, sizeof rest, format, value);
  std::snprintf(line, sizeof line, "%.*s%s", creature_name_length, c.name, rest);
  print_line(line, message_ordinary);
}

// The text is passed as an argument and not as a format, so a percent sign in it, as in the resist
// chance lines, prints as it stands.
void print_named_text(const creature_record& c, const char* text, int16_t colour) {
  char line[200];
  std::snprintf(line, sizeof line, "%.*s%s", creature_name_length, c.name, text);
  print_line(line, colour);
}

int clamp_int(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Level 10 with attack bonus 8, boss level 1, a special ability and 400 bonus health gives 10 + 2
// + 5 + 3 + 2 = 22. The sum is kept in an int and cut to the int16_t range at the end.
int16_t experience_worth(const creature_record& c) {
  int worth = c.level + c.attack_bonus / 4;
  if (c.boss_level == -1) worth -= 2;
  if (c.boss_level == 1) worth += 5;
  if (c.boss_level == 2) worth += 10;
  if (c.special_ability > 0) worth += 3;
  worth += c.max_health_bonus / 200;
  return int16_t(clamp_int(worth, -32768, 32767));
}

// The party holds the lowest slot numbers, so the number alone tells a member from any other
// creature.
bool in_party(const creature_record& c) { return c.number >= 0 && c.number < party_slot_count; }
bool is_main(const creature_record& c) { return c.number == get_main_character(); }

int far_from_party(const creature_record& c) {
  return distance_to_nearest_party_member(c.position.point.x, c.position.point.y);
}

void add_particles(const creature_record& c, int16_t kind, int16_t pattern, int16_t count,
                   int16_t flags) {
  add_particle_pattern(c.number, kind, pattern, count, flags);
}

void add_essence_particle(const creature_record& c, int16_t kind, int16_t height) {
  add_particle_to_creature(c.number, kind, 0, 0, 0, 2, 35, height, 0, 0, 0, 0);
}

// Indexed by damage type, like hurt_texts and hit_marks; damage_creature turns away types outside
// 0 to 9 before it reads them.
const char* const lethal_texts[10] = {
    " points of damage.",       " points of magical damage.", " points of fire damage.",
    " points of disruption damage.", " points of poison damage.", " points of acid damage.",
    " points of cold damage.",  " points of damage.",         " points of damage.",
    " points of damage."};
// Each line must take the name, the damage and the blocked amount in this order, because
// damage_creature passes the same three arguments to whichever line it picks.
const char* const hurt_texts[10] = {
    "%s takes %d points of physical damage. (%d blocked.)",
    "%s takes %d points of magical damage. (%d resisted.)",
    "%s takes %d points of fire damage. (%d resisted.)",
    "%s takes %d points of disruption damage. (%d resisted.)",
    "%s takes %d points of poison damage. (%d resisted.)",
    "%s takes %d points of acid damage. (%d resisted.)",
    "%s takes %d points of cold damage. (%d resisted.)",
    "%s takes %d points of physical damage. (%d blocked.)",
    "%s takes %d points of physical damage. (%d blocked.)",
    "%s takes %d points of physical damage. (%d blocked.)"};
// The sfx of the marks a hit leaves, by damage type; -1 none.
const int16_t hit_marks[10] = {23, 17, 0, 16, 12, 13, 1, -1, -1, -1};

// Item abilities that protect from each damage type 0-11; -1 none.
const int16_t protection_ability[12] = {200, 205, 206, -1, 207, 208, 212, -1, -1, -1, 211, 210};

// One row of text and particles for a status. The gain fields serve a change above 0 and the loss
// fields a change below 0.
struct status_text {
  const char* gained;        // after the name; null: no line
  const char* lost;          // below 0
  const char* note;          // a second line for the party; null none
  const char* lost_note;
  int16_t gain_kind, gain_pattern, gain_count, gain_flags;  // kind -1: no particles
  int16_t loss_kind, loss_pattern, loss_count, loss_flags;
};

const char* const essence_note = "  (This effect lasts until you leave this area.)";

// The position of a row is its status number, so rows must not be moved or left out. The aura
// statuses 9, 10, 13, 14, 18 and 19 have empty rows: their levels change without text or
// particles.
const status_text status_texts[creature_status_count] = {
    {" is blessed.", " is cursed.", nullptr, nullptr, 1006, 4, 12, 17, 1016, 6, 12, 9},
    {" is hasted.", " is slowed.",
     "  (When you attack or cast a spell, it might take fewer action points.)",
     "  (Each round in combat, you have a chance of losing your turn.)", 1000, 1, 12, 17, 1010,
     2, 12, 9},
    {" is poisoned.", nullptr, nullptr, nullptr, 1009, 2, 12, 17, -1, 0, 0, 0},
    {" is stunned.", nullptr, nullptr, nullptr, -1, 0, 0, 0, -1, 0, 0, 0},
    {nullptr, nullptr, nullptr, nullptr, -1, 0, 0, 0, -1, 0, 0, 0},
    {" has been charmed.", nullptr, nullptr, nullptr, 16, 0, 16, 17, -1, 0, 0, 0},
    {" is covered with acid.", nullptr, nullptr, nullptr, 1011, 2, 12, 17, -1, 0, 0, 0},
    {" is filled with total terror.", nullptr, nullptr, nullptr, 20, 0, 16, 17, -1, 0, 0, 0},
    {" is covered by an invisible shield.", " is weakened.", nullptr, nullptr, 1008, 4, 12, 17,
     1018, 6, 12, 9},
    {nullptr, nullptr, nullptr, nullptr, -1, 0, 0, 0, -1, 0, 0, 0},
    {nullptr, nullptr, nullptr, nullptr, -1, 0, 0, 0, -1, 0, 0, 0},
    {" is covered with a shield of essence.", nullptr, essence_note, nullptr, -1, 0, 0, 0, -1, 0,
     0, 0},
    {" is covered with a thick shield of essence.", nullptr, essence_note, nullptr, -1, 0, 0, 0,
     -1, 0, 0, 0},
    {nullptr, nullptr, nullptr, nullptr, -1, 0, 0, 0, -1, 0, 0, 0},
    {nullptr, nullptr, nullptr, nullptr, -1, 0, 0, 0, -1, 0, 0, 0},
    {" is infused with essence, giving much more health.", nullptr, essence_note, nullptr, -1, 0,
     0, 0, -1, 0, 0, 0},
    {" is filled with strength-giving essence.", nullptr, essence_note, nullptr, -1, 0, 0, 0, -1,
     0, 0, 0},
    {" stumbles back, dazed.", nullptr, nullptr, nullptr, 17, 0, 16, 17, -1, 0, 0, 0},
    {nullptr, nullptr, nullptr, nullptr, -1, 0, 0, 0, -1, 0, 0, 0},
    {nullptr, nullptr, nullptr, nullptr, -1, 0, 0, 0, -1, 0, 0, 0},
    {" is surrounded by a cloud of searing lightning.", nullptr, nullptr, nullptr, 1004, 6, 12, 1,
     -1, 0, 0, 0},
    {" creates some light.", nullptr, nullptr, nullptr, -1, 0, 0, 0, -1, 0, 0, 0},
    {nullptr, nullptr, nullptr, nullptr, -1, 0, 0, 0, -1, 0, 0, 0},
    {nullptr, nullptr, nullptr, nullptr, -1, 0, 0, 0, -1, 0, 0, 0},
};

// Below 0 these three turn into their opposites: cursed, slowed and weakened. Other statuses stop
// at 0.
bool may_go_negative(int16_t status) {
  return status == status_blessed || status == status_hasted || status == status_shielded;
}

// Statuses that do not wear off by themselves.
bool status_stays(int16_t status) {
  // Acid is among them, so it goes on burning at the same level until something lowers it, such as
  // cure_creature or the shedding in status_tick.
  return status == status_acid || status == status_essence_shield ||
         status == status_essence_armor || status == status_essence_infusion ||
         status == status_essence_blade || status == status_light || status == status_decay;
}

// For a party member these are kept as auras of the whole party and not in the creature's own
// levels; add_status_effect and get_status_level both make that switch.
bool is_aura_status(int16_t status) {
  return status == 9 || status == 10 || status == 13 || status == 14 || status == 18 ||
         status == 19;
}

bool is_essence_blessing(int16_t status) {
  return status == status_essence_shield || status == status_essence_armor ||
         status == status_essence_infusion || status == status_essence_blade;
}

// These share a resistance roll, a highest level of 4 and the loss of the current target.
bool is_mental_status(int16_t status) {
  return status == status_charmed || status == status_terrified || status == status_dazed;
}

// The three mental statuses share their lines: 0 charm, 1 fear, 2 daze.
int mental_index(int16_t status) {
  // Anything that is neither charm nor fear gives 2, so callers check is_mental_status first.
  return status == status_charmed ? 0 : status == status_terrified ? 1 : 2;
}

bool is_class_type(int16_t type) { return type >= 44 && type <= 49; }

// Clears the level of the blessing about to be given as well, so the new amount replaces the old
// one: 10 given over a level of 12 ends at 10, not 22.
void fade_other_blessings(creature_record& c, int16_t status) {
  const int16_t blessings[4] = {status_essence_shield, status_essence_armor,
                                status_essence_infusion, status_essence_blade};
  for (int16_t other : blessings) {
    if (other == status || c.status_levels[other] <= 0) continue;
    char line[160];
    const int name = creature_name_length;
    if (other == status_essence_infusion)
      std::snprintf(line, sizeof line, "The Essence Infusion on %.*s fades away.", name, c.name);
    else if (other == status_essence_blade)
      std::snprintf(line, sizeof line, "The Essence Blade aiding %.*s fades away.", name, c.name);
    else
      std::snprintf(line, sizeof line, "The Essence Armor on %.*s fades away.", name, c.name);
    print_line(line, message_ordinary);
    print_line("  (Each character can only have one Essence blessing at a time.)",
               message_ordinary);
    c.status_levels[other] = 0;
  }
  c.status_levels[status] = 0;
}

// The main character's immunity to charm, fear and daze; true when it resisted.
bool main_character_immune(const creature_record& c, int16_t status) {
  if (!is_main(c) || !is_mental_status(status)) return false;
  static const char* const lines[3][2] = {
      {"You resist the charm effect. Rivaduz are immune.",
       "You resist the charm effect. Lifebringers are immune."},
      {"You resist the fear effect. Rivaduz are immune.",
       "You resist the fear effect. Lifebringers are immune."},
      {"You resist the dazing effect. Rivaduz are immune.",
       "You resist the dazing effect. Lifebringers are immune."}};
  print_line(lines[mental_index(status)][is_class_type(c.type) ? 1 : 0], message_ordinary);
  return true;
}

// The mental roll; false when the status does not take hold (already told).
bool passes_mental_roll(creature_record& c, int16_t amount, int16_t status, bool announce,
                        int& strength) {
  // Creature types 3 and 4, and a value of 90 or more in resistances[7], shut out mental statuses
  // before any chance is worked out.
  const int16_t kind = creature_type_of(c).cr_creature_type;
  if (kind == 3 || kind == 4 || c.resistances[7] >= 90) {
    print_named_text(c, " is immune to mental effects.", message_ordinary);
    return false;
  }
  // The chance to resist. Amount 10 against level 6 with strength 5 gives 50 - 20 - 5 = 25. Each
  // later step adds a share of what is missing to 100: boss level 1 gives 25 + 22 = 47, a damage
  // percent of 80 gives 47 + 10 = 57, and a resistance of 50 gives 57 + 21 = 78.
  int chance = 50 - 5 * (amount - c.level) - strength;
  if (c.boss_level == 1) chance += (100 - chance) * 3 / 10;
  if (c.boss_level == 2) chance += (100 - chance) * 5 / 10;
  chance += (100 - chance) * (100 - get_damage_percent(c, damage_mental)) / 100;
  if (c.resistances[7] > 0) chance += (100 - chance) * c.resistances[7] / 100;
  // The floor of 5 leaves every target some chance to resist; at 100 the roll cannot beat it.
  chance = clamp_int(chance, 5, 100);
  if (random_range(1, 0, 100) <= chance) {
    static const char* const texts[3] = {" resists the charm spell. (Resist chance: ",
                                         " resists the fear spell. (Resist chance: ",
                                         " resists the daze spell. (Resist chance: "};
    if (announce) {
      char rest[96];
      std::snprintf(rest, sizeof rest, "%s%d%%)", texts[mental_index(status)], chance);
      print_named_text(c, rest, message_ordinary);
    }
    return false;
  }
  // Strength is the caller's variable: the lead in level carries on into the Mindshield test in
  // add_status_effect. A target of higher level lowers it.
  strength += amount - c.level;
  return true;
}

// A hit may restart a hit animation but does not cut into another one or into an action, so a
// dying animation is not overwritten.
void start_hit_animation(creature_record& c) {
  if (is_acting(c.number) || (c.anim.type != 0 && c.anim.type != anim_hit)) return;
  const int16_t t = get_creature_graphic_template(c);
  if (t < 0 || t >= scen_type_count) return;
  const int16_t frames = scen_library.graphic_templates[t].tmp_num_icons[4];
  if (frames <= 0) return;
  c.action_state = 0;
  start_anim(c.anim, now_ms, anim_hit, frames, 4, 1, 64);
}

void show_floating_number(const creature_record& c, int d) {
  const int16_t slot = find_free_sfx();
  // With no free sfx slot the number is simply not shown; the damage does not depend on it.
  if (slot < 0) return;
  char text[16];
  std::snprintf(text, sizeof text, "%d", d);
  start_sfx(active_sfx[slot], 1001, c.number, c.position.point.x, c.position.point.y, 0, text, 15,
            1);
}

// Poison, acid and the lightning aura hurt; a far or unseen monster sheds its
// status faster so that nothing lingers out of the party's sight for long.
// False when the creature is gone or dying afterwards.
bool status_tick(creature_record& c, int16_t status, int16_t percent, int16_t base,
                 int16_t damage_type) {
  // The stun chance is 0, so a tick cannot stun. The call may kill and, when there is no dying
  // animation, remove the creature at once, hence the check that follows.
  damage_creature(c, roll_status_damage(c, percent, base), damage_type, 0, false, true);
  if (!creature_exists(c)) return false;
  if (c.number >= first_placed_slot &&
      (far_from_party(c) >= 2048 || !party_can_see_char(c.number))) {
    // A level of 13 drops to 3, and one of 10 or less goes to 0.
    int level = c.status_levels[status] - 10;
    c.status_levels[status] = int16_t(level < 0 ? 0 : level);
  }
  // Death leaves health at -1 while the dying animation runs, so the record may still exist here
  // and yet must not be worked on further.
  return c.health >= 0;
}

void leave_ground_stain(const creature_record& c) {
  // A negative value means no stain. Otherwise the last two digits pick the mark: 103 gives the
  // fourth one, first_stain_mark + 3.
  const int16_t stain = creature_type_of(c).cr_stain_when_slain;
  if (stain < 0) return;
  make_ground_mark_for_creature(c.number, c.position.point.x, c.position.point.y,
                                int16_t(stain % 100 + first_stain_mark), 8);
}

// Health has run out: an unkillable creature keeps 1, any other dies.
void die_of_wounds(creature_record& c, bool announce) {
  // This holds for a hit with the kill flag too: damage_creature has already set health to -1, and
  // it is put back to 1 here.
  if (c.unkillable > 0) {
    c.health = 1;
    return;
  }
  c.health = -1;
  const int16_t slain = creature_type_of(c).cr_sound_when_slain;
  if (announce && slain >= 0) play_sound(slain);
  // Comes last because kill_creature may empty the slot.
  kill_creature(c);
}

// Walking from the last entry down misses nothing even when taking one out shifts those after it.
void drop_from_selection(int16_t n) {
  for (int i = selection_capacity - 1; i >= 0; i--)
    if (selected_chars[i] == n) remove_selection_entry(i);
}

}  // namespace

// While set, damage_creature and lose_health leave party members alone; add_status_effect applies
// it to the main character only.
char party_takes_no_damage = 0;

// An empty slot gives false, so callers that need a living creature test creature_exists as well.
// Health of exactly 0 does not count as dying here.
bool is_creature_dying(const creature_record& c) {
  return creature_exists(c) && (c.health < 0 || c.anim.type == anim_dying);
}

// The sum is made in an int before the cut to the maximum: 40 + 30 with a maximum of 60 gives 60.
// The line shown names the full amount, not the part that fitted.
void heal_creature(creature_record& c, int16_t amount, bool announce) {
  if (!creature_exists(c) || amount <= 0 || is_creature_dying(c)) return;
  if (announce) {
    add_particles(c, 1001, 11, int16_t(amount / 6 + 6), 3);
    print_named(c, " is healed for %d.", amount);
  }
  const int health = c.health + amount;
  c.health = int16_t(health > c.max_health ? c.max_health : health);
}

// It is enough that one of the two amounts is above 0. The other may be negative and then drains,
// down to 0 at the lowest.
void restore_energy_essence(creature_record& c, int16_t energy, int16_t essence, bool announce) {
  if (!creature_exists(c) || (energy <= 0 && essence <= 0) || is_creature_dying(c)) return;
  if (announce) {
    if (energy > 0) print_named(c, " gains %d energy.", energy);
    if (essence > 0) print_named(c, " gains %d essence.", essence);
    add_particles(c, 1003, 11, int16_t(energy / 5 + 6), 5);
  }
  int value = c.energy + energy;
  c.energy = int16_t(value > c.max_energy ? c.max_energy : value < 0 ? 0 : value);
  int ceiling = c.max_essence;
  // The main character's essence stops short of the maximum by the total creation cost: with a
  // maximum of 100 and a cost of 30 it rises to 70.
  if (c.number == get_main_character()) ceiling -= get_total_creation_cost();
  value = c.essence + essence;
  if (value > ceiling) value = ceiling;
  c.essence = int16_t(value < 0 ? 0 : value);
}

void cure_creature(creature_record& c, int16_t amount, bool announce) {
  if (!creature_exists(c) || amount <= 0 || is_creature_dying(c)) return;
  if (announce) {
    add_particles(c, 1002, 11, 12, 5);
    print_named_text(c, " is cured.", message_ordinary);
  }
  // Poison falls by half as much again as acid: an amount of 10 takes 15 off poison and 10 off
  // acid. Negative amounts skip the protection rolls, and a status already at 0 is left alone.
  add_status_effect(c, int16_t(-(amount * 3 / 2)), status_poisoned, false, 0);
  add_status_effect(c, int16_t(-amount), status_acid, false, 0);
}

void apply_stun(creature_record& c, int16_t amount, bool announce, int16_t strength) {
  if (amount > 0) add_status_effect(c, amount, status_stunned, announce, strength);
}

// Writes the levels directly: no lines are printed and the creature's maxima are not recomputed,
// unlike in add_status_effect.
void clear_status_effects(creature_record& c) {
  for (int16_t& level : c.status_levels) level = 0;
}

// Gives the part of the damage that gets through, from 10 to 100. It also takes types above the 9
// that damage_creature accepts, because the stun and mental rolls use it for their protection.
int16_t get_damage_percent(const creature_record& c, int16_t type) {
  if (!creature_exists(c) || type < 0 || type > damage_mental) return 100;
  int p = 100;
  // Each protection takes its share of what the ones before let through.
  auto step = [&p](int x) { p = p * (100 - clamp_int(x, 0, 100)) / 100; };
  // Shares are taken one after another: pieces worth 20 and 10 leave 100, then 80, then 72, and
  // not 70.
  for (int slot = 0; slot < 10; slot++) {
    const item_record& item = c.items[slot];
    if (!item_exists(item)) continue;
    const int protection = get_item_protection(item);
    // Item protection counts in full against physical damage and half against magical, fire, acid
    // and cold. Other types get nothing from it here.
    if (type == damage_physical) step(protection);
    else if (type == damage_magical || type == damage_fire || type == damage_acid ||
             type == damage_cold)
      step(protection / 2);
  }
  // Every item's protection counts on its own, not as one sum.
  auto step_each = [&](int16_t code) {
    // Starts as zeros, so entries that were not filled in are passed over by the test below.
    int16_t list[40] = {};
    get_item_ability_bonus(c, code, list, 40);
    for (int16_t x : list)
      if (x > 0) step(x);
  };
  if (protection_ability[type] >= 0) step_each(protection_ability[type]);
  // Ability 204 counts against every type, on top of the one chosen by type.
  step_each(204);
  // Strength guards against stunning and intelligence against mental effects, 3 percent a point:
  // 10 strength takes off 30. Luck below gives 1 percent a point against every type.
  if (type == damage_stunning) step(3 * get_stat(c, stat_strength));
  if (type == damage_mental) step(3 * get_stat(c, stat_intelligence));
  step(get_stat(c, stat_luck));
  // The first test relies on the order of the damage types, taking in all of them up to
  // disruption. An essence shield at level 15 takes off 2 * 15 / 3 = 10 percent.
  if (type <= damage_disruption || type == damage_cold) {
    if (c.status_levels[status_essence_shield] > 0)
      step(2 * c.status_levels[status_essence_shield] / 3);
    if (c.status_levels[status_essence_armor] > 0)
      step(2 * c.status_levels[status_essence_armor] / 3);
  }
  // At least 10 percent always passes, however many protections add up.
  return int16_t(clamp_int(p, 10, 100));
}

// Goes by the creature's maximum health, but base sets the bounds. With base 15 the lower bound is
// 16 to 18 and the upper one 32 to 36, so they cannot cross. The difficulty cut comes before the
// bounds and cannot push the result below them.
int16_t roll_status_damage(const creature_record& c, int16_t percent, int16_t base) {
  int d = count_rolls_at_most(c.max_health, percent);
  if (c.attitude >= 10 && party.difficulty == 2) d /= 2;
  if (c.attitude >= 10 && party.difficulty == 3) d /= 3;
  const int low = base + random_range(1, 1, base / 5);
  const int high = 2 * (base + random_range(1, 1, base / 5));
  return int16_t(clamp_int(d, low, high));
}

// The amount passes through difficulty, shield, creature type, auras, protection and resistance in
// turn, and only what is left touches health. The kill flag makes a hit deadly whatever health
// remains, but only when some damage is left after these steps.
void damage_creature(creature_record& c, int16_t amount, int16_t type, int16_t stun_chance,
                     bool kill, bool announce) {
  if (!creature_exists(c) || is_creature_dying(c)) return;
  if (c.number >= first_placed_slot && far_from_party(c) >= silent_damage_range) announce = false;
  if (type < 0 || type > 9) {
    print_line("Error: Damage type out of bounds.", message_warning);
    return;
  }
  if (party_takes_no_damage && in_party(c)) return;
  // Kept apart from d so that the blocked amount can be told later, measured after the difficulty
  // change.
  int scaled = amount;
  if (c.attitude == 0 || c.attitude == 1) scaled = scale_by_difficulty(amount);
  scaled = clamp_int(scaled, -32768, 32767);
  int d = scaled;
  // A hit of 100 becomes 80 when shielded and 125 when weakened.
  if (c.status_levels[status_shielded] > 0) d = d * 4 / 5;
  if (c.status_levels[status_shielded] < 0) d = d * 5 / 4;
  const int16_t kind = creature_type_of(c).cr_creature_type;
  // Disruption harms only creature type 1, and poison does nothing to type 3.
  if (type == damage_disruption && kind != 1) d = 0;
  if (type == damage_poison && kind == 3) d = 0;
  // Read through get_status_level, so that the party's shared aura counts for its members.
  if (get_status_level(c, status_elemental_aura) > 0 &&
      (type == damage_magical || type == damage_fire || type == damage_disruption ||
       type == damage_cold))
    d = remove_by_chance(d, 25);
  if (get_status_level(c, status_protection_aura) > 0 &&
      (type == damage_physical || type == damage_poison || type == damage_acid))
    d = remove_by_chance(d, 25);
  // The first step takes the percentage let through, while resistances holds the percentage taken
  // away, so the two use different helpers.
  d = count_rolls_at_most(d, get_damage_percent(c, type));
  d = remove_by_chance(d, c.resistances[type]);
  // Up to level 3 the main character takes half damage while stat 70 is 0; with that stat above or
  // below 0 the damage is whole and the healing hint is shown further down.
  const bool new_hero = is_main(c) && c.level <= 3;
  if (new_hero && get_stat(c, 70) == 0) d /= 2;

  // A hit reduced to nothing ends here: no mark, no animation, no end to a daze and no stun.
  if (d <= 0) {
    if (announce) print_named_text(c, " takes no damage.", message_ordinary);
    return;
  }
  if (announce && !kill) show_floating_number(c, d);
  // The size grows with the damage and stops at 16: 40 damage gives 6, and 120 or more gives 16.
  if (hit_marks[type] >= 0)
    make_sfx_on_thing(c.number, hit_marks[type], int16_t(d / 8 + 1 > 16 ? 16 : d / 8 + 1), 0);
  start_hit_animation(c);
  // Damage that gets through wakes a dazed creature.
  c.status_levels[status_dazed] = 0;
  // The first fire damage to the creature in slot 27 of zone 0 sets this flag; later hits find it
  // set.
  if (type == damage_fire && c.number == 27 && party.current_zone_num == 0 && get_sdf(0, 12) == 0)
    set_sdf(0, 12, 1);

  // Damage equal to the remaining health is already deadly.
  if (d >= c.health || kill) {
    c.health = -1;
    if (!kill && announce) {
      // Printed before die_of_wounds so that it comes ahead of any lines the removal prints.
      char rest[64];
      std::snprintf(rest, sizeof rest, " takes %d%s", d, lethal_texts[type]);
      print_named_text(c, rest, message_ordinary);
    }
    die_of_wounds(c, announce);
    return;
  }

  c.health = int16_t(c.health - d);
  if (!kill && announce) {
    // The hurt lines use a plain %s, so the name is first copied into a buffer that is sure to end
    // with a zero.
    char name[creature_name_length + 1];
    std::snprintf(name, sizeof name, "%.*s", creature_name_length, c.name);
    char line[200];
    // A weakened creature may take more than the scaled amount, and the floor keeps the blocked
    // figure from going negative. Scaled 100 with 64 taken shows 36.
    const int blocked = scaled - d > 0 ? scaled - d : 0;
    std::snprintf(line, sizeof line, hurt_texts[type], name, d, blocked);
    print_line(line, message_ordinary);
    if (new_hero && get_stat(c, 70) != 0) {
      print_line("  (You can heal things with the Heal spell. Press the Heal spell",
                 message_ordinary);
      print_line("  button to cast it. Hold the Tab key down to see what the buttons are.)",
                 message_ordinary);
    }
  }
  // A chance of 0 never stuns, though a roll of 0 is "at most 0".
  if (stun_chance > 0 && random_range(1, 0, 100) <= stun_chance)
    apply_stun(c, int16_t(d / 25 + 1), true, 0);
}

// Takes health without protections, text, marks or stun. An amount equal to the remaining health
// kills, without the slain sound; an unkillable creature keeps 1.
void lose_health(creature_record& c, int16_t amount) {
  if (!creature_exists(c) || is_creature_dying(c) || amount <= 0) return;
  if (party_takes_no_damage && in_party(c)) return;
  if (amount >= c.health) {
    die_of_wounds(c, false);
    return;
  }
  c.health = int16_t(c.health - amount);
}

// A positive amount must get past immunity, the mental roll and protections before it is added; a
// negative one skips these and lowers the level. Strength works against the target's defences
// throughout.
void add_status_effect(creature_record& c, int16_t amount, int16_t status, bool announce,
                       int16_t strength_in) {
  if (!creature_exists(c) || c.health <= 0 || is_creature_dying(c)) return;
  if (party_takes_no_damage && is_main(c)) return;
  if (c.number >= first_placed_slot && far_from_party(c) >= silent_status_range) announce = false;
  if (status < 0 || status >= creature_status_count) {
    print_line("Error: Status type out of range.", message_warning);
    return;
  }
  // A reference into the record: when fade_other_blessings clears this status through c, level
  // reads 0 from then on.
  int16_t& level = c.status_levels[status];
  if (!may_go_negative(status) && level == 0 && amount <= 0) return;
  // Asked before the strength test below, so even a strength of 100 does not get past the main
  // character's immunity.
  if (amount > 0 && main_character_immune(c, status)) return;
  int strength = strength_in;
  if (is_mental_status(status) && amount > 0 && strength < 100 &&
      !passes_mental_roll(c, amount, status, announce, strength))
    return;

  int r = amount;
  if (amount > 0) {
    // Strength is added to the percentage let through: 60 percent with strength 20 rolls at 80.
    if (status == status_poisoned)
      r = count_rolls_at_most(r, get_damage_percent(c, damage_poison) + strength);
    else if (status == status_acid)
      r = count_rolls_at_most(r, get_damage_percent(c, damage_acid) + strength);
    else if (status == status_lightning_aura)
      r = count_rolls_at_most(r, get_damage_percent(c, damage_magical) + strength);
    else if (status == status_stunned) {
      // Bosses first lose part of the stun, boss level 2 more than level 1; then come the stun
      // protections, and resistances[7], which also serves against mental effects.
      if (c.boss_level == 1) r = count_rolls_at_most(r, 50);
      if (c.boss_level == 2) r = count_rolls_at_most(r, 20);
      r = count_rolls_at_most(r, get_damage_percent(c, damage_stunning) + strength);
      r = remove_by_chance(r, c.resistances[7]);
    } else if (is_mental_status(status)) {
      // The amount only matters for the mental roll; once that is passed, the status starts from a
      // fixed 4. Under the Mindshield it is blocked or weakened to 3: with strength 15, rolls
      // below 60 block it.
      r = 4;
      // The Mindshield Aura is the party's: its members read it through the aura.
      if (get_status_level(c, status_mindshield) > 0)
        r = random_range(1, 0, 100) < 75 - strength ? 0 : r - 1;
      if (r == 0) {
        static const char* const texts[3] = {" is protected from the charm spell.",
                                             " is protected from the fear spell.",
                                             " is protected from the daze spell."};
        if (announce) print_named_text(c, texts[mental_index(status)], message_ordinary);
        return;
      }
    } else if (is_essence_blessing(status)) {
      fade_other_blessings(c, status);
    } else if (is_aura_status(status) && in_party(c)) {
      // Only a party member's aura is the party's; another creature keeps its own level.
      set_party_aura(status, int16_t(clamp_int(r, -32768, 32767)));
      return;
    }
  }
  // A status at 0 needs at least 2 to take hold, while one already present can still rise by 1.
  if (r == 0 || (r == 1 && level == 0)) return;

  const status_text& text = status_texts[status];
  if (announce) {
    if (r < 0 && text.lost) {
      print_named_text(c, text.lost, message_ordinary);
      if (text.lost_note && in_party(c)) print_line(text.lost_note, message_ordinary);
    } else if (r > 0 && text.gained) {
      print_named_text(c, text.gained, message_ordinary);
      if (status == status_hasted) {
        if (in_party(c)) print_line(text.note, message_ordinary);
      } else if (status == status_light) {
        if (loaded_zone.is_dark == 0)
          print_line("  (This doesn't make a difference here, only in dark places.)",
                     message_ordinary);
      } else if (text.note) {
        print_line(text.note, message_ordinary);
      }
    }
  }
  if (r > 0 && is_mental_status(status)) {
    // Targets picked before the change are dropped, so a charmed, terrified or dazed creature does
    // not go on with them.
    c.friend_target = -1;
    c.target = -1;
  }
  // Particles show even when the text is held back by announce.
  if (r > 0 && text.gain_kind >= 0)
    add_particles(c, text.gain_kind, text.gain_pattern, text.gain_count, text.gain_flags);
  if (r < 0 && text.loss_kind >= 0)
    add_particles(c, text.loss_kind, text.loss_pattern, text.loss_count, text.loss_flags);
  if (r > 0 && (status == status_essence_shield || status == status_essence_infusion))
    add_essence_particle(c, status == status_essence_shield ? 3001 : 2000, 0);
  if (r > 0 && status == status_essence_blade) add_essence_particle(c, 2001, 0);
  if (r > 0 && status == status_essence_armor)
    for (int16_t height : {0, -10, -20}) add_essence_particle(c, 3001, height);

  // Levels stay within -20 and 40, mental ones at 4 or less and the lightning aura at 8 or less:
  // 38 + 10 gives 40.
  int next = level + r;
  if (!may_go_negative(status) && next < 0) next = 0;
  next = clamp_int(next, -20, 40);
  if (is_mental_status(status) && next > 4) next = 4;
  if (status == status_lightning_aura && next > 8) next = 8;
  level = int16_t(next);
  // Must follow the new level and come before the infusion's healing, which is cut off at the new
  // maximum.
  recompute_creature_maxima(c);
  if (status == status_essence_infusion && r > 0) {
    // A second infusion replaces the first: health rises, but never past the maximum.
    const int health = c.health + c.level + level + 25;
    c.health = int16_t(health > c.max_health ? c.max_health : health);
  }
}

// Applies each status at its present level, then wears the levels down, then restores health and
// energy. Each harmful step may end the creature, and the rest is then skipped.
void run_creature_upkeep(creature_record& c) {
  if (!creature_exists(c) || c.health < 0 || cutscene_mode) return;
  // A party member's regeneration is held as an aura and not in its own levels, so it is handled
  // here and not in the loop below.
  if (in_party(c) && party_aura_level(status_regenerating) > 0)
    heal_creature(c, int16_t(random_range(3, 1, 8) + 20), true);
  for (int16_t status = 0; status < creature_status_count; status++) {
    if (c.status_levels[status] == 0) continue;
    if (status == status_poisoned) {
      if (!status_tick(c, status, 10, 15, damage_poison)) return;
    } else if (status == status_acid) {
      if (!status_tick(c, status, 20, 30, damage_acid)) return;
    } else if (status == status_lightning_aura) {
      if (!status_tick(c, status, 35, 60, damage_magical)) return;
    } else if (status == status_regenerating) {
      heal_creature(c, int16_t(random_range(3, 1, 8) + 20), false);
    } else if (status == status_decay) {
      // Removed directly, without going through kill_creature, so there is no dying animation or
      // slain effect.
      if (c.health < 8) {
        if (in_party(c)) print_named_text(c, " collapses and disintegrates.", message_ordinary);
        remove_dead_creature(c, false);
        return;  // the slot is empty now
      }
      // Takes a tenth on even ticks only: 50 health becomes 45.
      if (tick_is_even()) c.health = int16_t(c.health * 9 / 10);
    }
  }
  if (c.health < 0) return;
  // A separate pass, so that every status has acted at its full level before any of them wears
  // down.
  for (int16_t status = 0; status < creature_status_count; status++)
    if (c.status_levels[status] != 0 && !status_stays(status))
      c.status_levels[status] = step_toward_zero(c.status_levels[status]);

  const int16_t main = get_main_character();
  if (in_party(c) && c.joined_party == 0 && main >= 0 && c.number != main &&
      (c.status_levels[status_charmed] > 0 || c.status_levels[status_terrified] > 0)) {
    // Three bought levels and a main character at level 10 over a member at level 7 give 24 + 6 =
    // 30, so a roll from 0 to 29 frees the member.
    const int chance = c.bought_levels[2] * 8 + (creatures[main].level - c.level) * 2;
    if (random_range(1, 0, 100) < chance) {
      char line[120];
      std::snprintf(line, sizeof line, "You regain control of %.*s", creature_name_length,
                    c.name);
      print_line(line, message_notice);
      // Mental levels do not pass 4, so -50 is sure to bring them to 0, and a negative amount
      // needs no mental roll.
      add_status_effect(c, -50, status_charmed, false, 0);
      add_status_effect(c, -50, status_terrified, false, 0);
      c.target = -1;
      end_creature_turn(c.number);
    }
  }

  const creature_type_record& t = creature_type_of(c);
  // Only placed creatures regain health here. They get their level in energy, while a party member
  // gets two thirds of it plus intelligence: level 9 with 4 intelligence gives 10.
  if (c.number >= first_placed_slot) {
    heal_creature(c, t.cr_regen_rate, false);
    restore_energy_essence(c, c.level, 0, false);
  } else {
    restore_energy_essence(c, int16_t(c.level * 2 / 3 + get_stat(c, stat_intelligence)), 0,
                           false);
  }
  restore_energy_essence(c, t.cr_energy_regen_rate, 0, false);
  // The levels worn down above may have carried bonuses to the maxima, so these are worked out
  // again at the end.
  recompute_creature_maxima(c);
}

// Starts a death and does nothing when one is already playing. It does not look at unkillable;
// that test is in die_of_wounds.
void kill_creature(creature_record& c) {
  if (!creature_exists(c) || c.anim.type == anim_dying) return;
  const int16_t effect = creature_type_of(c).cr_effect_when_slain;
  if (effect >= 0) {
    const int16_t slot = find_free_sfx();
    // Centres the effect on a larger creature: a box 128 wide moves it by 32. The owner is -1, so
    // the effect is not tied to the dying creature.
    const int shift = (rect_width(c.position.box) - 64) / 2;
    if (slot >= 0)
      start_sfx(active_sfx[slot], effect, -1, c.position.point.x + shift,
                c.position.point.y + shift, 0, "", 0, 0);
  }
  c.action_state = 0;
  c.health = -1;
  const int16_t t = get_creature_graphic_template(c);
  const int16_t frames =
      t >= 0 && t < scen_type_count ? scen_library.graphic_templates[t].tmp_num_icons[3] : 0;
  // Without frames there is no animation to wait for, so the slot is empty on return and callers
  // must check before using the creature again.
  if (frames <= 0) {
    remove_dead_creature(c, false);
    return;
  }
  // The record stays in its slot from here until remove_dead_creature is called on it.
  start_anim(c.anim, now_ms, anim_dying, frames, 3, 0, 80);
  drop_from_selection(c.number);
}

// Settles everything that needs the full record first: the dead state, stain, experience, zone
// record and items. Then it empties the slot and cuts the ties other tables have to its number.
void remove_dead_creature(creature_record& c, bool silent) {
  if (!creature_exists(c)) return;
  const int16_t n = c.number;
  // The record may lie outside the table; its address decides, since a copy could carry the same
  // number. Steps that work by slot number are then left out.
  const bool in_table = n >= 0 && n < creature_count && &creatures[n] == &c;
  // A dead state that kills its own creature again comes back here: the
  // creature is already on its way out.
  if (in_table && being_removed[n]) return;
  if (c.character_id == reraze_id && !silent) {
    print_line("Reraze is heavily wounded. She flees in terror.", message_notice);
    print_line(party.current_zone_num == reraze_home_zone
                   ? "  (You can find her here again the next time you visit Isenwood's Spire.)"
                   : "  (You can find her again in Isenwood's Spire where you first picked her up.)",
               message_notice);
    // Runs before being_removed is set, or this inner call would return at once. Silent skips
    // these lines and the ground stain, and the rest of the removal goes on as usual.
    remove_dead_creature(c, true);
    return;
  }
  if (in_table) being_removed[n] = true;
  if (in_table && removal_depth < removal_depth_limit) {
    removal_depth++;
    run_creature_ai_state(n, dead_state);
    removal_depth--;
  }
  if (!silent) leave_ground_stain(c);

  // Summoned creatures give no experience, nor do deaths far from the party. This reads the
  // record, so it must come before the type is cleared.
  if (is_enemy_of_main_character(c) &&
      (c.target < party_slot_count ||
       (c.last_attacker >= 0 && c.last_attacker < party_slot_count)) &&
      c.summon_level == 0 && far_from_party(c) < experience_range)
    award_experience(60, experience_worth(c), true);

  const int16_t zone = party.current_zone_num;
  if (n >= first_placed_slot && n < creature_count && zone >= 0 && zone < party_zone_count)
    set_zone_creature_dead(zone, n, 0);

  // Only creatures with an attitude of 10 or more that were not summoned leave their items on the
  // ground.
  if (c.attitude >= 10 && c.summon_level == 0)
    for (item_record& item : c.items)
      if (item_exists(item)) {
        place_item_in_zone(item, c.position.point.x, c.position.point.y, nullptr, true);
        // Deleted right after being placed, so that the item does not exist both on the ground and
        // in the record, and the ledger call below does not count it as lost.
        delete_item(item);
      }
  for (const item_record& item : c.items) note_item_unmade(item, item_gone_with_creature);

  // From here on the slot counts as empty; the blockage is then updated for the ground the
  // creature stood on.
  c.type = -1;
  mark_blockage_dirty(c.position.box);
  update_dirty_blockage();
  if (in_table) {
    drop_from_selection(n);
    remove_char_from_all_groups(n);
    release_creature_ai(n);
    being_removed[n] = false;
    if (active_char == n && !in_combat()) active_char = -1;
  }
  // Running effects go on without an owner, because a later creature may take the same slot
  // number.
  for (sfx_record& effect : active_sfx)
    if (sfx_exists(effect) && effect.owner == n) effect.owner = -1;
}

// A party member under an active aura reads as 1 whatever the aura's strength, so for aura
// statuses the result tells whether one is present, not how strong it is. Empty slots and unknown
// statuses give 0.
int16_t get_status_level(const creature_record& c, int16_t status) {
  if (!creature_exists(c) || status < 0 || status >= creature_status_count) return 0;
  if (is_aura_status(status) && in_party(c) && party_aura_level(status) > 0) return 1;
  return c.status_levels[status];
}
