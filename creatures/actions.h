// Creature actions: turning toward a point and stopping what a creature does.
#pragma once
#include <cstdint>

// Turns the creature toward a map point; nothing when the point is the
// centre of its box.
void face_point(int16_t creature, int32_t x, int32_t y);
// Action state 0, the animation idle, no walk running on to a rest frame.
void stop_creature_action(int16_t creature);
