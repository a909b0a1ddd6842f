/*
 * Runs the journal window: a list chosen by the tab on the left, the selected line's detail on the
 * right. open_journal takes a snapshot of the held special items and the listed quests, then
 * build_journal_list turns the tab, the scroll position and the selection into text buffers.
 * draw_journal and handle_journal_click work from those buffers, so a change to the tab, the
 * selection, the scroll position or the journal itself must be followed by build_journal_list.
 * close_journal gives back the game mode that was saved at opening.
 */
#include "ui/journal_screen.h"

#include <cstdio>
#include <cstring>

#include "core/geometry.h"
#include "core/journal.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/party.h"
#include "core/text_tables.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "draw/sound.h"
#include "platform/ptk.h"
#include "ui/message_area.h"
#include "ui/scroll_bar_draw.h"
#include "ui/window_slots.h"

scroll_bar_record journal_scroll_bar;
int16_t journal_tab = 0;
int16_t journal_selected = 0;
int16_t special_item_list[60] = {};
int16_t special_item_count_listed = 0;
int16_t quest_list[100] = {};
int16_t quest_count_listed = 0;
char journal_lines[journal_visible_lines][journal_line_length] = {};
char journal_detail[journal_detail_lines][256] = {};

namespace {

constexpr int16_t text_r = 28, text_g = 28, text_b = 31;
constexpr RECT ok_face = {1, 256, 51, 306};
constexpr RECT separator_rect = {45, 70, 615, 71};
constexpr RECT delete_rect = {242, 604, 288, 618};
constexpr int16_t detail_left = 241, detail_top = 79, detail_right = 617;

// Both label_rect and icon_rect are relative to the window and take the click; icon_face is the
// source area inside interface_graphic.
struct journal_tab_button {
  int16_t tab;
  const char* label;
  RECT label_rect;
  RECT icon_rect;
  RECT icon_face;
};
const journal_tab_button tab_buttons[3] = {
    {journal_tab_entries, "Journal", {371, 54, 427, 67}, {338, 32, 370, 62}, {286, 66, 326, 98}},
    {journal_tab_special_items, "Special Items", {463, 40, 519, 68}, {425, 32, 457, 62}, {286, 99, 326, 131}},
    {journal_tab_quests, "Current Quests", {554, 40, 610, 68}, {517, 32, 549, 62}, {286, 132, 326, 164}},
};

// Pictures of the help topics; -1 none.
int16_t topic_picture(int topic) {
  // Topics can share a picture, as 26, 27 and 28 do. The -1 of the default case keeps draw_journal
  // from loading anything.
  switch (topic) {
    case 0: case 3: return 165;
    case 13: return 167;
    case 17: return 168;
    case 18: return 188;
    case 24: return 169;
    case 26: case 27: case 28: return 166;
    case 29: return 185;
    default: return -1;
  }
}

// Belongs to the selected help topic alone: draw_journal loads it on demand, and
// build_journal_list and close_journal free it.
ptk_picture* instruction_picture = nullptr;
// A topic picture that failed is not asked for again until the detail is
// rebuilt (a new selection), not on every frame.
bool instruction_picture_tried = false;
// The mode close_journal puts back; set by open_journal just before it changes game_mode.
int16_t journal_saved_mode = 0;

// Gives the scroll bar its total and bounds both the visible rows and the selection, so it must
// agree with what list_line and fill_detail can index.
int16_t list_length() {
  switch (journal_tab) {
    case journal_tab_entries: return journal_size;
    case journal_tab_special_items: return special_item_count_listed;
    case journal_tab_instructions: return instruction_topic_count;
    case journal_tab_quests: return quest_count_listed;
    default: return 0;
  }
}

// Keeps at most 29 characters, so a 35-character text loses its last 6. A null text becomes an
// empty line.
void copy_cut(char* line, const char* text) { std::snprintf(line, journal_line_length, "%s", text ? text : ""); }

// Each topic owns ten consecutive rows, thirty topics to a text table, starting at table 6. Topic
// 36 with k 2 reads table 7, row 6 * 10 + 1 + 2 = 63.
void topic_row(char* out, int topic, int k) { text(out, 6 + topic / 30, (topic % 30) * 10 + 1 + k); }

void list_line(char* line, int16_t n) {
  char row[text_row_width];
  line[0] = 0;
  switch (journal_tab) {
    case journal_tab_entries:
      // An entry that is null or has no first text leaves the line empty; draw_journal then shows
      // it as [Empty].
      if (journal[n] && journal[n]->texts[0]) copy_cut(line, journal[n]->texts[0]);
      break;
    case journal_tab_special_items: {
      const int16_t item = special_item_list[n];
      text(row, 5, item);
      // The number is added only from two up: a single item shows its bare name, three show the
      // name and (3).
      if (party.special_items[item] >= 2) {
        char named[text_row_width + 16];
        std::snprintf(named, sizeof named, "%s (%d)", row, static_cast<int>(party.special_items[item]));
        copy_cut(line, named);
      } else {
        copy_cut(line, row);
      }
      break;
    }
    case journal_tab_instructions:
      topic_row(row, n, 0);
      copy_cut(line, row);
      break;
    case journal_tab_quests:
      text(row, 8, quest_list[n]);
      copy_cut(line, row);
      break;
    default: break;
  }
}

// Writes only the lines it has text for and relies on build_journal_list having emptied
// journal_detail first; otherwise lines of the previous selection would remain.
void fill_detail(int16_t n) {
  switch (journal_tab) {
    case journal_tab_entries:
      if (!journal[n]) return;
      for (int k = 0; k < journal_detail_lines; ++k)
        if (journal[n]->texts[k]) std::snprintf(journal_detail[k], 256, "%s", journal[n]->texts[k]);
      break;
    case journal_tab_special_items:
      text(journal_detail[0], 5, special_item_list[n]);
      // The description sits 100 rows after the name in the same table: item 7 has its name in row
      // 7 and its description in row 107.
      text(journal_detail[1], 5, special_item_list[n] + 100);
      break;
    case journal_tab_instructions:
      for (int k = 0; k < journal_detail_lines; ++k) topic_row(journal_detail[k], n, k);
      break;
    case journal_tab_quests: {
      // Quest names take one row each and descriptions two, from row 99 on: quest 5 has its name
      // in row 5 and its description in rows 109 and 110.
      const int16_t q = quest_list[n];
      text(journal_detail[0], 8, q);
      text(journal_detail[1], 8, 2 * q + 99);
      text(journal_detail[2], 8, 2 * q + 100);
      break;
    }
    default: break;
  }
}

// Used for both the Delete label and its click, so the label shows exactly when the click would
// act. The range test must come before journal is indexed.
bool selected_entry_held() {
  return journal_tab == journal_tab_entries && journal_selected >= 0 && journal_selected < journal_size &&
         journal[journal_selected] != nullptr;
}

// Packs the matching numbers to the front and leaves -1 behind them: holding items 3 and 9 gives
// 3, 9, -1 and so on, with a count of 2. It runs only at opening, so the lists do not follow later
// changes while the window stays open.
void fill_lists() {
  special_item_count_listed = 0;
  for (int16_t& item : special_item_list) item = -1;
  // Special item 0 is no item: the party holds items 1-59.
  for (int16_t i = 1; i < special_item_count; ++i)
    if (party.special_items[i] > 0) special_item_list[special_item_count_listed++] = i;
  quest_count_listed = 0;
  for (int16_t& quest : quest_list) quest = -1;
  for (int16_t q = 0; q < quest_count; ++q)
    if (party.quest_state[q] == 1 || party.quest_state[q] == 2) quest_list[quest_count_listed++] = q;
}

}  // namespace

void open_journal(int16_t previous_mode, int16_t tab) {
  if (tab < journal_tab_entries || tab > journal_tab_quests) return;
  if (game_mode == mode_journal || window_is_open(window_journal)) return;
  // Only the help topics may open over another window, and they still need a free popup slot
  // below.
  if (tab != journal_tab_instructions && !no_window_open()) return;
  if (!popup_slot_free()) {
    print_line("Error: No room for another window.", message_warning);
    return;
  }
  journal_saved_mode = previous_mode;
  game_mode = mode_journal;
  open_popup_window(window_journal, large_screen_width, large_screen_height, 0, 0);
  // The background is loaded only when it is not there yet, and close_journal leaves it loaded.
  if (!large_screen_background) load_pict(large_screen_background, 143, 0);
  journal_selected = 0;
  journal_tab = tab;
  // The scroll bar is placed from the window's own rectangle, so the window has to be open by now.
  const RECT window = get_window_rect(window_journal);
  place_scroll_bar(journal_scroll_bar, 0, static_cast<int16_t>(window.left + 223), static_cast<int16_t>(window.top + 71),
                   563, 0, journal_visible_lines, 0);
  set_scroll_bar_position(journal_scroll_bar, 0);
  // The lists come before build_journal_list, which takes its counts and rows from them.
  fill_lists();
  build_journal_list();
}

void close_journal() {
  if (game_mode != mode_journal) return;
  game_mode = journal_saved_mode;
  reset_all_timers();
  close_window(window_journal);
  free_pict(instruction_picture);
}

void select_journal_line(int16_t line) {
  journal_selected = line;
  build_journal_list();
}

// Refills every visible row and the whole detail from the current state. Rows past the end of the
// list stay empty, and so does the detail when the selected index lies outside the list, which can
// happen after a change to a shorter tab.
void build_journal_list() {
  const int16_t first = get_scroll_bar_position(journal_scroll_bar);
  set_scroll_bar_total(journal_scroll_bar, list_length());
  for (int i = 0; i < journal_visible_lines; ++i) {
    const int n = first + i;
    journal_lines[i][0] = 0;
    if (n >= 0 && n < list_length()) list_line(journal_lines[i], static_cast<int16_t>(n));
  }
  for (char* line : journal_detail) line[0] = 0;
  if (journal_selected >= 0 && journal_selected < list_length()) fill_detail(journal_selected);
  // The selection may now be another topic, so the old picture goes and the next draw may try to
  // load again.
  free_pict(instruction_picture);
  instruction_picture_tried = false;
}

// Tests OK first, then the rows, the tabs and Delete, and stops at the first that matches. Keys
// other than 100 do nothing.
void handle_journal_click(int16_t x, int16_t y, int16_t key) {
  if (game_mode != mode_journal) return;
  if (key == 100 || (key == -1 && point_in_rect(x, y, large_screen_rects[1]))) {
    play_sound(4);
    close_journal();
    return;
  }
  if (key != -1) return;
  const int16_t first = get_scroll_bar_position(journal_scroll_bar);
  for (int i = 0; i < journal_visible_lines; ++i) {
    // Rows without text are passed over, including those drawn as [Empty].
    if (!journal_lines[i][0] || !point_in_rect(x, y, journal_row_rects[i])) continue;
    play_sound(15);
    select_journal_line(static_cast<int16_t>(first + i));
    return;
  }
  if (journal_tab != journal_tab_instructions)
    for (const journal_tab_button& b : tab_buttons) {
      if (!point_in_rect(x, y, b.label_rect) && !point_in_rect(x, y, b.icon_rect)) continue;
      // The new tab starts at the top, but journal_selected keeps its index.
      set_scroll_bar_position(journal_scroll_bar, 0);
      journal_tab = b.tab;
      build_journal_list();
      return;
    }
  if (selected_entry_held() && point_in_rect(x, y, delete_rect)) {
    play_sound(15);
    delete_journal_entry(journal_selected);
    build_journal_list();
  }
}

void draw_journal(RECT window) {
  reset_draw_state();
  draw_graphic_offset(window, large_screen_background, RECT{0, 0, 658, 682}, RECT{0, 0, 658, 682}, 1, 0, 0);
  draw_picture_at(journal_tab == journal_tab_instructions ? 160 : 159, window.left + 44, window.top + 32, 1, 1);
  draw_graphic_offset(window, dialog_graphic, ok_face, large_screen_rects[1], 1, 0, 0);
  fill_rect_offset(window, separator_rect, 28 / 31.0f, 28 / 31.0f, 1.0f, 1);
  draw_scroll_bar(journal_scroll_bar);
  if (journal_tab != journal_tab_instructions) {
    for (const journal_tab_button& b : tab_buttons) {
      const bool current = b.tab == journal_tab;
      draw_text_offset(window, b.label_rect, b.label, 0, 12, current ? 43 : 28, 28, 31);
    }
    for (const journal_tab_button& b : tab_buttons)
      draw_graphic_offset(window, interface_graphic, b.icon_face, b.icon_rect, 1, 4, 0);
  }
  const int16_t first = get_scroll_bar_position(journal_scroll_bar);
  for (int i = 0; i < journal_visible_lines; ++i) {
    const char* line = journal_lines[i];
    if (!line[0]) {
      // Only the entries tab marks blank rows, and only those within the journal; rows beyond its
      // end stay undrawn.
      if (journal_tab != journal_tab_entries || first + i >= journal_size) continue;
      line = "[Empty]";
    }
    const bool selected = first + i == journal_selected;
    draw_text_offset(window, journal_row_rects[i], line, 2, 12, selected ? 40 : 28, 28, 31);
  }
  RECT r = {detail_left, detail_top, detail_right, detail_top + 20};
  if (journal_tab == journal_tab_instructions && journal_selected >= 0 &&
      journal_selected < instruction_topic_count) {
    const int16_t picture = topic_picture(journal_selected);
    // Loading happens here, at the first draw after a rebuild, and the tried flag is set before
    // the load so that a failure also counts.
    if (picture >= 0 && !instruction_picture && !instruction_picture_tried) {
      instruction_picture_tried = true;
      load_pict(instruction_picture, picture, 0);
    }
    if (picture >= 0 && instruction_picture) {
      const int32_t w = static_cast<int32_t>(ptk_picture_width(instruction_picture));
      const int32_t h = static_cast<int32_t>(ptk_picture_height(instruction_picture));
      draw_graphic_offset(window, instruction_picture, RECT{0, 0, w, h},
                          RECT{detail_left, detail_top, detail_left + w, detail_top + h}, 1, 0, 0);
      // Moves the text below the picture: one 120 high pushes the title down 123.
      OffsetRect(&r, 0, h + 3);
    }
  }
  draw_text_offset(window, r, journal_detail[0], 0, 16, text_r, text_g, text_b);
  OffsetRect(&r, 0, 22);
  for (int k = 1; k < journal_detail_lines; ++k) {
    // The help topics keep their blank lines as spacing; on the other tabs an empty line is
    // skipped and takes up no room.
    if (journal_tab != journal_tab_instructions && !journal_detail[k][0]) continue;
    draw_text_offset(window, r, journal_detail[k], 0, 12, text_r, text_g, text_b);
    // text_block_height is read after the line is drawn, and the gap of 4 or 6 is added to it.
    OffsetRect(&r, 0, text_block_height + (journal_tab == journal_tab_instructions ? 4 : 6));
  }
  if (selected_entry_held()) draw_text_offset(window, delete_rect, "Delete", 0, 12, text_r, text_g, text_b);
}
