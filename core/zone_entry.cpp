/*
 * Moves the party from one zone to another and puts a zone's contents on the map. try_leave_zone
 * checks that the party stands together, then prepare_leave_zone autosaves, settles which zones
 * are known or cleared and stores the ground items. enter_zone reads the new record, tears down
 * the old zone, then lays out items, creatures, objects, blockage, scripts and vision in turn.
 * party.zone_state links the two halves: it decides whether items come from the placements or from
 * the stored copy, and is raised only after the layout. The other functions serve the running
 * zone: spawns, hidden groups, navigation links and standing room for the party.
 */
#include "core/zone_entry.h"

#include <cstdio>
#include <cstring>

#include "core/automap.h"
#include "core/blockage.h"
#include "core/campaign_file.h"
#include "core/groups.h"
#include "core/item_ledger.h"
#include "core/items.h"
#include "core/modes.h"
#include "core/numbers.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/path_finder.h"
#include "core/projection.h"
#include "core/saved_games.h"
#include "core/scenario_library.h"
#include "core/stored_items.h"
#include "core/text_tables.h"
#include "core/timers.h"
#include "core/vision.h"
#include "core/zone.h"
#include "creatures/missiles.h"
#include "creatures/actions.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "creatures/inventory.h"
#include "creatures/move_orders.h"
#include "draw/fatal_error.h"
#include "draw/ground_marks.h"
#include "draw/labels.h"
#include "draw/map_view.h"
#include "draw/sheet_cache.h"
#include "draw/sound.h"
#include "script/data_scripts.h"
#include "script/dialogue.h"
#include "script/functions.h"
#include "script/script_instances.h"
#include "ui/loading_screen.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"
#include "ui/world_map.h"
#include "core/main_loop.h"
#include "core/modes.h"

// Indexed by zone number. set_zone_weather turns the kind into weather; kind 1 has no case there
// and falls to the default.
const uint8_t zone_kinds[zone_kind_count] = {
    4, 4, 6, 4, 4, 2, 2, 7, 4, 3, 3, 0, 6, 5, 3, 5, 0, 0, 0, 5, 0, 0, 0, 0, 0,
    5, 2, 2, 2, 6, 3, 3, 2, 3, 2, 0, 7, 4, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 3, 0,
    3, 3, 2, 3, 3, 2, 3, 2, 3, 3, 7, 6, 0, 1, 1, 1, 1, 0, 1, 1, 1, 6, 1, 1, 1,
    1, 2, 2, 0, 6, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The main character's tile at the last spawn check that went ahead; the next one needs a distance
// of at least 3 tiles from it.
location last_spawn_check_loc;
// Goes up only after the new zone's record was read, so try_leave_zone can tell a real entry from
// a failed one by comparing it before and after.
uint32_t zone_entry_count = 0;

namespace {

constexpr int tip_table = 9;
constexpr int tip_count = 56;
constexpr int16_t temporary_creation_status = status_decay;
// Two members this far apart (map units, larger axis gap of their boxes) still count as together.
constexpr int16_t leave_gather_distance = 1536;
// Must not exceed the radius of 8 that set_zone_tile relinks with, or a link crossing a changed
// tile could keep an end that is not recomputed.
constexpr int nav_link_range = 6;  // tiles

// Indexed by a placement's attitude_index; the default index 1 gives attitude 2.
const int16_t placement_attitudes[6] = {1, 2, 3, 4, 10, 11};

// Offsets of the twelve arrival spots, in 32-unit steps along and across the
// line from the reference point to the entrance point.
const int8_t arrival_along[12] = {0, -6, -6, -12, -12, -12, -18, -18, -18, -18, -20, -30};
// The order is the order of preference: place_party_at gives each member the first spot still
// usable. The list starts at the reference point itself and reaches 30 * 32 = 960 units along the
// line.
const int8_t arrival_across[12] = {0, -3, 3, 0, -6, 6, 3, -3, -9, 9, -3, 3};

// Guards the tables indexed by zone number: world_zones, zone_state and stored_zone_items.
bool zone_in_range(int zone) { return zone >= 0 && zone < max_zones; }

// Placement script names fill their 12 bytes without an end byte.
void copy_placement_script(char* dest, size_t size, const char (&name)[zone_script_name_length]) {
  // strnlen stops at the 12 bytes of the field. A full 12-letter name needs a buffer of 13; a
  // smaller one gets the name cut short, and size must be at least 1 for the end byte.
  size_t n = strnlen(name, sizeof name);
  if (n >= size) n = size - 1;
  std::memcpy(dest, name, n);
  dest[n] = 0;
}

// Tile 10 gives 10 * 256 + 128 = 2688.
location tile_centre(const location& tile) { return {tile.x * 256 + 128, tile.y * 256 + 128}; }

bool nav_segment_clear(const nav_point_record& a, const nav_point_record& b) {
  location pa = tile_centre(a.where), pb = tile_centre(b.where);
  return !is_segment_blocked(pa.x, pa.y, pb.x, pb.y, 1, 0);
}

// The larger of the two axis gaps counts, so with a range of 6 a point 6 tiles across and 6 down
// is still near.
bool nav_points_near(const nav_point_record& a, const nav_point_record& b, int range) {
  return max_axis_distance(a.where.x, a.where.y, b.where.x, b.where.y) <= range;
}

// Takes the first free of the eight slots. When all are taken the link is dropped, so one point
// can hold a link that its partner lacks.
void add_nav_link(nav_point_record& point, int16_t other) {
  for (int16_t& link : point.links)
    if (link == -1) {
      link = other;
      return;
    }
}

void clear_nav_links(nav_point_record& point) {
  for (int16_t& link : point.links) link = -1;
}

void darken_zone() {
  loaded_zone.tint_red = static_cast<int16_t>(loaded_zone.tint_red - 2);
  loaded_zone.tint_green = static_cast<int16_t>(loaded_zone.tint_green - 2);
  loaded_zone.tint_blue = static_cast<int16_t>(loaded_zone.tint_blue - 2);
}

// Kinds 0 and 3 may bring rain (2) and then a storm (4), each darkening the zone.
void roll_rain(int16_t rain_chance, int16_t storm_chance) {
  // Both rolls are made whatever the first one gave. A storm can come without rain, with the tints
  // lowered by 2; when both pass, the weather ends as 4 and the tints are down by 4.
  party.weather = 0;
  if (random_range(1, 0, 100) < rain_chance) {
    party.weather = 2;
    darken_zone();
  }
  if (random_range(1, 0, 100) < storm_chance) {
    party.weather = 4;
    darken_zone();
  }
}

// Indexes zone_kinds unchecked; enter_zone has tested the number by then. Kind 5 is certain rain
// and darkens the zone once, without a roll.
void set_zone_weather(int16_t zone) {
  switch (zone_kinds[zone]) {
    case 0: roll_rain(15, 15); break;
    case 2: party.weather = 1; break;
    case 3: roll_rain(40, 30); break;
    case 4: party.weather = 3; break;
    case 5:
      party.weather = 2;
      darken_zone();
      break;
    case 6: party.weather = 5; break;
    case 7: party.weather = 6; break;
    default: party.weather = 0; break;
  }
}

// Empties everything that belongs to the old zone. Party members stay in their slots and lose only
// their status effects, while the slots from first_placed_slot on are reset.
void clear_zone_records() {
  for (item_record& item : ground_items) delete_item(item);
  clear_all_missiles();
  for (int n = 0; n < party_slot_count; ++n) clear_status_effects(creatures[n]);
  for (int n = first_placed_slot; n < creature_count; ++n) {
    // The ledger is told of the carried items while the slot still holds them, so this comes
    // before reset_creature.
    if (creature_exists(creatures[n]))
      for (const item_record& item : creatures[n].items) note_item_unmade(item, item_gone_with_creature);
    reset_creature(creatures[n]);
  }
  reset_all_objects();
  clear_selection();
  clear_blockage_arrays();
  free_all_ais();
  unload_scenario_data();
  flush_loaded_sheets(0, 0);
  reset_creature_actions();
  clear_group();
}

void lay_out_items(int16_t zone) {
  // State 2 or more means the zone was entered before: the items return as prepare_leave_zone
  // stored them, and the placements are not laid out a second time.
  if (party.zone_state[zone] >= 2) {
    std::memcpy(ground_items, stored_zone_items[zone], sizeof ground_items);
    return;
  }
  for (const item_placement_record& p : loaded_zone.item_placements) {
    if (p.item_type < 0) continue;
    item_record item;
    item.item_type = p.item_type;
    item.charges = p.charges;
    if (item.charges == 0) {
      int16_t type_charges = get_item_type_charges(item);
      if (type_charges > 0) item.charges = type_charges;
    }
    item.flags = p.item_flags;
    item.augment = p.enhancement;
    // Only an item that found a place is entered in the ledger as made.
    if (place_item_in_zone(item, p.where.x, p.where.y, nullptr, false)) note_item_made(item, item_laid_out);
  }
}

// Placement n belongs to slot n + first_placed_slot, and the dead marks are kept by slot. The
// first pass rolls the respawn chance for creatures marked dead, except in a zone of state 3; the
// second spawns by the marks, so it has to come after.
void lay_out_creatures(int16_t zone) {
  for (int16_t n = 0; n < zone_creature_placement_count; ++n) {
    const creature_placement_record& p = loaded_zone.creature_placements[n];
    int16_t slot = static_cast<int16_t>(n + first_placed_slot);
    if (p.creature_type < 0 || !zone_creature_dead(zone, slot) || party.zone_state[zone] == 3)
      continue;
    if (random_range(1, 1, 100) < loaded_zone.respawn_chance && p.never_respawns == 0)
      set_zone_creature_dead(zone, slot, 1);
  }
  for (int16_t n = 0; n < zone_creature_placement_count; ++n) {
    const creature_placement_record& p = loaded_zone.creature_placements[n];
    // Respawn groups are left to check_random_spawns and hidden groups to activate_hidden_group.
    if (p.creature_type < 0 || p.respawn_group > 0 || p.hidden_group > 0) continue;
    if (zone_creature_dead(zone, static_cast<int16_t>(n + first_placed_slot))) continue;
    spawn_creature(n, -1);
  }
}

void lay_out_objects(int16_t zone) {
  for (int16_t n = 0; n < zone_object_placement_count; ++n) {
    const object_placement_record& p = loaded_zone.object_placements[n];
    if (p.object_type < 0) continue;
    // Broken either by the placement or by the party's flag for this object. Of starts_broken only
    // the low byte is tested: 0x0100 counts as whole.
    int16_t broken = ((p.starts_broken & 0xFF) != 0 || zone_object_flag(zone, n)) ? 1 : 0;
    // One byte longer than the field, so a name that fills all 12 bytes is passed on uncut.
    char script[zone_script_name_length + 1];
    copy_placement_script(script, sizeof script, p.script_name);
    if (!create_object(objects[n], p.object_type, p.where.x, p.where.y, broken, script)) continue;
    std::memcpy(objects[n].memory_cells, p.memory_cells, sizeof p.memory_cells);
  }
  clear_ground_marks();
}

// Placed creatures and the party's old boxes must not block the first
// rebuild; the party's boxes are left out for it.
void set_zone_blockage(int16_t entrance) {
  for (int n = 0; n < party_slot_count; ++n) creatures[n].ignore_collision = 1;
  rebuild_blockage_rects(whole_zone_rect);
  for (int n = 0; n < party_slot_count; ++n) creatures[n].ignore_collision = 0;
  // Needs the blockage just rebuilt, since each link is tested as a clear segment.
  build_nav_links();
  for (int x = 0; x < zone_size_tiles; ++x)
    for (int y = 0; y < zone_size_tiles; ++y) {
      // This writes the grid directly after the rebuild, so blockage and links are not recomputed
      // for these tiles as they would be through set_floor.
      uint8_t terrain = loaded_zone.terrain_grid[x][y];
      if (terrain >= 1 && terrain <= 70 && loaded_zone.floor_grid[x][y] < 6)
        loaded_zone.floor_grid[x][y] = 0;
    }
  const location& tile = loaded_zone.entrances[entrance];
  // The point lies a quarter of a tile in: default entrance 0 at tile (32, 8) gives (8256, 2112).
  // The entrance number times 16 is divided by 8 in place_party_at, so entrances 0..3 give
  // directions 0, 2, 4, 6.
  location p{tile.x * 256 + 64, tile.y * 256 + 64};
  if (!place_party_at(p.x, p.y, static_cast<int16_t>(entrance * 16)))
    fatal_error("Error! Couldn't place party when entering zone.");
  center_view_on(p.x, p.y);
}

}  // namespace

// A bad number or a failed read returns with the running zone still in place. Once
// clear_zone_records has run there is no way back, and a party that cannot be placed ends in
// fatal_error.
void enter_zone(int16_t zone, int16_t entrance) {
  // The number comes from a script or the world map; a zone or entrance
  // outside the campaign's tables enters nothing.
  if (!zone_in_range(zone) || entrance < 0 || entrance >= zone_entrance_count) return;
  stop_ambient_sounds();
  char tip[text_row_width];
  text(tip, tip_table, random_range(1, 1, tip_count));

  draw_loading_screen(5, "Clearing Data", tip);
  // Read before anything of the running zone goes: a zone that cannot be
  // read leaves the party where it is, and says why.
  if (const char* failure = read_zone_record(zone)) {
    free_loading_picture();
    print_line(failure, message_warning);
    choose_ambient_sound();
    return;
  }
  clear_zone_records();

  draw_loading_screen(10, "Loading Zone Data", tip);
  party.current_zone_num = zone;
  zone_entry_count++;

  draw_loading_screen(20, "Initializing Items", tip);
  lay_out_items(zone);

  draw_loading_screen(30, "Initializing Creatures", tip);
  lay_out_creatures(zone);

  draw_loading_screen(40, "Initializing Objects", tip);
  lay_out_objects(zone);

  draw_loading_screen(50, "Setting Blockage Arrays", tip);
  set_zone_blockage(entrance);

  draw_loading_screen(60, "Loading Zone Script", tip);
  create_zone_ai();

  draw_loading_screen(70, "Loading Dialogue Script", tip);
  create_zone_dialogue_ai();

  draw_loading_screen(80, "Loading Object Scripts", tip);
  // Broken objects exist on the map but get no script.
  for (int16_t n = 0; n < object_count; ++n)
    if (object_exists(objects[n]) && objects[n].broken == 0) create_object_ai(n);

  draw_loading_screen(90, "Preparing Graphics", tip);
  set_zone_weather(zone);
  flush_loaded_sheets(1, 0);
  free_idle_sounds();
  free_loading_picture();
  // The explored grid is cleared before the automap is restored; the other way round the restored
  // map would be lost.
  recompute_light_grid();
  clear_visible_grid();
  clear_explored_grid();
  update_party_vision();
  restore_automap();

  // Comes after the layout because lay_out_items reads 2 as visited before. A zone of state 1 is
  // laid out from its placements, becomes 2 here, and takes its stored items next time. With
  // clear_rule 0 it counts as cleared (3) at once.
  if (party.zone_state[zone] < 2) party.zone_state[zone] = 2;
  if (campaign.world_zones[zone].clear_rule == 0) party.zone_state[zone] = 3;

  char line[64];
  std::snprintf(line, sizeof line, "Now Entering: %.*s.", zone_name_length, loaded_zone.name);
  print_line(line, message_notice);

  view_center_tile = fine_to_tile(view_center.x, view_center.y);
  wait_ms(2000);
  reset_ambient_cooldown();
  choose_ambient_sound();
  int16_t first = first_living_pc();
  if (first >= 0) {
    const location& tile = creatures[first].position.tile;
    set_tutorial_hint(tip, tile.x, tile.y, 1);
  }
}

void prepare_leave_zone(int16_t exit) {
  int16_t zone = party.current_zone_num;
  // The save comes ahead of every change below, so it still holds the temporary creatures and the
  // old zone states.
  if (in_combat()) {
    print_line("Autosave: Left zone in combat mode. Couldn't autosave.", message_warning);
  } else {
    fill_save_header();
    capture_save_thumbnail();
    // save_game prints its own failure; only a game really saved is reported done.
    if (save_game("Autosave", autosave_slot)) print_line("Autosave: Done.", message_notice);
  }

  // Party members with a level of the decay status left do not cross into the next zone.
  for (int16_t n = 0; n < party_slot_count; ++n) {
    creature_record& c = creatures[n];
    if (!char_ok(n) || c.health < 0 || c.status_levels[temporary_creation_status] <= 0) continue;
    char line[96];
    std::snprintf(line, sizeof line, "%.*s collapses and disintegrates.", creature_name_length, c.name);
    print_line(line, message_ordinary);
    remove_dead_creature(c, true);
  }

  store_automap();
  if (!zone_in_range(zone)) return;
  const world_zone_entry_record& here = campaign.world_zones[zone];
  if (exit >= 0 && exit < zone_exit_count) {
    int16_t next = here.neighbours[exit];
    // Only states below 1 are raised, so a zone already entered or cleared keeps its 2 or 3. A
    // neighbour numbered 0 is passed over.
    if (next > 0 && next < max_zones && party.zone_state[next] < 1) party.zone_state[next] = 1;
  }

  struct reveal_rule {
    int16_t zone, by_exit_0, by_exit_2;
  };
  // Further zones that become known: leaving zone 35 by exit 0 reveals zone 16, by exit 2 zone 38.
  // Other exits reveal nothing here.
  static const reveal_rule reveals[] = {{35, 16, 38}, {37, 23, 43}, {78, 24, 44}};
  for (const reveal_rule& r : reveals) {
    if (r.zone != zone || (exit != 0 && exit != 2)) continue;
    int16_t shown = exit == 0 ? r.by_exit_0 : r.by_exit_2;
    if (party.zone_state[shown] == 0) party.zone_state[shown] = 1;
  }

  if (here.clear_rule == 0) {
    party.zone_state[zone] = 3;
  } else if (here.clear_rule == 2) {
    // Rule 2 clears this zone when a neighbour other than the one now left for has been entered.
    // Leaving by exit 1 while the zone through exit 3 has state 2 clears it; state 1, known but
    // not entered, does not.
    for (int e = 0; e < zone_exit_count; ++e) {
      int16_t other = here.neighbours[e];
      if (e == exit || other < 0 || other >= max_zones) continue;
      if (party.zone_state[other] > 1) {
        clear_zone(zone);
        break;
      }
    }
  }

  // The zone script's state 1 runs before the copy, so whatever it does to the ground items is
  // part of what lay_out_items brings back.
  run_zone_ai_state(1);
  std::memcpy(stored_zone_items[zone], ground_items, sizeof ground_items);
}

// True only when a zone was entered or the world map opened. Without a main character, or through
// an exit that leads nowhere, it returns before anything is saved or changed.
bool try_leave_zone(int16_t exit) {
  int16_t main = get_main_character();
  if (main < 0 || !zone_exit_leads_somewhere(exit)) return false;
  const RECT& main_box = creatures[main].position.box;
  for (int16_t n = 0; n < party_slot_count; ++n) {
    if (!char_ok(n)) continue;
    // The gap is measured between boxes, and 1536 units are 6 tiles. One member too far off stops
    // the whole party.
    if (rect_gap(creatures[n].position.box, main_box) > leave_gather_distance) {
      print_line("Leave Zone: You can't leave the zone until all of your creations", message_notice);
      print_line("  are standing near you.", message_notice);
      return false;
    }
  }
  const uint32_t entries = zone_entry_count;
  prepare_leave_zone(exit);
  leave_zone_by_exit(exit);
  // The outcome is read from its effects: a zone that could not be read leaves the counter as it
  // was, which gives false unless the world map is open.
  return zone_entry_count != entries || screen_mode == screen_world_map;
}

// Fills the slot of placement n; `near` names a creature to appear at instead of the placement's
// own point, and -1 means none.
bool spawn_creature(int16_t n, int16_t near) {
  if (n < 0 || n >= zone_creature_placement_count) {
    print_line("Error: Creature out of range spawned.", message_warning);
    return false;
  }
  int16_t slot = static_cast<int16_t>(n + first_placed_slot);
  // A slot whose creature is still there is refused, so callers can ask for a whole group again
  // without doubling its members.
  if (char_ok(slot)) return false;
  const creature_placement_record& p = loaded_zone.creature_placements[n];
  location at = p.where;
  if (near >= 0 && char_ok(near)) at = creatures[near].position.point;
  // An attitude index outside 0..5 from a damaged file takes the placement default.
  int16_t index = p.attitude_index >= 0 && p.attitude_index < 6 ? p.attitude_index : 1;
  if (!create_summoned_creature(at.x, at.y, p.creature_type, slot, placement_attitudes[index]))
    return false;
  creature_record& c = creatures[slot];
  const creature_type_record& type = scen_library.creature_types[c.type];
  // The placement's script wins over the type's default. With neither, the name stays as
  // create_summoned_creature left it.
  if (p.script_name[0] != 0)
    copy_placement_script(c.script_name, sizeof c.script_name, p.script_name);
  else if (type.cr_default_script[0] != 0)
    std::snprintf(c.script_name, sizeof c.script_name, "%s", type.cr_default_script);
  std::memcpy(c.memory_cells, p.memory_cells, sizeof p.memory_cells);
  // Each item has its own roll, which passes at or below the chance, so one creature may get
  // several of them or none.
  for (int i = 0; i < 6; ++i)
    if (type.cr_start_item[i] > 0 && random_range(1, 1, 100) <= type.cr_start_item_chance[i])
      give_and_equip_item_of_type(c, type.cr_start_item[i]);
  if (p.extra_item_1 > 0 && random_range(1, 1, 100) <= p.extra_item_1_chance)
    give_and_equip_item_of_type(c, p.extra_item_1);
  if (p.extra_item_2 > 0 && random_range(1, 1, 100) <= p.extra_item_2_chance)
    give_and_equip_item_of_type(c, p.extra_item_2);
  c.character_id = p.character_id;
  // Facings 0, 1, 2, 3 give 7, 1, 3, 5. The second + 8 and % 8 are for negative values: -4 gives
  // -1 % 8 = -1, which becomes 7.
  c.facing = static_cast<int16_t>(((2 * p.facing + 7) % 8 + 8) % 8);
  if (p.act_at_distance > 0) c.act_at_dist = 1;
  // Done last, when the script name, memory cells and items are already in the record.
  create_creature_ai(slot);
  return true;
}

void activate_hidden_group(int16_t group) {
  // Group 0 marks placements that are not hidden; without this test a call with 0 would spawn all
  // of those.
  if (group < 1) return;
  for (int16_t n = 0; n < zone_creature_placement_count; ++n) {
    const creature_placement_record& p = loaded_zone.creature_placements[n];
    if (p.creature_type >= 0 && p.hidden_group == group) spawn_creature(n, -1);
  }
}

// Attitudes below 4 become 10, while 4 and above stay as they are. The loop starts at
// first_placed_slot and so leaves the party out.
void make_zone_hostile() {
  for (int n = first_placed_slot; n < creature_count; ++n) {
    creature_record& c = creatures[n];
    if (creature_exists(c) && c.attitude < 4) c.attitude = 10;
  }
}

void check_random_spawns() {
  // Most calls end here: just one value of the roll goes on.
  if (random_range(1, 0, 15) != 10) return;
  int16_t main = get_main_character();
  if (main < 0) return;
  const location& tile = creatures[main].position.tile;
  if (max_axis_distance(last_spawn_check_loc.x, last_spawn_check_loc.y, tile.x, tile.y) < 3) return;
  // Noted even when nothing spawns below, so the party must move another 3 tiles before the next
  // check.
  last_spawn_check_loc = tile;
  for (int16_t n = 0; n < zone_creature_placement_count; ++n) {
    const creature_placement_record& p = loaded_zone.creature_placements[n];
    if (p.creature_type < 0 || p.respawn_group <= 0 || p.never_respawns != 0) continue;
    // Each placement rolls for itself, but one success brings its whole respawn group, so a group
    // with more members has more chances to appear.
    if (random_range(1, 1, 100) > p.spawn_chance) continue;
    location t = fine_to_tile(p.where.x, p.where.y);
    // The sight test covers the placement that won the roll; the rest of its group is spawned
    // without one.
    if (is_tile_visible(t.x, t.y) != 0) continue;
    for (int16_t m = 0; m < zone_creature_placement_count; ++m) {
      const creature_placement_record& q = loaded_zone.creature_placements[m];
      if (q.creature_type >= 0 && q.respawn_group == p.respawn_group && q.never_respawns == 0)
        spawn_creature(m, -1);
    }
  }
}

void send_home_departing_companions() {
  int16_t zone = party.current_zone_num;
  if (zone >= 40 && zone <= 52) return;
  for (int16_t n = 0; n < party_slot_count; ++n) {
    creature_record& c = creatures[n];
    if (!char_ok(n) || c.character_id < 890 || c.character_id > 899) continue;
    char line[96];
    std::snprintf(line, sizeof line, "%.*s has orders to return to the rebel camp should",
                  creature_name_length, c.name);
    print_line(line, message_notice);
    print_line("  you leave the Fens of Aziraph.", message_notice);
    remove_dead_creature(c, true);
  }
}

void build_nav_links() {
  // Cleared for all points, in use or not, so no link from the file or from before the rebuild
  // survives.
  for (nav_point_record& point : loaded_zone.nav_points) clear_nav_links(point);
  for (int16_t i = 0; i < nav_point_count; ++i) {
    nav_point_record& a = loaded_zone.nav_points[i];
    if (a.in_use <= 0) continue;
    // Each pair is tested once and entered on both sides. Lower numbers come first, so they get
    // the slots where a point has more than eight neighbours.
    for (int16_t j = static_cast<int16_t>(i + 1); j < nav_point_count; ++j) {
      nav_point_record& b = loaded_zone.nav_points[j];
      // The cheap distance test stands before the segment test, which then runs for few of the up
      // to 31125 pairs.
      if (b.in_use <= 0 || !nav_points_near(a, b, nav_link_range) || !nav_segment_clear(a, b))
        continue;
      add_nav_link(a, j);
      add_nav_link(b, i);
    }
  }
}

// Unlike build_nav_links this writes one side only: a partner within r gets its own turn in the
// outer loop, and writing both would enter the pair twice. A partner beyond r keeps its old links.
void relink_nav_points_near(int32_t x, int32_t y, int32_t r) {
  for (int16_t i = 0; i < nav_point_count; ++i) {
    nav_point_record& a = loaded_zone.nav_points[i];
    if (a.in_use <= 0 || max_axis_distance(a.where.x, a.where.y, x, y) > r) continue;
    clear_nav_links(a);
    for (int16_t k = 0; k < nav_point_count; ++k) {
      const nav_point_record& b = loaded_zone.nav_points[k];
      if (k == i || b.in_use <= 0 || !nav_points_near(a, b, nav_link_range) || !nav_segment_clear(a, b))
        continue;
      add_nav_link(a, k);
    }
  }
}

// The free spot for member n nearest to (x, y), searched ring by ring in
// 64-unit steps out to 16 tiles; false when there is none.
static bool nearest_free_spot(int16_t n, int32_t x, int32_t y, location& found) {
  constexpr int step = 64, rings = 64;
  // The first ring with a free spot ends the search, and distance decides only within that ring. A
  // corner of ring 3, about 4.2 steps away, is taken before a side of ring 4 at 4 steps.
  for (int r = 1; r <= rings; ++r) {
    int64_t best = -1;
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx) {
        if (dx != -r && dx != r && dy != -r && dy != r) continue;  // the ring only
        location spot{x + dx * step, y + dy * step};
        snap_location(spot);
        if (!in_walking_boundary(spot.x, spot.y) || !can_creature_stand_at(n, spot.x, spot.y)) continue;
        // Measured after snapping, from where the member would really stand.
        const int64_t d = int64_t(spot.x - x) * (spot.x - x) + int64_t(spot.y - y) * (spot.y - y);
        if (best < 0 || d < best) {
          best = d;
          found = spot;
        }
      }
    if (best >= 0) return true;
  }
  return false;
}

bool place_party_at(int32_t x, int32_t y, int16_t facing) {
  // A facing of 16 gives direction 2. look_at lies the opposite way from the reference point, so
  // the members face away from that direction.
  int16_t d = static_cast<int16_t>(facing / 8);
  location reference = step_in_direction(x, y, d, 20);
  location look_at = step_in_direction(x, y, d, -500);
  location spots[12];
  bool usable[12];
  for (int k = 0; k < 12; ++k) {
    spots[k] = offset_point_along_ray(reference.x, reference.y, x, y, 32 * arrival_along[k],
                                      32 * arrival_across[k]);
    snap_location(spots[k]);
    // The boundary is the same for the whole party and is tested once; whether a creature can
    // stand on a spot is tested per member below.
    usable[k] = in_walking_boundary(spots[k].x, spots[k].y);
  }
  bool placed_all = true;
  for (int16_t n = 0; n < party_slot_count; ++n) {
    if (!char_ok(n)) continue;
    set_pc_inactive(n, 0);
    bool placed = false;
    for (int k = 0; k < 12; ++k) {
      if (!usable[k] || !can_creature_stand_at(n, spots[k].x, spots[k].y)) continue;
      move_map_position_to(creatures[n].position, spots[k].x, spots[k].y);
      // A spot goes to one member only.
      usable[k] = false;
      placed = true;
      break;
    }
    // A crowded entrance: the nearest free spot instead.
    location spot;
    if (!placed && nearest_free_spot(n, x, y, spot)) {
      move_map_position_to(creatures[n].position, spot.x, spot.y);
      placed = true;
    }
    if (placed) face_point(n, look_at.x, look_at.y);
    placed_all = placed_all && placed;
  }
  // Members that did find a spot have already been moved when this returns false. An empty party
  // counts as placed.
  if (!placed_all) return false;
  // The boxes enter the blockage cells only when everyone has a final place.
  for (int n = 0; n < party_slot_count; ++n)
    if (char_ok(n)) rebuild_blockage_cells(creatures[n].position.box);
  return true;
}

// Gives the lowest used party slot, or -1 when there is none, which callers must test before
// indexing creatures.
int16_t first_living_pc() {
  for (int16_t n = 0; n < party_slot_count; ++n)
    if (creature_exists(creatures[n])) return n;
  return -1;
}

void reset_creature_actions() {
  item_used_on_object = -1;
  // Covers the party's slots too, which clear_zone_records otherwise leaves in place, so no action
  // begun in the old zone runs on in the new one.
  for (int16_t n = 0; n < creature_count; ++n) {
    creatures[n].item_in_use = -1;
    stop_creature_action(n);
  }
  clear_sound_queue();
}
