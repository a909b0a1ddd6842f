/*
 * Draws the texts laid over the map: creature names, the tutorial hint above the action bar and
 * the help bubbles. set_tutorial_hint and show_tutorial_help just store texts and places, which
 * the drawing functions read later. An active bubble keeps the hint from being drawn.
 * party.tutorial_states steers the help: 2 stops a step from being shown, and 1 records that it
 * was shown, which can also hide the bubbles in some situations. Box heights come from
 * text_block_height, so a text has to be drawn once before its box can be.
 */
#include "draw/labels.h"

#include <cstdio>
#include <cstring>

#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/party.h"
#include "core/vision.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/screen_particles.h"
#include "ui/window_slots.h"

char tutorial_hint_text[256] = {};
location tutorial_hint_tile;
int16_t tutorial_hint_range = 0;
// Percentage of the hint text's opacity. 0 also marks a new hint whose sparks are still due.
int16_t tutorial_hint_fade = 100;

help_bubble_record help_bubbles[help_bubble_count];

void set_tutorial_hint(const char* text, int32_t tile_x, int32_t tile_y, int16_t range) {
  // Place and range are updated even when the text is unchanged, so repeating a hint can move it
  // without restarting its fade and sparks.
  tutorial_hint_tile = {tile_x, tile_y};
  tutorial_hint_range = range;
  if (strings_equal(text, tutorial_hint_text)) return;
  std::snprintf(tutorial_hint_text, sizeof tutorial_hint_text, "%s", text != nullptr ? text : "");
  tutorial_hint_fade = 0;
}

namespace {

RECT label_bound() {
  RECT bound = screen_rect;
  InflateRect(&bound, -15, -15);
  return bound;
}

// Party members get the neutral style, creatures with an attitude of 10 or more the reddish one,
// and the rest the bluish one.
int16_t label_style(int n) {
  if (n < party_slot_count) return 0;
  return creatures[n].attitude >= 10 ? 2 : 3;
}

// The framed black box behind a hint or bubble text laid out in box: the text
// is drawn once unseen to learn its height.
RECT text_box_background(const RECT& box, const char* text) {
  set_draw_alpha(0);
  draw_text(box, text, 0, 12, 31, 31, 31);
  // The height comes from the draw just made, not from box.bottom: a text 26 high gives 26 + 4 =
  // 30, and widening by 4 on each side makes 38. The alpha of 0 is not undone here; callers set
  // their own before the visible draw.
  RECT back{box.left, box.top, box.right, box.top + text_block_height + 4};
  InflateRect(&back, 4, 4);
  fill_rect(back, 0, 0, 0, 0.75f);
  frame_rect(back.left, back.top, back.right, back.bottom, 31, 31, 31, 0.75f);
  return back;
}

}  // namespace

void draw_name_label(const RECT& rect, const char* name, int16_t y_offset, int16_t style) {
  if (map_input_blocked()) return;
  // Measured in the font the label is drawn in, whatever was drawn before.
  set_current_font(&fonts[font_index_for_size(10)]);
  const int w = measure_text(name);
  const location c = rect_center(rect);
  // A positive y_offset lifts the label above the rectangle's top; -15 puts it 15 pixels below the
  // top.
  const int top = rect.top - y_offset;
  const RECT label{c.x - w / 2, top, c.x + w / 2, top + 12};
  // A label that would cross the margin is left out whole, not cut off.
  if (!rect_inside(label, label_bound())) return;
  draw_text_shadowed(label, name, 2, 10, style);
}

void draw_name_labels() {
  if (map_input_blocked()) return;
  const RECT bound = label_bound();
  for (int n = 0; n < creature_count; ++n) {
    if (!char_ok(n)) continue;
    const creature_record& c = creatures[n];
    if (!rect_inside(c.position.screen_box, bound)) continue;
    if (!party_can_see_char(static_cast<int16_t>(n))) continue;
    // Seen is not enough: the creature must also be within 3072 of the nearest party member, in
    // the units of position.point.
    if (distance_to_nearest_party_member(c.position.point.x, c.position.point.y) > 3072) continue;
    draw_name_label(c.position.screen_box, c.name, -15, label_style(n));
  }
  const RECT& s = screen_rect;
  draw_text(s, "West", 0, 18, 31, 31, 31);
  // The narrow rectangles put the words into the corners. At 60 wide the wrapping limit is 54, but
  // a word without a space is not broken anyway.
  draw_text({s.right - 60, s.top, s.right, s.bottom}, "North", 0, 18, 31, 31, 31);
  draw_text({s.right - 60, s.bottom - 20, s.right, s.bottom}, "East", 0, 18, 31, 31, 31);
  draw_text({s.left, s.bottom - 20, s.right, s.bottom}, "South", 0, 18, 31, 31, 31);
}

bool any_help_bubble_active() {
  for (const help_bubble_record& b : help_bubbles)
    if (b.active) return true;
  return false;
}

void draw_tutorial_hint(const RECT& bar) {
  // Hides the hint for now and keeps its text, so it comes back when the way is clear. Walking out
  // of range below clears it.
  if (map_input_blocked() || any_help_bubble_active()) return;
  const int16_t m = get_main_character();
  if (m < 0) return;
  if (tutorial_hint_text[0] == '\0') return;
  if (get_distance(creatures[m].position.tile, tutorial_hint_tile) > tutorial_hint_range) {
    tutorial_hint_text[0] = '\0';  // walked away from: gone for good
    return;
  }
  // Guesses the height at 70 characters a line, as the box must be placed before the text is
  // drawn: 150 characters give 2, so the box starts 2 * 14 + 25 = 53 pixels above the bar.
  const int lines = static_cast<int>(std::strlen(tutorial_hint_text)) / 70;
  const RECT box{bar.left + 200, bar.top - lines * 14 - 25, bar.right - 200, bar.top};
  text_box_background(box, tutorial_hint_text);
  set_draw_alpha(tutorial_hint_fade / 100.0f);
  draw_text(box, tutorial_hint_text, 0, 12, 31, 31, 31);
  // Tested before the fade is raised, so the sparks fly on the first drawing alone. A hint set
  // while hidden keeps them until it appears.
  if (tutorial_hint_fade == 0) {
    RECT sparks = box;
    OffsetRect(&sparks, 0, -14);
    burst_screen_particles_in_rect(sparks, 15, 10, 10, 40, 6, 30, 9);
    burst_screen_particles_in_rect(sparks, 15, -10, 10, 40, 6, 30, 9);
  }
  // The box stands at once while the text goes from unseen to full in ten steps of 10.
  if (tutorial_hint_fade < 100) tutorial_hint_fade = static_cast<int16_t>(tutorial_hint_fade + 10);
  set_draw_alpha(1);
}

void clear_help_bubbles() {
  for (help_bubble_record& b : help_bubbles) b.active = false;
}

void set_help_bubble(const RECT& window, int16_t slot, const RECT& target, const RECT& bubble,
                     int16_t side, const char* text) {
  if (slot < 0 || slot >= help_bubble_count) return;
  help_bubble_record& b = help_bubbles[slot];
  b.active = true;
  // target and bubble are given relative to the window. The stored rectangle and line are in
  // screen coordinates, so a window that moves later does not take its bubble along.
  b.rect = bubble;
  OffsetRect(&b.rect, window.left, window.top);
  keep_rect_inside(b.rect, screen_inset_rect);
  b.sparkled = false;
  std::snprintf(b.text, sizeof b.text, "%s", text != nullptr ? text : "");
  // -1 means no pointer line; draw_help_bubbles tests for an x above 0.
  b.line_start = {-1, -1};
  b.line_end = {-1, -1};
  // side says where the bubble lies from the target: 0 above, 1 left, 2 below, 3 right. Another
  // value gives a bubble without a line.
  if (side < 0 || side > 3) return;
  const location c = rect_center(target);
  // The line is straight: it shares one coordinate with the target's centre and ends on the
  // bubble's facing edge. With the window at 300, 400, side 0, a centre of 20, 50 and a bubble
  // bottom of -120, it runs from 321, 450 to 321, 280.
  location end = c;
  if (side == 0) end.y = bubble.bottom;
  if (side == 1) end.x = bubble.right;
  if (side == 2) end.y = bubble.top;
  if (side == 3) end.x = bubble.left;
  const location shift{window.left + 1, window.top};
  b.line_start = {c.x + shift.x, c.y + shift.y};
  b.line_end = {end.x + shift.x, end.y + shift.y};
}

namespace {

// Keeps the part of the pointer line outside the bubble's background.
void clip_line_to_box(location& s, location& e, const RECT& b) {
  // Each test finds an edge the line crosses and moves the end on the box's side of it onto that
  // edge. For a line rising from y = 450 to 270 and a box bottom of 280, the last test sets the
  // end to 280. On the axis where both ends are equal no test applies.
  if (s.x < b.right && b.right <= e.x) s.x = b.right;
  if (e.x < b.right && b.right <= s.x) e.x = b.right;
  if (s.x < b.left && b.left <= e.x) e.x = b.left;
  if (e.x < b.left && b.left <= s.x) s.x = b.left;
  if (s.y < b.top && b.top <= e.y) e.y = b.top;
  if (e.y < b.top && b.top <= s.y) s.y = b.top;
  if (s.y < b.bottom && b.bottom <= e.y) s.y = b.bottom;
  if (e.y < b.bottom && b.bottom <= s.y) e.y = b.bottom;
}

bool help_bubbles_hidden() {
  const int16_t* t = party.tutorial_states;
  // While one of these steps is marked as shown, its bubbles make sense just in one situation:
  // state 5 outside combat, state 0 in combat, state 13 with the map open to input. Every bubble
  // is hidden meanwhile, but stays active and returns later.
  if (t[5] == 1 && in_combat()) return true;
  if (t[0] == 1 && !in_combat()) return true;
  if (t[13] == 1 && map_input_blocked()) return true;
  if (screen_mode == 0 && game_mode == 0) return true;
  return talking();
}

}  // namespace

void draw_help_bubbles() {
  if (help_bubbles_hidden()) return;
  for (help_bubble_record& b : help_bubbles) {
    if (!b.active) continue;
    // The box is painted first and the text goes over it; the box returned is also needed to trim
    // the line and place the sparks.
    const RECT back = text_box_background(b.rect, b.text);
    set_draw_alpha(1);
    draw_text(b.rect, b.text, 0, 12, 31, 31, 31);
    if (b.line_start.x > 0) {
      location s = b.line_start;
      location e = b.line_end;
      clip_line_to_box(s, e, back);
      draw_line(static_cast<int16_t>(s.x), static_cast<int16_t>(s.y), static_cast<int16_t>(e.x),
                static_cast<int16_t>(e.y), 31, 31, 31, 1);
    }
    // Once for each set_help_bubble call, at the first drawing that is not hidden.
    if (!b.sparkled) {
      b.sparkled = true;
      burst_screen_particles_in_rect(back, 15, 10, 10, 40, 6, 12, 9);
      burst_screen_particles_in_rect(back, 15, -10, 10, 40, 6, 12, 9);
    }
  }
}

namespace {

RECT shifted(RECT r, int dx, int dy) {
  OffsetRect(&r, dx, dy);
  return r;
}

// Adds n on both sides, so 50 makes a bubble 100 wider.
RECT widened(RECT r, int n) {
  InflateRect(&r, n, 0);
  return r;
}

// The default side bubble: a box to the left of the window, later moved into the screen.
constexpr RECT side_bubble{-200, 100, 0, 250};

// State read for each step, -1 always shown; and whether showing it sets that state to 1.
constexpr int16_t step_state[tutorial_step_count] = {0, 1, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, -1, 14};
// Setting 1 does not stop a step from being shown again; 2 does that.
constexpr bool step_sets_shown[tutorial_step_count] = {true,  true,  false, false, false, true,
                                                       true,  false, false, false, false, true,
                                                       false, false, true,  false, true};

const char* const inventory_text =
    "This window is where you can pick up (and drop) items, equip (or remove) them, or use them.";

// The action-bar steps that point one button at a bubble raised above it.
void bar_button_bubble(const RECT& w, int button, int grow, int raise_bubble_bottom, const char* text) {
  // Taking 20 off the bottom raises the target's centre by 10, and with it the start of the
  // pointer line.
  RECT target = action_button_rects[button];
  target.bottom -= 20;
  RECT bubble = widened(shifted(action_button_rects[button], 0, -220), grow);
  // The drawn box takes its height from the text, so this mainly moves the end of the pointer line
  // up.
  bubble.bottom -= raise_bubble_bottom;
  set_help_bubble(w, 0, target, bubble, 0, text);
}

// Character screen and creation screen: a bubble left of the target with a second above it.
void left_bubble_pair(const RECT& w, const RECT& target, int down, const char* first, int16_t second_slot,
                      int second_shift, const char* second) {
  // The bubble is 200 wide and ends 50 left of the window. With a target top of 100 and down 30 it
  // starts at y = 130, and a second_shift of -110 puts the other one at 20.
  const RECT bubble = shifted({-250, 0, -50, 200}, 0, target.top + down);
  set_help_bubble(w, 0, target, bubble, 1, first);
  const RECT next = shifted(bubble, 0, second_shift);
  set_help_bubble(w, second_slot, next, next, -1, second);
}

}  // namespace

// Looks up the step's state, stops if it is 2, and then fills the bubble slots the step uses.
// Slots it does not use keep what they hold, which some steps rely on to stand beside an earlier
// one.
void show_tutorial_help(int16_t step, const RECT& target) {
  // The windows are laid out first, because the bubbles are placed from their current rectangles.
  layout_screen_windows();
  if (step < 0 || step >= tutorial_step_count) return;
  int16_t* states = party.tutorial_states;
  const int16_t state = step_state[step];
  if (state >= 0) {
    if (states[state] == 2) return;
    if (step_sets_shown[step]) states[state] = 1;
  }
  const RECT bar = get_window_rect(window_action_bar);
  switch (step) {
    case 0:
      bar_button_bubble(bar, 2, 60, 0,
                        "The four buttons below are used to cast the four different sorts of spells (Combat, Mental, "
                        "Blessing, and Healing). Press here to cast a Combat spell.");
      break;
    case 1: {
      const RECT w = get_window_rect(window_choice);
      const RECT bubble = widened(shifted(target, -200, 0), 50);
      set_help_bubble(w, 0, target, bubble, 1, "Press this button to cast Firebolt.");
      // The three bubbles stack downwards without pointers for the lower two: the second is 43
      // below the first and the third another 55.
      const RECT second = shifted(bubble, 0, 43);
      set_help_bubble(w, 1, second, second, -1, "Casting spells uses up your Energy and Essence.");
      const RECT third = shifted(second, 0, 55);
      set_help_bubble(w, 2, third, third, -1,
                      "Energy comes back as time passes. Essence is restored when you return to a friendly town.");
      break;
    }
    case 2:
    case 3:
    case 4: {
      const RECT w = get_window_rect(window_inventory);
      int down = target.top;
      // Puts the bubble's top 25 above the target's centre: a target from 40 to 80 gives 40 - 25 +
      // 20 = 35.
      if (step == 3) down = target.top - 25 + (target.bottom - target.top) / 2;
      const RECT bubble = shifted({700, 0, 900, 200}, 0, down);
      if (step == 2) set_help_bubble(w, 0, target, bubble, 3, "Click on an item (or type the letter by it) to pick it up.");
      if (step == 3)
        set_help_bubble(w, 0, target, bubble, 3,
                        "Now that you have an item, click here to have your character wear it ...");
      // Step 4 takes slot 2 and leaves slots 0 and 1 alone, so its text, which continues step 3's
      // sentence, can stand beside it. The else covers steps 2 and 3, which both add the general
      // text in slot 1.
      if (step == 4)
        set_help_bubble(w, 2, target, bubble, 3,
                        "... or click here to put it in your pack. You can also put it back on the ground where you "
                        "found it.");
      else
        set_help_bubble(w, 1, side_bubble, side_bubble, -1, inventory_text);
      break;
    }
    case 5:
      bar_button_bubble(bar, 6, 50, 0,
                        "Stand next to the dagger on the table. Then press this button (or type 'g') to get it.");
      break;
    case 6:
      bar_button_bubble(bar, 0, 50, 18, "Press here to make your first Creation!");
      break;
    case 7:
      left_bubble_pair(get_window_rect(window_creation), target, 30,
                       "Click here to choose to make a pyrel. Then press the 'OK' button.", 1, -110,
                       "You can now make your first creation, a pyrel. Creations are powerful, utterly loyal "
                       "creatures that will serve and fight for you.");
      break;
    case 8:
      // Uses slots 0 and 2, so the introduction step 7 put in slot 1 is not overwritten.
      left_bubble_pair(get_window_rect(window_creation), target, 0,
                       "You can spend Essence to increase your creation's skills. Click a skill name for a "
                       "description. Then press the 'OK' button to make the creation.",
                       2, 100,
                       "Important Note: Essence spent to make a creation can't be regained until the creation dies.");
      break;
    case 9: {
      const int16_t m = get_main_character();
      if (m < 0) break;
      const RECT w = get_window_rect(static_cast<int16_t>(m + 1));
      const RECT info{9, 65, 33, 89};
      // A window near the left has its bubble on the right, with the pointer side to match;
      // farther right both change over.
      const bool right = w.left <= 500;
      const RECT bubble = widened(shifted(info, right ? 200 : -200, 0), 50);
      set_help_bubble(w, 0, info, bubble, right ? 3 : 1,
                      "You have gained a level! Press the Info button to learn how to train your character.");
      break;
    }
    case 10:
    case 15: {
      RECT edge = target;
      // One pixel wide, so the centre taken for the pointer line falls on the target's left edge.
      edge.right = edge.left + 1;
      if (step == 10)
        left_bubble_pair(get_window_rect(window_character), edge, 0,
                         "Click on a skill name for a description. Press the '+' button to spend skill points on a "
                         "skill. Press the 'OK' button to save your changes.",
                         1, -110,
                         "You gain levels by completing quests and defeating foes. When you gain a level, you gain "
                         "skill points. You can spend skill points to improve your skills.");
      else
        left_bubble_pair(get_window_rect(window_character), edge, 0,
                         "Select the sort of character you would like to play. If you aren't sure, just take the "
                         "character that's already selected. When you're ready, press the 'OK' button.",
                         1, -110,
                         "Welcome to Kestrival 5! Kestrival 5 is a fantasy role-playing game. You will play the role "
                         "of a wandering adventurer, meeting strange people, fighting monsters, and trying to "
                         "survive.");
      break;
    }
    case 11: {
      const RECT menu_button{106, 23, 150, 67};
      set_help_bubble(bar, 0, menu_button, widened(shifted(menu_button, 0, -220), 60), 0,
                      "Now that you have played for a while, you should save the game. Press this button to bring "
                      "up the file menu. (Or type Control-S to save the game directly.)");
      // Ends step 0 if it was shown. With its state left at 1, help_bubbles_hidden would keep
      // hiding the bubbles outside combat, this one included.
      if (states[0] == 1) states[0] = 2;
      break;
    }
    case 12: {
      const RECT w = get_window_rect(window_save_load);
      set_help_bubble(w, 0, side_bubble, side_bubble, -1,
                      "Click on one of these slots, type the name for your saved game, and press the 'OK' button to "
                      "save your game.");
      // The three notes stand one under another, 75 and then 90 apart, and have no pointers.
      const RECT second = shifted(side_bubble, 0, 75);
      set_help_bubble(w, 1, second, second, -1,
                      "Later, you can use the File Menu (or type Control-O) to bring up the Load Game window and load "
                      "your saved game.");
      const RECT third = shifted(second, 0, 90);
      set_help_bubble(w, 2, third, third, -1,
                      "Finally, if you're in a hurry, you can type F3 to save your game in the Quick Save slot. Later, "
                      "you can type F4 to load that game.");
      break;
    }
    case 13:
    case 14: {
      const RECT peace{449, 100, 509, 160};
      if (step == 13) {
        set_help_bubble(bar, 0, peace, widened(shifted(peace, 0, -200), 60), 0,
                        "When no more enemies are visible, you can end combat mode by pressing this button.");
        break;
      }
      // Step 14 explains combat in general, so its bubbles have no pointer; the introduction goes
      // 80 higher, in slot 1.
      const RECT bubble = widened(shifted(peace, 0, -160), 110);
      set_help_bubble(bar, 0, bubble, bubble, -1,
                      "To attack a foe, click on it. Defeat these enemies. Later, you will learn about spells and "
                      "other abilities.");
      const RECT above = shifted(bubble, 0, -80);
      set_help_bubble(bar, 1, above, above, -1,
                      "You are now in combat! In battle, all of the characters take turns acting. During your turn, "
                      "you can move, attack, cast spells, use items, and so on. Press the space bar to end your turn "
                      "early.");
      break;
    }
    case 16: {
      // The texts read from top to bottom while the slots count upwards: slot 2 is raised 380,
      // slot 1 300 and slot 0 220, so the sentence begun in slot 1 ends in slot 0.
      const RECT last_spell = shifted(action_button_rects[1], 11, 0);
      set_help_bubble(bar, 0, last_spell, widened(shifted(last_spell, 0, -220), 40), 0,
                      "... or press this button to have your Default Attack be the last combat spell you cast.");
      const RECT weapon = shifted(action_button_rects[0], -16, 0);
      const RECT bubble = widened(shifted(weapon, 0, -300), 40);
      set_help_bubble(bar, 1, weapon, bubble, 0,
                      "Press this button to have your Default Attack be your melee or missile weapon ...");
      const RECT above = shifted(bubble, 0, -80);
      set_help_bubble(bar, 2, above, above, -1,
                      "When you click on an enemy, you will attack it with your Default Attack.");
      break;
    }
    default:
      break;
  }
}
