/*
 * Turns script text into a script_program: a token list with paired brackets, literal texts and
 * expressions already in postfix form. tokenize_common drives it: it drops the instance's old
 * data, takes a shared program if one fits, and otherwise loads the text, runs the tokenizer over
 * it, completes the program and may register it for sharing. Programs count their users and are
 * freed with the last one. Instances borrow tokens and literals from the program but hold their
 * own variables, so several can run from one list.
 */
#include "script/tokenizer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "script/expressions.h"
#include "script/script_messages.h"
#include "script/script_program.h"
#include "script/script_text.h"
#include "script/vocabulary.h"

void clear_token(script_token& token) { token = script_token{}; }

namespace {

std::vector<script_program*> shared_programs;

// The caller owns the copy and releases it with std::free; null means that memory ran out. The
// text needs no NUL at its end, as it may be a stretch of the script.
char* copy_text(const char* text, int32_t length) {
  char* copy = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, text, static_cast<size_t>(length));
  copy[length] = 0;
  return copy;
}

char* copy_text(const char* text) { return copy_text(text, static_cast<int32_t>(std::strlen(text))); }

void free_program(script_program* program) {
  if (program->shared) {
    for (size_t i = 0; i < shared_programs.size(); ++i)
      if (shared_programs[i] == program) {
        shared_programs.erase(shared_programs.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
  }
  for (char* text : program->literal_texts) std::free(text);
  for (char* text : program->string_var_texts) std::free(text);
  delete[] program->tokens;
  delete program;
}

// An empty first character marks a free slot, the same test that new_variable uses. False means
// that the instance came with variables, as one restored from a saved game can.
bool has_no_variables(const ai_script& s) {
  for (const auto& name : s.num_var_names)
    if (name[0]) return false;
  for (const auto& name : s.loc_var_names)
    if (name[0]) return false;
  for (const auto& name : s.string_var_names)
    if (name[0]) return false;
  return true;
}

// Takes one more use, which release_program has to give back. Only pointers are copied: the
// literals stay the program's and last no longer than it does.
void attach_program(ai_script& s, script_program* program) {
  retain_program(program);
  s.program = program;
  s.tokens = program->tokens;
  s.token_count = program->token_count;
  for (int i = 0; i < script_literal_count; ++i) s.literals[i] = program->literal_texts[i];
}

// The kind must match too, because word() looks up fields, procedures and most functions by kind,
// so one file can give different tokens for another kind.
script_program* find_shared_program(const char* file_name, int16_t kind) {
  for (script_program* program : shared_programs)
    if (program->kind == kind && std::strcmp(program->file_name, file_name) == 0) return program;
  return nullptr;
}

// A fresh instance of a file already in use takes its list and the variables
// that tokenizing declared, with their first values.
void share_program(ai_script& s, script_program* program) {
  std::memcpy(s.num_var_names, program->num_var_names, sizeof s.num_var_names);
  std::memcpy(s.num_var_values, program->num_var_values, sizeof s.num_var_values);
  std::memcpy(s.loc_var_names, program->loc_var_names, sizeof s.loc_var_names);
  std::memcpy(s.loc_var_values, program->loc_var_values, sizeof s.loc_var_values);
  std::memcpy(s.string_var_names, program->string_var_names, sizeof s.string_var_names);
  for (int i = 0; i < script_string_var_count; ++i)
    s.string_var_texts[i] = program->string_var_texts[i] ? copy_text(program->string_var_texts[i]) : nullptr;
  s.script_kind = program->kind;
  attach_program(s, program);
}

// Called before the script first runs, so the values are those the declarations gave;
// share_program hands them to later instances.
void remember_declarations(script_program* program, const ai_script& s) {
  std::memcpy(program->num_var_names, s.num_var_names, sizeof s.num_var_names);
  std::memcpy(program->num_var_values, s.num_var_values, sizeof s.num_var_values);
  std::memcpy(program->loc_var_names, s.loc_var_names, sizeof s.loc_var_names);
  std::memcpy(program->loc_var_values, s.loc_var_values, sizeof s.loc_var_values);
  std::memcpy(program->string_var_names, s.string_var_names, sizeof s.string_var_names);
  for (int i = 0; i < script_string_var_count; ++i)
    program->string_var_texts[i] = s.string_var_texts[i] ? copy_text(s.string_var_texts[i]) : nullptr;
}

// Brackets are paired once here, so that running never searches for them.
void match_brackets(script_program* program, int32_t used) {
  // Each kind of bracket has its own stack of open positions, and a closing one pairs with the
  // latest. In "if (a (b))" tokens 1 and 3 open; token 5 pairs with 3 and token 6 with 1, and both
  // ends get the other's position. A bracket without a partner is left as it is.
  std::vector<int32_t> parens, braces;
  script_token* t = program->tokens;
  for (int32_t i = 0; i < used; ++i) {
    std::vector<int32_t>* open = nullptr;
    if (t[i].type == token_left_paren || t[i].type == token_right_paren) open = &parens;
    if (t[i].type == token_left_brace || t[i].type == token_right_brace) open = &braces;
    if (!open) continue;
    if (t[i].type == token_left_paren || t[i].type == token_left_brace) {
      open->push_back(i);
    } else if (!open->empty()) {
      t[i].match = open->back();
      t[open->back()].match = i;
      open->pop_back();
    }
  }
}

// Every expression that a run can start is put in postfix form now, so that
// running converts (and allocates) nothing: values of assignments, conditions,
// arguments of location functions and procedures, and statements that begin
// with a function. A stray extra conversion costs only memory.
void convert_procedure_arguments(ai_script& s, int32_t p) {
  // p starts just behind the left parenthesis. Texts and location variables are one token each;
  // anything else is an expression whose end tells where to go on. With "(3 + x, s)" and p = 2,
  // the expression ends at the comma in position 5, and the next argument starts at 6.
  for (int count = 0; count < 5; ++count) {
    uint8_t type = token_at(s, p).type;
    if (type == token_right_paren || type == token_end) return;
    if (type == token_string_var || type == token_string_literal || type == token_loc_var) {
      ++p;
    } else {
      int32_t compiled = compiled_expression_at(s, p);
      if (!compiled) return;
      // c refers into the expressions vector, so its end is read before another conversion can
      // make the vector grow.
      const compiled_expression& c = s.program->expressions[static_cast<size_t>(compiled - 1)];
      if (c.error != expression_ok) return;
      p = c.end;
    }
    if (token_at(s, p).type == token_comma) ++p;
  }
}

bool starts_statement(const ai_script& s, int32_t i) {
  if (i == 0) return true;
  const script_token& before = s.tokens[i - 1];
  // A right parenthesis counts because it may close the condition of an if or a while, whose body
  // can be a single statement.
  return before.type == token_semicolon || before.type == token_left_brace || before.type == token_right_brace ||
         before.type == token_right_paren || (before.type == token_flow_keyword && before.value == flow_else);
}

void convert_expressions(ai_script& s, int32_t used) {
  for (int32_t i = 0; i + 1 < used; ++i) {
    const script_token& t = s.tokens[i];
    const bool opens = s.tokens[i + 1].type == token_left_paren;
    if (t.type == token_assign && i >= 1 && s.tokens[i - 1].type == token_num_var)
      compiled_expression_at(s, i + 1);
    else if (t.type == token_flow_keyword && t.value != flow_else && opens)
      compiled_expression_at(s, i + 2);
    else if (t.type == token_procedure && opens)
      convert_procedure_arguments(s, i + 2);
    else if (t.type == token_function_none && t.is_location_function && opens)
      compiled_expression_at(s, i + 2);
    // The range test relies on the order of the token types, from token_function_one to
    // token_function_none. Location functions share the last type and are handled above.
    if (t.type >= token_function_one && t.type <= token_function_none && !t.is_location_function &&
        starts_statement(s, i))
      compiled_expression_at(s, i);
  }
}

// Makes one pass over the text and writes tokens at index; the NUL at the end of the text stops
// it. The state of a declaration is carried from token to token: in "short a = 5, b;" the type
// word sets declaration, a takes a slot and sets current_var, store puts 5 into that slot, the
// comma clears current_var for b, and the semicolon closes the declaration.
struct tokenizer {
  ai_script& s;
  script_program* program;
  const char* text;
  int32_t pos = 0;
  int32_t line = 1;
  int32_t index = 0;
  int16_t last_value = 0;
  int declaration = -1;  // type keyword row of the open declaration
  int current_var = -1;  // slot of the variable that a value goes to
  bool declared_value = false;  // after the = of the current variable
  int location_values = 0;      // numbers given so far to the current location

  // The message, then any word, then " in line " unless the message ends so.
  void fail(const char* message, const char* word = nullptr) {
    if (!word) {
      script_message(s.file_name, message, "", line, ".", 0);
      return;
    }
    char text[96];
    std::snprintf(text, sizeof text, "%s%s in line ", message, word);
    script_message(s.file_name, text, "", line, ".", 0);
  }

  // Appends a token and, while a declaration has a current variable, also gives a number to it as
  // its first value. Named constants arrive as token_number, so they serve as values too. False
  // means that the list is full.
  bool store(uint8_t type, int16_t value, bool location_function = false) {
    if (index >= program->token_count) {
      script_message(s.file_name, " internal error: Token stack overflow in ", "", line, ".", 0);
      return false;
    }
    if (type == token_number && declaration >= 0 && current_var >= 0) {
      if (declaration == type_short || declaration == type_int) {
        s.num_var_values[current_var] = value;
      } else if (declaration == type_string) {
        script_message(s.file_name, " internal error: Bad initialization in ", "", line, ".", 0);
      } else if (location_values++ > 0) {
        s.loc_var_values[current_var].y = value;
      } else {
        s.loc_var_values[current_var].x = value;
      }
    }
    script_token& t = program->tokens[index++];
    t.type = type;
    t.is_location_function = location_function ? 1 : 0;
    t.value = value;
    t.line = line;
    // Tokens without a value of their own are stored with this one, so an = right after a variable
    // carries that variable's slot.
    last_value = value;
    return true;
  }

  // A line ends at a CR, at an LF, and once at a CR LF pair.
  void count_line_break(int32_t at) {
    if (text[at] == '\r' || (text[at] == '\n' && (at == 0 || text[at - 1] != '\r'))) ++line;
  }

  bool new_variable(const char* word, int length) {
    if (length >= script_var_name_length - 1) {
      fail(" script failure: Variable name too long in line ");
      return false;
    }
    char (*names)[script_var_name_length] = s.num_var_names;
    int count = script_num_var_count;
    uint8_t type = token_num_var;
    if (declaration == type_string) {
      names = s.string_var_names;
      count = script_string_var_count;
      type = token_string_var;
    } else if (declaration == type_location) {
      names = s.loc_var_names;
      count = script_loc_var_count;
      type = token_loc_var;
    }
    for (int slot = 0; slot < count; ++slot) {
      // The first free slot is taken and its number becomes the token's value, so tokens name
      // variables by slot, not by text.
      if (names[slot][0]) continue;
      std::memcpy(names[slot], word, static_cast<size_t>(length));
      names[slot][length] = 0;
      if (!store(type, static_cast<int16_t>(slot))) return false;
      current_var = slot;
      declared_value = false;
      location_values = 0;
      return true;
    }
    fail(" script failure: Too many variables defined in line ");
    return false;
  }

  // The first table that knows the word decides, so the order of the lookups matters. A word found
  // in one of them is never declared as a new variable, and an existing variable wins over a
  // constant, procedure or function of the same name.
  bool word() {
    int32_t start = pos;
    while (is_identifier_char(static_cast<unsigned char>(text[pos])) ||
           is_digit_char(static_cast<unsigned char>(text[pos])))
      ++pos;
    int length = static_cast<int>(pos - start);
    const char* w = text + start;
    // The limit also keeps the word and its NUL within shown[32] below.
    if (length >= 30) {
      fail(" script failure: Token longer than max length in line ");
      return false;
    }
    int kind = s.script_kind;
    int row;
    uint8_t var_type;
    if ((row = find_block_keyword(w, length)) >= 0) return store(token_block_keyword, static_cast<int16_t>(row));
    if ((row = find_scen_field(w, length, kind)) >= 0) return store(token_data_numeric, static_cast<int16_t>(row));
    if ((row = find_scen_array_field(w, length, kind)) >= 0) return store(token_data_array, static_cast<int16_t>(row));
    if ((row = find_scen_string_field(w, length, kind)) >= 0)
      return store(token_data_string, static_cast<int16_t>(row));
    if ((row = find_type_keyword(w, length)) >= 0) {
      declaration = row;
      current_var = -1;
      declared_value = false;
      return store(token_type_keyword, static_cast<int16_t>(row));
    }
    if ((row = find_declared_variable(s, w, length, var_type)) >= 0) {
      // Declaring it again refers to it and gives it no new value, except
      // that a string variable without a text (one restored from a saved
      // game) takes its declared text again.
      if (declaration >= 0)
        current_var = var_type == token_string_var && !s.string_var_texts[row] ? row : -1;
      return store(var_type, static_cast<int16_t>(row));
    }
    if ((row = find_named_constant(w, length)) >= 0) return store(token_number, named_constant_values[row]);
    if ((row = find_procedure(w, length, kind)) >= 0) return store(token_procedure, static_cast<int16_t>(row));
    if ((row = find_function_no_args(w, length)) >= 0) return store(token_function_none, static_cast<int16_t>(row));
    if ((row = find_function_one_arg(w, length, kind)) >= 0) return store(token_function_one, static_cast<int16_t>(row));
    if ((row = find_flow_keyword(w, length)) >= 0) return store(token_flow_keyword, static_cast<int16_t>(row));
    if ((row = find_function_two_args(w, length, kind)) >= 0) return store(token_function_two, static_cast<int16_t>(row));
    if ((row = find_function_three_args(w, length, kind)) >= 0)
      return store(token_function_three, static_cast<int16_t>(row));
    if ((row = find_location_function(w, length, kind)) >= 0)
      return store(token_function_none, static_cast<int16_t>(row), true);
    // After the = a word must be a value: a misspelt constant declares nothing.
    if (declaration >= 0 && !declared_value) return new_variable(w, length);
    char shown[32];
    std::memcpy(shown, w, static_cast<size_t>(length));
    shown[length] = 0;
    fail(" script failure: Invalid identifier ", shown);
    return false;
  }

  // Numbers are decimal (a leading 0 changes nothing) and must fit 16 bits.
  bool number() {
    bool negative = text[pos] == '-';
    if (negative) ++pos;
    int32_t value = 0;
    bool too_big = false;
    while (is_digit_char(static_cast<unsigned char>(text[pos]))) {
      // Digits are still skipped once the value is too big but no longer added, so value stays at
      // or below 32768 * 10 + 9 and cannot overflow.
      if (!too_big) value = value * 10 + (text[pos] - '0');
      if (value > 32768) too_big = true;
      ++pos;
    }
    // 32768 passes only with a minus, as -32768 is the lowest 16-bit value.
    if (too_big || (!negative && value > 32767)) {
      fail(" script failure: Number out of range in line ");
      return false;
    }
    return store(token_number, static_cast<int16_t>(negative ? -value : value));
  }

  // The whole run of operator characters is looked up as one operator, so two operators in a row
  // need a blank between them.
  bool op() {
    int32_t start = pos;
    while (is_operator_char(static_cast<unsigned char>(text[pos]))) ++pos;
    int length = static_cast<int>(pos - start);
    if (length > 2) {
      fail(" script failure: Overlong operator in line ");
      return false;
    }
    int row = find_operator(text + start, length);
    if (row >= 0) return store(token_operator, static_cast<int16_t>(row));
    if (length == 1 && text[start] == '=') {
      if (declaration >= 0) declared_value = true;
      return store(token_assign, last_value);
    }
    fail(" script failure: Invalid operator ", "");
    return false;
  }

  bool quoted() {
    // The token and its messages carry the line where the quote opens, although line breaks inside
    // the text are counted too; after_line restores the full count for what follows.
    int32_t token_line = line;
    int32_t start = pos + 1;
    int32_t end = start;
    while (text[end] && text[end] != '"') {
      count_line_break(end);
      ++end;
    }
    int32_t length = end - start;
    if (!text[end] || length > script_max_text_length) {
      line = token_line;
      fail(" script failure: Overlong or unending string in line ");
      return false;
    }
    pos = end + 1;
    int32_t after_line = line;
    line = token_line;
    bool ok;
    // The first text for a string variable without one becomes its value. Any other text goes to
    // the first free literal slot, whose number is the token's value. Equal texts are not merged,
    // so each of them uses up a slot.
    if (declaration == type_string && current_var >= 0 && !s.string_var_texts[current_var]) {
      s.string_var_texts[current_var] = copy_text(text + start, length);
      ok = store(token_string_literal, last_value);
    } else {
      int slot = 0;
      while (slot < script_literal_count && program->literal_texts[slot]) ++slot;
      if (slot == script_literal_count) {
        fail(" script failure: Too many strings in line ");
        return false;
      }
      program->literal_texts[slot] = copy_text(text + start, length);
      ok = store(token_string_literal, static_cast<int16_t>(slot));
    }
    line = after_line;
    return ok;
  }

  bool run() {
    // Each round skips a blank, stores one token or fails. word, number, op and quoted move pos
    // past what they read; the single-character tokens are stepped over here.
    for (;;) {
      unsigned char c = static_cast<unsigned char>(text[pos]);
      if (!c) return true;
      count_line_break(pos);
      bool ok = true;
      if (is_blank_char(c)) {
        ++pos;
        continue;
      }
      switch (c) {
        case '(': ok = store(token_left_paren, last_value); ++pos; break;
        case ')': ok = store(token_right_paren, last_value); ++pos; break;
        case '{': ok = store(token_left_brace, last_value); ++pos; break;
        case '}': ok = store(token_right_brace, last_value); ++pos; break;
        case ';':
          ok = store(token_semicolon, last_value);
          declaration = -1;
          current_var = -1;
          declared_value = false;
          ++pos;
          break;
        case ',':
          ok = store(token_comma, last_value);
          // `location l = 3, 4;` keeps both numbers: a comma after a lone x
          // leads to its y, not to the next name.
          if (declaration >= 0 && !(declaration == type_location && declared_value && location_values == 1)) {
            current_var = -1;
            declared_value = false;
          }
          ++pos;
          break;
        case '"': ok = quoted(); break;
        default:
          if (is_identifier_char(c)) {
            ok = word();
          } else if (is_digit_char(c) || (c == '-' && is_digit_char(static_cast<unsigned char>(text[pos + 1])))) {
            // A minus right before a digit belongs to the number: "-5" is one token, "- 5" is two.
            ok = number();
          } else if (is_operator_char(c)) {
            ok = op();
          } else {
            fail(" script failure: Invalid symbol in line ");
            ok = false;
          }
      }
      if (!ok) return false;
    }
  }
};

// A false result has already been reported in the message area. file_name must lie outside the
// instance, because the memcpy into s.file_name allows no overlap; retokenize_ai_script passes a
// copy for this reason.
bool tokenize_common(ai_script& s, int16_t kind, const char* file_name, const char* text, int32_t length,
                     bool from_file) {
  // The kind is set again only once a program is attached, so a return before that leaves the
  // instance without one.
  s.script_kind = script_kind_none;
  free_ai_script_data(s);
  s.token_count = 0;
  size_t name_length = std::strlen(file_name);
  if (name_length == 0 || name_length >= script_file_name_length - 1) {
    script_print("Script name empty or too long.", 0);
    return false;
  }
  std::memcpy(s.file_name, file_name, name_length + 1);
  // An instance that has variables gets a list of its own: share_program would overwrite their
  // values, and the slots named in a shared list need not be those where its variables stand.
  bool fresh = has_no_variables(s);
  if (from_file && fresh) {
    if (script_program* program = find_shared_program(file_name, kind)) {
      share_program(s, program);
      return true;
    }
  }
  text_buffer buffer;
  script_load_failure why = script_load_unreadable;
  bool loaded = from_file ? load_script_text(buffer, file_name, &why) : set_script_text(buffer, text, length, &why);
  if (!loaded) {
    if (why == script_load_too_large)
      script_message(file_name, " script failure: Script file too large", "", -1, ".", 0);
    else if (why == script_load_no_memory)
      script_print("Failed to allocate script memory.", 0);
    else
      script_print("Failed to load script text.", 0);
    free_text_buffer(buffer);
    return false;
  }
  strip_comments_and_lowercase(buffer);
  script_program* program = new (std::nothrow) script_program;
  int32_t capacity = estimate_token_count(buffer) + 2;
  if (program) program->tokens = new (std::nothrow) script_token[static_cast<size_t>(capacity)];
  if (!program || !program->tokens) {
    delete program;
    script_print("Failed to allocate memory for token list.", 0);
    free_text_buffer(buffer);
    return false;
  }
  std::memcpy(program->file_name, s.file_name, sizeof program->file_name);
  program->kind = kind;
  // This is the room in the list, not the number of tokens made; that is t.index, which the passes
  // after the run take as their limit.
  program->token_count = capacity;
  // Attached before the run, so that one release_program frees the program and its tokens if the
  // run fails.
  attach_program(s, program);
  s.script_kind = kind;

  tokenizer t{s, program, buffer.text};
  bool ok = t.run();
  free_text_buffer(buffer);
  if (!ok) {
    for (const char*& literal : s.literals) literal = nullptr;
    release_program(s.program);
    s.program = nullptr;
    s.tokens = nullptr;
    s.token_count = capacity;
    return false;
  }
  match_brackets(program, t.index);
  program->expression_at.assign(static_cast<size_t>(capacity), 0);
  program->statements.assign(static_cast<size_t>(capacity), statement_entry{});
  // attach_program copied these pointers while they were still null, before the run filled the
  // texts in.
  for (int i = 0; i < script_literal_count; ++i) s.literals[i] = program->literal_texts[i];
  if (kind != script_kind_data) convert_expressions(s, t.index);
  // Only now is the program complete enough for others. A text given in memory stays private, as
  // its name and kind do not tell what it holds, and so does the list of an instance that brought
  // its own variables.
  if (from_file && fresh) {
    remember_declarations(program, s);
    program->shared = true;
    shared_programs.push_back(program);
  }
  return true;
}

}  // namespace

void retain_program(script_program* program) {
  if (program) ++program->users;
}

// A new program starts without users and gets its first one in attach_program. The caller must
// drop its pointers into the program, since this call may free it; null is ignored.
void release_program(script_program* program) {
  if (program && --program->users <= 0) free_program(program);
}

bool tokenize_script(ai_script& script, int16_t kind, const char* file_name) {
  return tokenize_common(script, kind, file_name, nullptr, 0, true);
}

bool tokenize_script_text(ai_script& script, int16_t kind, const char* file_name, const char* text,
                          int32_t length) {
  return tokenize_common(script, kind, file_name, text, length, false);
}

int find_declared_variable(const ai_script& s, const char* word, int length, uint8_t& type) {
  if (length <= 0 || length >= script_var_name_length) return -1;
  // The word lies inside the script text with no NUL behind it, so length characters are compared
  // and the name must end right there: "hp" matches a variable hp but not hpmax, whose third
  // character is m.
  auto find = [&](const char (*names)[script_var_name_length], int count) {
    for (int slot = 0; slot < count; ++slot)
      if (names[slot][0] == word[0] && std::strncmp(names[slot], word, static_cast<size_t>(length)) == 0 &&
          names[slot][length] == 0)
        return slot;
    return -1;
  };
  int slot;
  if ((slot = find(s.num_var_names, script_num_var_count)) >= 0) {
    type = token_num_var;
    return slot;
  }
  if ((slot = find(s.loc_var_names, script_loc_var_count)) >= 0) {
    type = token_loc_var;
    return slot;
  }
  if ((slot = find(s.string_var_names, script_string_var_count)) >= 0) {
    type = token_string_var;
    return slot;
  }
  return -1;
}

// Counts the programs in use that others can join, one for each file name and kind; private ones
// are left out.
int shared_token_list_count() { return static_cast<int>(shared_programs.size()); }
