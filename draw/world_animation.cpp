#include "draw/world_animation.h"

#include "core/modes.h"
#include "core/party.h"
#include "ui/action_bar.h"
#include "ui/choice_dialog.h"
#include "ui/talk_screen.h"

namespace {

constexpr int16_t choice_new_quest = 7;

// The first quest still new becomes known and gets its notice; one a second,
// only in play with no window open (not over the title screen or world map).
void announce_one_new_quest() {
  if (!no_window_open()) return;
  for (int16_t q = 0; q < quest_count; ++q) {
    if (party.quest_state[q] != 1) continue;
    party.quest_state[q] = 2;
    open_choice_dialog(choice_new_quest, q);
    return;
  }
}

}  // namespace

// Not built yet: the pack sparkles of the inventory.
void run_animation_tick() {
  count_down_button_presses();
  step_talk_fade();
}

// Not built yet: the status auras of the one-second tick.
void run_second_tick() { announce_one_new_quest(); }
