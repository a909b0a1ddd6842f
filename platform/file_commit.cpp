#include "platform/file_commit.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

int32_t steps_before_fault = -1;
bool stop_after_fault = false;
bool stopped = false;
int32_t steps_taken = 0;

std::string native(const char* path) {
  std::string p = path ? path : "";
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// The folder's own entry must reach the disk for a rename to survive a
// power cut; a folder that cannot be opened or flushed is no failure here.
void flush_folder_of(const std::string& path) {
  std::string folder = ".";
  size_t slash = path.find_last_of('/');
  if (slash != std::string::npos) folder = slash == 0 ? "/" : path.substr(0, slash);
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool platform_file_step() {
  ++steps_taken;
  if (stopped) return false;
  if (steps_before_fault < 0) return true;
  if (steps_before_fault > 0) {
    --steps_before_fault;
    return true;
  }
  steps_before_fault = -1;
  stopped = stop_after_fault;
  return false;
}

void platform_set_file_fault(int32_t steps, bool stop_there) {
  steps_before_fault = steps;
  stop_after_fault = stop_there;
  stopped = false;
  steps_taken = 0;
}

int32_t platform_file_steps_taken() { return steps_taken; }

bool platform_flush_and_close(FILE* file) {
  if (file == nullptr) return false;
  bool ok = platform_file_step();
  ok = ok && std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  // A killed program never closes its files; closing still keeps no more
  // than was written, and the name it was written under is never used.
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

bool platform_replace_file(const char* from, const char* to) {
  if (!platform_file_step()) return false;
  std::string a = native(from), b = native(to);
  if (std::rename(a.c_str(), b.c_str()) != 0) return false;
  flush_folder_of(b);
  return true;
}

bool platform_remove_file(const char* path) {
  std::string p = native(path);
  struct stat st;
  if (stat(p.c_str(), &st) != 0) return true;
  if (!platform_file_step()) return false;
  if (unlink(p.c_str()) != 0) return false;
  flush_folder_of(p);
  return true;
}

bool platform_file_present(const char* path) {
  std::string p = native(path);
  struct stat st;
  return stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
