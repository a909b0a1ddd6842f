/*
 * Shows full-screen pages of picture and text and carries out what follows the last one.
 * start_slideshow opens the window, derives the layout from the screen size and fills the page
 * tables for kinds 20 and 21. draw_slideshow steps the fade, draws the page's paragraphs and loads
 * its picture when the number changes. handle_slideshow_click leads to next_slideshow_page, which
 * turns the page or closes the window and goes to the title screen, a new campaign or back into
 * play. The building of that campaign and the drawing of the title pictures are here too.
 */
#include "ui/slideshow.h"

#include <cstring>

#include "core/campaign_file.h"
#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/party.h"
#include "core/text_tables.h"
#include "core/timers.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/statistics.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/labels.h"
#include "draw/pictures.h"
#include "draw/sheet_cache.h"
#include "draw/sound.h"
#include "script/data_scripts.h"
#include "script/script_instances.h"
#include "ui/character_creation.h"
#include "ui/loading_screen.h"
#include "ui/title_screen.h"
#include "ui/window_slots.h"

// Kinds 10 to 15 are single pages shown one after another by raising the kind itself, while 20 and
// 21 keep their kind and step slideshow_page.
int16_t slideshow_kind = 0;
int16_t slideshow_page = 0;
int16_t slide_pictures[20];
int16_t slide_text_rows[20][6];
// Runs from 0 to 100 in steps of 2. The sixth paragraph is fully visible at 72, so the fade always
// ends with the whole text shown.
int16_t slide_fade = 0;
int16_t slide_fade_mark = 0;
RECT slide_picture_rect;
RECT slide_square_rect;
RECT slide_next_button_rect;
ptk_picture* slide_picture = nullptr;
// -1 matches no page's picture number, so it makes the next draw load the picture again.
int16_t slide_picture_number = -1;

// The picture of every kind but 20 and 21; only 4-8 and 10-15 are shown through it.
static const int16_t screen_to_pic[40] = {171, 172, 173, 174, 174, 174, 174, 174, 174, 170,
                                          171, 172, 172, 173, 173, 175, 175, 175, 175, 179,
                                          179, 179, 179, 179, 179, 179, 179, 179, 179, 179,
                                          179, 171, 171, 171, 171, 171, 171, 171, 171, 0};

// Loaded on first use and kept for the run; a missing one is asked for once.
static ptk_picture* title_logo_picture = nullptr;  // 198
static ptk_picture* title_art_picture = nullptr;   // 199
static bool title_pictures_tried = false;

static void load_title_pictures() {
  if (title_pictures_tried) return;
  title_pictures_tried = true;
  load_pict(title_logo_picture, 198, 0);
  load_pict(title_art_picture, 199, 0);
}

// All six rows are written, so a page that is set twice keeps nothing of its earlier text. The
// last two are always 0, which leaves these pages at most four paragraphs.
static void set_page(int page, int16_t picture, int16_t r0, int16_t r1 = 0, int16_t r2 = 0,
                     int16_t r3 = 0) {
  slide_pictures[page] = picture;
  const int16_t rows[6] = {r0, r1, r2, r3, 0, 0};
  std::memcpy(slide_text_rows[page], rows, sizeof rows);
}

// A first row of 0 ends the show in next_slideshow_page, so clearing all 20 pages puts an end mark
// behind the last page that is set afterwards.
static void clear_pages(int16_t picture) {
  for (int page = 0; page < 20; page++) set_page(page, picture, 0);
}

// The ending sequence after which play goes on; flag (100, 26) 10-13 chooses its middle.
static void set_sequence_pages() {
  clear_pages(171);
  set_page(0, 417, 270, 271);
  static const int16_t middles[4][5][3] = {
      {{274, 275, 276}, {279, 280, 281}, {284, 285, 286}, {289, 290, 291}, {294, 0, 0}},
      {{301, 302, 303}, {306, 307, 308}, {311, 312, 313}, {316, 317, 318}, {321, 0, 0}},
      {{325, 326, 327}, {330, 331, 332}, {335, 336, 337}, {340, 341, 342}, {346, 347, 0}},
      {{349, 350, 351}, {354, 355, 356}, {359, 360, 361}, {364, 365, 366}, {369, 370, 0}}};
  const int flag = get_sdf(100, 26);
  if (flag >= 10 && flag <= 13) {
    for (int p = 0; p < 5; p++) {
      // Flag 12 picks the third group, so page 1 gets rows 325, 326 and 327. A 0 in a group is a
      // paragraph that is not drawn.
      const int16_t* rows = middles[flag - 10][p];
      set_page(p + 1, 417, rows[0], rows[1], rows[2]);
    }
  }
  set_page(6, 417, 297, 298);
}

// The final ending: five variants by how the story went, a few paragraphs by three flags.
static void set_final_ending_pages() {
  clear_pages(0);
  const bool f0 = get_sdf(101, 0) != 0;
  const bool f8 = get_sdf(101, 8) != 0;
  const bool f9 = get_sdf(101, 9) != 0;
  const int16_t mc = get_main_character();
  const bool mc_46 = mc >= 0 && creatures[mc].type == 46;
  auto pick = [](bool c, int16_t a, int16_t b) { return c ? a : b; };

  // The tests run in order and the first that holds wins, so a party that meets several conditions
  // gets the earliest ending. Within a variant the pages must follow each other without a gap,
  // since an unset page would end the show there.
  if (get_sdf(12, 2) >= 17) {
    set_page(0, 400, 1, 2, 3);
    set_page(1, 400, 6, 7, 8);
    set_page(2, 401, 12, pick(f0, 14, 13), 15);
    set_page(3, 401, 19, 20, 21);
    set_page(4, 401, pick(f8, 26, 25), 27, pick(f8, 29, 28));
    set_page(5, 404, pick(f0, 34, 33), 35, 36);
    set_page(6, 404, 39, 41, 42);
    set_page(7, 404, 46, 47, 48);
    set_page(8, 406, 52, pick(f8, 53, 55), pick(f8, 54, 56));
    set_page(9, 403, 58, 59, 60);
    set_page(10, 409, 64, 65, 66);
    set_page(11, 407, 128, 129, 130);
    set_page(12, 410, 239, 240, 241);
    set_page(13, 410, 68, 69, pick(f9, 70, 71), 72);
    set_page(14, 411, 75, 77, 78);
    set_page(15, 412, 80);
    set_page(16, 412, 85, 86, 87);
  } else if (get_sdf(42, 12) >= 12) {
    set_page(0, 400, 1, 2, 3);
    set_page(1, 400, 6, 7, 8);
    set_page(2, 402, 90, 91, 92);
    set_page(3, 402, 95, 96, 97);
    set_page(4, 402, pick(f8, 100, 101), 102, 103);
    set_page(5, 408, 106, 107, 108);
    set_page(6, 416, 111, 112, 113);
    set_page(7, 405, pick(f8, 117, 116), 118, 119);
    set_page(8, 406, 52, pick(f8, 53, 55), pick(f8, 54, 56));
    set_page(9, 407, 127, 129, 131);
    set_page(10, 409, 64, 65, 66);
    set_page(11, 403, pick(f9, 123, 122), 124, 125);
    set_page(12, 410, 239, 240, 241);
    set_page(13, 410, 68, 69, 73, 72);
    set_page(14, 411, 76, 79, 78);
    set_page(15, 412, 81);
    set_page(16, 412, 85, 86, 87);
  } else if (get_sdf(34, 9) == 11) {
    set_page(0, 400, 1, 2, 3);
    set_page(1, 400, 6, 7, 8);
    set_page(2, 414, 163, 164, 165);
    set_page(3, 414, 168, 169, 170);
    set_page(4, 414, 173, 174, 175);
    set_page(5, 414, 177, 178, 179);
    set_page(6, 406, 52, pick(f8, 53, 55), pick(f8, 54, 56));
    set_page(7, 403, 58, 59, 60);
    set_page(8, 409, 64, 65, 66);
    set_page(9, 407, 127, 129, 130);
    set_page(10, 410, 239, 240, 241);
    set_page(11, 410, 68, 72, 74);
    set_page(12, 411, 75, 77, 78);
    set_page(13, 412, 83);
    set_page(14, 412, 85, 86, 87);
  } else if (get_sdf(64, 7) == 13) {
    set_page(0, 400, 1, 2, 3);
    set_page(1, 400, 6, 7, 8);
    set_page(2, 413, 133, 134, 135);
    set_page(3, 413, 137, 138);
    set_page(4, 413, pick(mc_46, 143, 142), 144, 145);
    set_page(5, 417, 148, 149, 150);
    set_page(6, 417, 153, 154);
    set_page(7, 416, 157, pick(f8 || f9, 160, 158), 159);
    set_page(8, 403, 51, 59, 61, 62);
    set_page(9, 406, 55, 56);
    set_page(10, 409, 64, 66);
    set_page(11, 407, 126, 129, 131);
    set_page(12, 410, 242, 243, 241);
    set_page(13, 410, 68, 70, 72);
    set_page(14, 411, 76, 79, 78);
    set_page(15, 412, 82);
    set_page(16, 412, 85, 86, 87);
  } else {
    set_page(0, 415, 186, 187, 188);
    set_page(1, 415, 191, 192, 193);
    set_page(2, 413, 196, 197, 198);
    set_page(3, 413, 201, 202, 203);
    set_page(4, 171, 206, 207, 208);
    // The nested choice has three results: 213 without f8, and with f8 either 215 when f0 is set
    // or 214 when it is not.
    set_page(5, 171, 211, 212, pick(f8, pick(f0, 215, 214), 213));
    set_page(6, 416, 218, 219, 220, 221);
    set_page(7, 416, 223, 224, 225);
    set_page(8, 404, 228, 229);
    set_page(9, 404, 234, 235, 236);
    set_page(10, 410, 239, 240, 241);
    set_page(11, 410, 68, 69, pick(f9, 70, 71));
    set_page(12, 411, 75, 77, 78);
    set_page(13, 412, 80);
    set_page(14, 412, 85, 86, 87);
  }
}

void start_slideshow(int16_t kind) {
  // Tested before anything changes, so that game_mode does not switch to the slideshow without its
  // window.
  if (!popup_can_open(window_slideshow)) return;
  const RECT screen = screen_rect;
  const int32_t width = screen.right - screen.left;
  const int32_t height = screen.bottom - screen.top;
  clear_help_bubbles();
  game_mode = mode_slideshow;
  open_popup_window(window_slideshow, static_cast<int16_t>(width), static_cast<int16_t>(height), 0, 0);
  slideshow_kind = kind;
  slide_fade = 0;
  slide_fade_mark = anim_cycle;

  const int32_t h = height - 40;
  // A screen 768 high gives h = 728 and a rectangle 728 * 102 / 77 = 964 wide. Its left part, a
  // square with side h, takes the picture, and the text column uses the space to the right of it.
  slide_picture_rect = rect_centred_in(h * 102 / 77, h, screen);
  slide_square_rect = slide_picture_rect;
  slide_square_rect.right = slide_square_rect.left + h;
  // The button is 50 by 50 pixels, the size of its source rectangle in draw_slideshow, so it is
  // drawn unscaled.
  SetRect(&slide_next_button_rect, slide_picture_rect.right - 53, slide_picture_rect.bottom - 56,
          slide_picture_rect.right - 3, slide_picture_rect.bottom - 6);
  // On a narrow screen the picture rectangle can reach past the right edge; the button is then
  // moved left so that it can still be clicked.
  if (slide_next_button_rect.right > screen.right - 10)
    OffsetRect(&slide_next_button_rect, screen.right - 10 - slide_next_button_rect.right, 0);

  if (kind == 21) {
    static const int16_t crossed_zones[2] = {58, 60};
    for (int16_t zone : crossed_zones)
      if (party.zone_state[zone] == 3) party.zone_state[zone] = 2;
    set_sequence_pages();
    slideshow_page = 0;
  } else if (kind == 20) {
    set_final_ending_pages();
    slideshow_page = 0;
  }
}

static void close_slideshow() {
  game_mode = mode_none;
  close_window(window_slideshow);
}

static void return_to_title_screen() {
  flush_loaded_sheets(0, 0);
  free_all_ais();
  enter_title_screen();
  choose_ambient_sound();
}

void next_slideshow_page() {
  // The picture is freed at every step, even when the next page uses the same one; the number -1
  // makes draw_slideshow load it again.
  free_pict(slide_picture);
  slide_picture = nullptr;
  slide_picture_number = -1;
  const int16_t kind = slideshow_kind;
  if (kind >= 10 && kind <= 14) {
    slideshow_kind++;
  } else if (kind == 15) {
    // The window closes before the next stage starts, because close_slideshow sets game_mode to
    // mode_none and would otherwise undo a mode set by that stage. The other branches keep the
    // same order.
    close_slideshow();
    create_new_campaign();
  } else if (kind == 20 || kind == 21) {
    slideshow_page++;
    // The page number is tested first, so the table is not read past its 20 pages.
    if (slideshow_page < 20 && slide_text_rows[slideshow_page][0] != 0) return;
    close_slideshow();
    if (kind == 20) {
      return_to_title_screen();
    } else {
      // Play goes on after this sequence, so the flag that chose its middle pages is cleared once
      // they have been shown.
      set_sdf(100, 26, 0);
      // Time spent reading does not count against the world's timers.
      reset_all_timers();
    }
  } else {
    close_slideshow();
    return_to_title_screen();
  }
}

void handle_slideshow_click(int16_t x, int16_t y, int16_t key) {
  const POINT p = {x, y};
  if (key == 100 || (key == -1 && PtInRect(&slide_next_button_rect, p))) {
    play_sound(10);
    // The fade starts over with each page, so the new text comes in from nothing instead of
    // standing there at once.
    slide_fade = 0;
    slide_fade_mark = anim_cycle;
    next_slideshow_page();
  }
}

// Rows of the page's paragraphs (0 none), their text table and font size.
struct slide_paragraphs_record {
  int16_t rows[6] = {};
  int table = 0;
  int16_t size = 14;
};

static slide_paragraphs_record page_paragraphs() {
  slide_paragraphs_record p;
  const int16_t kind = slideshow_kind;
  if (kind >= 10 && kind <= 15) {
    p.table = 10;
    p.size = 16;
    // Three rows for each kind, starting at row 1: kind 12 gives rows 7, 8 and 9.
    for (int d = 0; d < 3; d++) p.rows[d] = static_cast<int16_t>((kind - 10) * 3 + 1 + d);
  } else if (kind >= 4 && kind <= 8) {
    p.table = 10;
    p.size = kind == 5 ? 12 : 14;
    // Six rows for each kind, counted from kind 1: kind 4 gives rows 19 to 24 and kind 5 rows 25
    // to 30.
    for (int d = 0; d < 6; d++) p.rows[d] = static_cast<int16_t>((kind - 1) * 6 + 1 + d);
  } else if ((kind == 20 || kind == 21) && slideshow_page >= 0 && slideshow_page < 20) {
    p.table = 13;
    for (int d = 0; d < 6; d++) p.rows[d] = slide_text_rows[slideshow_page][d];
  }
  return p;
}

static int16_t page_picture_number() {
  if (slideshow_kind == 20 || slideshow_kind == 21)
    return slideshow_page >= 0 && slideshow_page < 20 ? slide_pictures[slideshow_page] : 0;
  return slideshow_kind >= 0 && slideshow_kind < 40 ? screen_to_pic[slideshow_kind] : 0;
}

// Each paragraph starts 8 fade units after the one before it and takes 32 units to appear. At fade
// 24 the first has alpha 0.75, the third 0.25 and the fifth still 0.
float slide_paragraph_alpha(int16_t fade, int paragraph) {
  float a = static_cast<float>(fade - 8 * paragraph) / 32.0f;
  return a < 0 ? 0 : a > 1 ? 1 : a;
}

void step_slide_fade() {
  if (slide_fade >= 100) return;
  // The distance is taken without its sign, so the fade also moves on when anim_cycle has fallen
  // back behind the mark. A call adds one step at most, however long the gap was.
  int16_t d = static_cast<int16_t>(slide_fade_mark - anim_cycle);
  if (d < 0) d = static_cast<int16_t>(-d);
  if (d >= 8) {
    slide_fade_mark = anim_cycle;
    slide_fade = static_cast<int16_t>(slide_fade + 2);
  }
}

RECT slide_text_column() {
  RECT c = slide_picture_rect;
  c.left = slide_square_rect.right + 15;
  // The column stops 20 pixels before the screen's edge, even where the picture rectangle runs
  // past it.
  if (c.right > screen_rect.right - 20) c.right = screen_rect.right - 20;
  return c;
}

void draw_slideshow(RECT) {
  step_slide_fade();
  const RECT screen = screen_rect;
  draw_textured_screen_background(screen);

  RECT column = slide_text_column();
  const slide_paragraphs_record p = page_paragraphs();
  char line[text_row_width];
  for (int d = 0; d < 6; d++) {
    if (p.rows[d] == 0) continue;
    text(line, p.table, p.rows[d]);
    if (line[0] == 0) continue;
    // A paragraph with alpha 0 is drawn too, because text_block_height is read after it to place
    // the next one; this keeps the lines from shifting while the text fades in.
    set_draw_alpha(slide_paragraph_alpha(slide_fade, d));
    draw_text(column, line, 0, p.size, 1, 2, 3);
    column.top += text_block_height + 16;
    column.bottom = column.top + 60;
  }
  // Back to full strength, or the last paragraph's alpha would carry over to the picture and the
  // button.
  set_draw_alpha(1);

  const int16_t number = page_picture_number();
  if (number != slide_picture_number) {
    free_pict(slide_picture);
    slide_picture = nullptr;
    // A page without a picture is never shown; nothing is asked of the loader for it.
    if (number > 0) load_pict(slide_picture, number, 0);
    // Noted even when the load failed, so a missing picture is not asked for again at every draw.
    slide_picture_number = number;
  }
  if (slide_picture) {
    RECT square = slide_square_rect;
    RECT from = get_pict_rect(slide_picture);
    if (square.left < 20) {
      // The source is cut in proportion to the square: with a left edge of -100, a side of 760 and
      // a picture 700 wide, cut is 120 and from.left moves by 120 * 700 / 760 = 110. The picture
      // therefore keeps its scale.
      const int32_t cut = 20 - square.left;
      const int32_t side = square.right - square.left;
      if (side > 0) from.left += cut * (from.right - from.left) / side;
      square.left = 20;
    }
    // The white behind the picture is cut with it, so no white strip is left
    // down the screen's left edge when the page is wider than the screen.
    fill_rect(square, 31, 31, 31, 1);
    draw_graphic(slide_picture, from, square, 1, 0, 4);
  }

  const RECT ok_button_from = {1, 256, 51, 306};
  draw_graphic(dialog_graphic, ok_button_from, slide_next_button_rect, 1, 0, 0);
}

void create_new_campaign() {
  static const char tip[] = "Creating a new campaign. Please be patient.";
  draw_loading_screen(5, "Loading Scenario Data", tip);
  load_scenario_data();
  draw_loading_screen(30, "Loading Campaign Data", tip);
  read_campaign_header();
  draw_loading_screen(50, "Initializing Character", tip);

  int16_t mc = get_main_character();
  if (mc < 0) mc = 0;  // the character being made stands in slot 0
  // Read before the slot's type is overwritten with -1 below, since create_summoned_creature still
  // needs it.
  const int16_t type = creatures[mc].type;
  int16_t type_index = 0;
  switch (type) {
    case 45: type_index = 1; break;
    case 46: type_index = 2; break;
    case 47: type_index = 3; break;
    case 48: type_index = 4; break;
    case 49: type_index = 5; break;
    case 0: type_index = 100; break;
    case 3: type_index = 101; break;
    case 6: type_index = 102; break;
    default: type_index = 0; break;
  }
  creatures[mc].type = -1;
  create_summoned_creature(-1, -1, type, 0, 0);

  creature_record& c = creatures[0];
  // Indexes 100 to 102 become rows 6 to 8, right behind rows 0 to 5 of the other types; type 3 has
  // index 101 and so row 7.
  const int row = type_index >= 100 ? type_index - 94 : type_index;
  for (int16_t i = 0; i < char_preset_stat_count; i++)
    alter_creature_stat(c, i, static_cast<int16_t>(char_type_presets[row][i] + skill_levels_bought[i]),
                        false, true);
  // Replaces the gains counted by the loop above, which include the preset levels, with the bought
  // levels alone. Trainers refuse a statistic at two gains, so each level bought here uses up one
  // of those.
  for (int i = 0; i < char_preset_stat_count; i++) c.stat_gains[i] = skill_levels_bought[i];
  // The first four statistics drop by 2 only after the gains are set, and with the gain flag off.
  for (int16_t i = 0; i < 4; i++) alter_creature_stat(c, i, -2, false, false);
  c.skill_points = skill_points_left;
  // An appearance out of range falls back to 0, which keeps the table read inside its row.
  const int appearance = chosen_appearance >= 0 && chosen_appearance < appearance_count ? chosen_appearance : 0;
  c.coloradj_override = char_type_appearances[row][appearance];

  const char* name = char_name_field.entry_text[0] ? char_name_field.entry_text : "Aleister";
  // Zeroing first leaves nothing of a longer earlier name behind the new one, of which at most 19
  // characters are copied.
  std::memset(c.name, 0, sizeof c.name);
  for (int i = 0; i < 19 && name[i]; i++) c.name[i] = name[i];

  draw_loading_screen(75, "Loading First Area", tip);
  leave_title_screen(0);
  // Reset once the loading is done, so the time it took does not count.
  reset_all_timers();
  free_loading_picture();
  wait_ms(2000);
}

void draw_title_logo(float alpha) {
  load_title_pictures();
  if (!title_logo_picture) return;
  const RECT place = rect_centred_in(540, 145, screen_rect);
  const RECT from = get_pict_rect(title_logo_picture);
  // The logo is drawn in its own size. The 540 by 145 rectangle only fixes the top left corner, so
  // a picture of another size would be off centre but not stretched.
  RECT to = from;
  OffsetRect(&to, place.left, place.top);
  set_draw_alpha(alpha);
  draw_graphic(title_logo_picture, from, to, 1, 0, 0);
  set_draw_alpha(1);
}

void draw_title_art(float alpha) {
  load_title_pictures();
  if (!title_art_picture) return;
  RECT place = rect_centred_in(1280, 960, screen_rect);
  // On a screen narrower than 1280 pixels the centred left edge would be negative; the art then
  // starts at the screen's left edge and loses only its right side. The top has no such limit.
  if (place.left < 0) place.left = 0;
  const RECT from = get_pict_rect(title_art_picture);
  RECT to = from;
  OffsetRect(&to, place.left, place.top);
  set_draw_alpha(alpha);
  draw_graphic(title_art_picture, from, to, 1, 0, 0);
  set_draw_alpha(1);
}
