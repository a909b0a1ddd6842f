// Creature groups, the journal, the automap store and the stored zone items.
#include <gtest/gtest.h>

#include <string>

#include "core/automap.h"
#include "core/groups.h"
#include "core/journal.h"
#include "core/party.h"
#include "core/stored_items.h"

namespace {

// Exercises stores that live in global tables: group lists, journal slots, automap bits and stored
// items. The fixtures put their tables back to an empty state before each test, since a value left
// by one test would change the counts of the next. Group tests make a creature count as living by
// giving its slot a type, then work through the group functions or write entries straight into the
// party record. The automap test depends on the party's current zone, which the store functions
// read for themselves.
struct RecordsGroups : ::testing::Test {
  void SetUp() override {
    reset_party();
    for (creature_record& c : creatures) reset_creature(c);
  }
  static void live(int16_t slot) { creatures[slot].type = 5; }
};

}  // namespace

TEST_F(RecordsGroups, ClearGroupPutsTheLivingPartyInGroup0) {
  live(0);
  live(1);
  live(3);
  live(20);
  party.char_groups[4][0] = 20;
  clear_group();
  // Slot 2 is empty, so the living slots 0, 1 and 3 close up into places 0, 1 and 2. Slot 20 lives
  // too but is not put in.
  EXPECT_EQ(party.char_groups[0][0], 0);
  EXPECT_EQ(party.char_groups[0][1], 1);
  EXPECT_EQ(party.char_groups[0][2], 3);
  for (int i = 3; i < group_size; i++) EXPECT_EQ(party.char_groups[0][i], -1);
  EXPECT_EQ(party.char_groups[4][0], -1);

  add_char_to_group(20, 4);
  creatures[1].type = -1;
  reset_party_group();
  // Only group 0 is rebuilt: with slot 1 gone, slot 3 moves up to place 1, while group 4 keeps its
  // member.
  EXPECT_EQ(party.char_groups[0][1], 3);
  EXPECT_EQ(party.char_groups[4][0], 20);
}

TEST_F(RecordsGroups, AddTwiceRemoveOnce) {
  live(30);
  add_char_to_group(30, 2);
  add_char_to_group(30, 2);
  EXPECT_EQ(num_chars_in_group(2), 2);
  remove_char_from_group(30, 2);
  EXPECT_EQ(num_chars_in_group(2), 1);
  EXPECT_TRUE(char_in_group(30, 2));
  remove_char_from_all_groups(30);
  EXPECT_FALSE(char_in_group(30, 2));
  add_char_to_group(31, 2);  // an empty slot is not added
  EXPECT_EQ(num_chars_in_group(2), 0);
}

TEST_F(RecordsGroups, FullGroupTakesNothing) {
  // One creature more than a group holds; the last one, slot 8 + group_size, finds no place.
  for (int16_t c = 8; c < 8 + group_size + 1; c++) {
    live(c);
    add_char_to_group(c, 6);
  }
  EXPECT_EQ(num_chars_in_group(6), group_size);
  EXPECT_FALSE(char_in_group(8 + group_size, 6));
}

TEST_F(RecordsGroups, Queries) {
  live(40);
  add_char_to_group(40, 5);
  add_char_to_group(40, 2);
  // A creature in groups 5 and 2 is reported in the lower one, whatever the order of adding.
  EXPECT_EQ(what_group_in(40), 2);
  EXPECT_EQ(what_group_in(41), -1);
  EXPECT_EQ(group_member(0, 25), -1);
  EXPECT_EQ(group_member(2, 0), 40);
  EXPECT_EQ(first_group_slot(2), 0);
  EXPECT_EQ(first_group_slot(3), -1);
  // A member whose slot emptied stays an entry but no longer counts.
  creatures[40].type = -1;
  EXPECT_EQ(num_chars_in_group(2), 0);
  EXPECT_TRUE(char_in_group(40, 2));
  // The leftover entry still satisfies char_in_group, but what_group_in passes over it, so the two
  // answers differ for an emptied slot.
  EXPECT_EQ(what_group_in(40), -1);
}

TEST_F(RecordsGroups, RandomMemberOfOneIsThatMember) {
  live(77);
  party.char_groups[3][13] = 77;
  // The one member sits at place 13 among empty places; repeated draws would expose a pick that
  // can land on an empty one.
  for (int i = 0; i < 50; i++) EXPECT_EQ(random_group_member(3), 77);
  EXPECT_EQ(random_group_member(4), -1);
}

TEST_F(RecordsGroups, RandomMemberIsNeverADeadOne) {
  live(21);
  live(22);
  party.char_groups[6][0] = 21;
  party.char_groups[6][1] = 22;
  creatures[21].type = -1;  // died, still listed
  for (int i = 0; i < 50; i++) EXPECT_EQ(random_group_member(6), 22);
}

TEST_F(RecordsGroups, EntriesPastTheLastSlotNameNobody) {
  // As a damaged saved game may hold them: only the living member comes back.
  live(12);
  for (int16_t& entry : party.char_groups[5]) entry = 5000;
  // 130 is the first index past the creature table, whose slots run from 0 to 129, so it tests the
  // exact edge where 5000 is far beyond it.
  party.char_groups[5][0] = 130;
  party.char_groups[5][17] = 12;
  EXPECT_EQ(num_chars_in_group(5), 1);
  for (int i = 0; i < 50; i++) EXPECT_EQ(random_group_member(5), 12);
  EXPECT_EQ(first_group_slot(5), 17);
  EXPECT_EQ(group_member(5, 0), -1);
  EXPECT_EQ(what_group_in(130), -1);
}

TEST_F(RecordsGroups, BadGroupNumbersChangeNothing) {
  live(50);
  for (int16_t bad : {8, -1, 100}) {
    add_char_to_group(50, bad);
    remove_char_from_group(50, bad);
    EXPECT_FALSE(char_in_group(50, bad));
    EXPECT_EQ(num_chars_in_group(bad), 0);
    EXPECT_EQ(group_member(bad, 0), -1);
    EXPECT_EQ(random_group_member(bad), -1);
    EXPECT_EQ(first_group_slot(bad), -1);
  }
  EXPECT_EQ(what_group_in(50), -1);
}

namespace {

struct RecordsJournal : ::testing::Test {
  void SetUp() override { clear_journal(); }
  // The journal is global, so entries are dropped here as well and none reach a later test.
  void TearDown() override { clear_journal(); }
  static void add(const std::string& first, const char* sixth = "") {
    // Only the first and sixth texts vary between calls, so the first alone decides whether two
    // entries are the same.
    add_journal_entry(first.c_str(), "b", "c", "d", "e", sixth, "", nullptr, "", "");
  }
};

}  // namespace

TEST_F(RecordsJournal, SameFirstFiveTextsMakeOneEntry) {
  add("a");
  add("a");
  add("a", "different sixth");
  EXPECT_EQ(count_journal_entries(), 1);
  // Absent and empty texts are equal.
  add_journal_entry("x", nullptr, "", "", "", "", "", "", "", "");
  add_journal_entry("x", "", nullptr, nullptr, nullptr, "", "", "", "", "");
  EXPECT_EQ(count_journal_entries(), 2);
  ASSERT_NE(journal[1], nullptr);
  EXPECT_EQ(journal[1]->number, 1);
  // The merged entry keeps what the first call passed, and an absent text is held as null, so
  // readers of texts must expect null.
  EXPECT_EQ(journal[1]->texts[1], nullptr);
  EXPECT_STREQ(journal[1]->texts[0], "x");
}

TEST_F(RecordsJournal, DeletedSlotIsReusedFirst) {
  for (int i = 0; i < 5; i++) add("entry " + std::to_string(i));
  delete_journal_entry(3);
  // A second delete of the same slot and the two numbers out of range do nothing: four entries
  // remain, and the new one makes five.
  delete_journal_entry(3);
  delete_journal_entry(-1);
  delete_journal_entry(200);
  add("new");
  ASSERT_NE(journal[3], nullptr);
  EXPECT_STREQ(journal[3]->texts[0], "new");
  EXPECT_EQ(journal[3]->number, 3);
  EXPECT_EQ(count_journal_entries(), 5);
}

TEST_F(RecordsJournal, FullJournalDropsTheNextEntry) {
  for (int i = 0; i < journal_size + 1; i++) add("entry " + std::to_string(i));
  EXPECT_EQ(count_journal_entries(), journal_size);
  EXPECT_STREQ(journal[199]->texts[0], "entry 199");
  clear_journal();
  EXPECT_EQ(count_journal_entries(), 0);
}

TEST(RecordsAutomap, BitsOfTheCurrentZone) {
  clear_automap_store();
  party.current_zone_num = 7;
  set_automap_store_bit(9, 5);
  set_automap_store_bit(63, 63);
  EXPECT_TRUE(automap_store_bit(9, 5));
  EXPECT_FALSE(automap_store_bit(8, 5));
  // Tile (x, y) lies in byte (x / 8) * 64 + y under the mask 1 << (x % 8).
  EXPECT_EQ(automap_store[7][1 * 64 + 5], 2);
  EXPECT_EQ(automap_store[7][7 * 64 + 63], 128);
  party.current_zone_num = 8;
  EXPECT_FALSE(automap_store_bit(9, 5));
  // Tiles and zones out of range are never stored nor read.
  set_automap_store_bit(64, 0);
  set_automap_store_bit(-1, 3);
  EXPECT_FALSE(automap_store_bit(64, 0));
  party.current_zone_num = 100;
  set_automap_store_bit(1, 1);
  EXPECT_FALSE(automap_store_bit(1, 1));
  // In zone 100 the check below would pass whatever the clearing did, so the zone that holds the
  // bits is made current again.
  party.current_zone_num = 7;
  clear_automap_store();
  EXPECT_FALSE(automap_store_bit(9, 5));
}

TEST(RecordsStoredItems, ClearEmptiesEveryZone) {
  // The last item of the last zone and the first of the first: a loop that stops short at either
  // end would leave one behind.
  stored_zone_items[99][379].item_type = 12;
  stored_zone_items[0][0].item_type = 3;
  clear_stored_zone_items();
  EXPECT_EQ(stored_zone_items[99][379].item_type, -1);
  EXPECT_EQ(stored_zone_items[0][0].item_type, -1);
}
