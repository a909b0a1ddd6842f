/*
 * Carries an attack from the choice of a slot to the moment it lands. Separate entry points for
 * the computer and the player pick melee or missile by gap and sight, and may order a walk when
 * neither can strike. Both hand over to begin_attack_action, which checks and takes the costs,
 * then resolves the attack at once or starts a pose first. resolve_attack_action finishes the job
 * directly or by launching missiles. The steps talk through the creature's record, so target,
 * attack_in_use, number_of_ability_being_used and item_in_use must hold the right values before
 * each hand-over.
 */
#include "creatures/attacks.h"

#include <cstdio>
#include <cstdlib>

#include "core/blockage.h"
#include "core/geometry.h"
#include "core/items.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/numbers.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/path_finder.h"
#include "core/scenario_library.h"
#include "core/vision.h"
#include "core/zone.h"
#include "creatures/actions.h"
#include "creatures/attack_rolls.h"
#include "creatures/awareness.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "creatures/inventory.h"
#include "creatures/missiles.h"
#include "creatures/move_orders.h"
#include "creatures/sfx.h"
#include "creatures/statistics.h"
#include "draw/anim_state.h"
#include "draw/sound.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"
#include "ui/window_slots.h"

// Returns null for a number outside the table, so an empty slot's -1 can be passed straight in;
// callers must test the result before reading it.
const ability_type_record* ability_of(int16_t ability) {
  if (ability < 0 || ability >= scen_type_count) return nullptr;
  return &scen_library_2.ability_types[ability];
}

// For the steps that run after an ability has been chosen: an unset number is an error there and
// is reported, while ability_of stays quiet about it.
const ability_type_record* ability_in_use(const creature_record& c) {
  const ability_type_record* a = ability_of(c.number_of_ability_being_used);
  if (a == nullptr) print_line("Error: number_of_ability_being_used not set.", message_warning);
  return a;
}

// Wider than the test in begin_attack_action, which starts combat only for kinds 0 to 4 (0 to 3
// from an item) and 23.
bool is_hostile_kind(int16_t kind) { return kind < 10 || kind == 23; }

namespace {

constexpr int16_t attack_price = 9000;  // action points x 1000
constexpr int16_t hasted_attack_price = 5000;
constexpr int16_t item_use_price = 3000;

// Gives -1 for a slot outside 0 to 2. The type's own abil_num can be negative too, so callers
// check the value and not just the slot.
int16_t slot_ability(const creature_record& c, int16_t slot) {
  if (slot < 0 || slot >= 3) return -1;
  return creature_type_of(c).cr_abil[slot].abil_num;
}

const item_record* weapon_of(const creature_record& c) {
  return item_exists(c.items[0]) ? &c.items[0] : nullptr;
}

// The main character's weapon whose item ability takes the place of attack slot 0.
bool weapon_attack(const creature_record& c, int16_t slot) {
  const item_record* w = weapon_of(c);
  return c.number == get_main_character() && slot == 0 && w != nullptr && get_item_ability(*w) >= 0;
}

// Tests against c.target, which must be set beforehand. Melee checks pass -1 as the range, missile
// checks the ability's ab_range.
bool sees(const creature_record& c, int16_t range) {
  return can_creature_see_thing(c, c.target, range, false);
}

// The sight line toward the target's location, both ends moved by half the
// attacker's width, is cut.
bool sight_line_blocked(const creature_record& c, int target) {
  const location from = c.position.point;
  const location to = get_target_location(target);
  const int16_t half = int16_t(rect_width(c.position.box) / 2);
  return is_segment_blocked(from.x, from.y, to.x, to.y, 0, 0, half, half);
}

// Unlike cancel_attack this also puts the animation back to idle, and it leaves the creature's
// goal alone.
void drop_attack(creature_record& c) {
  c.target = -1;
  c.action_state = 0;
  reset_anim_to_idle(c.anim);
}

// A walk ordered toward the target becomes an attack walk.
void make_attack_walk(creature_record& c) {
  if (c.action_state == 1) c.action_state = 3;
  if (c.action_state == 2) c.action_state = 4;
}

void print_named(const creature_record& c, const char* text, int16_t kind) {
  char line[96];
  // The precision caps how much of the name is read, and snprintf cuts the whole line to the
  // buffer.
  std::snprintf(line, sizeof line, "%.*s%s", creature_name_length, c.name, text);
  print_line(line, kind);
}

void print_ability(const ability_type_record& a, const char* text, int16_t kind) {
  print_formatted_color(a.ab_name, text, "", "", -1, "", kind);
}

// Which kind an attack with these slots takes at this gap: the missile or the
// melee slot; neither when nothing can strike now.
struct attack_choice {
  bool missile = false;
  bool melee = false;
};

// Both slots, or the computer's single slot.
attack_choice choose_by_slots(const creature_record& c, int16_t melee, int16_t missile, int16_t gap) {
  attack_choice choice;
  if (melee >= 0 && missile >= 0) {
    const ability_type_record* m = ability_of(slot_ability(c, missile));
    choice.missile = gap >= melee_reach && m != nullptr && sees(c, m->ab_range);
    if (!choice.missile) choice.melee = gap <= melee_reach && sees(c, -1);
    return choice;
  }
  const int16_t slot = melee >= 0 ? melee : missile;
  const ability_type_record* a = ability_of(slot_ability(c, slot));
  if (a == nullptr) return choice;
  const int16_t cls = get_ability_range_class(*a);
  if (cls == 0)
    choice.melee = gap <= melee_reach && sees(c, -1);
  else if (cls > 0)
    choice.missile = (gap >= melee_reach || a->ab_missile_short_range != 0) && sees(c, a->ab_range);
  return choice;
}

// The ability number has to be stored before the call, because begin_attack_action reads it back
// from the record for an attack that comes from neither an item nor a weapon.
void start_slot_attack(creature_record& c, int16_t slot) {
  c.attack_in_use = slot;
  c.number_of_ability_being_used = slot_ability(c, slot);
  begin_attack_action(c.number, slot, -1, c.target);
}

// A weapon that fires charges: one is used, or the pack reloads it. False
// (the turn ends) when it is out of ammunition.
bool use_weapon_charge(creature_record& c) {
  item_record& weapon = c.items[0];
  // Missile weapons pass through undrained here; begin_attack_action takes their charge later,
  // once the action points are paid.
  if (get_item_variety(weapon) == item_variety_missile_weapon || !item_type_has_charges(weapon))
    return true;
  if (weapon.charges > 0) {
    drain_item_charge(weapon);
    return true;
  }
  // A successful reload still costs the charge for this shot, so a reloaded weapon starts one
  // below what the reload gave it.
  if (reload_ammo(c, -1)) {
    drain_item_charge(weapon);
    add_message("Fire Weapon: You reload.");
    play_sound(152);
    return true;
  }
  add_message("Fire Weapon: Out of ammo.");
  end_creature_turn(c.number);
  return false;
}

// Costs nothing outside combat. An item costs 3 points and an attack 9, but a hasted creature has
// roughly a one in three chance to pay 5 instead. The cheap price needs more than 5 points in hand
// and is given once, until speed_effect_used is cleared again.
void pay_action_points(creature_record& c, bool with_item) {
  if (!in_combat()) return;
  if (with_item) {
    spend_action_points(c.number, item_use_price);
    return;
  }
  if (get_status_level(c, status_hasted) > 0 && random_range(1, 0, 100) < 35 &&
      c.speed_effect_used == 0 && get_action_points(c.number) > hasted_attack_price) {
    spend_action_points(c.number, hasted_attack_price);
    if (c.action_points > 0) print_named(c, " experiences a sudden burst of speed.", message_ordinary);
    c.speed_effect_used = 1;
  } else {
    spend_action_points(c.number, attack_price);
  }
}

}  // namespace

void cancel_attack(int16_t creature) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  c.target = -1;
  if (is_acting(creature)) clear_creature_goal(c);
  c.action_state = 0;
}

// Decides one step for a computer-run creature: strike now, start combat, walk closer, back off,
// or give up the target. It is meant to be called repeatedly, since a walk ordered here only
// brings a later call into reach.
void perform_ai_attack(int16_t creature) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  int16_t melee = find_melee_attack_slot(creature);
  int16_t missile = find_missile_attack_slot(creature);
  const int16_t t = c.target;
  // A fight between two creatures outside the party, both on tiles below visibility 2, is settled
  // by a single roll with no walking, pose or missiles.
  if (creature >= party_slot_count && t >= party_slot_count && target_kind(t) == 1 && char_ok(t) &&
      is_tile_visible(c.position.tile.x, c.position.tile.y) < 2 &&
      is_tile_visible(creatures[t].position.tile.x, creatures[t].position.tile.y) < 2) {
    creatures[t].act_at_dist = 1;
    resolve_offscreen_attack(creature, t);
    return;
  }
  // Nothing has been paid and the target is kept, so the creature can choose its attack again once
  // combat runs.
  if (exploring() && is_tile_visible(c.position.tile.x, c.position.tile.y) >= 2) {
    start_combat(false);
    return;
  }
  if (t < 0 || !target_number_exists(t) || (melee < 0 && missile < 0)) {
    cancel_attack(creature);
    return;
  }
  // Against such a target, an attacker about to use slot 1 switches to slot 2 in about 30 percent
  // of cases, provided slot 2 holds an ability.
  if (missile == 1 && is_party_creation(t) && slot_ability(c, 2) >= 0 && random_range(1, 0, 100) < 30)
    missile = 2;
  const int16_t gap = rect_gap(c.position.box, get_target_box(creature));
  if (melee >= 0 && missile >= 0) {
    // both kinds: the choice below
  } else {
    // With a single slot, an ability that has no range class cannot be aimed. The function leaves
    // without touching the target.
    const ability_type_record* a = ability_of(slot_ability(c, melee >= 0 ? melee : missile));
    if (a == nullptr || get_ability_range_class(*a) < 0) return;
  }
  const attack_choice choice = choose_by_slots(c, melee, missile, gap);
  if (choice.missile) {
    const int16_t slot = missile >= 0 ? missile : melee;
    if (!(gap < melee_reach && melee >= 0 && missile >= 0)) {
      start_slot_attack(c, slot);
      return;
    }
  }
  if (choice.melee && gap <= melee_reach) {
    start_slot_attack(c, melee >= 0 ? melee : missile);
    return;
  }
  // No walk is ordered while an animation is still playing, as the move would cut into it.
  if (c.anim.type > 0) return;
  if (c.action_state == 3 || c.action_state == 4 || choice.missile || choice.melee) return;
  if (sight_line_blocked(c, t)) {
    if (move_next_to_target(creature, t))
      make_attack_walk(c);
    else
      drop_attack(c);
  } else if (missile >= 0 && gap <= melee_reach) {
    c.action_state = 11;
    if (!move_away_from(creature, t, 2, false)) {
      c.target = -1;
      c.action_state = 0;
    }
  } else if (melee >= 0 && gap > melee_reach) {
    c.action_state = 11;
    if (move_next_to_target(creature, t)) {
      make_attack_walk(c);
    } else {
      c.target = -1;
      c.action_state = 0;
    }
  }
}

// The main character's attack is settled first, from a chosen slot, the weapon or the default
// spell. Other members use their only slot, or let choose_by_slots pick when they have both kinds.
// Then the attack begins, a walk is ordered, or a message tells the player why nothing happened.
void perform_player_attack(int16_t creature) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  const int16_t t = c.target;
  int16_t melee = find_melee_attack_slot(creature);
  int16_t missile = find_missile_attack_slot(creature);
  if (t < 0 || !target_number_exists(t) || (melee < 0 && missile < 0)) {
    cancel_attack(creature);
    return;
  }
  const int16_t gap = rect_gap(c.position.box, get_target_box(creature));
  const bool main = creature == get_main_character();
  int16_t chosen = -1;
  if (main) {
    if (!in_combat()) return;
    // A slot picked explicitly goes first. Otherwise attack_with_spell decides: 0 is the weapon
    // slot, a negative value does nothing, and a positive one uses default_attack_spell.
    if (c.attack_in_use >= 0) {
      chosen = c.attack_in_use;
    } else if (c.attack_with_spell == 0) {
      chosen = 0;
      c.number_of_ability_being_used = 0;
    } else if (c.attack_with_spell < 0) {
      return;
    } else {
      const int16_t spell = c.default_attack_spell;
      if (spell < 0 || spell >= spell_row_count) {
        print_line("Attack: You are trying to attack with a default spell attack,", message_warning);
        print_line("  but you have not yet cast an attack spell.", message_warning);
        return;
      }
      if (!can_cast_spell(spell)) {
        print_line("Attack: You don't have enough spell energy or essence to cast your",
                   message_warning);
        print_line("  current default attack spell. Manually select another spell.", message_warning);
        return;
      }
      if (get_encumbrance(creature) > 1) {
        print_line("Attack: You are too encumbered. (Take off some of your heavy armor",
                   message_warning);
        print_line("  or change your default attack to melee/missile.)", message_warning);
        return;
      }
      chosen = 1;
      c.number_of_ability_being_used = spell_table[spell].ability;
    }
  } else if (melee < 0 || missile < 0) {
    chosen = melee >= 0 ? melee : missile;
  }

  attack_choice choice;
  const ability_type_record* examined = nullptr;
  if (chosen >= 0) {
    // The weapon's item ability wins, then the ability already recorded on the creature, and the
    // slot's own ability comes last. This is what lets a spell stand in for whatever slot 1 holds.
    int16_t ability = slot_ability(c, chosen);
    if (weapon_attack(c, chosen))
      ability = get_item_ability(c.items[0]);
    else if (c.number_of_ability_being_used >= 0)
      ability = c.number_of_ability_being_used;
    examined = ability_of(ability);
    if (examined == nullptr) return;
    const int16_t cls = get_ability_range_class(*examined);
    if (cls < 0) return;
    // For melee only sight counts here, not the gap. A visible but distant target thus leaves
    // choice.melee set, and the code further down turns that into a walk.
    if (cls == 0)
      choice.melee = sees(c, -1);
    else if (cls == 1)
      choice.missile = (gap >= melee_reach || examined->ab_missile_short_range != 0) &&
                       sees(c, examined->ab_range);
    else
      choice.missile = sees(c, examined->ab_range);
    // Both slots collapse to the chosen one, with the other kind set to -1, so the tests and
    // messages below speak about the attack really selected.
    melee = missile = chosen;
    if (cls == 0) missile = -1;
    else melee = -1;
  } else {
    choice = choose_by_slots(c, melee, missile, gap);
  }

  const bool short_range = examined != nullptr && examined->ab_missile_short_range != 0;
  if (choice.missile && (gap >= melee_reach || short_range)) {
    if (!main) {
      c.attack_in_use = missile;
      c.number_of_ability_being_used = slot_ability(c, missile);
    }
    begin_attack_action(creature, missile, -1, t);
    return;
  }
  // The comparison is strict, while the computer also strikes at a gap equal to melee_reach. At
  // that exact gap a player's creature is sent to walk closer first.
  if (choice.melee && gap < melee_reach) {
    if (!main) {
      c.attack_in_use = melee;
      c.number_of_ability_being_used = slot_ability(c, melee);
    }
    begin_attack_action(creature, melee, -1, t);
    return;
  }
  if (c.anim.type > 0) return;
  if (choice.melee) {
    c.action_state = 11;
    if (move_next_to_target(creature, t))
      make_attack_walk(c);
    else
      drop_attack(c);
    return;
  }
  if (choice.missile) return;
  // The reasons are tested from the most basic one down: a cut sight line first, then too close,
  // then too far. Whichever is printed, the target is dropped afterwards.
  if (sight_line_blocked(c, t))
    print_line(gap <= melee_reach ? "Attack: You can't quite reach your enemy from here."
                                  : "Attack: Can't see target.",
               message_warning);
  else if (missile >= 0 && gap <= melee_reach)
    print_line(main && chosen == 0 ? "Attack: Too close to target to use this weapon."
                                   : "Attack: Too close to use this ability.",
               message_warning);
  else if (missile >= 0)
    print_line("Attack: Target out of ability range.", message_warning);
  else
    print_line("Attack: Too far away to use melee attack.", message_warning);
  drop_attack(c);
}

// Fires the recorded ability at a creature with no pose and no energy cost, for the price of an
// item use. Range and sight are checked before anything is played or paid, so a refused shot costs
// nothing.
void fire_ability_at_target(int16_t creature) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  const int16_t t = c.target;
  if (!char_ok(t)) return;
  const ability_type_record* a = ability_in_use(c);
  if (a == nullptr) return;
  const location to = get_target_location(t);
  // ab_range counts tiles of 256 units: a range of 5 allows 1280. A negative range skips the test.
  if (a->ab_range >= 0 && get_approx_distance(c.position.point, to) > a->ab_range * 256) {
    print_ability(*a, ": Target out of range.", message_warning);
    return;
  }
  if (sight_line_blocked(c, t)) {
    print_ability(*a, ": No sight line to target.", message_warning);
    return;
  }
  if (a->ab_ability_sound >= 0) play_sound(a->ab_ability_sound);
  if (a->ab_abil_type < 10 && creature < party_slot_count) provoke_attacked_creature(creature, t);
  face_point(creature, to.x, to.y);
  resolve_attack_action(creature);
  spend_action_points(creature, item_use_price);
}

// Records the ability and then waits for a target click or begins at once, depending on the kind.
// Kinds 1 to 4 ask for any target, 10 and 11 for a friend, and 21 to 24 need no target.
void start_using_ability(int16_t creature, int16_t attack_slot, int16_t ability, int16_t item_slot) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  if (item_slot >= 0 && item_slot < creature_item_count && item_exists(c.items[item_slot])) {
    item_record& item = c.items[item_slot];
    if (item.item_type < 0 || item.item_type >= scen_item_type_count) return;
    const item_type_record& type = scen_library.item_types[item.item_type];
    bool spores = false;
    for (int i = 0; i < 4; i++) {
      // An entry of 100 is not a statistic but a signal: its addition is broadcast to objects
      // around the user. Several such entries may each broadcast, yet the item loses only one
      // charge.
      if (type.it_stats_to_affect[i] != 100) continue;
      print_line("Use Item: It sprays a cloud of spores into the air.", message_notice);
      print_line("  They spread out around you.", message_notice);
      play_sound(165);
      broadcast_object_message(c.position.point.x, c.position.point.y, 7, type.it_stats_addition[i]);
      spores = true;
    }
    if (spores) {
      drain_item_charge(item);
      merge_pack_stacks(c);
      return;
    }
  }
  const ability_type_record* a = ability_of(ability);
  if (a == nullptr) return;
  const int16_t kind = a->ab_abil_type;
  // Returns before anything is recorded, so the ability has to be picked again in combat.
  if (exploring() && is_hostile_kind(kind)) {
    start_combat(false);
    return;
  }
  if (in_combat() && kind == 10) {
    print_ability(*a, ": Can't use this ability in Combat mode.", message_warning);
    return;
  }
  c.attack_in_use = attack_slot;
  c.number_of_ability_being_used = ability;
  c.item_in_use = item_slot;
  if (kind >= 1 && kind <= 4) {
    print_ability(*a, ": Select target (or hit Escape to cancel).", message_ordinary);
    game_mode = mode_target_any;
  } else if (kind == 10 || kind == 11) {
    print_ability(*a, ": Select friendly character (or hit Escape to cancel).", message_ordinary);
    game_mode = mode_target_friend;
  } else if (kind >= 21 && kind <= 24) {
    begin_attack_action(creature, c.attack_in_use, c.item_in_use, -1);
  }
}

// Validates everything first, then takes charge, action points and energy, and only then records
// and plays the attack. Keep that order, because every early return up to the ammunition check
// must leave the costs unpaid. Passing an item slot takes precedence over the attack slot.
void begin_attack_action(int16_t creature, int16_t slot_number, int16_t item_slot, int16_t target) {
  if (!char_ok(creature) || (slot_number < 0 && item_slot < 0)) return;
  creature_record& c = creatures[creature];
  const bool main = creature == get_main_character();
  const bool with_item =
      item_slot >= 0 && item_slot < creature_item_count && item_exists(c.items[item_slot]);
  if (item_slot >= 0 && !with_item) return;
  const bool weapon = !with_item && weapon_attack(c, slot_number);
  int16_t ability = -1;
  // Three sources are possible: the item used, the weapon in place of slot 0, or the number the
  // caller stored. For an item, only the main character's ability is looked up from the item
  // itself.
  if (with_item) {
    ability = main ? get_item_ability(c.items[item_slot]) : c.number_of_ability_being_used;
  } else if (weapon) {
    ability = get_item_ability(c.items[0]);
  } else {
    if (slot_ability(c, slot_number) < 0) return;
    ability = c.number_of_ability_being_used;
  }
  const ability_type_record* a = ability_of(ability);
  if (a == nullptr) return;
  const int16_t kind = a->ab_abil_type;
  const bool own_power = !with_item && !weapon;
  // Items and weapons cost no energy or essence. With a cost of 12 and 10 energy left, a party
  // member stops here before paying anything. Essence is checked for the main character alone.
  if (creature < party_slot_count && own_power) {
    if (a->ab_energy_cost > c.energy) {
      print_line("Use Ability: Not enough spell energy.", message_warning);
      return;
    }
    if (main && a->ab_essence_cost > c.essence) {
      print_line("Use Ability: Not enough essence.", message_warning);
      return;
    }
  }
  // Nothing is paid for an attack on nothing, nor for one that starts combat
  // instead: the attacker chooses again in combat.
  if (kind < 20 && !target_number_exists(target)) return;
  const bool starts_combat =
      exploring() && (with_item ? (kind >= 0 && kind <= 3) || kind == 23
                                : (kind >= 0 && kind <= 4) || kind == 23);
  if (starts_combat) {
    if (with_item && a->ab_ability_sound >= 0) play_sound(a->ab_ability_sound);
    start_combat(false);
    return;
  }
  // Comes before the action points, so an empty weapon ends the turn without also charging for an
  // attack.
  if (weapon && !use_weapon_charge(c)) return;
  pay_action_points(c, with_item);
  if (!with_item) c.attacked_this_turn = 1;
  if (own_power) {
    c.energy = int16_t(c.energy - a->ab_energy_cost);
    c.essence = int16_t(c.essence - a->ab_essence_cost);
  }
  c.action_state = 0;
  c.attack_in_use = slot_number;
  c.number_of_ability_being_used = ability;
  c.item_in_use = item_slot;
  if (target >= 0) {
    c.attack_target_note = target;
    if (target != creature) {
      const location to = get_target_location(target);
      face_point(creature, to.x + 32, to.y + 32);
    }
  }
  if (a->ab_graphic_type == 2 && a->ab_number_of_effect > 0 && a->ab_impact_sfx_effect >= 0)
    make_sfx_on_thing(creature, a->ab_impact_sfx_effect, a->ab_number_of_effect, 1);
  // The charge that use_weapon_charge left alone for this variety is taken here.
  if (weapon && get_item_variety(c.items[0]) == item_variety_missile_weapon) {
    drain_item_charge(c.items[0]);
    merge_pack_stacks(c);
  }
  // Done before the outcome is known, so a miss angers the target as much as a hit does.
  if (kind < 10 && creature < party_slot_count) provoke_attacked_creature(creature, target);
  // An item has no pose: it takes effect at once, and this path ends here.
  if (with_item) {
    if (a->ab_ability_sound >= 0) play_sound(a->ab_ability_sound);
    resolve_attack_action(creature);
    return;
  }
  const bool poses = (kind >= 0 && kind <= 4) || kind == 10 || kind == 11 || (kind >= 21 && kind <= 24);
  if (!poses) return;
  if (slot_number < 0 || slot_number >= 3) return;
  const attack_slot& slot = creature_type_of(c).cr_abil[slot_number];
  if (in_combat() || kind >= 10) {
    // The slot's own casting sound overrides the ability's.
    const int16_t sound = slot.casting_sound >= 0 ? slot.casting_sound : a->ab_ability_sound;
    if (sound >= 0) play_sound(sound);
  }
  const int16_t pose = slot.pose_for_casting;
  const int16_t tmpl = get_creature_graphic_template(c);
  // An unknown template or a pose outside 0 to 9 leaves frames at 0, which sends the attack down
  // the immediate path below.
  int16_t frames = 0;
  if (tmpl >= 0 && tmpl < scen_type_count && pose >= 0 && pose < 10)
    frames = scen_library.graphic_templates[tmpl].tmp_num_icons[pose];
  if (frames <= 0) {
    // A pose without pictures ends at once, and the attack lands with it.
    resolve_attack_action(creature);
    return;
  }
  const int16_t row = main && kind >= 10 ? int16_t(5) : pose;
  // From here on the slot, ability and item recorded above must stay untouched until
  // resolve_attack_action reads them.
  start_anim(c.anim, now_ms, 3, frames, row, slot.anim_in_reverse, slot.time_per_step);
}

// Kinds 2 and 3 launch missiles, which carry their own ability, damage and hit chance onwards; the
// other listed kinds go to resolve_attack immediately.
void resolve_attack_action(int16_t creature) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  const ability_type_record* a = ability_in_use(c);
  if (a == nullptr) return;
  switch (a->ab_abil_type) {
    case 0: case 1: case 4: case 10: case 11: case 21: case 22: case 23: case 24:
      resolve_attack(creature);
      break;
    case 2: case 3:
      if (c.target >= 0) {
        if (char_ok(c.target)) creatures[c.target].last_attacker = creature;
        fire_missile_volley(creature);
        const int16_t slot = c.item_in_use;
        // One charge pays for the whole volley, however many missiles flew.
        if (char_ok(creature) && slot >= 0 && slot < creature_item_count && item_exists(c.items[slot])) {
          drain_item_charge(c.items[slot]);
          merge_pack_stacks(c);
        }
      }
      break;
    default:
      break;
  }
  // The attacker may itself be gone after the attack has been resolved, so its record is checked
  // again before being written.
  if (!char_ok(creature)) return;
  // Clearing the slot returns the main character to the default attack next time. The ability
  // number is left as it was.
  c.attack_in_use = -1;
  c.item_in_use = -1;
}

// Sends at most one missile to each target: the chosen one first, then visible enemies near it in
// table order. With 5 missiles and 3 candidates only 3 are fired.
void fire_missile_volley(int16_t creature) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  const ability_type_record* a = ability_of(c.number_of_ability_being_used);
  if (a == nullptr) {
    print_line("Error: number_of_ability_being_used not set for ability.", message_warning);
    return;
  }
  const int16_t fired = a->ab_missile_type_fired;
  // The field packs two things: 1003 means missile type 3 plus the extra scatter below. A negative
  // value keeps its sign through the remainder and is caught by the next test.
  const int16_t m = int16_t(fired % 1000);
  if (m < 0) {
    print_line("Error: abil_missile_fired not set for ability.", message_warning);
    return;
  }
  const int16_t t = c.target;
  if (!target_number_exists(t)) return;
  // Damage and hit chance are worked out once against the main target and reused for every missile
  // of the volley.
  const int16_t damage = int16_t(get_attack_value(creature, t, 1) + get_stat(c, 12));
  const int16_t hit = get_attack_value(creature, t, 0);
  int16_t n = a->ab_num_of_missiles;
  // The cap matches the eight entries of candidates and fan.
  if (n > 8) n = 8;
  int16_t candidates[8];
  int16_t count = 0;
  candidates[count++] = t;
  const location at = get_target_location(t);
  for (int16_t k = 0; k < creature_count && count < 8; k++) {
    if (k == t || !char_ok(k) || !is_enemy_of(c, k)) continue;
    if (!can_see_rect(creature, creatures[k].position.box)) continue;
    const location p = creatures[k].position.point;
    // Within 512 units on either axis, that is two tiles, of the main target and not of the
    // shooter.
    if (max_axis_distance(p.x, p.y, at.x, at.y) > 512) continue;
    candidates[count++] = k;
  }
  int16_t height = creature_type_of(c).cr_missile_firing_height;
  if (c.facing == 2 || c.facing == 6) height = int16_t(height - 8);
  static const int16_t fan[8] = {0, 2, -2, 4, -4, 6, -6, 8};
  for (int16_t i = 0; i < n && i < count; i++) {
    const int16_t slot = launch_missile_from_attack(-1, m, c.number_of_ability_being_used, c.position,
                                                    damage, candidates[i], height, hit, fan[i], 0);
    // The launch call is given a position rather than a creature, so the shooter is noted
    // afterwards. A negative slot means there is no missile to mark.
    if (slot >= 0) missiles[slot].shooter = creature;
  }
  if (fired >= 1000 && target_number_exists(t)) {
    for (int i = 0; i < 8; i++) {
      // Each offset lies between -128 and 384, and each shot gets its own delay, so the scatter
      // does not fly as one block.
      const int dx = random_range(1, 0, 512) - 128;
      const int dy = random_range(1, 0, 512) - 128;
      const int16_t delay = random_range(1, 0, 6);
      const int16_t slot =
          launch_missile_at(-1, m, at.x + dx, at.y + dy, &c.position, 0, height, 0, 0, delay);
      if (slot >= 0) missiles[slot].shooter = creature;
    }
  }
}

// Replaces the whole attack with one hit roll and one damage roll. Level 10 with bonus 2 against
// level 8 hits at 75 + 50 - 40 + 10 = 95 percent and rolls 14 - 6 + 2 = 10 dice of 1 to 10, or 15
// dice at boss_level 1.
void resolve_offscreen_attack(int16_t creature, int16_t t) {
  if (!char_ok(creature)) return;
  creature_record& c = creatures[creature];
  if (in_combat()) spend_action_points(creature, attack_price);
  if (target_kind(t) != 1 || !char_ok(t)) return;
  creature_record& d = creatures[t];
  const int hit = 75 + 5 * c.level - 5 * d.level + 5 * c.attack_bonus;
  int dice = c.level + 4 - (3 * d.level) / 4;
  // The floor comes before the bonuses. Level 2 against level 12 gives 6 - 9 = -3, raised to 5,
  // and attack_bonus is still added on top.
  if (dice < 5) dice = 5;
  dice += c.attack_bonus;
  if (c.boss_level == 1) dice += 5;
  if (c.boss_level == 2) dice += 10;
  const int16_t damage = random_range(dice, 1, 10);
  d.last_attacker = creature;
  d.act_at_dist = 1;
  if (random_range(1, 0, 100) < hit) damage_creature(d, damage, 0, 0, false, false);
}

// Makes a creature outside the party react to being attacked by someone it was not hostile to.
// Party members and objects are ignored.
void provoke_attacked_creature(int16_t creature, int16_t t) {
  if (!char_ok(creature) || t < party_slot_count || target_kind(t) != 1 || !char_ok(t)) return;
  creature_record& c = creatures[creature];
  creature_record& d = creatures[t];
  // Taken once at the start, because the attitude change below could alter the answer for the
  // later tests.
  const bool enemy = is_enemy_of(c, t);
  if (!enemy && c.status_levels[status_charmed] <= 0 && d.attitude < 4) change_crime_level(5);
  // An attitude below 10 becomes 10 and any other becomes 3, so 2 turns into 10 and 12 into 3. A
  // charmed target keeps its attitude this time and only loses the charm.
  if (c.status_levels[status_charmed] <= 0 && d.status_levels[status_charmed] <= 0 && !enemy)
    d.attitude = d.attitude < 10 ? int16_t(10) : int16_t(3);
  if (d.status_levels[status_charmed] > 0 && !enemy) d.status_levels[status_charmed] = 0;
}

// Tries the eight places around the target where a creature of this width would touch its box, and
// orders a walk to the nearest. Returns true only when a move was really ordered.
bool move_next_to_target(int16_t creature, int16_t target) {
  if (!char_ok(creature) || target < 0 || !target_number_exists(target)) return false;
  creature_record& c = creatures[creature];
  const int w = get_creature_width(creature);
  RECT box = get_target_rect(target);
  // The box grows outwards to the 64-unit grid: a left edge of 100 becomes 64 and a right edge of
  // 200 becomes 256.
  const int l = box.left & ~63;
  const int t = box.top & ~63;
  const int r = (box.right + 63) & ~63;
  const int b = (box.bottom + 63) & ~63;
  const int W = r - l, H = b - t;
  const location goal = get_target_location(target);
  // Each spot is the mover's top left corner, hence the subtraction of w above and to the left,
  // while the right and lower spots start at the box edge itself.
  const location spots[8] = {{l, t - w},     {l - w, t - w}, {l - w, t}, {l - w, t + H},
                             {l, t + H},     {l + W, t + H}, {l + W, t}, {l + W, t - w}};
  bool standable[8];
  int best = -1;
  int best_distance = 30000;
  // The first pass accepts only spots whose middle can be seen. If none qualifies, the second
  // takes any standable one, reusing the results stored by the first.
  for (int pass = 0; pass < 2 && best < 0; pass++) {
    for (int k = 0; k < 8; k++) {
      const location p = spots[k];
      if (pass == 0) standable[k] = can_creature_stand_at(creature, p.x, p.y);
      if (!standable[k]) continue;
      if (pass == 0 && !can_see_point(creature, p.x + w / 2, p.y + w / 2)) continue;
      const int d = max_axis_distance(p.x, p.y, c.position.point.x, c.position.point.y);
      if (d < best_distance) {
        best = k;
        best_distance = d;
      }
    }
  }
  if (best < 0) return false;
  auto order_to = [&](const location& p) {
    // The mask keeps the direction inside the 64 entries of the table. The facing is written even
    // when the order then fails.
    const int16_t facing = facing_of_direction[direction_between(p, goal) & 63];
    c.facing = facing;
    return order_creature_move(creature, p.x, p.y, 0, 1, 1, facing);
  };
  if (order_to(spots[best])) return true;
  // The computer gives up after one failed path. For the party the remaining spots are worth
  // trying in turn.
  if (creature >= party_slot_count) return false;
  for (int k = 0; k < 8; k++)
    if (standable[k] && order_to(spots[k])) return true;
  if (active_char < party_slot_count)
    print_line("Move: Can't get there from where you are.", message_warning);
  return false;
}

// Looks for a point on the far side from the target, starting at the full number of steps and
// shrinking to one. For each distance it tries straight back, then a sideways shift.
bool move_away_from(int16_t creature, int16_t target, int16_t steps, bool no_fallback) {
  if (!char_ok(creature) || target < 0 || !target_number_exists(target)) return false;
  creature_record& c = creatures[creature];
  const location from = get_target_location(target);
  const location centre = get_box_center(c.position);
  // With both points equal there is no direction to flee in.
  if (same_point(from.x, from.y, centre.x, centre.y)) return false;
  auto try_point = [&](const location& p) {
    // The order of the tests matters: the last one actually starts the move, so it must run only
    // for a point that is visible and off the zone's edge.
    return can_see_point(creature, p.x, p.y) && !is_zone_edge_tile(p.x / 256, p.y / 256) &&
           order_creature_move(creature, p.x, p.y, 0, 1, 1, -1);
  };
  for (int k = steps; k >= 1; k--) {
    // The shift is one tile up to 7 steps and two from 8, to a randomly chosen side.
    int side = 256 * (k / 4 > 1 ? k / 4 : 1);
    if (random_range(1, 0, 1) == 1) side = -side;
    if (try_point(offset_point_along_ray(from.x, from.y, centre.x, centre.y, k * 256, 0))) return true;
    if (try_point(offset_point_along_ray(from.x, from.y, centre.x, centre.y, k * 256, side)))
      return true;
  }
  if (no_fallback) return false;
  const int16_t w = get_creature_width(creature);
  // Last resort: any reachable free spot near the creature itself. Its direction is not checked,
  // so it can lie closer to the target.
  for (int i = 0; i < 5; i++) {
    location spot;
    if (!find_free_spot_near(c.position.point.x, c.position.point.y, 0, 0, 4, 2, w, spot)) continue;
    if (order_creature_move(creature, spot.x, spot.y, 0, 1, 1, -1)) return true;
  }
  return false;
}
