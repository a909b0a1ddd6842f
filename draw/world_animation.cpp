/*
 * Steps the small effects of the world (status bars, dropped items, missile trails, particles) and
 * the interface's slower ticks. A particle is made in two stages: a roll function draws its
 * chance, place and height into a record, and a launcher turns that record into a missile. Trails
 * and particles share the missile slots, so the order of calls in animate_world decides which get
 * the free ones first: trails, then terrain and objects, then weather.
 */
#include "draw/world_animation.h"

#include "core/geometry.h"
#include "core/items.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/numbers.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/projection.h"
#include "core/scenario_library.h"
#include "core/settings.h"
#include "core/vision.h"
#include "core/zone.h"
#include "creatures/actions.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/missiles.h"
#include "draw/map_view.h"
#include "ui/action_bar.h"
#include "ui/choice_dialog.h"
#include "ui/inventory_screen.h"
#include "ui/talk_screen.h"
#include "ui/window_slots.h"

namespace {

struct ambient_row {
  int16_t chance;      // 1 in chance; 0 never
  int16_t projectile;
  int16_t height;
  int16_t spread;      // one coordinate lowered by 0..spread; 0 none
  int16_t both;        // both coordinates lowered by 0..both
};

// Indexed by trait. Displacements are in map points, 256 to a tile, so a spread of 64 is a quarter
// of a tile.
constexpr ambient_row ambient_rows[15] = {
    {0, -1, 0, 0, 0},     {33, 83, 25, 0, 0},   {33, 84, 25, 64, 0},  {33, 84, 25, 128, 0},
    {33, 87, 25, 64, 0},  {33, 87, 25, 128, 0}, {17, 81, 25, 64, 0},  {17, 81, 25, 128, 0},
    {33, 105, 25, 64, 0}, {33, 105, 25, 128, 0}, {33, 100, 25, 64, 0}, {33, 100, 25, 128, 0},
    {13, 103, 25, 64, 0}, {9, 103, 20, 0, 128},  {65, 103, 20, 0, 256},
};

struct weather_row {
  int16_t projectile;  // -1 no particles
  bool covered_floors_skip;
};

constexpr weather_row weather_rows[7] = {{-1, false}, {130, false}, {130, true}, {131, true},
                                         {-1, false}, {132, false}, {185, false}};

// The weather's own extra chance on the calls that pass the coin flip.
bool weather_gate(int16_t weather) {
  // Together with the coin flip, weather 1 passes 1 time in 34, weather 3 1 in 5, and 5 and 6 1 in
  // 40. Weather 2 has no further gate.
  switch (weather) {
    case 1:
      return random_range(1, 0, 16) == 16;
    case 3:
      return random_range(1, 0, 4) >= 3;
    case 5:
    case 6:
      return random_range(1, 1, 20) == 10;
    default:
      return true;
  }
}

// Ambient and weather particles are missiles with no shooter; with every
// missile slot in use none is made.
void launch_particle_missile(const ambient_particle_record& p) {
  launch_missile_at(-1, p.projectile, p.x, p.y, nullptr, 0, p.height, 0, 0, 0);
}

// A missile that has flown more than two steps may shed a trail missile.
void shed_missile_trails() {
  for (int16_t i = 0; i < missile_count; ++i) {
    const missile_record& m = missiles[i];
    if (!missile_exists(m) || m.type >= scen_type_count) continue;
    const projectile_type_record& type = scen_library_2.projectile_types[m.type];
    if (type.proj_particle_shedded < 0 || m.steps <= 2) continue;
    // The roll runs from 0 to 100, so a shed chance of 30 passes on 30 of 101 values.
    if (random_range(1, 0, 100) < type.proj_shed_chance) shed_missile_from(-1, i, type.proj_particle_shedded);
  }
}

bool tile_seen_now(int x, int y) { return is_tile_visible(x, y) >= 2; }

}  // namespace

bool roll_ambient_particle(int16_t type, int32_t x, int32_t y, ambient_particle_record& out) {
  if (type < 0 || type >= 15) return false;
  const ambient_row& row = ambient_rows[type];
  // The roll must be able to reach 4, so a chance of 1 to 4 in the table would give no particles.
  // On false, out is left as it was.
  if (row.chance <= 0 || random_range(1, 0, row.chance - 1) != 4) return false;
  if (row.spread > 0) {
    if (random_range(1, 0, 1) == 0)
      x -= random_range(1, 0, row.spread);
    else
      y -= random_range(1, 0, row.spread);
  }
  if (row.both > 0) {
    x -= random_range(1, 0, row.both);
    y -= random_range(1, 0, row.both);
  }
  out = {row.projectile, x, y, row.height};
  return true;
}

void emit_particle_by_type(int16_t type, int32_t x, int32_t y) {
  ambient_particle_record particle;
  if (roll_ambient_particle(type, x, y, particle)) launch_particle_missile(particle);
}

void emit_ambient_particles() {
  if (settings.fast_graphics >= 1) return;
  const int radius = get_view_radius_tiles();
  const int cx = view_center_tile.x, cy = view_center_tile.y;
  for (int x = cx - radius; x <= cx + radius; ++x) {
    for (int y = cy - radius; y <= cy + radius; ++y) {
      // The view can reach past the zone's edge, so the bounds are tested before the grid is
      // indexed.
      if (x < 0 || x >= zone_size_tiles || y < 0 || y >= zone_size_tiles || !tile_seen_now(x, y)) continue;
      const int t = loaded_zone.terrain_grid[x][y];
      // The start is three quarters into the tile, since a roll can only lower it. Tile 10 begins
      // at 2560 and the start is 2752, so a spread of 128 goes no lower than 2624 and stays in the
      // tile.
      emit_particle_by_type(scen_library.terrain_types[t].tr_terrain_trait, x * 256 + 192, y * 256 + 192);
    }
  }
  for (const object_record& o : objects) {
    if (!object_exists(o) || o.broken != 0) continue;
    const int16_t trait = scen_library_2.object_types[o.object_type].ob_object_trait;
    // Objects pass an extra 1 in 4 before the trait's own chance: trait 1 comes to 1 in 132 per
    // call, against 1 in 33 for terrain.
    if (trait <= 0 || random_range(1, 0, 3) != 0) continue;
    const map_position_record& at = o.map_position;
    if (max_axis_distance(at.tile.x, at.tile.y, cx, cy) > radius || !is_box_visible_to_party(at.box, 1)) continue;
    const location c = rect_center(at.box);
    emit_particle_by_type(trait, c.x, c.y);
  }
}

bool roll_weather_particle(ambient_particle_record& out) {
  if (settings.fast_graphics > 0 || random_range(1, 0, 1) == 0) return false;
  const int16_t weather = party.weather;
  // The range test must come before the table lookups. The gate is last, so its roll is spent only
  // on weather that has particles.
  if (weather < 0 || weather >= 7 || weather_rows[weather].projectile < 0 || !weather_gate(weather)) return false;
  const int d = get_view_radius_tiles() - 2;
  int x = 0, y = 0;
  // Two tries to hit a tile in sight. With a view radius of 8, d is 6 and x falls between 4 below
  // the centre and 8 above it.
  for (int attempt = 0; attempt < 2; ++attempt) {
    x = view_center_tile.x + d - random_range(1, 0, 2 * d) + 2;
    y = view_center_tile.y + d - random_range(1, 0, 2 * d) + 2;
    if (tile_seen_now(x, y)) break;
    if (attempt == 1) return false;
  }
  if (weather_rows[weather].covered_floors_skip && floor_blocks_weather_effects(x, y)) return false;
  const int32_t px = x * 256 + 64 * random_range(1, 0, 3);
  const int32_t py = y * 256 + 64 * random_range(1, 0, 3);
  out = {weather_rows[weather].projectile, px, py, 600};
  return true;
}

void emit_weather_particles() {
  ambient_particle_record particle;
  if (roll_weather_particle(particle)) launch_particle_missile(particle);
}

void animate_world() {
  for (int16_t n = 0; n < party_slot_count; ++n)
    if (char_ok(n)) step_displayed_bars(creatures[n]);
  for (item_record& item : ground_items)
    if (item_exists(item)) update_item_drop(item);
  shed_missile_trails();
  emit_ambient_particles();
  emit_weather_particles();
}

void run_animation_tick() {
  count_down_button_presses();
  step_talk_fade();
  if (game_mode == mode_inventory) animate_pack_sparkles();
}

void run_second_tick() {
  for (int16_t n = 0; n < creature_count; ++n)
    if (creature_exists(creatures[n])) update_status_auras(n);
  // Auras are updated in every mode, but a quest dialog waits until no mode is active.
  if (game_mode != mode_none) return;
  for (int16_t q = 0; q < quest_count; ++q) {
    if (party.quest_state[q] != 1) continue;
    // The state moves on before the dialog opens, so the next tick does not open it again. One
    // quest is handled per tick: with 3 and 7 both at 1, 3 is shown now and 7 waits for a later
    // tick.
    party.quest_state[q] = 2;
    open_choice_dialog(7, q);
    return;
  }
}
