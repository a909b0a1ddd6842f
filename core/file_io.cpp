#include "core/file_io.h"

#include <string>

int16_t read_file_bytes(FILE* file, int32_t* count, void* destination) {
  if (file == nullptr || count == nullptr || *count < 0) return 1;
  size_t wanted = static_cast<size_t>(*count);
  size_t got = std::fread(destination, 1, wanted, file);
  *count = static_cast<int32_t>(got);
  return got == wanted ? 0 : 1;
}

int16_t write_file_bytes(FILE* file, int32_t* count, const void* source) {
  if (file == nullptr || count == nullptr || *count < 0) return 1;
  size_t wanted = static_cast<size_t>(*count);
  size_t put = std::fwrite(source, 1, wanted, file);
  *count = static_cast<int32_t>(put);
  return put == wanted ? 0 : 1;
}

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
  std::string system_path(path);
  for (char& c : system_path)
    if (c == '\\') c = '/';
  return std::fopen(system_path.c_str(), mode);
}
