// The world animation step on the headless clock: the party's bars easing,
// dropped items settling and coins picked up when the party walks onto them,
// ambient and weather particle rolls, and the one-second tick's quest notice.
#include <gtest/gtest.h>

#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/projection.h"
#include "core/settings.h"
#include "core/vision.h"
#include "core/zone.h"
#include "creature_test_support.h"
#include "creatures/missiles.h"
#include "draw/map_view.h"
#include "draw/world_animation.h"
#include "ui/message_area.h"
#include "ui/window_slots.h"

namespace {

// The base fixture is set up first and torn down last, so the zone, view and weather set here lie
// on top of its state. The view centre at tile 32, 32 keeps the tiles around it well inside the
// zone.
struct WorldAnimation : creature_world {
  void SetUp() override {
    creature_world::SetUp();
    settings.fast_graphics = 0;
    party.weather = 0;
    loaded_zone = zone_record();
    init_short_rect(loaded_zone.walking_boundary, 0, 0, 63, 63);
    SetRect(&screen_rect, 0, 0, 1024, 768);
    view_center_tile = {32, 32};
    clear_visible_grid();
    clear_message_area();
    game_mode = 0;
    // A fixed seed makes the random rolls, and so the counts checked below, the same on every run.
    seed_random(5);
  }
  void TearDown() override {
    clear_visible_grid();
    party.weather = 0;
    game_mode = 0;
    loaded_zone = zone_record();
    creature_world::TearDown();
  }
};

TEST_F(WorldAnimation, ThePartysBarsEaseToTheirValues) {
  creature_record& c = occupy(0, 0, 0, "Ann");
  c.max_health = 100;
  c.health = 40;
  c.shown_health = 100;
  c.max_energy = 50;
  c.energy = 50;
  c.shown_energy = 0;
  animate_world();
  // One step must go only part of the way, and the later hundred must land exactly on the values,
  // with no rounding remainder left.
  EXPECT_LT(c.shown_health, 100);
  EXPECT_GT(c.shown_health, 40);
  EXPECT_GT(c.shown_energy, 0);
  for (int i = 0; i < 100; ++i) animate_world();
  EXPECT_EQ(c.shown_health, 40);
  EXPECT_EQ(c.shown_energy, 50);
  creature_record& other = occupy(9, 0, 10, "Wolf");
  other.max_health = 100, other.health = 10, other.shown_health = 100;
  animate_world();
  EXPECT_EQ(other.shown_health, 100) << "only party members' bars ease";
}

TEST_F(WorldAnimation, ADroppedItemSettlesAndCoinsArePickedUpWhenThePartyWalksOntoThem) {
  scen_library.item_types[1].it_variety = item_variety_money;
  scen_library.item_types[1].it_value = 1;
  scen_library.item_types[5].it_variety = 9;
  creature_record& c = occupy(0, 0, 0, "Ann");
  // Parked about 38 tiles away, the party cannot take the coins before they have settled.
  move_map_position_to(c.position, 12000, 12000);
  ASSERT_TRUE(drop_new_item_at(1, 2048, 2048, false, 30));
  ASSERT_TRUE(drop_new_item_at(5, 2560, 2048, false, 1));
  // The drops are found by index, which relies on the ground list being empty so that they take
  // entries 0 and 1 in order.
  item_record& coins = ground_items[0];
  item_record& sword = ground_items[1];
  // The bounce shares the flags byte with other bits. OR sets it to 20 only because those bits are
  // still zero after the drop.
  coins.flags = uint8_t(coins.flags | (20 << item_bounce_shift));
  sword.flags = uint8_t(sword.flags | (20 << item_bounce_shift));
  for (int i = 0; i < 10; ++i) animate_world();
  // One is lost per step, 20 - 10 = 10. The 30 steps below are more than are left, so they also
  // show that it stops at 0.
  EXPECT_EQ(get_item_bounce(sword), 10);
  // This is 52 units from the coins on each axis but 460 from the sword in x.
  move_map_position_to(c.position, 2100, 2100);  // the party walks onto the pile
  for (int i = 0; i < 30; ++i) animate_world();
  EXPECT_EQ(get_item_bounce(sword), 0);
  EXPECT_TRUE(item_exists(sword));
  EXPECT_FALSE(item_exists(coins));
  EXPECT_GE(party.coins, 30);
  construct_scen_library();
}

TEST_F(WorldAnimation, AmbientTraitsByTheTable) {
  const struct {
    int16_t type;
    int in;  // 1 in this many; 0 never
    int16_t projectile, height;
    int spread_x, spread_y;  // how far a coordinate may be lowered
  } cases[] = {
      {0, 0, -1, 0, 0, 0},       {1, 33, 83, 25, 0, 0},     {3, 33, 84, 25, 128, 128},
      {6, 17, 81, 25, 64, 64},   {9, 33, 105, 25, 128, 128}, {12, 13, 103, 25, 64, 64},
      {13, 9, 103, 20, 128, 128}, {14, 65, 103, 20, 256, 256}, {15, 0, -1, 0, 0, 0},
      {-1, 0, -1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // Seeding again for each row keeps its count independent of the rows before it.
    seed_random(3);
    int made = 0;
    const int calls = 20000;
    for (int i = 0; i < calls; ++i) {
      ambient_particle_record p;
      if (!roll_ambient_particle(c.type, 5000, 6000, p)) continue;
      ++made;
      EXPECT_EQ(p.projectile, c.projectile) << c.type;
      EXPECT_EQ(p.height, c.height) << c.type;
      EXPECT_LE(p.x, 5000);
      // A spread only ever lowers a coordinate, so 5000 and 6000 are the upper limits.
      EXPECT_GE(p.x, 5000 - c.spread_x) << c.type;
      EXPECT_LE(p.y, 6000);
      EXPECT_GE(p.y, 6000 - c.spread_y) << c.type;
      if (c.type != 13 && c.type != 14) {
        EXPECT_TRUE(p.x == 5000 || p.y == 6000) << "one coordinate moves";
      }
    }
    if (c.in == 0) {
      EXPECT_EQ(made, 0) << c.type;
    } else {
      // For 1 in 33 about 606 are expected, and the margin of 606 / 4 + 10 = 161 accepts 445 to
      // 767.
      EXPECT_NEAR(made, calls / c.in, calls / c.in / 4 + 10) << c.type;
    }
  }
}

TEST_F(WorldAnimation, WeatherFallsOnSeenTilesNearTheViewAndNotOnCoveredFloors) {
  const int d = get_view_radius_tiles() - 2;
  for (int x = 0; x < zone_size_tiles; ++x)
    for (int y = 0; y < zone_size_tiles; ++y) visible_grid[x][y] = 2;
  const struct {
    int16_t weather;
    int in;  // about one call in this many
    int16_t projectile;
  } cases[] = {{0, 0, -1}, {4, 0, -1}, {1, 34, 130}, {2, 2, 130}, {3, 5, 131}, {5, 40, 132}, {6, 40, 185}};
  for (const auto& c : cases) {
    party.weather = c.weather;
    seed_random(9);
    int made = 0;
    const int calls = 20000;
    for (int i = 0; i < calls; ++i) {
      ambient_particle_record p;
      if (!roll_weather_particle(p)) continue;
      ++made;
      EXPECT_EQ(p.projectile, c.projectile);
      EXPECT_EQ(p.height, 600);
      const int tx = p.x / 256, ty = p.y / 256;
      // Positions have 256 units to a tile. The area reaches d tiles to each side of the view
      // centre, moved two tiles towards higher x and y.
      EXPECT_GE(tx, 32 - d + 2);
      EXPECT_LE(tx, 32 + d + 2);
      EXPECT_GE(ty, 32 - d + 2);
      EXPECT_LE(ty, 32 + d + 2);
      // Particles start on quarter tiles, 64 units apart.
      EXPECT_EQ(p.x % 64, 0);
    }
    if (c.in == 0) {
      EXPECT_EQ(made, 0) << c.weather;
    } else {
      EXPECT_NEAR(made, calls / c.in, calls / c.in / 4 + 10) << c.weather;
    }
  }
  // Rain keeps off covered floors; a light weather falls on them.
  for (int x = 0; x < zone_size_tiles; ++x)
    for (int y = 0; y < zone_size_tiles; ++y) loaded_zone.floor_grid[x][y] = 100;
  ambient_particle_record p;
  party.weather = 2;
  int rain = 0, snow = 0;
  // Adding the bool counts the hits. At 1 in 2 open ground would give about 1000, so 0 is no
  // accident; the light weather, at 1 in 34, needs the longer loop.
  for (int i = 0; i < 2000; ++i) rain += roll_weather_particle(p);
  party.weather = 1;
  for (int i = 0; i < 20000; ++i) snow += roll_weather_particle(p);
  EXPECT_EQ(rain, 0);
  EXPECT_GT(snow, 0);
  // Unseen tiles get none, and fast graphics turns weather off.
  for (int x = 0; x < zone_size_tiles; ++x)
    for (int y = 0; y < zone_size_tiles; ++y) loaded_zone.floor_grid[x][y] = 1;
  // The floors are open again and it rains, so only the cleared visible grid can stop the
  // particles. After that the grid is restored and only fast graphics can.
  party.weather = 2;
  clear_visible_grid();
  for (int i = 0; i < 2000; ++i) EXPECT_FALSE(roll_weather_particle(p));
  for (int x = 0; x < zone_size_tiles; ++x)
    for (int y = 0; y < zone_size_tiles; ++y) visible_grid[x][y] = 2;
  settings.fast_graphics = 1;
  for (int i = 0; i < 2000; ++i) EXPECT_FALSE(roll_weather_particle(p));
}

TEST_F(WorldAnimation, TheSecondTickAnnouncesOneNewQuestWhenNoWindowIsOpen) {
  party.quest_state[4] = 1;
  party.quest_state[9] = 1;
  game_mode = mode_inventory;
  run_second_tick();
  EXPECT_EQ(party.quest_state[4], 1) << "waits for the window to close";
  game_mode = 0;
  run_second_tick();
  // State 1 waits for its notice and 2 has had it. The lower quest number goes first, and the
  // notice's own game_mode then holds back quest 9 like any open window.
  EXPECT_EQ(party.quest_state[4], 2);
  EXPECT_EQ(party.quest_state[9], 1) << "one a second";
  EXPECT_NE(game_mode, 0) << "the notice opened";
}

int missiles_in_use() {
  int n = 0;
  for (const missile_record& m : missiles) n += missile_exists(m);
  return n;
}

TEST_F(WorldAnimation, AmbientParticlesFlyAsMissilesWhileSlotsAreFree) {
  clear_all_missiles();
  scen_library.terrain_types[7].tr_terrain_trait = 13;  // 1 in 9, both coordinates spread
  for (int x = 30; x <= 34; ++x)
    for (int y = 30; y <= 34; ++y) loaded_zone.terrain_grid[x][y] = 7, visible_grid[x][y] = 2;
  for (int i = 0; i < 20; ++i) emit_ambient_particles();
  const int made = missiles_in_use();
  // 25 tiles over 20 passes at 1 in 9 give about 55, well inside these limits.
  EXPECT_GT(made, 20);
  EXPECT_LT(made, 100);
  for (const missile_record& m : missiles) {
    if (missile_exists(m)) {
      EXPECT_EQ(m.type, 103);
    }
  }
  // Nothing steps the missiles here, so none leaves the table, and some 1100 more particles
  // compete for the slots.
  for (int i = 0; i < 400; ++i) emit_ambient_particles();
  EXPECT_EQ(missiles_in_use(), missile_count) << "a full table takes no more";
  clear_all_missiles();
  settings.fast_graphics = 1;
  for (int i = 0; i < 50; ++i) emit_ambient_particles();
  EXPECT_EQ(missiles_in_use(), 0);
  // A broken object never emits.
  settings.fast_graphics = 0;
  loaded_zone = zone_record();
  scen_library_2.object_types[3].ob_object_trait = 13;
  objects[0].object_type = 3;
  objects[0].broken = 1;
  // The object stands on tile 32, 32, which is still marked visible. Being broken is thus the only
  // thing that keeps its trait, the same 1 in 9, from emitting.
  place_map_position(objects[0].map_position, 32 * 256, 32 * 256, 64, 64, 40, 40);
  for (int i = 0; i < 200; ++i) emit_ambient_particles();
  EXPECT_EQ(missiles_in_use(), 0);
  construct_scen_library();
  construct_scen_library_2();
  reset_all_objects();
}

TEST_F(WorldAnimation, AMissileShedsItsTrailAfterItsSecondStep) {
  clear_all_missiles();
  projectile_type_record& bolt = scen_library_2.projectile_types[20];
  bolt.proj_particle_shedded = 21;
  bolt.proj_shed_chance = 101;  // every step
  scen_library_2.projectile_types[21].proj_flight_type = 3;
  // Slot 5 leaves slot 0 as the first free one, which is where the shed particle is looked for
  // below.
  missiles[5].type = 20;
  missiles[5].steps = 2;
  place_map_position(missiles[5].position, 4000, 4000, 64, 64, 10, 10);
  animate_world();
  EXPECT_EQ(missiles_in_use(), 1) << "not before its third step";
  // The step count is set by hand, so the check does not depend on how the step before changed it.
  missiles[5].steps = 3;
  animate_world();
  ASSERT_EQ(missiles_in_use(), 2);
  EXPECT_EQ(missiles[0].type, 21);
  bolt.proj_shed_chance = 0;
  animate_world();
  EXPECT_EQ(missiles_in_use(), 2) << "no chance, no trail";
  clear_all_missiles();
  construct_scen_library_2();
}

}  // namespace

