// Not built yet: the talk window itself (opening, clicks, drawing); only the
// conversation state and the clearing of the nodes stand here.
#include "ui/talk_screen.h"

int16_t talk_speaker = -1;
int16_t talk_personality = -1;
int16_t talk_start_node = -1;
int16_t current_talk_node = -1;
int16_t talk_state = -1;
int16_t talk_text_slots[talk_text_count] = {-1, -1, -1, -1, -1, -1, -1, -1};
int16_t talk_text_shown[talk_text_count] = {};
char talk_lines[talk_text_count][talk_text_length] = {};
char talk_responses[talk_text_count][talk_text_length] = {};
int16_t response_nodes[talk_text_count] = {-1, -1, -1, -1, -1, -1, -1, -1};
RECT response_rects[talk_text_count] = {
    {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1},
    {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1},
};
char talk_visited[talk_node_count] = {};

void clear_talk_nodes() {
  for (talk_node_record& node : talk_nodes) node = talk_node_record{};
}
