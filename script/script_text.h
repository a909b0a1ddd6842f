// Script texts: reading a script file and preparing it for the tokenizer.
#pragma once
#include <cstdint>

struct text_buffer {
  char* text;      // NUL follows the last character; none when nothing is loaded
  int32_t length;  // characters, the NUL not counted
  text_buffer() : text(nullptr), length(0) {}
};

// Larger texts are refused: their token lists would not fit the engine.
constexpr int32_t max_script_text_length = 4 * 1024 * 1024;

// The folder under the game files folder that holds every script.
void build_script_path(char* path, int path_size, const char* file_name);

// Why a text was not loaded.
enum script_load_failure : uint8_t {
  script_load_unreadable = 0,  // missing, empty, unreadable, or a name that could leave the folder
  script_load_too_large,
  script_load_no_memory,
};

// True when the whole file "Scripts/<file_name>" under the game files folder
// was read. A file name that could leave the Scripts folder is refused.
bool load_script_text(text_buffer& buffer, const char* file_name, script_load_failure* why = nullptr);
// Copies length bytes of text into the buffer (the file-less form of loading).
bool set_script_text(text_buffer& buffer, const char* text, int32_t length, script_load_failure* why = nullptr);

// Comments run from "//" outside a quoted text to the next CR or LF, which
// stays; then every letter outside quoted texts becomes lower case.
void strip_comments_and_lowercase(text_buffer& buffer);

// An upper bound of the number of tokens that the tokenizer makes of the text.
int32_t estimate_token_count(const text_buffer& buffer);

void clear_text_buffer(text_buffer& buffer);
void free_text_buffer(text_buffer& buffer);
void delete_text_buffer(text_buffer* buffer);

inline bool is_blank_char(unsigned char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }
inline bool is_identifier_char(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
inline bool is_digit_char(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool is_operator_char(unsigned char c) {
  return c == '!' || c == '%' || c == '&' || c == '*' || c == '+' || c == '-' || c == '/' ||
         c == '<' || c == '=' || c == '>' || c == '|';
}
