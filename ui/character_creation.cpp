// The character screen, window 29: the new character (game_mode 15) and the
// main character's skill points (game_mode 16).
#include "ui/character_creation.h"

#include <cstdio>
#include <cstring>

#include "core/geometry.h"
#include "core/groups.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/party.h"
#include "core/text_tables.h"
#include "core/zone_entry.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "creatures/inventory.h"
#include "creatures/statistics.h"
#include "draw/creature_drawing.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/labels.h"
#include "draw/pictures.h"
#include "draw/screen_particles.h"
#include "draw/sound.h"
#include "ui/choice_dialog.h"
#include "ui/message_area_draw.h"
#include "ui/stats_screen.h"
#include "ui/text_entry.h"
#include "ui/window_slots.h"

// Runs one window in two modes: kind 0 sets up a new character in creature slot 0, kind 1 spends
// the main character's skill points. open_character_screen fills the shared globals, clicks change
// them through click_new_character or click_skill_points, and draw_character_screen paints from
// them. Bought levels wait in skill_levels_bought, with skill_points_left already lowered, until
// close_character_screen applies them on OK; Cancel drops them. Drawing and hit tests read the
// same window-relative rectangles, so a moved button stays clickable.
const char_type_record char_types[char_type_count] = {
    {0, 44, "Tristram", 2450, {1, 184, 44, 244}},  {1, 45, "Ariadne", 2350, {1, 172, 44, 228}},
    {2, 46, "Krik", 2300, {9, 169, 55, 224}},      {3, 47, "Aidan", 2400, {1, 172, 44, 228}},
    {4, 48, "Cordelia", 2500, {1, 178, 44, 236}},  {5, 49, "Evelyn", 2550, {10, 231, 54, 294}},
    {100, 0, "Andras", 2100, {1, 172, 44, 228}},   {101, 3, "Dakro", 2000, {1, 190, 44, 252}},
    {102, 6, "Esther", 2200, {1, 178, 44, 236}},
};

// Added to statistics 0-22 of the new main character, one row per type.
const int16_t char_type_presets[char_type_count][char_preset_stat_count] = {
    {4, 3, 2, 3, 3, 2, 3, 4, 0, 1, 1, 1, 0, 0, 0, 2, 1, 1, 2, 0, 3, 2, 0},
    {2, 4, 3, 3, 3, 2, 1, 1, 0, 2, 2, 2, 1, 0, 0, 1, 1, 0, 2, 0, 2, 2, 0},
    {4, 3, 2, 3, 3, 2, 3, 4, 0, 2, 1, 2, 0, 0, 0, 1, 1, 0, 2, 0, 2, 3, 0},
    {2, 3, 4, 3, 1, 2, 1, 0, 0, 2, 1, 2, 0, 0, 0, 2, 2, 1, 2, 0, 1, 2, 0},
    {3, 2, 4, 3, 3, 2, 1, 1, 0, 1, 1, 1, 0, 0, 0, 2, 2, 1, 2, 0, 2, 1, 0},
    {2, 3, 4, 3, 1, 2, 1, 0, 0, 2, 2, 2, 1, 0, 0, 1, 1, 1, 2, 0, 2, 2, 0},
    {2, 3, 4, 3, 1, 2, 1, 0, 0, 2, 1, 2, 0, 0, 0, 2, 2, 1, 2, 0, 1, 2, 0},
    {4, 3, 2, 3, 3, 2, 3, 4, 0, 1, 1, 1, 0, 0, 0, 2, 1, 1, 2, 0, 3, 2, 0},
    {2, 4, 3, 3, 3, 2, 1, 1, 0, 2, 2, 2, 1, 0, 0, 1, 1, 0, 2, 0, 2, 2, 0},
};

// Recolouring words of the eight appearances.
const int16_t char_type_appearances[char_type_count][appearance_count] = {
    {0, 1, 2, 4, 16, 17, 18, 20}, {0, 1, 2, 4, 16, 17, 18, 20}, {0, 1, 2, 4, 16, 17, 18, 20},
    {0, 1, 2, 4, 16, 17, 18, 20}, {0, 1, 2, 4, 16, 17, 18, 20}, {0, 1, 2, 4, 16, 17, 18, 20},
    {0, 1, 2, 4, 16, 17, 18, 20}, {0, 1, 2, 4, 16, 17, 18, 20}, {0, 1, 2, 4, 16, 17, 18, 20},
};

// Rows 4, 9, 14 and 19 carry the section labels.
const int16_t skill_row_stats[skill_row_count] = {0,  1,  2,  3,  -1, 4,  5,  6,  7,  -1, 9,  10, 11, 12,
                                                  -1, 15, 16, 17, 18, -1, 20, 21, 22, -1, -1, -1, -1, -1};

int16_t character_screen_kind = 0;
int16_t chosen_char_type = 0;
int16_t type_group_shown = 0;
int16_t chosen_appearance = 0;
// Starts from the creature's own points in kind 1 and moves with each purchase and refund;
// apply_bought_levels writes it back on OK.
int16_t skill_points_left = 0;
// Levels bought on this visit, indexed by statistic and not yet in the creature record. Code that
// shows or prices a statistic has to add them itself.
int16_t skill_levels_bought[bought_stat_count] = {};
char character_help_text[256] = {};
text_field_record char_name_field;

namespace {

// Two columns by three rows. Each button is 86 by 105, the same as portrait_size, so portraits are
// drawn unscaled. The second group uses just the first three.
const RECT type_button_rects[6] = {{57, 107, 143, 212},  {168, 107, 254, 212}, {57, 237, 143, 342},
                                   {168, 237, 254, 342}, {57, 367, 143, 472},  {168, 367, 254, 472}};
// Relative to the window like the others, but the text field wants screen positions, so
// open_character_screen shifts a copy of it.
const RECT name_field_rect = {365, 84, 565, 105};
const RECT left_arrow_rect = {182, 483, 201, 502};
const RECT right_arrow_rect = {207, 483, 226, 502};
const RECT left_arrow_source = {511, 233, 530, 252};
const RECT right_arrow_source = {531, 233, 550, 252};
const RECT group_toggle_rect = {57, 509, 257, 528};
const RECT see_abilities_rect = {44, 554, 214, 572};
const RECT party_order_rect = {317, 554, 502, 572};
const RECT up_rect = {512, 554, 542, 572};
const RECT down_rect = {550, 554, 580, 572};
const RECT divider_rect = {45, 194, 603, 195};
const RECT help_box_rect = {45, 578, 514, 641};
const RECT ok_source = {1, 256, 51, 306};
const RECT cancel_source = {52, 256, 102, 306};
const RECT minus_source = {531, 253, 550, 272};
const RECT plus_source = {511, 253, 530, 272};
// One portrait cell at the origin; draw_new_character shifts a copy onto the wanted cell of the
// portrait picture.
const RECT portrait_size = {0, 0, 86, 105};

constexpr int16_t picture_large_background = 143;
constexpr int16_t picture_portraits = 137;
constexpr int16_t picture_title_new = 151;
constexpr int16_t picture_title_skills = 152;

ptk_picture* portrait_picture = nullptr;
ptk_picture* figure_picture = nullptr;
// Starts at -1, which is no type index, so the first draw always loads a figure.
int16_t figure_type = -1;  // the pair the figure was last loaded for
int16_t figure_appearance = 0;

// Words shown in red beside the three section labels; an empty string shows nothing there.
struct strength_record {
  const char* combat;
  const char* magic;
  const char* binding;
};

// Types 100, 101 and 102 share the entries of 3, 0 and 1, the same pairs that have equal rows in
// char_type_presets. An unknown type gives null, which the caller must check.
const strength_record* strengths_of(int16_t type_index) {
  static const strength_record table[6] = {{"Strong", "Weak", ""}, {"", "Strong", "Weak"},
                                           {"Strong", "", "Weak"}, {"Weak", "", "Strong"},
                                           {"", "Weak", "Strong"}, {"Weak", "Strong", ""}};
  switch (type_index) {
    case 0: case 101: return &table[0];
    case 1: case 102: return &table[1];
    case 2: return &table[2];
    case 3: case 100: return &table[3];
    case 4: return &table[4];
    case 5: return &table[5];
    default: return nullptr;
  }
}

// Going through "%s" keeps a percent sign in the line literal, and a line longer than 255
// characters is cut.
void set_help_text(const char* line) {
  std::snprintf(character_help_text, sizeof character_help_text, "%s", line);
}

// The creature the screen works on: the main character in play, slot 0 while making one.
int16_t screen_creature() { return character_screen_kind == 1 ? get_main_character() : 0; }

bool in(int16_t x, int16_t y, const RECT& r) { return point_in_rect(x, y, r); }

int type_group_of(int16_t type_index) { return type_index >= 100 ? 1 : 0; }
int shown_type_count() { return type_group_shown == 0 ? 6 : 3; }
// Turns a button position into a type index: button 2 is type 2 in the first group and 102 in the
// second.
int16_t shown_type_index(int i) { return static_cast<int16_t>(type_group_shown == 0 ? i : 100 + i); }

// The shown value may reach 31 with item bonuses, but a level that the stored
// statistic could not keep is not sold.
bool can_buy_level(int16_t c, int16_t s) {
  const creature_record& cr = creatures[c];
  // The shown value is compared before the purchase and may equal the maximum, so it can end one
  // above it. The stored value must be strictly below, so it ends at the maximum at most. With
  // maximum m, shown m and stored m - 2, the sale goes through and m + 1 is shown.
  return skill_points_left >= skill_cost(c, s) && get_stat(cr, s) + skill_levels_bought[s] <= max_stat_value &&
         cr.statistics[s] + skill_levels_bought[s] < max_stat_value;
}

bool can_move_up(int16_t c) { return count_live_party_before(c) > 0; }
// The last live member has everyone else before it: in a group of four it counts 3, and 3 < 3 is
// false.
bool can_move_down(int16_t c) { return count_live_party_before(c) < num_chars_in_group(0) - 1; }

void set_slot0_name(const char* name) {
  std::snprintf(creatures[0].name, sizeof creatures[0].name, "%s", name);
}

// Tells whether the name is still one of the nine defaults, of either group.
bool is_preset_name(const char* name) {
  for (const char_type_record& t : char_types)
    if (strings_equal(name, t.preset_name)) return true;
  return false;
}

// Switches the new character to another type and restarts its points. An index outside the table
// returns before anything changes, even before the sound.
void choose_char_type(int16_t type_index) {
  const int row = char_type_row(type_index);
  if (row < 0) return;
  chosen_char_type = type_index;
  play_sound(10);
  creatures[0].type = char_types[row].creature_type;
  skill_points_left = 15;
  for (int s = 0; s < char_preset_stat_count; s++) skill_levels_bought[s] = 0;
  char typed[sizeof char_name_field.entry_text];
  get_text_field_text(char_name_field, typed, sizeof typed);
  // Only a default name follows the type. Going from type 0 to 1 turns "Tristram" into "Ariadne",
  // while a name the player made up is kept.
  if (is_preset_name(typed)) {
    set_slot0_name(char_types[row].preset_name);
    set_text_field_text(char_name_field, char_types[row].preset_name);
  }
  set_help_text(
      "INSTRUCTIONS: Once you've found a character you like, change your name and appearance (if you "
      "want to). Press the 'OK' button when you're done.");
}

void click_new_character(int16_t x, int16_t y) {
  // The hit is collected first and acted on after the loop, so the type changes at most once a
  // click, and a click on the current type doesn't reset anything.
  int16_t picked = chosen_char_type;
  for (int i = 0; i < shown_type_count(); i++)
    if (in(x, y, type_button_rects[i]) && shown_type_index(i) != chosen_char_type) picked = shown_type_index(i);
  if (picked != chosen_char_type) {
    clear_help_bubbles();
    choose_char_type(picked);
  }
  if (in(x, y, left_arrow_rect)) {
    play_sound(10);
    // Wraps around: left from 0 goes to 7, and right from 7 goes to 0 below.
    chosen_appearance = static_cast<int16_t>(chosen_appearance == 0 ? appearance_count - 1 : chosen_appearance - 1);
  }
  if (in(x, y, right_arrow_rect)) {
    play_sound(10);
    chosen_appearance = static_cast<int16_t>(chosen_appearance >= appearance_count - 1 ? 0 : chosen_appearance + 1);
  }
  if (in(x, y, group_toggle_rect)) {
    play_sound(10);
    // Changes only which group is listed. The chosen type stays chosen, and its figure is hidden
    // until its own group is shown again.
    type_group_shown = static_cast<int16_t>(1 - type_group_shown);
  }
}

// Handles one statistic's row. In rects, 0 is the area that brings up the description, 2 the
// value, 4 the minus button and 5 the plus button; 1 and 3 hold the name and the cost and are only
// drawn.
void click_skill_row(int16_t c, int16_t x, int16_t y, int16_t s, const RECT* rects) {
  if (in(x, y, rects[0])) {
    // The buttons have sounds of their own, so the row's click sound is left out over them, even
    // when the button can't act.
    if (!in(x, y, rects[4]) && !in(x, y, rects[5])) play_sound(197);
    // Descriptions sit at row 100 + s of text table 3, names at s + 1: statistic 15 uses rows 115
    // and 16.
    text(character_help_text, 3, 100 + s);
  }
  if (in(x, y, rects[4]) && skill_levels_bought[s] > 0) {
    play_sound(1);
    // The level must come off before skill_cost is asked, so that the refund is the price paid for
    // that level. With one earlier gain and one level bought, the cost adds (1 + 0) / 2 = 0 after
    // the decrement, as at the purchase; before it, (1 + 1) / 2 = 1 would refund a point too many.
    skill_levels_bought[s]--;
    skill_points_left = static_cast<int16_t>(skill_points_left + skill_cost(c, s));
    // Shifted on a copy, because skill_row_rects also serves the drawing and the hit tests.
    RECT value = rects[2];
    OffsetRect(&value, -8, -4);
    const RECT window = get_window_rect(window_character);
    burst_screen_particles_in_rect_at(window.left, window.top, value, 1022, 20, 0, 32, 0, 50, 17);
  }
  if (in(x, y, rects[5]) && can_buy_level(c, s)) {
    play_sound(0);
    // The opposite order to the refund: the price is taken while the level is not yet counted.
    skill_points_left = static_cast<int16_t>(skill_points_left - skill_cost(c, s));
    skill_levels_bought[s]++;
    RECT value = rects[2];
    OffsetRect(&value, -8, -4);
    const location p = rect_center(value);
    const RECT window = get_window_rect(window_character);
    burst_screen_particles_at_offset(window, p.x, p.y, 600, 1021, -20, 20, 64, 0, 30, 9);
    burst_screen_particles_at_offset(window, p.x, p.y, 600, 1021, -20, -20, 64, 0, 30, 9);
  }
}

void click_skill_points(int16_t x, int16_t y) {
  const int16_t c = screen_creature();
  if (c < 0) return;
  if (in(x, y, see_abilities_rect)) {
    play_sound(4);
    // The 1 cancels, so levels bought on this visit are lost on the way to the abilities. Closing
    // also sets game_mode to mode_none, and that is the mode handed to open_stats_screen.
    close_character_screen(1);
    open_stats_screen(game_mode);
    return;
  }
  // A move swaps creature slots, after which c may hold someone else. Returning at once keeps the
  // rows below from working on the wrong creature.
  if (in(x, y, up_rect) && can_move_up(c)) {
    move_in_party_order(c, -1, character_help_text, sizeof character_help_text);
    return;
  }
  if (in(x, y, down_rect) && can_move_down(c)) {
    move_in_party_order(c, 1, character_help_text, sizeof character_help_text);
    return;
  }
  for (int r = 0; r < skill_row_count; r++)
    if (skill_row_stats[r] >= 0) click_skill_row(c, x, y, skill_row_stats[r], skill_row_rects[r]);
  if (in(x, y, character_line_rects[0])) {
    play_sound(15);
    open_text_entry(game_mode, 1, 0);
  }
}

// Makes the purchases permanent. The old maxima are noted first, because raising statistics can
// raise them.
void apply_bought_levels(int16_t c) {
  creature_record& cr = creatures[c];
  const int16_t old_max_essence = cr.max_essence;
  const int16_t old_max_health = cr.max_health;
  for (int16_t i = 0; i < bought_stat_count; i++) {
    // Tutorial state 9 goes from 1 to 2 once at least one bought level is kept; closing with OK
    // and no purchase leaves it at 1.
    if (skill_levels_bought[i] > 0 && party.tutorial_states[9] == 1) party.tutorial_states[9] = 2;
    alter_creature_stat(cr, i, skill_levels_bought[i], true, true);
  }
  // Replaces rather than adds, since skill_points_left began as this same field when the window
  // opened.
  cr.skill_points = skill_points_left;
  // A higher maximum also raises the current value by the same amount, so the damage taken stays
  // the same: health 20 of 30 becomes 26 of 36. A maximum that didn't rise leaves the current
  // value alone.
  if (cr.max_essence > old_max_essence) cr.essence = static_cast<int16_t>(cr.essence + cr.max_essence - old_max_essence);
  if (cr.max_health > old_max_health) cr.health = static_cast<int16_t>(cr.health + cr.max_health - old_max_health);
}

void text_line(const RECT& window, RECT r, const char* s, int16_t mode, int16_t size) {
  draw_text_offset(window, r, s, mode, size, 28, 28, 31);
}

// Paints the new character mode: type buttons, the chosen type's figure and texts, and the
// appearance and group controls. It also loads the figure picture when the choice has changed
// since the last draw.
void draw_new_character(const RECT& window) {
  for (int i = 0; i < shown_type_count(); i++) {
    const RECT& button = type_button_rects[i];
    RECT frame = large_screen_rects[4];
    RECT to = {0, 0, frame.right - frame.left, frame.bottom - frame.top};
    // The frame keeps its own size and is centred on the button, then nudged two pixels left, so
    // the two needn't be equally large.
    center_rect_in_rect(to, button);
    OffsetRect(&to, -2, 0);
    draw_graphic_offset(window, interface_graphic, frame, to, 1, 0, 0);
    if (shown_type_index(i) == chosen_char_type) {
      // The chosen type's frame is drawn a second time on top, fading with anim_pulse: 128 gives
      // an alpha of 0.5. Without the reset afterwards the alpha could carry over to later drawing.
      set_draw_alpha(anim_pulse / 256.0f);
      draw_graphic_offset(window, interface_graphic, frame, to, 1, 6, 0);
      reset_draw_state();
    }
    // Portrait cells are 87 apart across and 106 down, five to a row. Type 5 lands at (1, 425),
    // and the second group continues that row from its second cell: type 100 is at (88, 425).
    RECT from = portrait_size;
    if (type_group_shown == 0)
      OffsetRect(&from, 1 + 87 * (i % 5), 319 + 106 * (i / 5));
    else
      OffsetRect(&from, 1 + 87 * (i + 1), 425);
    draw_graphic_offset(window, portrait_picture, from, button, 1, 0, 0);
  }

  const int row = char_type_row(chosen_char_type);
  // An appearance outside 0-7 falls back to 0, so the table lookup below stays in range.
  const int16_t appearance = chosen_appearance >= 0 && chosen_appearance < appearance_count ? chosen_appearance : 0;
  // Recolouring happens only when the type or the appearance differs from what is loaded, not on
  // each frame.
  if (row >= 0 && (chosen_char_type != figure_type || appearance != figure_appearance)) {
    free_pict(figure_picture);
    load_pict_recoloured(figure_picture, char_types[row].figure_picture, char_type_appearances[row][appearance]);
    figure_type = chosen_char_type;
    figure_appearance = appearance;
  }
  if (row >= 0 && type_group_of(chosen_char_type) == type_group_shown) {
    const RECT& from = char_types[row].figure_source;
    // The remainder gives the button position in either group: type 102 sits on button 2.
    const RECT& button = type_button_rects[chosen_char_type % 100];
    // Lines the figure up with the button's bottom right corner at its own size. Type 0 has a 43
    // by 60 source, so on button 0 it takes {100, 152, 143, 212}, and the shift below lowers it by
    // 3.
    RECT to = {button.right - (from.right - from.left), button.bottom - (from.bottom - from.top), button.right,
               button.bottom};
    OffsetRect(&to, 0, 3);
    fill_rect_offset_half_alpha(window, to, 31, 31, 31);
    draw_graphic_offset(window, figure_picture, from, to, 1, 0, 0);
    frame_rect_offset(window, to, 0, 0, 0, 1);
  }

  // Takes no window because the field was given its screen position on opening.
  draw_text_field(char_name_field);
  text_line(window, {285, 84, 585, 105}, "Name:", 0, 14);
  text_line(window, {54, 81, 140, 186}, "Select a character type:", 2, 14);

  // The texts start at row 10 * n + 1 of table 2: the title, three short lines and two paragraphs.
  // Type 101 has n = 7 and uses rows 71 to 76.
  const int n = char_type_text_number(chosen_char_type);
  char line[text_row_width];
  RECT r = {285, 114, 585, 140};
  text(line, 2, 10 * n + 1);
  text_line(window, r, line, 0, 16);
  const int strength_tops[3] = {141, 161, 181};
  for (int k = 0; k < 3; k++) {
    text(line, 2, 10 * n + 2 + k);
    text_line(window, {285, static_cast<LONG>(strength_tops[k]), 585, static_cast<LONG>(strength_tops[k] + 20)}, line,
              0, 14);
  }
  r = {285, 205, 585, 400};
  text(line, 2, 10 * n + 5);
  text_line(window, r, line, 0, 12);
  // The height belongs to the text drawn last, so it has to be read between the two draws; it puts
  // the next paragraph below however many lines this one took.
  OffsetRect(&r, 0, get_text_line_height() + 5);
  text(line, 2, 10 * n + 6);
  text_line(window, r, line, 0, 12);
  OffsetRect(&r, 0, get_text_line_height() + 12);
  text_line(window, r,
            "(For now, you will just select your basic character type. Later in the tutorial, you will learn how to "
            "look at your statistics and increase them to make yourself more powerful.)",
            0, 12);

  text_line(window, {62, 485, 201, 504}, "Appearance:", 2, 14);
  draw_graphic_offset(window, dialog_graphic, left_arrow_source, left_arrow_rect, 1, 0, 0);
  draw_graphic_offset(window, dialog_graphic, right_arrow_source, right_arrow_rect, 1, 0, 0);
  // The label names the group a click would bring up, not the one on show.
  text_line(window, group_toggle_rect, type_group_shown == 0 ? "See Binder Classes" : "See Rebel Classes", 0, 18);
}

void draw_skill_points(const RECT& window, int16_t c) {
  const creature_record& cr = creatures[c];
  draw_text_offset(window, see_abilities_rect, "See Abilities", 2, 14, 31, 20, 20);
  draw_text_offset(window, party_order_rect, "Change Party Order:", 2, 14, 31, 20, 20);
  // Up and Down appear under the same tests that click_skill_points uses, so a hidden word can't
  // be clicked.
  if (can_move_up(c)) draw_text_offset(window, up_rect, "Up", 2, 14, 31, 20, 20);
  if (can_move_down(c)) draw_text_offset(window, down_rect, "Down", 2, 14, 31, 20, 20);
  draw_creature_icon(cr, window, 1);

  char line[text_row_width];
  text_line(window, character_line_rects[0], cr.name, 2, 14);
  std::snprintf(line, sizeof line, "Level: %d   Skill Points: %d", cr.level, skill_points_left);
  text_line(window, character_line_rects[1], line, 2, 12);
  std::snprintf(line, sizeof line, "Experience: %d  Next Level: %d", cr.experience, cr.level * 1000);
  text_line(window, character_line_rects[2], line, 2, 12);
  std::snprintf(line, sizeof line, "Health: %d/%d  Essence: %d/%d", cr.health, cr.max_health, cr.essence,
                cr.max_essence);
  text_line(window, character_line_rects[3], line, 2, 12);
  std::snprintf(line, sizeof line, "Spell Energy: %d/%d   ", cr.energy, cr.max_energy);
  text_line(window, character_line_rects[4], line, 2, 12);
  // The weight is divided by ten in whole numbers: 255 is shown as 25 lbs.
  std::snprintf(line, sizeof line, "Coins: %d   Wearing %d lbs.", party.coins, get_equipped_weight(cr) / 10);
  text_line(window, character_line_rects[5], line, 2, 12);

  static const struct {
    const char* format;
    // -1 marks a heading, whose format has no number to fill in.
    int16_t damage_type;
  } protection_lines[9] = {{"Armor: %d%%", 0},      {"Resistances:", -1},  {"   Fire: %d%%", 2},
                           {"   Cold: %d%%", 6},    {"   Energy: %d%%", 1}, {"   Stun: %d%%", 10},
                           {"   Mental: %d%%", 11}, {"   Poison: %d%%", 4}, {"   Acid: %d%%", 5}};
  const RECT& level_line = character_line_rects[1];
  for (int k = 0; k < 9; k++) {
    // The nine lines start 33 above the level line and go down 14 at a time, so the last one
    // starts 79 below it.
    const LONG top = level_line.top - 33 + 14 * k;
    // Protection is what get_damage_percent leaves of 100: a result of 70 is shown as 30%.
    if (protection_lines[k].damage_type < 0)
      std::snprintf(line, sizeof line, "%s", protection_lines[k].format);
    else
      std::snprintf(line, sizeof line, protection_lines[k].format,
                    100 - get_damage_percent(cr, protection_lines[k].damage_type));
    text_line(window, {level_line.right + 8, top, level_line.right + 208, top + 14}, line, 2, 12);
  }

  draw_frame_edge_strip(window, divider_rect, 1);
  for (int r = 0; r < skill_row_count; r++)
    if (skill_row_stats[r] >= 0) draw_skill_cost_row(window, static_cast<int16_t>(r), skill_row_stats[r]);
  // Null when the type has no entry, and then the labels are drawn without a word beside them.
  const strength_record* strengths = strengths_of(chosen_char_type);
  draw_stat_line(window, 4, "Combat Skills:", strengths ? strengths->combat : "");
  draw_stat_line(window, 9, "Magic Skills:", strengths ? strengths->magic : "");
  draw_stat_line(window, 14, "Binding Skills:", strengths ? strengths->binding : "");
  draw_stat_line(window, 19, "General Skills:", "");
  // Row 23 carries no statistic, so its place is free for the hint, made 40 taller to let it wrap.
  RECT hint = skill_row_rects[23][0];
  hint.bottom += 40;
  OffsetRect(&hint, 6, 8);
  text_line(window, hint, "Click on a skill name for a description.", 0, 12);
}

}  // namespace

int16_t move_in_party_order(int16_t c, int step, char* help, size_t help_size) {
  if (in_combat()) {
    std::snprintf(help, help_size, "%s", "You can't change the party order during combat.");
    return c;
  }
  play_sound(4);
  // Walks past empty slots and members who are not fit: from slot 0 with slot 1 dead and slot 2
  // alive, 0 and 2 are swapped and 2 is returned. step must not be 0, and with nobody to swap with
  // c comes back unchanged.
  for (int j = c + step; j >= 0 && j < party_slot_count; j += step)
    if (char_ok(j)) {
      swap_creature_slots(c, static_cast<int16_t>(j));
      return static_cast<int16_t>(j);
    }
  return c;
}

// A search, because type indexes are not positions: type 101 is in row 7.
int char_type_row(int16_t type_index) {
  for (int i = 0; i < char_type_count; i++)
    if (char_types[i].index == type_index) return i;
  return -1;
}

int16_t char_type_of_creature(int16_t creature_type) {
  for (const char_type_record& t : char_types)
    if (t.creature_type == creature_type) return t.index;
  return -1;
}

int16_t creature_type_of_char_type(int16_t type_index) {
  const int row = char_type_row(type_index);
  return row < 0 ? -1 : char_types[row].creature_type;
}

// The second group follows on from the first, so 100-102 become 6-8. The index is not checked
// here.
int char_type_text_number(int16_t type_index) { return type_index < 100 ? type_index : 6 + type_index - 100; }

int16_t skill_cost(int16_t c, int16_t s) {
  if (c < 0 || c >= creature_count || s < 0 || s >= bought_stat_count) return 0;
  const creature_record& cr = creatures[c];
  // Every two levels gained add one point to the price, counting past gains and this visit's
  // purchases together. With a base of 3 and 3 past gains the next level costs 3 + 1 = 4, and the
  // one after it 3 + 2 = 5.
  return static_cast<int16_t>(get_skill_point_cost(cr, s) + (cr.stat_gains[s] + skill_levels_bought[s]) / 2);
}

void open_character_screen(int16_t previous_mode, int16_t kind) {
  if (kind != 0 && kind != 1) return;
  // Spending points needs a living main character record and no other window; making a new
  // character asks only for the popup itself.
  if (kind == 1) {
    const int16_t main = get_main_character();
    if (main < 0 || !creature_exists(creatures[main]) || !no_window_open()) return;
  }
  // The last check that can refuse. No state has been touched before it, so a refused opening
  // leaves everything as it was.
  if (!popup_can_open(window_character)) return;
  // Relies on the two modes being neighbours, 15 and 16, in the same order as the kinds.
  game_mode = static_cast<int16_t>(mode_new_character + kind);
  open_popup_window(window_character, static_cast<int16_t>(large_screen_rects[0].right),
                    static_cast<int16_t>(large_screen_rects[0].bottom), 0, 0);
  character_screen_kind = kind;
  if (kind == 0) {
    set_help_text(
        "INSTRUCTIONS: First, select one of the basic character types you wish to play. Click on a character to "
        "the left.");
    // Clears every party slot on opening, not on OK, so cancelling doesn't bring an earlier party
    // back.
    for (int i = 0; i < party_slot_count; i++) reset_creature(creatures[i]);
    creatures[0].skill_points = 0;
    creatures[0].type = char_types[0].creature_type;
    set_slot0_name(char_types[0].preset_name);
    chosen_char_type = 0;
    skill_points_left = 15;
    for (int s = 0; s < char_preset_stat_count; s++) skill_levels_bought[s] = 0;
    type_group_shown = 0;
    // Needs the popup to be open already, since the field is placed from the window's real
    // position.
    const RECT window = get_window_rect(window_character);
    RECT field = name_field_rect;
    OffsetRect(&field, window.left, window.top);
    place_text_field(char_name_field, 0, static_cast<int16_t>(field.left), static_cast<int16_t>(field.top),
                     static_cast<int16_t>(field.right), static_cast<int16_t>(field.bottom), creatures[0].name, 14, 12);
    chosen_appearance = 0;
  } else {
    const creature_record& c = creatures[get_main_character()];
    set_help_text("Click on a statistic name for a description. Press the Plus and Minus buttons to spend skill points.");
    for (int16_t& b : skill_levels_bought) b = 0;
    skill_points_left = c.skill_points;
    const int16_t type_index = char_type_of_creature(c.type);
    if (type_index >= 0) chosen_char_type = type_index;
  }
  shared_previous_mode = previous_mode;
  // Loaded on first use and not freed on closing, unlike the portraits, which
  // close_character_screen releases.
  if (!large_screen_background) load_pict(large_screen_background, picture_large_background, 0);
  if (!portrait_picture) load_pict(portrait_picture, picture_portraits, 0);
  // Must come before the help calls below, or it would remove the bubbles they put up.
  clear_help_bubbles();
  // Finishing step 8 starts step 9, and the test below then shows its bubble during this same
  // opening.
  if (party.tutorial_states[8] == 1) {
    party.tutorial_states[8] = 2;
    party.tutorial_states[9] = 1;
  }
  if (party.tutorial_states[9] == 1) show_tutorial_help(10, skill_row_rects[0][0]);
  if (kind == 0) show_tutorial_help(15, type_button_rects[0]);
}

void close_character_screen(int16_t cancel) {
  // A second call does nothing, because the first one leaves game_mode at mode_none.
  if (game_mode != mode_new_character && game_mode != mode_skill_points) return;
  game_mode = mode_none;
  reset_all_timers();
  close_window(window_character);
  free_pict(portrait_picture);
  if (character_screen_kind == 0) {
    if (!cancel) {
      reset_party();
      reset_creature_actions();
      // Kind 8 asks for the difficulty. The mode is already mode_none and this window closed, so
      // the dialog saves mode_none as the mode to return to.
      open_choice_dialog(8, 0);
    }
  } else if (!cancel) {
    // Looked up again rather than remembered, since the party order may have changed while the
    // window was open.
    const int16_t c = get_main_character();
    if (c >= 0) apply_bought_levels(c);
  }
  reset_all_timers();
  clear_help_bubbles();
}

void handle_character_screen_click(int16_t x, int16_t y, int16_t key) {
  if (game_mode != mode_new_character && game_mode != mode_skill_points) return;
  const bool mouse = key == -1;
  if (key == 100 || (mouse && in(x, y, large_screen_rects[1]))) {
    play_sound(4);
    close_character_screen(0);
    return;
  }
  if (key == 101 || (mouse && in(x, y, large_screen_rects[2]))) {
    play_sound(4);
    close_character_screen(1);
    return;
  }
  // Keys other than 100 and 101 end here; the rest of the screen works by mouse only.
  if (!mouse) return;
  if (game_mode == mode_new_character)
    click_new_character(x, y);
  else if (game_mode == mode_skill_points)
    click_skill_points(x, y);
}

void draw_character_screen(const RECT& window_rect) {
  const RECT& window = window_rect;
  const RECT whole = large_screen_rects[0];
  draw_graphic_offset(window, large_screen_background, whole, whole, 1, 0, 0);
  draw_picture_at(character_screen_kind == 0 ? picture_title_new : picture_title_skills, window.left + 44,
                  window.top + 34, 1, 1);
  draw_graphic_offset(window, dialog_graphic, ok_source, large_screen_rects[1], 1, 0, 0);
  draw_graphic_offset(window, dialog_graphic, cancel_source, large_screen_rects[2], 1, 0, 0);
  // The kind rather than game_mode picks the contents, as it does for the title above.
  if (character_screen_kind == 0) {
    draw_new_character(window);
  } else {
    const int16_t c = screen_creature();
    if (c >= 0) draw_skill_points(window, c);
  }
  draw_box_frame(window, help_box_rect, 1);
  RECT inside = help_box_rect;
  // Three pixels in on each side keep the text off the frame.
  InflateRect(&inside, -3, -3);
  text_line(window, inside, character_help_text, 0, 12);
}

void draw_skill_cost_row(const RECT& window_rect, int16_t row, int16_t statistic) {
  if (row < 0 || row >= skill_row_count || statistic < 0 || statistic >= bought_stat_count) return;
  const int16_t c = screen_creature();
  if (c < 0) return;
  const RECT* rects = skill_row_rects[row];
  const int16_t s = statistic;
  const int16_t cost = skill_cost(c, s);
  int16_t red = 28, green = 28, blue = 31;
  // A row with bought levels is tinted red, even if its next level is too dear. Otherwise an
  // unaffordable row is brightened by 5 in all three colours.
  if (skill_levels_bought[s] > 0) {
    red += 10;
  } else if (cost > skill_points_left) {
    red += 5;
    green += 5;
    blue += 5;
  }
  char line[text_row_width];
  RECT r = rects[1];
  OffsetRect(&r, 8, 0);
  text(line, 3, s + 1);
  draw_text_offset(window_rect, r, line, 0, 12, red, green, blue);
  std::snprintf(line, sizeof line, " %d", get_stat(creatures[c], s) + skill_levels_bought[s]);
  draw_text_offset(window_rect, rects[2], line, 0, 12, red, green, blue);
  r = rects[3];
  r.right += 5;
  std::snprintf(line, sizeof line, "Cost %d", cost);
  draw_text_offset(window_rect, r, line, 0, 12, red, green, blue);
  // Each button is drawn under the same condition that lets click_skill_row act on it.
  if (skill_levels_bought[s] > 0) draw_graphic_offset(window_rect, dialog_graphic, minus_source, rects[4], 1, 4, 0);
  if (can_buy_level(c, s)) draw_graphic_offset(window_rect, dialog_graphic, plus_source, rects[5], 1, 4, 0);
}

// Draws a section label in a row without a statistic, with value in red over the row's last 40
// pixels.
void draw_stat_line(const RECT& window_rect, int16_t row, const char* label, const char* value) {
  if (row < 0 || row >= skill_row_count) return;
  RECT r = skill_row_rects[row][1];
  r.top -= 2;
  draw_text_offset(window_rect, r, label, 0, 14, 28, 28, 31);
  r.left = r.right - 40;
  draw_text_offset(window_rect, r, value, 0, 14, 30, 0, 0);
}
