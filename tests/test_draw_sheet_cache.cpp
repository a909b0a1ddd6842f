/*
 * Runs the cache of loaded graphic sheets against small PNGs written to a test folder. get_sheet
 * turns a key into an index and loads the picture on first use; a flush drops the entries except
 * the two fixed sheets at 0 and 1, so the first sheet loaded after it lands at index 2. A flush
 * may also preload the sheets of creatures present, and one asked for during a frame waits for
 * run_pending_sheet_flush. The fixture resets the global records the tests share and compares live
 * picture counts to catch leaks.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/main_loop.h"
#include "core/program_kind.h"
#include "core/settings.h"
#include "creatures/creature_record.h"
#include "draw/frame.h"
#include "draw/pictures.h"
#include "draw/sheet_cache.h"
#include "draw_test_support.h"
#include "ui/message_area.h"

namespace {

graphic_record key(int16_t template_num, int16_t sheet, int16_t coloradj = 0, int16_t appearadj = 0) {
  graphic_record g;
  g.template_num = template_num;
  g.sheet = sheet;
  g.coloradj = coloradj;
  g.appearadj = appearadj;
  return g;
}

class DrawSheetCache : public ::testing::Test {
 protected:
  test_game_folder folder;
  int32_t live_at_start = 0;
  void SetUp() override {
    open_draw_test_window();
    directx_build = false;
    settings.fast_graphics = 0;
    failed_pict_loads = 0;
    forget_failed_pictures();
    clear_message_area();
    screen_mode = screen_title;
    // Type -1 marks an empty slot, so a preload finds no creatures until add_creature puts some
    // in, whatever an earlier test left behind.
    for (creature_record& c : creatures) c.type = -1;
    folder.png("Graphics A", "G1500.png", 67, 34);
    folder.png("Graphics A", "G1510.png", 67, 34);
    for (int sheet = 0; sheet < 4; sheet++) {
      std::string name = "G112" + std::to_string(sheet) + ".png";
      folder.png("Graphics A", name.c_str(), 8, 8, 0x204060);
    }
    graphic_template_record& t = scen_library.graphic_templates[12];
    t.tmp_icon_width = 40;
    t.tmp_icon_height = 50;
    // A count above zero makes the preload take sheet 3 besides sheets 0 to 2.
    t.tmp_num_icons[3] = 2;
    t.tmp_num_icons[4] = 0;
    // Taken before the flush below loads the two fixed sheets, so a cache holding nothing else
    // reads live_at_start + 2.
    live_at_start = live_picture_count();
    // A count of 0 makes the next flush load the fixed sheets; left at 2, it would take them as
    // already loaded.
    loaded_sheet_count = 0;
    clear_loaded_sheets();
    flush_loaded_sheets(0, 0);
  }
  void TearDown() override {
    flush_loaded_sheets(0, 0);
    // A flush keeps the fixed sheets, so they are freed by hand before the leak check.
    for (int i = 0; i < 2; i++) free_pict(loaded_sheets[i].picture);
    loaded_sheet_count = 0;
    EXPECT_EQ(live_picture_count(), live_at_start) << "picture objects leaked";
    directx_build = false;
    settings.fast_graphics = 0;
  }
  // The graphic belongs to the creature type, not the slot: a second creature of the same type
  // shares it, and a call with another colour would change it for both.
  void add_creature(int slot, int16_t type, int16_t template_num, int16_t coloradj) {
    creatures[slot].type = type;
    scen_library.creature_types[type].cr_graphic = key(template_num, 0, coloradj);
  }
};

// The expected numbers follow 1000 + 10 * template + sheet: template 12, sheet 3 gives 1000 + 120
// + 3 = 1123. The fixed templates 50 and 51 therefore need G1500.png and G1510.png.
TEST(DrawSheetNumbers, PictureOfASheet) {
  EXPECT_EQ(sheet_picture_number(key(12, 3)), 1123);
  EXPECT_EQ(sheet_picture_number(key(150, 0)), 2500);
  EXPECT_EQ(sheet_picture_number(key(50, 0)), 1500);
}

TEST_F(DrawSheetCache, FirstFlushLoadsTheFixedSheets) {
  ASSERT_EQ(loaded_sheet_count, 2);
  EXPECT_EQ(loaded_sheets[0].key.template_num, 50);
  EXPECT_EQ(loaded_sheets[1].key.template_num, 51);
  EXPECT_EQ(loaded_sheets[0].icon_width, 32);
  ASSERT_NE(loaded_sheets[0].picture, nullptr);
  ptk_picture* fixed = loaded_sheets[1].picture;
  graphic_record k = key(12, 0);
  EXPECT_EQ(get_sheet(k), 2);
  EXPECT_EQ(loaded_sheets[2].icon_width, 40);
  EXPECT_EQ(loaded_sheets[2].icon_height, 50);
  flush_loaded_sheets(0, 0);
  EXPECT_EQ(loaded_sheet_count, 2);
  EXPECT_EQ(loaded_sheets[1].picture, fixed);
  EXPECT_EQ(loaded_sheets[2].picture, nullptr);
}

TEST_F(DrawSheetCache, SharingByKey) {
  const struct {
    bool dx;
    int16_t fast;
    int16_t colour_a, colour_b, appear_b;
    bool shared;
  } cases[] = {
      {false, 0, 5, 5, 0, true}, {false, 0, 5, 6, 0, false}, {false, 0, 5, 5, 1, false},
      // Fast graphics and the DX program drop the appearance adjustment but
      // keep the colours, so a chosen appearance is not lost.
      {false, 1, 5, 5, 1, true}, {false, 1, 5, 6, 0, false}, {true, 0, 5, 5, 1, true},
      {true, 0, 5, 6, 0, false},
  };
  for (const auto& c : cases) {
    directx_build = c.dx;
    settings.fast_graphics = c.fast;
    // Dropping the last case's sheets brings the count back to 2, so one shared sheet gives 3 and
    // two separate ones give 4.
    flush_loaded_sheets(0, 0);
    graphic_record a = key(12, 1, c.colour_a);
    graphic_record b = key(12, 1, c.colour_b, c.appear_b);
    int16_t ia = get_sheet(a);
    int16_t ib = get_sheet(b);
    ASSERT_GE(ia, 0);
    ASSERT_GE(ib, 0);
    EXPECT_EQ(ia == ib, c.shared) << c.dx << " " << c.fast << " " << c.colour_b;
    EXPECT_EQ(loaded_sheet_count, c.shared ? 3 : 4);
    if (c.dx || c.fast) {
      EXPECT_EQ(b.appearadj, 0) << "the caller's key loses its appearance adjustment";
      EXPECT_EQ(b.coloradj, c.colour_b) << "and keeps its colours";
    }
  }
}

TEST_F(DrawSheetCache, NoSheetAnswersAtOnceAndKeepsHeldIndexes) {
  graphic_record held = key(12, 0, 0x20);
  int16_t index = get_sheet(held);
  ASSERT_EQ(index, 2);
  ptk_picture* picture = loaded_sheets[index].picture;
  // Template -1 answers -1 without counting as a failed load, which is why the count below is 1
  // and not 2.
  graphic_record unset = key(-1, 0);
  EXPECT_EQ(get_sheet(unset), -1);
  // Template 13 has no picture. Its failure must not flush the cache, or a caller holding index 2
  // would draw from an emptied entry.
  graphic_record missing = key(13, 0);
  EXPECT_EQ(get_sheet(missing), -1);
  EXPECT_EQ(failed_pict_loads, 1);
  // Asked for again every frame, the missing sheet is not looked for again.
  for (int frame = 0; frame < 10; frame++) EXPECT_EQ(get_sheet(missing), -1);
  EXPECT_EQ(failed_pict_loads, 1);
  EXPECT_EQ(loaded_sheet_count, 3);
  EXPECT_EQ(loaded_sheets[index].picture, picture);
  EXPECT_TRUE(graphic_records_equal(loaded_sheets[index].key, held));
  EXPECT_EQ(get_sheet(held), index);
  EXPECT_FALSE(sheet_flush_pending());
}

TEST_F(DrawSheetCache, FullCacheIsFlushedAtTheNextFrame) {
  // Each new colour makes a new key and so fills one more entry. The ASSERT also ends the loop if
  // a load fails, since the count would then stop rising.
  for (int16_t c = 1; loaded_sheet_count < loaded_sheet_capacity; c++) {
    graphic_record k = key(12, 0, c);
    ASSERT_GE(get_sheet(k), 0) << c;
  }
  ptk_picture* last = loaded_sheets[loaded_sheet_capacity - 1].picture;
  // With no room left the answer is -1 and no entry is replaced, so indexes handed out earlier
  // stay valid until the flush runs.
  graphic_record extra = key(12, 1);
  EXPECT_EQ(get_sheet(extra), -1);
  EXPECT_EQ(loaded_sheet_count, loaded_sheet_capacity);
  EXPECT_EQ(loaded_sheets[loaded_sheet_capacity - 1].picture, last);
  EXPECT_TRUE(sheet_flush_pending());
  run_pending_sheet_flush();
  EXPECT_FALSE(sheet_flush_pending());
  EXPECT_EQ(loaded_sheet_count, 2);
  EXPECT_EQ(live_picture_count(), live_at_start + 2);
  EXPECT_EQ(get_sheet(extra), 2);
}

TEST_F(DrawSheetCache, PreloadTakesTheSheetsOfCreaturesPresent) {
  screen_mode = screen_exploring;
  add_creature(0, 3, 12, 0x10);
  add_creature(9, 3, 12, 0x10);  // the same type shares its sheets
  flush_loaded_sheets(1, 1);
  // Sheets 0, 1 and 2, and sheet 3 because the template has icons there.
  EXPECT_EQ(loaded_sheet_count, 6);
  graphic_record k = key(12, 3, 0x10);
  EXPECT_GE(find_loaded_sheet(k), 2);
  EXPECT_EQ(live_picture_count(), live_at_start + 6);
}

TEST_F(DrawSheetCache, ZoneFlushDoesTheOneWaitingForTheNextFrame) {
  // A picture failed during a frame; before the next frame a zone is entered
  // and its creatures' sheets preloaded: the next frame must not drop them.
  request_sheet_flush(false);
  screen_mode = screen_exploring;
  add_creature(0, 3, 12, 0);
  flush_loaded_sheets(1, 1);
  EXPECT_FALSE(sheet_flush_pending());
  run_pending_sheet_flush();
  EXPECT_EQ(loaded_sheet_count, 6);
  // One waiting to preload stays when the flush that runs first does not.
  request_sheet_flush(true);
  // This flush preloads nothing, so it can't stand in for the waiting one; run_pending_sheet_flush
  // then does the preload and the count is 2 + 4 again.
  flush_loaded_sheets(0, 0);
  EXPECT_TRUE(sheet_flush_pending());
  run_pending_sheet_flush();
  EXPECT_EQ(loaded_sheet_count, 6);
  creatures[0].type = -1;
}

TEST_F(DrawSheetCache, PreloadReportsAMissingSheetAndGoesOn) {
  screen_mode = screen_combat;
  add_creature(0, 3, 12, 0);
  // Sheets 0, 1 and 3 remain: the missing one must not stop those after it, so the count is 2 + 3
  // = 5.
  unlink(folder.path("Graphics A", "G1122.png").c_str());
  flush_loaded_sheets(1, 1);
  EXPECT_EQ(loaded_sheet_count, 5);
  bool reported = false;
  for (int i = 0; i < message_line_count; i++) {
    // rfind with position 0 can match only at the start of the line, so this is a prefix test.
    if (std::string(text_lines[i]).rfind("Error 5: A Graphic (Template 12, Sheet 2) Couldn't Be Loaded.", 0) == 0)
      reported = true;
  }
  EXPECT_TRUE(reported);
  EXPECT_EQ(live_picture_count(), live_at_start + 5);
}

TEST_F(DrawSheetCache, TitleScreenFlushPreloadsNothing) {
  add_creature(0, 3, 12, 0);
  flush_loaded_sheets(1, 1);
  EXPECT_EQ(loaded_sheet_count, 2);
}

TEST_F(DrawSheetCache, FailedLoadOutsideTheCacheLeavesItWhole) {
  // A picture that fails outside the cache flushes the zone's sheets, as the
  // retry asks; the fixed sheets stay and nothing leaks.
  graphic_record k = key(12, 0);
  ASSERT_EQ(get_sheet(k), 2);
  ptk_picture* slot = nullptr;
  EXPECT_FALSE(load_pict(slot, 777, 0));
  EXPECT_EQ(loaded_sheet_count, 2);
  EXPECT_NE(loaded_sheets[0].picture, nullptr);
  EXPECT_EQ(loaded_sheets[2].picture, nullptr);
  EXPECT_EQ(live_picture_count(), live_at_start + 2);
}

TEST_F(DrawSheetCache, FailedLoadInAFrameWaitsForTheNextFrame) {
  graphic_record k = key(12, 0);
  ASSERT_EQ(get_sheet(k), 2);
  ptk_picture* held = loaded_sheets[2].picture;
  // Inside a frame the failed load only asks for a flush, so entry 2 must keep its picture until
  // run_pending_sheet_flush.
  drawing_frame = true;
  ptk_picture* slot = nullptr;
  EXPECT_FALSE(load_pict(slot, 778, 0));
  drawing_frame = false;
  EXPECT_EQ(loaded_sheets[2].picture, held);
  EXPECT_EQ(loaded_sheet_count, 3);
  EXPECT_TRUE(sheet_flush_pending());
  run_pending_sheet_flush();
  EXPECT_EQ(loaded_sheet_count, 2);
}

TEST_F(DrawSheetCache, PreloadThatOverflowsAsksNoFurtherFlush) {
  // 130 creatures of their own colours need 520 sheets: the preload fills the
  // cache, skips the rest, and leaves no flush waiting that would do it again.
  screen_mode = screen_exploring;
  static graphic_record kept[creature_count];
  // Each slot gets its own type and a colour from 1 up, so no two creatures share a key. The
  // types' graphics are saved here and put back at the end because SetUp doesn't reset them.
  for (int16_t slot = 0; slot < creature_count; slot++) {
    kept[slot] = scen_library.creature_types[slot].cr_graphic;
    add_creature(slot, slot, 12, static_cast<int16_t>(slot + 1));
  }
  flush_loaded_sheets(1, 1);
  EXPECT_EQ(loaded_sheet_count, loaded_sheet_capacity);
  EXPECT_FALSE(sheet_flush_pending());
  EXPECT_EQ(live_picture_count(), live_at_start + loaded_sheet_capacity);
  for (int16_t slot = 0; slot < creature_count; slot++) {
    creatures[slot].type = -1;
    scen_library.creature_types[slot].cr_graphic = kept[slot];
  }
}

TEST_F(DrawSheetCache, PictureThatKeepsFailingFlushesOnce) {
  graphic_record k = key(12, 0);
  const struct {
    bool in_frame;
    int16_t number;
  } cases[] = {{false, 779}, {true, 780}};
  // The cases need different numbers because a failure is remembered by number, even across a
  // flush: 779 again would ask for no flush. Outside a frame the flush is done before load_pict
  // returns; inside one, run_pending_sheet_flush does it.
  for (const auto& c : cases) {
    ASSERT_EQ(get_sheet(k), 2);
    ptk_picture* held = loaded_sheets[2].picture;
    drawing_frame = c.in_frame;
    ptk_picture* slot = nullptr;
    EXPECT_FALSE(load_pict(slot, c.number, 0));
    run_pending_sheet_flush();
    EXPECT_EQ(loaded_sheet_count, 2) << c.in_frame;
    // Asked for again every frame: the sheets stay loaded.
    ASSERT_EQ(get_sheet(k), 2);
    held = loaded_sheets[2].picture;
    for (int frame = 0; frame < 5; frame++) {
      EXPECT_FALSE(load_pict(slot, c.number, 0));
      EXPECT_FALSE(sheet_flush_pending()) << c.in_frame;
      run_pending_sheet_flush();
    }
    drawing_frame = false;
    EXPECT_EQ(loaded_sheet_count, 3) << c.in_frame;
    EXPECT_EQ(loaded_sheets[2].picture, held);
    flush_loaded_sheets(0, 0);
  }
}

// A sheet that failed is not asked for on every frame, but once more after
// the cache is flushed (a zone change flushes it too).
TEST_F(DrawSheetCache, AFailedSheetIsTriedAgainAfterAFlushOnly) {
  graphic_record k = key(12, 5);
  EXPECT_EQ(get_sheet(k), -1);
  folder.png("Graphics A", "G1125.png", 8, 8);
  EXPECT_EQ(get_sheet(k), -1) << "not retried before the flush";
  EXPECT_EQ(loaded_sheet_count, 2);
  // The flush lets the failed sheet be tried again; the file now exists, and the success takes
  // failed_pict_loads from 1 back to 0.
  flush_loaded_sheets(0, 0);
  EXPECT_EQ(get_sheet(k), 2);
  EXPECT_EQ(failed_pict_loads, 0);
}

}  // namespace
