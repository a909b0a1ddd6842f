/*
 * Shows the main character's figures and the levels of creation kinds and spells, and explains a
 * clicked skill in a help box. The table stats_button_stats ties each place on the screen to a
 * statistic; drawing and click handling both go through it and share the rectangles in
 * stats_skill_rects. Opening puts a first text in character_help_text, a click on a skill replaces
 * it, and the next draw shows the result. Levels are only read here: See/Edit closes this screen
 * and opens the character screen instead.
 */
#include "ui/stats_screen.h"

#include <cstdio>

#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/party.h"
#include "core/text_tables.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/statistics.h"
#include "draw/creature_drawing.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/sound.h"
#include "ui/character_creation.h"
#include "ui/large_screen.h"
#include "ui/window_slots.h"

// Column 0: the creation kinds under their Binding skill; columns 1 and 2:
// the four schools of spells.
const int16_t stats_button_stats[stats_button_count] = {
    -1, 80, 81, 82, 83, 84, -1, -1, 85, 86, 87, 88, 89, -1, -1, 90, 91, 92, 93, 94, -1, -1, -1,
    -1, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, -1, -1, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59,
    -1, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, -1, -1, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79};

namespace {

constexpr int16_t picture_stats_title = 153;
const RECT see_edit_rect = {44, 554, 214, 572};
const RECT divider_rect = {45, 194, 603, 195};
const RECT help_box_rect = {45, 578, 514, 641};

struct section_label_record {
  int16_t button;
  const char* label;
};
const section_label_record section_labels[7] = {
    {0, "Fire Binding:"},  {7, "Battle Binding:"},  {14, "Magic Binding:"}, {23, "Battle Magic:"},
    {35, "Mental Magic:"}, {46, "Blessing Magic:"}, {58, "Healing Craft:"}};

void text_line(const RECT& window, const RECT& r, const char* s, int16_t size) {
  draw_text_offset(window, r, s, 2, size, 28, 28, 31);
}

void draw_character_lines(const RECT& window, const creature_record& c) {
  char line[text_row_width];
  text_line(window, character_line_rects[0], c.name, 14);
  std::snprintf(line, sizeof line, "Level: %d   Skill Points: %d", c.level, c.skill_points);
  text_line(window, character_line_rects[1], line, 12);
  // The XP figure is worked out here from the level alone: a level 7 character is shown 7000.
  std::snprintf(line, sizeof line, "Experience: %d   XP For Next Level: %d", c.experience, c.level * 1000);
  text_line(window, character_line_rects[2], line, 12);
  std::snprintf(line, sizeof line, "Health: %d/%d", c.health, c.max_health);
  text_line(window, character_line_rects[3], line, 12);
  std::snprintf(line, sizeof line, "Spell Energy: %d/%d   Essence: %d/%d", c.energy, c.max_energy, c.essence,
                c.max_essence);
  text_line(window, character_line_rects[4], line, 12);
  // Coins belong to the party, unlike the other figures, which come from the creature record.
  std::snprintf(line, sizeof line, "Coins: %d", party.coins);
  text_line(window, character_line_rects[5], line, 12);
}

}  // namespace

void open_stats_screen(int16_t previous_mode) {
  const int16_t main = get_main_character();
  // All refusals come before anything is stored, so a failed opening leaves the help text, the
  // return mode and game_mode as they were.
  if (main < 0 || !creature_exists(creatures[main]) || !no_window_open()) return;
  if (!popup_can_open(window_stats)) return;
  // Filled at each opening, so the description of a skill clicked last time does not stay in the
  // box.
  text(character_help_text, 3, 200);
  shared_previous_mode = previous_mode;
  load_large_screen_background();
  open_popup_window(window_stats, large_screen_width, large_screen_height, 0, 0);
  game_mode = mode_stats;
}

void close_stats_screen(int16_t) {
  // Once the mode has been given back, a repeated call stops here and does not close or restore
  // twice.
  if (game_mode != mode_stats) return;
  game_mode = shared_previous_mode;
  reset_all_timers();
  close_window(window_stats);
}

void handle_stats_click(int16_t x, int16_t y, int16_t key) {
  if (game_mode != mode_stats) return;
  if (large_screen_ok(x, y, key)) {
    play_sound(4);
    close_stats_screen(0);
    return;
  }
  if (large_screen_cancel(x, y, key)) {
    play_sound(4);
    close_stats_screen(1);
    return;
  }
  // From here on only mouse clicks count; the skills have no keys.
  if (key != -1) return;
  if (point_in_rect(x, y, see_edit_rect)) {
    play_sound(4);
    // Closing comes first because it puts the earlier mode back in game_mode, and that is the mode
    // handed to the character screen. In the other order it would be handed mode_stats, the mode
    // of a screen already closed.
    close_stats_screen(1);
    open_character_screen(game_mode, 1);
    return;
  }
  for (int j = 0; j < stats_button_count; j++) {
    const int16_t s = stats_button_stats[j];
    // Labels and empty lines hold -1 and are skipped. Button 24 holds statistic 40, so a click on
    // it loads entry 140 of table 3.
    if (s >= 0 && point_in_rect(x, y, stats_skill_rects[j])) {
      play_sound(4);
      text(character_help_text, 3, 100 + s);
    }
  }
}

void draw_stats_screen(const RECT& window_rect) {
  if (game_mode != mode_stats) return;
  const RECT& window = window_rect;
  draw_large_screen_frame(window, picture_stats_title, 44, 34);
  draw_text_offset(window, see_edit_rect, "See/Edit Statistics", 2, 14, 31, 20, 20);
  const int16_t main = get_main_character();
  // Without a main character the icon, figures and skill rows are left out, but the frame, labels
  // and help box are still drawn.
  if (main >= 0) {
    draw_creature_icon(creatures[main], window, 1);
    draw_character_lines(window, creatures[main]);
  }
  draw_frame_edge_strip(window, divider_rect, 1);
  for (int j = 0; j < stats_button_count; j++)
    if (stats_button_stats[j] >= 0) draw_stats_skill_row(window, static_cast<int16_t>(j), stats_button_stats[j]);
  for (const section_label_record& l : section_labels) draw_stats_section_label(window, l.button, l.label);
  draw_box_frame(window, help_box_rect, 1);
  RECT inside = help_box_rect;
  InflateRect(&inside, -3, -3);
  draw_text_offset(window, inside, character_help_text, 0, 12, 28, 28, 31);
}

void draw_stats_section_label(const RECT& window_rect, int16_t button, const char* label) {
  // The button number indexes stats_skill_rects directly, so a number outside 0 to 68 has to stop
  // here.
  if (button < 0 || button >= stats_button_count) return;
  draw_text_offset(window_rect, stats_skill_rects[button], label, 0, 12, 28, 28, 31);
}

void draw_stats_skill_row(const RECT& window_rect, int16_t button, int16_t statistic) {
  if (button < 0 || button >= stats_button_count) return;
  const int16_t main = get_main_character();
  if (main < 0) return;
  const int16_t value = get_stat(creatures[main], statistic);
  // A creation or spell not had is listed all the same, brighter.
  const int16_t shade = value == 0 ? 15 : 0;
  char line[text_row_width];
  RECT r = stats_skill_rects[button];
  OffsetRect(&r, 4, 0);
  // Names and descriptions share table 3: statistic 40 has its name in entry 41 and its
  // description in entry 140.
  text(line, 3, statistic + 1);
  draw_text_offset(window_rect, r, line, 0, 12, static_cast<int16_t>(28 + shade), static_cast<int16_t>(28 + shade),
                   static_cast<int16_t>(31 + shade));
  // The rectangle is read afresh because the name's copy was shifted 4 to the right. The level
  // gets the last 20 pixels of the button.
  r = stats_skill_rects[button];
  r.left = r.right - 20;
  std::snprintf(line, sizeof line, "%d ", value);
  draw_text_offset(window_rect, r, line, 0, 12, static_cast<int16_t>(28 + shade), static_cast<int16_t>(28 + shade),
                   static_cast<int16_t>(31 + shade));
}
