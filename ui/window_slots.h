// The window slots of the game screen and the screen pattern.
//
// Every popup screen is built the same way:
//   open (the game_mode in effect, its own arguments): refuse unless its mode test
//     passes (most need no_window_open); remember the game_mode in
//     shared_previous_mode; load its pictures; set its own game_mode; then
//     open_popup_window (its id, the width and height of its size class, 0, 0).
//   close: game_mode = the remembered mode; reset_all_timers (); free its pictures;
//     close_window (its id).
//   click (x, y, key): window-relative x, y and key -1 for a mouse click; keys come
//     with x = y = 0 (Return 100, Escape 101 unless the screen says otherwise).
//   draw (window rect): in screen pixels from the rect.
// A popup takes clicks only while game_mode is its own.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

struct window_slot_record {
  int16_t active = 0;  // 1 shown and taking input; a hidden slot still owns its id
  int16_t id = -1;     // window id; -1 a free slot
  RECT rect{-1, -1, -1, -1};
};

constexpr int window_slot_count = 30;
// Popups take the first free slot from 15 up; a higher slot lies on top.
constexpr int first_popup_slot = 15;
extern window_slot_record screen_window_slots[window_slot_count];

// Window ids.
constexpr int16_t window_roster_header = 0;  // 1-8: the party panels, creature slot id - 1
constexpr int16_t window_map_frame = 10;
constexpr int16_t window_automap = 11;
constexpr int16_t window_action_bar = 15;
constexpr int16_t window_save_load = 20;
constexpr int16_t window_inventory = 21;
constexpr int16_t window_item_info = 22;
constexpr int16_t window_how_many = 23;
constexpr int16_t window_confirm = 24;
constexpr int16_t window_text_entry = 25;
constexpr int16_t window_game_menu = 26;
constexpr int16_t window_choice = 27;
constexpr int16_t window_creation = 28;
constexpr int16_t window_character = 29;
constexpr int16_t window_stats = 30;
constexpr int16_t window_talk = 31;
constexpr int16_t window_journal = 32;
constexpr int16_t window_shop = 33;
constexpr int16_t window_spell_choice = 34;
constexpr int16_t window_world_map = 36;
constexpr int16_t window_slideshow = 37;
constexpr int16_t window_keyboard = 38;

// game_mode values of the screens, and the modes that are not windows.
constexpr int16_t mode_none = 0;
constexpr int16_t mode_target_friend = 2;  // 1-5 count as targeting
constexpr int16_t mode_target_any = 3;
constexpr int16_t mode_target_attack = 4;
constexpr int16_t mode_inventory = 10;
constexpr int16_t mode_how_many = 12;
constexpr int16_t mode_creation = 14;
constexpr int16_t mode_new_character = 15;
constexpr int16_t mode_skill_points = 16;
constexpr int16_t mode_stats = 17;
constexpr int16_t mode_talk = 18;
constexpr int16_t mode_game_menu = 19;
constexpr int16_t mode_confirm = 20;
constexpr int16_t mode_save = 21;
constexpr int16_t mode_load = 22;
constexpr int16_t mode_item_info = 23;
constexpr int16_t mode_text_entry = 24;
constexpr int16_t mode_choice = 25;
constexpr int16_t mode_journal = 26;
constexpr int16_t mode_shop = 27;
constexpr int16_t mode_slideshow = 28;
constexpr int16_t mode_spell_choice = 30;
constexpr int16_t mode_map_follows_pointer = 31;
constexpr int16_t mode_roster_follows_pointer = 32;
constexpr int16_t mode_keyboard = 33;

// The three size classes, relative to the window's top left: [0] the size,
// [1] OK, [2] Cancel, then a few fixed areas of particular screens.
extern const RECT small_screen_rects[4];   // 365 x 225; [3] text area
extern const RECT medium_screen_rects[3];  // 446 x 464
extern const RECT large_screen_rects[6];   // 658 x 682; [3] heading area
constexpr int16_t small_screen_width = 365;
constexpr int16_t small_screen_height = 225;
constexpr int16_t medium_screen_width = 446;
constexpr int16_t medium_screen_height = 464;
constexpr int16_t large_screen_width = 658;
constexpr int16_t large_screen_height = 682;

// The one game_mode most popups remember while open and give back on closing.
extern int16_t shared_previous_mode;

// Screen rectangle tables, window-relative, filled once by init_screen_rects.
extern RECT item_slot_rects[62];  // 0-13 equipment, 14-49 pack, 50-61 ground or container
extern const POINT equip_slot_points[14];
extern RECT item_use_rects[50];
extern RECT creation_row_rects[4];
extern RECT creation_row_cell_rects[4][12];
extern RECT creation_row_left_rects[4];
extern RECT creation_row_right_rects[4];
extern RECT creation_row_wide_rects[4];
extern RECT creation_type_rects[15][2];  // [0] the box, [1] its button
extern RECT skill_row_rects[28][6];
extern RECT character_line_rects[7];
extern RECT stats_skill_rects[69];
extern RECT talk_portrait_rect;
extern RECT game_menu_button_rects[10];
extern RECT choice_row_rects[14];
extern RECT choice_button_rects[10];
extern RECT journal_row_rects[28];
extern RECT save_info_rects[6];
extern RECT save_slot_rects[20][2];
extern RECT shop_row_rects[24][5];
extern RECT spell_button_rects[40];
extern RECT keyboard_row_rects[54];
// Relative to the action bar window; filled by init_button_rects.
extern RECT action_button_rects[16];

void init_screen_windows();
void init_screen_rects();
void init_button_rects();
void init_cursors();
void init_script_data();
// Restarts every game timer, and the ones kept in the creature, object, effect
// and missile records, from the current tick count.
void reset_all_timers();
// An empty hook, called where the interface changes as a whole.
void note_interface_change();
// screen_center from screen_rect, at the start of every frame.
void compute_screen_center();
// Places the fixed windows of the game screen; every frame.
void layout_screen_windows();

// Centres a popup of that size (moved by dx, dy) in the first free slot 15-29;
// with none free nothing happens.
void open_popup_window(int16_t id, int16_t width, int16_t height, int16_t dx, int16_t dy);
// Whether open_popup_window would find a slot: an opener that cannot place
// its window refuses instead of setting its mode.
bool popup_slot_free();
// Asked by every opener before it sets its mode: false (and nothing opens)
// while the window is open already, or when no slot is free, which the
// message area says.
bool popup_can_open(int16_t id);
// Whether any slot holds the id.
bool window_is_open(int16_t id);
// Frees every slot holding the id.
void close_window(int16_t id);
// The rect of the first slot holding the id, active or not; (0, 0, 0, 0) for none.
RECT get_window_rect(int16_t id);

// Every open window, by id, from slot 0 up.
void draw_screen_windows();
// A left click in screen pixels offered to the windows, topmost first; true when taken.
bool click_screen_windows(int16_t x, int16_t y);
bool alt_click_screen_windows(int16_t x, int16_t y);
bool hover_screen_windows(int16_t x, int16_t y);
// A shown window holds the point.
bool point_on_screen_window(int16_t x, int16_t y);

// A screen's illustration (picture whole at 44, 40), its OK button and four
// lines of instructions, relative to the window rect and moved by dx, dy.
void draw_instruction_box(RECT window, const char* line1, const char* line2, const char* line3,
                          const char* line4, int16_t picture, int16_t dx, int16_t dy);

void shut_down_interface();
