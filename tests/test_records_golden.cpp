// Every field of every file image at its offset and width: each field is
// written through its name with a value none of whose bytes is 0, and exactly
// the bytes [offset, offset + width) must change. Each table also has to cover
// its record byte for byte, so a field left out or moved shows at once. The
// second half compares whole default images byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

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

// Writes a value with no zero byte into a field through its own type.
template <typename M>
void fill_field(M& member, int seed) {
  // The branch is chosen at compile time, because the integer conversion would not compile for a
  // struct or an array. An array recurses element by element, so a table of rows goes down to its
  // single values, with neighbouring elements seeded 7 apart.
  if constexpr (std::is_array_v<M>) {
    int i = 0;
    for (auto& element : member) fill_field(element, seed + 7 * i++);
  } else if constexpr (std::is_integral_v<M>) {
    using U = std::make_unsigned_t<M>;
    // Built unsigned and converted last. The top bit is set, so a signed field ends up negative.
    U value = 0;
    // Bit 7 is set in every byte, so none can be 0 whatever the seed. For a two-byte field with
    // seed 4 the bytes are 0x80 | 4 = 0x84 and 0x80 | 17 = 0x91, giving 0x9184.
    for (size_t k = 0; k < sizeof(M); k++) value = static_cast<U>(value | (U(0x80 | ((seed + 13 * k) & 0x7F)) << (8 * k)));
    member = static_cast<M>(value);
  } else {
    auto* bytes = reinterpret_cast<unsigned char*>(&member);
    // Structs are filled as raw bytes over their whole sizeof, so padding inside them counts
    // towards the field's width.
    for (size_t k = 0; k < sizeof(M); k++) bytes[k] = static_cast<unsigned char>(0x80 | ((seed + k) & 0x7F));
  }
}

// Collects one table of fields for one record. Each at() call measures a field and adds its
// claimed range to covered; expect_every_byte_once() then reads those counts, so it belongs after
// the last field of the table. The record is held by reference and must outlive the probe.
template <typename R>
struct layout_probe {
  R& record;
  std::vector<int> covered = std::vector<int>(sizeof(R), 0);

  explicit layout_probe(R& r) : record(r) {}

  // Finds a field's place by clearing the whole record, filling only that member and looking for
  // the first and last bytes that are not 0. For a two-byte member at 60 these are 60 and 61, so
  // the width is 61 + 1 - 60 = 2. Whatever the record held before is lost.
  template <typename M>
  void at(M& member, size_t offset, size_t width, const char* name) {
    auto* bytes = reinterpret_cast<unsigned char*>(&record);
    std::memset(bytes, 0, sizeof(R));
    fill_field(member, static_cast<int>(offset));
    // sizeof(R) is one past the last index, so it can stand for "nothing found yet" until the
    // first hit replaces it.
    size_t first = sizeof(R), last = 0;
    for (size_t i = 0; i < sizeof(R); i++)
      if (bytes[i] != 0) {
        if (first == sizeof(R)) first = i;
        last = i;
      }
    EXPECT_EQ(first, offset) << name;
    EXPECT_EQ(last + 1 - first, width) << name;
    // Counts the range the table claims, not the one just measured, so gaps and overlaps in the
    // table are caught separately from misplaced fields. The second bound keeps a range that runs
    // past the record from writing outside covered.
    for (size_t i = offset; i < offset + width && i < sizeof(R); i++) covered[i]++;
  }

  // A count of 0 is a gap between the listed fields, and 2 or more is an overlap. Stops at the
  // first bad byte, since one wrong row can upset a long run of them.
  void expect_every_byte_once() const {
    for (size_t i = 0; i < sizeof(R); i++)
      if (covered[i] != 1) {
        ADD_FAILURE() << "byte " << i << " is covered " << covered[i] << " times";
        return;
      }
  }
};

// The member's text is used twice: pasted into the access, so nested members and subscripts work
// as fields, and as a string, so a failure shows the whole path, such as items[49].charges.
#define FIELD(probe, member, offset, width) (probe).at((probe).record.member, offset, width, #member)

// A default image: zero bytes, then the values listed, little-endian.
struct image {
  std::vector<unsigned char> bytes;
  explicit image(size_t size) : bytes(size, 0) {}
  // memcpy takes the value in the host's byte order, so these little-endian images need a
  // little-endian machine. None of the writers checks bounds: offset plus length has to stay
  // within the size given to the constructor.
  void i16(size_t offset, int16_t v) { std::memcpy(&bytes[offset], &v, 2); }
  void i32(size_t offset, int32_t v) { std::memcpy(&bytes[offset], &v, 4); }
  // Copies no terminator; the 0 after the text comes from the cleared buffer.
  void text(size_t offset, const char* t) { std::memcpy(&bytes[offset], t, std::strlen(t)); }
  // Copies the inner zeros as well as the values, so anything set earlier inside that range is
  // overwritten.
  void block(size_t offset, const image& inner) { std::memcpy(&bytes[offset], inner.bytes.data(), inner.bytes.size()); }
};

// Compares the record byte by byte, padding included, and reports just the first difference. A
// size mismatch returns before the loop could read past the end of the expected bytes. That return
// leaves this function only, so the calling test carries on.
template <typename R>
void expect_image(const R& record, const image& expected) {
  ASSERT_EQ(sizeof(R), expected.bytes.size());
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  for (size_t i = 0; i < sizeof(R); i++)
    if (bytes[i] != expected.bytes[i]) {
      // int() makes the bytes print as numbers rather than characters.
      ADD_FAILURE() << "first difference at byte " << i << ": " << int(bytes[i]) << " instead of "
                    << int(expected.bytes[i]);
      return;
    }
}

// Offsets 2, 28 and 32 are done, ms_per_step and next_due in the anim_state_record table below.
// The creature image places this block at 4904 and the object image at 88, so a changed default
// here reaches those too.
image anim_default_image() {
  image im(36);
  im.i16(2, 1);
  im.i32(28, 120);
  im.i32(32, -2);
  return im;
}

// Only item_type differs from 0. The image is used alone for item_record and repeated for the
// creature's item slots.
image item_default_image() {
  image im(64);
  im.i16(0, -1);
  return im;
}

image creature_default_image() {
  image im(6004);
  im.i16(2, -1);
  im.i16(610, -1);
  im.i16(1130, 1);
  // The three health fields start equal at 90 and the three essence fields at 4; the energy fields
  // at 1138 to 1142 are left at 0.
  for (size_t at : {1132, 1134, 1136}) im.i16(at, 90);
  for (size_t at : {1144, 1146, 1148}) im.i16(at, 4);
  im.i16(1630, 72);
  // Each item takes 64 bytes: slot 1 starts at 1732 and slot 49 at 1668 + 3136 = 4804, ending
  // where character_id begins at 4868.
  for (int i = 0; i < creature_item_count; i++) im.block(1668 + 64 * i, item_default_image());
  // 4870, 4886, 5958 and 5980 are unused_ fields that still default to -1, and the byte comparison
  // holds them to it.
  for (size_t at : {4868, 4870, 4886, 4892, 4894, 4896, 4940, 4942, 4944, 4986, 5956, 5958, 5980}) im.i16(at, -1);
  im.block(4904, anim_default_image());
  // Sets the kind at the start of each 32-byte particle, from 4988 up to 5916 for the thirtieth.
  for (int i = 0; i < creature_particle_count; i++) im.i16(4988 + 32 * i, -1);
  for (int i = 0; i < 4; i++) im.i16(5964 + 2 * i, -1);
  return im;
}

}  // namespace

TEST(RecordsGolden, SmallRecordsFieldByField) {
  static item_record item;
  layout_probe pi(item);
  FIELD(pi, item_type, 0, 2);
  FIELD(pi, unused_2, 2, 2);
  FIELD(pi, position, 4, 56);
  FIELD(pi, charges, 60, 2);
  FIELD(pi, flags, 62, 1);
  FIELD(pi, augment, 63, 1);
  pi.expect_every_byte_once();
  // The map position inside an item, as the item's own table places it.
  layout_probe pp(item);
  FIELD(pp, item_type, 0, 2);
  FIELD(pp, unused_2, 2, 2);
  // Splits the 56 bytes that the first table takes as one position: 8 + 8 + 2 + 2 + 2 + 2 + 16 +
  // 16. Two swapped members inside it would pass the first table and fail here. A second probe is
  // needed because the first has already counted the item's bytes.
  FIELD(pp, position.point, 4, 8);
  FIELD(pp, position.tile, 12, 8);
  FIELD(pp, position.speed, 20, 2);
  FIELD(pp, position.step_x, 22, 2);
  FIELD(pp, position.step_y, 24, 2);
  FIELD(pp, position.direction, 26, 2);
  FIELD(pp, position.box, 28, 16);
  FIELD(pp, position.screen_box, 44, 16);
  FIELD(pp, charges, 60, 2);
  FIELD(pp, flags, 62, 1);
  FIELD(pp, augment, 63, 1);
  pp.expect_every_byte_once();

  static anim_state_record anim;
  layout_probe pa(anim);
  FIELD(pa, type, 0, 2);
  FIELD(pa, done, 2, 2);
  FIELD(pa, frame, 4, 2);
  FIELD(pa, mode, 6, 2);
  FIELD(pa, frame_count, 8, 2);
  FIELD(pa, settling, 10, 2);
  FIELD(pa, settle_frame, 12, 2);
  FIELD(pa, settle_frame_count, 14, 2);
  FIELD(pa, settle_due, 16, 4);
  FIELD(pa, sequence, 20, 2);
  // sequence ends at 22, and these two bytes bring start_time to 24, a multiple of four. As a
  // named member the gap can be listed here and given a value, which silent padding could not.
  FIELD(pa, padding, 22, 2);
  FIELD(pa, start_time, 24, 4);
  FIELD(pa, ms_per_step, 28, 4);
  FIELD(pa, next_due, 32, 4);
  pa.expect_every_byte_once();

  static particle_record particle;
  layout_probe pr(particle);
  FIELD(pr, kind, 0, 2);
  FIELD(pr, motion, 2, 2);
  FIELD(pr, flags, 4, 2);
  FIELD(pr, angle, 6, 2);
  FIELD(pr, height, 8, 2);
  FIELD(pr, turn_accel, 10, 2);
  FIELD(pr, turn_speed, 12, 2);
  FIELD(pr, rise_accel, 14, 2);
  FIELD(pr, rise_speed, 16, 2);
  FIELD(pr, life, 18, 2);
  FIELD(pr, repeats, 20, 2);
  FIELD(pr, age, 22, 2);
  FIELD(pr, start_time, 24, 4);
  FIELD(pr, next_due, 28, 4);
  pr.expect_every_byte_once();

  static ground_mark_record mark;
  layout_probe pg(mark);
  FIELD(pg, kind, 0, 2);
  FIELD(pg, owner, 2, 2);
  FIELD(pg, position, 4, 56);
  FIELD(pg, timer, 60, 2);
  FIELD(pg, padding, 62, 2);
  pg.expect_every_byte_once();

  static missile_record missile;
  layout_probe pm(missile);
  FIELD(pm, type, 0, 2);
  FIELD(pm, ability, 2, 2);
  FIELD(pm, damage, 4, 2);
  FIELD(pm, frame, 6, 2);
  FIELD(pm, steps, 8, 2);
  FIELD(pm, target, 10, 2);
  FIELD(pm, target_point, 12, 8);
  FIELD(pm, facing, 20, 2);
  FIELD(pm, hit_chance, 22, 2);
  FIELD(pm, position, 24, 56);
  FIELD(pm, launch_time, 80, 4);
  FIELD(pm, start_point, 84, 8);
  FIELD(pm, height, 92, 2);
  FIELD(pm, rise, 94, 2);
  FIELD(pm, shooter, 96, 2);
  FIELD(pm, unused_98, 98, 2);
  FIELD(pm, unused_100, 100, 2);
  FIELD(pm, unused_102, 102, 2);
  pm.expect_every_byte_once();

  static sfx_record sfx;
  layout_probe ps(sfx);
  FIELD(ps, type, 0, 2);
  FIELD(ps, owner, 2, 2);
  FIELD(ps, position, 4, 56);
  FIELD(ps, text, 60, 40);
  FIELD(ps, next_step_time, 100, 4);
  FIELD(ps, step, 104, 2);
  FIELD(ps, mode, 106, 2);
  FIELD(ps, height, 108, 2);
  FIELD(ps, unused_110, 110, 2);
  FIELD(ps, unused_112, 112, 2);
  FIELD(ps, unused_114, 114, 2);
  ps.expect_every_byte_once();
}

TEST(RecordsGolden, CreatureFieldByField) {
  static creature_record c;
  layout_probe p(c);
  FIELD(p, number, 0, 2);
  FIELD(p, type, 2, 2);
  FIELD(p, name, 4, 24);
  FIELD(p, position, 28, 56);
  FIELD(p, facing, 84, 2);
  FIELD(p, unused_86, 86, 2);
  FIELD(p, destination, 88, 8);
  // 512 bytes are 64 points of 8 bytes, here as in goals below.
  FIELD(p, route, 96, 512);
  FIELD(p, route_index, 608, 2);
  FIELD(p, arrival_facing, 610, 2);
  FIELD(p, move_retries, 612, 2);
  FIELD(p, unused_614, 614, 2);
  FIELD(p, goals, 616, 512);
  FIELD(p, ignore_collision, 1128, 2);
  FIELD(p, level, 1130, 2);
  FIELD(p, health, 1132, 2);
  FIELD(p, max_health, 1134, 2);
  FIELD(p, shown_health, 1136, 2);
  FIELD(p, energy, 1138, 2);
  FIELD(p, max_energy, 1140, 2);
  FIELD(p, shown_energy, 1142, 2);
  FIELD(p, essence, 1144, 2);
  FIELD(p, max_essence, 1146, 2);
  FIELD(p, shown_essence, 1148, 2);
  FIELD(p, attitude, 1150, 2);
  FIELD(p, strategy, 1152, 2);
  FIELD(p, courage, 1154, 2);
  FIELD(p, aggression, 1156, 2);
  FIELD(p, suspicion, 1158, 2);
  FIELD(p, resistances, 1160, 20);
  FIELD(p, statistics, 1180, 200);
  FIELD(p, stat_gains, 1380, 200);
  FIELD(p, status_levels, 1580, 48);
  FIELD(p, experience, 1628, 2);
  FIELD(p, walk_speed, 1630, 2);
  FIELD(p, skill_points, 1632, 2);
  FIELD(p, bought_levels, 1634, 8);
  FIELD(p, acts_on_own, 1642, 2);
  FIELD(p, summon_level, 1644, 2);
  FIELD(p, memory_cells, 1646, 20);
  // Items hold four-byte members and must start on a multiple of four; these two bytes move them
  // from 1666 to 1668.
  FIELD(p, unused_1666, 1666, 2);
  FIELD(p, items, 1668, 3200);
  FIELD(p, character_id, 4868, 2);
  FIELD(p, unused_4870, 4870, 2);
  // A creature's script name has 14 bytes, while objects and placements have 12, so a copy between
  // them can't assume equal room.
  FIELD(p, script_name, 4872, 14);
  FIELD(p, unused_4886, 4886, 2);
  FIELD(p, act_at_dist, 4888, 2);
  FIELD(p, script_state, 4890, 2);
  FIELD(p, friend_target, 4892, 2);
  FIELD(p, target, 4894, 2);
  FIELD(p, last_attacker, 4896, 2);
  FIELD(p, unused_4898, 4898, 2);
  FIELD(p, is_inactive, 4900, 2);
  FIELD(p, action_state, 4902, 2);
  FIELD(p, anim, 4904, 36);
  FIELD(p, item_in_use, 4940, 2);
  FIELD(p, attack_in_use, 4942, 2);
  FIELD(p, number_of_ability_being_used, 4944, 2);
  FIELD(p, attack_target_note, 4946, 2);
  FIELD(p, last_action_end, 4948, 4);
  FIELD(p, action_points, 4952, 2);
  FIELD(p, unused_4954, 4954, 2);
  FIELD(p, small_state, 4956, 28);
  FIELD(p, has_attached_sfx, 4984, 1);
  FIELD(p, unused_4985, 4985, 1);
  FIELD(p, coloradj_override, 4986, 2);
  FIELD(p, particles, 4988, 960);
  FIELD(p, start_location, 5948, 8);
  FIELD(p, script_message, 5956, 2);
  FIELD(p, unused_5958, 5958, 2);
  FIELD(p, attack_bonus, 5960, 2);
  FIELD(p, special_ability, 5962, 2);
  FIELD(p, quick_spells, 5964, 8);
  FIELD(p, unused_5972, 5972, 2);
  FIELD(p, default_attack_spell, 5974, 2);
  FIELD(p, attack_with_spell, 5976, 2);
  FIELD(p, joined_party, 5978, 2);
  FIELD(p, unused_5980, 5980, 2);
  FIELD(p, unkillable, 5982, 2);
  FIELD(p, max_health_bonus, 5984, 2);
  FIELD(p, attacked_this_turn, 5986, 2);
  FIELD(p, unused_5988, 5988, 2);
  FIELD(p, unused_5990, 5990, 2);
  FIELD(p, boss_level, 5992, 2);
  FIELD(p, speed_effect_used, 5994, 2);
  FIELD(p, suspicion_raised_this_round, 5996, 2);
  FIELD(p, unused_5998, 5998, 2);
  FIELD(p, unused_6000, 6000, 2);
  // The record ends at 6004, the width the party table gives each stored companion, so a larger
  // creature also moves the party fields behind them.
  FIELD(p, unused_6002, 6002, 2);
  p.expect_every_byte_once();
  // Arrays of records keep their stride.
  FIELD(p, items[49].charges, 1668 + 49 * 64 + 60, 2);
  FIELD(p, particles[29].next_due, 4988 + 29 * 32 + 28, 4);
  FIELD(p, anim.next_due, 4904 + 32, 4);
}

TEST(RecordsGolden, ObjectFieldByField) {
  static object_record o;
  layout_probe p(o);
  FIELD(p, number, 0, 2);
  FIELD(p, object_type, 2, 2);
  FIELD(p, broken, 4, 2);
  FIELD(p, blocking, 6, 2);
  FIELD(p, health, 8, 2);
  FIELD(p, unused_10, 10, 2);
  FIELD(p, map_position, 12, 56);
  FIELD(p, script_name, 68, 12);
  FIELD(p, unused_80, 80, 2);
  FIELD(p, unused_82, 82, 2);
  FIELD(p, act_at_dist, 84, 2);
  FIELD(p, script_state, 86, 2);
  FIELD(p, anim, 88, 36);
  FIELD(p, memory_cells, 124, 20);
  FIELD(p, script_message, 144, 2);
  FIELD(p, unused_146, 146, 2);
  FIELD(p, small_state, 148, 28);
  FIELD(p, base_icon, 176, 2);
  FIELD(p, broken_icon, 178, 2);
  FIELD(p, has_attached_effects, 180, 1);
  FIELD(p, walk_damage, 181, 1);
  FIELD(p, tools_needed, 182, 2);
  FIELD(p, particles, 184, 960);
  FIELD(p, light, 1144, 2);
  FIELD(p, seen, 1146, 2);
  FIELD(p, glow_type, 1148, 2);
  FIELD(p, glow_trans, 1150, 2);
  FIELD(p, glow_offset, 1152, 2);
  FIELD(p, unused_1154, 1154, 12);
  FIELD(p, unused_1166, 1166, 2);
  p.expect_every_byte_once();

  // int32, int16, int16, int16, two bytes, int32, int32, int32, int16, two bytes.
  static small_state_record s;
  // small_state is 28 bytes wide in the object and creature tables, and these fields add up to the
  // same 28. unused_10 brings value_5 to 12, and unused_26 rounds the size up to a multiple of
  // four.
  layout_probe ps(s);
  FIELD(ps, value_1, 0, 4);
  FIELD(ps, value_2, 4, 2);
  FIELD(ps, value_3, 6, 2);
  FIELD(ps, value_4, 8, 2);
  FIELD(ps, unused_10, 10, 2);
  FIELD(ps, value_5, 12, 4);
  FIELD(ps, value_6, 16, 4);
  FIELD(ps, value_7, 20, 4);
  FIELD(ps, value_8, 24, 2);
  FIELD(ps, unused_26, 26, 2);
  ps.expect_every_byte_once();
}

TEST(RecordsGolden, PartyFieldByField) {
  static party_record party_image;
  layout_probe p(party_image);
  FIELD(p, party_name, 0, 256);
  FIELD(p, zone_state, 256, 200);
  FIELD(p, coins, 456, 4);
  FIELD(p, stuff_done_flags, 460, 3300);
  FIELD(p, formation, 3760, 2);
  FIELD(p, member_names, 3762, 160);
  FIELD(p, current_zone_num, 3922, 2);
  FIELD(p, zone_script_state, 3924, 2);
  FIELD(p, met_personality_bits, 3926, 300);
  FIELD(p, shop_stock, 4226, 5000);
  FIELD(p, special_items, 9226, 120);
  FIELD(p, party_tick, 9346, 2);
  FIELD(p, dead_creature_bits, 9348, 1700);
  FIELD(p, object_flags, 11048, 3800);
  FIELD(p, quest_state, 14848, 100);
  FIELD(p, crime_level, 14948, 100);
  FIELD(p, unused_15048, 15048, 2);
  FIELD(p, char_groups, 15050, 320);
  // Brings the companions to 15372, a multiple of four, as their four-byte members need. The reset
  // test below does not pin the value of these two bytes.
  FIELD(p, unused_15370, 15370, 2);
  FIELD(p, stored_companions[0], 15372, 6004);
  FIELD(p, stored_companions[1], 21376, 6004);
  FIELD(p, difficulty, 27380, 2);
  FIELD(p, roster_shown, 27382, 2);
  FIELD(p, roster_x, 27384, 2);
  FIELD(p, roster_y, 27386, 2);
  FIELD(p, map_window_shown, 27388, 2);
  FIELD(p, map_window_x, 27390, 2);
  FIELD(p, map_window_y, 27392, 2);
  FIELD(p, tutorial_states, 27394, 100);
  FIELD(p, world_map_half, 27494, 2);
  FIELD(p, current_day, 27496, 2);
  FIELD(p, weather, 27498, 2);
  FIELD(p, party_aura_type, 27500, 2);
  FIELD(p, party_aura_rounds, 27502, 2);
  FIELD(p, unused_27504, 27504, 30);
  FIELD(p, unused_27534, 27534, 2);
  p.expect_every_byte_once();
  // Row-major flags and the per-zone bit groups.
  FIELD(p, stuff_done_flags[3][7], 460 + 3 * 30 + 7, 1);
  FIELD(p, met_personality_bits[50][2], 3926 + 50 * 3 + 2, 1);
  FIELD(p, shop_stock[10][3], 4226 + (10 * 25 + 3) * 2, 2);
  // A zone has 17 bytes here, room for 136 bits, and 38 bytes in object_flags, room for 304. The
  // last byte of row 5 is probed in both, so a changed row length moves it.
  FIELD(p, dead_creature_bits[5][16], 9348 + 5 * 17 + 16, 1);
  FIELD(p, object_flags[5][37], 11048 + 5 * 38 + 37, 1);
  FIELD(p, char_groups[2][19], 15050 + (2 * 20 + 19) * 2, 2);
}

TEST(RecordsGolden, SettingsFieldByField) {
  static settings_record s;
  layout_probe p(s);
  FIELD(p, format_mark, 0, 2);
  FIELD(p, unused_2, 2, 2);
  FIELD(p, sound_level, 4, 2);
  FIELD(p, difficulty_setting, 6, 2);
  FIELD(p, always_start_in_mode, 8, 2);
  FIELD(p, unused_10, 10, 2);
  FIELD(p, unused_12, 12, 2);
  FIELD(p, unused_14, 14, 2);
  FIELD(p, cheat_codes_off, 16, 2);
  FIELD(p, background_sounds_off, 18, 2);
  FIELD(p, scroll_speed, 20, 2);
  FIELD(p, unused_22, 22, 2);
  FIELD(p, screen_width, 24, 2);
  FIELD(p, screen_height, 26, 2);
  FIELD(p, windowed, 28, 2);
  FIELD(p, fast_graphics, 30, 2);
  FIELD(p, unused_32, 32, 2);
  FIELD(p, color_depth, 34, 2);
  FIELD(p, unused_36, 36, 8);
  // 80 entries of two bytes. shortcut_modifiers has as many, so entry n of one table lies 160
  // bytes from entry n of the other.
  FIELD(p, shortcut_keys, 44, 160);
  FIELD(p, shortcut_modifiers, 204, 160);
  FIELD(p, system_volume, 364, 2);
  p.expect_every_byte_once();
}

TEST(RecordsGolden, CampaignFieldByField) {
  static campaign_record c;
  layout_probe p(c);
  // Four characters and a terminator make 5 bytes, so the name starts at an odd offset; its 101
  // bytes bring zone_count back to an even one, 106.
  FIELD(p, file_tag, 0, 5);
  FIELD(p, scenario_name, 5, 101);
  FIELD(p, zone_count, 106, 2);
  FIELD(p, unused_108, 108, 2);
  FIELD(p, unused_110, 110, 2);
  // 100 entries of 20 bytes, the size of world_zone_entry_record, which is checked at the end of
  // this test.
  FIELD(p, world_zones, 112, 2000);
  FIELD(p, unused_2112, 2112, 396);
  FIELD(p, unused_2508, 2508, 50);
  FIELD(p, unused_2558, 2558, 2);
  p.expect_every_byte_once();

  static world_zone_entry_record w;
  layout_probe pw(w);
  FIELD(pw, map_point.x, 0, 4);
  FIELD(pw, map_point.y, 4, 4);
  FIELD(pw, neighbours, 8, 8);
  FIELD(pw, clear_rule, 16, 2);
  FIELD(pw, on_world_map, 18, 2);
  pw.expect_every_byte_once();
}

TEST(RecordsGolden, ZoneFieldByField) {
  static zone_record z;
  layout_probe p(z);
  FIELD(p, name, 0, 20);
  FIELD(p, script_name, 20, 12);
  FIELD(p, floor_grid, 32, 4096);
  FIELD(p, terrain_grid, 4128, 4096);
  FIELD(p, base_light_grid, 8224, 4096);
  // The three placement tables hold 220 entries of 16 bytes, 256 of 56 and 108 of 80. The tables
  // further down check the single entries, so a field added to one of them changes both places.
  FIELD(p, item_placements, 12320, 3520);
  FIELD(p, object_placements, 15840, 14336);
  FIELD(p, creature_placements, 30176, 8640);
  FIELD(p, entrances, 38816, 32);
  // 60 rectangles of 8 bytes; area_actions behind them has one two-byte value for each.
  FIELD(p, areas, 38848, 480);
  FIELD(p, area_actions, 39328, 120);
  FIELD(p, edge_exits, 39448, 32);
  FIELD(p, walking_boundary, 39480, 8);
  FIELD(p, paths, 39488, 2352);
  FIELD(p, nav_points, 41840, 7000);
  FIELD(p, zone_locs, 48840, 64);
  FIELD(p, respawn_chance, 48904, 2);
  FIELD(p, wall_style_a, 48906, 2);
  FIELD(p, wall_style_b, 48908, 2);
  FIELD(p, ground_style, 48910, 2);
  FIELD(p, wall_colour_a, 48912, 2);
  FIELD(p, wall_colour_b, 48914, 2);
  FIELD(p, ground_colour, 48916, 2);
  FIELD(p, crime_tolerance, 48918, 2);
  FIELD(p, is_dark, 48920, 2);
  FIELD(p, tint_red, 48922, 2);
  FIELD(p, tint_green, 48924, 2);
  FIELD(p, tint_blue, 48926, 2);
  FIELD(p, unused_locs, 48928, 80);
  FIELD(p, unused_texts, 49008, 2560);
  FIELD(p, automap_note_locs, 51568, 80);
  FIELD(p, automap_note_texts, 51648, 400);
  FIELD(p, unused_52048, 52048, 40);
  p.expect_every_byte_once();
  // Grids are [x][y]; the strides of the placement and path tables.
  FIELD(p, floor_grid[7][2], 32 + 64 * 7 + 2, 1);
  FIELD(p, base_light_grid[63][1], 8224 + 64 * 63 + 1, 1);
  FIELD(p, item_placements[1].charges, 12320 + 16 + 12, 2);
  FIELD(p, object_placements[1].starts_broken, 15840 + 56 + 44, 2);
  FIELD(p, creature_placements[1].facing, 30176 + 80 + 64, 2);
  // Skips one path of 196 bytes, the 4 bytes before points, one point of 8 and the x of the next,
  // which gives 39700.
  FIELD(p, paths[1].points[1].y, 39488 + 196 + 4 + 8 + 4, 4);
  FIELD(p, nav_points[1].links[1], 41840 + 28 + 12 + 2, 2);
  FIELD(p, automap_note_texts[1], 51648 + 40, 40);

  // The strips in the zone's default image below are listed in this same order.
  static short_rect r;
  layout_probe pr(r);
  FIELD(pr, top, 0, 2);
  FIELD(pr, left, 2, 2);
  FIELD(pr, bottom, 4, 2);
  FIELD(pr, right, 6, 2);
  pr.expect_every_byte_once();

  static item_placement_record ip;
  layout_probe pi(ip);
  FIELD(pi, item_type, 0, 2);
  FIELD(pi, unused_2, 2, 2);
  FIELD(pi, where, 4, 8);
  FIELD(pi, charges, 12, 2);
  FIELD(pi, item_flags, 14, 1);
  FIELD(pi, enhancement, 15, 1);
  pi.expect_every_byte_once();

  static object_placement_record op;
  layout_probe po(op);
  FIELD(po, object_type, 0, 2);
  FIELD(po, unused_2, 2, 2);
  FIELD(po, where, 4, 8);
  FIELD(po, script_name, 12, 12);
  FIELD(po, memory_cells, 24, 20);
  FIELD(po, starts_broken, 44, 2);
  FIELD(po, unused_46, 46, 10);
  po.expect_every_byte_once();

  static creature_placement_record cp;
  layout_probe pc(cp);
  FIELD(pc, creature_type, 0, 2);
  FIELD(pc, unused_2, 2, 2);
  FIELD(pc, where, 4, 8);
  FIELD(pc, script_name, 12, 12);
  FIELD(pc, memory_cells, 24, 20);
  FIELD(pc, extra_item_1, 44, 2);
  FIELD(pc, extra_item_2, 46, 2);
  FIELD(pc, extra_item_1_chance, 48, 2);
  FIELD(pc, extra_item_2_chance, 50, 2);
  FIELD(pc, hidden_group, 52, 2);
  FIELD(pc, attitude_index, 54, 2);
  FIELD(pc, respawn_group, 56, 2);
  FIELD(pc, spawn_chance, 58, 2);
  FIELD(pc, character_id, 60, 2);
  FIELD(pc, unused_62, 62, 2);
  FIELD(pc, facing, 64, 2);
  FIELD(pc, never_respawns, 66, 2);
  FIELD(pc, act_at_distance, 68, 2);
  FIELD(pc, unused_70, 70, 8);
  FIELD(pc, unused_78, 78, 2);
  pc.expect_every_byte_once();

  static zone_path_record path;
  // 4 bytes and 24 points of 8 bytes make 196, the stride used for paths[1] above.
  layout_probe pp(path);
  FIELD(pp, in_use, 0, 2);
  FIELD(pp, unused_2, 2, 2);
  FIELD(pp, points, 4, 192);
  pp.expect_every_byte_once();

  static nav_point_record nav;
  layout_probe pn(nav);
  FIELD(pn, in_use, 0, 2);
  FIELD(pn, unused_2, 2, 2);
  FIELD(pn, where, 4, 8);
  FIELD(pn, links, 12, 16);
  pn.expect_every_byte_once();
}

TEST(RecordsGolden, ScriptInstanceFileFieldByField) {
  static ai_script_file_record r;
  layout_probe p(r);
  FIELD(p, file_name, 0, 20);
  FIELD(p, script_kind, 20, 2);
  FIELD(p, unused_22, 22, 2);
  FIELD(p, tokens_slot, 24, 4);
  FIELD(p, token_count, 28, 2);
  FIELD(p, error_flag, 30, 1);
  FIELD(p, unused_31, 31, 1);
  FIELD(p, owner, 32, 2);
  // 20 names of 20 bytes go with 20 two-byte values. Likewise the ten loc_var names go with ten
  // 8-byte values, and the twenty string_var names with twenty four-byte slots.
  FIELD(p, num_var_names, 34, 400);
  FIELD(p, num_var_values, 434, 40);
  FIELD(p, loc_var_names, 474, 200);
  // The names end at 474 + 200 = 674, so two more bytes are needed to put loc_var_values on a
  // multiple of four.
  FIELD(p, unused_674, 674, 2);
  FIELD(p, loc_var_values, 676, 80);
  FIELD(p, string_var_names, 756, 400);
  FIELD(p, string_var_text_slots, 1156, 80);
  FIELD(p, literal_slots, 1236, 3000);
  p.expect_every_byte_once();
}

TEST(RecordsGolden, SmallRecordDefaultImages) {
  expect_image(item_record(), item_default_image());
  expect_image(anim_state_record(), anim_default_image());

  image particle(32);
  particle.i16(0, -1);
  expect_image(particle_record(), particle);

  image mark(64);
  mark.i16(0, -1);
  mark.i16(2, -1);
  expect_image(ground_mark_record(), mark);

  image missile(104);
  // type, ability and target start at -1; the rest, from the position to the launch time, starts
  // at 0.
  missile.i16(0, -1);
  missile.i16(2, -1);
  missile.i16(10, -1);
  expect_image(missile_record(), missile);

  image sfx(116);
  sfx.i16(0, -1);
  sfx.i16(2, -1);
  expect_image(sfx_record(), sfx);

  static ai_script_file_record script;
  script = ai_script_file_record();
  image saved(4236);
  saved.i16(20, -1);
  expect_image(script, saved);
}

TEST(RecordsGolden, CreatureAndObjectDefaultImages) {
  static creature_record c;
  // The whole result must match, not just the fields with a default, and the same image is
  // expected of both stored companions after a party reset.
  construct_creature(c);
  expect_image(c, creature_default_image());

  static object_record o;
  construct_object(o);
  image object(1168);
  object.i16(2, -1);
  object.i16(6, 1);
  object.i16(8, 10000);
  object.i16(80, -1);
  object.i16(82, -1);
  object.block(88, anim_default_image());
  object.i16(144, -1);
  for (int i = 0; i < object_particle_count; i++) object.i16(184 + 32 * i, -1);
  expect_image(o, object);
}

TEST(RecordsGolden, PartyResetImage) {
  static party_record saved;
  // The party is a global, so its contents are put aside here and restored at the end of the test.
  saved = party;
  // A byte that construct_party() fails to write now reads 90 in the failure text, where on a
  // cleared party it would pass as an expected 0.
  std::memset(reinterpret_cast<unsigned char*>(&party), 0x5A, sizeof party);
  construct_party();
  image expected(27536);
  expected.text(0, "Kestrival");
  char name[20];
  for (int i = 0; i < 8; i++) {
    // Each name has a cell of 20 bytes, so "Member 7" starts at 3762 + 140 = 3902.
    std::snprintf(name, sizeof name, "Member %d", i);
    expected.text(3762 + 20 * i, name);
  }
  for (int i = 0; i < 100 * 25; i++) expected.i16(4226 + 2 * i, -1);
  // quest_state[1] is the one quest entry that does not start at 0.
  expected.bytes[14848 + 1] = 2;
  for (int i = 0; i < 8 * 20; i++) expected.i16(15050 + 2 * i, -1);
  // Companions are reset to full default creatures rather than cleared, so a new creature default
  // has to be added to creature_default_image() for this test as well.
  expected.block(15372, creature_default_image());
  expected.block(21376, creature_default_image());
  expected.i16(27380, 1);
  expected.i16(27382, 1);
  expected.i16(27384, 20);
  expected.i16(27386, 20);
  expected.i16(27388, 1);
  expected.i16(27390, -276);
  expected.i16(27392, 20);
  // The two not-used pairs of bytes at 15370 and at the end may hold anything.
  expected.i16(15370, party.unused_15370);
  expected.i16(27534, party.unused_27534);
  expect_image(party, expected);
  // Reached even after a mismatch, since expect_image() returns only from itself.
  party = saved;
}

TEST(RecordsGolden, CampaignAndZoneDefaultImages) {
  static campaign_record c;
  // Wipes what the constructor set, so the tag, name and neighbours expected below can only come
  // from init_campaign_record().
  std::memset(reinterpret_cast<unsigned char*>(&c), 0, sizeof c);
  init_campaign_record(c);
  image campaign_image(2560);
  campaign_image.text(0, "mac1");
  campaign_image.text(5, "Scenario Name");
  campaign_image.i16(106, 1);
  // The neighbours sit 8 bytes into each 20-byte entry, so zone 0 has them at 120 to 126 and zone
  // 99 at 2100 to 2106.
  for (int z = 0; z < max_zones; z++)
    for (int e = 0; e < 4; e++) campaign_image.i16(112 + 20 * z + 8 + 2 * e, -1);
  expect_image(c, campaign_image);

  static zone_record z;
  z = zone_record();
  image zone(52088);
  zone.text(0, "New Zone");
  zone.text(20, "NullZoneSc");
  // Only the type at the start of each placement is -1; the unused_2 behind it stays 0, unlike in
  // the creature placements.
  for (int i = 0; i < zone_item_placement_count; i++) zone.i16(12320 + 16 * i, -1);
  for (int i = 0; i < zone_object_placement_count; i++) zone.i16(15840 + 56 * i, -1);
  for (int i = 0; i < zone_creature_placement_count; i++) {
    size_t at = 30176 + 80 * i;
    // Offsets within one 80-byte placement: creature_type, unused_2, the two extra items,
    // character_id and unused_62.
    for (size_t field : {0, 2, 44, 46, 60, 62}) zone.i16(at + field, -1);
    // Both extra item chances default to 100 and attitude_index to 1, while spawn_chance at 58
    // stays 0.
    zone.i16(at + 48, 100);
    zone.i16(at + 50, 100);
    zone.i16(at + 54, 1);
  }
  // Eight 32-bit numbers fill the 32 bytes of entrances, up to the start of areas at 38848.
  const int32_t entrances[8] = {32, 8, 8, 32, 32, 55, 55, 32};
  for (int i = 0; i < 8; i++) zone.i32(38816 + 4 * i, entrances[i]);
  for (int i = 0; i < zone_area_count; i++) zone.i16(39328 + 2 * i, -1);
  // Top, left, bottom, right of each strip, then the walking boundary.
  const int16_t strips[5][4] = {{0, 0, 6, 63}, {6, 0, 57, 6}, {57, 0, 63, 63}, {6, 57, 57, 63}, {0, 0, 63, 63}};
  // The four strips fill edge_exits, and the fifth row lands on 39448 + 32 = 39480, the
  // walking_boundary. This works because the two fields are adjacent and share one rectangle
  // layout.
  for (int s = 0; s < 5; s++)
    for (int k = 0; k < 4; k++) zone.i16(39448 + 8 * s + 2 * k, strips[s][k]);
  // The last link of the last point starts at 41840 + 6972 + 26 = 48838 and ends where zone_locs
  // begins.
  for (int n = 0; n < nav_point_count; n++)
    for (int k = 0; k < nav_point_link_count; k++) zone.i16(41840 + 28 * n + 12 + 2 * k, -1);
  for (int i = 0; i < automap_note_count; i++) {
    // Sets only the first four bytes of each 8-byte location, so the second coordinate stays 0.
    zone.i32(48928 + 8 * i, -1);
    zone.i32(51568 + 8 * i, -1);
  }
  expect_image(z, zone);
}
