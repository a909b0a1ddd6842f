// A whole map frame of the demo's wood from the software renderer, compared
// exactly with tests/golden: a terrified goblin with its aura, a warrior's
// walk circle on the grass, and rain falling between the trees. To accept a
// change on purpose, run with KV5_REGENERATE_GOLDEN=1.
#include <gtest/gtest.h>

#include "core/game_window.h"
#include "core/items.h"
#include "core/numbers.h"
#include "core/objects.h"
#include "core/projection.h"
#include "core/settings.h"
#include "core/vision.h"
#include "creatures/creature_particles.h"
#include "creatures/missiles.h"
#include "creatures/sfx.h"
#include "demo_campaign_fixture.h"
#include "draw/draw_layer.h"
#include "draw/draw_list.h"
#include "draw/ground_marks.h"
#include "draw/interface_pictures.h"
#include "draw/map_view.h"
#include "draw/particles.h"
#include "draw/pictures.h"
#include "draw/sheet_cache.h"
#include "draw_test_support.h"

namespace {

// One map scene is built by hand in the shared world state, run forward a fixed number of steps
// and compared as a single frame. The fixture clears objects, missiles, effects and ground marks,
// then fixes the clock and the random seed so that the scene comes out the same on each run. The
// test lays the ground and light, aims the view, places creatures and marks, ages the particles
// and rain, and only then draws. Teardown releases the pictures and wipes the world state before
// the base fixture's own teardown.
struct DrawGoldenWorld : demo_campaign_fixture {
  void SetUp() override {
    demo_campaign_fixture::SetUp();
    open_draw_test_window();
    use_generated_art();
    set_default_settings(settings);
    reset_draw_state();
    for (ptk_picture** slot : pictures) {
      free_pict(*slot);
      ASSERT_TRUE(load_pict(*slot, number_of(slot), 0));
    }
    loaded_sheet_count = 0;
    clear_loaded_sheets();
    flush_loaded_sheets(0, 0);
    loaded_zone = zone_record();
    reset_all_objects();
    clear_all_missiles();
    clear_all_sfx();
    clear_ground_marks();
    for (item_record& g : ground_items) construct_item(g);
    // Seeding comes last, so random numbers used up earlier in the setup cannot shift the sequence
    // the scene gets.
    now_ms = 50000;
    seed_random(21);
  }
  void TearDown() override {
    flush_loaded_sheets(0, 0);
    for (int i = 0; i < 2; i++) free_pict(loaded_sheets[i].picture);
    loaded_sheet_count = 0;
    for (ptk_picture** slot : pictures) free_pict(*slot);
    clear_all_missiles();
    clear_ground_marks();
    clear_visible_grid();
    clear_explored_grid();
    loaded_zone = zone_record();
    now_ms = 0;
    demo_campaign_fixture::TearDown();
  }
  // These are the addresses of the global picture pointers, so one loop can free and reload the
  // globals themselves. number_of tells them apart by address, and interface_graphic is the one
  // that falls through to 133.
  ptk_picture** pictures[5] = {&particle_graphic, &effects_graphic, &sparkle_graphic, &glow_picture,
                               &interface_graphic};
  int16_t number_of(ptk_picture** slot) {
    if (slot == &particle_graphic) return 134;
    if (slot == &effects_graphic) return 300;
    if (slot == &sparkle_graphic) return 301;
    if (slot == &glow_picture) return 135;
    return 133;
  }
  // Positions are in 256ths of a tile, so 33 * 256 is the edge of tile 33 and adding 128 reaches
  // its middle. The icon size comes from the graphic template of the creature's type, so that type
  // must exist in scen_library. The caller sets number and status itself.
  static creature_record& stand(int16_t slot, int16_t type, int16_t attitude, int x, int y, int16_t facing) {
    creature_record& c = creatures[slot];
    c.type = type;
    c.attitude = attitude;
    c.facing = facing;
    const graphic_template_record& t = scen_library.graphic_templates[scen_library.creature_types[type].cr_graphic.template_num];
    place_map_position(c.position, x, y, 64, 64, t.tmp_icon_width, t.tmp_icon_height);
    return c;
  }
};

TEST_F(DrawGoldenWorld, AuraWalkCircleAndRainInTheWood) {
  for (int x = 0; x < zone_size_tiles; ++x)
    for (int y = 0; y < zone_size_tiles; ++y) {
      loaded_zone.floor_grid[x][y] = 1;
      visible_grid[x][y] = 2;
      explored_grid[x][y] = 1;
    }
  for (const location t : {location{29, 30}, location{34, 29}, location{30, 35}, location{35, 34}, location{27, 33}})
    loaded_zone.terrain_grid[t.x][t.y] = 91;
  recompute_light_grid();
  SetRect(&screen_rect, 0, 0, 1024, 768);
  screen_center = {512, 384};
  // The view centre is given twice, in fine units and in tiles, and the two must agree: 32 * 256 +
  // 128 is the middle of tile 32.
  center_view_on(32 * 256 + 128, 32 * 256 + 128);
  view_center_tile = {32, 32};

  creature_record& goblin = stand(8, 62, 10, 33 * 256, 32 * 256, 6);
  goblin.number = 8;
  goblin.status_levels[7] = 5;  // terror: the kind-8 aura
  for (int i = 0; i < 3; ++i) add_particle_pattern(8, 8, 8, 1, 0);
  creature_record& warrior = stand(0, 44, 0, 31 * 256, 32 * 256 + 128, 2);
  warrior.number = 0;
  make_ground_mark_for_creature(0, 31 * 256 + 64, 33 * 256 + 128, walk_circle_mark, 32);
  // Eighty steps of 32 ms move the clock from 50000 to 52560. It advances before the particles are
  // updated in each step.
  for (int step = 0; step < 80; ++step) {
    now_ms += 32;
    for (particle_record& p : goblin.particles) update_particle(p);
  }
  for (int i = 0; i < 6; ++i) age_all_ground_marks();
  // The multipliers 5 and 7 scatter the drops over tiles 26 to 38 across and 27 to 37 down. Drop
  // 3, for example, starts at x 28 * 256 + 192, y 37 * 256. Drop i then flies 3 * i updates, from
  // 0 to 39, so the frame catches the rain at different stages.
  for (int i = 0; i < 14; ++i) {
    const int x = (26 + (i * 5) % 13) * 256 + 64 * (i % 4);
    const int y = (27 + (i * 7) % 11) * 256 + 64 * ((i / 4) % 4);
    const int16_t slot = launch_missile_at(-1, 131, x, y, nullptr, 0, 600, 0, 0, 0);
    ASSERT_GE(slot, 0);
    for (int s = 0; s < 3 * i; ++s) update_missile_flight(slot);
  }

  // The floor goes first so that creatures, trees and rain are painted over it, and the draw list
  // must be built before draw_map_things.
  begin_test_frame();
  draw_floor_tiles();
  build_draw_list();
  draw_map_things();
  end_test_frame();
  compare_with_golden("world_wood_aura_circle_rain");
  for (int n : {0, 8}) construct_creature(creatures[n]), creatures[n].number = int16_t(n);
}

}  // namespace
