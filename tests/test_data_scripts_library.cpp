/*
 * Each test either feeds small records to a scenario library helper or constructs the libraries
 * afresh, then compares the outcome with fixed values. The first two tests are tables, so a new
 * case is one more row or one more entry in both arrays. The third must construct the libraries
 * before it reads any entry.
 */
#include <gtest/gtest.h>

#include "core/scenario_library.h"

namespace {

TEST(data_scripts_library, terrain_footprint) {
  const struct {
    RECT rect1, rect2, expect;
    // True when the footprint comes out as the plain 256 by 256 tile, either because no rectangle
    // counted or, as in the last row, because one covers exactly that tile.
    bool whole_tile;
  } rows[] = {
      {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 256, 256}, true},
      {{32, 48, 200, 220}, {0, 0, 0, 0}, {32, 48, 200, 220}, false},
      // Only the second set: the whole tile grows to cover it.
      {{0, 0, 0, 0}, {32, 32, 300, 300}, {0, 0, 300, 300}, false},
      {{32, 32, 64, 64}, {128, 16, 192, 80}, {32, 16, 192, 80}, false},
      // A right edge of 0 or less leaves a rectangle out.
      {{10, 10, 0, 90}, {-40, 0, -1, 50}, {0, 0, 256, 256}, true},
      {{0, 0, 256, 256}, {0, 0, 0, 0}, {0, 0, 256, 256}, true},
  };
  for (const auto& r : rows) {
    terrain_type_record t;
    t.tr_block_rect1 = r.rect1;
    t.tr_block_rect2 = r.rect2;
    RECT f = get_terrain_footprint(t);
    EXPECT_EQ(f.left, r.expect.left);
    EXPECT_EQ(f.top, r.expect.top);
    EXPECT_EQ(f.right, r.expect.right);
    EXPECT_EQ(f.bottom, r.expect.bottom);
    EXPECT_EQ(has_default_terrain_footprint(t), r.whole_tile);
  }
}

TEST(data_scripts_library, ability_range_class) {
  const int16_t kinds[] = {-5, -1, 0, 1, 2, 3, 4, 10, 21, 24};
  // Pairs with kinds by index: negatives give -1, 0 gives 0, 1 to 3 give 1, and the tested values
  // from 4 up give 2.
  const int16_t classes[] = {-1, -1, 0, 1, 1, 1, 2, 2, 2, 2};
  for (int i = 0; i < 10; i++) {
    ability_type_record a;
    a.ab_abil_type = kinds[i];
    EXPECT_EQ(get_ability_range_class(a), classes[i]) << kinds[i];
  }
}

TEST(data_scripts_library, undefined_entries_hold_their_defaults) {
  construct_scen_library();
  construct_scen_library_2();
  const creature_type_record& c = scen_library.creature_types[200];
  EXPECT_STREQ(c.cr_name, "Unused");
  EXPECT_EQ(c.cr_max_health, 1);
  EXPECT_EQ(c.cr_default_courage, 100);
  EXPECT_EQ(c.cr_size[0], 64);
  EXPECT_EQ(c.cr_size[1], 64);
  for (const attack_slot& a : c.cr_abil) EXPECT_EQ(a.abil_num, -1);
  for (int i = 0; i < 6; i++) {
    EXPECT_EQ(c.cr_start_item[i], -1);
    EXPECT_EQ(c.cr_start_item_chance[i], 100);
  }
  const item_type_record& it = scen_library.item_types[499];
  EXPECT_EQ(it.it_weight, 1);
  EXPECT_EQ(it.it_level, 1);
  EXPECT_EQ(it.it_ability, -1);
  EXPECT_EQ(it.it_which_icon_inven, 1);
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(it.it_stats_to_affect[i], -1);
    EXPECT_EQ(it.it_pet_stats_addition[i], -1);
  }
  graphic_record g;
  EXPECT_FALSE(graphic_record_unset(g));  // template 0, sheet 0 is picture 1000
  g.sheet = -1;
  EXPECT_TRUE(graphic_record_unset(g));
  g.sheet = 0;
  // With the sheet back at 0, -1 in both adjustments still leaves the graphic set.
  g.coloradj = -1;
  g.appearadj = -1;
  EXPECT_FALSE(graphic_record_unset(g));
}

}  // namespace
