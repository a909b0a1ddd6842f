// Files, folders, text conversion, the version check and the message box.
#include <SDL2/SDL.h>
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/headless.h"
#include "platform/ptk_internal.h"
#include "platform/windows_calls.h"

namespace {

// Answers the Windows file, folder, text and message box calls on a POSIX system, with SDL drawing
// the box. Wide text from the caller becomes UTF-8, and paths also get '/' for '\\', before they
// reach the system; results go back through the opposite conversion. The Windows calls for
// directories, deletion and text conversion leave a code in one shared last_error when they fail.
// The ptk_ functions work on narrow paths and share a program folder, found on first use, and a
// ring of path buffers. This state has no locking.
DWORD last_error = 0;
char program_folder[1024] = {};
// Results of ptk_make_file_path live here, so each stays valid until the eighth call after it
// reuses its slot.
char path_ring[8][1024];
int path_ring_next = 0;
std::string message_boxes;

// Cuts text that is too long and still ends it with a zero: size 4 and "abcdef" give "abc". The
// text must not be null.
void copy_text(char* out, size_t size, const char* text) {
  if (size == 0) return;
  size_t n = std::min(size - 1, std::strlen(text));
  std::memcpy(out, text, n);
  out[n] = 0;
}

// An empty program_folder means not yet known, so the search runs once and a folder set beforehand
// wins.
void find_program_folder() {
  if (program_folder[0]) return;
  char exe[1024];
  // readlink writes no terminating zero; the byte held back by the - 1 leaves room for it.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) {
    copy_text(program_folder, sizeof program_folder, ".");
    return;
  }
  exe[n] = 0;
  char* slash = std::strrchr(exe, '/');
  // "/opt/game/run" becomes "/opt/game"; for "/run" the slash is the whole folder and has to stay.
  if (slash && slash != exe) *slash = 0;
  else if (slash) slash[1] = 0;
  copy_text(program_folder, sizeof program_folder, exe);
}

// Null gives an empty string. U+20AC, for instance, takes the three-byte branch and comes out as
// E2 82 AC.
std::string utf8_of(const WCHAR* wide) {
  std::string out;
  if (!wide) return out;
  for (; *wide; ++wide) {
    uint32_t c = static_cast<uint32_t>(*wide);
    // Surrogates and values past the Unicode range have no UTF-8 form, so a question mark takes
    // their place.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = '?';
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Decodes UTF-8; a byte that starts no valid sequence stands for itself
// (the game's own texts are plain ASCII).
std::wstring wide_of(const char* text, int length) {
  std::wstring out;
  if (!text) return out;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
  for (size_t i = 0; i < n;) {
    unsigned c = s[i];
    int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (c >= 0x80 && c < 0xC0) extra = 0;
    // The mask strips the length bits of the lead byte: C3 A9 has extra 1 and mask 0x1F, leaving
    // 3, and the loop below makes (3 << 6) | 0x29 = 0xE9.
    uint32_t value = extra == 0 ? c : c & (0x3F >> extra);
    // A sequence cut off by the end of the text is refused here, before the loop could read past
    // it.
    bool ok = i + extra < n || extra == 0;
    for (int k = 1; ok && k <= extra; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) ok = false;
      else value = (value << 6) | (s[i + k] & 0x3F);
    }
    // Only the first byte is used up, so the bytes after it are decoded again on their own.
    if (!ok) {
      value = c;
      extra = 0;
    }
    out += static_cast<WCHAR>(value);
    i += 1 + extra;
  }
  return out;
}

std::string native_of(const WCHAR* path) {
  std::string p = utf8_of(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

// False for any other folder number or when the needed variables are unset or empty; out is then
// left alone. Nothing checks that the folder exists.
bool folder_from_env(int csidl, std::string& out) {
  const char* home = std::getenv("HOME");
  if (csidl == CSIDL_PERSONAL) {
    if (!home || !*home) return false;
    out = std::string(home) + "/Documents";
    return true;
  }
  if (csidl == CSIDL_APPDATA) {
    // XDG_DATA_HOME takes precedence, and HOME is not needed when it is set.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data) {
      out = data;
      return true;
    }
    if (!home || !*home) return false;
    out = std::string(home) + "/.local/share";
    return true;
  }
  return false;
}

// All or nothing: out_size counts characters including the final zero, and a text that does not
// fit leaves out untouched.
bool copy_wide(const std::string& utf8, WCHAR* out, size_t out_size) {
  std::wstring w = wide_of(utf8.c_str(), -1);
  if (w.size() + 1 > out_size) return false;
  std::memcpy(out, w.c_str(), (w.size() + 1) * sizeof(WCHAR));
  return true;
}

}  // namespace

// Callers hold this only by pointer, between SHGetFolderLocation, which allocates it, and
// CoTaskMemFree; the path is UTF-8.
struct ITEMIDLIST {
  std::string path;
};

// A null path gives an empty string, and one that is too long is cut to out_size - 1 bytes.
void platform_native_path(const char* in, char* out, size_t out_size) {
  if (out_size == 0) return;
  size_t i = 0;
  for (; in && in[i] && i + 1 < out_size; ++i) out[i] = in[i] == '\\' ? '/' : in[i];
  out[i] = 0;
}

const char* ptk_program_folder() {
  find_program_folder();
  return program_folder;
}

// Null or "" clears the folder, so the next ptk_program_folder looks it up from the executable
// again.
void ptk_set_program_folder(const char* folder) {
  copy_text(program_folder, sizeof program_folder, folder ? folder : "");
}

const char* ptk_make_file_path(const char* relative) {
  char* out = path_ring[path_ring_next];
  path_ring_next = (path_ring_next + 1) % 8;
  char native[1024];
  platform_native_path(relative ? relative : "", native, sizeof native);
  // An absolute path is kept as it is; the program folder goes before any other.
  std::string full = native[0] == '/' ? std::string(native)
                                      : std::string(ptk_program_folder()) + "/" + native;
  copy_text(out, sizeof path_ring[0], full.c_str());
  return out;
}

// A relative path is taken from the current directory, not the program folder, and a folder does
// not count as a file.
bool ptk_file_exists(const char* path) {
  if (!path) return false;
  char native[1024];
  platform_native_path(path, native, sizeof native);
  struct stat st;
  return stat(native, &st) == 0 && S_ISREG(st.st_mode);
}

// Successful calls do not reset the code, so it means something only right after a failure.
DWORD GetLastError() { return last_error; }

DWORD GetCurrentDirectoryW(DWORD buffer_length, WCHAR* buffer) {
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) {
    last_error = ERROR_PATH_NOT_FOUND;
    return 0;
  }
  std::wstring w = wide_of(cwd, -1);
  // With no buffer or too small a one, the answer is the size needed including the final zero; on
  // success the count leaves the zero out. "/tmp" gives 5 and 4.
  if (!buffer || w.size() + 1 > buffer_length) return static_cast<DWORD>(w.size() + 1);
  std::memcpy(buffer, w.c_str(), (w.size() + 1) * sizeof(WCHAR));
  return static_cast<DWORD>(w.size());
}

BOOL CreateDirectoryW(const WCHAR* path, void*) {
  std::string p = native_of(path);
  if (p.empty()) {
    last_error = ERROR_PATH_NOT_FOUND;
    return FALSE;
  }
  // Makes one level only: a missing parent ends as ERROR_PATH_NOT_FOUND.
  if (mkdir(p.c_str(), 0755) == 0) return TRUE;
  last_error = errno == EEXIST   ? ERROR_ALREADY_EXISTS
               : errno == EACCES ? ERROR_ACCESS_DENIED
                                 : ERROR_PATH_NOT_FOUND;
  return FALSE;
}

BOOL DeleteFileW(const WCHAR* path) {
  std::string p = native_of(path);
  struct stat st;
  if (p.empty() || stat(p.c_str(), &st) != 0) {
    last_error = ERROR_FILE_NOT_FOUND;
    return FALSE;
  }
  // A folder is refused here before unlink is tried.
  if (!S_ISREG(st.st_mode) || unlink(p.c_str()) != 0) {
    last_error = ERROR_ACCESS_DENIED;
    return FALSE;
  }
  return TRUE;
}

HRESULT SHGetFolderPathW(HWND, int csidl, HANDLE, DWORD, WCHAR* path) {
  std::string folder;
  if (!path || !folder_from_env(csidl, folder) || !copy_wide(folder, path, MAX_PATH))
    return E_FAIL;
  return S_OK;
}

HRESULT SHGetFolderLocation(HWND, int csidl, HANDLE, DWORD, ITEMIDLIST** list) {
  if (!list) return E_FAIL;
  *list = nullptr;
  std::string folder;
  if (!folder_from_env(csidl, folder)) return E_FAIL;
  *list = new ITEMIDLIST{folder};
  return S_OK;
}

BOOL SHGetPathFromIDListW(const ITEMIDLIST* list, WCHAR* path) {
  if (!list || !path) return FALSE;
  return copy_wide(list->path, path, MAX_PATH) ? TRUE : FALSE;
}

// Deletes an ITEMIDLIST, so only a list from SHGetFolderLocation, or null, may be passed.
void CoTaskMemFree(void* memory) { delete static_cast<ITEMIDLIST*>(memory); }

bool ptk_documents_folder(char* out, size_t out_size) {
  std::string folder;
  // A path that does not fit is a failure rather than being cut, since a shortened path would name
  // another folder.
  if (!folder_from_env(CSIDL_PERSONAL, folder) || folder.size() + 1 > out_size) return false;
  copy_text(out, out_size, folder.c_str());
  return true;
}

bool ptk_application_data_folder(char* out, size_t out_size) {
  std::string folder;
  if (!folder_from_env(CSIDL_APPDATA, folder) || folder.size() + 1 > out_size) return false;
  copy_text(out, out_size, folder.c_str());
  return true;
}

// The code page and flags are ignored: the output is UTF-8 whatever is asked.
int WideCharToMultiByte(UINT, DWORD, const WCHAR* wide, int wide_length, char* out,
                        int out_size, const char*, BOOL* used_default) {
  if (used_default) *used_default = FALSE;
  if (!wide) return 0;
  std::wstring w = wide_length < 0 ? std::wstring(wide) : std::wstring(wide, wide_length);
  std::string s = utf8_of(w.c_str());
  // The final zero is counted and copied only when the length was negative: one U+00E9 needs 3
  // bytes with length -1 and 2 with length 1.
  size_t needed = s.size() + (wide_length < 0 ? 1 : 0);
  // Size 0 asks how much room is needed, and out may then be null.
  if (out_size == 0) return static_cast<int>(needed);
  if (!out || needed > static_cast<size_t>(out_size)) {
    last_error = 122;  // the buffer is too small
    return 0;
  }
  std::memcpy(out, s.c_str(), needed);
  return static_cast<int>(needed);
}

int MultiByteToWideChar(UINT, DWORD, const char* text, int text_length, WCHAR* out,
                        int out_size) {
  if (!text) return 0;
  std::wstring w = wide_of(text, text_length);
  // Counted in wide characters, not bytes, with the same rule for the final zero as in
  // WideCharToMultiByte.
  size_t needed = w.size() + (text_length < 0 ? 1 : 0);
  if (out_size == 0) return static_cast<int>(needed);
  if (!out || needed > static_cast<size_t>(out_size)) {
    last_error = 122;
    return 0;
  }
  std::memcpy(out, w.c_str(), needed * sizeof(WCHAR));
  return static_cast<int>(needed);
}

// Reports the same fixed version 5.1 whatever system it runs on.
BOOL GetVersionExW(OSVERSIONINFOW* info) {
  if (!info) return FALSE;
  info->dwMajorVersion = 5;
  info->dwMinorVersion = 1;
  info->dwBuildNumber = 2600;
  info->dwPlatformId = 2;
  info->szCSDVersion[0] = 0;
  return TRUE;
}

// Wraps text at spaces and keeps its own line breaks, blank lines included. If the limit were 10,
// "hello brave" would need 5 + 1 + 5 = 11 columns, so "brave" would start a new line.
std::string message_box_lines(const std::string& text) {
  // Columns are characters, not bytes: a UTF-8 continuation byte adds none.
  auto columns = [](const std::string& s, size_t from, size_t to) {
    size_t n = 0;
    for (size_t i = from; i < to; ++i) n += (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
    return n;
  };
  std::string out;
  size_t line_start = 0;  // in out
  size_t i = 0;
  while (i < text.size()) {
    size_t word_end = text.find_first_of(" \n", i);
    if (word_end == std::string::npos) word_end = text.size();
    size_t line_columns = columns(out, line_start, out.size());
    size_t word_columns = columns(text, i, word_end);
    if (line_columns > 0 && line_columns + 1 + word_columns > size_t(message_box_columns)) {
      out += '\n';
      line_start = out.size();
    } else if (line_columns > 0) {
      out += ' ';
    }
    // A word longer than a line is cut.
    for (size_t k = i; k < word_end; ++k) {
      bool starts_character = (static_cast<unsigned char>(text[k]) & 0xC0) != 0x80;
      // Tested only where a character starts, so a cut never falls inside a UTF-8 sequence.
      if (starts_character && columns(out, line_start, out.size()) == size_t(message_box_columns)) {
        out += '\n';
        line_start = out.size();
      }
      out += text[k];
    }
    i = word_end;
    if (i < text.size() && text[i] == '\n') {
      out += '\n';
      line_start = out.size();
    }
    // Steps over the space or line break that ended the word; the space is written again only if
    // another word follows on the same line.
    if (i < text.size()) ++i;
  }
  return out;
}

// Every message goes to stderr and the log, even when no box can be shown. The headless test comes
// first, so a headless run never starts SDL video here.
int MessageBoxW(HWND, const WCHAR* text, const WCHAR* caption, UINT) {
  std::string t = utf8_of(text);
  std::string c = utf8_of(caption);
  std::fprintf(stderr, "%s: %s\n", c.c_str(), t.c_str());
  message_boxes += c + ": " + t + "\n";
  if (!platform_headless() && platform_start_sdl_video()) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, c.c_str(), message_box_lines(t).c_str(), nullptr);
  }
  return IDOK;
}

// The pointer is good only until the next MessageBoxW, which may move the string as it grows.
const char* ptk_message_box_log() { return message_boxes.c_str(); }
