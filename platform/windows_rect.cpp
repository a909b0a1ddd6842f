/*
 * Does rectangle arithmetic on records the caller owns, with right and bottom exclusive, so a
 * width is right - left. A null pointer gives FALSE, except that IsRectEmpty answers true for one.
 * IntersectRect and UnionRect rely on IsRectEmpty for empty inputs and build a computed answer in
 * a local record before writing it out.
 */
#include "platform/windows_types.h"

#include <algorithm>

BOOL IsRectEmpty(const RECT* r) {
  return !r || r->right <= r->left || r->bottom <= r->top;
}

BOOL SetRect(RECT* r, int left, int top, int right, int bottom) {
  if (!r) return FALSE;
  r->left = left;
  r->top = top;
  r->right = right;
  r->bottom = bottom;
  return TRUE;
}

BOOL SetRectEmpty(RECT* r) { return SetRect(r, 0, 0, 0, 0); }

BOOL OffsetRect(RECT* r, int dx, int dy) {
  if (!r) return FALSE;
  r->left += dx;
  r->right += dx;
  r->top += dy;
  r->bottom += dy;
  return TRUE;
}

// Both sides move, so (0, 0, 10, 10) inflated by 2, 2 becomes (-2, -2, 12, 12), which is 4 wider
// and 4 higher.
BOOL InflateRect(RECT* r, int dx, int dy) {
  if (!r) return FALSE;
  r->left -= dx;
  r->right += dx;
  r->top -= dy;
  r->bottom += dy;
  return TRUE;
}

// dst may be the same record as a or b, because both are read in full before it is written. (0, 0,
// 10, 10) with (10, 0, 20, 10) gives left 10 and right 10: touching edges share no point, so the
// answer is FALSE.
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  RECT out;
  out.left = std::max(a->left, b->left);
  out.top = std::max(a->top, b->top);
  out.right = std::min(a->right, b->right);
  out.bottom = std::min(a->bottom, b->bottom);
  if (IsRectEmpty(a) || IsRectEmpty(b) || IsRectEmpty(&out)) {
    SetRectEmpty(dst);
    return FALSE;
  }
  *dst = out;
  return TRUE;
}

BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  const bool a_empty = IsRectEmpty(a), b_empty = IsRectEmpty(b);
  if (a_empty && b_empty) {
    SetRectEmpty(dst);
    return FALSE;
  }
  if (a_empty) {
    *dst = *b;
    return TRUE;
  }
  if (b_empty) {
    *dst = *a;
    return TRUE;
  }
  RECT out;
  out.left = std::min(a->left, b->left);
  out.top = std::min(a->top, b->top);
  out.right = std::max(a->right, b->right);
  out.bottom = std::max(a->bottom, b->bottom);
  *dst = out;
  return TRUE;
}

BOOL PtInRect(const RECT* r, POINT p) {
  return r && p.x >= r->left && p.x < r->right && p.y >= r->top && p.y < r->bottom;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
         a->bottom == b->bottom;
}
