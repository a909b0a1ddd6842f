// The dispatch of polled keys and mouse buttons while playing.
#pragma once

void handle_play_input();
