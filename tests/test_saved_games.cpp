// Saved games in the demo campaign: the four files of a slot and their
// layouts, a game saved and loaded back byte for byte, damaged files that
// leave the running game alone, and saves cut off at every step.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/automap.h"
#include "core/folders.h"
#include "core/journal.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/party.h"
#include "core/saved_games.h"
#include "core/game_window.h"
#include "core/stored_items.h"
#include "core/timers.h"
#include "core/world_update.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "creatures/move_orders.h"
#include "platform/file_commit.h"
#include "platform/headless.h"
#include "platform/windows_calls.h"
#include "script/script_instances.h"
#include "script_test_support.h"
#include "tests/demo_campaign_fixture.h"
#include "tests/draw_test_support.h"
#include "tests/saved_game_support.h"
#include "draw/map_view.h"
#include "ui/map_clicks.h"
#include "ui/talk_screen.h"
#include "ui/window_slots.h"
#include "ui/save_load_screen.h"

namespace {

// Puts the demo game into a known state, saves it, and compares the slot's files or the reloaded
// game with what was there before. play_a_while changes state in many of the saved blocks, and
// play_on then runs the world in a repeatable way, so that two runs from equal states can be
// compared. Damage is made by editing the bytes of a good save, and interrupted saves by a fault
// set on a chosen file step. Such a fault must be taken off again before the next load or save,
// and the message list emptied before a test reads what one action printed.
struct saved_games_demo : save_test::demo_game {
  // The clock and the world run on from a fixed moment and seed, the main
  // character walking to a spot beside it.
  static void play_on(int steps) {
    ptk_headless_set_clock(save_test::play_start_ms + 100000);
    now_ms = GetTickCount();
    // Clock and random state are inputs to the simulation, so they return to the same values in
    // each call; otherwise two runs from one saved game would drift apart.
    random_state = 12345;
    // Selection, view, timers and the vision flag are set afresh too, so a run after a load
    // doesn't depend on what the earlier run left in them.
    select_whole_party(0);
    center_view_on(creatures[0].position.point.x, creatures[0].position.point.y);
    reset_all_timers();
    update_vision_now = 1;
    const location start = creatures[0].position.point;
    EXPECT_TRUE(order_creature_move(0, start.x - 256, start.y + 512, 1, 1, 1, -1));
    for (int i = 0; i < steps; ++i) {
      // Each step is 8 ms, so 200 steps are 1.6 seconds of play and 300 are 2.4. now_ms is
      // refreshed after the clock moves and before the world updates, or the update would work
      // with the previous step's time.
      ptk_headless_advance_clock(8);
      now_ms = GetTickCount();
      update_world();
    }
    // Without this check two worlds in which nothing moved would compare as equal and prove
    // little.
    EXPECT_NE(creatures[0].position.point.y, start.y);
  }

  // A while of play: a walk, flags, a fight, coins, a talk, the journal, a
  // script variable and an item left in another zone.
  void play_a_while() {
    play_on(200);
    set_sdf(3, 4, 9);
    party.coins = 321;
    // The search begins past the party's slots and stops at the first living creature, so one
    // wound is dealt and the party is left unhurt by it.
    for (int n = first_placed_slot; n < creature_count; ++n)
      if (char_ok(n)) {
        damage_creature(creatures[n], 3, 0, 0, 0, false);
        break;
      }
    add_journal_entry("The chest", "was opened", "", "", "", "", "", "", "", "");
    // A talk: Maren's errand sets her flag and a new quest.
    start_talk(0, "Dunmarrow", -1, -1, 10, 0);
    // A failed ASSERT returns from this helper, not from the test that called it, which would go
    // on with the play half done.
    ASSERT_EQ(game_mode, mode_talk);
    go_to_talk_node(12, false);
    end_conversation();
    ASSERT_EQ(get_sdf(30, 0), 1);
    // The zone may have no script instance, in which case no variable is set and the rest of the
    // play still counts.
    if (zone_ai) zone_ai->num_var_values[0] = 77;
    stored_zone_items[2][5].item_type = 3;
  }
};

}  // namespace

TEST_F(saved_games_demo, the_four_files_hold_their_records_at_their_places) {
  creatures[0].health = 4321;
  party.coins = 777;
  add_journal_entry("First", "", "", "", "", "", "", "", "", "tenth");
  stored_zone_items[99][379].item_type = 12;
  fill_save_header();
  ASSERT_TRUE(save_game("Layout", 2));
  EXPECT_TRUE(printed("Save: Game saved."));
  const std::string header = saves.bytes(2, "header");
  const std::string data = saves.bytes(2, "data");
  const std::string items = saves.bytes(2, "items");
  const std::string journal_bytes = saves.bytes(2, "journal");
  ASSERT_EQ(header.size(), 87676u);
  ASSERT_EQ(data.size(), 3196096u);
  // 100 zones of 380 items at 64 bytes each make 2432000 bytes, whether or not the places are
  // used.
  ASSERT_EQ(items.size(), 2432000u);
  // One entry takes 2 bytes of number and ten texts of 256 bytes: 2 + 2560 = 2562. Unlike the
  // other files, this one grows with its content.
  ASSERT_EQ(journal_bytes.size(), 2562u);
  // The values are copied out by memcpy, because a string's bytes carry no promise of alignment
  // for a 16-bit read.
  auto short_at = [](const std::string& s, size_t at) {
    int16_t v;
    std::memcpy(&v, s.data() + at, 2);
    return v;
  };
  EXPECT_STREQ(header.c_str(), "Layout");
  EXPECT_STREQ(header.c_str() + 40, loaded_zone.name);
  EXPECT_EQ(short_at(header, 80), 23145);
  EXPECT_EQ(short_at(header, 87640), 5);  // the day
  EXPECT_EQ(short_at(header, 87642), 7);
  EXPECT_EQ(short_at(header, 87644), 2026);
  EXPECT_EQ(short_at(header, 87648), 5);
  EXPECT_EQ(short_at(header, 87670), screen_exploring);
  EXPECT_EQ(std::memcmp(data.data() + 456, &party.coins, 4), 0);
  // The creature records start at 27536 and health lies 1132 bytes into one; for creature 0 no
  // stride is added.
  EXPECT_EQ(short_at(data, 27536 + 1132), 4321);  // creature 0's health
  // The zone's two scripts are the last records of the file: 3196096 - 8472 = 3187624.
  const size_t zone_script = 3196096 - 2 * 4236;
  // Offset 20 of a script record is its kind. An absent instance still takes up its full record,
  // with kind -1, so the places of the others never shift.
  EXPECT_EQ(short_at(data, zone_script + 20), zone_ai ? 4 : -1);
  EXPECT_EQ(short_at(data, zone_script + 4236 + 20), zone_dialogue_ai ? 1 : -1);
  // The index is 99 * 380 + 379 = 37999, and 37999 * 64 = 2431936, exactly one record before the
  // end of the file.
  EXPECT_EQ(short_at(items, (99 * 380 + 379) * 64), 12);
  EXPECT_STREQ(journal_bytes.c_str() + 2, "First");
  EXPECT_STREQ(journal_bytes.c_str() + 2 + 9 * 256, "tenth");
  // A finished save leaves none of its working files behind; the marker file itself is looked for
  // separately below.
  for (const char* file : {"header", "data", "items", "journal", "replacing"})
    EXPECT_FALSE(saves.present(2, (std::string(file) + ".new").c_str())) << file;
  EXPECT_FALSE(saves.present(2, "replacing"));
}

TEST_F(saved_games_demo, a_saved_game_comes_back_byte_for_byte_and_plays_on_alike) {
  play_a_while();
  const int16_t entries = count_journal_entries();
  ASSERT_GT(entries, 0);
  ASSERT_TRUE(save_game("Round trip", 3));
  const std::string data = saves.bytes(3, "data");
  const std::string items = saves.bytes(3, "items");
  const std::string journal_bytes = saves.bytes(3, "journal");

  // The live values are spoiled before loading, so the right ones afterwards can only have come
  // from the files.
  party.coins = 5;
  set_sdf(3, 4, 0);
  clear_journal();
  free_all_ais();
  ASSERT_TRUE(load_game(3)) << script_test::joined_messages();
  EXPECT_EQ(party.coins, 321);
  EXPECT_EQ(get_sdf(3, 4), 9);
  EXPECT_EQ(get_sdf(30, 0), 1);
  EXPECT_EQ(count_journal_entries(), entries);
  // Saving the loaded game into another slot and comparing the files covers every byte of the
  // three, including fields that no single check here names. The header is not compared.
  ASSERT_TRUE(save_game("Round trip", 4));
  // The comparison sits inside EXPECT_TRUE because EXPECT_EQ would print both strings on a
  // mismatch, here over three million bytes each.
  EXPECT_TRUE(saves.bytes(4, "data") == data);
  EXPECT_TRUE(saves.bytes(4, "items") == items);
  EXPECT_TRUE(saves.bytes(4, "journal") == journal_bytes);

  // Played on from the saved moment, and from the loaded game: the same world.
  play_on(300);
  // The cut relies on the snapshot beginning with the party, the creatures and the objects in that
  // order; what follows them is left out of the comparison.
  const std::string unsaved = save_test::game_snapshot().substr(0, sizeof party + sizeof creatures + sizeof objects);
  script_test::reset_messages();
  // Loading slot 3 again throws away the 300 steps just played, so the second run starts from the
  // same saved moment as the first.
  start_loaded_game(3);
  EXPECT_TRUE(printed("Load: Game loaded.")) << script_test::joined_messages();
  EXPECT_EQ(screen_mode, screen_exploring);
  EXPECT_EQ(game_mode, 0);
  play_on(300);
  const std::string loaded = save_test::game_snapshot().substr(0, sizeof party + sizeof creatures + sizeof objects);
  EXPECT_TRUE(loaded == unsaved);
}

// A shop's stock as the game keeps it once the shop has been opened: counted
// items (type + 1000 x (count - 1)), unlimited ones (type + 28000) and
// lessons (500 + statistic). Saved after a visit to Tobin, it loads again.
TEST_F(saved_games_demo, a_game_saved_after_opening_the_shops_loads_with_their_stock) {
  play_a_while();
  // 2010 is three of type 10, 1025 is two of type 25, and 28274 is type 274 without limit; -1 ends
  // the list. These numbers exceed plain item types, so a range check meant for those would turn
  // the file down.
  const int16_t stall[] = {2010, 1025, 28274, -1};
  // Lessons in statistics 40 and 41.
  const int16_t lessons[] = {540, 541, -1};
  for (int i = 0; i < 4; ++i) party.shop_stock[0][i] = stall[i];
  for (int i = 0; i < 3; ++i) party.shop_stock[3][i] = lessons[i];
  ASSERT_TRUE(save_game("After the stall", 5));
  // One entry is spoiled so that the comparison below can't pass on values left in memory.
  party.shop_stock[0][0] = -1;
  free_all_ais();
  script_test::reset_messages();
  ASSERT_TRUE(load_game(5)) << script_test::joined_messages();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(party.shop_stock[0][i], stall[i]);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(party.shop_stock[3][i], lessons[i]);
}

TEST_F(saved_games_demo, leaving_a_zone_autosaves_except_in_combat) {
  party.coins = 606;
  prepare_leave_zone(1);
  EXPECT_TRUE(printed("Autosave: Done."));
  ASSERT_TRUE(read_saved_game(autosave_slot));
  EXPECT_STREQ(loaded_save_header().description, "Autosave");
  // The header is overwritten between the two departures, so an autosave made in combat would show
  // as changed contents in the last check.
  saves.write(autosave_slot, "header", "");
  screen_mode = screen_combat;
  script_test::reset_messages();
  prepare_leave_zone(1);
  EXPECT_TRUE(printed("Autosave: Left zone in combat mode. Couldn't autosave."));
  EXPECT_FALSE(printed("Autosave: Done."));
  EXPECT_EQ(saves.bytes(autosave_slot, "header"), "");
}

TEST_F(saved_games_demo, an_empty_journal_removes_the_old_file) {
  add_journal_entry("Old", "", "", "", "", "", "", "", "", "");
  ASSERT_TRUE(save_game("With", 5));
  ASSERT_TRUE(saves.present(5, "journal"));
  clear_journal();
  // The second save goes into the same slot. Had the old journal file stayed, the next load would
  // bring its entry back into a game that no longer has it.
  ASSERT_TRUE(save_game("Without", 5));
  EXPECT_FALSE(saves.present(5, "journal"));
  // Added after the save: a slot without a journal file must load as an empty journal, not leave
  // the current entries standing.
  add_journal_entry("Stale", "", "", "", "", "", "", "", "", "");
  free_all_ais();
  ASSERT_TRUE(load_game(5));
  EXPECT_EQ(count_journal_entries(), 0);
}

TEST_F(saved_games_demo, damaged_files_leave_the_running_game_alone_and_name_the_failure) {
  party.coins = 1111;
  ASSERT_TRUE(save_game("Sound", 6));
  const std::string header = saves.bytes(6, "header");
  const std::string data = saves.bytes(6, "data");
  const std::string items = saves.bytes(6, "items");
  // The captured data holds 1111 coins while the game runs on with 2222, so a damaged data file
  // that was taken in even partly would change the snapshot.
  party.coins = 2222;

  // The string is passed by value, so each edit works on a copy and the good bytes stay intact for
  // the other cases.
  auto set_short = [](std::string s, size_t at, int16_t v) {
    s.replace(at, 2, reinterpret_cast<const char*>(&v), 2);
    return s;
  };
  // Each block starts where the previous one ends, its count times its record size further on. The
  // creatures take 130 * 6004 = 780520 bytes, which puts the objects at 808056. The last start
  // comes to 3187624, and two more script records end exactly at the file size. A change to any
  // record size moves everything behind it.
  const size_t creatures_at = 27536;
  const size_t objects_at = creatures_at + 130 * 6004;
  const size_t missiles_at = objects_at + 300 * 1168;
  const size_t effects_at = missiles_at + 120 * 104;
  const size_t marks_at = effects_at + 500 * 116;
  const size_t ground_items_at = marks_at + 150 * 64;
  const size_t zone_at = ground_items_at + 380 * 64;
  const size_t creature_scripts_at = zone_at + 52088 + 51200;
  const size_t object_scripts_at = creature_scripts_at + 130 * 4236;
  const size_t zone_script_at = object_scripts_at + 300 * 4236;
  // A creature script block that names a file.
  auto creature_block = [&](std::string s, int n, int16_t kind, int16_t owner, const char* name) {
    const size_t at = creature_scripts_at + static_cast<size_t>(n) * 4236;
    // The name is padded with zeros to its full 20 bytes, so nothing of the name saved there
    // before remains behind the new one.
    std::string field(name);
    field.resize(20, '\0');
    s.replace(at, 20, field);
    // Kind and owner are given by the caller, so a case can keep both right and spoil the name, or
    // spoil one of them alone; then the message can be tied to that one field.
    return set_short(set_short(s, at + 20, kind), at + 32, owner);
  };
  // The length is right, so this file can't be refused for its size; the party, the first block
  // read, has to fail on its contents.
  std::string garbage(3196096, '\xA5');
  std::string unended_name = data;
  // All 24 bytes of creature 12's name are filled, leaving no terminator: 27536 + 72048 + 4 =
  // 99588 is where the name starts.
  std::memset(&unended_name[creatures_at + 12 * 6004 + 4], 'x', 24);
  std::string unended_header = header;
  std::memset(&unended_header[0], 'x', 40);

  struct damage_case {
    const char* what;
    const char* file;
    std::string bytes;
    const char* error;
    const char* detail;  // the second line, or null
  };
  // The error number tells which block failed: 25 for the party, 26 creatures, 27 objects, and so
  // on in file order. A cut at 100 bytes into the objects therefore gives 27. In the items file,
  // 64 * 380 * 4 = 97280 is the first item of zone 4, the zone its message names.
  const damage_case cases[] = {
      {"no header", "header", "", "Load Error: Couldn't load from file. This saved game is damaged. Error 21.",
       "  (The file is shorter than its records.)"},
      {"header cut in the thumbnail", "header", header.substr(0, 5000),
       "Load Error: Couldn't load from file. This saved game is damaged. Error 21.", nullptr},
      {"header a byte short", "header", header.substr(0, header.size() - 1),
       "Load Error: Couldn't load from file. This saved game is damaged. Error 21.", nullptr},
      {"header a byte long", "header", header + "x",
       "Load Error: Couldn't load from file. This saved game is damaged. Error 21.",
       "  (The file is longer than its records.)"},
      {"header without its magic", "header", set_short(header, 80, 1234),
       "Load Error: Couldn't load from file. This saved game is damaged. Error 21.",
       "  (The header has no saved-game mark.)"},
      {"header with an unended description", "header", unended_header,
       "Load Error: Couldn't load from file. This saved game is damaged. Error 21.", nullptr},
      {"header of the title screen", "header", set_short(header, 87670, 0),
       "Load Error: Couldn't load from file. This saved game is damaged. Error 21.", nullptr},
      {"empty data", "data", "", "Load Error: Couldn't load some data. This saved game is damaged. Error 25.",
       nullptr},
      {"data cut inside the objects", "data", data.substr(0, objects_at + 100),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 27.", nullptr},
      {"data a byte short", "data", data.substr(0, data.size() - 1),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 37.", nullptr},
      {"data a byte long", "data", data + "x",
       "Load Error: Couldn't load some data. This saved game is damaged. Error 37.", nullptr},
      {"garbage data", "data", garbage, "Load Error: Couldn't load some data. This saved game is damaged. Error 25.",
       nullptr},
      {"party in zone 150", "data", set_short(data, 3922, 150),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 25.",
       "  (The party's zone is out of range.)"},
      {"creature of type 300", "data", set_short(data, creatures_at + 12 * 6004 + 2, 300),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 26.",
       "  (Creature 12 has a type out of range.)"},
      {"creature with an unended name", "data", unended_name,
       "Load Error: Couldn't load some data. This saved game is damaged. Error 26.",
       "  (Creature 12 has an unended name.)"},
      {"creature route past its end", "data", set_short(data, creatures_at + 3 * 6004 + 608, 65),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 26.",
       "  (Creature 3 has a route out of range.)"},
      {"creature item of type 600", "data", set_short(data, creatures_at + 1668 + 10 * 64, 600),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 26.",
       "  (Creature 0 holds an item type out of range.)"},
      {"creature aiming at 5000", "data", set_short(data, creatures_at + 4894, 5000),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 26.",
       "  (Creature 0 has a target out of range.)"},
      {"object of type 256", "data", set_short(data, objects_at + 7 * 1168 + 2, 256),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 27.",
       "  (Object 7 has a type out of range.)"},
      {"missile of type 999", "data", set_short(data, missiles_at + 2, 999),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 28.", nullptr},
      {"effect of type 700", "data", set_short(data, effects_at + 116 * 4, 700),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 29.", nullptr},
      {"ground mark of kind 40", "data", set_short(data, marks_at, 40),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 30.", nullptr},
      {"ground item of type 900", "data", set_short(data, ground_items_at + 64 * 9, 900),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 31.",
       "  (Ground item 9 has a type out of range.)"},
      {"zone with a navigation link past the points", "data",
       set_short(data, zone_at + offsetof(zone_record, nav_points) + 12, 300),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 32.", nullptr},
      {"creature script leaving the folder", "data", creature_block(data, 9, 2, 9, "../../x.txt"),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 34.",
       "  (Creature script 9 has a bad file name.)"},
      {"creature script in a folder", "data", creature_block(data, 9, 2, 9, "sub/x.txt"),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 34.",
       "  (Creature script 9 has a bad file name.)"},
      {"creature script of an object's kind", "data", creature_block(data, 9, 3, 9, "x.txt"),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 34.",
       "  (Creature script 9 is of the wrong kind.)"},
      {"creature script of another owner", "data", creature_block(data, 9, 2, 10, "x.txt"),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 34.",
       "  (Creature script 9 has the wrong owner.)"},
      {"zone script of the wrong kind", "data", set_short(data, zone_script_at + 20, 2),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 36.", nullptr},
      {"items cut short", "items", items.substr(0, 1000),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 41.", nullptr},
      {"stored item of type 501", "items", set_short(items, 64 * 380 * 4, 501),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 41.",
       "  (A stored item of zone 4 has a type out of range.)"},
      {"journal text unended", "journal", std::string(2562, 'j'),
       "Load Error: Couldn't load some data. This saved game is damaged. Error 44.", nullptr},
  };
  for (const damage_case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new save before each case repairs the file damaged by the previous one, so exactly one
    // file is bad at a time.
    ASSERT_TRUE(save_game("Sound", 6));
    saves.write(6, c.file, c.bytes);
    // Taken after the save and just before the load, so any difference found below was made by the
    // load.
    const std::string before = save_test::game_snapshot();
    script_test::reset_messages();
    start_loaded_game(6);
    EXPECT_TRUE(save_test::game_snapshot() == before);
    const auto lines = script_test::messages();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.error);
    // Without a detail the number of lines isn't checked either; such a case settles the first
    // line alone.
    if (c.detail) {
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[1], c.detail);
    }
    EXPECT_FALSE(printed("Load: Game loaded."));
    EXPECT_EQ(screen_mode, screen_exploring);
  }
  // A journal whose last record is cut short keeps its whole records.
  ASSERT_TRUE(save_game("Sound", 6));
  journal_file_record record;
  std::strcpy(record.texts[0], "Whole");
  std::string journal_bytes(reinterpret_cast<const char*>(&record), sizeof record);
  // One full record of 2562 bytes and 100 bytes of a second. Where a short header or data file is
  // refused, a short journal loads and loses just its broken tail.
  saves.write(6, "journal", journal_bytes + journal_bytes.substr(0, 100));
  free_all_ais();
  ASSERT_TRUE(load_game(6));
  EXPECT_EQ(count_journal_entries(), 1);
  // The loop saved the running game again and again, so the slot now holds 2222 coins, not the
  // 1111 of the first save.
  EXPECT_EQ(party.coins, 2222);
}

TEST_F(saved_games_demo, a_failed_load_on_the_title_screen_stays_there) {
  ASSERT_TRUE(save_game("Sound", 7));
  saves.write(7, "data", "short");
  // Changed after the save, because a header that carries the title screen is refused by itself
  // and the failure would then come from the header instead of the data.
  screen_mode = screen_title;
  script_test::reset_messages();
  start_loaded_game(7);
  EXPECT_EQ(screen_mode, screen_title);
  EXPECT_EQ(script_test::messages()[0], "Load Error: Couldn't load some data. This saved game is damaged. Error 25.");
  EXPECT_FALSE(printed("Load: Game loaded."));
}

TEST_F(saved_games_demo, a_save_cut_off_at_any_step_leaves_the_old_game_or_the_new_one_whole) {
  party.coins = 100;
  add_journal_entry("Old", "", "", "", "", "", "", "", "", "");
  stored_zone_items[1][0].item_type = 1;
  ASSERT_TRUE(save_game("Old", 8));
  // The two games differ in three files besides their names: 200 coins against 100, two journal
  // entries against one, stored item type 2 against 1. A slot that mixes files of both is
  // therefore noticed.
  auto make_new = [] {
    party.coins = 200;
    clear_journal();
    add_journal_entry("New", "", "", "", "", "", "", "", "", "");
    add_journal_entry("Newer", "", "", "", "", "", "", "", "", "");
    stored_zone_items[1][0].item_type = 2;
  };
  // Each game's four files agree: coins, stored item, journal and name.
  auto loads_whole = [&](bool& is_new) {
    // Scripts are freed and the coins zeroed first, so the coins that decide between old and new
    // come from the disk.
    free_all_ais();
    party.coins = 0;
    if (!load_game(8)) return false;
    is_new = party.coins == 200;
    const int16_t item = is_new ? 2 : 1;
    const int16_t entries = is_new ? 2 : 1;
    EXPECT_EQ(stored_zone_items[1][0].item_type, item);
    EXPECT_EQ(count_journal_entries(), entries);
    EXPECT_STREQ(loaded_save_header().description, is_new ? "New" : "Old");
    return true;
  };
  bool saw_old = false, saw_new = false;
  // The loop has no bound of its own: each round moves the fault one file step later, until a save
  // finishes before reaching it.
  for (int32_t step = 0;; ++step) {
    SCOPED_TRACE(step);
    make_new();
    platform_set_file_fault(step, true);
    const bool saved = save_game("New", 8);
    // Read before the fault is set again, so the count belongs to this save.
    const int32_t taken = platform_file_steps_taken();
    // Lifted before the load, which has to be able to put an interrupted replacement in order.
    platform_set_file_fault(-1, false);
    bool is_new = false;
    ASSERT_TRUE(loads_whole(is_new));
    (is_new ? saw_new : saw_old) = true;
    // The rule holds one way only: a reported success must load as the new game, but a save
    // reported as failed may load as either, as long as it is whole.
    if (saved) {
      EXPECT_TRUE(is_new);
    }
    // Put the old game back for the next cut.
    party.coins = 100;
    clear_journal();
    add_journal_entry("Old", "", "", "", "", "", "", "", "", "");
    stored_zone_items[1][0].item_type = 1;
    ASSERT_TRUE(save_game("Old", 8));
    // If a save takes 12 steps, faults 0 to 11 strike it and fault 12 lies past its end; 12 >= 12
    // then stops the loop.
    if (step >= taken) break;  // the save got through before the fault
  }
  // Both outcomes must have occurred, or the faults fell on one side of the changeover and left
  // the other untested.
  EXPECT_TRUE(saw_old);
  EXPECT_TRUE(saw_new);
}

TEST_F(saved_games_demo, a_failed_write_reports_save_error_and_keeps_the_old_game) {
  party.coins = 100;
  ASSERT_TRUE(save_game("Old", 9));
  fill_save_header();
  capture_save_thumbnail();
  for (int32_t step : {0, 1, 2, 5, 20}) {
    SCOPED_TRACE(step);
    party.coins = 300;
    script_test::reset_messages();
    platform_set_file_fault(step, false);  // a full disk at that step only
    EXPECT_FALSE(save_game("New", 9));
    platform_set_file_fault(-1, false);
    const auto lines = script_test::messages();
    ASSERT_EQ(lines.size(), 1u);
    // rfind from position 0 tests for a prefix, since the rest of the text may vary with the step
    // that failed.
    EXPECT_EQ(lines[0].rfind("Save Error: ", 0), 0u) << lines[0];
    // A failed save must clear away its half-written files as well, so that the next load or save
    // doesn't meet them.
    for (const char* file : {"header.new", "data.new", "items.new", "journal.new", "replacing"})
      EXPECT_FALSE(saves.present(9, file)) << file;
    free_all_ais();
    ASSERT_TRUE(load_game(9));
    EXPECT_EQ(party.coins, 100);
  }
  // The quicksave and the autosave say "Done" only for a game really saved.
  script_test::reset_messages();
  platform_set_file_fault(0, false);
  quicksave();
  platform_set_file_fault(-1, false);
  // The single message is the failure; a success line printed after it would make two.
  EXPECT_EQ(script_test::messages().size(), 1u);
  EXPECT_FALSE(printed("Quicksave: Done. (Press F4 to load Quicksave game.)"));
  quicksave();
  EXPECT_TRUE(printed("Quicksave: Done. (Press F4 to load Quicksave game.)"));
}

TEST_F(saved_games_demo, the_header_list_shows_only_slots_with_a_marked_header) {
  ASSERT_TRUE(save_game("Kept", 0));
  ASSERT_TRUE(save_game("Foreign", 1));
  ASSERT_TRUE(save_game("Short", 2));
  std::string foreign = saves.bytes(1, "header");
  // Changing one byte of the two-byte mark at offset 80 is enough to keep the slot out of the
  // list.
  foreign[80] = 1;
  saves.write(1, "header", foreign);
  saves.write(2, "header", saves.bytes(2, "header").substr(0, 60));
  read_save_headers();
  EXPECT_TRUE(save_slot_present(0));
  EXPECT_STREQ(save_slot_headers[0]->description, "Kept");
  EXPECT_FALSE(save_slot_present(1));
  // Too short to hold the magic: the fresh record's stays, so it is listed.
  EXPECT_TRUE(save_slot_present(2));
  for (int slot = 3; slot < 20; ++slot) EXPECT_FALSE(save_slot_present(slot)) << slot;
}

TEST_F(saved_games_demo, the_thumbnail_samples_the_screen_and_the_preview_turns_it_back) {
  open_draw_test_window();
  test_picture pen(1, 1, {0});
  begin_test_frame();
  // Column 5, row 6 of the thumbnail: x 1024 * 5 / 171 = 29, y 768 * 6 / 128 = 36,
  // read as the row 36 up from the bottom edge: the screen's row 35.
  ptk_fill_rect(pen.picture, 29, 35, 30, 36, 0, 0, 1, 1);
  // For column 6, 1024 * 6 / 171 is 35 after the remainder is dropped. Writing green as 128 / 255
  // makes it come back as exactly 128.
  ptk_fill_rect(pen.picture, 35, 35, 36, 36, 1, 128.0f / 255, 0, 1);
  end_test_frame();
  capture_save_thumbnail();
  EXPECT_EQ(save_header.thumbnail[5][6], 255u);  // pure blue
  // Red is in the high byte and blue in the low: 255 * 65536 + 128 * 256 = 0xFF8000, the value the
  // preview shows below.
  EXPECT_EQ(save_header.thumbnail[6][6], 255u * 65536 + 128u * 256);
  // The next row samples the screen 6 pixels away, where nothing was painted, so neighbouring
  // pixels aren't blended in.
  EXPECT_EQ(save_header.thumbnail[5][7], 0u);
  make_thumbnail_texture(save_header);
  ASSERT_NE(thumbnail_picture, nullptr);
  // A new frame removes the two painted pixels, leaving the preview as the source of what is read
  // next.
  begin_test_frame();
  ptk_blit(thumbnail_picture, 0, 0, 171, 128, 0, 0, false, false);
  end_test_frame();
  // Drawn at 171 by 128, one thumbnail cell covers one pixel, so the same column and row must show
  // the colour and the picture stands upright again.
  EXPECT_EQ(frame_pixel(5, 6), 0x0000FFu);
  EXPECT_EQ(frame_pixel(6, 6), 0xFF8000u);
}
