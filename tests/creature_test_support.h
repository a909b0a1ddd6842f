// A clean world for the creature tests: default library, new party, empty
// creature slots that know their numbers, no blockers, nothing on the ground.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>

#include "core/blockage.h"
#include "core/items.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "creatures/creature_record.h"
#include "test_records_support.h"

struct creature_world : ::testing::Test {
  void SetUp() override {
    construct_scen_library();
    construct_scen_library_2();
    reset_party();
    reset_all_objects();
    clear_blockage_arrays();
    for (item_record& g : ground_items) construct_item(g);
    for (int n = 0; n < creature_count; n++) {
      construct_creature(creatures[n]);
      creatures[n].number = int16_t(n);
    }
  }
  void TearDown() override {
    for (creature_record& c : creatures) construct_creature(c);
    reset_party();
  }

  // An occupied slot with the given statistics, standing on a 64-unit box.
  static creature_record& occupy(int16_t slot, int16_t type, int16_t attitude, const char* name,
                                 int16_t level = 1) {
    creature_record& c = creatures[slot];
    c.type = type;
    c.attitude = attitude;
    c.level = level;
    std::snprintf(c.name, sizeof c.name, "%s", name);
    place_map_position(c.position, 4096 + slot * 256, 4096, 64, 64, 40, 50);
    return c;
  }
  static creature_type_record& type(int16_t n) { return scen_library.creature_types[n]; }
};

inline item_record make_test_item(int16_t type, uint8_t augment = 0) {
  item_record item;
  construct_item(item);
  init_item(item, type, false, 0);
  item.augment = augment;
  return item;
}
