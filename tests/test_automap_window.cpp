// The map frame and the automap: the colour of each kind of explored tile, the
// frame's two buttons, clicks that read notes or centre the view, and which
// pixels a drawn automap shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/main_loop.h"
#include "core/party.h"
#include "core/projection.h"
#include "core/vision.h"
#include "core/zone.h"
#include "creatures/creature_record.h"
#include "draw/interface_pictures.h"
#include "draw/map_view.h"
#include "tests/draw_test_support.h"
#include "ui/map_frame.h"
#include "ui/message_area.h"
#include "ui/play_input.h"
#include "ui/window_slots.h"

namespace {

// The map reads its zone, grids, creatures and view from globals. SetUp empties them and TearDown
// clears the grids and creatures again, so explored tiles or flags from one test can't add marks
// to another.
class AutomapWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    SetRect(&screen_rect, 0, 0, 1024, 768);
    loaded_zone = zone_record();
    clear_explored_grid();
    clear_visible_grid();
    for (creature_record& c : creatures) reset_creature(c);
    party = party_record();
    screen_mode = screen_exploring;
    game_mode = mode_none;
    cutscene_mode = 0;
    anim_cycle = 0;
    automap_show_all_characters = 0;
    automap_show_nav_links = 0;
    show_button_labels = false;
    clear_message_area();
    next_text_line = 0;
    // The view starts at (0, 0), so a test can tell that a click left it alone by finding 0 there.
    center_view_on(0, 0);
  }
  void TearDown() override {
    for (creature_record& c : creatures) reset_creature(c);
    loaded_zone = zone_record();
    clear_explored_grid();
    clear_visible_grid();
    screen_mode = screen_title;
    game_mode = mode_none;
    automap_show_all_characters = 0;
    automap_show_nav_links = 0;
  }
  static void place(int16_t n, int16_t attitude, int32_t x, int32_t y) {
    creature_record& c = creatures[n];
    reset_creature(c);
    c.number = n;
    c.type = 45;
    c.attitude = attitude;
    c.position.point = {x, y};
    // A tile is 256 units wide, so the shift by 8 gives the tile of the point. Both are set
    // because a creature keeps the two side by side, and they must agree.
    c.position.tile = {x >> 8, y >> 8};
  }
  static void add_note(int i, int32_t x, int32_t y, const char* text) {
    loaded_zone.automap_note_locs[i] = {x, y};
    // The note arrays count in tiles. A text that fills the whole field gets no terminator from
    // strncpy, so readers must stop at the length of the field.
    std::strncpy(loaded_zone.automap_note_texts[i], text, automap_note_length);
    // Notes on unexplored tiles are neither read nor drawn, so a test note needs its tile
    // explored.
    mark_tile_explored(x, y);
  }
  static std::string line(int i) {
    std::string text = text_lines[i];
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
};

TEST_F(AutomapWindow, TileColoursByTerrainThenFloorClass) {
  struct tile_case {
    int terrain, floor, style;
    bool drawn;
    float r, g, b, alpha;
  };
  // Colours run from 0 to 31 and the last value is the opacity. Terrain is looked at first:
  // terrain 5 gives the wall colour although floor 6 alone would give the class 1 colour. Floor
  // class 3 takes its colour from the zone's ground style, so a style outside the known range
  // draws nothing instead of reading past a table.
  const tile_case cases[] = {
      {5, 6, 0, true, 25, 25, 25, 1},       // a wall wins over the floor
      {78, 52, 0, true, 6, 10, 2, 1},       // terrain 77-81
      {0, 6, 0, true, 3, 7, 20, 0.5f},      // class 1
      {0, 137, 0, true, 3, 7, 20, 0.5f},
      {0, 40, 0, true, 10, 10, 10, 0.5f},   // class 2
      {0, 52, 0, true, 1, 15, 0, 0.25f},    // class 3 by floor style
      {0, 66, 3, true, 20, 16, 1, 0.25f},
      {0, 60, 5, true, 18, 18, 18, 0.25f},
      {0, 160, 0, true, 3, 20, 7, 0.5f},    // class 6
      {0, 0, 0, false, 0, 0, 0, 0},         // class 0
      {0, 75, 0, false, 0, 0, 0, 0},        // class 4
      {0, 100, 0, false, 0, 0, 0, 0},       // class 5
      {0, 52, 6, false, 0, 0, 0, 0},        // a damaged floor style
      {0, 52, -1, false, 0, 0, 0, 0},
  };
  for (const tile_case& t : cases) {
    loaded_zone.terrain_grid[10][12] = static_cast<uint8_t>(t.terrain);
    loaded_zone.floor_grid[10][12] = static_cast<uint8_t>(t.floor);
    loaded_zone.ground_style = static_cast<int16_t>(t.style);
    // The starting values of -1 match no expected colour, so a colour that is not filled in shows
    // up as a failure.
    float r = -1, g = -1, b = -1, alpha = -1;
    const std::string where = "terrain " + std::to_string(t.terrain) + " floor " + std::to_string(t.floor) +
                              " style " + std::to_string(t.style);
    ASSERT_EQ(automap_tile_colour(10, 12, r, g, b, alpha), t.drawn) << where;
    if (!t.drawn) continue;
    EXPECT_EQ(r, t.r) << where;
    EXPECT_EQ(g, t.g) << where;
    EXPECT_EQ(b, t.b) << where;
    EXPECT_EQ(alpha, t.alpha) << where;
  }
}

TEST_F(AutomapWindow, FloorClassTableEdges) {
  // The entries sit on both sides of the range limits: 21 is the last floor of class 1 and 22
  // falls back to 0. An entry moved by one in the table would be caught here.
  const struct {
    int floor, cls;
  } cases[] = {{5, 0},   {6, 1},   {21, 1},  {22, 0},  {35, 2},  {49, 2},  {50, 0},  {52, 3},  {66, 3},
               {67, 0},  {70, 4},  {84, 4},  {85, 0},  {90, 5},  {110, 5}, {111, 2}, {122, 2}, {123, 0},
               {136, 1}, {138, 5}, {139, 0}, {145, 5}, {148, 5}, {155, 5}, {158, 4}, {159, 6}, {161, 6},
               {162, 5}, {166, 0}, {217, 0}, {218, 5}, {244, 5}, {245, 0}, {255, 0}};
  for (const auto& c : cases) EXPECT_EQ(automap_floor_classes[c.floor], c.cls) << "floor " << c.floor;
}

TEST_F(AutomapWindow, FrameToggleAndMoveButton) {
  // The toggle hides a shown map and shows a hidden one. Its right edge is exclusive: x = 15 still
  // works, while x = 16 is taken by the frame without any effect.
  EXPECT_TRUE(click_map_frame(3, 5));
  EXPECT_EQ(party.map_window_shown, 0);
  EXPECT_TRUE(click_map_frame(15, 17));
  EXPECT_EQ(party.map_window_shown, 1);
  EXPECT_TRUE(click_map_frame(16, 17)) << "the right edge is outside the toggle";
  EXPECT_EQ(party.map_window_shown, 1);
  EXPECT_EQ(next_text_line, 0);

  // Another mode is under way, so the move button must refuse and leave that mode as it was. The
  // same click with no mode open then starts the move.
  game_mode = 20;
  click_map_frame(240, 8);
  EXPECT_EQ(game_mode, 20);
  EXPECT_EQ(line(0), "Move Map Window: Finish what you're doing first.");
  EXPECT_EQ(text_line_kinds[0], message_warning);

  game_mode = mode_none;
  click_map_frame(240, 8);
  EXPECT_EQ(game_mode, mode_map_follows_pointer);
  EXPECT_EQ(line(1), "Move Map Window: Click where you would like to place the map window.");
  EXPECT_EQ(text_line_kinds[1], message_warning);
}

TEST_F(AutomapWindow, ClicksCentreTheViewOnTheTileCorner) {
  // One tile covers 4 x 4 pixels, so pixel (130, 255) lies in tile (32, 63), and the view goes to
  // that tile's corner at (8192, 16128). Pixel 3 still belongs to tile 0.
  const struct {
    int16_t x, y;
    int32_t cx, cy;
  } cases[] = {{0, 0, 0, 0}, {3, 3, 0, 0}, {4, 7, 256, 256}, {130, 255, 256 * 32, 256 * 63}};
  for (const auto& c : cases) {
    EXPECT_TRUE(click_automap(c.x, c.y, -1));
    EXPECT_EQ(view_center.x, c.cx) << c.x << "," << c.y;
    EXPECT_EQ(view_center.y, c.cy) << c.x << "," << c.y;
  }
}

TEST_F(AutomapWindow, AKeyNeitherReadsANoteNorMovesTheView) {
  add_note(0, 10, 10, "Old well");
  center_view_on(4000, 5000);
  // The point lies on the mark of the note at tile (10, 10), so a mouse click here would read the
  // note. The code 13 makes it a key, and neither the text nor the view may change.
  EXPECT_TRUE(click_automap(40, 40, 13));
  EXPECT_EQ(view_center.x, 4000);
  EXPECT_EQ(view_center.y, 5000);
  EXPECT_EQ(next_text_line, 0);
}

TEST_F(AutomapWindow, NoteClicksPrintTheirText) {
  // The mark reaches one tile beyond the note's own: its left edge is 4 * 10 - 4 = 36 and its top
  // is 4 * 20 - 4 = 76.
  add_note(3, 10, 20, "Old well");
  // The note's 12 x 12 mark: (36, 76) to (48, 88).
  EXPECT_TRUE(click_automap(36, 76, -1));
  EXPECT_EQ(line(0), "Automap Note: Old well");
  EXPECT_EQ(text_line_kinds[0], message_notice);
  // Reading a note uses up the click, so the view stays where it was.
  EXPECT_EQ(view_center.x, 0);
  click_automap(48, 80, -1);
  EXPECT_EQ(next_text_line, 1) << "the right edge is outside the mark";
  // A click just past the mark is an ordinary map click: 48 / 4 is tile 12.
  EXPECT_EQ(view_center.x, 256 * 12);

  // A full 40-character text with no terminator prints whole and no further.
  std::memset(loaded_zone.automap_note_texts[3], 'a', automap_note_length);
  // The view moved in the step before, but the marks are fixed to the map and the same spot still
  // reads the note.
  click_automap(40, 80, -1);
  EXPECT_EQ(line(1), "Automap Note: " + std::string(automap_note_length, 'a'));
}

TEST_F(AutomapWindow, UnexploredAndColumnZeroNotesAreNotRead) {
  loaded_zone.automap_note_locs[0] = {10, 10};  // not explored
  std::strcpy(loaded_zone.automap_note_texts[0], "Hidden");
  add_note(1, 0, 5, "Edge");
  click_automap(40, 40, -1);
  // The click falls within the mark of the note at (0, 5), yet it is treated as a map click. It
  // moves the view to tile (0, 5), which replaces the position set by the click before it.
  click_automap(2, 20, -1);
  EXPECT_EQ(next_text_line, 0);
  EXPECT_EQ(view_center.x, 0);
  EXPECT_EQ(view_center.y, 256 * 5);
}

TEST_F(AutomapWindow, WindowsRouteClicksToTheFrameAndTheMap) {
  init_screen_windows();
  // The window rectangles come from the layout, so it has to run before they are read or clicked.
  layout_screen_windows();
  const RECT frame = get_window_rect(window_map_frame);
  const RECT map = get_window_rect(window_automap);
  // The window's corner is taken off before the map sees the click: 41 / 4 gives column 10 and 81
  // / 4 gives row 20.
  EXPECT_TRUE(click_screen_windows(static_cast<int16_t>(map.left + 41), static_cast<int16_t>(map.top + 81)));
  EXPECT_EQ(view_center.x, 256 * 10);
  EXPECT_EQ(view_center.y, 256 * 20);
  EXPECT_TRUE(click_screen_windows(static_cast<int16_t>(frame.left + 5), static_cast<int16_t>(frame.top + 8)));
  EXPECT_EQ(party.map_window_shown, 0);
  // The toggle sets a flag, and this new layout takes the hidden automap out of the way of clicks.
  layout_screen_windows();
  EXPECT_FALSE(click_screen_windows(static_cast<int16_t>(map.left + 41), static_cast<int16_t>(map.top + 81)))
      << "a hidden automap takes no click";
  // While the map follows the pointer its frame must not take the click, or the click meant to
  // place the map would press the toggle under it.
  game_mode = mode_map_follows_pointer;
  EXPECT_FALSE(click_screen_windows(static_cast<int16_t>(frame.left + 5), static_cast<int16_t>(frame.top + 8)));
  EXPECT_EQ(party.map_window_shown, 0);
}

// Draws with test pictures whose pixels reveal where in the source they came from. expect_source
// can then check which part of a picture landed on a screen pixel, and source_at gives x = -1
// where no such pixel was drawn.
class AutomapDrawing : public AutomapWindow {
 protected:
  source_map_picture frame_art;
  source_map_picture marks_art;
  ptk_picture* kept_frame = nullptr;
  ptk_picture* kept_interface = nullptr;
  const RECT window = {600, 100, 856, 356};
  void SetUp() override {
    open_draw_test_window();
    AutomapWindow::SetUp();
    // The pictures belong to the fixture and go away with it, so the real pointers are kept and
    // put back in TearDown. Otherwise the globals would point at destroyed pictures.
    kept_frame = map_frame_graphic;
    kept_interface = interface_graphic;
    map_frame_graphic = frame_art.art.picture;
    interface_graphic = marks_art.art.picture;
  }
  void TearDown() override {
    map_frame_graphic = kept_frame;
    interface_graphic = kept_interface;
    AutomapWindow::TearDown();
  }
  void draw() {
    begin_test_frame();
    draw_automap_window(window);
    end_test_frame();
  }
};

TEST_F(AutomapDrawing, FrameBarAndBackground) {
  begin_test_frame();
  draw_map_frame({600, 83, 856, 100});
  end_test_frame();
  // The bar takes the first 17 rows of the picture, from (1, 1) to (256, 17). The automap's
  // background begins right below at row 18, so its last row is 18 + 255 = 273.
  expect_source(600, 83, 1, 1);
  expect_source(855, 99, 256, 17);
  EXPECT_EQ(source_at(600, 100).x, -1);
  begin_test_frame();
  draw_automap_window(window);
  end_test_frame();
  expect_source(600, 100, 1, 18);
  expect_source(855, 355, 256, 273);
}

TEST_F(AutomapDrawing, ExploredWallsAreFilledButNeverOnTheBorder) {
  map_frame_graphic = nullptr;  // a black background shows the fills plainly
  // Walls line the four edges of the 64 x 64 map, and their tiles are explored. The blank pixels
  // checked at the end therefore come from the border rule and not from missing terrain.
  for (int i = 0; i < 64; i++) {
    loaded_zone.terrain_grid[i][0] = loaded_zone.terrain_grid[0][i] = 5;
    loaded_zone.terrain_grid[i][63] = loaded_zone.terrain_grid[63][i] = 5;
    mark_tile_explored(i, 0), mark_tile_explored(0, i), mark_tile_explored(i, 63), mark_tile_explored(63, i);
  }
  loaded_zone.terrain_grid[5][7] = 5;
  loaded_zone.terrain_grid[6][7] = 5;  // not explored
  mark_tile_explored(5, 7);
  draw();
  // Tile (5, 7) covers pixels 20 to 23 across and 28 to 31 down. The checks take its first and
  // last pixel and then the pixels just outside it.
  const uint32_t wall = frame_pixel(600 + 20, 100 + 28);
  // Red is 25 on the scale of 31, which comes to 205 of 255. The margin of 2 allows for rounding
  // in the drawing.
  EXPECT_NEAR(static_cast<int>(wall >> 16), 25 * 255 / 31, 2);
  EXPECT_EQ(frame_pixel(600 + 23, 100 + 31), wall);
  EXPECT_EQ(frame_pixel(600 + 24, 100 + 28), 0u) << "unexplored";
  EXPECT_EQ(frame_pixel(600 + 20, 100 + 27), 0u);
  for (int i = 0; i < 64; i++) {
    EXPECT_EQ(frame_pixel(600 + 4 * i, 100), 0u) << "row 0, column " << i;
    EXPECT_EQ(frame_pixel(600, 100 + 4 * i), 0u) << "column 0, row " << i;
    EXPECT_EQ(frame_pixel(600 + 4 * i + 3, 100 + 252), 0u) << "row 63, column " << i;
    EXPECT_EQ(frame_pixel(600 + 252, 100 + 4 * i + 3), 0u) << "column 63, row " << i;
  }
}

TEST_F(AutomapDrawing, NotesAndCreatureMarks) {
  map_frame_graphic = nullptr;
  add_note(0, 10, 20, "Old well");
  add_note(1, 0, 5, "Edge");  // drawn, though a click does not read it
  loaded_zone.automap_note_locs[2] = {30, 30};  // unexplored: not drawn
  place(0, 0, 256 * 40, 256 * 40);   // the main character
  place(1, 1, 256 * 50 + 128, 256 * 8);  // a member far out of sight
  place(20, 12, 256 * 20, 256 * 40);   // a hostile in sight
  // The grid is indexed by column and then row, like the terrain. The value 2 shows a creature on
  // the map, while the 1 given to creature 22 below is not enough.
  visible_grid[20][40] = 2;
  place(21, 2, 256 * 24, 256 * 40);    // a friend in sight
  visible_grid[24][40] = 2;
  place(22, 12, 256 * 28, 256 * 40);   // a hostile half seen
  visible_grid[28][40] = 1;
  // Keeps the view frame clear of the marks: it reaches 20 pixels around (40, 220), below the
  // creatures and notes checked here.
  view_center_tile = {10, 55};
  draw();
  expect_source(600 + 36, 100 + 76, 124, 215);
  expect_source(600 + 47, 100 + 87, 135, 226);
  expect_source(600 - 4, 100 + 16, 124, 215);  // drawn unclipped, 4 pixels left of the window
  EXPECT_EQ(source_at(600 + 116, 100 + 116).x, -1);
  // Creature marks follow the exact position, at 64 units to a pixel: 50 and a half tiles give
  // 202. The party member shows although its tile is out of sight.
  expect_source(600 + 202, 100 + 32, 31, 200);
  expect_source(600 + 80, 100 + 160, 35, 200);
  expect_source(600 + 96, 100 + 160, 39, 200);
  EXPECT_EQ(source_at(600 + 112, 100 + 160).x, -1);
  EXPECT_EQ(source_at(600 + 160, 100 + 160).x, -1) << "the main character blinks off";

  // The main character's mark blinks with this counter, hidden at 0 and drawn at 64. The flag on
  // the next line also brings out the half-seen hostile at column 112.
  anim_cycle = 64;
  automap_show_all_characters = 1;
  draw();
  expect_source(600 + 160, 100 + 160, 31, 195);
  expect_source(600 + 163, 100 + 163, 34, 198);
  expect_source(600 + 112, 100 + 160, 35, 200);

  reset_creature(creatures[0]);
  draw();
  EXPECT_EQ(source_at(600 + 80, 100 + 160).x, -1) << "no main character, no marks";
  EXPECT_EQ(source_at(600 + 202, 100 + 32).x, -1);
}

TEST_F(AutomapDrawing, ViewFrameIsClippedInsideTheWindow) {
  map_frame_graphic = nullptr;
  place(0, 0, 256 * 40, 256 * 40);
  // The view centre falls on pixel (8, 120) and the frame reaches 20 pixels each way, from -12 to
  // 27 across. The clip starts at 5, so pixel 10 of the top line is drawn and pixel 4 is not.
  view_center_tile = {2, 30};  // the frame's left side falls outside the clip
  draw();
  const int cy = 100 + 4 * 30;
  EXPECT_NE(frame_pixel(600 + 8 + 20 - 1, cy), 0u) << "the right side";
  EXPECT_NE(frame_pixel(600 + 10, cy - 20), 0u) << "the top, clipped at 5";
  EXPECT_EQ(frame_pixel(600 + 4, cy - 20), 0u);
  EXPECT_EQ(frame_pixel(600 + 20, cy), 0u) << "hollow";
}

TEST_F(AutomapDrawing, NavLinksOnlyWithTheFlagAndNeverPastTheTable) {
  map_frame_graphic = nullptr;
  place(0, 0, 256 * 60, 256 * 60);
  // Moves the view frame to the upper right corner, so that it can't colour the pixel where the
  // link is looked for.
  view_center_tile = {60, 2};
  init_screen_windows();
  layout_screen_windows();
  const RECT map = get_window_rect(window_automap);
  loaded_zone.nav_points[1].in_use = 1;
  loaded_zone.nav_points[1].where = {10, 10};
  loaded_zone.nav_points[1].links[0] = 2;
  loaded_zone.nav_points[1].links[1] = 900;  // damaged: ignored
  loaded_zone.nav_points[2].in_use = 1;
  loaded_zone.nav_points[2].where = {20, 10};
  loaded_zone.nav_points[2].links[3] = 1;
  begin_test_frame();
  draw_automap_window(map);
  end_test_frame();
  // The link runs along the middle of row 10, at 4 * 10 + 2 = 42. Column 60 lies between the two
  // points at 40 and 80, so a pixel there belongs to the line and not to an end point.
  EXPECT_EQ(frame_pixel(map.left + 60, map.top + 42), 0u);
  automap_show_nav_links = 1;
  begin_test_frame();
  draw_automap_window(map);
  end_test_frame();
  EXPECT_NE(frame_pixel(map.left + 60, map.top + 42), 0u);
}

TEST_F(AutomapDrawing, WindowsDrawTheMapExceptInACutScene) {
  init_screen_windows();
  layout_screen_windows();
  const RECT frame = get_window_rect(window_map_frame);
  const RECT map = get_window_rect(window_automap);
  begin_test_frame();
  draw_screen_windows();
  end_test_frame();
  expect_source(frame.left, frame.top, 1, 1);
  expect_source(map.left, map.top, 1, 18);
  // The layout is unchanged, so the frame and the map are missing from the second picture because
  // of the cut scene and not because they were hidden.
  cutscene_mode = 1;
  begin_test_frame();
  draw_screen_windows();
  end_test_frame();
  // The flag is global and is put back right after the drawing, before the checks.
  cutscene_mode = 0;
  EXPECT_EQ(source_at(frame.left, frame.top).x, -1);
  EXPECT_EQ(source_at(map.left, map.top).x, -1);
}

}  // namespace
