/*
 * Turns a zone's dialogue script into talk node records, then plays those nodes when the party
 * talks. create_zone_dialogue_ai replaces the zone's script and parse_dialogue_script fills
 * talk_nodes from its tokens. The records keep token positions for conditions and code, and
 * literal slots for texts, so they have meaning only together with the script in zone_dialogue_ai.
 * run_talk_node moves talk_state on, lets the node's action and then its code change which lines
 * show, and finally gathers the responses and copies out the visible text.
 */
#include "script/dialogue.h"

#include <cstdio>
#include <cstring>

#include "core/party.h"
#include "core/zone.h"
#include "draw/fonts.h"
#include "script/expressions.h"
#include "script/interpreter.h"
#include "script/procedures.h"
#include "script/script_instances.h"
#include "script/script_messages.h"
#include "script/tokenizer.h"
#include "script/vocabulary.h"
#include "ui/message_area.h"
#include "ui/talk_screen.h"

// Indexed by the node number the script gives. Parsing a new script clears the table first,
// because positions from one token list mean nothing in another.
talk_node_record talk_nodes[talk_node_count];

namespace {

// Rows of the block keyword table that only dialogue scripts use.
enum dialogue_keyword_row : int16_t {
  // The parser accepts the range from row_personality to row_code with one test, and turns a text
  // row into an array index by subtraction: text3 is row 28, so index 28 - 26 = 2.
  row_personality = 22,
  row_state = 23,
  row_nextstate = 24,
  row_condition = 25,
  row_text1 = 26,
  row_text8 = 33,
  row_action = 34,
  row_question = 35,
  row_code = 36,
};

constexpr int action_number_count = 5;  // the kind, then a, b, c, d

// The line of a token; past the list, the last token's line.
int32_t line_of(const ai_script& s, int32_t position) {
  if (s.tokens && s.token_count > 0) {
    if (position >= s.token_count) position = s.token_count - 1;
    while (position > 0 && s.tokens[position].type == token_end) --position;
    if (position >= 0) return s.tokens[position].line;
  }
  return 0;
}

// Returns false so the parser can return its result directly. With disables set, zone_dialogue_ok
// turns false for the whole script; otherwise parsing stops but the nodes read so far stay usable.
bool parse_failure(ai_script& s, const char* cause, int32_t position, bool disables) {
  char text[96];
  std::snprintf(text, sizeof text, "Dialogue script error: %s in line ", cause);
  script_message("", text, "", line_of(s, position), ".", message_ordinary);
  if (disables) s.error_flag = 1;
  return false;
}

bool is_block(const ai_script& s, int32_t position, int row) { return token_is(s, position, token_block_keyword, row); }

// Any row other than the first two gives nextstate, so the caller must have checked that the row
// is one of the three numeric ones.
int16_t* numeric_field(talk_node_record& node, int row) {
  switch (row) {
    case row_personality: return &node.personality;
    case row_state: return &node.state;
    default: return &node.nextstate;
  }
}

// Takes an inclusive range of script line numbers and shifts it to the zero-based index:
// show_lines(3, 4) sets flags 2 and 3.
void show_lines(int first, int last) {
  for (int i = first; i <= last; ++i) show_talk_text(static_cast<int16_t>(i - 1));
}
void hide_lines(int first, int last) {
  for (int i = first; i <= last; ++i) hide_talk_text(static_cast<int16_t>(i - 1));
}

// Lines are numbered 1 to 8 as the script writes them.
void run_node_action(const talk_node_record& node) {
  const int16_t a = node.action_numbers[0];
  const int16_t b = node.action_numbers[1];
  const int16_t c = node.action_numbers[2];
  switch (node.action) {
    case talk_action_dep_on_sdf:
      hide_all_talk_texts();
      if (get_sdf(a, b) > c) show_lines(3, 4);
      else show_lines(1, 2);
      break;
    // The mask keeps the stored value within 0 to 255: 256 becomes 0 and -1 becomes 255.
    case talk_action_set_sdf: set_sdf(a, b, static_cast<int16_t>(c & 0xff)); break;
    case talk_action_shop:
    case talk_action_end_talk: talk_end_requested = 1; break;
    case talk_action_set_to_1:
      hide_all_talk_texts();
      if (get_sdf(a, b) == 0) show_lines(1, 2);
      else show_lines(3, 4);
      set_sdf(a, b, 1);
      break;
    case talk_action_intro: {
      // A negative personality has no bit to remember a meeting in, so it gets the first-meeting
      // lines each time.
      if (talk_personality < 0) {
        hide_lines(5, 8);
        break;
      }
      if (party.current_zone_num < 0 || party.current_zone_num >= party_zone_count) break;
      // Each zone keeps 20 bits, one per personality modulo 20. Personality 33 gives k = 13, which
      // is bit 5 of byte 1; 13 and 53 would share that bit within a zone.
      int k = talk_personality % 20;
      uint8_t& bits = party.met_personality_bits[party.current_zone_num][k / 8];
      uint8_t mask = static_cast<uint8_t>(1 << (k % 8));
      if (bits & mask) {
        hide_lines(1, 4);
      } else {
        bits = static_cast<uint8_t>(bits | mask);
        hide_lines(5, 8);
      }
      break;
    }
    default: break;  // pay and unknown kinds do nothing here
  }
}

// Whether a node's condition lets it through: above 0 (start) or not 0
// (response). A condition whose evaluation fails bars its node, whatever
// it was asked for.
bool condition_holds(int32_t position, bool to_start) {
  // Position 0 can stand for no condition because token 0 is the script header, so a parsed
  // condition always lies further on.
  if (position <= 0) return true;
  if (!zone_dialogue_ai) return false;
  int16_t value = 0;
  int32_t end = 0;
  if (!evaluate_expression(*zone_dialogue_ai, position, value, end)) return false;
  // A value of -1 shows the difference: it lets a node be offered as a response but does not let
  // it start a talk.
  return to_start ? value > 0 : value != 0;
}

void quotes_for_underscores(char* text) {
  for (char* c = text; *c; ++c)
    if (*c == '_') *c = '"';
}

void set_response(int i, int16_t node, const char* text) {
  response_nodes[i] = node;
  // The text is copied, cut to the buffer if too long, so the replacement below changes the copy
  // and not the script's literal.
  std::snprintf(talk_responses[i], sizeof talk_responses[i], "%s", text);
  // Responses show quotes as the lines do.
  quotes_for_underscores(talk_responses[i]);
}

// Fills the responses from the nodes offered in talk_state; answers how many.
int find_responses(int16_t shown) {
  int found = 0;
  for (int j = 0; j < talk_node_count && found < talk_text_count; ++j) {
    const talk_node_record& node = talk_nodes[j];
    // A node is offered when its state is positive and equals the current one, it is not the node
    // on screen and it is not marked visited. State 0 therefore keeps a node out of the responses.
    if (j == shown || node.state <= 0 || node.state != talk_state || talk_visited[j]) continue;
    const char* question = zone_dialogue_ai ? literal_text(*zone_dialogue_ai, node.question) : "";
    if (question[0] == 0) continue;
    // Tested last, so expressions are evaluated just for nodes that would otherwise be offered.
    // Lower node numbers come first, and the search stops once the response slots are full.
    if (!condition_holds(node.condition, false)) continue;
    set_response(found++, static_cast<int16_t>(j), question);
  }
  return found;
}

}  // namespace

void hide_all_talk_texts() {
  for (int16_t& shown : talk_text_shown) shown = 0;
}
void show_all_talk_texts() {
  for (int16_t& shown : talk_text_shown) shown = 1;
}
// The index is zero-based here, unlike the script's own numbering, and one outside the lines is
// ignored.
void hide_talk_text(int16_t line) {
  if (line >= 0 && line < talk_text_count) talk_text_shown[line] = 0;
}
void show_talk_text(int16_t line) {
  if (line >= 0 && line < talk_text_count) talk_text_shown[line] = 1;
}

bool parse_dialogue_script(ai_script& s) {
  if (s.error_flag) return false;
  if (s.script_kind != script_kind_dialogue || !s.tokens) {
    script_error(s, " Error: Tried to process invalid dialogue script.", -1, ".", message_warning);
    return false;
  }
  if (!is_block(s, 0, block_begintalkscript) || !token_has_type(s, 1, token_semicolon)) {
    script_error(s, " Error: Dialogue script bad header.", -1, ".", message_warning);
    return false;
  }
  clear_talk_nodes();
  // Tokens between the header and the first node are skipped. A script with no nodes is valid and
  // leaves the table cleared.
  int32_t p = find_token(s, token_block_keyword, block_begintalknode);
  if (p < 0) return true;
  talk_node_record* node = &talk_nodes[0];
  while (!token_has_type(s, p, token_end)) {
    const script_token& t = token_at(s, p);
    if (t.type == token_semicolon) {
      ++p;
      continue;
    }
    if (t.type != token_block_keyword) return parse_failure(s, "", p, false);
    const int row = t.value;
    if (row == block_begintalkscript) return parse_failure(s, "Extra begintalkscript", p, true);
    if (row == block_begintalknode) {
      if (!token_has_type(s, p + 1, token_number)) return parse_failure(s, "Missing number", p + 1, true);
      int16_t number = token_at(s, p + 1).value;
      if (number < 0 || number >= talk_node_count) return parse_failure(s, "Dialogue node out of range", p + 1, true);
      // Later definitions go to this record until the next begintalknode. A repeated number
      // returns to the same record and overwrites just the fields it gives again.
      node = &talk_nodes[number];
      p += 2;
    } else if (row >= row_personality && row <= row_code) {
      if (!token_has_type(s, p + 1, token_assign)) return parse_failure(s, "Missing =", p + 1, true);
      const int32_t value_at = p + 2;
      if (row == row_personality || row == row_state || row == row_nextstate) {
        if (!token_has_type(s, value_at, token_number)) return parse_failure(s, "Missing number", value_at, true);
        *numeric_field(*node, row) = token_at(s, value_at).value;
        p = value_at + 1;
      } else if (row == row_condition) {
        // Only the start of the expression is stored; it is evaluated during the talk, so it sees
        // the game state of that moment. The position is left on the semicolon for the check at
        // the end of the loop.
        int32_t end = find_token_from(s, value_at, token_semicolon, -1);
        if (end < 0) return parse_failure(s, "Missing ;", p, true);
        node->condition = value_at;
        p = end;
      } else if (row == row_code) {
        // The code block runs to the first break, since semicolons inside it separate its
        // statements. The break itself must be followed by a semicolon.
        int32_t end = find_token_from(s, value_at, token_block_keyword, block_break);
        if (end < 0) return parse_failure(s, "Missing matching break", p, true);
        node->code = value_at;
        p = end + 1;
      } else if (row == row_action) {
        // Numbers follow one another without separators and may be fewer than five; those left out
        // keep their earlier values. A sixth number ends in the missing semicolon error.
        int16_t* fields[action_number_count] = {&node->action, &node->action_numbers[0], &node->action_numbers[1],
                                                &node->action_numbers[2], &node->action_numbers[3]};
        p = value_at;
        for (int i = 0; i < action_number_count && token_has_type(s, p, token_number); ++i, ++p)
          *fields[i] = token_at(s, p).value;
      } else {
        if (!token_has_type(s, value_at, token_string_literal))
          return parse_failure(s, "Missing string data", value_at, true);
        int16_t slot = token_at(s, value_at).value;
        if (row == row_question) node->question = slot;
        else node->text[row - row_text1] = slot;
        p = value_at + 1;
      }
    } else {
      return parse_failure(s, "Improper block definer", p, false);
    }
    if (!token_has_type(s, p, token_semicolon)) return parse_failure(s, "Missing semicolon", p, false);
    ++p;
  }
  return true;
}

void create_zone_dialogue_ai() {
  // The old script goes first and the pointer is cleared at once, so the early returns below leave
  // no pointer to a deleted script.
  delete_ai_script(zone_dialogue_ai);
  zone_dialogue_ai = nullptr;
  if (loaded_zone.name[0] == 0 || strings_equal(loaded_zone.script_name, "NullZoneSc")) return;
  ai_script* ai = new_ai_script();
  if (!ai) {
    print_line("Error: Couldn't create a zone dialogue script.", message_warning);
    return;
  }
  zone_dialogue_ai = ai;
  char file_name[40];
  // The precision bounds the read to the size of the name field, so a name that fills it without a
  // terminating zero is still read correctly.
  std::snprintf(file_name, sizeof file_name, "%.*sdlg.txt", static_cast<int>(sizeof loaded_zone.script_name),
                loaded_zone.script_name);
  // Tokenizing must come before parsing, which works on the token list. The parse result is not
  // needed here, because a disabling error stays in error_flag.
  tokenize_script(*ai, script_kind_dialogue, file_name);
  ai->owner = -1;
  parse_dialogue_script(*ai);
}

bool zone_dialogue_ok() { return zone_dialogue_ai && !zone_dialogue_ai->error_flag; }

// The answer is inverted: true bars the node. A number outside the table counts as failing, and a
// node without a condition passes.
bool talk_node_condition_fails(int16_t node) {
  if (node < 0 || node >= talk_node_count) return true;
  return !condition_holds(talk_nodes[node].condition, true);
}

void run_talk_node(int16_t n) {
  if (n < 0 || n >= talk_node_count) return;
  const talk_node_record& node = talk_nodes[n];
  current_talk_node = n;
  // Kept so that a node leading to a state without responses can fall back. The new state is set
  // before the action and code run, so they work with it in place.
  const int16_t remembered_state = talk_state;
  talk_state = node.nextstate;
  for (int i = 0; i < talk_text_count; ++i) {
    // A line for which this node has no text keeps the slot and shown flag it had before.
    if (node.text[i] < 0) continue;
    talk_text_slots[i] = node.text[i];
    talk_text_shown[i] = 1;
  }
  run_node_action(node);
  if (node.code > 0 && zone_dialogue_ai) execute_statements(*zone_dialogue_ai, node.code);
  // Done after both the action and the code, since either may hide or show lines. A slot of -1
  // then marks the line as empty for the copying below.
  for (int i = 0; i < talk_text_count; ++i)
    if (talk_text_shown[i] == 0) talk_text_slots[i] = -1;
  // Clears the previous node's responses first, as the search fills just as many entries as it
  // finds.
  for (int i = 0; i < talk_text_count; ++i) {
    response_nodes[i] = -1;
    response_rects[i].right = -1;
  }
  if (talk_end_requested) {
    set_response(0, -2, talk_personality < 0 ? "OK." : "The conversation ends.");
  } else {
    int found = find_responses(n);
    // The new state offers nothing, so the earlier state's questions are offered again. With state
    // 4 leading to an empty state 9, talk_state returns to 4.
    if (found == 0 && talk_state != remembered_state) {
      talk_state = remembered_state;
      found = find_responses(n);
    }
    if (found == 0) {
      if (n == talk_start_node) {
        set_response(0, -2, "OK.");
      } else {
        // Outside the start node the player can go back to it or leave; node -2 stands for ending
        // the talk, as in the other closing responses.
        set_response(0, talk_start_node, "I have another question.");
        set_response(1, -2, "That's all for now. Thanks.");
      }
    }
  }
  for (int i = 0; i < talk_text_count; ++i) {
    if (talk_text_slots[i] < 0) continue;
    const char* text = zone_dialogue_ai ? literal_text(*zone_dialogue_ai, talk_text_slots[i]) : "";
    std::snprintf(talk_lines[i], sizeof talk_lines[i], "%s", text);
    quotes_for_underscores(talk_lines[i]);
  }
}
