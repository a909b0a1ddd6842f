/*
 * Lets the player pick one of forty spells and then either puts it in a quick-spell slot or casts
 * it at once. Opening stores the purpose, the slot and the mode to go back to; picking a spell
 * changes only chosen_spell_button; closing reads all of these and acts on them. The chosen value
 * is a button number, turned into a spell row through spell_choice_order wherever the spell itself
 * is needed. Drawing reads the same variables and changes none of them.
 */
#include "ui/spell_choice.h"

#include <cstdio>

#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/text_tables.h"
#include "creatures/attacks.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/sound.h"
#include "ui/large_screen.h"
#include "ui/message_area.h"
#include "ui/window_slots.h"

// Rectangles and keys belong to the button number, so reordering this table moves spells among the
// buttons. The school headings are fixed and would not follow.
const int16_t spell_choice_order[spell_button_count] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                        14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                                        28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39};

int16_t spell_choice_kind = 0;
int16_t spell_choice_slot = 0;
int16_t chosen_spell_button = -1;

namespace {

const RECT title_rect = {44, 40, 262, 71};
const RECT instruction_rect = {45, 548, 534, 611};
const RECT description_box_rect = {45, 578, 514, 641};

struct heading_record {
  RECT rect;
  const char* text;
};
const heading_record school_headings[4] = {{{82, 75, 218, 98}, "Battle Magic"},
                                           {{82, 279, 218, 302}, "Mental Magic"},
                                           {{322, 75, 512, 98}, "Blessing Magic"},
                                           {{322, 279, 512, 302}, "Healing Craft"}};

void text_line(const RECT& window, const RECT& r, const char* s, int16_t mode, int16_t size) {
  draw_text_offset(window, r, s, mode, size, 28, 28, 31);
}

// Only marks the button. Nothing is assigned or cast until close_spell_choice(0).
void choose_button(int n) {
  play_sound(4);
  chosen_spell_button = static_cast<int16_t>(n);
}

}  // namespace

void open_spell_choice(int16_t previous_mode, int16_t kind, int16_t slot) {
  if (!popup_can_open(window_spell_choice)) return;
  spell_choice_kind = kind;
  spell_choice_slot = slot;
  // With no button chosen, OK closes the window and does nothing more.
  chosen_spell_button = -1;
  // The statistics and talk screens keep their return mode in this same variable, so only one of
  // these screens can rely on it at a time.
  shared_previous_mode = previous_mode;
  load_large_screen_background();
  game_mode = mode_spell_choice;
  open_popup_window(window_spell_choice, large_screen_width, large_screen_height, 0, 0);
}

void close_spell_choice(int16_t cancel) {
  if (game_mode != mode_spell_choice) return;
  close_window(window_spell_choice);
  game_mode = shared_previous_mode;
  reset_all_timers();
  const int16_t main = get_main_character();
  if (main < 0 || cancel || chosen_spell_button < 0 || chosen_spell_button >= spell_button_count) return;
  // Quick slots hold the spell row, while casting needs the ability found in spell_table[row].
  // Button 12 gives row 12, which is stored as 12 or cast as spell_table[12].ability.
  const int16_t row = spell_choice_order[chosen_spell_button];
  if (spell_choice_kind == 0) {
    // Only four quick-spell slots exist: any other number fills none.
    if (spell_choice_slot < 0 || spell_choice_slot >= 4) return;
    print_line("New Quickspell assigned. (To change it later, right-click the button.)", 3);
    creatures[main].quick_spells[spell_choice_slot] = row;
  } else {
    // game_mode was given back first, so a targeting mode the cast sets stays.
    start_using_ability(main, 1, spell_table[row].ability, -1);
  }
}

void handle_spell_choice_click(int16_t x, int16_t y, int16_t key) {
  if (game_mode != mode_spell_choice) return;
  if (large_screen_ok(x, y, key)) {
    play_sound(4);
    close_spell_choice(0);
    return;
  }
  if (large_screen_cancel(x, y, key)) {
    play_sound(4);
    close_spell_choice(1);
    return;
  }
  for (int n = 0; n < spell_button_count; n++) {
    // A spell that is known but cannot be cast now is refused for a quick slot too. Clicking it
    // leaves the earlier choice standing.
    if (!can_cast_spell(spell_choice_order[n])) continue;
    if (key == 200 + n || (key == -1 && point_in_rect(x, y, spell_button_rects[n]))) choose_button(n);
  }
}

void draw_spell_choice(const RECT& window_rect) {
  const RECT& window = window_rect;
  draw_large_screen_frame(window, -1, 0, 0);
  text_line(window, title_rect, spell_choice_kind == 0 ? "What Spell In This Slot?" : "Cast What Spell?", 2, 20);
  for (const heading_record& h : school_headings) text_line(window, h.rect, h.text, 2, 16);
  char line[text_row_width];
  char name[text_row_width];
  for (int n = 0; n < spell_button_count; n++) {
    const int16_t row = spell_choice_order[n];
    // A spell not learned leaves its place empty.
    if (!knows_spell(row)) continue;
    // Names in table 12 start at entry 1, so row 0 reads entry 1.
    text(name, 12, row + 1);
    std::snprintf(line, sizeof line, "%s", name);
    // Tested before can_cast_spell, so the chosen spell keeps its own colour even if it can no
    // longer be cast.
    if (n == chosen_spell_button)
      draw_text_offset(window, spell_button_rects[n], line, 2, 12, 30, 5, 5);
    else if (!can_cast_spell(row))
      draw_text_offset(window, spell_button_rects[n], line, 2, 12, 15, 15, 15);
    else
      text_line(window, spell_button_rects[n], line, 2, 12);
  }
  draw_box_frame(window, description_box_rect, 1);
  RECT inside = description_box_rect;
  InflateRect(&inside, -3, -3);
  // Keeps -1 from being used as an index into spell_choice_order.
  if (chosen_spell_button < 0 || chosen_spell_button >= spell_button_count) {
    text_line(window, inside, "Click on a spell name to select it and get a description.", 0, 10);
  } else {
    // Row 5 reads entry 145, the same entry the statistics screen reads for statistic 45.
    text(line, 3, 140 + spell_choice_order[chosen_spell_button]);
    text_line(window, inside, line, 0, 10);
  }
  text_line(window, instruction_rect,
            spell_choice_kind == 0
                ? "Select the spell to be cast when this button is pressed. To change it later, right-click the button."
                : "Select the spell you want to cast. Press the OK button to cast it.",
            0, 10);
}
