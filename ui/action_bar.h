// The action bar.
#pragma once

void update_action_buttons();

// A press of button 0-15, or a code (101 instructions, 102 formation, 110
// start or end combat); 1 when the bar took a mouse click.
int click_button_bar(int x, int y, int button);
