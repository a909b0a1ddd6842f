/*
 * Keeps the table of screen windows and the hit rectangles their contents use, and sends drawing,
 * clicks and pointer moves to the right screen. The start-up functions fill the table and the
 * rectangles; layout_screen_windows then places the fixed windows, while open_popup_window claims
 * a free slot for a popup and close_window gives it back. Slot order is stacking order: drawing
 * runs up the table and pointer input runs down it, so the window painted last is asked first. An
 * id of -1 marks a free slot, and active tells whether a used one is shown.
 */
#include "ui/window_slots.h"

#include "core/game_window.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/projection.h"
#include "core/timers.h"
#include "creatures/missiles.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/sfx.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "platform/ptk.h"
#include "ui/action_bar.h"
#include "ui/character_creation.h"
#include "ui/choice_dialog.h"
#include "ui/confirm_dialog.h"
#include "ui/creation_screen.h"
#include "ui/inventory_screen.h"
#include "ui/item_info.h"
#include "ui/journal_screen.h"
#include "ui/keyboard_window.h"
#include "ui/shop_screen.h"
#include "ui/talk_screen.h"
#include "ui/map_frame.h"
#include "ui/message_area.h"
#include "ui/party_panels.h"
#include "ui/save_load_screen.h"
#include "ui/scroll_bar.h"
#include "ui/slideshow.h"
#include "ui/spell_choice.h"
#include "ui/stats_screen.h"
#include "ui/text_entry.h"
#include "ui/world_map.h"

window_slot_record screen_window_slots[window_slot_count];
int16_t shared_previous_mode = 0;

const RECT small_screen_rects[4] = {
    {0, 0, 365, 225}, {275, 137, 325, 187}, {221, 137, 271, 187}, {41, 51, 341, 201}};
const RECT medium_screen_rects[3] = {{0, 0, 446, 464}, {338, 356, 388, 406}, {284, 356, 334, 406}};
// Entry 0 spans the whole window from its own origin, 658 by 682; the others lie inside it in the
// same coordinates. Entry 1, a 50 by 50 square, is also where draw_instruction_box puts its
// button.
const RECT large_screen_rects[6] = {{0, 0, 658, 682},    {572, 589, 622, 639}, {519, 589, 569, 639},
                                    {44, 40, 594, 70},   {288, 256, 378, 367}, {46, 40, 465, 60}};

// Indexes 0-13 are the equipment slots, 14-49 a grid of 3 rows by 12, and 50-61 a block of 6 rows
// by 2.
RECT item_slot_rects[62];
// These points are not slot corners in window coordinates: init_screen_rects takes 298 from x and
// 47 from y to get the left top corner.
const POINT equip_slot_points[14] = {{406, 286}, {461, 134}, {406, 168}, {695, 168}, {713, 227},
                                     {387, 227}, {640, 322}, {461, 322}, {695, 286}, {640, 134},
                                     {522, 408}, {572, 408}, {622, 408}, {672, 408}};
// One for each of the first 50 item slots; the 6 by 2 block at 50-61 has none.
RECT item_use_rects[50];
RECT creation_row_rects[4];
RECT creation_row_cell_rects[4][12];
RECT creation_row_left_rects[4];
RECT creation_row_right_rects[4];
RECT creation_row_wide_rects[4];
RECT creation_type_rects[15][2];
RECT skill_row_rects[28][6];
RECT character_line_rects[7];
RECT stats_skill_rects[69];
RECT talk_portrait_rect;
RECT game_menu_button_rects[10];
RECT choice_row_rects[14];
RECT choice_button_rects[10];
RECT journal_row_rects[28];
RECT save_info_rects[6];
RECT save_slot_rects[20][2];
RECT shop_row_rects[24][5];
RECT spell_button_rects[40];
RECT keyboard_row_rects[54];
RECT action_button_rects[16];

// The message scroll bar is placed in full once; afterwards it only follows the bar.
static bool message_bar_placed = false;

// Returns the rectangle by value so that one can be built inside an expression or an argument
// list.
static RECT make_rect(int left, int top, int right, int bottom) {
  RECT r;
  SetRect(&r, left, top, right, bottom);
  return r;
}

// Wipes the whole table, open popups included, so it must run before the first layout or lookup.
// Slots 0-8 get their own index as id: 0 for the roster header and 1-8 for the party panels.
void init_screen_windows() {
  for (window_slot_record& slot : screen_window_slots) slot = window_slot_record();
  for (int16_t i = 0; i <= 8; i++) screen_window_slots[i].id = i;
  // The frame must stand before the automap, because layout_play_windows hangs the automap from
  // the frame bottom it has just worked out.
  screen_window_slots[10].id = window_map_frame;
  screen_window_slots[11].id = window_automap;
  screen_window_slots[12].id = window_action_bar;
  // The next play layout then places the message scroll bar in full again.
  message_bar_placed = false;
}

// Fills the rectangle tables once from fixed measures. They are relative to their window rather
// than the screen, so they hold wherever the window is placed and need no update when the layout
// changes.
void init_screen_rects() {
  for (int i = 0; i < 14; i++) {
    const POINT p = equip_slot_points[i];
    // Makes a 42 by 42 square: the first point (406, 286) gives 108, 239, 150, 281.
    item_slot_rects[i] = make_rect(p.x - 298, p.y - 47, p.x - 256, p.y - 5);
  }
  // Slots are 42 wide on a pitch of 43, leaving one pixel between neighbours. Row 1, column 2 is
  // index 14 + 12 + 2 = 28, with its left top corner at 153, 487.
  for (int r = 0; r < 3; r++)
    for (int c = 0; c < 12; c++)
      item_slot_rects[14 + 12 * r + c] = make_rect(67 + 43 * c, 444 + 43 * r, 109 + 43 * c, 486 + 43 * r);
  for (int r = 0; r < 6; r++)
    for (int c = 0; c < 2; c++)
      item_slot_rects[50 + 2 * r + c] = make_rect(497 + 43 * c, 67 + 43 * r, 539 + 43 * c, 109 + 43 * r);
  for (int i = 0; i < 50; i++) {
    const RECT s = item_slot_rects[i];
    // A 13 by 13 box in the lower left corner of the slot, one pixel in from the edges: slot 14 at
    // 67, 444, 109, 486 gives 68, 472, 81, 485.
    item_use_rects[i] = make_rect(s.left + 1, s.bottom - 14, s.left + 14, s.bottom - 1);
  }
  for (int r = 0; r < 4; r++) {
    creation_row_rects[r] = make_rect(55, 245 + 63 * r, 182, 265 + 63 * r);
    for (int k = 0; k < 12; k++)
      creation_row_cell_rects[r][k] = make_rect(71 + 37 * k, 271 + 63 * r, 111 + 37 * k, 285 + 63 * r);
    creation_row_left_rects[r] = make_rect(402, 266 + 63 * r, 421, 284 + 63 * r);
    creation_row_right_rects[r] = make_rect(426, 266 + 63 * r, 445, 284 + 63 * r);
    creation_row_wide_rects[r] = make_rect(538, 269 + 63 * r, 601, 299 + 63 * r);
  }
  for (int j = 0; j < 15; j++) {
    // Three rows of five. Number 7 is column 2, row 1, so its box is 290, 316, 376, 421 and its
    // corner box 357, 404, 376, 423, reaching 2 pixels below the large one.
    const int c = j % 5, r = j / 5;
    const RECT box = make_rect(94 + 98 * c, 181 + 135 * r, 180 + 98 * c, 286 + 135 * r);
    creation_type_rects[j][0] = box;
    creation_type_rects[j][1] = make_rect(box.right - 19, box.bottom - 17, box.right, box.bottom + 2);
  }
  for (int j = 0; j < 28; j++) {
    // Two columns of 14, filled downwards: number 14 starts the second column at left 310, top
    // 197.
    const int c = j / 14, r = j % 14;
    const RECT row = make_rect(45 + 265 * c, 197 + 22 * r, 305 + 265 * c, 219 + 22 * r);
    // Entry 0 is the whole row and 1-5 are parts measured from it, so moving the row moves them
    // all. Entries 1-3 sit 3 pixels lower than the row; 4 and 5 are 19-pixel squares side by side
    // at its right end.
    skill_row_rects[j][0] = row;
    skill_row_rects[j][1] = make_rect(row.left, row.top + 3, row.right - 50, row.bottom + 3);
    skill_row_rects[j][2] = make_rect(row.left + 130, row.top + 3, row.left + 170, row.bottom + 3);
    skill_row_rects[j][3] = make_rect(row.left + 170, row.top + 3, row.left + 220, row.bottom + 3);
    skill_row_rects[j][4] = make_rect(row.right - 38, row.top, row.right - 19, row.top + 19);
    skill_row_rects[j][5] = make_rect(row.right - 19, row.top, row.right, row.top + 19);
  }
  for (int j = 0; j < 7; j++) character_line_rects[j] = make_rect(134, 74 + 19 * j, 384, 93 + 19 * j);
  // The first line alone is raised, to 72-91, which leaves a gap of 2 pixels before the second
  // line at 93.
  OffsetRect(&character_line_rects[0], 0, -2);
  for (int j = 0; j < 69; j++)
    stats_skill_rects[j] =
        make_rect(57 + 180 * (j / 23), 201 + 15 * (j % 23), 227 + 180 * (j / 23), 223 + 15 * (j % 23));
  talk_portrait_rect = make_rect(44, 40, 94, 100);
  for (int j = 0; j < 10; j++) game_menu_button_rects[j] = make_rect(79, 80 + 30 * j, 367, 107 + 30 * j);
  for (int j = 0; j < 14; j++) choice_row_rects[j] = make_rect(78, 79 + 24 * j, 366, 99 + 24 * j);
  for (int j = 0; j < 10; j++) {
    RECT b = make_rect(94, 106, 144, 156);
    // The ten buttons stand in rows of 4, 3 and 3, the lower rows indented by 34. Button 5 is
    // second in the middle row: it moves by 70 + 34 = 104 and 60, to 198, 166, 248, 216.
    if (j < 4)
      OffsetRect(&b, 70 * j, 0);
    else if (j < 7)
      OffsetRect(&b, 70 * (j - 4) + 34, 60);
    else
      OffsetRect(&b, 70 * (j - 7) + 34, 120);
    choice_button_rects[j] = b;
  }
  for (int j = 0; j < 28; j++) journal_row_rects[j] = make_rect(45, 72 + 20 * j, 216, 91 + 20 * j);
  for (int j = 0; j < 6; j++) {
    const int t = 93 + 14 * j + 3 * j;
    save_info_rects[j] = make_rect(52, t, 252, t + 14);
  }
  for (int j = 0; j < 20; j++) {
    // Two columns of ten, filled downwards. Slot 13 is column 1, row 3, at 332, 309, 616, 348; its
    // second rectangle is the lower part, starting 19 pixels down and shifted 7 to the right.
    const int c = j / 10, r = j % 10;
    const RECT slot = make_rect(38 + 294 * c, 192 + 39 * r, 322 + 294 * c, 231 + 39 * r);
    save_slot_rects[j][0] = slot;
    save_slot_rects[j][1] = make_rect(slot.left + 7, slot.top + 19, slot.right + 7, slot.bottom);
  }
  static const RECT shop_row[5] = {
      {50, 148, 82, 180}, {85, 146, 272, 162}, {85, 162, 272, 178}, {232, 157, 285, 173}, {272, 151, 310, 169}};
  for (int j = 0; j < 24; j++)
    for (int k = 0; k < 5; k++) {
      shop_row_rects[j][k] = shop_row[k];
      OffsetRect(&shop_row_rects[j][k], 275 * (j / 12), 34 * (j % 12));
    }
  static const RECT spell_column[4] = {
      {103, 102, 255, 119}, {103, 308, 256, 325}, {347, 102, 507, 119}, {347, 308, 507, 325}};
  for (int i = 0; i < 40; i++) {
    spell_button_rects[i] = spell_column[i / 10];
    OffsetRect(&spell_button_rects[i], 0, 17 * (i % 10));
  }
  for (int k = 0; k < 54; k++) {
    const int c = k / 27, r = k % 27;
    keyboard_row_rects[k] = make_rect(70 + 262 * c, 86 + 18 * r, 325 + 262 * c, 104 + 18 * r);
  }
}

// The left edges are listed one by one because the gaps between the groups of buttons are uneven.
// It also clears the press flashes, so a button held lit is put out.
void init_button_rects() {
  static const int16_t lefts[16] = {12, 62, 123, 173, 223, 273, 335, 385,
                                    521, 571, 621, 671, 739, 789, 839, 889};
  for (int i = 0; i < 16; i++) {
    action_button_rects[i] = make_rect(lefts[i], 108, lefts[i] + 50, 158);
    button_press_flash[i] = 0;
  }
}

// Empty steps of start-up, kept for their place in it.
void init_cursors() {}

void init_script_data() {}

// Starts the periodic work afresh from the present tick count. Deadlines and animation times kept
// from before are replaced, so nothing is left waiting for, or catching up with, an older clock
// value.
void reset_all_timers() {
  read_tick_count_now();
  // A tick count within 32 ms of wrapping restarts from 0, so now + 32 cannot wrap.
  if (now_ms >= 4294967264u) now_ms = 0;
  // Copied after the wrap check, so that all the deadlines below share one base.
  const uint32_t now = now_ms;
  frame_deadline = now;
  missile_step_deadline = now + 16;
  world_step_deadline = scroll_deadline = anim_deadline = now + 32;
  vision_deadline = now + 250;
  second_deadline = now + 1000;
  // The deadlines are spread over a second so that the creatures do not all fall due at once:
  // creature 65 is due at now + 500. Objects are spread the same way over two seconds, object 150
  // at now + 1000.
  for (int i = 0; i < 130; i++) creature_deadlines[i] = now + i * 1000 / 130;
  for (int j = 0; j < 300; j++) object_deadlines[j] = now + j * 2000 / 300;
  last_creature_deadline = last_object_deadline = now;
  for (creature_record& c : creatures) {
    if (!creature_exists(c)) continue;
    c.anim.start_time = static_cast<int32_t>(now);
    c.anim.next_due = static_cast<int32_t>(now);
    for (particle_record& p : c.particles)
      if (p.kind >= 0) p.next_due = static_cast<int32_t>(now);
  }
  for (object_record& o : objects)
    if (object_exists(o)) o.anim.next_due = static_cast<int32_t>(now);
  for (sfx_record& effect : active_sfx)
    if (effect.type >= 0) effect.next_step_time = now;
  for (missile_record& m : missiles)
    if (missile_exists(m)) m.launch_time = now;
}

void note_interface_change() {}

void compute_screen_center() {
  screen_center.x = (screen_rect.left + screen_rect.right) / 2;
  screen_center.y = (screen_rect.top + screen_rect.bottom) / 2;
}

// Expects lo not to exceed hi; the lower limit is tested first.
static int clamp_int(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Places the fixed windows in one pass up the table. The order matters: the roster header sets
// panel_top for the party panels after it, and the map frame sets frame_bottom for the automap.
static void layout_play_windows() {
  const int w = screen_rect.right - screen_rect.left;
  const int h = screen_rect.bottom - screen_rect.top;
  // The area above the action bar. On a 1280 x 960 screen it is 0, 10, 1280, 777, and the bar
  // starts at 777.
  const RECT play = make_rect(0, 10, w, h - 183);
  int panel_top = 0;
  int frame_bottom = 0;
  for (window_slot_record& slot : screen_window_slots) {
    // Passes over free slots and higher ids; a popup keeps the rectangle it was given on opening.
    if (slot.id < 0 || slot.id > 15) continue;
    if (slot.id == window_roster_header) {
      // While the header is being moved, its stored position is taken from the pointer anew at
      // each layout, so the layout has to be repeated for it to follow.
      if (game_mode == mode_roster_follows_pointer) {
        party.roster_x = static_cast<int16_t>(clamp_int(ptk_get_mouse_x(), 10, w - 140));
        party.roster_y = static_cast<int16_t>(ptk_get_mouse_y());
      }
      slot.active = 1;
      // Applied outside the move as well, so a position stored for a larger screen is brought back
      // into view.
      party.roster_x = static_cast<int16_t>(clamp_int(party.roster_x, 0, play.right - 130));
      party.roster_y = static_cast<int16_t>(clamp_int(party.roster_y, 0, play.bottom - 17));
      slot.rect = make_rect(party.roster_x, party.roster_y, party.roster_x + 130, party.roster_y + 17);
      keep_rect_inside(slot.rect, play);
      // Taken from the rectangle after keep_rect_inside, so the panels join the header where it
      // really ended up.
      panel_top = slot.rect.bottom;
    } else if (slot.id <= 8) {
      // Ids 1-8 stand for creatures 0-7.
      const creature_record& member = creatures[slot.id - 1];
      if (creature_exists(member) && game_mode != mode_roster_follows_pointer && party.roster_shown == 1) {
        const bool main_character = slot.id - 1 == get_main_character();
        const int pw = main_character ? 130 : 119;
        const int ph = main_character ? 94 : 83;
        slot.active = 1;
        slot.rect = make_rect(party.roster_x, panel_top, party.roster_x + pw, panel_top + ph);
        // Only a shown panel moves the next one down, so absent members leave no gap. With the
        // header bottom at 117, the main character takes 117-211 and the next member 211-294.
        panel_top += ph;
      } else {
        slot.active = 0;
      }
    } else if (slot.id == window_map_frame) {
      if (game_mode == mode_map_follows_pointer) {
        party.map_window_x = static_cast<int16_t>(clamp_int(ptk_get_mouse_x(), 10, w - 266));
        party.map_window_y = static_cast<int16_t>(ptk_get_mouse_y());
      }
      slot.active = 1;
      party.map_window_x = static_cast<int16_t>(clamp_int(party.map_window_x, 0, play.right - 256));
      party.map_window_y = static_cast<int16_t>(clamp_int(party.map_window_y, 0, play.bottom - 17));
      slot.rect = make_rect(party.map_window_x, party.map_window_y, party.map_window_x + 256,
                            party.map_window_y + 17);
      keep_rect_inside(slot.rect, play);
      frame_bottom = slot.rect.bottom;
    } else if (slot.id == window_automap) {
      // Hidden while its frame is being moved; otherwise the party's own setting decides.
      slot.active = game_mode == mode_map_follows_pointer ? 0 : party.map_window_shown;
      slot.rect = make_rect(party.map_window_x, frame_bottom, party.map_window_x + 256, frame_bottom + 256);
    } else if (slot.id == window_action_bar) {
      const int left = (w - 956) / 2;
      slot.active = 1;
      slot.rect = make_rect(left, h - 183, left + 956, h - 20);
      if (!message_bar_placed) {
        // The bar is placed in screen coordinates, unlike the tables above, so click tests on it
        // must use screen coordinates too.
        place_scroll_bar(message_scroll_bar, 0, static_cast<int16_t>(left + 786), static_cast<int16_t>(h - 183 + 5),
                         102, 60, 6, 54);
        message_bar_placed = true;
      } else {
        set_scroll_bar_rect(message_scroll_bar, static_cast<int16_t>(left + 786),
                            static_cast<int16_t>(h - 183 + 5), 102);
      }
    }
  }
}

// The title and the world map hide the windows with ids below 20 but keep their slots, so the next
// play layout can show them again. Any other screen mode leaves the table as it is.
void layout_screen_windows() {
  if (screen_mode == screen_title || screen_mode == screen_world_map) {
    for (window_slot_record& slot : screen_window_slots)
      if (slot.id < 20) slot.active = 0;
  } else if (screen_mode == screen_exploring || screen_mode == screen_combat) {
    layout_play_windows();
  }
}

// Centres the popup on the screen and then shifts it by dx, dy: 658 by 682 on a 1280 x 960 screen
// starts at 311, 139. It takes the lowest free slot, so a popup opened into a gap lies beneath one
// in a higher slot, even if that one is older. With no slot free it does nothing, and it does not
// look for the same id; popup_can_open tests both beforehand.
void open_popup_window(int16_t id, int16_t width, int16_t height, int16_t dx, int16_t dy) {
  for (int i = first_popup_slot; i < window_slot_count; i++) {
    window_slot_record& slot = screen_window_slots[i];
    if (slot.id != -1) continue;
    const int x0 = (rect_width(screen_rect) - width) / 2;
    const int y0 = (rect_height(screen_rect) - height) / 2;
    slot.id = id;
    slot.active = 1;
    slot.rect = make_rect(x0 + dx, y0 + dy, x0 + width + dx, y0 + height + dy);
    return;
  }
}

bool popup_slot_free() {
  for (int i = first_popup_slot; i < window_slot_count; i++)
    if (screen_window_slots[i].id == -1) return true;
  return false;
}

bool popup_can_open(int16_t id) {
  // Tested first so that asking for a window already open is refused without the warning.
  if (window_is_open(id)) return false;
  if (popup_slot_free()) return true;
  print_line("Error: No room for another window.", message_warning);
  return false;
}

// Looks at the id alone, so a fixed window counts as open even while it is hidden.
bool window_is_open(int16_t id) {
  for (const window_slot_record& slot : screen_window_slots)
    if (slot.id == id) return true;
  return false;
}

// Frees the slot at once for another popup. A fixed window closed this way does not come back with
// the next layout, only with init_screen_windows.
void close_window(int16_t id) {
  for (window_slot_record& slot : screen_window_slots)
    if (slot.id == id) {
      slot.id = -1;
      slot.active = 0;
    }
}

// An id not in the table gives an empty rectangle; a hidden window gives the last one it was
// placed at.
RECT get_window_rect(int16_t id) {
  for (const window_slot_record& slot : screen_window_slots)
    if (slot.id == id) return slot.rect;
  return make_rect(0, 0, 0, 0);
}

// A new window id needs a case here, and for clicks one in in_own_mode and click_window as well.
// During a cutscene the fixed play windows are skipped, while popups are still drawn.
static void draw_window(window_slot_record& slot) {
  const RECT r = slot.rect;
  if (slot.id >= 1 && slot.id <= 8) {
    const int16_t member = static_cast<int16_t>(slot.id - 1);
    if (cutscene_mode) return;
    // The test must agree with the one in layout_play_windows, which gives the main character the
    // larger panel.
    if (member == get_main_character())
      draw_main_char_panel(member, r);
    else
      draw_creation_panel(member, r);
    return;
  }
  switch (slot.id) {
    case window_save_load:
      draw_save_load_screen(r);
      break;
    case window_choice:
      draw_choice_dialog(r);
      break;
    case window_character:
      draw_character_screen(r);
      break;
    case window_stats:
      draw_stats_screen(r);
      break;
    case window_spell_choice:
      draw_spell_choice(r);
      break;
    case window_creation:
      draw_creation_screen(r);
      break;
    // Closing only marks the slot, so the loop in draw_screen_windows carries on over the same
    // array. The two amounts passed for drawing add up to 100: a talk_fade of 30 gives 70 and 30.
    case window_talk:
      // A conversation that ended under the window leaves nothing to draw.
      if (game_mode == mode_none)
        close_window(window_talk);
      else
        draw_talk_screen(r, static_cast<int16_t>(100 - talk_fade), talk_fade);
      break;
    case window_shop:
      draw_shop(r);
      break;
    case window_inventory:
      draw_inventory_screen(r);
      break;
    case window_item_info:
      draw_item_info(r);
      break;
    case window_how_many:
      draw_how_many(r);
      break;
    case window_journal:
      draw_journal(r);
      break;
    case window_slideshow:
      draw_slideshow(r);
      break;
    case window_action_bar:
      if (!cutscene_mode) draw_button_bar(r);
      break;
    case window_world_map:
      draw_world_map(r);
      break;
    case window_confirm:
      draw_confirm_dialog(r);
      break;
    case window_game_menu:
      draw_game_menu(r);
      break;
    case window_text_entry:
      draw_text_entry(r);
      break;
    case window_keyboard:
      draw_keyboard_window(r);
      break;
    case window_roster_header:
      if (!cutscene_mode) draw_roster_header(r);
      break;
    case window_map_frame:
      if (!cutscene_mode) draw_map_frame(r);
      break;
    case window_automap:
      if (!cutscene_mode) draw_automap_window(r);
      break;
    // Ids no window uses draw nothing.
    default:
      break;
  }
}

void draw_screen_windows() {
  for (window_slot_record& slot : screen_window_slots)
    if (slot.id != -1 && slot.active > 0) draw_window(slot);
}

// The slot from `from` down whose window is shown and holds the point; -1 none.
static int slot_under(int from, int16_t x, int16_t y) {
  for (int i = from; i >= 0; i--) {
    const window_slot_record& slot = screen_window_slots[i];
    if (slot.id != -1 && slot.active && point_in_rect(x, y, slot.rect)) return i;
  }
  return -1;
}

// True even over a window that would refuse the click, which a false from click_screen_windows
// alone does not tell.
bool point_on_screen_window(int16_t x, int16_t y) { return slot_under(window_slot_count - 1, x, y) >= 0; }

static bool follows_pointer() {
  return game_mode == mode_map_follows_pointer || game_mode == mode_roster_follows_pointer;
}

// The popup's own game_mode holds: a popup takes clicks only in it.
static bool in_own_mode(int16_t id) {
  switch (id) {
    case window_save_load: return game_mode == mode_save || game_mode == mode_load;
    case window_choice: return game_mode == mode_choice;
    case window_character: return game_mode == mode_new_character || game_mode == mode_skill_points;
    case window_stats: return game_mode == mode_stats;
    case window_spell_choice: return game_mode == mode_spell_choice;
    case window_creation: return game_mode == mode_creation;
    case window_slideshow: return game_mode == mode_slideshow;
    case window_confirm: return game_mode == mode_confirm;
    case window_game_menu: return game_mode == mode_game_menu;
    case window_talk: return game_mode == mode_talk;
    case window_shop: return game_mode == mode_shop;
    case window_inventory: return game_mode == mode_inventory;
    case window_item_info: return game_mode == mode_item_info;
    case window_how_many: return game_mode == mode_how_many;
    case window_text_entry: return game_mode == mode_text_entry;
    case window_keyboard: return game_mode == mode_keyboard;
    default: return false;
  }
}

// 1 taken, 0 passed on to the lower windows, -1 refused: the walk ends with false.
static int click_window(const window_slot_record& slot, int16_t x, int16_t y) {
  // Handlers get positions relative to their window: a click at 400, 300 in a window at 311, 139
  // becomes 89, 161. The scroll bars are given the unchanged x and y.
  const int16_t wx = static_cast<int16_t>(x - slot.rect.left);
  const int16_t wy = static_cast<int16_t>(y - slot.rect.top);
  // A party panel's answer is final either way.
  if (slot.id >= 1 && slot.id <= 8) return click_char_panel(wx, wy, slot.id - 1, -1) ? 1 : -1;
  switch (slot.id) {
    case window_roster_header:
      // While a window hangs on the pointer, the click is reported as not taken, leaving it to the
      // caller.
      if (follows_pointer()) return -1;
      return click_roster_header(wx, wy) ? 1 : -1;
    case window_map_frame:
      if (follows_pointer()) return -1;
      return click_map_frame(wx, wy) ? 1 : -1;
    case window_automap:
      if (follows_pointer()) return -1;
      return click_automap(wx, wy, -1) ? 1 : -1;
    case window_action_bar:
      if (click_scroll_bar(message_scroll_bar, x, y)) return 1;
      // Unlike a party panel, the bar lets a click it has no use for go on to whatever lies
      // beneath it.
      return click_button_bar(wx, wy, -1) == 1 ? 1 : 0;
    case window_world_map:
      handle_world_map_click(wx, wy, -1);
      return 1;
    case window_journal:
      if (game_mode != mode_journal) return -1;
      // The scroll bar is asked first; when it takes the click, the list is built again to match,
      // and the rows do not see that click.
      if (click_scroll_bar(journal_scroll_bar, x, y))
        build_journal_list();
      else
        handle_journal_click(wx, wy, -1);
      return 1;
    default:
      break;
  }
  // A popup that refuses the click (another mode is in effect) keeps it from
  // the windows beneath it too.
  if (!in_own_mode(slot.id)) return -1;
  switch (slot.id) {
    case window_save_load:
      handle_save_load_click(wx, wy, -1);
      break;
    case window_choice:
      handle_choice_dialog_click(wx, wy, -1, 0);
      break;
    case window_character:
      handle_character_screen_click(wx, wy, -1);
      break;
    case window_stats:
      handle_stats_click(wx, wy, -1);
      break;
    case window_spell_choice:
      handle_spell_choice_click(wx, wy, -1);
      break;
    case window_creation:
      handle_creation_screen_click(wx, wy, -1);
      break;
    case window_slideshow:
      handle_slideshow_click(wx, wy, -1);
      break;
    case window_confirm:
      handle_confirm_dialog_click(wx, wy, -1);
      break;
    case window_game_menu:
      handle_game_menu_click(wx, wy, -1, 0);
      break;
    case window_talk:
      handle_talk_click(wx, wy, -1);
      break;
    case window_shop:
      handle_shop_click(wx, wy, -1);
      break;
    case window_inventory:
      handle_inventory_click(wx, wy, -1, 0);
      break;
    case window_item_info:
      handle_item_info_click(wx, wy, -1, 0);
      break;
    case window_how_many:
      handle_how_many_click(wx, wy, -1);
      break;
    case window_text_entry:
      handle_text_entry_click(wx, wy, -1);
      break;
    case window_keyboard:
      handle_keyboard_window_click(wx, wy, -1);
      break;
    default:
      break;
  }
  return 1;
}

// Walks the windows under the point from the topmost down until `offer` answers
// other than 0; true when that answer was 1.
template <typename offer_fn>
static bool offer_to_windows(int16_t x, int16_t y, offer_fn offer) {
  // Each search starts one slot below the last, so the walk must end. If the action bar in slot 12
  // answers 0 over a party panel in slot 3, the panel is asked next, and its -1 ends the walk with
  // false.
  for (int i = slot_under(window_slot_count - 1, x, y); i >= 0; i = slot_under(i - 1, x, y)) {
    const int result = offer(screen_window_slots[i]);
    if (result != 0) return result > 0;
  }
  return false;
}

bool click_screen_windows(int16_t x, int16_t y) {
  return offer_to_windows(x, y, [x, y](const window_slot_record& slot) { return click_window(slot, x, y); });
}

// Only the windows named here answer; over the others, popups included, the click goes on to the
// windows beneath.
bool alt_click_screen_windows(int16_t x, int16_t y) {
  return offer_to_windows(x, y, [x, y](const window_slot_record& slot) {
    if (slot.id == window_roster_header) {
      if (follows_pointer()) return -1;
      return click_roster_header(x - slot.rect.left, y - slot.rect.top) ? 1 : -1;
    }
    if (slot.id >= 1 && slot.id <= 8)
      return alt_click_char_panel(x - slot.rect.left, y - slot.rect.top, slot.id - 1, -1) ? 1 : -1;
    if (slot.id == window_action_bar) {
      if (click_scroll_bar(message_scroll_bar, x, y)) return 1;
      return set_quick_spell_click(x - slot.rect.left, y - slot.rect.top, -1) ? 1 : 0;
    }
    if (slot.id == window_inventory && game_mode == mode_inventory) {
      handle_inventory_right_click(static_cast<int16_t>(x - slot.rect.left), static_cast<int16_t>(y - slot.rect.top));
      return 1;
    }
    return 0;
  });
}

// Three popups react to the pointer, each only in its own mode. They use the same handlers as a
// click, with the last argument 1 in place of 0.
bool hover_screen_windows(int16_t x, int16_t y) {
  return offer_to_windows(x, y, [x, y](const window_slot_record& slot) {
    if (slot.id == window_inventory && game_mode == mode_inventory) {
      handle_inventory_click(static_cast<int16_t>(x - slot.rect.left), static_cast<int16_t>(y - slot.rect.top), -1,
                             1);
      return 1;
    }
    if (slot.id == window_game_menu && game_mode == mode_game_menu) {
      handle_game_menu_click(static_cast<int16_t>(x - slot.rect.left), static_cast<int16_t>(y - slot.rect.top), -1,
                             1);
      return 1;
    }
    if (slot.id == window_choice && game_mode == mode_choice) {
      handle_choice_dialog_click(static_cast<int16_t>(x - slot.rect.left), static_cast<int16_t>(y - slot.rect.top),
                                 -1, 1);
      return 1;
    }
    return 0;
  });
}

// Draws a picture, a button and up to four texts inside a window, all shifted by dx, dy. The
// picture is placed in screen coordinates, so the window corner is added here; the other calls
// take the window and offsets within it.
void draw_instruction_box(RECT window, const char* line1, const char* line2, const char* line3,
                          const char* line4, int16_t picture, int16_t dx, int16_t dy) {
  draw_picture_at(picture, window.left + 44 + dx, window.top + 40 + dy, 1, 1);
  RECT ok = large_screen_rects[1];
  OffsetRect(&ok, dx, dy);
  draw_graphic_offset(window, dialog_graphic, make_rect(1, 256, 51, 306), ok, 0, 0, 0);
  RECT text = make_rect(50 + dx, 226 + dy, 588 + dx, 252 + dy);
  // Picture 220 has its texts start 50 pixels lower, at 276 instead of 226 before dy.
  if (picture == 220) OffsetRect(&text, 0, 50);
  const char* lines[4] = {line1, line2, line3, line4};
  for (const char* line : lines) {
    // The height is read straight after the line is drawn, so no other text may be drawn in
    // between. A block 30 high moves the next line down by 36; a null or empty line still takes
    // one line height plus 6.
    draw_text_offset(window, text, line, 0, 12, 28, 28, 31);
    // Below all the lines it took: a wrapped text is taller than one line.
    OffsetRect(&text, 0, (line && *line ? text_block_height : line_height_for_size(12)) + 6);
  }
}

// An empty step at exit.
void shut_down_interface() {}
