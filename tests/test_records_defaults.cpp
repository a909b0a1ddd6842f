// The records as they stand before anything fills them.
#include <gtest/gtest.h>

#include <cstring>

#include "core/objects.h"
#include "core/scenario_library.h"
#include "creatures/creature_record.h"

// Constructs both libraries first, since they are shared and other tests write to them. High
// entries such as 255 and 499 show that the defaults reach far into the arrays, not just the first
// entry.
TEST(RecordsDefaults, UndefinedLibraryEntries) {
  construct_scen_library();
  construct_scen_library_2();
  const creature_type_record& cr = scen_library.creature_types[255];
  EXPECT_STREQ(cr.cr_name, "Unused");
  EXPECT_EQ(cr.cr_max_health, 1);
  EXPECT_EQ(cr.cr_default_courage, 100);
  EXPECT_EQ(cr.cr_size[0], 64);
  EXPECT_EQ(cr.cr_size[1], 64);
  // An ability number of -1 marks an empty slot, while the casting pose still has its own default
  // of 2.
  for (const attack_slot& slot : cr.cr_abil) {
    EXPECT_EQ(slot.abil_num, -1);
    EXPECT_EQ(slot.pose_for_casting, 2);
  }
  for (int i = 0; i < 6; i++) {
    // No item is set, yet the chance is already 100, so a definition that names only the item gets
    // it at full chance.
    EXPECT_EQ(cr.cr_start_item[i], -1);
    EXPECT_EQ(cr.cr_start_item_chance[i], 100);
  }
  const item_type_record& it = scen_library.item_types[499];
  EXPECT_STREQ(it.it_name, "Unused");
  EXPECT_EQ(it.it_weight, 1);
  EXPECT_EQ(it.it_level, 1);
  EXPECT_EQ(it.it_ability, -1);
  EXPECT_EQ(it.it_which_icon_inven, 1);
  for (int i = 0; i < 4; i++) {
    EXPECT_EQ(it.it_stats_to_affect[i], -1);
    EXPECT_EQ(it.it_pet_stats_addition[i], -1);
  }
  EXPECT_EQ(scen_library.floor_types[0].fl_blockage_type2, 1);
  EXPECT_EQ(scen_library.terrain_types[0].tr_first_icon, -1);
  EXPECT_EQ(scen_library_2.object_types[0].ob_start_health, 10000);
  EXPECT_EQ(scen_library_2.object_types[0].ob_glow_trans, 50);
  EXPECT_EQ(scen_library_2.ability_types[0].ab_range, 8);
  EXPECT_EQ(scen_library_2.sfx_types[0].sfx_ms_per_step, 100);
  EXPECT_EQ(scen_library_2.projectile_types[0].proj_missile_nimbus_num, 8);
  EXPECT_EQ(scen_library.scen_data.scen_point.x, 8192);
  EXPECT_EQ(default_scen_data.scen_picture[1], 132);
  EXPECT_EQ(default_scen_data.scen_picture[2], 136);
  EXPECT_EQ(default_scen_data.scen_choices_start_char[0], 0);
  EXPECT_EQ(default_scen_data.scen_choices_start_char[1], -1);

  // Dirties one entry and runs the single record initialiser on it: both the name and a nested
  // ability slot must return to their defaults, with nothing left of the earlier values.
  std::strcpy(scen_library.creature_types[3].cr_name, "Goblin");
  scen_library.creature_types[3].cr_abil[1].abil_num = 7;
  init_creature_type_record(scen_library.creature_types[3]);
  EXPECT_STREQ(scen_library.creature_types[3].cr_name, "Unused");
  EXPECT_EQ(scen_library.creature_types[3].cr_abil[1].abil_num, -1);
}

// The sheet alone decides whether a graphic is set. A fresh record counts as set, -1 makes it
// unset, and negative adjustments with sheet 0 do not.
TEST(RecordsDefaults, GraphicRecordSetOrUnset) {
  graphic_record g;
  EXPECT_FALSE(graphic_record_unset(g));
  g.sheet = -1;
  EXPECT_TRUE(graphic_record_unset(g));
  g.sheet = 0;
  g.coloradj = -5;
  g.appearadj = -5;
  EXPECT_FALSE(graphic_record_unset(g));
  clear_graphic_record(g);
  EXPECT_EQ(g.coloradj, 0);
}

// Fills fields of both sorts with values unlike the defaults, so the checks can tell a field that
// was reset from one that was kept. Whoever reuses a slot must set facing, memory cells and route
// again, as they still hold the last creature's values.
TEST(RecordsDefaults, ResetCreatureEmptiesTheSlotAndKeepsTheRest) {
  static creature_record c;
  c.number = 17;
  c.type = 44;
  c.facing = 5;
  c.memory_cells[2] = 8;
  c.route[1] = {3, 4};
  c.health = 3;
  c.items[30].item_type = 6;
  c.particles[4].kind = 2002;
  c.quick_spells[0] = 41;
  c.script_name[0] = 'x';
  reset_creature(c);
  // The type of -1 is what the emptied slot is known by, while the number stays because it is the
  // slot's own.
  EXPECT_EQ(c.type, -1);
  EXPECT_FALSE(creature_exists(c));
  EXPECT_EQ(c.number, 17);
  EXPECT_EQ(c.facing, 5);
  EXPECT_EQ(c.memory_cells[2], 8);
  EXPECT_EQ(c.route[1].x, 3);
  // Health goes to the default of 90, not to 0 and not back to the 3 set above.
  EXPECT_EQ(c.health, 90);
  EXPECT_EQ(c.walk_speed, 72);
  EXPECT_EQ(c.items[30].item_type, -1);
  EXPECT_EQ(c.particles[4].kind, -1);
  EXPECT_EQ(c.quick_spells[0], -1);
  EXPECT_EQ(c.script_name[0], 0);
  EXPECT_EQ(c.target, -1);
  EXPECT_EQ(c.coloradj_override, -1);
}

// As with creatures, the number survives because it belongs to the slot; the type, the broken flag
// and the animation go back to their defaults.
TEST(RecordsDefaults, ResetObjectKeepsItsNumber) {
  static object_record o;
  o.number = 250;
  o.object_type = 12;
  o.broken = 1;
  o.anim.type = 8;
  reset_object(o);
  EXPECT_EQ(o.number, 250);
  EXPECT_FALSE(object_exists(o));
  EXPECT_EQ(o.broken, 0);
  EXPECT_EQ(o.anim.type, 0);
  // The empty animation's due time is -2 rather than 0 or -1, so code that tests it must not take
  // every unset field for -1.
  EXPECT_EQ(o.anim.next_due, -2);
  EXPECT_EQ(o.unused_80, -1);
}
