// Combat mode, rounds and turns.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

struct creature_record;

// The creature whose combat turn it is; -1 none, and always -1 outside combat.
extern int16_t active_char;
// Creature numbers in the order they act this round; -1 ends the list.
extern int16_t combat_order[130];
// Index in combat_order of the next creature to consider.
extern int16_t combat_order_pos;
// Peace was pressed with an enemy in sight: combat ends when the round ends.
extern bool end_combat_requested;
// Actions tried in the active creature's turn that started nothing.
extern int16_t ai_action_tries;
// Rounds built since combat began; read by tests and the log of a fight.
extern int32_t combat_round_count;

// The main loop's combat work of one loop step.
void combat_step();
// True when the party has no live main character.
bool main_character_missing();
// True while an action, a missile or an effect of combat is still running;
// false while a window is open over the map.
bool actions_in_progress();
// The same, counting only creatures the main character sees or party members.
bool visible_actions_in_progress();
// Spends the rest of the creature's turn.
void end_creature_turn(int16_t creature);
// A party member in use has a clear sight line from the centre of its box to
// the rectangle's centre or, with corners set, to one of the points just
// outside its four corners.
bool party_can_see_rect(const RECT& rect, bool corners);
// A party member sees the centre of the target's map box; never an empty box.
bool party_can_see_char(int16_t target);
// The least gap between the target's box and a live party member's; 32000
// when the target does not exist.
int16_t dist_party_to_char(int16_t target);
// A live creature hostile to the main character, seen by the party, within 1792.
bool enemy_in_sight();
// Enters combat mode; with check set it refuses while an effect is running.
void start_combat(bool check);
// The Peace button.
void request_end_combat();
void end_combat_mode(bool silent);
// Ends a round and begins the next.
void start_new_round();
// Makes the next creature of the order the active one.
void next_active_character();
void center_on_active_if_needed();
// A computer-controlled active creature tries one action.
void run_ai_action();
// The creature's action points for a new round.
void start_creature_turn(int16_t creature);
// What a burden of encumbrance leaves of a budget: 1000 less a level, but at
// least 2000, and never more than the budget was.
int16_t encumbered_points(int16_t points, int16_t burden);
void spend_action_points(int16_t creature, int16_t amount);
int16_t get_action_points(int16_t creature);
// Level / 2 + Dexterity + 2 x Quick Action + Luck / 2.
int16_t get_initiative(const creature_record& creature);
// Re-centres the view on party member n (0-7) when it is near or beyond the window's edge.
void scroll_view_to_char(int16_t n);
