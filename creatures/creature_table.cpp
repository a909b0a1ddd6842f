/*
 * Works on the creatures table as a whole: bringing creatures into slots, swapping, moving and
 * erasing them, searching the party, checking spells and applying effects to an area. A creature
 * is named by its slot number, and other tables store that number too, so swapping or erasing a
 * slot also has to update selections, groups and script instances. The area operations share one
 * walk over the table that filters by side, distance and line of sight before applying the effect.
 * Items that enter or leave with a whole creature are reported to the item ledger.
 */
#include "creatures/creature_table.h"

#include "creatures/walking.h"

#include <cstring>

#include "core/blockage.h"
#include "core/groups.h"
#include "core/item_ledger.h"
#include "core/geometry.h"
#include "core/numbers.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "core/vision.h"
#include "creatures/actions.h"
#include "creatures/awareness.h"
#include "creatures/creature_record.h"
#include "creatures/damage.h"
#include "creatures/combat.h"
#include "creatures/missiles.h"
#include "creatures/sfx.h"
#include "draw/ground_marks.h"
#include "creatures/statistics.h"
#include "creatures/walking.h"
#include "script/script_instances.h"
#include "ui/map_clicks.h"
#include "ui/talk_screen.h"

bool char_ok(int n) { return n >= 0 && n < creature_count && creature_exists(creatures[n]); }

int16_t get_main_character() {
  for (int16_t n = 0; n < party_slot_count; n++)
    if (creature_exists(creatures[n]) && creatures[n].attitude == 0) return n;
  return -1;
}

namespace {

// Unlike char_ok this accepts an empty slot, which swapping, storing and restoring can all work
// with.
bool valid_slot(int n) { return n >= 0 && n < creature_count; }

// The second test must be an else: with two separate tests a value of a would become b and then a
// again. With a 3 and b 7, 3 becomes 7, 7 becomes 3 and -1 stays.
void swap_reference(int16_t& value, int16_t a, int16_t b) {
  if (value == a)
    value = b;
  else if (value == b)
    value = a;
}

// Class 2 takes everyone, 1 the hostile, 0 the friendly; the friendly side
// ends below friendly_below.
bool in_class(const creature_record& c, int16_t cls, int16_t friendly_below) {
  if (cls == 2) return true;
  if (cls == 1) return c.attitude >= 10;
  // Attitudes from friendly_below up to 9 belong to neither side and are reached only by class 2.
  // The limit is 3 for healing and restoring but 4 for statuses and damage, so a creature of
  // attitude 3 is hurt by a class 0 area but not healed by one.
  if (cls == 0) return c.attitude < friendly_below;
  return false;
}

bool sees_point(const creature_record& c, int x, int y) {
  const location centre = rect_center(c.position.box);
  return !is_segment_blocked(centre.x, centre.y, x, y, 0, 0);
}

// The creatures an area operation reaches, in slot order.
template <typename Effect>
void for_each_nearby(int x, int y, int16_t radius, int16_t cls, int16_t friendly_below,
                     bool euclidean, Effect effect) {
  // A tile is 256 map units, so a radius of 2 reaches 512.
  const int range = radius * 256;
  for (creature_record& c : creatures) {
    if (!creature_exists(c) || !in_class(c, cls, friendly_below)) continue;
    const location p = c.position.point;
    const int d = euclidean ? get_distance(p.x, p.y, x, y) : get_approx_distance(p.x, p.y, x, y);
    // Distance is measured from the creature's point but sight from the centre of its box. Sight
    // is tested last, only for creatures already in range.
    if (d <= range && sees_point(c, x, y)) effect(c);
  }
}

bool ability_affordable(const creature_record& c, int16_t ability) {
  if (ability < 0 || ability >= scen_type_count) return false;
  const ability_type_record& a = scen_library_2.ability_types[ability];
  return c.essence >= a.ab_essence_cost && c.energy >= a.ab_energy_cost;
}

// Places the creature at once and rebuilds the blockage of both places.
void move_creature_to(creature_record& c, const location& spot, int face_x, int face_y) {
  relocate_creature(c.number, spot.x, spot.y, face_x, face_y);
}

}  // namespace

// School statistic (Battle, Mental, Blessing Magic, Healing Craft), school
// level needed, spell statistic, ability.
const spell_row_record spell_table[spell_row_count] = {
    {9, 1, 40, 3},
    {9, 1, 41, 160},
    {9, 2, 42, 4},
    {9, 3, 43, 18},
    {9, 4, 44, 195},
    {9, 5, 45, 31},
    {9, 6, 46, 162},
    {9, 7, 47, 166},
    {9, 8, 48, 196},
    {9, 9, 49, 30},
    {10, 1, 50, 168},
    {10, 1, 51, 174},
    {10, 2, 52, 192},
    {10, 3, 53, 120},
    {10, 4, 54, 14},
    {10, 5, 55, 15},
    {10, 6, 56, 193},
    {10, 7, 57, 170},
    {10, 8, 58, 191},
    {10, 9, 59, 172},
    {11, 1, 60, 100},
    {11, 1, 61, 227},
    {11, 2, 62, 178},
    {11, 3, 63, 110},
    {11, 4, 64, 183},
    {11, 5, 65, 175},
    {11, 6, 66, 182},
    {11, 7, 67, 180},
    {11, 8, 68, 101},
    {11, 9, 69, 186},
    {18, 1, 70, 206},
    {18, 1, 71, 210},
    {18, 2, 72, 184},
    {18, 3, 73, 200},
    {18, 4, 74, 185},
    {18, 5, 75, 202},
    {18, 6, 76, 213},
    {18, 7, 77, 207},
    {18, 8, 78, 214},
    {18, 9, 79, 130},
};

// The slot, type and room are all settled before the record is written, so a false return leaves
// the table as it was.
bool create_summoned_creature(int x, int y, int16_t type, int16_t slot, int16_t attitude) {
  if (slot < 0) {
    for (int n = first_summoned_slot; n < creature_count && slot < 0; n++)
      if (!creature_exists(creatures[n])) slot = int16_t(n);
    if (slot < 0) return false;
  } else if (slot >= creature_count || creature_exists(creatures[slot])) {
    return false;
  }
  // The type comes from zone files and scripts.
  if (type < 0 || type >= scen_type_count) return false;
  const creature_type_record& t = scen_library.creature_types[type];
  // The first size value serves as both width and height, so the box is square.
  const int size = t.cr_size[0];

  RECT box;
  if (x >= 0) {
    location p;
    set_location(p, x, y);
    snap_location(p);
    SetRect(&box, p.x, p.y, p.x + size, p.y + size);
    if (!is_box_free(box, nullptr, 1)) {
      // The asked-for box is kept apart because box is overwritten on each try, and all eight
      // anchors must be measured from the same place.
      const RECT wanted = box;
      bool found = false;
      for (int alignment = 0; alignment < 8 && !found; alignment++) {
        box = place_rect_at_anchor(wanted, size, size, alignment, 64);
        found = is_box_free(box, nullptr, 1);
      }
      if (!found) return false;
    }
  } else {
    // A negative x skips the search for room and puts the box at the origin without testing
    // whether it is free.
    SetRect(&box, 0, 0, size, size);
  }

  creature_record& c = creatures[slot];
  const int16_t template_num = t.cr_graphic.template_num;
  const bool has_template = template_num >= 0 && template_num < scen_type_count;
  const graphic_template_record* g =
      has_template ? &scen_library.graphic_templates[template_num] : nullptr;
  place_map_position(c.position, box.left, box.top, size, size, g ? g->tmp_icon_width : 0,
                     g ? g->tmp_icon_height : 0);
  // Order matters here: the reset keeps the position just set but puts type back to -1, and
  // filling from the type does nothing until type is assigned again.
  reset_creature(c);
  c.number = slot;
  c.type = type;
  c.attitude = attitude;
  set_creature_from_type(c, true);

  // Gains grow with the level and the divisions drop fractions: level 5 asks for 3 in strength,
  // dexterity and intelligence and 5 in endurance.
  const int16_t level = c.level;
  alter_creature_stat(c, stat_strength, int16_t(level / 2 + 1), false, true);
  alter_creature_stat(c, stat_dexterity, int16_t(level / 2 + 1), false, true);
  alter_creature_stat(c, stat_intelligence, int16_t(level / 2 + 1), false, true);
  alter_creature_stat(c, stat_endurance, int16_t(level * 4 / 5 + 1), false, true);
  // The maxima are worked out again after the statistics change, and the pools are then filled to
  // the new limits.
  recompute_creature_maxima(c);
  restore_energy_essence(c, 500, 500, false);
  c.health = c.max_health;
  c.energy = c.max_energy;
  c.essence = c.max_essence;
  // Has to follow the filling from the type, which clears start_location.
  c.start_location = c.position.point;
  return true;
}

void swap_creature_slots(int16_t a, int16_t b) {
  if (!valid_slot(a) || !valid_slot(b) || a == b) return;
  const creature_record held = creatures[a];
  creatures[a] = creatures[b];
  creatures[b] = held;
  // The records moved whole, numbers included, so each must be given the number of the slot it now
  // sits in.
  creatures[a].number = a;
  creatures[b].number = b;
  // Everything that holds a slot number follows the records.
  for (creature_record& c : creatures) {
    if (!creature_exists(c)) continue;
    // A target can also be an object, stored as 1000 and up; no slot number reaches that, so such
    // targets pass through unchanged.
    swap_reference(c.target, a, b);
    swap_reference(c.friend_target, a, b);
    swap_reference(c.last_attacker, a, b);
  }
  for (int16_t& entry : selected_chars) swap_reference(entry, a, b);
  for (auto& group : party.char_groups)
    for (int16_t& member : group) swap_reference(member, a, b);
  swap_creature_ais(a, b);
  swap_reference(talk_speaker, a, b);
  swap_reference(active_char, a, b);
  for (int16_t& entry : combat_order) swap_reference(entry, a, b);
  for (sfx_record& effect : active_sfx)
    if (sfx_exists(effect)) swap_reference(effect.owner, a, b);
  for (ground_mark_record& mark : ground_marks)
    if (ground_mark_exists(mark)) swap_reference(mark.owner, a, b);
  for (missile_record& m : missiles)
    if (missile_exists(m)) {
      swap_reference(m.target, a, b);
      swap_reference(m.shooter, a, b);
    }
}

int16_t pick_random_party_member() {
  // A main character guarantees at least one occupied party slot. Without this test the redrawing
  // below would never end on an empty party.
  if (get_main_character() < 0) return -1;
  for (;;) {
    const int16_t n = random_range(1, 0, 7);
    if (creature_exists(creatures[n])) return n;
  }
}

int16_t count_live_party_before(int16_t n) {
  if (n < 0 || n >= party_slot_count) n = party_slot_count;
  int16_t count = 0;
  for (int i = 0; i < n; i++)
    if (creature_exists(creatures[i])) count++;
  return count;
}

int16_t count_party_kinds() {
  int16_t kinds = 0;
  for (int i = 0; i < party_slot_count; i++) {
    if (!creature_exists(creatures[i])) continue;
    bool seen = false;
    // A type counts only at its first appearance: types 5, 7, 5 give 2, because the third finds
    // its match in slot 0.
    for (int j = 0; j < i && !seen; j++)
      seen = creature_exists(creatures[j]) && creatures[j].type == creatures[i].type;
    if (!seen) kinds++;
  }
  return kinds;
}

int16_t find_creature_at_point(const RECT& r) {
  for (int16_t n = 0; n < creature_count; n++)
    if (creature_exists(creatures[n]) && rects_overlap(creatures[n].position.box, r)) return n;
  return -1;
}

int16_t find_party_member_by_id(int16_t id) {
  int16_t found = -1;
  for (int16_t n = 0; n < party_slot_count; n++)
    if (creature_exists(creatures[n]) && creatures[n].character_id == id) found = n;
  return found;
}

bool knows_spell(int16_t row) {
  const int16_t main = get_main_character();
  if (main < 0 || row < 0 || row >= spell_row_count) return false;
  // Only the main character's statistics count; any nonzero value in the spell's own statistic
  // means it is known.
  return get_stat(creatures[main], spell_table[row].stat) != 0;
}

bool can_cast_spell(int16_t row) {
  if (!knows_spell(row)) return false;
  // The index cannot be -1 here, since knows_spell has already failed without a main character.
  // Row 2 then needs statistic 9 at 2 or more and enough essence and energy for ability 4; nothing
  // is spent.
  const creature_record& c = creatures[get_main_character()];
  const spell_row_record& spell = spell_table[row];
  return get_stat(c, spell.school) >= spell.min_school && ability_affordable(c, spell.ability);
}

void broadcast_char_message(int x, int y, int16_t radius, int16_t message, int16_t attitude) {
  for (creature_record& c : creatures) {
    // A negative attitude addresses everyone; otherwise the attitude must match exactly.
    if (!creature_exists(c) || (attitude >= 0 && c.attitude != attitude)) continue;
    const location p = c.position.point;
    // Walls do not stop a message. A creature standing exactly on (x, y) is left out, so one sent
    // from a creature's own point does not come back to it.
    if (get_approx_distance(p.x, p.y, x, y) <= radius * 256 && !same_point(p.x, p.y, x, y))
      c.script_message = message;
  }
}

void restore_energy_nearby(int x, int y, int16_t radius, int16_t energy, int16_t essence,
                           int16_t cls) {
  for_each_nearby(x, y, radius, cls, 3, false,
                  [&](creature_record& c) { restore_energy_essence(c, energy, essence, true); });
}

void heal_nearby(int x, int y, int16_t radius, int16_t amount, int16_t cls) {
  for_each_nearby(x, y, radius, cls, 3, false,
                  [&](creature_record& c) { heal_creature(c, amount, true); });
}

void status_nearby(int x, int y, int16_t radius, int16_t status, int16_t amount, int16_t cls) {
  for_each_nearby(x, y, radius, cls, 4, false,
                  [&](creature_record& c) { add_status_effect(c, amount, status, true, 0); });
}

void damage_nearby(int x, int y, int16_t radius, int16_t amount, int16_t damage_type,
                   int16_t cls) {
  for_each_nearby(x, y, radius, cls, 4, false, [&](creature_record& c) {
    damage_creature(c, amount, damage_type, 0, false, true);
  });
  // Objects have no side, so those in range and in sight are damaged whatever cls says.
  for (object_record& o : objects) {
    if (!object_exists(o)) continue;
    const location p = o.map_position.point;
    if (get_approx_distance(p.x, p.y, x, y) <= radius * 256 &&
        !is_segment_blocked(p.x, p.y, x, y, 0, 0))
      damage_object(o, amount);
  }
}

void particle_nearby(int x, int y, int16_t radius, int16_t kind, int16_t pattern, int16_t cls) {
  for_each_nearby(x, y, radius, cls, 3, true, [&](creature_record&) {
    // Adding the particle pattern (kind, pattern, count 1, flags 0) waits for the creature particles.
    (void)kind;
    (void)pattern;
  });
}

void store_doder_revar(int16_t n, int16_t index) {
  if (!valid_slot(n) || index < 0 || index > 1) return;
  // Copies the whole record, items included, and leaves the slot occupied. The item ledger is not
  // told here; erase_creature and restore_doder_revar do that.
  party.stored_companions[index] = creatures[n];
}

void restore_doder_revar(int16_t n, int16_t index) {
  if (!valid_slot(n) || index < 0 || index > 1) return;
  creature_record& c = creatures[n];
  // The companion takes over the place, facing and memory cells of the slot it returns to, so
  // these are saved before the record is overwritten.
  const map_position_record position = c.position;
  const int16_t facing = c.facing;
  int16_t memory[10];
  std::memcpy(memory, c.memory_cells, sizeof memory);
  // Whatever occupied the slot is about to be lost, so its items are written off first; the
  // returning companion's items are entered after the copy.
  if (creature_exists(c))
    for (const item_record& item : c.items) note_item_unmade(item, item_gone_with_creature);
  c = party.stored_companions[index];
  if (creature_exists(c))
    for (const item_record& item : c.items) note_item_made(item, item_companion_back);
  // Refills the pools and clears statuses, route and actions, while level, statistics and items
  // stay as stored.
  set_creature_from_type(c, false);
  c.attitude = 3;
  // The stored record still carries the number of the slot it was saved from.
  c.number = n;
  c.friend_target = c.target = c.last_attacker = -1;
  c.unused_4898 = 0;
  c.script_state = 2;
  c.position = position;
  c.facing = facing;
  std::memcpy(c.memory_cells, memory, sizeof memory);
}

void relocate_char(int16_t n, int x, int y) {
  if (!char_ok(n)) return;
  creature_record& c = creatures[n];
  clear_creature_goal(c);
  c.action_state = 0;
  // Within 512 units, two tiles, the creature stays where it is, though its goal and action have
  // already been cleared.
  if (get_distance(c.position.point.x, c.position.point.y, x, y) <= 512) return;
  location spot;
  set_location(spot, x, y);
  RECT box;
  SetRect(&box, x, y, x + 128, y + 128);
  // When the box at the point is free, the search is skipped and spot keeps (x, y); otherwise the
  // search supplies the spot. If neither works the creature does not move.
  if (!is_box_free(box, nullptr, 1) && !find_free_spot_near(x, y, 0, 0, 2, 10, 128, spot)) return;
  move_creature_to(c, spot, x, y);
}

void telep_char_to_char(int16_t n, int16_t m) {
  if (!char_ok(n) || !char_ok(m)) return;
  creature_record& c = creatures[n];
  clear_creature_goal(c);
  c.action_state = 0;
  const location target = creatures[m].position.point;
  location spot;
  // There is no test of the point itself, because the other creature stands on it.
  if (!find_free_spot_near(target.x, target.y, 0, 0, 4, 10, 128, spot)) return;
  move_creature_to(c, spot, target.x, target.y);
}

void erase_creature(int16_t n) {
  if (!char_ok(n)) return;
  const RECT box = creatures[n].position.box;
  // Must come before the reset, which turns every item type to -1 and would leave nothing to
  // report.
  for (const item_record& item : creatures[n].items) note_item_unmade(item, item_gone_with_creature);
  reset_creature(creatures[n]);
  mark_blockage_dirty(box);
  // Walks from the end so that removing an entry cannot make the loop skip one if later entries
  // move down.
  for (int i = selection_capacity - 1; i >= 0; i--)
    if (selected_chars[i] == n) remove_selection_entry(i);
  remove_char_from_all_groups(n);
  release_creature_ai(n);
}
