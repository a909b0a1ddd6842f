// The talk window (window 31, game_mode 18) and its state for one
// conversation, not saved. Showing a node (script/dialogue.h) writes most of
// the state; the window reads and draws it.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"
#include "script/dialogue.h"

constexpr int talk_text_length = 256;

extern char talk_speaker_name[talk_text_length];
extern int16_t talk_speaker;      // creature number, -1 none
extern int16_t talk_personality;  // below 0: the speaker has no personality
extern int16_t talk_start_node;
extern int16_t current_talk_node;
extern int16_t talk_state;        // the conversation state whose questions are offered
extern bool talk_exit_barred;     // only the responses lead out
extern bool talk_window_drawn;    // input waits for the first draw
extern int16_t talk_fade;         // 0..100, the cross-fade to the current node's text
extern int16_t talk_text_slots[talk_text_count];  // literal slots of the dialogue instance, -1 none
extern int16_t talk_text_shown[talk_text_count];  // 1 shown
extern char talk_lines[talk_text_count][talk_text_length];
extern char talk_responses[talk_text_count][talk_text_length];
extern char previous_talk_lines[talk_text_count][talk_text_length];
extern char previous_talk_responses[talk_text_count][talk_text_length];
extern int16_t response_nodes[talk_text_count];  // -1 none, -2 ends the conversation
extern RECT response_rects[talk_text_count];     // right edge -1: not drawn
extern char talk_visited[talk_node_count];
extern int16_t dialogue_pic;  // the portrait picture set by a node's code, -1 none

extern const RECT talk_record_rect;

// Every field of every talk node becomes -1.
void clear_talk_nodes();

// Opens the talk window at a node: only with no window open, a sound
// dialogue script and a node that may start a conversation.
void start_talk(int16_t previous_mode, const char* speaker_name, int16_t speaker, int16_t personality,
                int16_t start_node, bool exit_barred);
void go_to_talk_node(int16_t node, bool restart_fade);
void end_conversation();
// Mouse (key -1, window-relative point); keys 100 Return, 101 Escape,
// 200-207 the character keys '1' to '8'.
void handle_talk_click(int16_t x, int16_t y, int16_t key);
void draw_talk_screen(RECT window, int16_t old_alpha, int16_t new_alpha);
// One step of the cross-fade, on the 32 ms animation pulse.
void step_talk_fade();
