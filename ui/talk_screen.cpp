/*
 * Runs a conversation: shows the lines and numbered responses of a node and moves to another node
 * when the player answers. start_talk checks that a talk may open, sets the shared state and
 * enters the first node through go_to_talk_node, which moves the current texts to the previous_
 * arrays and clears them before run_talk_node. Drawing lays out both sets, fading one against the
 * other, and records where each response landed; the click handler tests those rectangles and
 * looks up the next node in response_nodes. end_conversation frees the picture and gives the
 * earlier mode back.
 */
#include "ui/talk_screen.h"

#include <cstdio>
#include <cstring>

#include "core/geometry.h"
#include "core/journal.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/party.h"
#include "core/zone.h"
#include "creatures/creature_table.h"
#include "draw/creature_drawing.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "draw/screen_particles.h"
#include "draw/sound.h"
#include "platform/ptk.h"
#include "script/procedures.h"
#include "ui/message_area.h"
#include "ui/pointer.h"
#include "ui/window_slots.h"

char talk_speaker_name[talk_text_length] = {};
int16_t talk_speaker = -1;
int16_t talk_personality = -1;
int16_t talk_start_node = -1;
int16_t current_talk_node = -1;
int16_t talk_state = -1;
bool talk_exit_barred = false;
// Clicks are ignored while this is false, since response_rects would still describe an earlier
// conversation.
bool talk_window_drawn = false;
int16_t talk_fade = 100;
int16_t talk_text_slots[talk_text_count] = {-1, -1, -1, -1, -1, -1, -1, -1};
int16_t talk_text_shown[talk_text_count] = {};
char talk_lines[talk_text_count][talk_text_length] = {};
char talk_responses[talk_text_count][talk_text_length] = {};
char previous_talk_lines[talk_text_count][talk_text_length] = {};
char previous_talk_responses[talk_text_count][talk_text_length] = {};
// A value of 0 or more is the node to go to. -2 ends the talk, and any other negative value ends
// it only for the first response.
int16_t response_nodes[talk_text_count] = {-1, -1, -1, -1, -1, -1, -1, -1};
RECT response_rects[talk_text_count] = {
    {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1},
    {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1}, {-1, -1, -1, -1},
};
// Marks the nodes entered since the start node was last entered.
char talk_visited[talk_node_count] = {};
int16_t dialogue_pic = -1;

// The same 40 by 32 size as record_face, so the button is drawn unscaled. Drawing, the click test
// and the particles all use this rectangle.
const RECT talk_record_rect = {58, 581, 98, 613};

namespace {

constexpr int16_t text_r = 28, text_g = 28, text_b = 31;
constexpr RECT leave_face = {1, 256, 51, 306};
constexpr RECT record_face = {1, 1, 41, 33};

// Loaded by the first draw that needs it, kept for the following frames and freed in
// end_conversation.
ptk_picture* dialogue_picture = nullptr;
// A portrait that failed is not asked for again in the same conversation, so
// a missing picture costs one failed load, not one a frame.
bool dialogue_picture_tried = false;

bool speaker_shown() {
  // char_ok is asked before the number is used as an index. A speaker with health 0 still counts
  // as shown.
  return talk_speaker >= 0 && char_ok(talk_speaker) && creatures[talk_speaker].health >= 0;
}

// A talk without a speaker cannot be left by button or key either, only through a response that
// ends it.
bool may_leave() { return talk_speaker >= 0 && !talk_exit_barred; }

// Draws lines and responses from y down; the response rectangles are those of
// the last call.
void draw_talk_texts(RECT window, int16_t& y, const char (*lines)[talk_text_length],
                     const char (*responses)[talk_text_length]) {
  for (int i = 0; i < talk_text_count; ++i) {
    if (!lines[i][0]) continue;
    draw_text_offset(window, RECT{50, y, 588, y + 10}, lines[i], 0, 12, text_r, text_g, text_b);
    // The height is read after each text, so a long line pushes the rest down. With a height of
    // 24, a line at y 100 puts the next one at 130.
    y = static_cast<int16_t>(y + text_block_height + 6);
  }
  y = static_cast<int16_t>(y + 6);
  char line[talk_text_length + 8];
  for (int i = 0; i < talk_text_count; ++i) {
    // Cleared before the empty test, so a response that is gone leaves no clickable area behind.
    response_rects[i] = RECT{-1, -1, -1, -1};
    if (!responses[i][0]) continue;
    // The number comes from the slot, not from a count of the texts shown. With slot 1 empty, slot
    // 2 is still labelled 3 and still answers to key 202.
    std::snprintf(line, sizeof line, "%d. %s", i + 1, responses[i]);
    draw_text_offset(window, RECT{48, y, 594, y + 10}, line, 0, 12, text_r, text_g, text_b);
    response_rects[i] = RECT{48, y, 594, y + text_block_height + 1};
    y = static_cast<int16_t>(y + text_block_height + 4);
  }
}

}  // namespace

void clear_talk_nodes() {
  for (talk_node_record& node : talk_nodes) node = talk_node_record{};
}

// Each refusal comes before any state is changed. start_node must be a valid index, because
// talk_nodes[start_node] is read here before go_to_talk_node makes its range check.
void start_talk(int16_t previous_mode, const char* speaker_name, int16_t speaker, int16_t personality,
                int16_t start_node, bool exit_barred) {
  if (!no_window_open()) return;
  if (!zone_dialogue_ok()) {
    print_line("Talking Error: Dialogue script broken or absent.", message_warning);
    return;
  }
  if (talk_node_condition_fails(start_node)) return;
  if (!popup_slot_free()) {
    print_line("Error: No room for another window.", message_warning);
    return;
  }
  shared_previous_mode = previous_mode;
  if (!large_screen_background) load_pict(large_screen_background, 143, 0);
  dialogue_pic = -1;
  dialogue_picture_tried = false;
  talk_personality = personality;
  talk_speaker = speaker;
  talk_start_node = start_node;
  current_talk_node = start_node;
  talk_exit_barred = exit_barred;
  talk_end_requested = 0;
  talk_window_drawn = false;
  talk_fade = 100;
  std::snprintf(talk_speaker_name, sizeof talk_speaker_name, "%s", speaker_name ? speaker_name : "");
  game_mode = mode_talk;
  open_popup_window(window_talk, large_screen_width, large_screen_height, 0, 0);
  talk_state = talk_nodes[start_node].nextstate;
  // go_to_talk_node copies the current texts to the previous ones, so they are emptied first;
  // otherwise the last conversation's words would fade out at the start of this one.
  for (int i = 0; i < talk_text_count; ++i) {
    talk_text_slots[i] = -1;
    talk_lines[i][0] = 0;
    talk_responses[i][0] = 0;
    previous_talk_responses[i][0] = 0;
  }
  go_to_talk_node(start_node, true);
}

void go_to_talk_node(int16_t node, bool restart_fade) {
  if (node < 0 || node >= talk_node_count) return;
  current_talk_node = node;
  talk_visited[node] = 1;
  // Entering the start node wipes all marks, including the one just set. With start node 5, going
  // to 9 marks 9, and coming back to 5 leaves nothing marked.
  if (node == talk_start_node) std::memset(talk_visited, 0, sizeof talk_visited);
  // The copy has to come before the clearing, because the old texts are still drawn while the new
  // ones fade in.
  for (int i = 0; i < talk_text_count; ++i) {
    std::memcpy(previous_talk_lines[i], talk_lines[i], talk_text_length);
    std::memcpy(previous_talk_responses[i], talk_responses[i], talk_text_length);
    talk_text_slots[i] = -1;
    talk_lines[i][0] = 0;
    talk_responses[i][0] = 0;
  }
  // Comes after the clearing, or texts set by the node would be wiped at once.
  run_talk_node(node);
  // With restart_fade false, a fade under way goes on from where it is.
  if (restart_fade) talk_fade = 0;
  update_game_cursor();
}

void end_conversation() {
  if (game_mode != mode_talk) return;
  free_pict(dialogue_picture);
  game_mode = shared_previous_mode;
  reset_all_timers();
  close_window(window_talk);
}

void handle_talk_click(int16_t x, int16_t y, int16_t key) {
  if (game_mode != mode_talk || !talk_window_drawn) return;
  // -2 matches none of the tests below, so a barred OK or Cancel key does nothing and is not taken
  // for a mouse click.
  if (!may_leave() && (key == 100 || key == 101)) key = -2;  // no key at all
  if (key == 100 || key == 101 || (key == -1 && point_in_rect(x, y, large_screen_rects[1]))) {
    if (may_leave()) {
      play_sound(4);
      end_conversation();
      return;
    }
  }
  if (key == -1 && point_in_rect(x, y, talk_record_rect)) {
    play_sound(4);
    char recorded[96];
    // The precision stops the copy after zone_name_length characters, so the name needs no closing
    // zero within that length.
    std::snprintf(recorded, sizeof recorded, "Recorded in %.*s:", zone_name_length, loaded_zone.name);
    // Records the lines of the current node only, without the responses, and the conversation
    // stays open.
    add_journal_entry(talk_speaker_name[0] ? talk_speaker_name : "Tutorial Message", recorded, talk_lines[0],
                      talk_lines[1], talk_lines[2], talk_lines[3], talk_lines[4], talk_lines[5], talk_lines[6],
                      talk_lines[7]);
    const RECT window = get_window_rect(window_talk);
    burst_screen_particles_in_rect_at(window.left, window.top, talk_record_rect, 1024, 20, 20, 32, 0, 50, 9);
    burst_screen_particles_in_rect_at(window.left, window.top, talk_record_rect, 1024, 20, -20, 32, 0, 50, 9);
    return;
  }
  int chosen = -1;
  // The first match wins. Key 203 picks slot 3, the response labelled 4.
  for (int i = 0; i < talk_text_count && chosen < 0; ++i)
    if (key == 200 + i || (key == -1 && point_in_rect(x, y, response_rects[i]))) chosen = i;
  if (chosen < 0) return;
  const int16_t next = response_nodes[chosen];
  if (next < 0) {
    // Does not ask may_leave, so a response can end a talk whose exit is barred. A negative value
    // that does not end the talk is dropped without a sound.
    if (chosen == 0 || next == -2) {
      play_sound(197);
      end_conversation();
    }
    return;
  }
  play_sound(197);
  go_to_talk_node(next, true);
}

void draw_talk_screen(RECT window, int16_t old_alpha, int16_t new_alpha) {
  talk_window_drawn = true;
  // With one of these modes in front, the conversation is not drawn and response_rects keeps its
  // last values.
  if (game_mode == mode_shop || game_mode == mode_inventory || game_mode == mode_text_entry ||
      game_mode == mode_item_info)
    return;
  reset_draw_state();
  draw_graphic_offset(window, large_screen_background, RECT{0, 0, 658, 682}, RECT{0, 0, 658, 682}, 1, 0, 0);
  int16_t y = 40;
  const bool portrait = speaker_shown();
  if (talk_speaker_name[0] && talk_speaker >= 0) {
    RECT heading = large_screen_rects[3];
    // Makes room for the portrait by moving the name right and down.
    if (portrait) OffsetRect(&heading, 90, 40);
    draw_text_offset(window, heading, talk_speaker_name, 2, 24, text_r, text_g, text_b);
    y = static_cast<int16_t>(y + 30);
  } else {
    y = static_cast<int16_t>(y + 6);
  }
  // A portrait takes precedence over dialogue_pic. Either one replaces the y worked out so far: a
  // picture 200 high puts the texts at 40 + 200 + 4 = 244.
  if (portrait) {
    draw_creature_icon(creatures[talk_speaker], window, 0);
    y = static_cast<int16_t>(talk_portrait_rect.bottom + 54);
  } else if (dialogue_pic >= 0) {
    if (!dialogue_picture && !dialogue_picture_tried) {
      dialogue_picture_tried = true;
      load_pict(dialogue_picture, dialogue_pic, 0);
    }
    if (dialogue_picture) {
      const int32_t w = static_cast<int32_t>(ptk_picture_width(dialogue_picture));
      const int32_t h = static_cast<int32_t>(ptk_picture_height(dialogue_picture));
      draw_graphic_offset(window, dialogue_picture, RECT{0, 0, w, h}, RECT{44, 40, 44 + w, 40 + h}, 1, 0, 0);
      y = static_cast<int16_t>(40 + h + 4);
    }
  }
  // Both sets start at the same height, so the new texts appear over the old ones.
  const int16_t top = y;
  set_draw_alpha(static_cast<float>(old_alpha) / 100.0f);
  // The old texts have to be drawn first: each call rewrites response_rects, and clicks must match
  // the new responses.
  draw_talk_texts(window, y, previous_talk_lines, previous_talk_responses);
  y = top;
  set_draw_alpha(static_cast<float>(new_alpha) / 100.0f);
  draw_talk_texts(window, y, talk_lines, talk_responses);
  // Full opacity again, or the buttons and the coin line would fade along with the texts.
  set_draw_alpha(1);
  reset_draw_state();
  // The button appears under the same condition that handle_talk_click sets for leaving.
  if (may_leave()) draw_graphic_offset(window, dialog_graphic, leave_face, large_screen_rects[1], 1, 0, 0);
  draw_graphic_offset(window, interface_graphic, record_face, talk_record_rect, 1, 4, 0);
  char coins[64];
  std::snprintf(coins, sizeof coins, "Record   You have %d coins.", static_cast<int>(party.coins));
  RECT below = talk_record_rect;
  OffsetRect(&below, -2, 32);
  draw_text_offset(window, below, coins, 2, 12, text_r, text_g, text_b);
}

void step_talk_fade() {
  // Each call adds 10, so a fade restarted at 0 takes ten calls to reach 100. This file sets only
  // 0 or 100, which keeps the steps from passing 100.
  if (talk_fade < 100) talk_fade = static_cast<int16_t>(talk_fade + 10);
}
