#include <gtest/gtest.h>

#include <string>

#include "core/main_loop.h"
#include "core/program_kind.h"
#include "draw/draw_layer.h"
#include "draw/pictures.h"
#include "draw/sheet_cache.h"
#include "draw_test_support.h"
#include "ui/message_area.h"

namespace {

class DrawPictures : public ::testing::Test {
 protected:
  test_game_folder folder;
  void SetUp() override {
    open_draw_test_window();
    directx_build = false;
    failed_pict_loads = 0;
    forget_failed_pictures();
    quit_flag = 0;
    clear_message_area();
    // As after the first flush of a run, so a failed load's flush loads nothing.
    loaded_sheet_count = 2;
  }
  void TearDown() override { directx_build = false; }
  static int width_of(ptk_picture* p) { return get_pict_rect(p).right; }
};

TEST_F(DrawPictures, FolderByNumber) {
  folder.png("Graphics Core", "G999.png", 3, 1);
  folder.png("Graphics A", "G1000.png", 4, 1);
  folder.png("Graphics A", "G1999.png", 5, 1);
  folder.png("Graphics B", "G2000.png", 6, 1);
  const struct {
    int16_t number;
    int width;
  } cases[] = {{999, 3}, {1000, 4}, {1999, 5}, {2000, 6}};
  for (const auto& c : cases) {
    ptk_picture* slot = nullptr;
    EXPECT_TRUE(load_pict(slot, c.number, 0)) << c.number;
    EXPECT_EQ(width_of(slot), c.width) << c.number;
    free_pict(slot);
    EXPECT_EQ(slot, nullptr);
  }
}

TEST_F(DrawPictures, ExtensionOrderOfEachProgram) {
  // A PNG beside a damaged GIF: the OpenGL program takes the PNG first.
  folder.png("Graphics Core", "G5.png", 2, 2);
  folder.garbage("Graphics Core", "G5.gif");
  // A TGA beside a PNG: the DX program takes the TGA first.
  folder.tga("Graphics Core", "G6.tga", 3, 3);
  folder.png("Graphics Core", "G6.png", 2, 2);
  // Only a GIF: the DX program does not look for one.
  folder.garbage("Graphics Core", "G7.gif");
  folder.png("Graphics Core", "G8.jpg", 1, 1);  // found by name; fails to decode

  ptk_picture* slot = nullptr;
  ASSERT_TRUE(load_pict(slot, 5, 0));
  EXPECT_EQ(width_of(slot), 2);
  free_pict(slot);
  ASSERT_TRUE(load_pict(slot, 6, 0));
  EXPECT_EQ(width_of(slot), 2);
  free_pict(slot);

  directx_build = true;
  ASSERT_TRUE(load_pict(slot, 6, 0));
  EXPECT_EQ(width_of(slot), 3);
  free_pict(slot);
  EXPECT_STREQ(picture_extension(0), ".tga");
  EXPECT_EQ(picture_extension_count(), 4);
  int32_t live = live_picture_count();
  EXPECT_FALSE(load_pict(slot, 7, 0));
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(live_picture_count(), live);
}

TEST_F(DrawPictures, MissingPictureCountsOnce) {
  ptk_picture* slot = nullptr;
  int32_t live = live_picture_count();
  EXPECT_FALSE(load_pict(slot, 123, 0));
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(failed_pict_loads, 1);
  // The same optional picture asked for again and again does not use up the limit.
  for (int i = 0; i < 20; i++) EXPECT_FALSE(load_pict(slot, 123, 0));
  EXPECT_EQ(failed_pict_loads, 1);
  EXPECT_EQ(quit_flag, 0);
  EXPECT_EQ(live_picture_count(), live);
  // A damaged file fails the same way and frees its picture object.
  folder.garbage("Graphics Core", "G124.png");
  EXPECT_FALSE(load_pict(slot, 124, 0));
  EXPECT_EQ(failed_pict_loads, 2);
  EXPECT_EQ(live_picture_count(), live);
  // A success takes one off.
  folder.png("Graphics Core", "G125.png", 1, 1);
  EXPECT_TRUE(load_pict(slot, 125, 0));
  EXPECT_EQ(failed_pict_loads, 1);
  free_pict(slot);
}

TEST_F(DrawPictures, TenMoreFailuresThanSuccessesStopTheGame) {
  failed_pict_loads = 9;
  ptk_picture* slot = nullptr;
  EXPECT_FALSE(load_pict(slot, 500, 0));
  EXPECT_EQ(failed_pict_loads, 10);
  EXPECT_EQ(quit_flag, 0);
  folder.png("Graphics Core", "G501.png", 1, 1);
  EXPECT_FALSE(load_pict(slot, 501, 0));  // not even tried
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(quit_flag, 1);
}

TEST_F(DrawPictures, FilledSlotIsRefused) {
  folder.png("Graphics Core", "G10.png", 2, 2);
  folder.png("Graphics Core", "G11.png", 5, 5);
  ptk_picture* slot = nullptr;
  ASSERT_TRUE(load_pict(slot, 10, 0));
  ptk_picture* held = slot;
  EXPECT_FALSE(load_pict(slot, 11, 0));
  EXPECT_EQ(slot, held);
  EXPECT_EQ(width_of(slot), 2);
  int16_t last = static_cast<int16_t>((next_text_line + message_line_count - 1) % message_line_count);
  EXPECT_EQ(std::string(text_lines[last]).substr(0, 42), "Error: Loading duplicate pict, graphic 11.");
  EXPECT_EQ(text_line_kinds[last], message_warning);
  free_pict(slot);
  free_pict(slot);  // an empty slot is left alone
}

TEST_F(DrawPictures, ColourKeyByNumber) {
  // Black and white halves, drawn over red: the key colour lets the red through.
  std::vector<uint32_t> argb = {0xFF000000u, 0xFFFFFFFFu};
  ASSERT_TRUE(ptk_write_png(folder.path("Graphics Core", "G250.png").c_str(), argb.data(), 2, 1));
  ASSERT_TRUE(ptk_write_png(folder.path("Graphics Core", "G255.png").c_str(), argb.data(), 2, 1));
  ptk_picture* font = nullptr;
  ptk_picture* other = nullptr;
  ASSERT_TRUE(load_pict(font, 250, 0));
  ASSERT_TRUE(load_pict(other, 255, 0));
  begin_test_frame();
  fill_rect({0, 0, 10, 10}, 31, 0, 0, 1);
  draw_graphic(font, {0, 0, 2, 1}, {0, 0, 2, 1}, 1, 0, 0);
  draw_graphic(other, {0, 0, 2, 1}, {0, 1, 2, 2}, 1, 0, 0);
  end_test_frame();
  EXPECT_EQ(frame_pixel(0, 0), 0xFF0000u);
  EXPECT_EQ(frame_pixel(1, 0), 0xFFFFFFu);
  EXPECT_EQ(frame_pixel(0, 1), 0x000000u);
  EXPECT_EQ(frame_pixel(1, 1), 0xFF0000u);
  free_pict(font);
  free_pict(other);
}

TEST_F(DrawPictures, RecolouredLoad) {
  std::vector<uint32_t> argb = {0xFF6432C8u, 0xFFFFFFFFu};  // (100, 50, 200) and the key
  ASSERT_TRUE(ptk_write_png(folder.path("Graphics A", "G1200.png").c_str(), argb.data(), 2, 1));
  const struct {
    bool dx;
    uint16_t flags;
    uint32_t want;
  } cases[] = {{false, 0, 0x6432C8}, {false, 0x011, 0x8C2346}, {false, 0x040, 0x9ACC36},
               {true, 0x040, 0x9ACC36}};  // the DX program recolours too
  for (const auto& c : cases) {
    directx_build = c.dx;
    ptk_picture* slot = nullptr;
    ASSERT_TRUE(load_pict(slot, 1200, c.flags));
    begin_test_frame();
    draw_graphic(slot, {0, 0, 2, 1}, {0, 0, 2, 1}, 1, 0, 0);
    end_test_frame();
    EXPECT_EQ(frame_pixel(0, 0), c.want) << c.flags;
    EXPECT_EQ(frame_pixel(1, 0), 0u) << "white stays the key";
    free_pict(slot);
  }
}

}  // namespace
