/*
 * Loads a script from the Scripts folder or from memory into a text_buffer and prepares it for
 * tokenizing. Both loaders first free what the buffer held, and a failed load leaves it empty.
 * Comments are then blanked and letters lowered in place, and the token estimate is taken from
 * that prepared text.
 */
#include "script/script_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/folders.h"

void build_script_path(char* path, int path_size, const char* file_name) {
  std::snprintf(path, path_size, "%sScripts/%s", game_files_folder, file_name);
}

namespace {

// Script names come from zone records and saved games: a name that could reach
// outside the Scripts folder is no script.
bool is_plain_file_name(const char* name) {
  // Since separators are refused below, a leading dot is the only way left to name a parent
  // folder.
  if (name[0] == 0 || name[0] == '.') return false;
  for (const char* c = name; *c; ++c)
    if (*c == '/' || *c == '\\' || *c == ':') return false;
  return true;
}

}  // namespace

bool load_script_text(text_buffer& buffer, const char* file_name, script_load_failure* why) {
  free_text_buffer(buffer);
  // Set before the first check, so the early returns already have their reason; after a success
  // the value means nothing.
  if (why) *why = script_load_unreadable;
  if (!is_plain_file_name(file_name)) return false;
  char path[1024];
  build_script_path(path, sizeof path, file_name);
  FILE* file = std::fopen(path, "rb");
  if (!file) return false;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  long size = ok ? std::ftell(file) : -1;
  if (size <= 0 || size > max_script_text_length || std::fseek(file, 0, SEEK_SET) != 0) {
    if (why && size > max_script_text_length) *why = script_load_too_large;
    std::fclose(file);
    return false;
  }
  buffer.text = static_cast<char*>(std::malloc(static_cast<size_t>(size) + 25));
  if (!buffer.text) {
    if (why) *why = script_load_no_memory;
    std::fclose(file);
    return false;
  }
  size_t got = std::fread(buffer.text, 1, static_cast<size_t>(size), file);
  // fclose stands first so that the file is closed even when the read came up short.
  if (std::fclose(file) != 0 || got != static_cast<size_t>(size)) {
    free_text_buffer(buffer);
    return false;
  }
  buffer.text[size] = 0;
  buffer.length = static_cast<int32_t>(size);
  return true;
}

// The text must not be the buffer's own, which is freed before the copy is made.
bool set_script_text(text_buffer& buffer, const char* text, int32_t length, script_load_failure* why) {
  free_text_buffer(buffer);
  if (why) *why = length > max_script_text_length ? script_load_too_large : script_load_unreadable;
  if (length <= 0 || length > max_script_text_length) return false;
  buffer.text = static_cast<char*>(std::malloc(static_cast<size_t>(length) + 25));
  if (!buffer.text) {
    if (why) *why = script_load_no_memory;
    return false;
  }
  std::memcpy(buffer.text, text, static_cast<size_t>(length));
  buffer.text[length] = 0;
  buffer.length = length;
  return true;
}

void strip_comments_and_lowercase(text_buffer& buffer) {
  if (buffer.length <= 0 || !buffer.text) return;
  char* t = buffer.text;
  bool in_comment = false;
  bool in_quote = false;
  for (int32_t i = 0; i < buffer.length; ++i) {
    if (in_comment) {
      if (t[i] == '\r' || t[i] == '\n')
        in_comment = false;
      else
        t[i] = ' ';
    } else if (t[i] == '"') {
      in_quote = !in_quote;
    } else if (!in_quote && t[i] == '/' && i + 1 < buffer.length && t[i + 1] == '/') {
      // The second slash is blanked in the next round, which already sees in_comment. Blanking
      // instead of removing leaves the length and the line breaks as they were.
      in_comment = true;
      t[i] = ' ';
    }
  }
  // This pass needs the first one done: a quote inside a comment is a blank by now and cannot flip
  // in_quote.
  in_quote = false;
  for (int32_t i = 0; i < buffer.length; ++i) {
    if (t[i] == '"')
      in_quote = !in_quote;
    else if (!in_quote && t[i] >= 'A' && t[i] <= 'Z')
      t[i] = static_cast<char>(t[i] - 'A' + 'a');
  }
}

int32_t estimate_token_count(const text_buffer& buffer) {
  if (buffer.length <= 0 || !buffer.text) return 0;
  enum { none, digit, word, other };
  int previous = none;
  int32_t count = 0;
  for (int32_t i = 0; i < buffer.length; ++i) {
    unsigned char c = static_cast<unsigned char>(buffer.text[i]);
    if (c == ' ' || c == '\r' || c == '\t') {
      previous = none;
      continue;
    }
    int kind = is_digit_char(c) ? digit : (is_identifier_char(c) ? word : other);
    // For "x1 = -20;" this counts x, 1, =, -, 20 and ; as 6, while the tokenizer makes 4 tokens,
    // so the estimate errs upward.
    if (kind != previous || kind == other) ++count;
    previous = kind;
  }
  return count + 20;
}

void clear_text_buffer(text_buffer& buffer) {
  buffer.text = nullptr;
  buffer.length = 0;
}

void free_text_buffer(text_buffer& buffer) {
  std::free(buffer.text);
  clear_text_buffer(buffer);
}

void delete_text_buffer(text_buffer* buffer) {
  if (!buffer) return;
  free_text_buffer(*buffer);
  delete buffer;
}
