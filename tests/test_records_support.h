// Helpers shared by the record tests: reading back what went to the message area.
#pragma once
#include <string>
#include <vector>

#include "ui/message_area.h"

// Marks the message area so that the lines printed afterwards can be read.
struct message_watch {
  int16_t start = next_text_line;

  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (int i = start; i != next_text_line; i = (i + 1) % message_line_count) {
      std::string line = text_lines[i];
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out.push_back(line);
    }
    return out;
  }
  std::vector<int16_t> kinds() const {
    std::vector<int16_t> out;
    for (int i = start; i != next_text_line; i = (i + 1) % message_line_count)
      out.push_back(text_line_kinds[i]);
    return out;
  }
};
