// The dispatch of polled keys and mouse buttons while playing.
#pragma once

// Tab held while playing: name labels instead of help bubbles.
extern bool show_button_labels;

void handle_play_input();
