// Helpers of the script instance and dialogue tests: the fixture scripts of
// tests/instance_scripts copied into a scratch Scripts folder, and their
// expected lines.
#pragma once
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "script_test_support.h"

namespace instance_test {

inline std::string read_fixture(const std::string& name) {
  std::ifstream in(std::filesystem::path(KV5_SOURCE_DIR "/tests/instance_scripts") / name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline std::vector<std::string> expected_lines(const std::string& name) {
  std::vector<std::string> lines;
  std::istringstream in(read_fixture(name));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Copies the fixture `name` into the Scripts folder as `as` (its own name by default).
inline void install(const script_test::scratch_folder& folder, const std::string& name, std::string as = "") {
  folder.write(as.empty() ? name : as, read_fixture(name));
}

}  // namespace instance_test
