// Helpers of the script engine tests: a scratch game files folder with its
// Scripts folder, and the message-area lines written since the last reset.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/folders.h"
#include "ui/message_area.h"

namespace script_test {

inline void reset_messages() {
  clear_message_area();
  next_text_line = 0;
}

// The lines printed since reset_messages, trailing pad blanks removed.
inline std::vector<std::string> messages() {
  std::vector<std::string> lines;
  for (int i = 0; i < next_text_line; ++i) {
    std::string line = text_lines[i];
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

inline std::string joined_messages() {
  std::string all;
  for (const std::string& line : messages()) all += line + "\n";
  return all;
}

// Points the game files folder at a fresh temporary folder with "Scripts".
struct scratch_folder {
  std::filesystem::path root;
  std::string saved_folder;
  scratch_folder() {
    saved_folder = game_files_folder;
    char pattern[] = "/tmp/kv5_script_XXXXXX";
    root = mkdtemp(pattern);
    std::filesystem::create_directories(root / "Scripts");
    std::snprintf(game_files_folder, sizeof game_files_folder, "%s/", root.c_str());
  }
  ~scratch_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    std::snprintf(game_files_folder, sizeof game_files_folder, "%s", saved_folder.c_str());
  }
  void write(const std::string& name, const std::string& text) const {
    FILE* f = std::fopen((root / "Scripts" / name).c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
};

}  // namespace script_test
