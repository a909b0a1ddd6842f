/*
 * Opens slideshows by kind, turns their pages by hand and checks the shared slide globals, the
 * party's flags and the screen and game modes. An introduction page is a kind of its own and turns
 * into the next kind, while kinds 20 and 21 hold their pages in slide_text_rows and slide_pictures
 * and count through slideshow_page. Those tables are filled when the show opens, so flags must be
 * set before it. The fade follows anim_cycle, which the tests move themselves. The later fixtures
 * build on the first, up to a real start of play from the last introduction page.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/folders.h"
#include "core/game_window.h"
#include "core/scenario_library.h"
#include "core/zone.h"
#include "draw/fatal_error.h"
#include "script/data_scripts.h"
#include "ui/loading_screen.h"
#include "draw_test_support.h"
#include "core/main_loop.h"
#include "core/party.h"
#include "core/timers.h"
#include "creatures/creature_record.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "platform/headless.h"
#include "ui/character_creation.h"
#include "ui/slideshow.h"
#include "ui/text_field.h"
#include "ui/window_slots.h"

namespace {

void expect_rect(const RECT& r, int l, int t, int rr, int b) {
  EXPECT_EQ(r.left, l);
  EXPECT_EQ(r.top, t);
  EXPECT_EQ(r.right, rr);
  EXPECT_EQ(r.bottom, b);
}

// The geometry tests count on the 1024 by 768 screen set here. The party is emptied before and
// after, because its flags choose an ending's pages and would carry over into the next test.
struct play_slideshow : ::testing::Test {
  void SetUp() override {
    ptk_select_headless(true);
    SetRect(&screen_rect, 0, 0, 1024, 768);
    init_screen_windows();
    party = party_record();
    for (auto& c : creatures) reset_creature(c);
    screen_mode = screen_exploring;
    game_mode = 0;
    anim_cycle = 0;
  }
  void TearDown() override {
    if (game_mode == mode_slideshow) game_mode = 0;
    close_window(window_slideshow);
    party = party_record();
    failed_pict_loads = 0;
    forget_failed_pictures();
    quit_flag = 0;
  }
  // Opens a show afresh: one already open refuses a second.
  static void show(int16_t kind) {
    close_window(window_slideshow);
    start_slideshow(kind);
  }
  // Pages of a kind 20 or 21 show: up to the first page without paragraphs.
  static int page_count() {
    int n = 0;
    while (n < 20 && slide_text_rows[n][0] != 0) n++;
    return n;
  }
};

TEST_F(play_slideshow, geometry_on_a_1024_by_768_screen) {
  show(10);
  EXPECT_EQ(game_mode, mode_slideshow);
  expect_rect(get_window_rect(window_slideshow), 0, 0, 1024, 768);
  // The picture is 964 by 728 and centred, with the square 728 on a side at its left. The text
  // column starts 15 pixels right of the square. The button is 50 by 50, 3 pixels in from the
  // picture's right edge and 6 up from its bottom.
  expect_rect(slide_picture_rect, 30, 20, 994, 748);
  expect_rect(slide_square_rect, 30, 20, 758, 748);
  const RECT column = slide_text_column();
  EXPECT_EQ(column.left, 773);
  EXPECT_EQ(column.right, 994);
  expect_rect(slide_next_button_rect, 941, 692, 991, 742);
}

TEST_F(play_slideshow, a_narrow_screen_keeps_the_button_and_the_text_inside) {
  // 800 x 768: the picture is wider than the screen.
  SetRect(&screen_rect, 0, 0, 800, 768);
  // Centred on 800 pixels, a picture 964 wide would reach from -82 to 882. The button therefore
  // stops 10 pixels short of the screen's edge and the text 20.
  show(10);
  EXPECT_EQ(slide_next_button_rect.right, 790);
  EXPECT_EQ(slide_next_button_rect.right - slide_next_button_rect.left, 50);
  EXPECT_EQ(slide_text_column().right, 780);
}

TEST_F(play_slideshow, paragraphs_fade_in_one_after_another) {
  show(10);
  int steps = 0;
  auto step = [&] {
    // Moves the cycle by just enough for one fade step. It wraps after 32 steps, so the 80 steps
    // below also take the fade across the wrap.
    anim_cycle = static_cast<int16_t>((anim_cycle + 8) % 256);
    step_slide_fade();
    steps++;
  };
  // The cycle moving less than 8 since the last step is no step.
  anim_cycle = 4;
  step_slide_fade();
  EXPECT_EQ(slide_fade, 0);
  // Back to the mark, so that the first step() moves 8 from it and not 12.
  anim_cycle = 0;
  while (steps < 15) step();
  EXPECT_LT(slide_paragraph_alpha(slide_fade, 0), 1.0f);
  // Paragraph 0 is full at step 16 and paragraph 5 at step 36, which puts about 4 steps between
  // one paragraph and the next.
  step();
  EXPECT_EQ(slide_paragraph_alpha(slide_fade, 0), 1.0f);
  while (steps < 35) step();
  EXPECT_LT(slide_paragraph_alpha(slide_fade, 5), 1.0f);
  step();
  EXPECT_EQ(slide_paragraph_alpha(slide_fade, 5), 1.0f);
  while (steps < 80) step();
  EXPECT_EQ(slide_fade, 100);
  EXPECT_EQ(slide_paragraph_alpha(0, 1), 0.0f);
}

TEST_F(play_slideshow, only_return_or_the_ok_button_turns_the_page) {
  show(10);
  // A value part way through the fade, so that a wrongly turned page would show as a reset to 0.
  slide_fade = 40;
  const int16_t inside_x = static_cast<int16_t>(slide_next_button_rect.left + 10);
  const int16_t inside_y = static_cast<int16_t>(slide_next_button_rect.top + 10);
  // The third argument is the key, -1 for a plain mouse click. This one falls 1 pixel left of the
  // button.
  handle_slideshow_click(static_cast<int16_t>(slide_next_button_rect.left - 1), inside_y, -1);
  handle_slideshow_click(0, 0, 101);  // Escape
  // A key decides by itself: Escape turns no page even with the pointer on the button.
  handle_slideshow_click(inside_x, inside_y, 101);
  EXPECT_EQ(slideshow_kind, 10);
  EXPECT_EQ(slide_fade, 40);

  // A cycle away from 0 shows that the new page takes its mark from the current value. With an old
  // mark the first step would measure its distance from the page before.
  anim_cycle = 96;
  handle_slideshow_click(inside_x, inside_y, -1);
  EXPECT_EQ(slideshow_kind, 11);
  EXPECT_EQ(slide_fade, 0);  // the next page fades in from the start
  EXPECT_EQ(slide_fade_mark, 96);
  handle_slideshow_click(0, 0, 100);
  EXPECT_EQ(slideshow_kind, 12);
  EXPECT_EQ(game_mode, mode_slideshow);
}

TEST_F(play_slideshow, a_death_or_short_ending_returns_to_the_title_screen) {
  for (int16_t kind : {4, 5, 8}) {
    show(kind);
    next_slideshow_page();
    EXPECT_EQ(screen_mode, screen_title) << kind;
    EXPECT_EQ(game_mode, 0) << kind;
    // A closed window has an empty rectangle, so a right edge of 0 means that the show is gone.
    EXPECT_EQ(get_window_rect(window_slideshow).right, 0) << kind;
    // Put back so that the next kind has to change the screen itself.
    screen_mode = screen_exploring;
  }
}

TEST_F(play_slideshow, final_ending_variants_and_their_flag_paragraphs) {
  struct {
    int16_t row, column, value;  // the flag that chooses the variant; row -1 none
    int pages;
    int16_t first_picture;
  } cases[] = {
      {12, 2, 17, 17, 400},  // A
      {42, 12, 12, 17, 400},  // B
      {34, 9, 11, 15, 400},   // C
      {64, 7, 13, 17, 400},   // D
      {-1, 0, 0, 15, 415},    // E
  };
  for (auto& c : cases) {
    // A fresh party each time, so that the flag of the case before cannot choose the variant. With
    // no flag set at all, variant E is the one that comes.
    party = party_record();
    if (c.row >= 0) set_sdf(c.row, c.column, c.value);
    show(20);
    EXPECT_EQ(page_count(), c.pages) << c.row;
    EXPECT_EQ(slide_pictures[0], c.first_picture) << c.row;
    EXPECT_EQ(slideshow_page, 0);
  }

  // B: row 100 before 102 on page 4 only with F8 set.
  party = party_record();
  set_sdf(42, 12, 12);
  show(20);
  EXPECT_EQ(slide_text_rows[4][0], 101);
  // F8 is flag (101, 8), and F0 further down is (101, 0). The show is opened again after a flag
  // changes, since an open one keeps the pages it was built with.
  set_sdf(101, 8, 1);
  show(20);
  EXPECT_EQ(slide_text_rows[4][0], 100);
  EXPECT_EQ(slide_text_rows[4][1], 102);

  // D: row 143 on page 4 only for a main character of creature type 46.
  party = party_record();
  set_sdf(64, 7, 13);
  // Type 45 is a near miss: one below the type that the paragraph asks for.
  creatures[0].type = 45;
  creatures[0].attitude = 0;
  show(20);
  EXPECT_EQ(slide_text_rows[4][0], 142);
  creatures[0].type = 46;
  show(20);
  EXPECT_EQ(slide_text_rows[4][0], 143);

  // E: the last paragraph of page 5 by F8 and F0.
  party = party_record();
  show(20);
  EXPECT_EQ(slide_text_rows[5][2], 213);
  set_sdf(101, 8, 1);
  show(20);
  EXPECT_EQ(slide_text_rows[5][2], 214);
  // F8 is still set here, so 215 shows that F0 goes before it.
  set_sdf(101, 0, 1);
  show(20);
  EXPECT_EQ(slide_text_rows[5][2], 215);
}

TEST_F(play_slideshow, final_ending_runs_its_pages_then_the_title_screen) {
  show(20);  // variant E
  // Fifteen pages take 14 turns to reach the last one, and the turn after that leaves the show.
  for (int page = 1; page < 15; page++) {
    next_slideshow_page();
    EXPECT_EQ(slideshow_page, page);
    EXPECT_EQ(game_mode, mode_slideshow);
  }
  next_slideshow_page();
  EXPECT_EQ(screen_mode, screen_title);
  EXPECT_EQ(game_mode, 0);
}

TEST_F(play_slideshow, ending_sequence_clears_its_flag_and_play_goes_on) {
  set_sdf(100, 26, 12);
  party.zone_state[58] = 3;
  // Zone 59 starts in the same state as 58 and zone 60 in another; neither may change when 58 goes
  // from 3 to 2.
  party.zone_state[59] = 3;
  party.zone_state[60] = 1;
  show(21);
  EXPECT_EQ(party.zone_state[58], 2);
  EXPECT_EQ(party.zone_state[59], 3);
  EXPECT_EQ(party.zone_state[60], 1);
  EXPECT_EQ(page_count(), 7);
  EXPECT_EQ(slide_pictures[3], 417);
  // Index 7 has a picture number but no paragraphs, so page_count() stops before it at 7.
  EXPECT_EQ(slide_pictures[7], 171);
  EXPECT_EQ(slide_text_rows[5][0], 346);
  EXPECT_EQ(slide_text_rows[5][1], 347);
  EXPECT_EQ(slide_text_rows[6][0], 297);
  for (int page = 1; page < 7; page++) next_slideshow_page();
  EXPECT_EQ(game_mode, mode_slideshow);
  next_slideshow_page();
  EXPECT_EQ(game_mode, 0);
  // Unlike kind 20, this show leaves the screen mode as it was.
  EXPECT_EQ(screen_mode, screen_exploring);
  EXPECT_EQ(get_sdf(100, 26), 0);
}

TEST_F(play_slideshow, every_page_loads_its_own_picture) {
  open_draw_test_window();
  use_generated_art();
  show(13);
  begin_test_frame();
  // Drawing is what loads the picture. Turning the page drops it and sets the number to -1, so the
  // next draw has to load again even when the number is the same.
  draw_slideshow(screen_rect);
  end_test_frame();
  EXPECT_EQ(slide_picture_number, 173);
  EXPECT_NE(slide_picture, nullptr);
  next_slideshow_page();
  EXPECT_EQ(slide_picture, nullptr);
  EXPECT_EQ(slide_picture_number, -1);
  begin_test_frame();
  draw_slideshow(screen_rect);
  end_test_frame();
  EXPECT_EQ(slide_picture_number, 173);  // page 14 shows picture 173 again, loaded anew
  next_slideshow_page();
  begin_test_frame();
  draw_slideshow(screen_rect);
  end_test_frame();
  EXPECT_EQ(slide_picture_number, 175);
  // The square is white behind the picture, the text column is not.
  EXPECT_NE(frame_pixel(400, 400), frame_pixel(900, 700));
  // Picture and number go back together to the state that a page turn leaves, so that no later
  // test finds this page's picture.
  free_pict(slide_picture);
  slide_picture_number = -1;
}

TEST_F(play_slideshow, a_page_wider_than_the_screen_leaves_no_white_strip_on_the_left) {
  open_draw_test_window();
  use_generated_art();
  free_pict(interface_graphic);
  ASSERT_TRUE(load_pict(interface_graphic, 133, 0));
  // 800 x 768: the page's square starts left of the screen and is cut at 20.
  SetRect(&screen_rect, 0, 0, 800, 768);
  start_slideshow(13);
  ASSERT_LT(slide_square_rect.left, 20);
  begin_test_frame();
  draw_slideshow(screen_rect);
  end_test_frame();
  // x 16 lies left of the cut at 20, where the white behind the picture would show if it were
  // drawn from the square's own left edge.
  for (int y = 100; y < 700; y += 50) EXPECT_NE(frame_pixel(16, y), 0xFFFFFFu) << y;
  free_pict(slide_picture);
  slide_picture_number = -1;
  free_pict(interface_graphic);
  SetRect(&screen_rect, 0, 0, 1024, 768);
}

// Fills in the choices that character creation would have left in the globals: creature type 46,
// appearance 3, 4 unspent skill points and 2 levels of skill 5. The name field starts blank, which
// leads to the default name unless a test writes one.
struct play_new_campaign : play_slideshow {
  void SetUp() override {
    play_slideshow::SetUp();
    ptk_headless_set_clock(3000000);
    creatures[0].type = 46;
    creatures[0].attitude = 0;
    chosen_appearance = 3;
    skill_points_left = 4;
    for (auto& s : skill_levels_bought) s = 0;
    skill_levels_bought[5] = 2;
    init_text_field(char_name_field);
  }
};

TEST_F(play_new_campaign, an_empty_name_becomes_aleister) {
  // Kind 15 is the last introduction page, so turning it makes the new campaign.
  show(15);
  next_slideshow_page();
  EXPECT_NE(game_mode, mode_slideshow);
  EXPECT_STREQ(creatures[0].name, "Aleister");
}

TEST_F(play_new_campaign, the_name_is_cut_to_19_characters) {
  // 24 characters go in. The 19 that stay are the first name's 11, the space and 7 of the surname.
  std::strcpy(char_name_field.entry_text, "Bartholomew Quillfeather");
  create_new_campaign();
  EXPECT_STREQ(creatures[0].name, "Bartholomew Quillfe");
}

TEST_F(play_new_campaign, the_character_takes_the_creation_choices) {
  // The clock is read before and after; the unsigned difference stays right even if the tick count
  // wraps between them.
  const uint32_t start = GetTickCount();
  create_new_campaign();
  EXPECT_GE(GetTickCount() - start, 2000u);  // the first area shows for two seconds
  EXPECT_EQ(creatures[0].type, 46);
  EXPECT_EQ(creatures[0].skill_points, 4);
  EXPECT_EQ(creatures[0].stat_gains[5], 2);
  // Row 2 goes with creature type 46, and column 3 is chosen_appearance.
  EXPECT_EQ(creatures[0].coloradj_override, char_type_appearances[2][3]);
}

// The whole road from the last page of the introduction into the first zone of
// the campaign the build makes.
struct play_new_campaign_demo : play_new_campaign {
  char saved_folder[folder_path_length] = {};
  void SetUp() override {
    play_new_campaign::SetUp();
    open_draw_test_window();
    use_generated_art();
    std::memcpy(saved_folder, game_files_folder, sizeof saved_folder);
    std::snprintf(game_files_folder, folder_path_length, "%s/", KV5_BUILD_DIR "/game/Kestrival 5 Files");
    // The libraries are rebuilt and the scenario data forgotten after the folder changes, so that
    // the start of play reads this campaign and keeps nothing of one loaded before. The empty
    // campaign record lets the test see that a name came from the files.
    construct_scen_library();
    construct_scen_library_2();
    forget_scenario_data();
    campaign = campaign_record();
    // A marker text: the test expects it unchanged, which shows that no error message was written
    // over it.
    std::strcpy(exit_error_text, "x");
  }
  void TearDown() override {
    construct_scen_library();
    construct_scen_library_2();
    // Data read from the built campaign is dropped before the old folder comes back, so that later
    // tests do not meet it.
    forget_scenario_data();
    std::memcpy(game_files_folder, saved_folder, sizeof saved_folder);
    std::strcpy(exit_error_text, "x");
    for (auto& c : creatures) reset_creature(c);
    play_new_campaign::TearDown();
  }
};

TEST_F(play_new_campaign_demo, the_last_intro_page_starts_the_new_game) {
  screen_mode = screen_title;
  // Neither 0 nor 100, so the 100 checked below must come from the start of play.
  party.coins = 3;
  show(15);
  handle_slideshow_click(0, 0, 100);
  EXPECT_STREQ(exit_error_text, "x");
  EXPECT_EQ(quit_flag, 0);
  EXPECT_NE(campaign.scenario_name[0], 0);
  EXPECT_STREQ(creatures[0].name, "Aleister");
  EXPECT_EQ(screen_mode, screen_exploring);
  EXPECT_EQ(game_mode, 0);
  EXPECT_EQ(party.coins, 100);
  EXPECT_EQ(loading_picture, nullptr);
  EXPECT_EQ(get_window_rect(window_slideshow).right, 0);
  // Zone 0 at entrance 1, with the new character standing in it.
  EXPECT_EQ(party.current_zone_num, 0);
  // An ASSERT, because the fields read after it mean nothing for a creature that does not exist.
  ASSERT_TRUE(creature_exists(creatures[0]));
  EXPECT_EQ(creatures[0].type, 46);
  EXPECT_EQ(creatures[0].attitude, 0);
  EXPECT_GT(creatures[0].position.point.x, 0);
  EXPECT_EQ(creatures[0].health, creatures[0].max_health);
}

}  // namespace
