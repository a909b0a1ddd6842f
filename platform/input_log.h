// Input logs, a developer's means of replaying a session: the keys, mouse
// buttons and pointer moves of a run with their times on the tick count,
// written as text, and played back on a virtual clock in place of the
// player's input, so that the same log gives the same game.
//
// A log, one event a line ('#' starts a comment):
//   kestrival5 input log 1
//   seed 2000000           the tick count at the start (the game seeds its draws from it)
//   120 mouse 510 276      milliseconds after the start, pointer at (510, 276)
//   130 left down          left or right mouse button, down or up
//   400 key 13 down        a key by its Windows virtual-key code (1-255)
//   900 frame first_talk   save the last finished frame as first_talk.png
//   950 end                the last line: the log is over
// Times never go back.
#pragma once
#include <cstdint>

// KV5_RECORD=FILE writes this run's input to FILE; KV5_REPLAY=FILE plays FILE
// instead of the player's input (its frames go to the folder KV5_REPLAY_FRAMES,
// when set, with an empty file "ended" written there when the log is over).
// Called first thing, before the tick count is read.
void ptk_start_input_log_from_environment();

// Plays the log at path from now on: the clock becomes the virtual clock,
// set to the log's seed; the player's input is ignored. False, with the
// reason in error, for a log that cannot be read or breaks the rules above.
bool ptk_replay_start(const char* path, const char* frames_folder, char* error, int error_size);
bool ptk_replay_running();
bool ptk_replay_ended();
// The time of the log's end line, in milliseconds after the start.
uint32_t ptk_replay_length_ms();
void ptk_replay_stop();

// Writes this run's input to path from now on; false when it cannot be made.
bool ptk_record_start(const char* path);
void ptk_record_stop();
