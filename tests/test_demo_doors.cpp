// The demo's doors, chests, levers and forge as a click on the map finds them:
// with the hero on the tile from which the party comes, the thing is seen and
// the pointer over it picks it. A door whose box is seen only through its
// corners must stand on the wall's outer edge, or the walls beside it hide
// every corner and no click ever reaches it.
#include <gtest/gtest.h>

#include <ostream>

#include "core/objects.h"
#include "core/projection.h"
#include "core/vision.h"
#include "core/zone_entry.h"
#include "creatures/combat.h"
#include "creatures/creature_table.h"
#include "draw/map_view.h"
#include "tests/demo_campaign_fixture.h"
#include "ui/map_clicks.h"
#include "ui/window_slots.h"

namespace {

struct worked_thing {
  const char* what;
  int16_t zone, entrance;
  int32_t tile_x, tile_y;    // the thing's tile
  int32_t stand_x, stand_y;  // the hero's tile
};

const worked_thing things[] = {
    {"the cottage door", 0, 1, 24, 24, 24, 25},
    {"the cottage chest", 0, 1, 22, 18, 22, 19},
    {"the east cottage's door", 0, 3, 42, 27, 42, 28},
    {"the south cottage's door", 0, 1, 18, 37, 18, 36},
    {"the forge", 0, 1, 13, 27, 14, 28},
    {"the hollow's barred door", 2, 0, 32, 30, 32, 29},
    {"the vault door", 2, 0, 32, 53, 32, 52},
};

void PrintTo(const worked_thing& w, std::ostream* os) { *os << w.what; }

struct DemoWorkedThings : demo_campaign_fixture, ::testing::WithParamInterface<worked_thing> {};

TEST_P(DemoWorkedThings, AClickFromWhereThePartyStandsPicksIt) {
  const worked_thing& w = GetParam();
  enter_demo_zone_alone(w.zone, w.entrance);
  int16_t found = -1;
  for (int16_t o = 0; o < object_count; ++o)
    if (object_exists(objects[o]) && is_door_object(objects[o]) && objects[o].map_position.tile.x == w.tile_x &&
        objects[o].map_position.tile.y == w.tile_y)
      found = o;
  ASSERT_GE(found, 0) << "nothing worked from the map on tile " << w.tile_x << "," << w.tile_y;
  relocate_char(0, 256 * w.stand_x + 96, 256 * w.stand_y + 96);
  update_party_vision();
  const RECT box = objects[found].map_position.box;
  EXPECT_TRUE(party_can_see_rect(box, true));
  compute_screen_center();
  center_view_on(box.left, box.top);
  const location p = map_to_screen((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  EXPECT_EQ(find_thing_at(p.x, p.y), 1000 + found);
}

INSTANTIATE_TEST_SUITE_P(Things, DemoWorkedThings, ::testing::ValuesIn(things),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
