// Not built yet: abilities and attacks are not started, and the walks of an
// attack (beside the target, away from it) are never ordered.
#include "creatures/attacks.h"

void start_using_ability(int16_t, int16_t, int16_t, int16_t) {}
void perform_player_attack(int16_t) {}
void fire_ability_at_target(int16_t) {}
void perform_ai_attack(int16_t) {}
void begin_attack_action(int16_t, int16_t, int16_t, int16_t) {}
bool move_next_to_target(int16_t, int16_t) { return false; }
bool move_away_from(int16_t, int16_t, int16_t, bool) { return false; }
