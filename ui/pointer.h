// The pointer, hover help and the game's own cursor. The system pointer stays
// hidden; every frame ends with one of nine 32 x 32 pointer pictures, or the
// item carried on the pointer, drawn at the mouse.
#pragma once
#include <cstdint>

// Pointer pictures: cell k of cursor_graphic is (33 k + 1, 1)-(33 k + 33, 33).
constexpr int16_t cursor_act = 0;              // a creature to act on, a door
constexpr int16_t cursor_attack = 1;           // a hostile creature in reach, hand weapon
constexpr int16_t cursor_plain = 2;            // nothing special
constexpr int16_t cursor_cannot_stand = 3;     // combat: ground the active character can't stand on
constexpr int16_t cursor_self = 4;             // combat: the active character itself
constexpr int16_t cursor_unused = 5;           // no rule shows it
constexpr int16_t cursor_out_of_reach = 6;     // a hostile creature out of sight or reach
constexpr int16_t cursor_far_attack = 7;       // in reach, a weapon of item type 87 or higher
constexpr int16_t cursor_far_out_of_reach = 8;  // out of reach, the same weapon
constexpr int16_t cursor_kinds = 9;
// Item types from this number up are the weapons that get the pointers 7 and 8.
constexpr int16_t first_far_weapon_type = 87;

// The picture chosen in the current frame, set anew by every update_game_cursor.
extern int16_t cursor_kind;

void handle_mouse_hover();
// Chooses the pointer for the mouse position and draws it last in the frame.
void update_game_cursor();
// The choice alone, for a pointer at screen point (x, y); drops the carried
// item when the main character is gone.
int16_t choose_cursor_kind(int x, int y);
