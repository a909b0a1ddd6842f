// The world animation step and the interface's animation and one-second ticks.
#pragma once

void run_animation_tick();
void run_second_tick();
