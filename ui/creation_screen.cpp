/*
 * Runs one window in three stages: choosing what to make, picking levels for the creation about to
 * be made, and managing a party member that already exists. OK in the first stage leads to the
 * second in the same window; OK in the other two closes the window, which then creates the
 * creature or applies the levels. Essence leaves the main character the moment something is
 * picked, and a snapshot taken on opening lets cancelling give it back. Prices, row drawing and
 * click tests share the same level arrays and the same test for whether a plus would act, so what
 * is shown matches what a click does.
 */
#include "ui/creation_screen.h"

#include <cstdio>

#include "core/geometry.h"
#include "core/groups.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "core/text_tables.h"
#include "creatures/actions.h"
#include "creatures/creature_particles.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "creatures/sfx.h"
#include "draw/anim_state.h"
#include "draw/creature_drawing.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/labels.h"
#include "draw/pictures.h"
#include "draw/screen_particles.h"
#include "draw/sound.h"
#include "ui/character_creation.h"
#include "ui/large_screen.h"
#include "ui/message_area.h"
#include "ui/text_entry.h"
#include "ui/window_slots.h"

int16_t creation_screen_kind = creation_choosing;
int16_t selected_creation = -1;
// Filled for the whole table when the choosing stage opens; drawing and clicks read these stored
// answers instead of testing the statistics again.
int16_t creation_availability[creation_table_size] = {};
int16_t creation_slot = -1;
// The main character's essence before anything was spent. Cancelling, or failing to make the
// creature, writes it back whole instead of adding up refunds.
int16_t essence_at_open = 0;
// Zero for a new creation, so its total includes the base cost. For a managed one it holds the
// base cost, so the total shows just the levels added now.
int16_t cost_at_open = 0;
// Levels bought before this visit; they cannot be sold back here. A new creation starts with
// zeros.
int16_t creation_base_levels[4] = {};
// Levels picked during this visit, on top of the base levels. They reach the creature when the
// window closes with OK.
int16_t creation_added_levels[4] = {};
// Working copy of the managed creature's skill points, so picking levels changes nothing on the
// creature until the levels are kept.
int16_t creation_skill_points = 0;
char creation_help_text[256] = {};

namespace {

constexpr int16_t picture_heading = 150;
constexpr int16_t picture_basic_icons = 137;
constexpr int16_t picture_better_icons = 146;
// The one entry handled outside the basic and better pairs: it has no partner and no row.
constexpr int16_t entry_standing_alone = 30;
constexpr int16_t stat_knows_entry_30 = 95;

const RECT info_rect = {62, 75, 312, 93};
const RECT description_rect = {342, 70, 597, 175};
const RECT name_line_rect = {152, 74, 337, 90};
const RECT party_order_rect = {342, 184, 522, 201};
const RECT up_rect = {520, 184, 560, 203};
const RECT down_rect = {557, 184, 597, 203};
const RECT dismiss_rect = {342, 205, 622, 223};
const RECT base_cost_rect = {538, 207, 601, 237};
const RECT essence_line_rect = {422, 497, 622, 520};
const RECT total_rect = {538, 521, 601, 551};
const RECT help_rect = {46, 573, 500, 638};
const RECT plus_source = {511, 253, 530, 272};
const RECT minus_source = {531, 253, 550, 272};
// Cells for a level bought earlier, a level added now and a level not taken, in that order.
const RECT cell_sources[3] = {{511, 181, 551, 195}, {511, 196, 551, 210}, {511, 211, 551, 225}};

// Decaying creations start with status 22 at 1.
const int16_t decaying_types[5] = {241, 26, 247, 96, 254};

ptk_picture* basic_icons = nullptr;
ptk_picture* better_icons = nullptr;

void set_help(const char* line) { std::snprintf(creation_help_text, sizeof creation_help_text, "%s", line); }
void set_help_row(int row) { text(creation_help_text, 1, row); }

bool in(int16_t x, int16_t y, const RECT& r) { return point_in_rect(x, y, r); }

creature_record* main_character() {
  const int16_t m = get_main_character();
  return m < 0 ? nullptr : &creatures[m];
}

// Guards each use of a slot number as an index, because the slot is -1 until the screen first
// opens.
bool is_party_slot(int16_t n) { return n >= 0 && n < party_slot_count; }

bool managed_is_companion() {
  return creation_screen_kind == creation_managing && is_party_slot(creation_slot) &&
         creatures[creation_slot].joined_party > 0;
}

// Entries below 30 come in pairs, the even one basic and the odd one better. Entry 7 is the better
// form in row 3, and entry 6 the basic form of the same row.
bool is_better(int16_t k) { return k >= 0 && k < entry_standing_alone && k % 2 == 1; }
// Dividing by two gives both entries of a pair the same row. No selection (-1) and entry 30 give
// -1, which matches no row.
int16_t row_of_entry(int16_t k) { return k >= 0 && k < entry_standing_alone ? static_cast<int16_t>(k / 2) : -1; }

const char* binding_word(int16_t k) {
  switch (creation_skill_stats[k]) {
    case 16: return "Battle";
    case 17: return "Magic";
    default: return "Fire";
  }
}

// The help text of an entry that cannot be made, by what stands in the way.
void explain_unavailable(int16_t k, bool better) {
  char line[256];
  // Reads the stored answer, so a caller that has tested again must store the new result first. An
  // entry that can be made leaves the help text alone.
  switch (creation_availability[k]) {
    case creation_skill_too_low:
      std::snprintf(line, sizeof line,
                    better ? "You don't have enough %s Binding skill (you need %d) to pick the better creation type."
                           : "You don't have enough %s Binding skill (you need %d) to make this creation.",
                    binding_word(k), creation_skill_minimums[k]);
      set_help(line);
      break;
    case creation_essence_too_low:
      set_help(better ? "You don't have enough essence to pick the better creation type. You can get rid of a "
                        "different creation to free up essence."
                      : "You don't have enough essence to make this creation. You can get rid of a different "
                        "creation to free up essence.");
      break;
    case creation_not_learned:
      set_help(
          "Nobody has taught you about this creation yet. You learn about creations from Rivaduz you meet in your "
          "travels or by using special, enchanted canisters.");
      break;
    default:
      break;
  }
}

const creature_type_record& type_record(int16_t type) {
  // Static so that the reference returned for a type out of range, such as -1, stays valid after
  // the call.
  static const creature_type_record unused;
  return type >= 0 && type < scen_type_count ? scen_library.creature_types[type] : unused;
}

// The creature type the screen shows: the kind chosen, or the managed creature's.
int16_t shown_type() {
  if (creation_screen_kind == creation_managing)
    return is_party_slot(creation_slot) ? creatures[creation_slot].type : -1;
  return selected_creation >= 0 ? creation_types[selected_creation] : -1;
}

// The first entry that makes the type; -1 none.
int16_t first_entry_of_type(int16_t type) {
  // Several entries could share a type; the lowest index wins, and both the description and the
  // base cost of a managed creature follow from it.
  for (int k = 0; k < creation_table_size; k++)
    if (creation_types[k] == type) return static_cast<int16_t>(k);
  return -1;
}

// The next level must be within the limit and affordable. A new creation is held back by essence
// alone, while a managed one also needs a skill point. The plus is drawn and clicked by this same
// test.
bool plus_would_act(int i) {
  const creature_record* m = main_character();
  // With 2 levels bought and 1 added, the next level is 4, and it is level 4 that has to be paid
  // for.
  const int next = creation_base_levels[i] + creation_added_levels[i] + 1;
  return m && next <= creation_max_level && m->essence >= creation_upgrade_cost(static_cast<int16_t>(i), static_cast<int16_t>(next)) &&
         (creation_screen_kind == creation_improving || creation_skill_points > 0);
}

bool can_move_up() { return count_live_party_before(creation_slot) > 0; }
// With four in the group, the third has two before it and 2 < 3 lets it move down; the last has
// three before it and cannot.
bool can_move_down() { return count_live_party_before(creation_slot) < num_chars_in_group(0) - 1; }

// The cell moved one pixel down, used to place particles; the cells themselves are drawn without
// the shift.
RECT level_cell(int i, int p) {
  RECT r = creation_row_cell_rects[i][p];
  OffsetRect(&r, 0, 1);
  return r;
}

// Moves from choosing to picking levels within the open window, and takes the essence for the
// creation at once. Each early return leaves the stage and the essence unchanged.
void start_making(creature_record& m) {
  // OK with nothing selected falls back to entry 30 when the main character's statistic 95 is
  // above zero.
  if (selected_creation < 0 && get_stat(m, stat_knows_entry_30) > 0) selected_creation = entry_standing_alone;
  if (selected_creation < 0) {
    set_help("Select a creation to make first.");
    return;
  }
  // Entry 30 has no box: it comes only from here, and is made only when it can be.
  if (creation_entry_availability(selected_creation, m.essence) != creation_can_make) {
    // The fresh result is stored first because the explanation is chosen from the table, not from
    // an argument.
    creation_availability[selected_creation] = creation_entry_availability(selected_creation, m.essence);
    explain_unavailable(selected_creation, is_better(selected_creation));
    return;
  }
  set_help_row(51);
  // Must come before the cost is asked for, since the cost counts added levels and would otherwise
  // include those left from an earlier visit.
  for (int i = 0; i < 4; i++) creation_base_levels[i] = creation_added_levels[i] = 0;
  // Two levels of Intelligence come preselected when they can be paid for.
  if (m.essence - creation_essence_cost() >= creation_upgrade_cost(2, 1) + creation_upgrade_cost(2, 2))
    creation_added_levels[2] = 2;
  reset_creature(creatures[creation_slot]);
  // The cost now covers the preselected levels too. With 40 essence, a base cost of 20 and level
  // prices of 3 and 4, the 20 left over covers 7, so 27 is taken and 13 remains.
  m.essence = static_cast<int16_t>(m.essence - creation_essence_cost());
  creation_screen_kind = creation_improving;
  clear_help_bubbles();
  // Finishes one tutorial step and arms the next: 1 marks a step that is waiting and 2 one that is
  // done.
  if (party.tutorial_states[6] == 1) {
    party.tutorial_states[6] = 2;
    party.tutorial_states[7] = 1;
  }
  if (party.tutorial_states[7] == 1) show_tutorial_help(8, creation_row_cell_rects[0][0]);
}

// True when the click was taken.
bool click_kind_boxes(int16_t x, int16_t y) {
  // The plus or minus box works on the selected row alone. It is tested before the main boxes, so
  // it wins wherever the two overlap.
  for (int j = 0; j < creation_row_count; j++) {
    const int16_t basic = static_cast<int16_t>(2 * j), better = static_cast<int16_t>(2 * j + 1);
    if (row_of_entry(selected_creation) != j || !in(x, y, creation_type_rects[j][1])) continue;
    // Here the box acts as a minus and steps back to the basic form.
    if (selected_creation == better) {
      play_sound(1);
      selected_creation = basic;
      return true;
    }
    switch (creation_availability[better]) {
      case creation_can_make:
        play_sound(0);
        selected_creation = better;
        return true;
      case creation_skill_too_low:
      case creation_essence_too_low:
        play_sound(5);
        explain_unavailable(better, true);
        return true;
      // A better form that has not been learned shows no plus, so the click is not taken here and
      // goes on to the main boxes.
      default:
        break;
    }
  }
  for (int j = 0; j < creation_row_count; j++) {
    const int16_t basic = static_cast<int16_t>(2 * j);
    if (!in(x, y, creation_type_rects[j][0])) continue;
    // The selection changes only when the basic form can be made; otherwise the click just
    // explains the obstacle and the earlier selection stays.
    switch (creation_availability[basic]) {
      case creation_can_make:
        play_sound(1);
        selected_creation = basic;
        // The plus is mentioned once the better form has been learned, even if skill or essence
        // still stands in its way; clicking it then explains why.
        set_help(creation_availability[basic + 1] == creation_not_learned
                     ? "Press the OK button to select this creation."
                     : "Press the OK button to select this creation, or press the '+' button to try to make a "
                       "better version.");
        return true;
      case creation_skill_too_low:
        play_sound(1);
        explain_unavailable(basic, false);
        return true;
      case creation_essence_too_low:
        play_sound(5);
        explain_unavailable(basic, false);
        return true;
      default:
        explain_unavailable(basic, false);
        return true;
    }
  }
  return false;
}

// A member that joined is sent away without any essence in return; any other is destroyed for half
// its cost.
void dismiss_or_absorb() {
  const int16_t slot = creation_slot;
  // Closes as a cancel, which drops levels picked in this visit and restores the essence. This has
  // to precede the refund below, or restoring the snapshot would wipe the refund out.
  close_creation_screen(1);
  if (!is_party_slot(slot) || !creature_exists(creatures[slot])) return;
  creature_record& c = creatures[slot];
  if (c.joined_party > 0) {
    print_line("Dismiss Character: It walks off, no doubt to return to where it came from.", message_notice);
    c.attitude = 3;
    c.joined_party = 0;
    if (c.character_id == 20) {
      store_doder_revar(slot, 0);
      set_sdf(101, 11, 1);
    } else if (c.character_id == 40) {
      store_doder_revar(slot, 1);
      set_sdf(101, 12, 1);
    }
    remove_dead_creature(c, true);
    return;
  }
  // The window is already closed by now, so a refusal also ends the visit and its picked levels
  // are lost.
  if (c.status_levels[status_charmed] > 0) {
    print_line("Absorb Creation: You can't absorb a charmed creation.", message_warning);
    return;
  }
  play_sound(170);
  // Worked out while the creature is still intact, before the damage below.
  const int16_t cost = get_creation_essence_cost(c);
  make_sfx_on_thing(slot, 6, 16, 1);
  damage_creature(c, 10000, damage_physical, 0, true, true);
  creature_record* m = main_character();
  // Whole-number division rounds the refund down: a cost of 25 gives back 12.
  if (m) restore_energy_essence(*m, 0, static_cast<int16_t>(cost / 2), true);
}

// True when the click was taken.
bool click_managing(int16_t x, int16_t y) {
  if (in(x, y, up_rect) && can_move_up()) {
    // Moving in the order can change the creature's slot, so the returned slot replaces the old
    // one and the screen keeps following it.
    creation_slot = move_in_party_order(creation_slot, -1, creation_help_text, sizeof creation_help_text);
    return true;
  }
  if (in(x, y, down_rect) && can_move_down()) {
    creation_slot = move_in_party_order(creation_slot, 1, creation_help_text, sizeof creation_help_text);
    return true;
  }
  if (in(x, y, dismiss_rect)) {
    dismiss_or_absorb();
    return true;
  }
  if (in(x, y, name_line_rect)) {
    play_sound(15);
    open_text_entry(game_mode, 0, 0);
    return true;
  }
  return false;
}

// Each row is tested for help, minus and plus in turn, so one click may do more than one of these
// where the rectangles overlap. Essence moves at once in both directions.
void click_statistic_rows(int16_t x, int16_t y) {
  creature_record* m = main_character();
  if (!m) return;
  const RECT window = get_window_rect(window_creation);
  for (int i = 0; i < 4; i++) {
    const int16_t stat = static_cast<int16_t>(i);
    if (in(x, y, creation_row_rects[i])) {
      play_sound(197);
      set_help_row(55 + i);
    }
    // Minus needs an added level, so levels from earlier visits are never refunded.
    if (in(x, y, creation_row_right_rects[i]) && creation_added_levels[i] > 0) {
      set_help_row(55 + i);
      // Cells count from 0 and levels from 1, so the topmost level sits one cell lower: base 1 and
      // added 2 give cell 2. It has to be found before the count drops.
      const RECT cell = level_cell(i, creation_base_levels[i] + creation_added_levels[i] - 1);
      burst_screen_particles_in_rect_at(window.left, window.top, cell, 1022, 20, 0, 32, 0, 50, 17);
      creation_added_levels[i]--;
      // Priced after the count has dropped, so the plus one names the level just removed. From
      // base 1 and added 2 that is level 3, and the refund equals what was paid for it.
      const int16_t price =
          creation_upgrade_cost(stat, static_cast<int16_t>(creation_base_levels[i] + creation_added_levels[i] + 1));
      m->essence = static_cast<int16_t>(m->essence + price);
      // Skill points come back only for an existing creature; a new one is paid for in essence
      // alone.
      if (creation_screen_kind == creation_managing) creation_skill_points++;
    }
    if (in(x, y, creation_row_left_rects[i]) && plus_would_act(i)) {
      // Taken before the count rises, so the price, the test that allowed the click and the
      // particles all refer to the same new level.
      const int16_t level = static_cast<int16_t>(creation_base_levels[i] + creation_added_levels[i] + 1);
      m->essence = static_cast<int16_t>(m->essence - creation_upgrade_cost(stat, level));
      creation_added_levels[i]++;
      set_help_row(55 + i);
      const location p = rect_center(level_cell(i, level - 1));
      burst_screen_particles_at_offset(window, p.x, p.y, 600, 1021, -20, 20, 64, 0, 30, 9);
      burst_screen_particles_at_offset(window, p.x, p.y, 600, 1021, -20, -20, 64, 0, 30, 9);
      if (creation_screen_kind == creation_managing) creation_skill_points--;
    }
  }
}

// Holds a level between 1 and 32767 before it is narrowed: 0 becomes 1 and 40000 becomes 32767.
int16_t held_level(int value) { return static_cast<int16_t>(value < 1 ? 1 : value > 32767 ? 32767 : value); }

// Runs after the window has closed with OK and the essence has already been taken. Both refusals
// therefore put the whole amount back before returning.
void make_creation(creature_record& m) {
  const int16_t k = selected_creation;
  const int16_t type = creation_types[k];
  bool kind_in_party = false;
  // Another creature of a kind already in the party adds no new kind, so the limit of six does not
  // apply to it.
  for (int n = 0; n < party_slot_count; n++)
    if (creature_exists(creatures[n]) && creatures[n].type == type) kind_in_party = true;
  if (!kind_in_party && count_party_kinds() >= 6) {
    print_line("Make Creation: You can only have at most six different types of", message_warning);
    print_line("  creature in your group.", message_warning);
    m.essence = essence_at_open;
    return;
  }
  // Placed near the main character and into the slot chosen on opening, which the rest of this
  // method then fills in.
  if (!create_summoned_creature(m.position.point.x, m.position.point.y, type, creation_slot, 1)) {
    print_line("Make Creation: Not enough room near your character.", message_warning);
    m.essence = essence_at_open;
    return;
  }
  creature_record& c = creatures[creation_slot];
  run_creature_animation(m.number, 5, 1, 50);
  play_sound(161);
  for (int n = 0; n < 30; n++) add_particle_pattern(creation_slot, 10, 5, 1, 0);
  c.skill_points = 2;
  set_motion_speed(c.position, m.position.speed);
  c.facing = m.facing;
  start_anim(c.anim, now_ms, 6, 9, 0, 0, 400);

  // Taken wide and held: a high binder skill never wraps the level, the
  // experience or a statistic.
  const int16_t skill = get_stat(m, creation_skill_stats[k]);
  const int16_t knowledge = get_stat(m, creation_ability_stats[k]);
  // A base level of 5 with knowledge 1 and skill 4 gives level 10, and so 9000 experience below.
  const int16_t level = held_level(type_record(type).cr_base_level + knowledge + skill);
  c.level = level;
  const int experience = (level - 1) * 1000;
  // Capped while still a wide integer, because the cast to 16 unsigned bits would otherwise wrap.
  c.experience = static_cast<uint16_t>(experience > max_experience ? max_experience : experience);
  for (int i = 0; i < 4; i++) {
    // The base levels of a new creation are zero, so the added levels are all it has. A later
    // visit reads them back as its base levels.
    c.bought_levels[i] = creation_added_levels[i];
    // Half the level is added to the levels bought: 2 bought at level 10 give 2 + 5 = 7, before
    // the limits are applied.
    const int value = creation_added_levels[i] + level / 2;
    c.statistics[i] = static_cast<int16_t>(value < 1 ? 1 : value > max_stat_value ? max_stat_value : value);
  }
  // Comes after the level and statistics it is worked out from, and before the healing that fills
  // the creature up.
  recompute_creature_maxima(c);
  heal_creature(c, 500, false);
  restore_energy_essence(c, 500, 500, false);
  for (int16_t t : decaying_types)
    if (type == t) c.status_levels[status_decay] = 1;

  char name[cr_name_length + 1];
  std::snprintf(name, sizeof name, "%s", type_record(type).cr_name);
  print_formatted_color("Make Creation: ", name, " successfully created!", "", -1, "", message_notice);
  print_formatted_color("  Level bonus for binder skill: +", "", "", "", skill, ".", message_notice);
  print_formatted_color("  Level bonus for knowledge of ability: +", "", "", "", knowledge, ".", message_notice);
  // Essence was taken as levels were picked, so the difference from the snapshot is the base cost
  // plus all levels kept.
  print_formatted_color("  Essence used: ", "", "", "", static_cast<int16_t>(essence_at_open - m.essence),
                        ". (Essence is gone until the creation is dead/absorbed.)", message_notice);
  if (party.tutorial_states[7] == 1) party.tutorial_states[7] = 2;
}

// Applies the picked levels to the existing creature on OK. The essence is already paid, so just
// levels, statistics and skill points change here.
void keep_improvements() {
  creature_record& c = creatures[creation_slot];
  if (!creature_exists(c)) return;
  for (int i = 0; i < 4; i++) {
    c.bought_levels[i] = static_cast<int16_t>(c.bought_levels[i] + creation_added_levels[i]);
    alter_creature_stat(c, static_cast<int16_t>(i), creation_added_levels[i], false, true);
    // Each added level costs one point, in step with the working copy: 3 points and two added
    // levels leave 1.
    c.skill_points = static_cast<int16_t>(c.skill_points - creation_added_levels[i]);
  }
  recompute_creature_maxima(c);
}

// --- drawing ---

constexpr int16_t ink_r = 28, ink_g = 28, ink_b = 31;

void ink(const RECT& window, const RECT& r, const char* s, int16_t mode, int16_t size) {
  draw_text_offset(window, r, s, mode, size, ink_r, ink_g, ink_b);
}

void ink_number(const RECT& window, const RECT& r, const char* format, int value, int16_t mode, int16_t size) {
  char line[96];
  std::snprintf(line, sizeof line, format, value);
  ink(window, r, line, mode, size);
}

void red_ink(const RECT& window, const RECT& r, const char* s) { draw_text_offset(window, r, s, 2, 14, 31, 20, 20); }

RECT moved(RECT r, int dx, int dy) {
  OffsetRect(&r, dx, dy);
  return r;
}

// An entry of -1 leaves an empty frame. The vertical shift lets the choosing stage place the same
// box 6 pixels higher.
void draw_description(const RECT& window, int16_t entry, int dy) {
  const RECT box = moved(description_rect, 0, dy);
  draw_box_frame(window, box, 0.75f);
  if (entry < 0) return;
  char line[text_row_width];
  // Descriptions start at row 1 of the table, so entry 0 reads row 1 and entry 30 reads row 31.
  text(line, 1, entry + 1);
  RECT inside = box;
  InflateRect(&inside, -3, -3);
  ink(window, inside, line, 0, 12);
}

void draw_help(const RECT& window) {
  draw_box_frame(window, help_rect, 0.75f);
  RECT inside = help_rect;
  InflateRect(&inside, -3, -3);
  ink(window, inside, creation_help_text, 0, 12);
}

// One box stands for both forms of a pair and shows the better one while that is selected. An
// unlearned basic form leaves just the empty frame.
void draw_kind_box(const RECT& window, int j) {
  const RECT& box = creation_type_rects[j][0];
  const int16_t basic = static_cast<int16_t>(2 * j), better = static_cast<int16_t>(2 * j + 1);
  const bool selected_here = row_of_entry(selected_creation) == j;
  const RECT frame = large_screen_rects[4];
  RECT to = {0, 0, frame.right - frame.left, frame.bottom - frame.top};
  // The frame keeps its own size and is centred on the box, so the two need not match.
  center_rect_in_rect(to, box);
  OffsetRect(&to, -1, 0);
  if (selected_here) {
    // The tint follows the animation pulse, which makes the selected frame throb.
    set_draw_tint(static_cast<int16_t>(-15 - anim_pulse / 16), 0, 0);
    draw_graphic_offset(window, interface_graphic, frame, to, 1, 2, 0);
  } else {
    draw_graphic_offset(window, interface_graphic, frame, to, 1, 0, 0);
  }
  if (creation_availability[basic] != creation_not_learned) {
    // The sheet holds five pictures a row at a pitch of 87 by 106. Row 7 is in column 2 of the
    // second line, giving the rectangle 175, 107, 261, 212.
    const RECT cell = {1 + 87 * (j % 5), 1 + 106 * (j / 5), 87 + 87 * (j % 5), 106 + 106 * (j / 5)};
    // A form that is learned but out of reach is drawn at a quarter strength. The state is reset
    // right after, so the cost and level text stay fully visible.
    if (creation_availability[basic] != creation_can_make) set_draw_alpha(0.25f);
    draw_graphic_offset(window, selected_creation == better ? better_icons : basic_icons, cell, box, 1, 0, 0);
    reset_draw_state();
    const int16_t shown = selected_creation == better ? better : basic;
    char line[64];
    RECT r = {box.left + 2, box.bottom - 28, box.right, box.bottom};
    std::snprintf(line, sizeof line, "Cost: %d", creation_essence_costs[shown]);
    draw_text_shadowed_offset(window, r, line, 0, 12, 0);
    OffsetRect(&r, 0, 12);
    std::snprintf(line, sizeof line, "Level: %d", type_record(creation_types[shown]).cr_base_level);
    draw_text_shadowed_offset(window, r, line, 0, 12, 0);
  }
  // The sign depends on the better form being learned, not on its being affordable, so a click can
  // still explain what is lacking.
  if (selected_here && creation_availability[better] != creation_not_learned)
    draw_graphic_offset(window, dialog_graphic, selected_creation == better ? minus_source : plus_source,
                        creation_type_rects[j][1], 1, 0, 0);
}

void draw_choosing(const RECT& window, const creature_record& m) {
  if (selected_creation < 0) {
    ink(window, info_rect, "Select a creation type.", 2, 12);
    ink_number(window, moved(info_rect, 0, 14), "Your Essence: %d", m.essence, 2, 12);
  } else {
    const creature_type_record& t = type_record(creation_types[selected_creation]);
    ink(window, info_rect, t.cr_name, 2, 14);
    RECT r = moved(info_rect, 12, 16);
    ink_number(window, r, "Base Level: %d", t.cr_base_level, 2, 12);
    OffsetRect(&r, 0, 14);
    ink_number(window, r, "Your Essence: %d", m.essence, 2, 12);
    OffsetRect(&r, 0, 14);
    ink_number(window, r, "Base Essence Cost: %d", creation_essence_costs[selected_creation], 2, 12);
  }
  draw_description(window, selected_creation, -6);
  const char* headings[3] = {"Fire Creations", "Battle Creations", "Magic Creations"};
  for (int h = 0; h < 3; h++) {
    // Boxes 0, 5 and 10 begin the three groups, and each heading sits 24 pixels above the first
    // box of its group.
    RECT r = creation_type_rects[5 * h][0];
    r.top -= 24;
    r.right += 50;
    ink(window, r, headings[h], 2, 14);
  }
  for (int j = 0; j < creation_row_count; j++) draw_kind_box(window, j);
  draw_help(window);
}

// Takes its name and level from the type record, because there is no creature yet to ask.
void draw_improving_heading(const RECT& window, const creature_record& m) {
  draw_box_frame(window, base_cost_rect, 0.75f);
  ink_number(window, moved(base_cost_rect, 12, 2), "%d", creation_base_cost(), 2, 24);
  draw_frame_edge_strip(window, {50, 234, 571, 237}, 0.75f);
  ink(window, {429, 212, 592, 232}, "Base Cost:", 2, 16);
  const creature_type_record& t = type_record(shown_type());
  ink(window, name_line_rect, t.cr_name, 2, 14);
  RECT r = moved(name_line_rect, 12, 18);
  ink_number(window, r, "Base Level: %d", t.cr_base_level, 2, 12);
  OffsetRect(&r, 0, 11);
  ink_number(window, r, "Your Essence: %d", m.essence, 2, 12);
  OffsetRect(&r, 0, 14);
  ink_number(window, r, "Base Essence Cost: %d", creation_base_cost(), 2, 12);
  draw_description(window, selected_creation, 0);
}

void draw_managing_heading(const RECT& window, const creature_record& c) {
  draw_frame_edge_strip(window, {50, 236, 601, 237}, 0.75f);
  ink(window, name_line_rect, c.name, 2, 16);
  char line[96];
  RECT r = moved(name_line_rect, 11, 21);
  // From level 10 the label is shortened to make up for the extra digit. The points shown are the
  // working copy, so they fall as levels are picked.
  std::snprintf(line, sizeof line, c.level >= 10 ? "Level: %d  Skill Pts: %d" : "Level: %d   Skill Points: %d", c.level,
                creation_skill_points);
  ink(window, r, line, 2, 12);
  OffsetRect(&r, 0, 16);
  std::snprintf(line, sizeof line, "Health: %d/%d", c.health, c.max_health);
  ink(window, r, line, 2, 12);
  const char* stat_formats[4] = {"Strength: %d", "Dexterity: %d", "Intelligence: %d", "Endurance: %d"};
  for (int i = 0; i < 4; i++) {
    OffsetRect(&r, 0, 16);
    ink_number(window, r, stat_formats[i], get_stat(c, i), 2, 12);
  }
  OffsetRect(&r, 0, 16);
  ink_number(window, r, "Experience: %d", c.experience, 2, 12);
  OffsetRect(&r, 0, 16);
  ink_number(window, r, "Total Essence Used: %d", get_creation_essence_cost(c), 2, 12);
  // A type that no entry makes gives -1, which leaves the description box empty.
  draw_description(window, first_entry_of_type(c.type), 0);
  red_ink(window, party_order_rect, "Change Party Order:");
  // The words appear under the same conditions that the click handler tests, so a visible word is
  // one that works.
  if (can_move_up()) red_ink(window, up_rect, "Up");
  if (can_move_down()) red_ink(window, down_rect, "Down");
  red_ink(window, dismiss_rect, c.joined_party > 0 ? "Dismiss (Send back home)" : "Absorb (Destroy & gain essence)");
}

// Serves both a new creation and a managed creature; a companion that joined gets the cells and
// signs but no price boxes.
void draw_statistic_rows(const RECT& window) {
  const char* names[4] = {"Strength", "Dexterity", "Intelligence", "Endurance"};
  const bool companion = managed_is_companion();
  for (int i = 0; i < 4; i++) {
    const int16_t stat = static_cast<int16_t>(i);
    const int base = creation_base_levels[i], added = creation_added_levels[i];
    ink(window, creation_row_rects[i], names[i], 2, 14);
    ink_number(window, moved(creation_row_rects[i], 120, 3), "Essence cost: %d",
               creation_upgrade_cost(stat, static_cast<int16_t>(base + added + 1)), 2, 12);
    for (int p = 0; p < creation_max_level; p++) {
      // With 2 bought and 1 added, cells 0 and 1 show bought levels, cell 2 the added one and the
      // rest stay empty.
      const RECT& source = p < base ? cell_sources[0] : p < base + added ? cell_sources[1] : cell_sources[2];
      draw_graphic_offset(window, dialog_graphic, source, creation_row_cell_rects[i][p], 1, 0, 0);
    }
    if (added > 0) draw_graphic_offset(window, dialog_graphic, minus_source, creation_row_right_rects[i], 1, 4, 0);
    if (plus_would_act(i)) draw_graphic_offset(window, dialog_graphic, plus_source, creation_row_left_rects[i], 1, 4, 0);
    // A companion's levels cost no essence, so there is no price to show.
    if (companion) continue;
    const RECT& wide = creation_row_wide_rects[i];
    int price = 0;
    // Adds up just the levels picked now: base 2 and added 2 sum the prices of levels 3 and 4.
    for (int n = 1; n <= added; n++) price += creation_upgrade_cost(stat, static_cast<int16_t>(base + n));
    draw_box_frame(window, wide, 0.75f);
    ink_number(window, moved(wide, 12, 2), "%d", price, 2, 24);
    ink(window, {488, 275 + 63 * i, 600, 295 + 63 * i}, "Cost:", 2, 14);
    draw_frame_edge_strip(window, {50, wide.bottom - 3, wide.right - 30, wide.bottom}, 0.75f);
  }
}

void draw_totals(const RECT& window, const creature_record& m) {
  draw_help(window);
  ink_number(window, essence_line_rect, "Your Essence: %d", m.essence, 2, 14);
  if (managed_is_companion()) return;
  RECT box = total_rect;
  InflateRect(&box, 4, 4);
  draw_box_frame(window, box, 0.75f);
  // For a managed creature the base cost cancels out, while for a new one it is part of the total
  // because nothing was subtracted on opening.
  const int total = creation_essence_cost() - cost_at_open;
  // A total of three digits starts 6 pixels further left to stay inside its box.
  ink_number(window, moved(total_rect, total >= 100 ? 6 : 12, 2), "%d", total, 2, 24);
  ink(window, {437, 526, 600, 546}, "Total cost:", 2, 14);
}

}  // namespace

// Reports the first obstacle in the order knowledge, skill, essence, so an entry that was never
// learned is never reported as too expensive. Without a main character, or with an index out of
// range, it counts as not learned.
int16_t creation_entry_availability(int16_t k, int16_t essence) {
  const creature_record* m = main_character();
  if (!m || k < 0 || k >= creation_table_size) return creation_not_learned;
  if (get_stat(*m, creation_ability_stats[k]) < creation_ability_minimums[k]) return creation_not_learned;
  if (get_stat(*m, creation_skill_stats[k]) < creation_skill_minimums[k]) return creation_skill_too_low;
  if (essence < creation_essence_costs[k]) return creation_essence_too_low;
  return creation_can_make;
}

// The price every level cost builds on. A managed creature is priced by the first entry that makes
// its type, a new one by the selected entry; a companion, or a type with no entry, costs 0.
int16_t creation_base_cost() {
  if (!is_party_slot(creation_slot)) return 0;
  if (creation_screen_kind == creation_managing) {
    const creature_record& c = creatures[creation_slot];
    if (c.joined_party > 0) return 0;
    const int16_t k = first_entry_of_type(c.type);
    return k < 0 ? 0 : creation_essence_costs[k];
  }
  return selected_creation >= 0 && selected_creation < creation_table_size ? creation_essence_costs[selected_creation]
                                                                            : 0;
}

// The first argument is unnamed because the price is the same for all four statistics; it depends
// on the base cost and the level alone. A companion pays skill points only.
int16_t creation_upgrade_cost(int16_t, int16_t level) {
  if (managed_is_companion()) return 0;
  return creation_level_price(creation_base_cost(), level);
}

// The base cost plus each level added in this visit. With a base cost of 20, base level 1 and 2
// added, it is 20 plus the prices of levels 2 and 3; levels bought earlier are not counted.
int16_t creation_essence_cost() {
  int cost = creation_base_cost();
  for (int i = 0; i < 4; i++)
    for (int n = 1; n <= creation_added_levels[i]; n++)
      cost += creation_upgrade_cost(static_cast<int16_t>(i), static_cast<int16_t>(creation_base_levels[i] + n));
  return static_cast<int16_t>(cost);
}

// Sets up one of two visits: making a creature for an empty slot, or managing the one in it. Each
// check that fails returns before the window opens and before the mode changes.
void open_creation_screen(int16_t previous_mode, int16_t manage, int16_t creature) {
  if (!no_window_open() || !is_party_slot(creature)) return;
  creature_record* m = main_character();
  if (!m || !popup_can_open(window_creation)) return;
  if (manage == 0) {
    // The slot must be free for the creation to go into.
    if (creature_exists(creatures[creature])) return;
    creation_screen_kind = creation_choosing;
    selected_creation = -1;
    bool learned = false, makeable = false;
    // Runs through the whole table even once something makeable is found, because the boxes later
    // read each stored answer.
    for (int k = 0; k < creation_table_size; k++) {
      creation_availability[k] = creation_entry_availability(static_cast<int16_t>(k), m->essence);
      learned = learned || creation_availability[k] != creation_not_learned;
      makeable = makeable || creation_availability[k] == creation_can_make;
    }
    if (!learned) {
      print_line("Create Creature: You haven't learned to make any creations yet.", message_warning);
      print_line("  (You can learn to make creatures later in the tutorial.)", message_warning);
      return;
    }
    if (!makeable) {
      print_line("Create Creature: You don't have enough essence or Binding skill to", message_warning);
      print_line("  create any of your creatures. Return to town to get more essence, or", message_warning);
      print_line("  spend some skill points on your Binding skills.", message_warning);
      return;
    }
    set_help_row(50);
    // Loaded only for choosing and only if absent; closing the window frees them.
    if (!basic_icons) load_pict(basic_icons, picture_basic_icons, 0);
    if (!better_icons) load_pict(better_icons, picture_better_icons, 0);
  } else {
    const creature_record& c = creatures[creature];
    if (!creature_exists(c)) return;
    creation_screen_kind = creation_managing;
    creation_skill_points = c.skill_points;
    for (int i = 0; i < 4; i++) {
      // Bought levels become the fixed base, and the added ones start at zero so nothing is owed
      // yet.
      creation_base_levels[i] = c.bought_levels[i];
      creation_added_levels[i] = 0;
    }
    set_help_row(52);
  }
  // Must be taken before any essence is spent, since it is what cancelling restores.
  essence_at_open = m->essence;
  creation_slot = creature;
  shared_previous_mode = previous_mode;
  load_large_screen_background();
  open_popup_window(window_creation, large_screen_width, large_screen_height, 0, 0);
  // Needs the stage, the slot and the zeroed levels set above, because the cost is worked out from
  // them.
  cost_at_open = creation_screen_kind == creation_managing ? creation_essence_cost() : 0;
  game_mode = mode_creation;
  clear_help_bubbles();
  if (party.tutorial_states[5] == 1) {
    party.tutorial_states[5] = 2;
    party.tutorial_states[6] = 1;
  }
  if (party.tutorial_states[6] == 1 && creation_screen_kind == creation_choosing)
    show_tutorial_help(7, creation_type_rects[0][0]);
}

// Every way out of the screen ends here. The window is gone before the creature is made or
// improved, and a call in another mode does nothing.
void close_creation_screen(int16_t cancel) {
  if (game_mode != mode_creation) return;
  game_mode = mode_none;
  reset_all_timers();
  close_window(window_creation);
  clear_help_bubbles();
  free_pict(basic_icons);
  free_pict(better_icons);
  creature_record* m = main_character();
  // The choosing stage has spent nothing and made nothing, so there is nothing to undo or keep.
  if (creation_screen_kind == creation_choosing || !m) return;
  if (cancel) {
    // One assignment undoes the base cost and all picked levels, whatever order they were bought
    // in.
    m->essence = essence_at_open;
    // Type -1 marks the slot as empty again, so the abandoned creation leaves nothing behind in
    // the party.
    if (creation_screen_kind == creation_improving) creatures[creation_slot].type = -1;
  } else if (creation_screen_kind == creation_improving) {
    make_creation(*m);
  } else {
    keep_improvements();
  }
  clear_help_bubbles();
}

void handle_creation_screen_click(int16_t x, int16_t y, int16_t key) {
  if (game_mode != mode_creation) return;
  creature_record* m = main_character();
  if (large_screen_ok(x, y, key)) {
    play_sound(5);
    // OK while choosing goes on to the levels and keeps the window open; in the other stages it
    // accepts and closes.
    if (creation_screen_kind == creation_choosing && m)
      start_making(*m);
    else
      close_creation_screen(0);
    return;
  }
  if (large_screen_cancel(x, y, key)) {
    play_sound(5);
    close_creation_screen(1);
    return;
  }
  // OK and Cancel above also answer to keys; everything below needs a real mouse position.
  if (key != -1) return;
  if (creation_screen_kind == creation_choosing) {
    click_kind_boxes(x, y);
    return;
  }
  // Managing has extra controls that get the first chance at the click; what they do not take goes
  // to the statistic rows.
  if (creation_screen_kind == creation_managing && click_managing(x, y)) return;
  click_statistic_rows(x, y);
}

void draw_creation_screen(const RECT& window_rect) {
  const RECT& window = window_rect;
  draw_large_screen_frame(window, picture_heading, 38, 34);
  const creature_record* m = main_character();
  if (!m) return;
  if (creation_screen_kind == creation_choosing) {
    draw_choosing(window, *m);
    return;
  }
  if (!is_party_slot(creation_slot)) return;
  creature_record& c = creatures[creation_slot];
  if (creation_screen_kind == creation_improving) {
    // The creation does not exist yet: its portrait is drawn from the kind chosen.
    c.type = shown_type();
    draw_creature_icon(c, window, 1);
    // The borrowed type is taken back straight after drawing, so outside this call the slot still
    // counts as empty.
    c.type = -1;
    draw_improving_heading(window, *m);
  } else {
    draw_creature_icon(c, window, 1);
    draw_managing_heading(window, c);
  }
  // Both later stages share the rows and totals; only the heading above them differs.
  draw_statistic_rows(window);
  draw_totals(window, *m);
}
