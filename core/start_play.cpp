/*
 * Prepares the shared game state for play. Both kinds of start reset the clocks and build the draw
 * list; a new game also clears the stores, readies the main character and enters the first zone.
 */
#include "core/start_play.h"

#include "core/automap.h"
#include "core/journal.h"
#include "core/main_loop.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/stored_items.h"
#include "core/timers.h"
#include "core/zone_entry.h"
#include "creatures/creature_record.h"
#include "creatures/damage.h"
#include "creatures/statistics.h"
#include "draw/draw_list.h"
#include "draw/labels.h"
#include "ui/window_slots.h"

// The slot numbers are written once a run, when play first starts.
static bool slots_numbered = false;

void start_playing(int16_t loaded) {
  now_ms = get_tick_count();
  frame_deadline = now_ms;
  scroll_deadline = now_ms;
  if (!slots_numbered) {
    compute_screen_center();
    // Each record's number equals its array index.
    for (int16_t i = 0; i < creature_count; i++) creatures[i].number = i;
    for (int16_t j = 0; j < object_count; j++) objects[j].number = j;
    slots_numbered = true;
  }
  // Skipped for a saved game, whose load replaces this state afterwards.
  if (!loaded) {
    clear_stored_zone_items();
    clear_automap_store();
    clear_journal();
    creature_record& main_character = creatures[0];
    recompute_creature_maxima(main_character);
    heal_creature(main_character, 500, false);
    restore_energy_essence(main_character, 500, 500, false);
    // Starts at 1 to keep the main character in slot 0.
    for (int i = 1; i < creature_count; i++) reset_creature(creatures[i]);
    party.coins = 100;
    screen_mode = screen_exploring;
    game_mode = 0;
  }
  // Read again because the set-up above took time.
  now_ms = get_tick_count();
  if (!loaded) {
    enter_zone(0, 1);
    // Taken after enter_zone, so the hint uses the character's tile in the new zone.
    const location& tile = creatures[0].position.tile;
    set_tutorial_hint(
        "Welcome to Kestrival 5! These messages will pop up to help you learn to play the game. "
        "Select your character by clicking on it. Click on a spot on the ground to walk there.",
        tile.x, tile.y, 2);
  }
  build_draw_list();
}
