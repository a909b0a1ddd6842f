/*
 * Wraps the C file calls and the platform's file steps for binary game files. To replace a file,
 * call create_new_file, write_file_bytes, finish_new_file and, only if that succeeded,
 * put_new_file_in_place; the old file is untouched until that last step.
 */
#include "core/file_io.h"

#include <cstring>
#include <string>

#include "platform/file_commit.h"

// Fewer bytes than asked for, as at the end of the file, is a failure, though those that came are
// already in destination. A count of 0 succeeds.
int16_t read_file_bytes(FILE* file, int32_t* count, void* destination) {
  if (file == nullptr || count == nullptr || *count < 0) return 1;
  size_t wanted = static_cast<size_t>(*count);
  size_t got = std::fread(destination, 1, wanted, file);
  *count = static_cast<int32_t>(got);
  return got == wanted ? 0 : 1;
}

int16_t write_file_bytes(FILE* file, int32_t* count, const void* source) {
  if (file == nullptr || count == nullptr || *count < 0) return 1;
  // When the platform refuses the step, nothing is written and the count says so.
  if (!platform_file_step()) {
    *count = 0;
    return 1;
  }
  size_t wanted = static_cast<size_t>(*count);
  size_t put = std::fwrite(source, 1, wanted, file);
  *count = static_cast<int32_t>(put);
  return put == wanted ? 0 : 1;
}

// Accepts null and does not pass on the result of fclose; a writer that must know its bytes
// arrived uses finish_new_file.
int16_t close_file(FILE* file) {
  if (file != nullptr) std::fclose(file);
  return 0;
}

int16_t move_file_position(FILE* file, int16_t mode, int32_t offset) {
  if (file == nullptr) return 0;
  switch (mode) {
    case 1: std::fseek(file, offset, SEEK_SET); break;
    case 2: std::fseek(file, offset, SEEK_END); break;
    case 3: std::fseek(file, offset, SEEK_CUR); break;
    default: break;
  }
  return 0;
}

FILE* open_game_file(const char* path, const char* mode) {
  // Modes starting with r skip the platform's step.
  if (mode[0] != 'r' && !platform_file_step()) return nullptr;
  std::string system_path(path);
  for (char& c : system_path)
    if (c == '\\') c = '/';
  return std::fopen(system_path.c_str(), mode);
}

// Must build the same name as create_new_file and put_new_file_in_place.
void new_file_path(char* out, int size, const char* path) { std::snprintf(out, size, "%s.new", path); }

FILE* create_new_file(const char* path) {
  std::string name = std::string(path) + ".new";
  return open_game_file(name.c_str(), "wb");
}

bool finish_new_file(FILE* file) { return platform_flush_and_close(file); }

bool put_new_file_in_place(const char* path) {
  std::string name = std::string(path) + ".new";
  return platform_replace_file(name.c_str(), path);
}

bool remove_game_file(const char* path) { return platform_remove_file(path); }

bool game_file_present(const char* path) { return platform_file_present(path); }
