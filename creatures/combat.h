// Combat mode, rounds and turns.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

// The creature whose combat turn it is; -1 none.
extern int16_t active_char;

void combat_step();
// True when the party has lost its main character.
bool main_character_missing();
// True while an action, a missile or an effect of combat is still running.
bool actions_in_progress();
// Spends the rest of the creature's turn.
void end_creature_turn(int16_t creature);
// A party member in use has a clear sight line from the centre of its box to
// the rectangle's centre or, with corners set, to one of the points just
// outside its four corners.
bool party_can_see_rect(const RECT& rect, bool corners);
// A party member sees the centre of the target's map box; never an empty box.
bool party_can_see_char(int16_t target);
// Enters combat mode; with check set it refuses while an effect is running.
void start_combat(bool check);
// The Peace button.
void request_end_combat();
void spend_action_points(int16_t creature, int16_t amount);
int16_t get_action_points(int16_t creature);
// Re-centres the view on party member n (0-7) when it is near or beyond the window's edge.
void scroll_view_to_char(int16_t n);
