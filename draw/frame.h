// One frame of the game: cleared, drawn layer by layer in the order the
// screen mode asks for, and shown.
#pragma once

#include "platform/windows_types.h"

// Draws and shows one whole frame; the main loop calls it when the frame
// deadline has passed.
void draw_frame();
// Shows the finished back buffer; the loading screen calls it between steps.
void present_frame();
// The map part of a frame while exploring and in combat.
void draw_game_area();
void redraw_rect(RECT rect, int flag);

// True while draw_frame runs: drawing routines hold sheet indexes then, so
// nothing may flush the sheet cache under them.
extern bool drawing_frame;
