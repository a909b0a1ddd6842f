// The demo campaign entered at every entrance that its exits lead to, as the
// build lays it out: the party lands, the placed creatures stand, no fatal error.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/campaign_file.h"
#include "core/folders.h"
#include "core/main_loop.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "draw/fatal_error.h"
#include "platform/headless.h"
#include "script/data_scripts.h"
#include "script/script_instances.h"
#include "script_test_support.h"
#include "tests/demo_campaign_fixture.h"

namespace {

struct ZoneEntryDemo : demo_campaign_fixture {};

}  // namespace

TEST_F(ZoneEntryDemo, EveryEntranceTheExitsReachPlacesTheParty) {
  struct entry_case {
    int16_t zone, entrance;
    const char* name;
  };
  // The new game's entrance, then each side that an exit of a neighbour leads to.
  const entry_case cases[] = {{0, 1, "Dunmarrow"}, {0, 3, "Dunmarrow"}, {1, 1, "Marrow Wood"},
                              {1, 2, "Marrow Wood"}, {2, 0, "Marrow Hollow"}};
  for (int16_t n = 0; n < 3; ++n) ASSERT_TRUE(create_summoned_creature(-1, -1, 0, n, n == 0 ? 0 : 1));
  for (const entry_case& c : cases) {
    script_test::reset_messages();
    enter_zone(c.zone, c.entrance);
    EXPECT_STREQ(exit_error_text, "x") << c.zone << " " << c.entrance;
    const std::string entering = std::string("Now Entering: ") + c.name + ".";
    bool announced = false;
    for (const std::string& line : script_test::messages()) announced = announced || line == entering;
    EXPECT_TRUE(announced) << script_test::joined_messages();
    const location& tile = loaded_zone.entrances[c.entrance];
    EXPECT_EQ(creatures[0].position.point.x, tile.x * 256 + 64) << c.zone << " " << c.entrance;
    EXPECT_EQ(creatures[0].position.point.y, tile.y * 256 + 64) << c.zone << " " << c.entrance;
    int placed = 0;
    for (int n = first_placed_slot; n < first_summoned_slot; ++n) placed += char_ok(n) ? 1 : 0;
    EXPECT_GT(placed, 0) << c.zone;
  }
}
