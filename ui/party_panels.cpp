/*
 * Draws the roster, meaning its header bar and the party panels, and answers clicks on them. Both
 * panel kinds share draw_panel and differ only in the layout record passed in, which gives sizes,
 * picture areas and bars. The click functions test the same layout rectangles, so moving a button
 * in a layout moves its hit area too. Drawing depends on shared tint and alpha settings, which
 * each step has to put back before the next one draws.
 */
#include "ui/party_panels.h"

#include <cstdio>

#include "core/geometry.h"
#include "core/game_window.h"
#include "core/items.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/party.h"
#include "creatures/awareness.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "creatures/inventory.h"
#include "draw/creature_drawing.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/labels.h"
#include "draw/sound.h"
#include "ui/character_creation.h"
#include "ui/creation_screen.h"
#include "ui/inventory_screen.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"
#include "ui/play_input.h"
#include "ui/window_slots.h"

namespace {

constexpr RECT header_source = {1, 1, 131, 18};
constexpr RECT header_toggle = {3, 5, 16, 18};
constexpr RECT header_move_button = {110, 3, 125, 14};
constexpr RECT action_point_rect = {8, 8, 70, 40};
constexpr RECT creation_control = {3, 25, 31, 53};
constexpr RECT control_mark_active = {237, 176, 265, 204};
constexpr RECT control_mark_inactive = {266, 176, 294, 204};
constexpr RECT main_inventory_button = {9, 36, 33, 60};
constexpr RECT icon_backing_source = {127, 148, 147, 168};

constexpr int16_t sound_roster_toggle = 197;
constexpr int16_t sound_panel_button = 15;
constexpr int16_t approach_to_use = 16;
constexpr int16_t panel_name_chars = 14;

struct bar_record {
  RECT to;
  RECT from;  // in interface_graphic, as tall as `to`
};

// Everything that differs between the main character's panel and a creation's. Rectangles other
// than the picture sources are relative to the panel's corner.
struct panel_layout_record {
  int16_t width;
  int16_t height;
  RECT background;  // in roster_graphic
  RECT statistics_button;
  int bar_count;
  bar_record bars[3];  // health, energy, essence
  // Also tells the panel kinds apart: draw_panel takes 0 to mean the main character.
  int16_t portrait_mode;
};

constexpr panel_layout_record main_char_layout = {
    main_char_panel_width,
    main_char_panel_height,
    {1, 18, 131, 112},
    {9, 65, 33, 89},
    3,
    {{{96, 5, 105, 86}, {239, 94, 248, 175}},
     {{105, 5, 114, 86}, {249, 94, 258, 175}},
     {{114, 5, 123, 86}, {259, 94, 268, 175}}},
    0};

// Two bars only, so the essence entry stays empty and bar_count keeps the loop away from it.
constexpr panel_layout_record creation_layout = {
    creation_panel_width,
    creation_panel_height,
    {1, 112, 120, 195},
    {8, 53, 32, 77},
    2,
    {{{92, 5, 101, 75}, {209, 94, 218, 164}}, {{103, 5, 112, 75}, {219, 94, 228, 164}}, {}},
    2};

// The icon of each status condition, in the order the icons fill the grid.
struct status_icon_record {
  int16_t status;
  bool below_zero;  // the condition is level < 0, else level > 0
  int16_t icon;
};
// Statuses 0, 1 and 8 appear twice with opposite signs, so only one icon of each pair can show at
// a time.
constexpr status_icon_record status_icon_table[status_icon_slots] = {
    {11, false, 9},  {12, false, 13}, {15, false, 23}, {16, false, 19}, {9, false, 24},  {10, false, 4},
    {13, false, 14}, {14, false, 18}, {18, false, 15}, {19, false, 16}, {0, true, 6},    {0, false, 5},
    {1, true, 1},    {1, false, 27},  {2, false, 7},   {3, false, 2},   {5, false, 10},  {6, false, 20},
    {7, false, 0},   {8, false, 12},  {8, true, 11},   {17, false, 3},  {20, false, 8},  {22, false, 22}};

// The range test comes first, so char_ok and the creatures table are reached only with a valid
// slot.
bool is_party_slot(int n) { return n >= 0 && n < party_slot_count && char_ok(n); }

int half_screen_width() { return rect_width(screen_rect) / 2; }

int clamp_value(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Draws the whole bar faintly as a track, then the filled part over it at full strength, growing
// from the bottom. With 30 of 60 and a bar 81 tall, 40 pixels are filled: for the main health bar
// the top moves from 5 to 46.
void draw_bar(RECT window, const bar_record& bar, int value, int maximum) {
  set_draw_alpha(0.5f);
  draw_graphic_offset(window, interface_graphic, bar.from, bar.to, 1, 0, 0);
  set_draw_alpha(1);
  const int filled = bar_fill_height(value, maximum, bar.to.bottom - bar.to.top);
  if (filled <= 0) return;
  RECT to = bar.to;
  to.top = to.bottom - filled;
  if (to.top < bar.to.top) to.top = bar.to.top;
  RECT from = bar.from;
  // The source is cut to the same height as the target, so the picture is uncovered rather than
  // squeezed.
  from.top = from.bottom - (to.bottom - to.top);
  draw_graphic_offset(window, interface_graphic, from, to, 1, 0, 0);
}

void draw_panel(int16_t n, RECT window, const panel_layout_record& layout) {
  if (!is_party_slot(n)) return;
  const creature_record& c = creatures[n];
  RECT panel;
  SetRect(&panel, window.left, window.top, window.left + layout.width, window.top + layout.height);
  const RECT whole = {0, 0, layout.width, layout.height};
  reset_draw_state();
  draw_graphic_offset(panel, roster_graphic, layout.background, whole, 1, 0, 0);
  // Selection lays the same background over itself again, tinted and half transparent. The reset
  // afterwards keeps the tint off the bars.
  if (is_selected(n)) {
    set_draw_tint(0, -31, -31);
    set_draw_alpha(0.5f);
    draw_graphic_offset(panel, roster_graphic, layout.background, whole, 1, 0, 0);
    reset_draw_state();
  }
  // Values above their maximum are cut to it. Only health is also raised to 0 here;
  // bar_fill_height does that for the other two.
  const int values[3][2] = {{clamp_value(c.shown_health, 0, c.max_health), c.max_health},
                            {c.shown_energy < c.max_energy ? c.shown_energy : c.max_energy, c.max_energy},
                            {c.shown_essence < c.max_essence ? c.shown_essence : c.max_essence, c.max_essence}};
  for (int b = 0; b < layout.bar_count; b++) draw_bar(panel, layout.bars[b], values[b][0], values[b][1]);
  reset_draw_state();
  draw_status_icons(n, panel);
  draw_creature_small_icon(c, panel, layout.portrait_mode, 0);
  const bool main_panel = layout.portrait_mode == 0;
  if (!main_panel)
    draw_graphic_offset(panel, interface_graphic, c.is_inactive <= 0 ? control_mark_active : control_mark_inactive,
                        creation_control, 1, 0, 0);
  // Action points appear only on the panel of the creature whose turn it is, and only if the
  // player controls it.
  if (in_combat() && active_char == n && is_player_controlled(n)) {
    char text[32];
    format_action_points(c.action_points, main_panel, text, sizeof text);
    draw_text_shadowed_offset(panel, action_point_rect, text, 0, 16, 1);
  }
  draw_panel_name(n, panel);
}

}  // namespace

// Multiplying before dividing keeps the precision, but the result still rounds down: 1 of 100 on a
// bar 81 tall fills nothing.
int16_t bar_fill_height(int value, int maximum, int height) {
  if (maximum <= 0) return 0;
  return static_cast<int16_t>(clamp_value(value * height / maximum, 0, height));
}

// Points are stored in thousandths and the division drops the rest, so 2500 shows as 2. A stored
// 600 shows as 1 for the main character but 0 for a creation.
void format_action_points(int16_t stored, bool main_panel, char* out, int out_size) {
  if (main_panel && stored >= 1 && stored <= 1000)
    std::snprintf(out, static_cast<size_t>(out_size), "AP: 1");
  else
    std::snprintf(out, static_cast<size_t>(out_size), "AP: %d", stored / 1000);
}

// Only the entries below the returned count are filled. The array needs room for status_icon_slots
// entries, the size of the table.
int list_status_icons(int16_t creature, int16_t icons[status_icon_slots]) {
  if (!is_party_slot(creature)) return 0;
  int count = 0;
  for (const status_icon_record& s : status_icon_table) {
    const int16_t level = get_status_level(creatures[creature], s.status);
    if (s.below_zero ? level < 0 : level > 0) icons[count++] = s.icon;
  }
  return count;
}

// Cells run down in columns of four, 20 pixels each. Cell 5 is column 1, row 1: beside a 130-wide
// panel on the left of the screen it starts at (150, 23), and beside one on the right at (-40,
// 23).
RECT status_icon_cell(RECT window, int cell) {
  const int column = cell / 4;
  const int left = window.left < half_screen_width() ? rect_width(window) + 20 * column : -20 - 20 * column;
  const int top = 3 + 20 * (cell % 4);
  return {left, top, left + 20, top + 20};
}

void draw_status_icon(RECT window, int16_t, int16_t icon, int16_t cell) {
  const RECT to = status_icon_cell(window, cell);
  set_draw_alpha(0.75f);
  draw_graphic_offset(window, interface_graphic, icon_backing_source, to, 1, 0, 0);
  set_draw_alpha(1);
  // The icons lie five to a row with a step of 21 pixels. Icon 13 is column 3, row 2, so its
  // corner is (106, 43).
  const int left = 43 + 21 * (icon % 5);
  const int top = 1 + 21 * (icon / 5);
  draw_graphic_offset(window, interface_graphic, {left, top, left + 20, top + 20}, to, 1, 0, 0);
}

void draw_status_icons(int16_t creature, RECT window) {
  int16_t icons[status_icon_slots];
  const int count = list_status_icons(creature, icons);
  for (int k = 0; k < count; k++) draw_status_icon(window, creature, icons[k], static_cast<int16_t>(k));
  reset_draw_state();
}

RECT panel_name_rect(RECT window) {
  if (window.right > half_screen_width()) return {window.left - 100, window.top + 30, window.left, window.bottom};
  return {window.right, window.top + 30, window.right + 200, window.bottom};
}

void draw_panel_name(int16_t creature, RECT window) {
  if (!show_button_labels || !is_party_slot(creature)) return;
  char text[panel_name_chars + 1];
  // The precision stops the read at the end of the name field even if no zero ends it, and the
  // buffer cuts the shown name to 14 characters.
  std::snprintf(text, sizeof text, "%.*s", creature_name_length, creatures[creature].name);
  draw_text_shadowed(panel_name_rect(window), text, 0, 14, 1);
}

void draw_roster_header(RECT window) {
  reset_draw_state();
  draw_graphic_offset(window, roster_graphic, header_source, {0, 0, roster_header_width, roster_header_height}, 1,
                      0, 0);
}

bool click_roster_header(int x, int y) {
  if (point_in_rect(x, y, header_toggle)) {
    play_sound(sound_roster_toggle);
    party.roster_shown = static_cast<int16_t>(1 - party.roster_shown);
  }
  if (point_in_rect(x, y, header_move_button)) {
    // Placing the header takes over game_mode, so it may not begin while another mode is running.
    if (game_mode != mode_none) {
      print_line("Move Roster Window: Finish what you're doing first.", message_warning);
    } else {
      print_line("Move Roster Window: Click where you would like to place the roster window.", message_warning);
      game_mode = mode_roster_follows_pointer;
      clear_help_bubbles();
    }
  }
  return true;
}

void draw_main_char_panel(int16_t creature, RECT window) { draw_panel(creature, window, main_char_layout); }

void draw_creation_panel(int16_t creature, RECT window) { draw_panel(creature, window, creation_layout); }

// The tests run in order of priority and the first that applies ends the click: carried item,
// statistics, inventory, the creation's control, friend targeting, then plain selection. Moving
// one changes what a click means while an earlier state is active.
bool click_char_panel(int x, int y, int member, int key) {
  if (!is_party_slot(member)) return true;
  // Moves a keyboard selection outside every button rectangle, so it can still hand over an item,
  // pick a target or select, but never presses a button.
  if (key >= 0) x = -1000;
  const int16_t main = get_main_character();
  const int16_t n = static_cast<int16_t>(member);
  creature_record& c = creatures[n];
  if (item_exists(carried_item)) {
    // Whichever panel was clicked, the item goes to the main character.
    if (main >= 0 && give_item(creatures[main], carried_item))
      delete_item(carried_item);
    else
      print_line("Get Item: Your pack is full.", message_warning);
    return true;
  }
  const bool main_panel = n == main;
  if (point_in_rect(x, y, main_panel ? main_char_layout.statistics_button : creation_layout.statistics_button)) {
    if (map_input_blocked()) {
      print_line("See Statistics: Finish what you're doing first.", message_ordinary);
    } else {
      play_sound(sound_panel_button);
      if (main_panel)
        open_character_screen(game_mode, 1);
      else
        open_creation_screen(game_mode, 1, n);
    }
    return true;
  }
  if (main_panel && point_in_rect(x, y, main_inventory_button)) {
    play_sound(sound_panel_button);
    // Any mode in progress refuses the inventory first; in combat it also has to be the main
    // character's turn.
    if (game_mode != mode_none)
      print_line("Inventory: Finish what you're doing first.", message_warning);
    else if (in_combat() && active_char != main)
      print_line("Inventory: Your main character must be active to see inventory.", message_warning);
    else
      open_inventory_screen(c.position.point, 0, 0);
    return true;
  }
  if (!main_panel && point_in_rect(x, y, creation_control)) {
    // The flip relies on is_inactive being 0 or 1.
    set_pc_inactive(n, static_cast<int16_t>(1 - c.is_inactive));
    return true;
  }
  // The clicked member becomes the main character's target instead of being selected. The mode
  // ends even if there is no main character to act.
  if (game_mode == mode_target_friend) {
    if (main >= 0) {
      creatures[main].friend_target = n;
      approach_creature(main, n, approach_to_use);
    }
    game_mode = mode_none;
    return true;
  }
  // Choosing a member also makes it active again. The old selection is cleared first so that only
  // this member ends up selected.
  c.is_inactive = 0;
  clear_selection();
  select_char(n);
  scroll_view_to_char(n);
  return true;
}

// The position and key are ignored, so the whole panel opens the statistics screen. It does
// nothing while a mode is running or an item is carried.
bool alt_click_char_panel(int, int, int member, int) {
  const int16_t main = get_main_character();
  if (main < 0 || game_mode != mode_none || item_exists(carried_item) || !is_party_slot(member)) return true;
  if (member == main)
    open_character_screen(0, 1);
  else
    open_creation_screen(0, 1, static_cast<int16_t>(member));
  return true;
}
