// The title screen: the intro and its skip, the buttons, the walkers' spawning,
// walking and dying, the zaps, and one whole frame against its golden picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "draw/screen_particles.h"
#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/timers.h"
#include "draw/draw_layer.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "draw_test_support.h"
#include "platform/headless.h"
#include "script/data_scripts.h"
#include "ui/slideshow.h"
#include "ui/pointer.h"
#include "ui/title_screen.h"
#include "opengl_golden.h"
#include "ui/window_slots.h"

namespace {

struct TitleScreen : ::testing::Test {
  void SetUp() override {
    open_draw_test_window();
    use_generated_art();
    SetRect(&screen_rect, 0, 0, 1024, 768);
    init_screen_windows();
    settings = settings_record();
    failed_pict_loads = 0;
    if (!glow_picture) {
      ASSERT_TRUE(load_pict(glow_picture, 135, 0));
    }
    ptk_headless_set_clock(100000);
    seed_random(7);
    quit_flag = 0;
    game_mode = 0;
    enter_title_screen();
    clear_walkers();
    title_counter = title_counter_end;
    title_step = 2;  // even, and neither a spawn nor a zap step
    hovered_title_button = -1;
    force_title_spawn = 0;
  }
  void TearDown() override {
    clear_walkers();
    quit_flag = 0;
    title_counter = 0;
  }
  static void clear_walkers() {
    for (title_walker_record& w : title_walkers) w = title_walker_record();
  }
  // A walker of the kind with its feet's bottom middle at (x, bottom), in title coordinates.
  static title_walker_record& place_walker(int slot, int16_t kind, int x, int bottom, int16_t facing,
                                           int16_t state = walker_walking) {
    title_walker_record& w = title_walkers[slot];
    const title_walker_kind_record& k = title_walker_kinds[kind];
    w.kind = kind;
    w.facing = facing;
    w.state = state;
    w.fade = state == walker_walking ? 12 : 6;
    w.frame = 0;
    SetRect(&w.rect, x - k.width / 2, bottom - k.height, x - k.width / 2 + k.width, bottom);
    EXPECT_NE(title_walker_pictures[kind], nullptr);
    return w;
  }
  static int walkers() {
    int n = 0;
    for (const title_walker_record& w : title_walkers) n += w.kind >= 0;
    return n;
  }
  // Screen pixels of a title point on this 1024 x 768 screen.
  static int16_t sx(int x) { return static_cast<int16_t>(x + title_origin.x); }
  static int16_t sy(int y) { return static_cast<int16_t>(y + title_origin.y); }
};

TEST_F(TitleScreen, LayoutIsCentredOn1024x768) {
  EXPECT_EQ(title_origin.x, -128);
  EXPECT_EQ(title_origin.y, -96);
  EXPECT_EQ(screen_mode, screen_title);
  const RECT& first = title_button_rects[0];
  EXPECT_EQ(first.left, 510);
  EXPECT_EQ(first.top, 350);
  EXPECT_EQ(first.right, 510 + 257);
  EXPECT_EQ(first.bottom, 350 + 45);
  EXPECT_EQ(title_button_rects[7].top, 700);
  EXPECT_TRUE(IsRectEmpty(&title_button_rects[2]));
  for (const location& mark : zap_marks) EXPECT_EQ(mark.x, -1);
  for (int16_t zap : title_zaps) EXPECT_EQ(zap, -1);
  EXPECT_EQ(failed_pict_loads, 0);
}

TEST_F(TitleScreen, IntroCounterJumpsBetweenItsPhases) {
  const struct {
    int16_t before, after;
  } cases[] = {{0, 1}, {95, 1000}, {1000, 1001}, {1135, 2000}, {2063, 2064}, {2064, 2064}};
  for (const auto& c : cases) {
    title_counter = c.before;
    animate_title_screen();
    EXPECT_EQ(title_counter, c.after) << c.before;
  }
}

TEST_F(TitleScreen, ClickOrKeySkipsTheIntroButHoveringDoesNot) {
  const struct {
    int16_t key, hover;
    int16_t expected;
  } cases[] = {{-1, 1, 50}, {-1, 0, 2000}, {107, 0, 2000}, {110, 0, 2000}};
  for (const auto& c : cases) {
    title_counter = 50;
    handle_title_click(sx(600), sy(370), c.key, c.hover);
    EXPECT_EQ(title_counter, c.expected) << c.key << " " << c.hover;
    EXPECT_EQ(quit_flag, 0) << "Escape in the intro only skips it";
    EXPECT_EQ(hovered_title_button, -1);
  }
}

TEST_F(TitleScreen, EscapeQuitsAfterASecond) {
  const uint32_t start = get_tick_count();
  handle_title_click(0, 0, 107, 0);
  EXPECT_EQ(quit_flag, 1);
  EXPECT_GE(get_tick_count() - start, 1000u);
  // The Wait shortcut presses no button once the title shows.
  quit_flag = 0;
  handle_title_click(0, 0, 110, 0);
  EXPECT_EQ(quit_flag, 0);
}

TEST_F(TitleScreen, HoveringMarksTheButtonUnderThePointer) {
  handle_title_click(sx(600), sy(560), -1, 1);
  EXPECT_EQ(hovered_title_button, 4);
  handle_title_click(sx(600), sy(460), -1, 1);  // where button 2 would be: it has no face
  EXPECT_EQ(hovered_title_button, -1);
  handle_title_click(sx(600), sy(710), -1, 1);
  EXPECT_EQ(hovered_title_button, 7);
  EXPECT_EQ(quit_flag, 0) << "hovering presses nothing";
}

// The frame's hover pass reaches the buttons only while no window is open over the title.
TEST_F(TitleScreen, PointerHoverReachesTheButtonsWithNoWindowOpen) {
  ptk_headless_set_mouse(sx(600), sy(560));
  game_mode = mode_new_character;
  handle_mouse_hover();
  EXPECT_EQ(hovered_title_button, -1);
  game_mode = 0;
  handle_mouse_hover();
  EXPECT_EQ(hovered_title_button, 4);
}

TEST_F(TitleScreen, ClickOnTheSpawnAreaBringsACreatureAtTheNextStep) {
  for (int i = 0; i < 7; i++) place_walker(i, 1, 400 + 70 * i, 600, 0);  // 15% chance left
  handle_title_click(sx(640), sy(820), -1, 0);
  EXPECT_EQ(force_title_spawn, 1);
  animate_title_screen();
  EXPECT_EQ(force_title_spawn, 0);
  ASSERT_EQ(walkers(), 8);
  const title_walker_record& w = title_walkers[7];
  const title_walker_kind_record& k = title_walker_kinds[w.kind];
  EXPECT_EQ(w.state, walker_appearing);
  EXPECT_EQ(w.fade, 0);
  EXPECT_EQ(w.rect.right, 677);
  EXPECT_EQ(w.rect.bottom, 835);
  EXPECT_EQ(w.rect.left, 677 - k.width);
  EXPECT_EQ(w.rect.top, 835 - k.height);
}

// Every sheet is read on entering the title; the walkers that come, walk, are
// struck and go while it runs read none, and leaving frees them all.
TEST_F(TitleScreen, RunningTheTitleReadsNoPicture) {
  for (int kind = 0; kind < title_walker_kind_count; kind++) EXPECT_NE(title_walker_pictures[kind], nullptr) << kind;
  const int32_t read_before = picture_file_read_count();
  title_counter = 2064;
  int spawned = 0;
  for (int step = 0; step < 1200; step++) {
    int before = walkers();
    if (step % 30 == 0) force_title_spawn = 1;
    animate_title_screen();
    draw_title_screen();
    spawned += walkers() > before;
  }
  EXPECT_GE(spawned, 5);
  EXPECT_EQ(picture_file_read_count(), read_before);
  leave_title_screen(1);
  for (ptk_picture* sheet : title_walker_pictures) EXPECT_EQ(sheet, nullptr);
}

TEST_F(TitleScreen, NoSpawnWhenFullOnTheAreaOrTooEarly) {
  struct spawn_case {
    const char* name;
    int16_t counter;
    int walkers_placed;
    bool on_area;
  } cases[] = {{"eight walkers", 2064, 8, false},
               {"one on the spawn area", 2064, 1, true},
               {"before 2032", 2030, 0, false}};  // the step counts up to 2031 first
  for (const spawn_case& c : cases) {
    clear_walkers();
    for (int i = 0; i < c.walkers_placed; i++) place_walker(i, 1, 300 + 80 * i, 600, 0);
    if (c.on_area) place_walker(0, 1, 640, 840, 0);
    title_counter = c.counter;
    title_step = 64;
    force_title_spawn = 1;
    animate_title_screen();
    EXPECT_EQ(walkers(), c.walkers_placed) << c.name;
  }
}

TEST_F(TitleScreen, WalkerAtTheOvalsEdgeTurnsBack) {
  // Its centre 488 to the right of the oval's centre: 4 more would reach 246 > 245.
  title_walker_record& w = place_walker(0, 1, 643 + 488, 618 + 21, 6);
  const RECT before = w.rect;
  animate_title_screen();
  EXPECT_EQ(w.facing, 2);
  EXPECT_TRUE(EqualRect(&w.rect, &before));
  title_step = 4;
  animate_title_screen();
  EXPECT_EQ(w.rect.left, before.left - 4) << "and walks back in";
}

TEST_F(TitleScreen, WalkersStepOntoEachOtherOnlyWhenAlreadyTogether) {
  // Apart by 2 pixels: the step toward the other is refused.
  title_walker_record& a = place_walker(0, 1, 600, 620, 6);
  title_walker_record& b = place_walker(1, 1, 650, 620, 6);
  const RECT a_before = a.rect;
  animate_title_screen();
  EXPECT_EQ(a.facing, 2);
  EXPECT_TRUE(EqualRect(&a.rect, &a_before));
  // Already overlapping: both may move, here apart.
  clear_walkers();
  title_walker_record& c = place_walker(0, 1, 600, 620, 2);
  title_walker_record& d = place_walker(1, 1, 610, 620, 6);
  const int c_left = c.rect.left, d_left = d.rect.left;
  title_step = 4;
  animate_title_screen();
  EXPECT_EQ(c.rect.left, c_left - 4);
  EXPECT_EQ(d.rect.left, d_left + 4);
  (void)b;
}

TEST_F(TitleScreen, SixFrameKindCyclesItsFrames) {
  title_walker_record& w = place_walker(0, 5, 643, 640, 0);
  int16_t seen[12];
  for (int i = 0; i < 12; i++) {
    title_step = static_cast<int16_t>(2 * (i % 16) + 2);
    if (title_step % 3 == 0 || title_step % 64 == 0) title_step = 8;  // no zap or spawn roll
    animate_title_screen();
    seen[i] = w.frame;
  }
  for (int i = 0; i < 12; i++) EXPECT_EQ(seen[i], (i + 1) % 6) << i;
}

TEST_F(TitleScreen, ZapStrikesWalkersUnderItAndLeavesAMark) {
  title_walker_record& w = place_walker(0, 1, 162, 640, 0);
  handle_title_click(sx(160), sy(600), -1, 0);
  EXPECT_EQ(title_zaps[0], 0);
  animate_title_screen();
  EXPECT_EQ(title_zaps[0], 1);
  EXPECT_EQ(w.state, walker_dying);
  EXPECT_EQ(zap_marks[0].x, (w.rect.left + w.rect.right) / 2);
  EXPECT_EQ(zap_marks[0].y, 640);
  EXPECT_EQ(zap_marks[1].x, -1);
  // The zap runs out after frame 10; the dying walker fades on multiples of 4 and goes.
  title_zaps[0] = 10;
  w.fade = 1;
  title_step = 4;
  animate_title_screen();
  EXPECT_EQ(title_zaps[0], -1);
  EXPECT_EQ(title_walkers[0].kind, -1);
  // The mark fades with it, a step on each multiple of 4, and is freed at 0.
  EXPECT_EQ(zap_mark_fades[0], 11);
  for (int k = 0; k < 10; k++) {
    title_step = 2;
    animate_title_screen();  // not a fade step
    title_step = 4;
    animate_title_screen();
  }
  EXPECT_EQ(zap_mark_fades[0], 1);
  EXPECT_NE(zap_marks[0].x, -1);
  title_step = 4;
  animate_title_screen();
  EXPECT_EQ(zap_marks[0].x, -1);
}

TEST_F(TitleScreen, ZapMarksDoNotBuildUpUnderRepeatedStrikes) {
  // Strike after strike at one stone: the marks fade out as fast as they come.
  for (int round = 0; round < 300; round++) {
    place_walker(0, 1, 162, 640, 0);
    title_zaps[0] = 0;
    title_step = 4;
    animate_title_screen();
    title_walkers[0].kind = -1;
  }
  int live = 0;
  for (const location& mark : zap_marks) live += mark.x != -1;
  EXPECT_LE(live, 12);
}

TEST_F(TitleScreen, AppearingWalkerFadesInThenWalks) {
  title_walker_record& w = place_walker(0, 1, 643, 640, 0, walker_appearing);
  w.fade = 11;
  title_step = 2;  // not a multiple of 4: nothing yet
  animate_title_screen();
  EXPECT_EQ(w.fade, 11);
  title_step = 4;
  animate_title_screen();
  EXPECT_EQ(w.fade, 12);
  EXPECT_EQ(w.state, walker_walking);
}

TEST_F(TitleScreen, FrameMatchesItsGoldenPicture) {
  place_walker(0, 0, 500, 700, 5);
  place_walker(1, 9, 760, 760, 2);
  place_walker(2, 5, 640, 835, 0, walker_appearing).fade = 6;
  title_walkers[0].frame = 3;
  title_zaps[1] = 5;
  zap_marks[0] = {360, 520};
  zap_marks[1] = {880, 530};
  zap_mark_fades[0] = 12;  // fresh
  zap_mark_fades[1] = 6;   // half faded
  hovered_title_button = 4;
  anim_pulse = 128;
  begin_test_frame();
  draw_title_screen();
  end_test_frame();
  compare_with_golden("title_screen");
  expect_opengl_draws_it_alike("title_screen", [] { draw_title_screen(); });
  anim_pulse = 0;
}

// The black cover fades in the title picture only: the logo and the art at their
// full steps show exactly as drawn on their own.
TEST_F(TitleScreen, IntroPicturesAtFullStrengthAreNotCovered) {
  const struct {
    int16_t counter;
    void (*draw)(float);
  } cases[] = {{40, draw_title_logo}, {1050, draw_title_art}};
  for (const auto& c : cases) {
    begin_test_frame();
    c.draw(1.0f);
    const uint32_t* alone = end_test_frame();
    const std::vector<uint32_t> expected(alone, alone + 1024 * 768);
    title_counter = c.counter;
    begin_test_frame();
    draw_title_screen();
    const uint32_t* frame = end_test_frame();
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), frame)) << c.counter;
    EXPECT_NE(*std::max_element(expected.begin(), expected.end()) & 0xFFFFFF, 0u) << "something was drawn";
  }
}

TEST_F(TitleScreen, LeavingForALoadedGameFreesTheTitleAndLoadsTheLibrary) {
  place_walker(0, 3, 600, 640, 0);
  place_walker(4, 7, 700, 640, 0);
  title_counter = 2064;
  leave_title_screen(1);
  EXPECT_EQ(title_buttons_picture, nullptr);
  EXPECT_EQ(title_background_picture, nullptr);
  EXPECT_EQ(title_zap_picture, nullptr);
  EXPECT_NE(large_screen_background, nullptr) << "the screens' backgrounds stay";
  EXPECT_EQ(walkers(), 0);
  for (ptk_picture* sheet : title_walker_pictures) EXPECT_EQ(sheet, nullptr);
  EXPECT_TRUE(scen_data_loaded);
  EXPECT_EQ(title_counter, 2064) << "a return to the title skips the intro";
}

// Each fade runs over the 32 steps of its phase: the title starts black and comes
// in evenly, with no step darker than the one before.
TEST_F(TitleScreen, TitleFadesInEvenlyFromBlack) {
  uint32_t previous = 0;
  for (int16_t counter = 2000; counter <= 2032; counter++) {
    title_counter = counter;
    begin_test_frame();
    draw_title_screen();
    end_test_frame();
    const uint32_t green = (frame_pixel(512, 500) >> 8) & 0xFF;
    if (counter == 2000) {
      EXPECT_EQ(green, 0u);
    }
    EXPECT_GE(green, previous) << counter;
    previous = green;
  }
  EXPECT_GT(previous, 0u);
}

}  // namespace

namespace {

TEST_F(TitleScreen, HoveringANewButtonSparkles) {
  clear_screen_particles();
  handle_title_click(sx(600), sy(560), -1, 1);
  int made = 0;
  for (const screen_particle_record& p : screen_particles) made += screen_particle_exists(p);
  EXPECT_EQ(made, 20);
  EXPECT_EQ(screen_particles[0].kind, 1021);
  handle_title_click(sx(600), sy(560), -1, 1);
  made = 0;
  for (const screen_particle_record& p : screen_particles) made += screen_particle_exists(p);
  EXPECT_EQ(made, 20) << "the same button sparkles once";
  clear_screen_particles();
}

}  // namespace
