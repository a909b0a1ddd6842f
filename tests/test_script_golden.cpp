// Every script in tests/scripts runs against the fixture world and must
// print exactly the lines of its .expected file. A "// runs: N" line runs it
// N times; a "// owner: N" line gives a creature or object script its owner;
// a "// records: N M ..." line adds what those creatures hold after the runs.
// KV5_REGENERATE_SCRIPTS=1 rewrites the .expected files from the scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "script/interpreter.h"
#include "script/tokenizer.h"
#include "script_world_fixture.h"

namespace {

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> read_lines(const std::filesystem::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(read_file(path));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

int setting(const std::string& text, const std::string& name, int otherwise) {
  size_t at = text.find("// " + name + ": ");
  return at == std::string::npos ? otherwise : std::stoi(text.substr(at + name.size() + 5));
}

std::vector<int16_t> listed_records(const std::string& text) {
  std::vector<int16_t> numbers;
  size_t at = text.find("// records:");
  if (at == std::string::npos) return numbers;
  std::istringstream in(text.substr(at + 11, text.find('\n', at) - at - 11));
  for (int n; in >> n;) numbers.push_back(static_cast<int16_t>(n));
  return numbers;
}

int16_t kind_of(const std::string& text) {
  if (text.find("begincreaturescript") != std::string::npos) return script_kind_creature;
  if (text.find("beginobjectscript") != std::string::npos) return script_kind_object;
  return script_kind_zone;
}

TEST(script_golden, every_script_prints_its_expected_lines) {
  std::vector<std::filesystem::path> scripts;
  for (const auto& entry : std::filesystem::directory_iterator(KV5_SOURCE_DIR "/tests/scripts"))
    if (entry.path().extension() == ".txt") scripts.push_back(entry.path());
  std::sort(scripts.begin(), scripts.end());
  ASSERT_FALSE(scripts.empty());
  for (const std::filesystem::path& path : scripts) {
    SCOPED_TRACE(path.filename().string());
    const std::string text = read_file(path);
    std::filesystem::path expected_path = path;
    expected_path.replace_extension(".expected");
    ASSERT_TRUE(std::filesystem::exists(expected_path));
    script_test::scratch_folder folder;
    folder.write(path.filename().string(), text);
    script_test::set_up_world();
    seed_random(1);
    ai_script s;
    construct_ai_script(s);
    tokenize_script(s, kind_of(text), path.filename().c_str());
    s.owner = static_cast<int16_t>(setting(text, "owner", kind_of(text) == script_kind_object ? 3 : 8));
    script_test::run_script(s, setting(text, "runs", 1));
    std::vector<std::string> printed = script_test::messages();
    for (int16_t n : listed_records(text))
      for (const std::string& line : script_test::creature_record_lines(n)) printed.push_back(line);
    // KV5_REGENERATE_SCRIPTS=1 writes what each script printed, to be read over before it is kept.
    if (std::getenv("KV5_REGENERATE_SCRIPTS")) {
      std::ofstream out(expected_path, std::ios::binary);
      for (const std::string& line : printed) out << line << "\n";
    }
    EXPECT_EQ(printed, read_lines(expected_path));
    destroy_ai_script(s);
  }
}

}  // namespace
