// The choice dialog, window 27 (game_mode 25): the preferences, the living tools
// question, the spells of one school, a new quest's notice and the difficulty of
// a new game, told apart by choice_kind.
#include "ui/choice_dialog.h"

#include <cstdio>
#include <cstring>

#include "core/geometry.h"
#include "core/objects.h"
#include "core/main_loop.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "core/settings.h"
#include "core/text_tables.h"
#include "creatures/attacks.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/inventory.h"
#include "creatures/statistics.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/labels.h"
#include "draw/pictures.h"
#include "draw/sound.h"
#include "script/script_instances.h"
#include "ui/keyboard_window.h"
#include "ui/message_area.h"
#include "ui/message_area_draw.h"
#include "ui/slideshow.h"
#include "ui/window_slots.h"

// Puts several unrelated questions into one window, with choice_kind deciding what is drawn and
// what a click means. open_choice_dialog saves game_mode and sets the kind, value and hover;
// clicks and drawing then branch on the kind until close_choice_dialog restores the saved mode.
// Casting, the slideshow, the keyboard window and the object's script start after that close,
// because closing would otherwise overwrite the mode they set. choice_kind keeps its value after
// closing, and code that runs then still reads it.
int16_t choice_kind = 0;
// The object for the living tools question and the quest number for a quest notice; the other
// kinds don't read it.
int16_t choice_value = 0;
// A spell row in a school, 0-3 for the difficulties, and -1 when the cursor is on nothing that has
// a description.
int16_t choice_hover = -1;
int16_t choice_saved_mode = 0;
// The question above the living tools count. Opening the dialog doesn't clear it, so an earlier
// text stays until set_choice_dialog_text replaces it.
char choice_text[256] = {};

namespace {

constexpr int16_t kind_preferences = 0;
constexpr int16_t kind_living_tools = 2;
// The four schools are kinds 3 to 6; the kind less 3 indexes school_names and school_stats.
constexpr int16_t kind_first_school = 3;
constexpr int16_t kind_last_school = 6;
constexpr int16_t kind_new_quest = 7;
constexpr int16_t kind_difficulty = 8;
constexpr int16_t key_return = 0;
constexpr int16_t key_escape = 1;
// Keys 100 to 109 pick the ten spell buttons in order.
constexpr int16_t key_first_choice = 100;
constexpr int16_t introduction_slideshow = 10;
constexpr int16_t picture_choice_background = 140;
constexpr int spells_per_school = 10;
constexpr int16_t living_tool_type = 255;
constexpr int16_t tools_used_state = 103;

const RECT heading_rect = {60, 60, 364, 82};
const RECT text_rect = {67, 60, 364, 82};
const RECT description_rect = {57, 282, 361, 353};
const RECT ok_source = {1, 256, 51, 306};
const RECT cancel_source = {52, 256, 102, 306};

ptk_picture* choice_background = nullptr;

const char* const sound_labels[3] = {"Sound: Off", "Sound: Quiet", "Sound: Normal"};
const char* const difficulty_labels[4] = {"Difficulty: Casual", "Difficulty: Normal", "Difficulty: Hard",
                                          "Difficulty: Torment"};
const char* const start_mode_labels[2] = {"  Ask at Start", "  Use Current Setting"};
// The setting is an off switch, so 0 reads "On".
const char* const background_sound_labels[2] = {"Background Sounds: On", "Background Sounds: Off"};
const char* const scroll_labels[3] = {"Scrolling Speed: Normal", "Scrolling Speed: Fast", "Scrolling Speed: Slow"};
const char* const graphics_labels[2] = {"Graphics Extras: Draw All", "Graphics Extras: Don't Draw"};
const char* const colour_depth_labels[3] = {"  Use Default", "  Always Use 16 Bit", "  Always Use 32 Bit"};
const char* const school_names[4] = {"Battle Magic", "Mental Magic", "Blessing Magic", "Healing Craft"};
// The statistic shown as Skill for each school. The last one is not next to the others, hence a
// table.
const int16_t school_stats[4] = {9, 10, 11, 18};
const char* const difficulty_names[4] = {"Casual", "Normal", "Hard", "Torment"};
const char* const difficulty_descriptions[4] = {
    "For people who are new to fantasy role-playing games or just want to easily experience the storyline. Your "
    "foes are much less threatening.",
    "The game starts out quite easy but becomes a challenge as you get close to the end. A nice, moderate "
    "difficulty level.",
    "A harder difficulty setting for the more experienced gamer. Your foes will do more damage and be a lot harder "
    "to kill.",
    "The ultimate challenge for Kestrival warriors. You will need to use every trick and fully utilize every "
    "ability to defeat the nasty enemies arrayed against you.",
};

// A value read back from the settings file that lies outside its labels shows the first.
const char* label_of(const char* const* labels, int count, int value) {
  return value >= 0 && value < count ? labels[value] : labels[0];
}

// Steps to the next value and wraps. With a count of 3, 2 goes to 0, and so does a value out of
// range such as 7.
int16_t cycled(int value, int count) {
  return static_cast<int16_t>(value >= 0 && value < count - 1 ? value + 1 : 0);
}

// The object comes from a script: checked before it indexes the objects.
bool tool_object_ok() { return choice_value >= 0 && choice_value < object_count; }

// What OK needs: the main character holds as many tools as the object takes.
bool enough_living_tools() {
  if (!tool_object_ok()) return true;  // with no object OK only closes
  const int16_t main = get_main_character();
  // Without a main character the count is 0, so OK passes only if the object needs no tools.
  const int16_t have = main >= 0 ? count_items_of_type(creatures[main], living_tool_type) : 0;
  return have >= get_tools_needed(objects[choice_value]);
}

// The object's script decides, at state 103, what the tools taken achieved.
void use_living_tools() {
  if (!tool_object_ok()) return;
  const int16_t main = get_main_character();
  const int16_t needed = get_tools_needed(objects[choice_value]);
  // One tool is taken per round, and all of them are gone before the script runs.
  for (int16_t i = 0; main >= 0 && i < needed; i++) take_item_of_type(creatures[main], living_tool_type, true, false);
  run_object_ai_state(choice_value, tools_used_state);
}

bool is_school_kind(int16_t kind) { return kind >= kind_first_school && kind <= kind_last_school; }

int16_t spell_of_button(int i) {
  // Each school owns ten consecutive spell rows: kind 5 with button 3 gives (5 - 3) * 10 + 3 = 23.
  return static_cast<int16_t>((choice_kind - kind_first_school) * spells_per_school + i);
}

int choice_button_at(int16_t x, int16_t y) {
  for (int i = 0; i < spells_per_school; i++)
    if (point_in_rect(x, y, choice_button_rects[i])) return i;
  return -1;
}

// Gives the first row containing the point, or -1, which the callers treat as a click on nothing.
int choice_row_at(int16_t x, int16_t y) {
  for (int i = 0; i < 14; i++)
    if (point_in_rect(x, y, choice_row_rects[i])) return i;
  return -1;
}

// The row numbers are the positions in the lines array of draw_preferences, so a row added or
// moved there has to change here too. Changes take effect in settings at once and are saved on
// closing.
void click_preference_row(int row) {
  switch (row) {
    case 1: settings.sound_level = cycled(settings.sound_level, 3); break;
    case 2:
      settings.difficulty_setting = cycled(settings.difficulty_setting, 4);
      party.difficulty = cycled(party.difficulty, 4);
      break;
    // A heading row and the value under it act alike, here and for rows 8 and 9.
    case 3:
    case 4: settings.always_start_in_mode = cycled(settings.always_start_in_mode, 2); break;
    case 5: settings.background_sounds_off = settings.background_sounds_off == 0 ? 1 : 0; break;
    case 6: settings.scroll_speed = cycled(settings.scroll_speed, 3); break;
    case 7: settings.fast_graphics = settings.fast_graphics == 0 ? 1 : 0; break;
    case 8:
    case 9: settings.color_depth = cycled(settings.color_depth, 3); break;
    case 10:
      close_choice_dialog();  // writes the preferences first
      open_keyboard_window();
      break;
    default: break;
  }
}

void cast_from_school(int16_t s) {
  close_choice_dialog();
  play_sound(4);
  // Overrides the mode that closing has just restored, so the ability starts from mode 0 wherever
  // the dialog was opened.
  game_mode = 0;
  const int16_t main = get_main_character();
  // Choosing row 0-5 or 7 of the first school also makes it the default attack spell. In that
  // school the row equals the button number.
  if (main >= 0 && choice_kind == kind_first_school && (s <= 5 || s == 7))
    creatures[main].default_attack_spell = s;
  if (main >= 0) start_using_ability(main, 1, spell_table[s].ability, -1);
  if (party.tutorial_states[1] == 1) party.tutorial_states[1] = 2;
}

void hover_school(int16_t x, int16_t y) {
  const int i = choice_button_at(x, y);
  // A spell the character doesn't know counts as nothing under the cursor, so its description
  // isn't given away.
  choice_hover = i >= 0 && knows_spell(spell_of_button(i)) ? spell_of_button(i) : -1;
}

void text_at(const RECT& window, const RECT& r, const char* s, int16_t mode, int16_t size) {
  draw_text_offset(window, r, s, mode, size, 28, 28, 31);
}

// Draws wrapped and moves r below what was drawn, plus the gap.
void text_then_down(const RECT& window, RECT& r, const char* s, int16_t size, int gap) {
  text_at(window, r, s, 0, size);
  OffsetRect(&r, 0, get_text_line_height() + gap);
}

void draw_preferences(const RECT& window) {
  // Each line is drawn in the row of the same number. The difficulty shown is the party's, not the
  // one in settings.
  const char* const lines[11] = {"Preferences",
                                 label_of(sound_labels, 3, settings.sound_level),
                                 label_of(difficulty_labels, 4, party.difficulty),
                                 "Resolution at Startup:",
                                 label_of(start_mode_labels, 2, settings.always_start_in_mode),
                                 label_of(background_sound_labels, 2, settings.background_sounds_off),
                                 label_of(scroll_labels, 3, settings.scroll_speed),
                                 label_of(graphics_labels, 2, settings.fast_graphics),
                                 "Color Depth at Startup:",
                                 label_of(colour_depth_labels, 3, settings.color_depth),
                                 "Set Keyboard Shortcuts"};
  text_at(window, choice_row_rects[0], lines[0], 1, 20);
  for (int i = 1; i <= 10; i++) text_at(window, choice_row_rects[i], lines[i], 2, 16);
}

void draw_living_tools(const RECT& window) {
  RECT r = text_rect;
  // Stretches the one-line rectangle down to the end of the description box, giving the wrapped
  // paragraphs room.
  r.bottom = description_rect.bottom;
  text_then_down(window, r, choice_text, 14, 10);
  const int16_t main = get_main_character();
  const int16_t have = main >= 0 ? count_items_of_type(creatures[main], living_tool_type) : 0;
  // An invalid object asks for 0 tools here, matching enough_living_tools, which then lets OK
  // close the window.
  const int16_t needed = tool_object_ok() ? get_tools_needed(objects[choice_value]) : 0;
  char line[text_row_width];
  std::snprintf(line, sizeof line,
                "You currently have %d Living Tools, and it would take %d Living Tools to succeed.", have, needed);
  text_then_down(window, r, line, 14, 10);
  text_at(window, r, needed <= 1 ? "Do you use a living tool?" : "Do you use the living tools?", 0, 14);
}

void draw_spell_description(const RECT& window, const creature_record* main) {
  RECT r = description_rect;
  if (choice_hover < 0 || choice_hover >= spell_row_count || !main) {
    text_at(window, r, "Move cursor onto spell button for description.", 0, 12);
    return;
  }
  const int16_t s = choice_hover;
  const int16_t ability = spell_table[s].ability;
  // The ability number is checked before it indexes the library; one out of range shows costs of
  // 0.
  const bool ability_ok = ability >= 0 && ability < scen_type_count;
  const int16_t energy_cost = ability_ok ? scen_library_2.ability_types[ability].ab_energy_cost : 0;
  const int16_t essence_cost = ability_ok ? scen_library_2.ability_types[ability].ab_essence_cost : 0;
  const bool castable = can_cast_spell(s);
  char line[text_row_width];
  // Table 12 holds names from row 1 and descriptions from row 51: spell 12 uses rows 13 and 63.
  text(line, 12, s + 1);
  text_at(window, r, line, 0, 14);
  r.top += 18;
  std::snprintf(line, sizeof line, "Costs %d Energy, %d Essence", energy_cost, essence_cost);
  text_at(window, r, line, 0, 12);
  r.top += 14;
  if (!castable) {
    std::snprintf(line, sizeof line, "Requires skill of %d.", spell_table[s].min_school);
    text_at(window, r, line, 0, 12);
    // Moves the rest down only if the skill line was drawn, so no gap is left for a spell that can
    // be cast.
    r.top += 14;
  }
  r.top += 2;
  text(line, 12, 51 + s);
  text_at(window, r, line, 0, 12);
  r.top += 46;
  r.right -= 40;
  if (knows_spell(s) && !castable) {
    // Energy is tested first, then essence. Skill is the answer for whatever is left, so a
    // character short of both energy and skill is told about the energy.
    const char* reason = main->energy < energy_cost    ? "Can't Cast: Not enough energy."
                         : main->essence < essence_cost ? "Can't Cast: Not enough essence."
                                                        : "Can't Cast: Skill not high enough.";
    text_at(window, r, reason, 0, 12);
  }
}

void draw_school(const RECT& window) {
  const int school = choice_kind - kind_first_school;
  const int16_t m = get_main_character();
  const creature_record* main = m >= 0 ? &creatures[m] : nullptr;
  text_at(window, heading_rect, school_names[school], 0, 16);
  if (main) {
    char line[text_row_width];
    // With three digits in either number the skill is left out, which keeps the line short.
    if (main->energy >= 100 || main->essence >= 100)
      std::snprintf(line, sizeof line, "Energy: %d  Essence: %d", main->energy, main->essence);
    else
      std::snprintf(line, sizeof line, "Skill: %d  Energy: %d  Essence: %d", get_stat(*main, school_stats[school]),
                    main->energy, main->essence);
    RECT r = heading_rect;
    OffsetRect(&r, 0, 21);
    text_at(window, r, line, 0, 12);
  }
  for (int i = 0; i < spells_per_school; i++) {
    const int16_t s = spell_of_button(i);
    // An unknown spell leaves its place empty, so the others keep their position and letter.
    if (!knows_spell(s)) continue;
    // Icons are 50 by 50 and 51 apart, ten to a row, so a school fills one row. Spell 23 is column
    // 3 of row 2: {154, 154, 204, 204}.
    const RECT from = {1 + 51 * (s % 10), 52 + 51 * (s / 10), 51 + 51 * (s % 10), 102 + 51 * (s / 10)};
    if (!can_cast_spell(s)) set_draw_tint(-15, -15, -15);
    draw_graphic_offset(window, dialog_graphic, from, choice_button_rects[i], 1, 0, 0);
    const RECT& b = choice_button_rects[i];
    // The letters run from a to j, with a zero after each to make it a string.
    const char letter[2] = {static_cast<char>('a' + i), 0};
    draw_text_shadowed_offset(window, RECT{b.right - 16, b.bottom - 16, b.right, b.bottom}, letter, 2, 10, 0);
  }
  draw_spell_description(window, main);
}

void draw_new_quest(const RECT& window) {
  RECT r = text_rect;
  r.bottom = description_rect.bottom;
  const int q = choice_value;
  char name[text_row_width];
  // The extra 16 characters leave room for the words put in front of the name.
  char line[text_row_width + 16];
  text(name, 8, q);
  std::snprintf(line, sizeof line, "New Quest: %s", name);
  text_then_down(window, r, line, 14, 10);
  // Each quest has two text rows from 101 on: quest 1 uses 101 and 102, quest 2 uses 103 and 104.
  // The second may be empty and is then skipped along with its gap.
  text(name, 8, 2 * q + 99);
  text_then_down(window, r, name, 10, 10);
  text(name, 8, 2 * q + 100);
  if (name[0]) text_then_down(window, r, name, 10, 10);
  text_at(window, r, "(To see the quests you currently have, open the Journal screen.)", 0, 10);
}

void draw_difficulty(const RECT& window) {
  text_at(window, choice_row_rects[0], "Select Difficulty", 1, 20);
  // The names take rows 2 to 5, and the click handler subtracts the same 2 to get the difficulty.
  for (int d = 0; d < 4; d++) draw_text_offset(window, choice_row_rects[2 + d], difficulty_names[d], 1, 16, 28, 22, 25);
  RECT r = description_rect;
  text_at(window, r, "You can also change the difficulty later on the Game Settings window.", 0, 12);
  r.top += 30;
  if (choice_hover >= 0 && choice_hover < 4) text_at(window, r, difficulty_descriptions[choice_hover], 0, 12);
}

}  // namespace

void open_choice_dialog(int16_t kind, int16_t value) {
  // Kind 1 has no dialog and is refused like a number out of range, before any state changes.
  if (kind < kind_preferences || kind > kind_difficulty || kind == 1) return;
  if (!popup_can_open(window_choice)) return;
  if (!choice_background) load_pict(choice_background, picture_choice_background, 0);
  // Has to be read before the next line replaces it; closing puts it back.
  choice_saved_mode = game_mode;
  game_mode = mode_choice;
  choice_kind = kind;
  choice_value = value;
  choice_hover = -1;
  open_popup_window(window_choice, static_cast<int16_t>(medium_screen_rects[0].right),
                    static_cast<int16_t>(medium_screen_rects[0].bottom), 0, 0);
  if (kind == kind_first_school && party.tutorial_states[0] == 1) {
    party.tutorial_states[0] = 2;
    show_tutorial_help(1, choice_button_rects[0]);
  }
}

void close_choice_dialog() {
  game_mode = choice_saved_mode;
  reset_all_timers();
  // There is no way to cancel the preferences: every route out passes here, saves them and makes
  // the background sounds follow the switch.
  if (choice_kind == kind_preferences) {
    save_settings(&settings, false);
    if (settings.background_sounds_off > 0)
      stop_ambient_sounds();
    else
      choose_ambient_sound();
  }
  clear_help_bubbles();
  close_window(window_choice);
}

void set_choice_dialog_text(const char* text) {
  // Null gives an empty text, and a longer one is cut to 255 characters.
  std::snprintf(choice_text, sizeof choice_text, "%s", text ? text : "");
}

void handle_choice_dialog_click(int16_t x, int16_t y, int16_t key, int16_t hover) {
  if (game_mode != mode_choice) return;
  // The mouse clicks with key -1 and hover 0. A non-zero hover is only a cursor movement, and it
  // returns below before anything can be chosen.
  const bool mouse = key == -1 && hover == 0;
  const bool on_ok = mouse && point_in_rect(x, y, medium_screen_rects[1]);
  if (hover) {
    if (is_school_kind(choice_kind)) {
      hover_school(x, y);
    } else if (choice_kind == kind_difficulty) {
      const int row = choice_row_at(x, y);
      // Row 4, for example, gives 2, the "Hard" description.
      choice_hover = static_cast<int16_t>(row >= 2 && row <= 5 ? row - 2 : -1);
    }
    return;
  }
  // Has to come before the general OK test, where Escape counts as OK and would use up the tools.
  if (choice_kind == kind_living_tools && (key == key_escape || (mouse && point_in_rect(x, y, medium_screen_rects[2])))) {
    play_sound(4);
    close_choice_dialog();
    return;
  }
  // The difficulty's OK button shows the Cancel face: it and Escape go back to the title screen.
  if (choice_kind == kind_difficulty && (on_ok || key == key_escape)) {
    play_sound(4);
    close_choice_dialog();
    screen_mode = screen_title;
    return;
  }
  // For the remaining cases Escape works like OK. In a spell school both just close the window,
  // without casting.
  if (on_ok || key == key_return || key == key_escape) {
    if (choice_kind == kind_living_tools && !enough_living_tools()) {
      // The window stays open: the player can only decline.
      print_line("Living Tools: You don't have enough living tools to succeed.", message_warning);
      return;
    }
    play_sound(4);
    close_choice_dialog();
    // Runs with the window closed and the old mode back, so what the script sets isn't undone by
    // closing.
    if (choice_kind == kind_living_tools) use_living_tools();
    return;
  }
  if (choice_kind == kind_preferences) {
    if (mouse) click_preference_row(choice_row_at(x, y));
    return;
  }
  if (is_school_kind(choice_kind)) {
    // A click is looked up by position and a key by its code: key 103 is button 3. Other keys give
    // -1 and nothing happens.
    const int i = mouse ? choice_button_at(x, y)
                        : (key >= key_first_choice && key < key_first_choice + spells_per_school ? key - key_first_choice
                                                                                                 : -1);
    // Known but uncastable spells stay on show for their description, so the click has to be
    // tested again here.
    if (i >= 0 && can_cast_spell(spell_of_button(i))) cast_from_school(spell_of_button(i));
    return;
  }
  if (choice_kind == kind_difficulty && mouse) {
    const int row = choice_row_at(x, y);
    if (row >= 2 && row <= 5) {
      party.difficulty = static_cast<int16_t>(row - 2);
      close_choice_dialog();
      play_sound(4);
      // Replaces the mode just restored, so the introduction starts from mode 0.
      game_mode = 0;
      start_slideshow(introduction_slideshow);
    }
  }
}

void draw_choice_dialog(const RECT& window_rect) {
  const RECT& window = window_rect;
  const RECT whole = medium_screen_rects[0];
  draw_graphic_offset(window, choice_background, whole, whole, 1, 0, 0);
  // In these kinds the button only leaves without choosing, so it wears the Cancel face.
  const bool ok_cancels = is_school_kind(choice_kind) || choice_kind == kind_difficulty;
  draw_graphic_offset(window, dialog_graphic, ok_cancels ? cancel_source : ok_source, medium_screen_rects[1], 1, 0, 0);
  if (choice_kind == kind_living_tools)
    draw_graphic_offset(window, dialog_graphic, cancel_source, medium_screen_rects[2], 1, 0, 0);
  switch (choice_kind) {
    case kind_preferences: draw_preferences(window); break;
    case kind_living_tools: draw_living_tools(window); break;
    case kind_new_quest: draw_new_quest(window); break;
    case kind_difficulty: draw_difficulty(window); break;
    // The four schools share one drawing function and are caught here together.
    default:
      if (is_school_kind(choice_kind)) draw_school(window);
      break;
  }
}
