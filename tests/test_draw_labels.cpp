// Name labels, the tutorial hint over the action bar and the tutorial's help
// bubbles: what shows when, and what reaches the screen.
#include <gtest/gtest.h>

#include <cstring>

#include "draw/screen_particles.h"
#include "blockage_test_support.h"
#include "core/main_loop.h"
#include "core/party.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/labels.h"
#include "draw_test_support.h"
#include "ui/message_area_draw.h"
#include "ui/window_slots.h"

namespace {

using namespace blockage_test;

// These tests set up a hint, a bubble or a creature, draw a frame, and then check the shared
// tutorial state or read pixels back from the frame. The fixture empties the world, the party
// record and the tutorial state and puts the main character on tile (30, 30), the point from which
// hint range and sight are tested. The hint's fade and a bubble's first sparkle move on only when
// a frame is drawn, so the number of draw calls in a test is part of what it checks. Teardown
// returns the shared state to an empty world on the title screen.
class DrawLabels : public ::testing::Test {
 protected:
  void SetUp() override {
    open_draw_test_window();
    // The negative amounts shrink the rectangle by 5 pixels on each side. The off-screen bubble
    // test relies on this when it expects a left edge of 5.
    screen_inset_rect = screen_rect;
    InflateRect(&screen_inset_rect, -5, -5);
    use_generated_art();
    // The font picture stays loaded between tests, so it is read only when no earlier test has
    // done so.
    if (!font_picture) load_font_picture();
    ASSERT_NE(font_picture, nullptr);
    reset_world();
    party = party_record();
    init_screen_windows();
    init_button_rects();
    screen_mode = screen_exploring;
    game_mode = 0;
    clear_help_bubbles();
    set_tutorial_hint("", 0, 0, 0);
    place_member(0, 30, 30);
    creatures[0].attitude = 0;
  }
  void TearDown() override {
    clear_help_bubbles();
    set_tutorial_hint("", 0, 0, 0);
    screen_mode = screen_title;
    game_mode = 0;
    party = party_record();
    reset_world();
  }
  // A 64 x 64 box centred on tile (tx, ty).
  static void place_member(int n, int tx, int ty) { place_creature(n, 256 * tx + 96, 256 * ty + 96); }
  // The flat grey ground gives the pixel tests a known colour to compare the hint box with. One
  // call is one step of the fade.
  static void draw_hint_frame() {
    begin_test_frame();
    fill_rect(screen_rect, 16, 16, 16, 1);
    draw_tutorial_hint(hint_bar);
    end_test_frame();
  }
  static constexpr RECT hint_bar{34, 600, 990, 763};
};

TEST_F(DrawLabels, HintFadesInOnceForEachNewText) {
  set_tutorial_hint("Walk to the door.", 30, 30, 3);
  EXPECT_EQ(tutorial_hint_fade, 0);
  draw_hint_frame();
  EXPECT_EQ(tutorial_hint_fade, 10);
  // Repeating the text updates the tile and the range but leaves the fade alone, so a caller may
  // set the same hint again without making it flicker.
  set_tutorial_hint("Walk to the door.", 31, 30, 4);
  EXPECT_EQ(tutorial_hint_fade, 10) << "the same text does not start again";
  EXPECT_EQ(tutorial_hint_tile.x, 31);
  EXPECT_EQ(tutorial_hint_range, 4);
  set_tutorial_hint("Open the chest.", 30, 30, 3);
  EXPECT_EQ(tutorial_hint_fade, 0);
  // Each frame adds 10, so ten frames reach 100, and the frame after that shows that the fade
  // stops there.
  for (int frame = 0; frame < 10; ++frame) draw_hint_frame();
  EXPECT_EQ(tutorial_hint_fade, 100);
  draw_hint_frame();
  EXPECT_EQ(tutorial_hint_fade, 100);
}

TEST_F(DrawLabels, HintIsGoneOnceThePartyWalksOutOfRange) {
  // The range is 3 and a distance equal to it still counts: (33, 30) is 3 tiles away and keeps the
  // hint. (34, 30) is 4 away, and (33, 33) is 4.2, cut to 4, so both lose it.
  struct {
    int tile_x, tile_y;
    bool kept;
  } cases[] = {{30, 30, true}, {33, 30, true}, {32, 32, true},  // 2.8 tiles, truncated to 2
               {34, 30, false}, {33, 33, false}};
  for (const auto& c : cases) {
    place_member(0, c.tile_x, c.tile_y);
    set_tutorial_hint("Find the well.", 30, 30, 3);
    draw_hint_frame();
    EXPECT_EQ(tutorial_hint_text[0] != '\0', c.kept) << c.tile_x << "," << c.tile_y;
    // Leaving the range empties the text itself and does not merely hide it, so coming back cannot
    // restore it.
    place_member(0, 30, 30);
    draw_hint_frame();
    EXPECT_EQ(tutorial_hint_text[0] != '\0', c.kept) << "walking back brings nothing back";
    set_tutorial_hint("", 0, 0, 0);
  }
}

TEST_F(DrawLabels, HintWaitsWhileABubbleIsUpOrTheMapIsCovered) {
  set_tutorial_hint("Find the well.", 30, 30, 3);
  // A fade still at 0 after a frame is the sign that the hint was held back. The bubble sits in
  // slot 1 here.
  set_help_bubble(get_window_rect(window_action_bar), 1, {0, 0, 10, 10}, {0, 0, 200, 100}, -1, "Help");
  draw_hint_frame();
  EXPECT_EQ(tutorial_hint_fade, 0);
  clear_help_bubbles();
  game_mode = mode_inventory;
  draw_hint_frame();
  EXPECT_EQ(tutorial_hint_fade, 0);
  game_mode = 0;
  creatures[0].type = -1;
  draw_hint_frame();
  EXPECT_EQ(tutorial_hint_fade, 0) << "no main character";
  // With a character present again but 10 tiles off both ways, the frame gets as far as the range
  // check and drops the hint.
  place_member(0, 40, 40);
  draw_hint_frame();
  EXPECT_EQ(tutorial_hint_text[0], '\0');
}

TEST_F(DrawLabels, HintBoxIsDarkAndFramedAboveTheBar) {
  set_tutorial_hint("Welcome to the village.", 30, 30, 3);
  draw_hint_frame();
  // The box runs 200 pixels in from each end of the bar; one line is 25 high
  // above the bar, then grown by 4: left edge x 230, top y 571.
  const uint32_t grey = frame_pixel(100, 500);
  // The pixels straddle the left edge: 229 is ground, 230 is frame and 232 is inside. The low byte
  // is blue, which is enough to judge brightness on grey.
  const uint32_t inside = frame_pixel(232, 590);
  const uint32_t edge = frame_pixel(230, 590);
  EXPECT_LT(inside & 0xFF, grey & 0xFF);
  EXPECT_GT(edge & 0xFF, 0xC0u);
  EXPECT_EQ(frame_pixel(229, 590), grey) << "nothing left of the box";
  EXPECT_GT(frame_pixel(400, 571) & 0xFF, 0xC0u) << "top edge";
  EXPECT_EQ(frame_pixel(400, 569), grey);
  // Two lines' room for a text past 70 characters.
  set_tutorial_hint("A long hint that runs past seventy characters must have room for a second line.", 30, 30, 3);
  draw_hint_frame();
  // The second line adds 14 pixels of height, so the top edge moves from 571 to 557.
  EXPECT_GT(frame_pixel(400, 557) & 0xFF, 0xC0u);
}

TEST_F(DrawLabels, StepsShowOncePerGame) {
  const RECT target{100, 100, 140, 140};
  // The state index is not the step number: steps 3 and 4 share index 3, and step 16 uses 14.
  // State 0 shows the bubbles and becomes 1, state 1 shows them again and stays, and state 2 shows
  // nothing. Steps 17 and -1 have no bubbles and change nothing.
  struct {
    int16_t step;
    int state_index;
    int16_t state_before;
    int16_t state_after;
    bool slots[3];
  } cases[] = {
      {0, 0, 0, 1, {true, false, false}},   {0, 0, 2, 2, {false, false, false}},
      {2, 2, 1, 1, {true, true, false}},    {2, 2, 2, 2, {false, false, false}},
      {3, 3, 1, 1, {true, true, false}},    {4, 3, 1, 1, {false, false, true}},
      {1, 1, 0, 1, {true, true, true}},     {12, 11, 1, 1, {true, true, true}},
      {14, 13, 0, 1, {true, true, false}},  {16, 14, 1, 1, {true, true, true}},
      {16, 14, 2, 2, {false, false, false}}, {17, 0, 0, 0, {false, false, false}},
      {-1, 0, 0, 0, {false, false, false}},
  };
  for (const auto& c : cases) {
    // A fresh party and empty slots for each case mean that the active flags afterwards come from
    // this call alone.
    party = party_record();
    clear_help_bubbles();
    party.tutorial_states[c.state_index] = c.state_before;
    show_tutorial_help(c.step, target);
    EXPECT_EQ(party.tutorial_states[c.state_index], c.state_after) << "step " << c.step;
    for (int s = 0; s < help_bubble_count; ++s)
      EXPECT_EQ(help_bubbles[s].active, c.slots[s]) << "step " << c.step << " slot " << s;
  }
}

TEST_F(DrawLabels, WelcomeStepShowsEveryTimeAndSaveStepEndsTheSpellStep) {
  for (int time = 0; time < 2; ++time) {
    clear_help_bubbles();
    show_tutorial_help(15, {57, 107, 143, 212});
    EXPECT_TRUE(help_bubbles[1].active) << time;
    EXPECT_EQ(std::strncmp(help_bubbles[1].text, "Welcome to Kestrival 5!", 23), 0);
  }
  // State 2 is what silences step 0 in the table above, so step 11 ends that step while marking
  // its own state, index 10, as shown.
  party.tutorial_states[0] = 1;
  show_tutorial_help(11);
  EXPECT_EQ(party.tutorial_states[0], 2);
  EXPECT_EQ(party.tutorial_states[10], 1);
}

TEST_F(DrawLabels, BubbleLinesPointFromTheTargetToTheBubbleSide) {
  const RECT window{100, 50, 500, 450};
  const RECT target{180, 180, 220, 220};  // centre (200, 200)
  // The target and bubble are given relative to the window at (100, 50), and line points get one
  // extra pixel across: the centre (200, 200) becomes (301, 250). The side picks the bubble edge
  // that the line meets: 0 bottom, 1 right, 2 top, 3 left. For side 0 the end (200, 80) becomes
  // (301, 130).
  struct {
    int16_t side;
    RECT bubble;
    location end;  // window coordinates
  } cases[] = {{0, {150, 0, 250, 80}, {200, 80}},
               {1, {0, 150, 90, 250}, {90, 200}},
               {2, {150, 300, 250, 380}, {200, 300}},
               {3, {300, 150, 390, 250}, {300, 200}}};
  for (const auto& c : cases) {
    set_help_bubble(window, 0, target, c.bubble, c.side, "Here");
    const help_bubble_record& b = help_bubbles[0];
    EXPECT_EQ(b.line_start.x, 301) << c.side;
    EXPECT_EQ(b.line_start.y, 250) << c.side;
    EXPECT_EQ(b.line_end.x, c.end.x + 101) << c.side;
    EXPECT_EQ(b.line_end.y, c.end.y + 50) << c.side;
    EXPECT_EQ(b.rect.left, c.bubble.left + 100) << c.side;
  }
  // Side -1 asks for no line, which is stored as a start x of -1. The bubble would span x -200 to
  // 0 on the screen, so it is pushed right to the inset edge.
  set_help_bubble(window, 2, target, {-300, 0, -100, 100}, -1, "Off screen");
  EXPECT_EQ(help_bubbles[2].line_start.x, -1);
  EXPECT_EQ(help_bubbles[2].rect.left, 5) << "moved inside the screen";
  // Nothing is checked after these two calls; it is enough that they return.
  set_help_bubble(window, 3, target, target, 0, "No such slot");
  set_help_bubble(window, -1, target, target, 0, "No such slot");
}

TEST_F(DrawLabels, LevelStepPutsTheBubbleAwayFromTheScreenSide) {
  party.roster_shown = 1;
  for (int16_t x : {100, 600}) {
    party.roster_x = x;
    // The first pass marks this state, so it is cleared for the second panel position.
    party.tutorial_states[8] = 0;
    clear_help_bubbles();
    show_tutorial_help(9);
    const RECT panel = get_window_rect(1);
    ASSERT_EQ(panel.left, x);
    const help_bubble_record& b = help_bubbles[0];
    ASSERT_TRUE(b.active);
    EXPECT_EQ(b.line_start.x, x + 1 + 21);  // the Info button's centre
    // With the panel at 600 the bubble goes to its left and the line ends at 484. With the panel
    // at 100 it goes to the right and the line ends at 260.
    if (x > 500) {
      EXPECT_LT(b.rect.right, x) << "left of the panel";
      EXPECT_EQ(b.line_end.x, x + 1 + 33 - 200 + 50) << "to the bubble's right edge";
    } else {
      EXPECT_GT(b.rect.left, x + 33);
      EXPECT_EQ(b.line_end.x, x + 1 + 9 + 200 - 50) << "to the bubble's left edge";
    }
  }
}

TEST_F(DrawLabels, BubblesHideInTheirOwnModes) {
  // Whether a bubble shows depends on the screen, the mode and which tutorial state is 1. State 0
  // shows in combat but not while exploring, and state 5 the other way round. On the title screen
  // state 20 shows only in save mode.
  struct {
    int16_t screen;
    int16_t mode;
    int state_index;
    bool drawn;
  } cases[] = {{screen_exploring, 0, 20, true},        {screen_exploring, 0, 0, false},
               {screen_combat, 0, 0, true},            {screen_combat, 0, 5, false},
               {screen_exploring, 0, 5, true},         {screen_exploring, mode_inventory, 13, false},
               {screen_exploring, mode_talk, 20, false}, {screen_title, 0, 20, false},
               {screen_title, mode_save, 20, true}};
  for (const auto& c : cases) {
    party = party_record();
    party.tutorial_states[c.state_index] = 1;
    screen_mode = c.screen;
    game_mode = c.mode;
    set_help_bubble(screen_rect, 0, {0, 0, 0, 0}, {300, 300, 500, 400}, -1, "Help");
    begin_test_frame();
    draw_help_bubbles();
    end_test_frame();
    // The sparkled flag is set when a bubble is really drawn, so it tells the outcome without
    // reading pixels.
    EXPECT_EQ(help_bubbles[0].sparkled, c.drawn) << c.screen << " " << c.mode << " " << c.state_index;
  }
}

TEST_F(DrawLabels, BubbleLineStopsAtTheBubble) {
  // Side 3 aims the line at the bubble's left edge, so on its way from x 651 it has to pass behind
  // the whole box. The black pixel at 502 shows that the box hides it.
  set_help_bubble(screen_rect, 0, {640, 290, 660, 310}, {300, 300, 500, 400}, 3, "Help");
  begin_test_frame();
  draw_help_bubbles();
  end_test_frame();
  // Line from (651, 300) to the bubble's right edge; the box is grown by 4.
  EXPECT_GT(frame_pixel(600, 300) & 0xFF, 0xC0u);
  EXPECT_GT(frame_pixel(504, 300) & 0xFF, 0xC0u) << "the frame";
  EXPECT_EQ(frame_pixel(502, 300) & 0xFF, 0u) << "no line over the box";
  EXPECT_EQ(frame_pixel(660, 300), 0u) << "nothing past the target's centre";
}

// The brightest pixel of a label's place tells its style: party labels
// near white, hostile ones reddish, others bluish.
int label_style_at(const RECT& r) {
  uint32_t best = 0;
  int best_sum = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const uint32_t p = frame_pixel(x, y);
      const int sum = int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF);
      if (sum > best_sum) best_sum = sum, best = p;
    }
  // A place whose brightest pixel sums below 300 of a possible 765 holds no label. Otherwise (255,
  // 255, 255) gives 0, a pixel with more red than blue gives 2, and (200, 220, 255) gives 3
  // because blue leads red by 55.
  if (best_sum < 300) return -1;
  const int red = int((best >> 16) & 0xFF), blue = int(best & 0xFF);
  if (red > blue) return 2;
  return blue - red > 33 ? 3 : 0;
}

TEST_F(DrawLabels, LabelsOverTheCreaturesThePartySees) {
  // The wall is one tile wide at x 36 and runs down 19 rows from y 20, so it stands between the
  // party on tile 30 and slot 10 on tile 38.
  draw_map(36, 20, {"#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#", "#"});
  rebuild_whole_zone();
  struct {
    int slot;
    int tile_x, tile_y;
    int16_t attitude;
    RECT screen_box;
    int style;  // -1 no label
  } cases[] = {
      {0, 30, 30, 0, {200, 200, 264, 264}, 0},
      {8, 32, 30, 12, {400, 200, 464, 264}, 2},
      {9, 31, 32, 4, {600, 200, 664, 264}, 3},
      {10, 38, 30, 12, {200, 400, 264, 464}, -1},  // behind the wall
      {11, 32, 31, 12, {1000, 400, 1030, 464}, -1},  // its box crosses the edge margin
      {12, 32, 32, 12, {20, 400, 40, 464}, -1},  // the label would cross the margin
  };
  for (const auto& c : cases) {
    place_member(c.slot, c.tile_x, c.tile_y);
    creatures[c.slot].attitude = c.attitude;
    // Sight is judged from the map tile, but the label is placed by this box. No map is drawn
    // here, so the box is filled in by hand, after the creature has been placed.
    creatures[c.slot].position.screen_box = c.screen_box;
    std::snprintf(creatures[c.slot].name, sizeof creatures[c.slot].name, "Longer Name");
  }
  begin_test_frame();
  draw_name_labels();
  end_test_frame();
  for (const auto& c : cases) {
    const RECT& b = c.screen_box;
    const int cx = (b.left + b.right) / 2;
    // The searched strip reaches 50 pixels either side of the box's centre, cut to the screen, and
    // lies 13 to 30 pixels below the box's top.
    const RECT place{std::max(cx - 50, 0), b.top + 13, std::min(cx + 50, 1024), b.top + 30};
    EXPECT_EQ(label_style_at(place), c.style) << "slot " << c.slot;
  }
  EXPECT_GE(label_style_at({0, 0, 60, 24}), 0) << "West";
  EXPECT_GE(label_style_at({964, 0, 1024, 24}), 0) << "North";
  EXPECT_GE(label_style_at({964, 748, 1024, 768}), 0) << "East";
  EXPECT_GE(label_style_at({0, 748, 60, 768}), 0) << "South";

  // The creatures stay as they were and only the mode changes, so the missing labels are due to
  // the mode.
  game_mode = mode_inventory;
  begin_test_frame();
  draw_name_labels();
  end_test_frame();
  EXPECT_EQ(label_style_at({200, 213, 264, 230}), -1) << "a window covers the map";
  EXPECT_EQ(label_style_at({0, 0, 60, 24}), -1);
}

TEST_F(DrawLabels, ALabelIsMeasuredInItsOwnFontWhateverWasDrawnBefore) {
  const char* name = "Wide Name Here";
  set_current_font(&fonts[font_index_for_size(10)]);
  const int narrow = measure_text(name);
  set_current_font(&fonts[font_index_for_size(24)]);
  const int wide = measure_text(name);
  ASSERT_GT(wide, narrow + 8);
  // Centred so that the label fits the 15-pixel margin only at its true width.
  const int cx = 15 + narrow / 2 + 2;
  // If the narrow width were 60 and the wide one 100, cx would be 47: the label would start at 17
  // in the small font but at -3 in the large one, outside the margin.
  ASSERT_LT(cx - wide / 2, 15);
  const RECT box{cx - 20, 200, cx + 20, 260};
  begin_test_frame();
  // This leaves the large font as the last one used. A label measured with it would not fit and
  // would be left out.
  draw_text({300, 300, 700, 340}, "Big words first", 2, 24, 31, 31, 31);
  draw_name_label(box, name, -15, 2);
  end_test_frame();
  EXPECT_EQ(label_style_at({15, 213, 15 + narrow, 230}), 2);
}

TEST_F(DrawLabels, ANewHintAndEachNewBubbleSparkleOnce) {
  auto live = [] {
    int n = 0;
    for (const screen_particle_record& p : screen_particles) n += screen_particle_exists(p);
    return n;
  };
  clear_screen_particles();
  set_tutorial_hint("Walk to the door.", 30, 30, 3);
  draw_hint_frame();
  // The second frame must leave the count at 60; a repeated burst would raise it.
  EXPECT_EQ(live(), 60) << "two bursts of 30 over the new hint";
  draw_hint_frame();
  EXPECT_EQ(live(), 60);
  clear_screen_particles();
  set_help_bubble(screen_rect, 1, {100, 100, 120, 120}, {300, 300, 500, 400}, -1, "Press here.");
  begin_test_frame();
  // Two draws within one frame show that the sparkled flag, not the frame, holds back a second
  // burst.
  draw_help_bubbles();
  draw_help_bubbles();
  end_test_frame();
  EXPECT_EQ(live(), 24) << "two bursts of 12, the first time only";
  EXPECT_TRUE(help_bubbles[1].sparkled);
  clear_screen_particles();
}

}  // namespace
