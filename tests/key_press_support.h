// Keys pressed as a player presses them, through the real input step on the
// headless backend.
#pragma once
#include <initializer_list>

#include "platform/headless.h"
#include "ui/key_state.h"
#include "ui/play_input.h"

// Forgets every key and makes the first poll, which sees no key as new.
inline void start_key_input() {
  ptk_headless_release_all_keys();
  reset_key_state();
  handle_play_input();
}

inline void stop_key_input() {
  ptk_headless_release_all_keys();
  reset_key_state();
}

// One input step with these keys down, then one with none.
inline void press_keys(std::initializer_list<int> down) {
  for (int key : down) ptk_headless_set_key(key, true);
  handle_play_input();
  ptk_headless_release_all_keys();
  handle_play_input();
}
