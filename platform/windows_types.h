// The few Windows types and rectangle helpers the game calls by their Windows names.
#pragma once
#include <cstdint>

typedef int32_t BOOL;
typedef int32_t LONG;
typedef int16_t SHORT;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef wchar_t WCHAR;
typedef void* HANDLE;
typedef void* HWND;
#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

struct RECT {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};
static_assert(sizeof(RECT) == 16);

struct POINT {
  int32_t x = 0;
  int32_t y = 0;
};

// Windows semantics: a rectangle is empty when right <= left or bottom <= top;
// right and bottom are exclusive.
BOOL IsRectEmpty(const RECT* r);
BOOL SetRect(RECT* r, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* r);
BOOL OffsetRect(RECT* r, int dx, int dy);
BOOL InflateRect(RECT* r, int dx, int dy);
// An empty or missing overlap leaves (0, 0, 0, 0) and answers FALSE.
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
// An empty input is ignored; two empty inputs give (0, 0, 0, 0) and FALSE.
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* r, POINT p);
BOOL EqualRect(const RECT* a, const RECT* b);
