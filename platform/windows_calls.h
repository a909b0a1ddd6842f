// The Windows calls the game makes, by their Windows names, answered on Linux.
// Paths handed to the file calls may use '\' or '/'; '\' is read as '/'.
// Wide strings are wchar_t (32-bit here); the "ANSI code page" is UTF-8.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/windows_types.h"

typedef int32_t HRESULT;
#define S_OK ((HRESULT)0)
#define E_FAIL ((HRESULT)0x80004005)
#define MAX_PATH 260

// ---------------------------------------------------------------- keys

// 0x8000 (down bit) while the key is held, else 0; virtual-key codes 0..255.
// VK_LBUTTON and VK_RBUTTON answer for the mouse buttons.
SHORT GetAsyncKeyState(int virtual_key);

enum : int {
  VK_LBUTTON = 0x01,
  VK_RBUTTON = 0x02,
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,  // the keypad's Enter too
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,  // Alt
  VK_PAUSE = 0x13,
  VK_CAPITAL = 0x14,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,  // Page Up
  VK_NEXT = 0x22,   // Page Down
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  // '0'..'9' are 0x30..0x39 (top row), 'A'..'Z' are 0x41..0x5A.
  VK_NUMPAD0 = 0x60,  // VK_NUMPAD0 + n is keypad digit n
  VK_MULTIPLY = 0x6A,
  VK_ADD = 0x6B,
  VK_SUBTRACT = 0x6D,
  VK_DECIMAL = 0x6E,
  VK_DIVIDE = 0x6F,
  VK_F1 = 0x70,  // VK_F1 + n - 1 is Fn, up to F16
  VK_F16 = 0x7F,
  VK_LSHIFT = 0xA0,
  VK_RSHIFT = 0xA1,
  VK_LCONTROL = 0xA2,
  VK_RCONTROL = 0xA3,
  VK_LMENU = 0xA4,
  VK_RMENU = 0xA5,
  VK_OEM_1 = 0xBA,       // ;
  VK_OEM_PLUS = 0xBB,    // =
  VK_OEM_COMMA = 0xBC,   // ,
  VK_OEM_MINUS = 0xBD,   // -
  VK_OEM_PERIOD = 0xBE,  // .
  VK_OEM_2 = 0xBF,       // /
  VK_OEM_3 = 0xC0,       // `
  VK_OEM_4 = 0xDB,       // [
  VK_OEM_5 = 0xDC,       // backslash
  VK_OEM_6 = 0xDD,       // ]
  VK_OEM_7 = 0xDE,       // '
};

// ---------------------------------------------------------------- time

// Milliseconds since the machine started, wrapping at 2^32.
DWORD GetTickCount();
// Gives the processor away for ms milliseconds (headless: the virtual clock
// moves on by ms at once).
void Sleep(DWORD ms);

struct SYSTEMTIME {
  WORD wYear = 0;
  WORD wMonth = 0;  // 1..12
  WORD wDayOfWeek = 0;  // 0 Sunday
  WORD wDay = 0;
  WORD wHour = 0;
  WORD wMinute = 0;
  WORD wSecond = 0;
  WORD wMilliseconds = 0;
};
static_assert(sizeof(SYSTEMTIME) == 16);
void GetLocalTime(SYSTEMTIME* t);

// ---------------------------------------------------------------- version

struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
  DWORD dwMajorVersion = 0;
  DWORD dwMinorVersion = 0;
  DWORD dwBuildNumber = 0;
  DWORD dwPlatformId = 0;
  WCHAR szCSDVersion[128] = {};
};
// Answers version 5.1: saved games go under the Documents folder.
BOOL GetVersionExW(OSVERSIONINFOW* info);

// ---------------------------------------------------------------- files and folders

#define ERROR_FILE_NOT_FOUND 2
#define ERROR_PATH_NOT_FOUND 3
#define ERROR_ACCESS_DENIED 5
#define ERROR_ALREADY_EXISTS 183
// The error of the last failed file call of this header.
DWORD GetLastError();

// Characters written, without the terminator; 0 on failure; the size needed
// (with the terminator) when the buffer is too small.
DWORD GetCurrentDirectoryW(DWORD buffer_length, WCHAR* buffer);
// An existing folder answers FALSE with GetLastError() == ERROR_ALREADY_EXISTS.
BOOL CreateDirectoryW(const WCHAR* path, void* security_attributes);
BOOL DeleteFileW(const WCHAR* path);

#define CSIDL_PERSONAL 0x0005  // Documents: $HOME/Documents
#define CSIDL_APPDATA 0x001A   // Application Data: $XDG_DATA_HOME, else $HOME/.local/share
#define SHGFP_TYPE_CURRENT 0
// The folder is not created; E_FAIL when HOME (or XDG_DATA_HOME) gives nothing.
HRESULT SHGetFolderPathW(HWND owner, int csidl, HANDLE token, DWORD flags, WCHAR* path);
struct ITEMIDLIST;
HRESULT SHGetFolderLocation(HWND owner, int csidl, HANDLE token, DWORD reserved,
                            ITEMIDLIST** list);
BOOL SHGetPathFromIDListW(const ITEMIDLIST* list, WCHAR* path);
void CoTaskMemFree(void* memory);  // frees an ITEMIDLIST (and tolerates null)

// The same two folders as plain UTF-8 paths without a trailing '/'.
bool ptk_documents_folder(char* out, size_t out_size);
bool ptk_application_data_folder(char* out, size_t out_size);

#define CP_ACP 0
#define CP_UTF8 65001
// Both code pages are UTF-8 here. With a length of -1 the terminator is
// converted too. With an output size of 0 the size needed is answered.
int WideCharToMultiByte(UINT code_page, DWORD flags, const WCHAR* wide, int wide_length,
                        char* out, int out_size, const char* default_char, BOOL* used_default);
int MultiByteToWideChar(UINT code_page, DWORD flags, const char* text, int text_length,
                        WCHAR* out, int out_size);

// ---------------------------------------------------------------- screen

HWND GetDesktopWindow();
// For the desktop window: (0, 0, desktop width, desktop height).
BOOL GetWindowRect(HWND window, RECT* rect);

#define ENUM_CURRENT_SETTINGS ((DWORD)-1)
struct DEVMODEW {
  WCHAR dmDeviceName[32] = {};
  WORD dmSize = sizeof(DEVMODEW);
  DWORD dmFields = 0;
  DWORD dmBitsPerPel = 0;
  DWORD dmPelsWidth = 0;
  DWORD dmPelsHeight = 0;
  DWORD dmDisplayFrequency = 0;
};
// The display modes of the first display (device null), from SDL; mode
// numbers 0, 1, ... until FALSE; ENUM_CURRENT_SETTINGS the current mode.
BOOL EnumDisplaySettingsW(const WCHAR* device, DWORD mode_number, DEVMODEW* mode);

// ---------------------------------------------------------------- message box

#define MB_OK 0x00000000
#define MB_ICONERROR 0x00000010
#define MB_SYSTEMMODAL 0x00001000
#define IDOK 1
// Always writes "caption: text" to standard error; shows an SDL message box
// too when a display exists (never with the headless backend).
int MessageBoxW(HWND owner, const WCHAR* text, const WCHAR* caption, UINT type);
