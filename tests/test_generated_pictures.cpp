// The pictures the art tool makes against what the game and the demo's data
// scripts ask of them: every picture number named exists and is not empty,
// every creature sheet has each frame its template counts in every facing row
// the drawing reads (and sheet 0 the portrait below them), and the cells that
// floors, terrain, objects and items name hold a picture.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/folders.h"
#include "core/scenario_library.h"
#include "draw_test_support.h"
#include "script/data_scripts.h"
#include "ui/message_area.h"
#include "ui/title_screen.h"

namespace {

struct picture {
  bool found = false;
  int w = 0, h = 0;
  std::vector<uint32_t> pixels;
  bool ink(int l, int t, int r, int b) const {
    for (int y = std::max(t, 0); y < std::min(b, h); y++)
      for (int x = std::max(l, 0); x < std::min(r, w); x++)
        if ((pixels[y * w + x] & 0xFFFFFF) != 0xFFFFFF) return true;
    return false;
  }
};

// The checks ask for one picture's cells in a row: the last one read is kept.
const picture& generated(int number) {
  static picture last;
  static int last_number = -1;
  if (number != last_number) {
    last_number = number;
    const char* folder = number < 1000 ? "Graphics Core" : (number < 2000 ? "Graphics A" : "Graphics B");
    const std::string path = std::string(KV5_BUILD_DIR "/game/Kestrival 5 Files/") + folder + "/G" +
                             std::to_string(number) + ".png";
    last.pixels.resize(2048 * 2048);
    last.found = ptk_read_image(path.c_str(), last.pixels.data(), static_cast<int>(last.pixels.size()), &last.w, &last.h);
  }
  return last;
}

void expect_drawn(int number, const std::string& what) {
  const picture& p = generated(number);
  EXPECT_TRUE(p.found) << what << ": picture " << number << " is missing";
  if (p.found) {
    EXPECT_TRUE(p.ink(0, 0, p.w, p.h)) << what << ": picture " << number << " is empty";
  }
}

// Cell (column, row) of a sheet cut in w x h cells one pixel apart from (1, 1).
void expect_cell(int number, int w, int h, int column, int row, const std::string& what) {
  const picture& p = generated(number);
  if (!p.found) return;  // reported by expect_drawn
  const int l = 1 + (w + 1) * column, t = 1 + (h + 1) * row;
  EXPECT_LE(l + w, p.w) << what << ": picture " << number << " has no column " << column;
  EXPECT_LE(t + h, p.h) << what << ": picture " << number << " has no row " << row;
  EXPECT_TRUE(p.ink(l, t, l + w, t + h)) << what << ": picture " << number << " cell " << column << ", " << row
                                         << " is empty";
}

struct demo_scripts : ::testing::Test {
  char saved_folder[folder_path_length] = {};
  void SetUp() override {
    construct_scen_library();
    construct_scen_library_2();
    forget_scenario_data();
    clear_message_area();
    std::memcpy(saved_folder, game_files_folder, sizeof saved_folder);
    std::snprintf(game_files_folder, folder_path_length, "%s/", KV5_BUILD_DIR "/game/Kestrival 5 Files");
    load_scenario_data();
  }
  void TearDown() override {
    construct_scen_library();
    construct_scen_library_2();
    forget_scenario_data();
    std::memcpy(game_files_folder, saved_folder, sizeof saved_folder);
  }
  static bool defined(const char* name) { return std::strcmp(name, "Unused") != 0; }
  static const graphic_template_record& tmp(int t) { return scen_library.graphic_templates[t]; }
};

TEST(GeneratedPictures, EveryPictureTheGameNamesIsDrawn) {
  // The interface pictures, the screens' backgrounds and titles, the title
  // screen, the loading and story pages, the world map and the fixed sheets.
  const int fixed[] = {132, 133, 134, 135, 136, 137, 140, 141, 143, 145, 151, 152, 158, 159, 160, 170, 171,
                       172, 173, 174, 175, 179, 198, 199, 203, 225, 226, 227, 231, 232, 250, 260, 261, 262,
                       300, 301, 302, 305, 400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410, 411, 412,
                       413, 414, 415, 416, 417, 1340, 1357, 1470, 1500, 1510};
  for (int number : fixed) expect_drawn(number, "the game");
  for (const title_walker_kind_record& k : title_walker_kinds) {
    const int number = 10 * k.base + 1001;
    expect_drawn(number, "a title walker");
    for (int row = 0; row < 5; row++)
      for (int column = 0; column < k.frames; column++) expect_cell(number, k.width, k.height, column, row, "a title walker");
  }
}

TEST_F(demo_scripts, EveryCreatureSheetHasTheFramesItsTemplateCounts) {
  ASSERT_TRUE(scen_data_loaded);
  for (int n = 0; n < scen_type_count; n++) {
    const creature_type_record& c = scen_library.creature_types[n];
    if (!defined(c.cr_name)) continue;
    // A main character holding a weapon is drawn from the next two templates.
    const bool character = c.cr_graphic.template_num >= 100 && c.cr_graphic.template_num < 160;
    for (int pose = 0; pose <= (character ? 2 : 0); pose++) {
      const int t = c.cr_graphic.template_num + pose;
      SCOPED_TRACE(std::string(c.cr_name) + ", template " + std::to_string(t));
      ASSERT_TRUE(t >= 0 && t < scen_type_count);
      const graphic_template_record& g = tmp(t);
      ASSERT_TRUE(defined(g.tmp_name));
      const int w = g.tmp_icon_width, h = g.tmp_icon_height;
      const int rows = c.cr_multiple_facings > 0 ? (g.tmp_invertible_lr ? 5 : 8) : 1;
      for (int sheet = 0; sheet <= 8; sheet++) {
        const int number = 1000 + 10 * t + sheet;
        expect_drawn(number, "a creature");
        for (int row = 0; row < rows; row++)
          for (int frame = 0; frame < g.tmp_num_icons[sheet]; frame++) expect_cell(number, w, h, frame, row, "a creature");
      }
      // The screens' portrait, 86 x 105, in the ninth row (the second without facings).
      const picture& first = generated(1000 + 10 * t);
      const int top = 1 + (h + 1) * (c.cr_multiple_facings > 0 ? 8 : 1);
      EXPECT_GE(first.w, 87);
      EXPECT_GE(first.h, top + 105);
      EXPECT_TRUE(first.ink(1, top, 87, top + 105)) << "no portrait";
    }
  }
}

TEST_F(demo_scripts, EveryCellTheOtherTypesNameHoldsAPicture) {
  ASSERT_TRUE(scen_data_loaded);
  for (int n = 0; n < scen_type_count; n++) {
    const terrain_type_record& tr = scen_library.terrain_types[n];
    if (defined(tr.tr_name) && tr.tr_first_icon >= 0) {
      const graphic_record& g = tr.tr_graphic;
      const int number = 1000 + 10 * g.template_num + g.sheet;
      expect_drawn(number, tr.tr_name);
      for (int step = 0; step < std::max<int>(1, tr.tr_num_anim_steps); step++)
        expect_cell(number, tmp(g.template_num).tmp_icon_width, tmp(g.template_num).tmp_icon_height,
                    tr.tr_first_icon + step, 0, tr.tr_name);
    }
    const object_type_record& ob = scen_library_2.object_types[n];
    if (defined(ob.ob_name)) {
      const graphic_record& g = ob.ob_graphic;
      const int number = 1000 + 10 * g.template_num + g.sheet;
      const int w = tmp(g.template_num).tmp_icon_width, h = tmp(g.template_num).tmp_icon_height;
      expect_drawn(number, ob.ob_name);
      for (int step = 0; step < std::max<int>(1, ob.ob_num_anim_steps); step++)
        expect_cell(number, w, h, ob.ob_base_icon_num + step, 0, ob.ob_name);
      expect_cell(number, w, h, ob.ob_which_icon_destroyed, 0, ob.ob_name);
    }
    const floor_type_record& fl = scen_library.floor_types[n];
    if (defined(fl.fl_name) && n < 35) expect_cell(1000, 82, 56, fl.fl_which_icon, 0, fl.fl_name);
    if (defined(fl.fl_name) && n >= 35) expect_cell(1250, 82, 56, fl.fl_which_icon, 0, fl.fl_name);
    const sfx_type_record& sfx = scen_library_2.sfx_types[n];
    if (defined(sfx.sfx_name)) expect_drawn(1000 + 10 * sfx.sfx_graphic.template_num + sfx.sfx_graphic.sheet, sfx.sfx_name);
    const projectile_type_record& proj = scen_library_2.projectile_types[n];
    if (defined(proj.proj_name))
      expect_drawn(1000 + 10 * proj.proj_graphic.template_num + proj.proj_graphic.sheet, proj.proj_name);
  }
  // Items: sheet 0 of their template, the row their type's sheet names.
  for (int n = 0; n < scen_item_type_count; n++) {
    const item_type_record& it = scen_library.item_types[n];
    if (!defined(it.it_name)) continue;
    const int number = 1000 + 10 * it.it_graphic.template_num;
    expect_drawn(number, it.it_name);
    expect_cell(number, 32, 32, it.it_which_icon_ground, it.it_graphic.sheet, it.it_name);
    expect_cell(number, 32, 32, it.it_which_icon_inven, it.it_graphic.sheet, it.it_name);
  }
}

}  // namespace
