// The talk window's state for one conversation, not saved. Showing a node
// (script/dialogue.h) writes most of it; the window reads it.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"
#include "script/dialogue.h"

constexpr int talk_text_length = 256;

extern int16_t talk_speaker;      // creature number, -1 none
extern int16_t talk_personality;  // below 0: the speaker has no personality
extern int16_t talk_start_node;
extern int16_t current_talk_node;
extern int16_t talk_state;        // the conversation state whose questions are offered
extern int16_t talk_text_slots[talk_text_count];  // literal slots of the dialogue instance, -1 none
extern int16_t talk_text_shown[talk_text_count];  // 1 shown
extern char talk_lines[talk_text_count][talk_text_length];
extern char talk_responses[talk_text_count][talk_text_length];
extern int16_t response_nodes[talk_text_count];  // -1 none, -2 ends the conversation
extern RECT response_rects[talk_text_count];     // right edge -1: not drawn
extern char talk_visited[talk_node_count];

// Every field of every talk node becomes -1.
void clear_talk_nodes();
