/*
 * Runs the title: a logo, then art, then a live scene of walking creatures, zaps and buttons.
 * title_counter is the clock that chooses the phase; animate_title_screen advances it and, once
 * the scene is reached, moves everything by one step, while draw_title_screen only reads that
 * state. Positions are kept relative to the title's corner and shifted by title_origin for
 * drawing, and clicks are shifted the other way. enter_title_screen must come first, as it loads
 * the pictures and places the buttons; leave_title_screen frees the title's own pictures and
 * starts play.
 */
#include "ui/title_screen.h"

#include <algorithm>
#include <cmath>

#include "core/campaign_file.h"
#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/start_play.h"
#include "core/timers.h"
#include "draw/draw_layer.h"
#include "draw/draw_list.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "draw/screen_particles.h"
#include "draw/sound.h"
#include "script/data_scripts.h"
#include "ui/character_creation.h"
#include "ui/choice_dialog.h"
#include "ui/journal_screen.h"
#include "ui/save_load_screen.h"
#include "ui/slideshow.h"
#include "ui/window_slots.h"

int16_t title_counter = 0;
// Counts scene steps from 0 to 9999 and sets the rhythm of spawning, zaps, movement and fades.
int16_t title_step = 0;
location title_origin;
RECT title_button_rects[title_button_count];
// Cells in the buttons picture. Entries 2 and 3 are empty and missing from shown_title_buttons, so
// they are neither drawn nor clicked.
const RECT title_button_faces[title_button_count] = {
    {1, 1, 258, 46}, {1, 47, 258, 92}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {259, 1, 516, 46}, {259, 47, 516, 92}, {259, 93, 516, 140}, {259, 141, 516, 186}};
int16_t hovered_title_button = -1;
title_walker_record title_walkers[title_walker_count];
const title_walker_kind_record title_walker_kinds[title_walker_kind_count] = {
    {11, 60, 61, 10}, {12, 48, 42, 10}, {13, 47, 66, 10}, {16, 48, 52, 10}, {17, 48, 42, 10},
    {18, 48, 62, 6},  {19, 53, 42, 10}, {73, 77, 78, 10}, {75, 67, 67, 10}, {85, 71, 91, 10},
    {79, 54, 48, 10}, {86, 48, 52, 10}, {88, 60, 80, 10}, {95, 66, 68, 10}, {97, 67, 71, 10},
    {96, 92, 60, 10}, {98, 62, 60, 10}, {99, 74, 60, 10}};
// The current frame of the zap at each place, 0 to 10, or -1 while it is idle.
int16_t title_zaps[title_zap_count] = {-1, -1, -1, -1};
// An x of -1 marks a free entry; zap_mark_fades holds the fade of the mark at the same index.
location zap_marks[zap_mark_count];
int16_t zap_mark_fades[zap_mark_count];
// A request for one walker, set by a click on the spawn area and dropped after the next scene step
// whether or not a walker came.
char force_title_spawn = 0;
const RECT title_spawn_area = {612, 806, 673, 846};
const RECT title_zap_places[title_zap_count] = {
    {140, 588, 185, 665}, {339, 445, 384, 522}, {857, 445, 902, 522}, {1059, 585, 1104, 662}};
ptk_picture* title_buttons_picture = nullptr;
ptk_picture* title_background_picture = nullptr;
ptk_picture* title_zap_picture = nullptr;
ptk_picture* title_walker_pictures[title_walker_kind_count] = {};

// The buttons that have a face, in the order a click or key looks for them.
static const int16_t shown_title_buttons[] = {0, 1, 4, 5, 6, 7};
// The chance in percent of a new walker, by how many walk already.
static const int16_t spawn_chances[title_walker_count] = {100, 75, 50, 40, 35, 25, 20, 15};
// Indexed by facing. Facings four apart are exact opposites, such as 1 with (-3, -2) and 5 with
// (3, 2), and walk relies on that to turn round.
static const int16_t walk_steps[8][2] = {{0, -4}, {-3, -2}, {-4, 0}, {-3, 2},
                                         {0, 4},  {3, 2},   {4, 0},  {3, -2}};
// The sheet row for each facing. Facings 5 to 7 reuse rows 3 to 1, whose directions differ only in
// left and right; draw_walker flips the picture for them.
static const int16_t facing_rows[8] = {0, 1, 2, 3, 4, 3, 2, 1};
constexpr int zap_frame_width = 58;
constexpr int zap_last_frame = 10;

static RECT make_rect(int left, int top, int right, int bottom) {
  RECT r;
  SetRect(&r, left, top, right, bottom);
  return r;
}

static RECT title_rect() {
  RECT r = make_rect(0, 0, title_width, title_height);
  OffsetRect(&r, title_origin.x, title_origin.y);
  return r;
}

// The scene works in title coordinates; this shift belongs to drawing only and must be applied
// once.
static RECT to_screen(RECT r) {
  OffsetRect(&r, title_origin.x, title_origin.y);
  return r;
}

// The strip of a rect's lowest `height` pixels: where a walker's feet are.
static RECT feet_of(const RECT& r, int height) { return make_rect(r.left, r.bottom - height, r.right, r.bottom); }

static int walker_count() {
  int n = 0;
  for (const title_walker_record& w : title_walkers)
    if (w.kind >= 0) n++;
  return n;
}

// A slot is free when its kind is below 0, so this relies on the default record having such a
// kind.
static void free_walker(title_walker_record& w) { w = title_walker_record(); }

// Loads only the pictures that are still missing, so entering again does not load them twice. It
// clears zaps and marks but leaves title_counter and the walkers as they are.
void enter_title_screen() {
  if (!title_buttons_picture) load_pict(title_buttons_picture, 158, 0);
  if (!medium_screen_background) load_pict(medium_screen_background, 140, 0);
  if (!small_screen_background) load_pict(small_screen_background, 141, 0);
  if (!large_screen_background) load_pict(large_screen_background, 143, 0);
  if (!title_zap_picture) load_pict(title_zap_picture, 1470, 0);
  if (!title_background_picture) load_pict(title_background_picture, 145, 0);
  // A kind's picture number comes from its base: 11 gives 10 * 11 + 1001 = 1111.
  for (int kind = 0; kind < title_walker_kind_count; kind++)
    if (!title_walker_pictures[kind])
      load_pict(title_walker_pictures[kind], static_cast<int16_t>(10 * title_walker_kinds[kind].base + 1001), 0);
  for (int i = 0; i < title_button_count; i++) {
    const RECT& face = title_button_faces[i];
    // Places go by index, so the empty buttons 2 and 3 leave a gap. Button 4 lands at top 550 and,
    // with its 257 by 45 face, covers (510, 550) to (767, 595).
    const int top = 350 + 50 * i;
    title_button_rects[i] = make_rect(510, top, 510 + rect_width(face), top + rect_height(face));
  }
  for (location& mark : zap_marks) mark = {-1, 0};
  for (int16_t& fade : zap_mark_fades) fade = 0;
  for (int16_t& zap : title_zaps) zap = -1;
  title_origin.x = (rect_width(screen_rect) - title_width) / 2;
  title_origin.y = (rect_height(screen_rect) - title_height) / 2;
  read_tick_count_now();
  reset_all_timers();
  screen_mode = screen_title;
  stop_ambient_sounds();
}

// Frees the buttons, background, zap and walker pictures, but not the three window backgrounds,
// which other windows draw too. The scenario data and campaign header are loaded before
// start_playing, which receives loaded unchanged.
void leave_title_screen(int16_t loaded) {
  free_pict(title_buttons_picture);
  free_pict(title_background_picture);
  free_pict(title_zap_picture);
  for (title_walker_record& w : title_walkers) free_walker(w);
  for (ptk_picture*& sheet : title_walker_pictures) free_pict(sheet);
  load_scenario_data();
  read_campaign_header();
  note_interface_change();
  start_playing(loaded);
}

// Appearing and dying walkers block the area too, as only the kind is tested.
static bool spawn_area_clear() {
  for (const title_walker_record& w : title_walkers)
    if (w.kind >= 0 && rects_overlap(w.rect, title_spawn_area)) return false;
  return true;
}

static void spawn_walker() {
  for (title_walker_record& w : title_walkers) {
    if (w.kind >= 0) continue;
    w.kind = random_range(1, 0, title_walker_kind_count - 1);
    const title_walker_kind_record& kind = title_walker_kinds[w.kind];
    w.fade = 0;
    w.state = walker_appearing;
    w.frame = 0;
    // Right edge and feet are fixed and the size extends left and up, so all kinds stand on the
    // same spot: a 60 by 61 kind gets (617, 774) to (677, 835). This overlaps title_spawn_area, so
    // the next walker waits until this one has moved off.
    w.rect = make_rect(677 - kind.width, 835 - kind.height, 677, 835);
    w.facing = random_range(1, 0, 7);
    play_sound_with_volume(107, 100);
    return;
  }
}

// Every 64 steps a new walker gets its chance: certain in an empty scene, 40 percent with three
// walking. A forced spawn skips the wait and the chance but still needs a clear area and a free
// slot.
static void run_spawning() {
  if (title_counter < title_spawn_start) return;
  const int count = walker_count();
  // The count is compared before spawn_chances is indexed; with all slots taken the index would
  // lie past the table.
  if ((title_step % 64 == 0 || force_title_spawn) && spawn_area_clear() && count < title_walker_count &&
      (force_title_spawn || random_range(1, 0, 100) <= spawn_chances[count]))
    spawn_walker();
}

static void run_zaps() {
  // Running zaps advance before new ones start, so a zap started here keeps frame 0 for this step.
  for (int16_t& zap : title_zaps)
    if (zap >= 0 && ++zap > zap_last_frame) zap = -1;
  // Tried every third step for each idle place, and likelier the more walkers there are. With one
  // walker or none the roll can never be low enough; with eight, rolls 0 to 6 out of 0 to 300
  // start a zap.
  for (int16_t& zap : title_zaps)
    if (zap < 0 && title_step % 3 == 0 && random_range(1, 0, 300) < walker_count() - 1) {
      zap = 0;
      play_sound_with_volume(178, 70);
    }
}

// Puts the mark at the middle of the walker's bottom edge. When all entries are in use the new
// mark is dropped.
static void add_zap_mark(const RECT& r) {
  for (int i = 0; i < zap_mark_count; i++)
    if (zap_marks[i].x == -1) {
      zap_marks[i] = {(r.left + r.right) / 2, r.bottom};
      zap_mark_fades[i] = 12;
      return;
    }
}

// A zap strikes during every step it runs, not only its first. Walkers already dying are passed
// over, or each further step would add another mark; those still appearing can be struck.
static void run_strikes() {
  for (int z = 0; z < title_zap_count; z++) {
    if (title_zaps[z] < 0) continue;
    for (title_walker_record& w : title_walkers)
      if (w.kind >= 0 && w.state != walker_dying && rects_overlap(feet_of(w.rect, 40), title_zap_places[z])) {
        w.state = walker_dying;
        add_zap_mark(w.rect);
      }
  }
}

// Horizontal distance counts half, so the oval reaches 490 pixels to each side of (643, 618) but
// 245 up and down. The middle of the rect is tested, not the feet.
static bool inside_walking_oval(const RECT& r) {
  const double cx = (r.left + r.right) / 2;
  const double cy = (r.top + r.bottom) / 2;
  return std::sqrt((cx - 643) * (cx - 643) * 0.25 + (cy - 618) * (cy - 618)) <= 245;
}

// Walkers step onto each other only when they stood apart, so two that already
// overlap can still move apart.
static bool steps_onto_another(int self, const RECT& moved) {
  const RECT now_feet = feet_of(title_walkers[self].rect, 30);
  const RECT moved_feet = feet_of(moved, 30);
  for (int i = 0; i < title_walker_count; i++) {
    // Any other used slot is an obstacle, whether its walker is appearing, walking or dying.
    if (i == self || title_walkers[i].kind < 0) continue;
    const RECT other = feet_of(title_walkers[i].rect, 30);
    if (rects_overlap(moved_feet, other) && !rects_overlap(now_feet, other)) return true;
  }
  return false;
}

// Tries the step on a copy of the rect. If it would leave the oval or tread on another walker, the
// walker stays put and turns round, so its next try leads back the way it came. Now and then it
// picks a random facing first.
static void walk(int self) {
  title_walker_record& w = title_walkers[self];
  if (random_range(1, 0, 64) == 16) w.facing = random_range(1, 0, 7);
  RECT moved = w.rect;
  OffsetRect(&moved, walk_steps[w.facing][0], walk_steps[w.facing][1]);
  if (!inside_walking_oval(moved) || steps_onto_another(self, moved))
    w.facing = static_cast<int16_t>((w.facing + 4) % 8);
  else
    w.rect = moved;
}

static void move_walkers() {
  for (title_walker_record& w : title_walkers)
    if (w.kind >= 0 && w.state == walker_walking)
      w.frame = static_cast<int16_t>((w.frame + 1) % title_walker_kinds[w.kind].frames);
  // The call comes on even steps only, so this holds on every second call. Twelve fade steps take
  // 48 scene steps, for walkers and marks alike.
  const bool fade_step = title_step % 4 == 0;
  for (int i = 0; fade_step && i < zap_mark_count; i++)
    if (zap_marks[i].x != -1 && --zap_mark_fades[i] <= 0) zap_marks[i] = {-1, 0};
  for (int i = 0; i < title_walker_count; i++) {
    title_walker_record& w = title_walkers[i];
    if (w.kind < 0) continue;
    // A walker fades in to 12, then walks; a struck one fades down from whatever it had reached
    // and its slot is freed at 0.
    if (w.state == walker_appearing) {
      if (fade_step && ++w.fade >= 12) w.state = walker_walking;
    } else if (w.state == walker_walking) {
      walk(i);
    } else if (fade_step && --w.fade <= 0) {
      free_walker(w);
    }
  }
}

// The counter jumps from 96 to the art and from 1136 to the scene, then rests at title_counter_end
// while title_step carries the scene on. Zaps run before strikes, so a new zap can hit in the same
// step.
void animate_title_screen() {
  if (title_counter < title_counter_end) {
    title_counter++;
    if (title_counter == 96) title_counter = title_art_start;
    if (title_counter == 1136) title_counter = title_screen_start;
  }
  if (title_counter < title_screen_start) return;
  run_spawning();
  force_title_spawn = 0;
  run_zaps();
  run_strikes();
  if (title_step % 2 == 0) move_walkers();
  // 10000 is a multiple of 4, so the two-step and four-step rhythms pass the wrap unbroken.
  title_step = static_cast<int16_t>((title_step + 1) % 10000);
}

static void draw_walker(const title_walker_record& w) {
  const title_walker_kind_record& kind = title_walker_kinds[w.kind];
  RECT shadow = rect_to_origin(glow_rects[5]);
  const RECT feet = to_screen(w.rect);
  center_rect_in_rect(shadow, feet);
  // Centred on the walker first, then lowered so that its bottom edge lies 16 pixels below the
  // feet.
  OffsetRect(&shadow, 0, feet.bottom + 16 - shadow.bottom);
  draw_glow_sprite(shadow, 5, 0.8f, -31, -31, -31);
  const int column = w.frame, row = facing_rows[w.facing];
  // Cells are one pixel apart with a one pixel margin. For a 48 by 42 kind, frame 2 in row 1 is
  // (99, 44) to (147, 86).
  const RECT cell = make_rect(1 + (kind.width + 1) * column, 1 + (kind.height + 1) * row,
                              1 + (kind.width + 1) * column + kind.width, 1 + (kind.height + 1) * row + kind.height);
  set_draw_alpha(w.fade < 12 ? w.fade / 12.0f : 1.0f);
  draw_graphic(title_walker_pictures[w.kind], cell, feet, 1, 0, w.facing >= 4 ? 1 : 0);
  reset_draw_state();
}

// Draws from back to front: background, marks, walkers, zaps, buttons. Drawing state changed for a
// walker or zap is reset at once, so the next picture does not inherit its alpha.
static void draw_title_scene() {
  draw_graphic(title_background_picture, make_rect(0, 0, title_width, title_height), title_rect(), 0, 0, 0);
  for (int i = 0; i < zap_mark_count; i++) {
    const location& mark = zap_marks[i];
    if (mark.x == -1) continue;
    RECT glow = rect_to_origin(glow_rects[5]);
    OffsetRect(&glow, mark.x - 16, mark.y - 25);
    draw_glow_sprite(to_screen(glow), 5, 0.8f * std::min<int16_t>(zap_mark_fades[i], 12) / 12.0f, 0, -31, -31);
  }
  // Bands of 20 pixels by the feet, so those in front are drawn over those behind.
  for (int band = 0; band < title_height; band += 20)
    for (const title_walker_record& w : title_walkers) {
      if (w.kind < 0 || w.rect.bottom < band || w.rect.bottom >= band + 20) continue;
      // A dying walker on its last fade step is left out, though its slot is still in use.
      if (w.state == walker_dying && w.fade <= 1) continue;
      draw_walker(w);
    }
  for (int z = 0; z < title_zap_count; z++) {
    if (title_zaps[z] < 0) continue;
    // Frames start 58 pixels apart and are 57 wide: frame 2 covers 117 to 174.
    const int left = 1 + zap_frame_width * title_zaps[z];
    const RECT cell = make_rect(left, 1, left + zap_frame_width - 1, 70);
    RECT to = rect_to_origin(cell);
    center_rect_in_rect(to, title_zap_places[z]);
    OffsetRect(&to, 15, -30);
    set_draw_alpha(0.7f);
    draw_graphic(title_zap_picture, cell, to_screen(to), 1, 6, 0);
    reset_draw_state();
  }
  for (int16_t b : shown_title_buttons)
    draw_graphic(title_buttons_picture, title_button_faces[b], to_screen(title_button_rects[b]), 0, 0, 0);
  // The hovered face is drawn a second time over the first, with a tint that follows anim_pulse.
  if (hovered_title_button >= 0 && hovered_title_button < title_button_count) {
    const int16_t t = static_cast<int16_t>((-anim_pulse / 2) / 8);
    set_draw_tint(0, t, t);
    draw_graphic(title_buttons_picture, title_button_faces[hovered_title_button],
                 to_screen(title_button_rects[hovered_title_button]), 1, 2, 0);
    reset_draw_state();
  }
}

// The fades count 32 steps from the start of their phase (0, 1000, 2000), so each
// runs smoothly from its first step to its last.
void draw_title_screen() {
  if (title_counter < title_art_start) {
    const int f = (title_counter - title_logo_start) % 32;
    // Fades in over 32 steps, holds for 32 and fades out over 32; at counter 80, f is 16 and the
    // alpha 0.5.
    draw_title_logo(title_counter < 32 ? f / 32.0f : title_counter < 64 ? 1.0f : (32 - f) / 32.0f);
  } else if (title_counter < title_screen_start) {
    const int art = title_counter - title_art_start;
    const int f = art % 32;
    // From art step 128 until the counter jumps at 1136, nothing is drawn here.
    if (art < 128) draw_title_art(art < 32 ? f / 32.0f : art >= 96 ? (32 - f) / 32.0f : 1.0f);
  } else {
    draw_title_scene();
    // The title fades in from black; the logo and the art fade by their own alpha.
    const int f = (title_counter - title_screen_start) % 32;
    // A black cover that thins out: 8 steps in, it still has an alpha of 0.75.
    if (title_counter < title_spawn_start) fill_rect(screen_rect, 0, 0, 0, (32 - f) / 32.0f);
  }
}

static void press_title_button(int16_t button) {
  play_sound(119);
  switch (button) {
    case 0:
      open_character_screen(0, 0);
      break;
    case 1:
      open_save_load_screen(0, 1);
      break;
    case 4:
      open_choice_dialog(0, 0);
      break;
    case 5:
      open_journal(0, 2);
      break;
    case 6:
      // The line is selected after the journal is opened; button 5 opens the same journal without
      // a selection.
      open_journal(0, 2);
      select_journal_line(3);
      break;
    case 7:
      quit_flag = 1;
      wait_ms(1000);
      break;
    default:
      break;
  }
}

// Serves both pointer movement (hover set) and clicks or keys. Before the scene, a click or key
// skips straight to its start, fade-in included, and does nothing else; movement is ignored.
void handle_title_click(int16_t x, int16_t y, int16_t key, int16_t hover) {
  const int tx = x - title_origin.x, ty = y - title_origin.y;
  if (title_counter < title_screen_start) {
    if (!hover) title_counter = title_screen_start;
    return;
  }
  int16_t button = -1;
  // Key 100 plus the button's index presses it, so 104 is button 4; a key and a click share this
  // search and the first match wins.
  for (int16_t b : shown_title_buttons)
    if (key == 100 + b || point_in_rect(tx, ty, title_button_rects[b])) {
      button = b;
      break;
    }
  if (hover) {
    // Sound and sparkles come only when the pointer reaches a different button, not on each
    // movement within it, and only in game_mode 0.
    if (button >= 0 && button != hovered_title_button && game_mode == 0) {
      play_sound(233);
      // Speeds, life and flags as the skill buttons' sparkles (1021: a gold star).
      burst_screen_particles_in_rect_at(title_origin.x, title_origin.y, title_button_rects[button], 1021, 20, 0, 32, 0,
                                        20, 17);
    }
    hovered_title_button = button;
    return;
  }
  if (button >= 0) {
    press_title_button(button);
    return;
  }
  if (point_in_rect(tx, ty, title_spawn_area)) {
    force_title_spawn = 1;
    return;
  }
  // A click on an idle zap place starts its zap by hand; one already running is not restarted.
  for (int z = 0; z < title_zap_count; z++)
    if (title_zaps[z] < 0 && point_in_rect(tx, ty, title_zap_places[z])) {
      title_zaps[z] = 0;
      play_sound_with_volume(178, 100);
    }
}

// Runs one step at once with title_step 0, which meets all the step tests, so spawning and fading
// get their turn straight away. title_counter is not set back, so the logo and art do not replay.
void restart_title_animation() {
  title_step = 0;
  animate_title_screen();
}
