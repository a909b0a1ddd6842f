// Whole frames of the screens a new player sees first, from the generated
// art, compared exactly with tests/golden: the character screen over the
// title, Dunmarrow on arrival and the world map (the title screen alone is
// in test_title_screen.cpp). Each frame is drawn by the software renderer and
// then by the OpenGL one, which must draw it alike.
// To accept a change on purpose, run with KV5_REGENERATE_GOLDEN=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/party.h"
#include "core/zone.h"
#include "core/numbers.h"
#include "core/start_play.h"
#include "core/world_update.h"
#include "core/zone_entry.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "draw/draw_layer.h"
#include "draw/draw_list.h"
#include "draw/fonts.h"
#include "draw/frame.h"
#include "draw/interface_pictures.h"
#include "draw/labels.h"
#include "draw/map_view.h"
#include "draw/pictures.h"
#include "draw/screen_particles.h"
#include "draw/sheet_cache.h"
#include "draw_test_support.h"
#include "opengl_golden.h"
#include "screen_art_support.h"
#include "tests/demo_campaign_fixture.h"
#include "ui/character_creation.h"
#include "ui/creation_screen.h"
#include "ui/inventory_screen.h"
#include "ui/spell_choice.h"
#include "ui/stats_screen.h"
#include "ui/message_area.h"
#include "ui/title_screen.h"
#include "ui/window_slots.h"
#include "ui/world_map.h"

namespace {

struct ScreenGolden : demo_campaign_fixture {
  void SetUp() override {
    demo_campaign_fixture::SetUp();
    ptk_select_headless(true);
    open_draw_test_window();
    use_generated_art();
    reset_draw_state();
    load_interface_pictures_and_font();
    init_screen_windows();
    init_screen_rects();
    init_button_rects();
    clear_message_area();
    for (screen_particle_record& p : screen_particles) clear_screen_particle(p);  // no sparkles left over
    saved_cycle = anim_cycle;
    saved_pulse = anim_pulse;
    anim_cycle = 0;
    anim_pulse = 0;
    // The pointer where an off-screen window without a mouse has it.
    ptk_headless_set_mouse(0, 0);
  }
  void TearDown() override {
    close_window(window_world_map);
    for (int16_t id : {window_character, window_stats, window_spell_choice, window_creation}) close_window(id);
    anim_cycle = saved_cycle;
    anim_pulse = saved_pulse;
    flush_loaded_sheets(0, 0);
    free_interface_pictures();
    screen_mode = screen_title;
    game_mode = 0;
    demo_campaign_fixture::TearDown();
    ptk_select_headless(true);
  }
  // A new game as the slideshow starts one: a Warrior of the second
  // appearance in slot 0, then play begins in Dunmarrow and runs a few world
  // steps on the headless clock from a fixed seed.
  static void arrive_in_dunmarrow() {
    reset_party();
    ASSERT_TRUE(create_summoned_creature(-1, -1, 44, 0, 0));
    creatures[0].coloradj_override = 1;
    seed_random(16);
    SetRect(&screen_rect, 0, 0, 1024, 768);
    // As the game window sets it: the help bubbles are moved inside it.
    screen_inset_rect = screen_rect;
    InflateRect(&screen_inset_rect, -5, -5);
    ptk_headless_set_mouse(512, 300);  // away from the edges, which scroll the view
    ptk_headless_set_clock(5000000);   // the world's timers run from a known tick
    read_tick_count_now();
    compute_screen_center();
    start_playing(0);
    reset_all_timers();
    for (int step = 0; step < 40; step++) {
      ptk_headless_advance_clock(32);
      read_tick_count_now();
      update_world();
    }
    // The view on the party, as the view step keeps it, before the draw list.
    compute_screen_center();
    center_view_on(creatures[0].position.point.x, creatures[0].position.point.y);
    build_draw_list();
    ptk_headless_set_mouse(0, 0);
    tutorial_hint_fade = 100;  // the welcome hint fully shown, as a moment later
  }
  int16_t saved_cycle = 0, saved_pulse = 0;
};

void draw_whole_frame() { draw_frame(); }

TEST_F(ScreenGolden, TheCharacterScreenOverTheTitle) {
  enter_title_screen();
  title_counter = title_counter_end;
  for (title_walker_record& w : title_walkers) w.kind = -1;
  open_character_screen(0, 0);
  draw_frame();
  compare_with_golden("screen_character");
  expect_opengl_draws_it_alike("screen_character", draw_whole_frame);
  close_window(29);
}

TEST_F(ScreenGolden, DunmarrowOnArrival) {
  arrive_in_dunmarrow();
  ASSERT_STREQ(loaded_zone.name, "Dunmarrow");
  draw_frame();
  compare_with_golden("screen_dunmarrow");
  expect_opengl_draws_it_alike("screen_dunmarrow", draw_whole_frame);
}

// The inventory over Dunmarrow on arrival: the ration on the ground and the
// hero's empty slots.
TEST_F(ScreenGolden, TheInventoryOnArrival) {
  arrive_in_dunmarrow();
  open_inventory_screen(creatures[0].position.point, inventory_ground, 0);
  ASSERT_EQ(game_mode, mode_inventory);
  draw_frame();
  compare_with_golden("screen_inventory");
  expect_opengl_draws_it_alike("screen_inventory", draw_whole_frame);
  close_inventory_screen();
}

// The forge's help page: its second paragraph wraps onto two lines, and the
// third must start below them rather than be written over the second line.
TEST_F(ScreenGolden, TheForgeHelpKeepsItsWrappedParagraphsApart) {
  arrive_in_dunmarrow();
  open_inventory_screen(creatures[0].position.point, inventory_forge, 0);
  ASSERT_EQ(game_mode, mode_inventory);
  inventory_help_page = forge_help_page;
  draw_frame();
  const uint32_t* frame = ptk_frame_pixels();
  ASSERT_NE(frame, nullptr);
  // Rows of the text column (window at 183, 43) holding light text pixels,
  // gathered into bands; overlapping lines make one band taller than a line.
  const int line = line_height_for_size(12);
  std::vector<std::pair<int, int>> bands;
  for (int y = 43 + 226; y < 43 + 500; ++y) {
    bool lit = false;
    for (int x = 183 + 50; x < 183 + 588 && !lit; ++x) {
      const uint32_t p = frame[y * 1024 + x];
      lit = ((p >> 16) & 0xFF) > 160 && ((p >> 8) & 0xFF) > 160 && (p & 0xFF) > 160;
    }
    if (!lit) continue;
    if (!bands.empty() && bands.back().second == y - 1) bands.back().second = y;
    else bands.emplace_back(y, y);
  }
  EXPECT_GE(bands.size(), 6u);  // four paragraphs, two of them wrapped
  for (const auto& [top, bottom] : bands) EXPECT_LE(bottom - top + 1, line) << "text rows " << top << "-" << bottom;
  inventory_help_page = 0;
  close_inventory_screen();
}

TEST_F(ScreenGolden, TheWorldMapOnTheWayEast) {
  arrive_in_dunmarrow();
  leave_zone_by_exit(3);
  ASSERT_EQ(screen_mode, screen_world_map);
  draw_frame();
  compare_with_golden("screen_world_map");
  expect_opengl_draws_it_alike("screen_world_map", draw_whole_frame);
}

// The main character of the party's screens: a few spells and creations,
// a shield's worth of protection and a blessing against the elements.
void make_seasoned_warrior() {
  creature_record& c = creatures[0];
  for (int s : {40, 42, 43, 50, 70, 80, 81}) c.statistics[s] = 2;
  c.statistics[9] = 2;   // Battle Magic: Ice Spray needs 3 and shows greyed
  c.statistics[10] = 1;
  c.statistics[15] = 2;  // Fire Binding
  c.status_levels[11] = 9;  // an essence shield: 6 in a hundred off most kinds of harm
  c.essence = c.max_essence = 40;
  c.energy = c.max_energy = 12;
  party.coins = 125;
}

TEST_F(ScreenGolden, TheSkillPointsWithArmourAndResistances) {
  arrive_in_dunmarrow();
  make_seasoned_warrior();
  open_character_screen(0, 1);
  ASSERT_EQ(game_mode, mode_skill_points);
  draw_frame();
  compare_with_golden("screen_skill_points");
}

TEST_F(ScreenGolden, TheStatisticsScreen) {
  arrive_in_dunmarrow();
  make_seasoned_warrior();
  open_stats_screen(0);
  ASSERT_EQ(game_mode, mode_stats);
  const RECT& spell = stats_skill_rects[26];  // Scorch: its description in the box
  handle_stats_click(static_cast<int16_t>(spell.left + 5), static_cast<int16_t>(spell.top + 5), -1);
  draw_frame();
  compare_with_golden("screen_statistics");
  expect_opengl_draws_it_alike("screen_statistics", draw_whole_frame);
}

TEST_F(ScreenGolden, TheSpellChoiceWithASpellChosen) {
  arrive_in_dunmarrow();
  make_seasoned_warrior();
  open_spell_choice(0, 1, 0);
  ASSERT_EQ(game_mode, mode_spell_choice);
  handle_spell_choice_click(0, 0, 202);  // Scorch
  draw_frame();
  compare_with_golden("screen_spell_choice");
  expect_opengl_draws_it_alike("screen_spell_choice", draw_whole_frame);
}

TEST_F(ScreenGolden, TheCreationScreenChoosingAndImproving) {
  arrive_in_dunmarrow();
  make_seasoned_warrior();
  open_creation_screen(0, 0, 1);
  ASSERT_EQ(game_mode, mode_creation);
  const RECT& box = creation_type_rects[0][0];
  handle_creation_screen_click(static_cast<int16_t>(box.left + 10), static_cast<int16_t>(box.top + 10), -1);
  draw_frame();
  compare_with_golden("screen_creation_choosing");
  handle_creation_screen_click(0, 0, 100);
  ASSERT_EQ(creation_screen_kind, creation_improving);
  const RECT& plus = creation_row_left_rects[0];
  handle_creation_screen_click(static_cast<int16_t>(plus.left + 5), static_cast<int16_t>(plus.top + 5), -1);
  for (screen_particle_record& p : screen_particles) clear_screen_particle(p);
  draw_frame();
  compare_with_golden("screen_creation_improving");
  expect_opengl_draws_it_alike("screen_creation_improving", draw_whole_frame);
}

}  // namespace
