// Drawing of creatures: the animated sprite on the map with its shadow and
// selection ring, the combat health bar, and the leader's light halo.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

struct creature_record;

// pass 0 the full drawing, 1 the targeting highlight (drawn again
// additively; the caller sets the tint), 3 the combat overlay.
void draw_creature(const creature_record& creature, int16_t pass);
void draw_leader_halo(const creature_record& creature);
// The creature's first frame in a panel frame: mode 0 the main character's
// panel, 2 a creation's.
void draw_creature_small_icon(const creature_record& creature, const RECT& window, int16_t mode,
                              int16_t draw_mode);
// The large portrait of the character, creation, statistics and talk screens.
void draw_creature_icon(const creature_record& creature, const RECT& window, int16_t position_flag);

// The sheet column of an animation frame (exposed for checking).
int16_t creature_frame_column(const creature_record& creature, int16_t frames_in_sheet, bool dazed_pose);

// The map view's debug-label mode: the creature's slot number, action state,
// animation type and target in four white lines from the top of its screen
// box, when that box lies inside the screen.
void draw_creature_debug_label(const creature_record& creature);
