#include "draw/world_animation.h"

#include "ui/action_bar.h"

// Not built yet: the talk window's cross-fade and the pack sparkles of the
// inventory; only the action bar's press flashes run down.
void run_animation_tick() { count_down_button_presses(); }

// Not built yet: the status auras and the quest notices of the one-second tick.
void run_second_tick() {}
