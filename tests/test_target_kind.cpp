/*
 * Checks that target_kind gives 1 for targets 0 to 129, 2 for 1000 to 1299 and 0 around them.
 */
#include <gtest/gtest.h>

#include "ui/map_clicks.h"

TEST(MapClicksTargetKind, CreatureAndObjectRangesOnly) {
  struct Case {
    int target;
    int16_t kind;
  } cases[] = {{-1, 0}, {-1000, 0}, {0, 1},   {7, 1},    {129, 1},  {130, 0},    {999, 0},
               {1000, 2}, {1299, 2}, {1300, 0}, {2000, 0}, {32767, 0}, {-32768, 0}};
  for (const Case& c : cases) EXPECT_EQ(target_kind(c.target), c.kind) << c.target;
}
