// Golden offsets: distinct values in named fields must land on the bytes the
// file formats give them.
#include <gtest/gtest.h>

#include <cstring>

#include "core/item_record.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/settings.h"
#include "core/zone.h"
#include "creatures/creature_record.h"
#include "creatures/missile_record.h"
#include "creatures/sfx_record.h"
#include "draw/anim_state.h"
#include "draw/ground_mark_record.h"
#include "draw/particle_record.h"
#include "script/script_instance_file.h"

namespace {

// Reads back two bytes at a file offset, whatever field lies there. memcpy is used because the
// offset need not suit the alignment of an int16_t and the bytes belong to an object of another
// type. offset + 2 must stay within the record; nothing here checks it.
template <typename T>
int16_t i16_at(const T& record, size_t offset) {
  int16_t v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&record) + offset, 2);
  return v;
}

template <typename T>
int32_t i32_at(const T& record, size_t offset) {
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(&record) + offset, 4);
  return v;
}

// Any object may be looked at through a byte pointer, so this one needs no copy.
template <typename T>
uint8_t u8_at(const T& record, size_t offset) {
  return reinterpret_cast<const uint8_t*>(&record)[offset];
}

// Returns a pointer into the record itself, so it is valid only as long as the record, and the
// text must end in a 0 byte.
template <typename T>
const char* text_at(const T& record, size_t offset) {
  return reinterpret_cast<const char*>(&record) + offset;
}

}  // namespace

TEST(RecordsLayout, ItemRecord) {
  item_record item;
  EXPECT_EQ(item.item_type, -1);
  item.item_type = 417;
  item.position.point = {1234, 5678};
  item.position.tile = {4, 22};
  item.charges = 321;
  item.flags = item_flag_hidden | (5 << item_bounce_shift);
  item.augment = 7;
  EXPECT_EQ(i16_at(item, 0), 417);
  EXPECT_EQ(i32_at(item, 4), 1234);
  EXPECT_EQ(i32_at(item, 8), 5678);
  EXPECT_EQ(i32_at(item, 12), 4);
  EXPECT_EQ(i16_at(item, 60), 321);
  // The hidden flag is 2 and the bounce value is kept from bit 3 up, so 5 becomes 40 and the byte
  // reads 42.
  EXPECT_EQ(u8_at(item, 62), 2 + (5 << 3));
  EXPECT_EQ(u8_at(item, 63), 7);
}

TEST(RecordsLayout, AnimParticleGroundMark) {
  anim_state_record anim;
  EXPECT_EQ(anim.done, 1);
  EXPECT_EQ(anim.ms_per_step, 120);
  EXPECT_EQ(anim.next_due, -2);
  anim.sequence = 9;
  anim.settle_due = 777777;
  EXPECT_EQ(i16_at(anim, 20), 9);
  EXPECT_EQ(i32_at(anim, 16), 777777);
  EXPECT_EQ(i32_at(anim, 28), 120);
  EXPECT_EQ(i32_at(anim, 32), -2);

  particle_record particle;
  EXPECT_EQ(particle.kind, -1);
  particle.rise_speed = 15;
  particle.next_due = 99999;
  EXPECT_EQ(i16_at(particle, 16), 15);
  EXPECT_EQ(i32_at(particle, 28), 99999);

  ground_mark_record mark;
  EXPECT_EQ(mark.kind, -1);
  EXPECT_EQ(mark.owner, -1);
  mark.kind = 12;
  mark.position.point.y = 4321;
  mark.timer = 8;
  EXPECT_EQ(i16_at(mark, 0), 12);
  // position starts at 4 and y follows the four-byte x, which gives 8.
  EXPECT_EQ(i32_at(mark, 8), 4321);
  EXPECT_EQ(i16_at(mark, 60), 8);
}

TEST(RecordsLayout, CreatureRecord) {
  static creature_record c;
  EXPECT_EQ(c.type, -1);
  EXPECT_EQ(c.walk_speed, 72);
  EXPECT_EQ(c.health, 90);
  EXPECT_EQ(c.essence, 4);
  EXPECT_EQ(c.items[49].item_type, -1);
  EXPECT_EQ(c.particles[29].kind, -1);
  // 23 characters and the terminator fill the 24 bytes of name exactly; one more would run into
  // position at 28.
  std::strcpy(c.name, "Twenty-three characters");
  c.name[23] = 0;
  c.route[63] = {111, 222};
  c.goals[0] = {333, 444};
  c.statistics[99] = 1099;
  c.status_levels[23] = -20;
  c.experience = 60000;
  c.items[1].item_type = 55;
  c.script_name[0] = 's';
  c.target = 1005;
  c.anim.next_due = 424242;
  c.last_action_end = 5151;
  c.particles[0].kind = 2005;
  c.start_location = {-1, -1};
  c.quick_spells[3] = 77;
  c.suspicion_raised_this_round = 1;
  EXPECT_STREQ(text_at(c, 4), "Twenty-three characters");
  EXPECT_EQ(i32_at(c, 96 + 63 * 8), 111);
  EXPECT_EQ(i32_at(c, 616 + 4), 444);
  EXPECT_EQ(i16_at(c, 1180 + 99 * 2), 1099);
  EXPECT_EQ(i16_at(c, 1580 + 23 * 2), -20);
  // 60000 does not fit an int16_t: i16_at returns 60000 - 65536 = -5536, and the cast turns it
  // back.
  EXPECT_EQ(static_cast<uint16_t>(i16_at(c, 1628)), 60000);
  EXPECT_EQ(i16_at(c, 1668 + 64), 55);
  EXPECT_EQ(u8_at(c, 4872), 's');
  EXPECT_EQ(i16_at(c, 4894), 1005);
  EXPECT_EQ(i32_at(c, 4904 + 32), 424242);
  EXPECT_EQ(i32_at(c, 4948), 5151);
  EXPECT_EQ(i16_at(c, 4988), 2005);
  EXPECT_EQ(i32_at(c, 5948), -1);
  EXPECT_EQ(i16_at(c, 5964 + 6), 77);
  EXPECT_EQ(i16_at(c, 5996), 1);
}

TEST(RecordsLayout, ObjectRecord) {
  static object_record o;
  EXPECT_EQ(o.object_type, -1);
  EXPECT_EQ(o.blocking, 1);
  EXPECT_EQ(o.health, 10000);
  EXPECT_EQ(o.script_message, -1);
  EXPECT_EQ(o.anim.next_due, -2);
  o.object_type = 173;
  o.map_position.box.right = 640;
  std::strcpy(o.script_name, "door12");
  o.memory_cells[9] = 909;
  o.walk_damage = 3;
  o.particles[29].kind = 4;
  o.glow_offset = 12;
  EXPECT_EQ(i16_at(o, 2), 173);
  // box lies 24 bytes into map_position, and right is its third four-byte number. The short_rect
  // of a zone differs: there right is the fourth number and two bytes wide.
  EXPECT_EQ(i32_at(o, 12 + 24 + 8), 640);
  EXPECT_STREQ(text_at(o, 68), "door12");
  // This field starts right behind the 12 bytes of script_name, so its kept default shows that the
  // copied name did not spill over.
  EXPECT_EQ(i16_at(o, 80), -1);
  EXPECT_EQ(i16_at(o, 124 + 18), 909);
  EXPECT_EQ(u8_at(o, 181), 3);
  EXPECT_EQ(i16_at(o, 184 + 29 * 32), 4);
  EXPECT_EQ(i16_at(o, 1152), 12);
}

TEST(RecordsLayout, MissileAndEffect) {
  missile_record m;
  EXPECT_EQ(m.type, -1);
  m.target_point = {700, 800};
  m.hit_chance = 65;
  // Near the top of the unsigned range, to show that all 32 bits are kept. Read as an int32_t it
  // is -16, hence the cast in the check.
  m.launch_time = 0xFFFFFFF0u;
  m.rise = -30;
  EXPECT_EQ(i32_at(m, 12), 700);
  EXPECT_EQ(i16_at(m, 22), 65);
  EXPECT_EQ(static_cast<uint32_t>(i32_at(m, 80)), 0xFFFFFFF0u);
  EXPECT_EQ(i16_at(m, 94), -30);

  sfx_record s;
  EXPECT_EQ(s.type, -1);
  EXPECT_EQ(s.owner, -1);
  std::strcpy(s.text, "-12");
  s.next_step_time = 123456;
  s.height = 40;
  EXPECT_STREQ(text_at(s, 60), "-12");
  EXPECT_EQ(i32_at(s, 100), 123456);
  EXPECT_EQ(i16_at(s, 108), 40);
}

TEST(RecordsLayout, PartyRecord) {
  static party_record p;
  p.coins = 29999;
  // The tables in this test are probed at their last element, where a wrong dimension shows most
  // clearly: [109][29] is 460 + 109 * 30 + 29 = 3759, the byte directly before formation.
  p.stuff_done_flags[109][29] = 201;
  p.current_zone_num = 42;
  p.shop_stock[99][24] = -7;
  p.special_items[59] = 3;
  p.party_tick = 9999;
  p.dead_creature_bits[99][16] = 0x80;
  p.object_flags[99][37] = 0x40;
  p.quest_state[99] = 3;
  p.crime_level[99] = 250;
  p.char_groups[7][19] = 129;
  p.stored_companions[1].type = 46;
  p.difficulty = 3;
  p.tutorial_states[49] = 2;
  p.weather = 6;
  p.party_aura_rounds = 11;
  EXPECT_EQ(i32_at(p, 456), 29999);
  EXPECT_EQ(u8_at(p, 3759), 201);
  EXPECT_EQ(i16_at(p, 3922), 42);
  EXPECT_EQ(i16_at(p, 4226 + (99 * 25 + 24) * 2), -7);
  EXPECT_EQ(i16_at(p, 9226 + 59 * 2), 3);
  EXPECT_EQ(i16_at(p, 9346), 9999);
  EXPECT_EQ(u8_at(p, 9348 + 99 * 17 + 16), 0x80);
  EXPECT_EQ(u8_at(p, 11048 + 99 * 38 + 37), 0x40);
  EXPECT_EQ(u8_at(p, 14848 + 99), 3);
  EXPECT_EQ(u8_at(p, 14948 + 99), 250);
  EXPECT_EQ(i16_at(p, 15050 + (7 * 20 + 19) * 2), 129);
  // type lies 2 bytes into a creature, so this reads byte 21378, inside the second companion.
  EXPECT_EQ(i16_at(p, 21376 + 2), 46);
  EXPECT_EQ(i16_at(p, 27380), 3);
  EXPECT_EQ(i16_at(p, 27394 + 49 * 2), 2);
  EXPECT_EQ(i16_at(p, 27498), 6);
  EXPECT_EQ(i16_at(p, 27502), 11);
}

TEST(RecordsLayout, SettingsRecord) {
  settings_record s;
  s.screen_width = 1280;
  s.screen_height = 1024;
  s.shortcut_keys[79] = 87;
  s.shortcut_modifiers[0] = 3;
  // Not set above: format_mark starts at 1, and system_volume, checked last, at 5.
  EXPECT_EQ(i16_at(s, 0), 1);
  EXPECT_EQ(i16_at(s, 24), 1280);
  EXPECT_EQ(i16_at(s, 26), 1024);
  // The last key is at 202 and ends where shortcut_modifiers begins at 204.
  EXPECT_EQ(i16_at(s, 44 + 79 * 2), 87);
  EXPECT_EQ(i16_at(s, 204), 3);
  EXPECT_EQ(i16_at(s, 364), 5);
}

TEST(RecordsLayout, CampaignAndZone) {
  static campaign_record c;
  EXPECT_STREQ(c.file_tag, "mac1");
  EXPECT_STREQ(c.scenario_name, "Scenario Name");
  EXPECT_EQ(c.zone_count, 1);
  c.world_zones[99].map_point = {300, 400};
  c.world_zones[99].neighbours[3] = 98;
  c.world_zones[99].on_world_map = -1;
  EXPECT_EQ(i32_at(c, 112 + 99 * 20), 300);
  // neighbours starts 8 bytes into the entry, and three values of two bytes come before this one,
  // which gives 14.
  EXPECT_EQ(i16_at(c, 112 + 99 * 20 + 14), 98);
  EXPECT_EQ(i16_at(c, 112 + 99 * 20 + 18), -1);
  // Entry 0 was not written, so its first neighbour still shows the default.
  EXPECT_EQ(i16_at(c, 112 + 8), -1);

  static zone_record z;
  z.floor_grid[3][5] = 17;
  z.terrain_grid[63][63] = 200;
  z.item_placements[219].charges = 5;
  z.object_placements[255].starts_broken = 1;
  z.creature_placements[107].facing = 3;
  z.areas[59].right = 44;
  z.area_actions[0] = 105;
  z.paths[11].points[23] = {-1, 9};
  z.nav_points[249].links[7] = 248;
  z.zone_locs[7] = {12, 13};
  z.tint_blue = -4;
  std::strcpy(z.automap_note_texts[9], "Cave");
  // The first index picks a run of 64 bytes: 32 + 192 + 5 = 229. Swapped indices would give 355.
  EXPECT_EQ(u8_at(z, 32 + 64 * 3 + 5), 17);
  EXPECT_EQ(u8_at(z, 4128 + 64 * 63 + 63), 200);
  EXPECT_EQ(i16_at(z, 12320 + 219 * 16 + 12), 5);
  EXPECT_EQ(i16_at(z, 15840 + 255 * 56 + 44), 1);
  EXPECT_EQ(i16_at(z, 30176 + 107 * 80 + 64), 3);
  EXPECT_EQ(i16_at(z, 38848 + 59 * 8 + 6), 44);
  EXPECT_EQ(i16_at(z, 39328), 105);
  // Path 11 starts at 39488 + 2156 = 41644, its points 4 bytes later, and point 23 another 184
  // bytes on, at 41832.
  EXPECT_EQ(i32_at(z, 39488 + 11 * 196 + 4 + 23 * 8), -1);
  EXPECT_EQ(i16_at(z, 41840 + 249 * 28 + 12 + 14), 248);
  EXPECT_EQ(i32_at(z, 48840 + 7 * 8 + 4), 13);
  EXPECT_EQ(i16_at(z, 48926), -4);
  EXPECT_STREQ(text_at(z, 51648 + 9 * 40), "Cave");
}

TEST(RecordsLayout, ScriptInstanceFileRecord) {
  static ai_script_file_record r;
  EXPECT_EQ(r.script_kind, -1);
  std::strcpy(r.file_name, "guard.txt");
  r.owner = 57;
  std::strcpy(r.num_var_names[19], "count");
  r.num_var_values[19] = -300;
  r.loc_var_values[9] = {5000, 6000};
  std::strcpy(r.string_var_names[0], "greeting");
  EXPECT_STREQ(text_at(r, 0), "guard.txt");
  EXPECT_EQ(i16_at(r, 32), 57);
  EXPECT_STREQ(text_at(r, 34 + 19 * 20), "count");
  EXPECT_EQ(i16_at(r, 434 + 38), -300);
  // Entry 9 starts 72 bytes into loc_var_values and its second number 4 bytes later, at 752, so it
  // ends exactly where string_var_names begins.
  EXPECT_EQ(i32_at(r, 676 + 72 + 4), 6000);
  EXPECT_STREQ(text_at(r, 756), "greeting");
}
