// The zone's dialogue script: numbered talk nodes read from its own instance,
// and what showing one node does to the talk window's state.
#pragma once
#include <cstdint>

#include "script/script_instance.h"

constexpr int talk_node_count = 300;
constexpr int talk_text_count = 8;

// Action kinds of a node (the named constants of the language).
enum talk_action_kind : int16_t {
  talk_action_dep_on_sdf = 1,
  talk_action_set_sdf = 2,
  talk_action_shop = 3,
  talk_action_set_to_1 = 4,
  talk_action_pay = 5,
  talk_action_end_talk = 6,
  talk_action_intro = 7,
};

// Never saved: the table is parsed again from the script after a load.
// Every field is -1 until the script sets it.
struct talk_node_record {
  int16_t personality = -1;  // kept, read by nothing
  int16_t state = -1;        // offered as a response in this state; 0 or less never
  int16_t nextstate = -1;
  int16_t text[talk_text_count] = {-1, -1, -1, -1, -1, -1, -1, -1};  // literal slots
  int16_t action = -1;
  int16_t action_numbers[4] = {-1, -1, -1, -1};  // a, b, c, d; d is read by no action
  int16_t question = -1;     // literal slot of the response text leading here
  // Token positions, as wide as the token list: a long script's nodes still
  // find their expression and statements.
  int32_t condition = -1;  // position of its expression
  int32_t code = -1;       // position of its statements, run to their break
};

extern talk_node_record talk_nodes[talk_node_count];

// Replaces the dialogue instance: none without a zone name or with the zone
// script "NullZoneSc"; otherwise "<script name>dlg.txt", owner -1, nodes parsed.
void create_zone_dialogue_ai();
// True when the whole token list was read; an error stops the parse and the
// nodes read before it stay.
bool parse_dialogue_script(ai_script& script);
// A conversation can open only while this holds.
bool zone_dialogue_ok();
// True when the node may not start a conversation: out of range, or a
// condition of 0 or less or one whose evaluation fails.
bool talk_node_condition_fails(int16_t node);
// Shows node n: its lines, action and code, then the responses.
void run_talk_node(int16_t node);

void hide_all_talk_texts();
void show_all_talk_texts();
void hide_talk_text(int16_t line);  // 0-7, others ignored
void show_talk_text(int16_t line);
