/*
 * Runs modal dialogs behind Win32-style calls, drawing them with SDL. A dialog is read from a text
 * resource into a dialog_box that owns its controls, and its procedure first gets WM_INITDIALOG.
 * After that either queued clicks (headless) or an SDL event loop changes the state of a control
 * and then tells the procedure through WM_COMMAND. EndDialog merely sets a flag and a result; the
 * runner sees the flag, leaves its loop and deletes the box. Window handles are plain pointers to
 * a box or a control, told apart by their first field.
 */
#include "platform/dialog.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/headless.h"

namespace {

const char dialog_font_path[] = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A dialog unit is a quarter of the font's average character width across and
// an eighth of its height down. These are the units of an 8-point sans-serif
// font at 96 dots per inch, until the dialog's own font is measured.
constexpr int default_base_x = 6;
constexpr int default_base_y = 13;
// In pixels: the width of the scroll bar and also the height of the arrow button at each end of
// it.
constexpr int list_scroll_width = 17;

// The order must match the names in parse_kind, which uses a name's index as the kind.
enum control_kind { kind_defpushbutton, kind_pushbutton, kind_ltext, kind_groupbox, kind_listbox, kind_autocheckbox };

// Both structs begin with their magic number, so as_dialog and as_control can read it through a
// handle before they know which struct it points to.
constexpr uint32_t dialog_magic = 0x4B56444Cu;
constexpr uint32_t control_magic = 0x4B56434Cu;

struct dialog_box;

struct dialog_control {
  uint32_t magic = control_magic;
  dialog_box* owner = nullptr;
  int kind = kind_ltext;
  // -1 marks a control that cannot be looked up: find_control refuses that id, so several labels
  // may share it.
  int id = -1;
  int x = 0, y = 0, width = 0, height = 0;  // dialog units
  std::wstring text;
  bool checked = false;
  std::vector<std::wstring> lines;
  // Index into lines, or -1 when nothing is selected.
  int selection = -1;
  // Index of the first line shown; clamp_top_line keeps it from going below 0 or leaving a
  // needless gap at the bottom.
  int top_line = 0;
};

struct dialog_box {
  uint32_t magic = dialog_magic;
  int id = 0;
  int width = 0, height = 0;  // dialog units
  std::wstring caption;
  int font_points = 8;
  std::vector<dialog_control> controls;
  int base_x = default_base_x;  // pixels of 4 dialog units across
  int base_y = default_base_y;  // pixels of 8 dialog units down, and of one list line
  // Stays -1 until run_dialog_window picks the first control that takes focus, so headless and
  // windowless dialogs have none.
  int focus = -1;  // index of the control with the keyboard focus
  DLGPROC proc = nullptr;
  // Set by EndDialog and tested by the loops between two actions; the box itself stays alive until
  // its runner deletes it.
  bool ended = false;
  INT_PTR result = 0;
};

// Control ids waiting to be clicked. Ids left over when a dialog ends stay here for the next one.
std::deque<int> headless_clicks;
int shown_count = 0;

// Rounds to the nearest whole number for values from 0 up: 7 units at 6 pixels per 4 units give
// (42 + 2) / 4 = 11.
int mul_div(int a, int b, int c) { return (a * b + c / 2) / c; }

// Decodes one code point per wchar_t, which needs the 32-bit wchar_t of Linux. The lead byte tells
// how many bytes follow, and each of them adds six bits: C3 A9 starts with 3, then (3 << 6) | 0x29
// gives E9.
std::wstring utf8_to_wide(const std::string& s) {
  std::wstring out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    uint32_t code = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    i++;
    for (; extra > 0 && i < s.size(); extra--, i++) code = (code << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    out.push_back(static_cast<wchar_t>(code));
  }
  return out;
}

// The way back, needed because SDL and SDL_ttf take UTF-8. The size of the code picks one to four
// bytes: E9 is below 0x800 and becomes C0 | 3 and 80 | 29, that is C3 A9.
std::string wide_to_utf8(const std::wstring& w) {
  std::string out;
  for (wchar_t wc : w) {
    const uint32_t c = static_cast<uint32_t>(wc);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// Splits a resource line into words and quoted texts.
bool split_line(const std::string& line, std::vector<std::string>& words) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      i++;
    } else if (line[i] == '"') {
      std::string text;
      i++;
      for (;;) {
        // A quoted text that is still open at the end of the line makes the whole line fail.
        if (i >= line.size()) return false;
        if (line[i] == '"') {
          // A doubled quote inside a quoted text stands for one quote and does not close it.
          if (i + 1 < line.size() && line[i + 1] == '"') {
            text.push_back('"');
            i += 2;
            continue;
          }
          i++;
          break;
        }
        text.push_back(line[i++]);
      }
      // Pushed even when empty, so that a control with the text "" still has its full count of
      // words.
      words.push_back(text);
    } else {
      size_t start = i;
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') i++;
      words.push_back(line.substr(start, i - start));
    }
  }
  return true;
}

// Accepts a decimal number only when nothing follows it, so "12px" fails. On failure `out` keeps
// its value.
bool parse_int(const std::string& s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  // The empty string needs its own test: strtol stops at its terminator at once, which would
  // otherwise look like a number read to the end.
  if (s.empty() || *end != 0) return false;
  out = static_cast<int>(v);
  return true;
}

bool parse_kind(const std::string& s, int& kind) {
  static const char* const names[] = {"defpushbutton", "pushbutton", "ltext", "groupbox", "listbox", "autocheckbox"};
  for (int k = 0; k < 6; k++)
    if (s == names[k]) {
      kind = k;
      return true;
    }
  return false;
}

// Reads dialog `id` of the resource text; null when it is not there or a line of it is damaged.
dialog_box* load_dialog(HINSTANCE instance, const WCHAR* name) {
  const uintptr_t raw = reinterpret_cast<uintptr_t>(name);
  // The name is a resource number carried in the pointer value, as MAKEINTRESOURCE makes it.
  // Values above 0xFFFF would be real string pointers and are refused.
  if (!instance || !instance->resource_text || raw == 0 || raw > 0xFFFF) return nullptr;
  const int wanted = static_cast<int>(raw);
  const std::string text = instance->resource_text;
  dialog_box* d = nullptr;
  bool in_wanted = false;
  bool damaged = false;
  std::vector<std::string> w;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!split_line(line, w)) {
      // A bad line counts as damage only inside the wanted dialog; elsewhere it is skipped, so one
      // broken entry does not block the others.
      if (in_wanted) {
        damaged = true;
        break;
      }
      continue;
    }
    if (w.empty() || w[0][0] == '#') continue;
    if (w[0] == "icon") {
      // A dialog has no end mark: it runs until the next "icon" or "dialog" line or the end of the
      // text.
      if (in_wanted) break;
      continue;
    }
    if (w[0] == "dialog") {
      if (in_wanted) break;
      int id = 0;
      // The header of another dialog leaves in_wanted false, so its font and control lines are
      // passed over below.
      if (w.size() == 5 && parse_int(w[1], id) && id == wanted) {
        d = new dialog_box();
        d->id = id;
        in_wanted = true;
        if (!parse_int(w[2], d->width) || !parse_int(w[3], d->height)) {
          damaged = true;
          break;
        }
        d->caption = utf8_to_wide(w[4]);
      }
      continue;
    }
    if (!in_wanted) continue;
    if (w[0] == "font") {
      if (w.size() != 3 || !parse_int(w[1], d->font_points)) {
        damaged = true;
        break;
      }
      continue;
    }
    dialog_control c;
    // A control line has seven words: kind, id, x, y, width, height and text.
    if (w.size() != 7 || !parse_kind(w[0], c.kind) || !parse_int(w[1], c.id) || !parse_int(w[2], c.x) ||
        !parse_int(w[3], c.y) || !parse_int(w[4], c.width) || !parse_int(w[5], c.height)) {
      damaged = true;
      break;
    }
    c.text = utf8_to_wide(w[6]);
    d->controls.push_back(c);
  }
  if (damaged) std::fprintf(stderr, "dialog %d: damaged resource\n", wanted);
  if (!in_wanted || damaged) {
    delete d;
    return nullptr;
  }
  // From here on the vector of controls keeps its size, so pointers into it serve as control
  // handles until the box is deleted.
  for (auto& c : d->controls) c.owner = d;
  return d;
}

// Gives null for a null handle and for a control's handle. It reads the memory behind the handle,
// so the box or control must still exist.
dialog_box* as_dialog(HWND h) {
  auto* d = static_cast<dialog_box*>(h);
  return d && d->magic == dialog_magic ? d : nullptr;
}

dialog_control* as_control(HWND h) {
  auto* c = static_cast<dialog_control*>(h);
  return c && c->magic == control_magic ? c : nullptr;
}

// Takes a null dialog, so callers can pass the result of as_dialog straight in. With duplicate ids
// the first control in resource order wins.
dialog_control* find_control(dialog_box* d, int id) {
  if (!d) return nullptr;
  for (auto& c : d->controls)
    if (c.id == id && id != -1) return &c;
  return nullptr;
}

int px_x(const dialog_box& d, int units) { return mul_div(units, d.base_x, 4); }

// At the default base of 13, 14 units down become (182 + 4) / 8 = 23 pixels.
int px_y(const dialog_box& d, int units) { return mul_div(units, d.base_y, 8); }

// Counts whole lines inside the one-pixel frame: a list 60 units high at base 13 is 98 pixels, 96
// inside, and shows 7 lines. The minimum of 1 keeps very low lists usable.
int visible_lines(const dialog_control& c) {
  const int inner = px_y(*c.owner, c.height) - 2;
  const int n = inner / c.owner->base_y;
  return n < 1 ? 1 : n;
}

void clamp_top_line(dialog_control& c) {
  const int last = static_cast<int>(c.lines.size()) - visible_lines(c);
  // The upper limit goes first because it is negative when all lines fit: 3 lines with room for 7
  // give -4, which the next test lifts to 0.
  if (c.top_line > last) c.top_line = last;
  if (c.top_line < 0) c.top_line = 0;
}

void show_selection(dialog_control& c) {
  if (c.selection < 0) return;
  if (c.selection < c.top_line) c.top_line = c.selection;
  if (c.selection >= c.top_line + visible_lines(c)) c.top_line = c.selection - visible_lines(c) + 1;
  clamp_top_line(c);
}

// Messages from the program change the control without sending WM_COMMAND, so a procedure can fill
// and set its controls while handling a message without being called again.
LRESULT control_message(dialog_control& c, UINT message, WPARAM wparam, LPARAM lparam) {
  const int count = static_cast<int>(c.lines.size());
  // The signed cast turns a WPARAM of -1 back into -1, which the range tests then catch.
  const int index = static_cast<int>(static_cast<intptr_t>(wparam));
  switch (message) {
    case LB_ADDSTRING:
      c.lines.push_back(reinterpret_cast<const WCHAR*>(lparam));
      // The count was taken before the line was added, so it equals the new line's index.
      return count;
    case LB_RESETCONTENT:
      c.lines.clear();
      c.selection = -1;
      c.top_line = 0;
      return 0;
    case LB_SETCURSEL:
      // An index out of range, such as -1, clears the selection, and the answer is LB_ERR.
      if (index < 0 || index >= count) {
        c.selection = -1;
        return LB_ERR;
      }
      c.selection = index;
      show_selection(c);
      return index;
    case LB_GETCURSEL:
      return c.selection;
    case LB_GETCOUNT:
      return count;
    case LB_GETTEXTLEN:
      return index < 0 || index >= count ? LB_ERR : static_cast<LRESULT>(c.lines[index].size());
    case LB_GETTEXT:
      if (index < 0 || index >= count) return LB_ERR;
      // The caller's buffer must hold the length from LB_GETTEXTLEN plus one for the terminator,
      // which that length leaves out.
      std::wcscpy(reinterpret_cast<WCHAR*>(lparam), c.lines[index].c_str());
      return static_cast<LRESULT>(c.lines[index].size());
    case LB_GETTOPINDEX:
      return c.top_line;
    case LB_SETTOPINDEX:
      if (index < 0 || index >= count) return LB_ERR;
      c.top_line = index;
      clamp_top_line(c);
      return 0;
    case BM_GETCHECK:
      return c.checked ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
      c.checked = wparam == BST_CHECKED;
      return 0;
    default:
      return 0;
  }
}

// Packs the control's id into the low word and the event code into the high word, with the
// control's handle as lparam. State must be changed before this call, since the procedure may read
// it at once.
void notify(dialog_box* d, dialog_control& c, int code) {
  SendMessageW(d, WM_COMMAND, MAKEWPARAM(c.id, code), reinterpret_cast<LPARAM>(&c));
}

// The command of Enter: the default push button.
void press_default(dialog_box* d) {
  for (auto& c : d->controls)
    if (c.kind == kind_defpushbutton) {
      notify(d, c, BN_CLICKED);
      return;
    }
  // Without a default button the command is still sent, with id 1 (IDOK) and no control handle.
  SendMessageW(d, WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), 0);
}

// The command of Escape and of closing the dialog's window.
void press_cancel(dialog_box* d) {
  // The command goes out even when the dialog has no cancel control; the handle is null then.
  // Whether the dialog ends is up to its procedure.
  dialog_control* c = find_control(d, IDCANCEL);
  SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(c));
}

dialog_box* open_dialog(HINSTANCE instance, const WCHAR* name, DLGPROC proc, LPARAM init_param) {
  dialog_box* d = load_dialog(instance, name);
  if (!d) return nullptr;
  // Must be set before WM_INITDIALOG is sent, because SendMessageW reaches the procedure through
  // this field. The procedure may end the dialog right there, so runners test `ended` first.
  d->proc = proc;
  SendMessageW(d, WM_INITDIALOG, 0, init_param);
  return d;
}

// ---------------------------------------------------------------- the window

struct dialog_screen {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // Null when the font file cannot be opened; the dialog then still runs, without any text.
  TTF_Font* font = nullptr;
};

SDL_Rect pixel_rect(const dialog_control& c) {
  const dialog_box& d = *c.owner;
  return SDL_Rect{px_x(d, c.x), px_y(d, c.y), px_x(d, c.width), px_y(d, c.height)};
}

// The right and bottom edges lie outside, so two rectangles side by side never both claim a pixel.
bool in_rect(const SDL_Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

void fill(dialog_screen& s, SDL_Rect r, Uint8 red, Uint8 green, Uint8 blue) {
  SDL_SetRenderDrawColor(s.renderer, red, green, blue, 255);
  SDL_RenderFillRect(s.renderer, &r);
}

void frame(dialog_screen& s, SDL_Rect r, Uint8 red, Uint8 green, Uint8 blue) {
  SDL_SetRenderDrawColor(s.renderer, red, green, blue, 255);
  SDL_RenderDrawRect(s.renderer, &r);
}

// Draws text at (x, y), clipped to `clip`; wrapped at wrap_width pixels when that is above 0.
void text(dialog_screen& s, const std::wstring& w, int x, int y, SDL_Rect clip, SDL_Color colour, int wrap_width = 0) {
  if (w.empty() || !s.font) return;
  const std::string u = wide_to_utf8(w);
  SDL_Surface* surface = wrap_width > 0 ? TTF_RenderUTF8_Blended_Wrapped(s.font, u.c_str(), colour, wrap_width)
                                        : TTF_RenderUTF8_Blended(s.font, u.c_str(), colour);
  if (!surface) return;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(s.renderer, surface);
  if (texture) {
    SDL_Rect dst{x, y, surface->w, surface->h};
    SDL_RenderSetClipRect(s.renderer, &clip);
    SDL_RenderCopy(s.renderer, texture, nullptr, &dst);
    // The clip belongs to the renderer and would cut off whatever is drawn next if it stayed set.
    SDL_RenderSetClipRect(s.renderer, nullptr);
    SDL_DestroyTexture(texture);
  }
  SDL_FreeSurface(surface);
}

int text_width(dialog_screen& s, const std::wstring& w) {
  int width = 0, height = 0;
  if (s.font) TTF_SizeUTF8(s.font, wide_to_utf8(w).c_str(), &width, &height);
  return width;
}

constexpr SDL_Color black{0, 0, 0, 255};
constexpr SDL_Color white{255, 255, 255, 255};

// Lies inside the list's one-pixel frame, at its right edge. Drawing and mouse handling both use
// it, so they agree on where the bar is.
SDL_Rect list_scroll_rect(const dialog_control& c) {
  SDL_Rect r = pixel_rect(c);
  return SDL_Rect{r.x + r.w - 1 - list_scroll_width, r.y + 1, list_scroll_width, r.h - 2};
}

bool list_needs_scroll(const dialog_control& c) { return static_cast<int>(c.lines.size()) > visible_lines(c); }

void draw_control(dialog_screen& s, dialog_control& c, const dialog_control* pressed) {
  const SDL_Rect r = pixel_rect(c);
  const int line_h = s.font ? TTF_FontHeight(s.font) : c.owner->base_y;
  const int list_line_height = c.owner->base_y;
  switch (c.kind) {
    case kind_ltext:
      text(s, c.text, r.x, r.y, r, black, r.w);
      break;
    case kind_groupbox: {
      // The frame starts half a text line down so that the title sits on its top edge. The fill
      // that follows, in the background colour, wipes the line behind the title and so must come
      // between frame and text.
      const SDL_Rect box{r.x, r.y + line_h / 2, r.w, r.h - line_h / 2};
      frame(s, box, 160, 160, 160);
      const int tw = text_width(s, c.text);
      fill(s, SDL_Rect{r.x + 6, r.y, tw + 4, line_h}, 240, 240, 240);
      text(s, c.text, r.x + 8, r.y, r, black);
      break;
    }
    case kind_defpushbutton:
    case kind_pushbutton: {
      const bool down = pressed == &c;
      fill(s, r, down ? 204 : 225, down ? 228 : 225, down ? 247 : 225);
      if (c.kind == kind_defpushbutton) {
        frame(s, r, 0, 120, 215);
        frame(s, SDL_Rect{r.x + 1, r.y + 1, r.w - 2, r.h - 2}, 0, 120, 215);
      } else {
        frame(s, r, 173, 173, 173);
      }
      const int tw = text_width(s, c.text);
      text(s, c.text, r.x + (r.w - tw) / 2, r.y + (r.h - line_h) / 2, r, black);
      break;
    }
    case kind_autocheckbox: {
      const int box = 13;
      const SDL_Rect b{r.x, r.y + (r.h - box) / 2, box, box};
      fill(s, b, 255, 255, 255);
      frame(s, b, 51, 51, 51);
      if (c.checked) {
        SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
        // The tick is drawn twice, one pixel lower the second time, to make it two pixels thick.
        for (int t = 0; t < 2; t++) {
          SDL_RenderDrawLine(s.renderer, b.x + 3, b.y + 6 + t, b.x + 5, b.y + 8 + t);
          SDL_RenderDrawLine(s.renderer, b.x + 5, b.y + 8 + t, b.x + 9, b.y + 3 + t);
        }
      }
      // The clip reaches 40 pixels past the control and 2 above and below, so a label slightly too
      // long for its control is not cut.
      text(s, c.text, r.x + box + 4, r.y + (r.h - line_h) / 2, SDL_Rect{r.x, r.y - 2, r.w + 40, r.h + 4}, black);
      break;
    }
    case kind_listbox: {
      fill(s, r, 255, 255, 255);
      frame(s, r, 130, 135, 144);
      const bool scroll = list_needs_scroll(c);
      const int inner_w = r.w - 2 - (scroll ? list_scroll_width : 0);
      const int shown = visible_lines(c);
      for (int i = 0; i < shown; i++) {
        const int line = c.top_line + i;
        if (line >= static_cast<int>(c.lines.size())) break;
        const SDL_Rect lr{r.x + 1, r.y + 1 + i * list_line_height, inner_w, list_line_height};
        const bool selected = line == c.selection;
        if (selected) fill(s, lr, 0, 120, 215);
        text(s, c.lines[line], lr.x + 2, lr.y + (list_line_height - line_h) / 2, lr, selected ? white : black);
      }
      if (scroll) {
        const SDL_Rect sr = list_scroll_rect(c);
        fill(s, sr, 240, 240, 240);
        const SDL_Rect up{sr.x, sr.y, sr.w, list_scroll_width};
        const SDL_Rect dn{sr.x, sr.y + sr.h - list_scroll_width, sr.w, list_scroll_width};
        fill(s, up, 225, 225, 225);
        fill(s, dn, 225, 225, 225);
        const int track = sr.h - 2 * list_scroll_width;
        const int count = static_cast<int>(c.lines.size());
        // The thumb's share of the track is the share of lines shown. With a track of 62 pixels
        // and 7 of 20 lines shown it is 21 high; at the last top line, 13, it sits 62 - 21 = 41
        // pixels down and touches the track's end.
        int thumb_h = track * shown / count;
        if (thumb_h < 8) thumb_h = 8;
        const int last = count - shown;
        const int thumb_y = sr.y + list_scroll_width + (last > 0 ? (track - thumb_h) * c.top_line / last : 0);
        fill(s, SDL_Rect{sr.x + 2, thumb_y, sr.w - 4, thumb_h}, 192, 192, 192);
        SDL_SetRenderDrawColor(s.renderer, 96, 96, 96, 255);
        const int cx = sr.x + sr.w / 2;
        // Four rows 1, 3, 5 and 7 pixels wide make each arrow: the upper one widens downwards, the
        // lower one upwards.
        for (int k = 0; k < 4; k++) {
          SDL_RenderDrawLine(s.renderer, cx - k, up.y + 6 + k, cx + k, up.y + 6 + k);
          SDL_RenderDrawLine(s.renderer, cx - k, dn.y + dn.h - 7 - k, cx + k, dn.y + dn.h - 7 - k);
        }
      }
      break;
    }
  }
}

// Decides the Tab order and also what the mouse can hit, through control_at.
bool takes_focus(const dialog_control& c) { return c.kind != kind_ltext && c.kind != kind_groupbox; }

// The dotted frame of the control with the keyboard focus.
void draw_focus(dialog_screen& s, dialog_box* d) {
  if (d->focus < 0) return;
  const dialog_control& c = d->controls[d->focus];
  SDL_Rect r = pixel_rect(c);
  if (c.kind == kind_listbox) {
    // Draws no frame when the selected line is scrolled out of view, nor when nothing is selected,
    // as -1 lies above any top line.
    if (c.selection < c.top_line || c.selection >= c.top_line + visible_lines(c)) return;
    r = SDL_Rect{r.x + 1, r.y + 1 + (c.selection - c.top_line) * d->base_y,
                 r.w - 2 - (list_needs_scroll(c) ? list_scroll_width : 0), d->base_y};
  } else if (c.kind == kind_autocheckbox) {
    // The label starts 17 pixels in, after the box and its gap, so this leaves 2 pixels on either
    // side of it.
    r = SDL_Rect{r.x + 15, r.y - 1, text_width(s, c.text) + 4, r.h + 2};
  } else {
    r = SDL_Rect{r.x + 3, r.y + 3, r.w - 6, r.h - 6};
  }
  SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
  for (int x = r.x; x < r.x + r.w; x += 2) {
    SDL_RenderDrawPoint(s.renderer, x, r.y);
    SDL_RenderDrawPoint(s.renderer, x, r.y + r.h - 1);
  }
  for (int y = r.y; y < r.y + r.h; y += 2) {
    SDL_RenderDrawPoint(s.renderer, r.x, y);
    SDL_RenderDrawPoint(s.renderer, r.x + r.w - 1, y);
  }
}

void draw_dialog(dialog_screen& s, dialog_box* d, const dialog_control* pressed) {
  SDL_SetRenderDrawColor(s.renderer, 240, 240, 240, 255);
  SDL_RenderClear(s.renderer);
  for (auto& c : d->controls) draw_control(s, c, pressed);
  // Drawn last so that no control covers the focus frame.
  draw_focus(s, d);
  SDL_RenderPresent(s.renderer);
}

// Tab and Shift+Tab go round the controls in the order of the resource.
void move_focus(dialog_box* d, int step) {
  const int n = static_cast<int>(d->controls.size());
  for (int k = 1; k <= n; k++) {
    // Adding n keeps the sum from going negative for Shift+Tab: with 5 controls and focus on 0,
    // step -1 gives (0 - 1 + 5) % 5 = 4. The last k comes back to the start, so a lone control
    // keeps the focus.
    const int i = ((d->focus < 0 ? 0 : d->focus) + step * k % n + n) % n;
    if (takes_focus(d->controls[i])) {
      d->focus = i;
      return;
    }
  }
}

// Space on the focused control: a check box toggles, a push button is pressed.
void press_focused(dialog_box* d) {
  if (d->focus < 0) return;
  dialog_control& c = d->controls[d->focus];
  // Toggled before the notification, so that the procedure reads the new state from
  // IsDlgButtonChecked.
  if (c.kind == kind_autocheckbox) c.checked = !c.checked;
  if (c.kind == kind_autocheckbox || c.kind == kind_pushbutton || c.kind == kind_defpushbutton)
    notify(d, c, BN_CLICKED);
}

dialog_control* control_at(dialog_box* d, int x, int y) {
  for (auto& c : d->controls)
    if (takes_focus(c) && in_rect(pixel_rect(c), x, y)) return &c;
  return nullptr;
}

void list_click(dialog_box* d, dialog_control& c, int x, int y, int clicks) {
  if (list_needs_scroll(c)) {
    const SDL_Rect sr = list_scroll_rect(c);
    if (in_rect(sr, x, y)) {
      // The end buttons move by one line and the rest of the bar by a page, up or down depending
      // on which half was hit, wherever the thumb is. Scrolling leaves the selection alone and
      // sends nothing.
      if (y < sr.y + list_scroll_width)
        c.top_line--;
      else if (y >= sr.y + sr.h - list_scroll_width)
        c.top_line++;
      else
        c.top_line += y < sr.y + sr.h / 2 ? -visible_lines(c) : visible_lines(c);
      clamp_top_line(c);
      return;
    }
  }
  const int line = c.top_line + (y - pixel_rect(c).y - 1) / d->base_y;
  if (line < 0 || line >= static_cast<int>(c.lines.size())) return;
  c.selection = line;
  show_selection(c);
  // The first press of a double click has already sent LBN_SELCHANGE; the second sends LBN_DBLCLK
  // instead.
  notify(d, c, clicks >= 2 ? LBN_DBLCLK : LBN_SELCHANGE);
}

void list_key(dialog_box* d, SDL_Keycode key) {
  for (auto& c : d->controls) {
    // Keys go to the first list box that has lines, whichever control has the focus.
    if (c.kind != kind_listbox || c.lines.empty()) continue;
    const int count = static_cast<int>(c.lines.size());
    int sel = c.selection;
    if (key == SDLK_UP) sel = sel < 0 ? 0 : sel - 1;
    else if (key == SDLK_DOWN) sel = sel + 1;
    else if (key == SDLK_HOME) sel = 0;
    else if (key == SDLK_END) sel = count - 1;
    else if (key == SDLK_PAGEUP) sel -= visible_lines(c) - 1;
    else if (key == SDLK_PAGEDOWN) sel += visible_lines(c) - 1;
    else return;
    if (sel < 0) sel = 0;
    if (sel >= count) sel = count - 1;
    // At either end of the list the clamped index equals the old one, and the procedure is not
    // told of a change that did not happen.
    if (sel == c.selection) return;
    c.selection = sel;
    show_selection(c);
    notify(d, c, LBN_SELCHANGE);
    return;
  }
}

// The program's icon from its resources (the first icon), as SDL shows it in
// the window's title bar; null when there is none or it is damaged.
SDL_Surface* load_program_icon(HINSTANCE instance) {
  if (!instance || !instance->resource_text) return nullptr;
  const std::string text = instance->resource_text;
  int width = 0, height = 0, row = 0;
  uint32_t palette[256] = {};
  bool known[256] = {};
  SDL_Surface* icon = nullptr;
  std::vector<std::string> w;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    if (!split_line(line, w) || w.empty()) continue;
    if (w[0] == "icon") {
      // A second icon line ends the reading, as only the first icon is wanted.
      if (icon) break;
      int id = 0;
      if (w.size() != 4 || !parse_int(w[1], id) || !parse_int(w[2], width) || !parse_int(w[3], height) || width < 1 ||
          height < 1 || width > 256 || height > 256)
        return nullptr;
      icon = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
      if (!icon) return nullptr;
    } else if (icon && w[0] == "colour" && w.size() == 3 && w[1].size() == 1) {
      const unsigned char key = static_cast<unsigned char>(w[1][0]);
      known[key] = true;
      // "none" is a fully transparent pixel; other values are read as hexadecimal RRGGBB and made
      // opaque. A colour line must stand before the rows that use its character.
      palette[key] = w[2] == "none" ? 0 : 0xFF000000u | static_cast<uint32_t>(std::strtoul(w[2].c_str(), nullptr, 16));
    } else if (icon && w[0] == "row" && w.size() == 2) {
      if (row >= height || static_cast<int>(w[1].size()) != width) break;
      // Rows are found through the pitch, since SDL may pad a row beyond width times 4 bytes.
      auto* pixels = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(icon->pixels) + row * icon->pitch);
      for (int x = 0; x < width; x++) {
        const unsigned char key = static_cast<unsigned char>(w[1][x]);
        // A character without a colour pushes the row count past the height, so the check at the
        // end rejects the icon. The target row was computed before, so the writes stay within it.
        if (!known[key]) row = height + 1;
        pixels[x] = palette[key];
      }
      row++;
    }
  }
  if (icon && row != height) {
    SDL_FreeSurface(icon);
    return nullptr;
  }
  return icon;
}

bool run_dialog_window(HINSTANCE instance, dialog_box* d) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // as the game window: no 3D driver for a 2D box
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "dialog: no display: %s\n", SDL_GetError());
    return false;
  }
  // Remembers whether this call started SDL_ttf, so that the clean-up does not shut it down for
  // other users.
  const bool ttf_started = TTF_WasInit() == 0 && TTF_Init() == 0;
  dialog_screen s;
  s.font = TTF_OpenFontDPI(dialog_font_path, d->font_points, 96, 96);
  if (s.font) {
    // Measured as the system measures a dialog font: the average width of the
    // 52 letters, rounded, and the font's height.
    int letters_w = 0, letters_h = 0;
    TTF_SizeUTF8(s.font, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &letters_w, &letters_h);
    // Divides by 52 with rounding in two steps: 338 pixels give 13, then (13 + 1) / 2 = 7 for an
    // average of 6.5. It must be set before the window is made, whose size depends on it.
    d->base_x = (letters_w / 26 + 1) / 2;
    d->base_y = TTF_FontHeight(s.font);
  } else {
    std::fprintf(stderr, "dialog: font %s: %s\n", dialog_font_path, TTF_GetError());
  }
  const std::string caption = wide_to_utf8(d->caption);
  s.window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              px_x(*d, d->width), px_y(*d, d->height), SDL_WINDOW_SHOWN);
  if (s.window) {
    if (SDL_Surface* icon = load_program_icon(instance)) {
      SDL_SetWindowIcon(s.window, icon);
      SDL_FreeSurface(icon);
    }
    s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  }
  // Without a renderer the loop is skipped, but the clean-up below still runs, and the caller
  // turns the false answer into a result of -1.
  const bool ok = s.renderer != nullptr;
  if (!ok) std::fprintf(stderr, "dialog: no window: %s\n", SDL_GetError());
  for (size_t i = 0; i < d->controls.size() && d->focus < 0; i++)
    if (takes_focus(d->controls[i])) d->focus = static_cast<int>(i);
  dialog_control* pressed = nullptr;
  bool dirty = true;
  while (ok && !d->ended) {
    if (dirty) draw_dialog(s, d, pressed);
    dirty = false;
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, 250)) {
      dirty = true;  // an exposed window is drawn again
      continue;
    }
    // Any event may have led the procedure to change some control, so the whole dialog is drawn
    // again.
    dirty = true;
    switch (e.type) {
      case SDL_QUIT:
        press_cancel(d);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) press_cancel(d);
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
          // Enter presses the focused push button, else the default one.
          const dialog_control* f = d->focus >= 0 ? &d->controls[d->focus] : nullptr;
          if (f && (f->kind == kind_pushbutton || f->kind == kind_defpushbutton))
            press_focused(d);
          else
            press_default(d);
        } else if (e.key.keysym.sym == SDLK_TAB)
          move_focus(d, (e.key.keysym.mod & KMOD_SHIFT) ? -1 : 1);
        else if (e.key.keysym.sym == SDLK_SPACE)
          press_focused(d);
        else if (e.key.keysym.sym == SDLK_ESCAPE)
          press_cancel(d);
        else
          list_key(d, e.key.keysym.sym);
        break;
      case SDL_MOUSEWHEEL:
        for (auto& c : d->controls)
          if (c.kind == kind_listbox) {
            // Three lines per wheel step, for every list box wherever the pointer is; the
            // selection does not move.
            c.top_line -= 3 * e.wheel.y;
            clamp_top_line(c);
          }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
          dialog_control* c = control_at(d, e.button.x, e.button.y);
          // Controls lie in one vector, so the pointer difference is the index.
          if (c) d->focus = static_cast<int>(c - d->controls.data());
          if (c && c->kind == kind_listbox)
            list_click(d, *c, e.button.x, e.button.y, e.button.clicks);
          else
            pressed = c;
        }
        break;
      case SDL_MOUSEBUTTONUP:
        // Buttons and check boxes act on release, and only if the pointer is still over the
        // control that was pressed; moving off first cancels the click.
        if (e.button.button == SDL_BUTTON_LEFT && pressed) {
          dialog_control* c = pressed;
          pressed = nullptr;
          if (control_at(d, e.button.x, e.button.y) == c) {
            if (c->kind == kind_autocheckbox) c->checked = !c->checked;
            notify(d, *c, BN_CLICKED);
          }
        }
        break;
      default:
        break;
    }
  }
  if (s.font) TTF_CloseFont(s.font);
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  if (s.window) SDL_DestroyWindow(s.window);
  // The dialog's own close request must not reach the game window made next.
  SDL_PumpEvents();
  // Pumping first brings in events still waiting in the system, so that the flush removes them
  // too.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  if (ttf_started) TTF_Quit();
  // SDL counts the starts of a subsystem, so this undoes the one above and leaves video running if
  // it was already in use.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

}  // namespace

INT_PTR DialogBoxParamW(HINSTANCE instance, const WCHAR* name, HWND, DLGPROC proc, LPARAM init_param) {
  // Counted before loading, so a dialog that fails to load is included.
  shown_count++;
  dialog_box* d = open_dialog(instance, name, proc, init_param);
  if (!d) return -1;
  if (ptk_headless()) {
    // Ids that name no control of this dialog are used up without effect.
    while (!d->ended && !headless_clicks.empty()) {
      const int id = headless_clicks.front();
      headless_clicks.pop_front();
      dialog_click(d, id);
    }
    // When the clicks run out, the default button is tried, and if that does not end the dialog it
    // is ended with -1, so a headless run does not wait for input.
    if (!d->ended) press_default(d);
    if (!d->ended) EndDialog(d, -1);
  } else if (!d->ended && !run_dialog_window(instance, d)) {
    d->result = -1;
  }
  const INT_PTR result = d->result;
  // All handles to the box and its controls are invalid after this, which is why the result is
  // copied first.
  delete d;
  return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  dialog_box* d = as_dialog(dialog);
  if (!d) return FALSE;
  // The box is not deleted here, because the procedure that calls this is still working with it. A
  // later call replaces the result.
  d->ended = true;
  d->result = result;
  return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) { return find_control(as_dialog(dialog), id); }

// Delivers at once, without a queue: a box passes the message to its procedure and returns that
// answer, a control handles it itself, and any other handle gives 0.
LRESULT SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (dialog_box* d = as_dialog(window)) return d->proc ? d->proc(d, message, wparam, lparam) : 0;
  if (dialog_control* c = as_control(window)) return control_message(*c, message, wparam, lparam);
  return 0;
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam) {
  dialog_control* c = find_control(as_dialog(dialog), id);
  // A missing control answers 0, not LB_ERR.
  return c ? control_message(*c, message, wparam, lparam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
  dialog_control* c = find_control(as_dialog(dialog), id);
  if (!c) return FALSE;
  // Sets the state without a notification, unlike dialog_click.
  c->checked = check == BST_CHECKED;
  return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
  dialog_control* c = find_control(as_dialog(dialog), id);
  return c && c->checked ? BST_CHECKED : BST_UNCHECKED;
}

HWND dialog_create_windowless(HINSTANCE instance, const WCHAR* name, DLGPROC proc, LPARAM init_param) {
  // The caller owns this dialog and must release it with dialog_destroy. No font is measured, so
  // its layout uses the default base units.
  return open_dialog(instance, name, proc, init_param);
}

// Follows the order of a real click: state first, then the notification. `line` matters for list
// boxes alone, and one out of range does nothing.
void dialog_click(HWND dialog, int id, int line) {
  dialog_box* d = as_dialog(dialog);
  dialog_control* c = find_control(d, id);
  if (!c) return;
  switch (c->kind) {
    case kind_autocheckbox:
      c->checked = !c->checked;
      notify(d, *c, BN_CLICKED);
      break;
    case kind_pushbutton:
    case kind_defpushbutton:
      notify(d, *c, BN_CLICKED);
      break;
    case kind_listbox:
      if (line >= 0 && line < static_cast<int>(c->lines.size())) {
        c->selection = line;
        show_selection(*c);
        notify(d, *c, LBN_SELCHANGE);
      }
      break;
    default:
      break;
  }
}

bool dialog_control_at(HWND dialog, int index, int* id, RECT* units, const WCHAR** text) {
  dialog_box* d = as_dialog(dialog);
  if (!d || index < 0 || index >= static_cast<int>(d->controls.size())) return false;
  const dialog_control& c = d->controls[index];
  *id = c.id;
  // Turns position and size into left, top, right and bottom, still in dialog units. The text
  // pointer set next points into the control and lasts only as long as the dialog does.
  SetRect(units, c.x, c.y, c.x + c.width, c.y + c.height);
  *text = c.text.c_str();
  return true;
}

void dialog_size_units(HWND dialog, int* width, int* height) {
  dialog_box* d = as_dialog(dialog);
  *width = d ? d->width : 0;
  *height = d ? d->height : 0;
}

bool dialog_has_ended(HWND dialog) {
  dialog_box* d = as_dialog(dialog);
  return d && d->ended;
}

INT_PTR dialog_result(HWND dialog) {
  dialog_box* d = as_dialog(dialog);
  // Reads 0 until EndDialog sets a result; -1 also stands for a handle that is no dialog.
  return d ? d->result : -1;
}

// Null and control handles become a null pointer here, and deleting that does nothing.
void dialog_destroy(HWND dialog) { delete as_dialog(dialog); }

// Must be called before DialogBoxParamW, which does not return until the dialog is over.
void dialog_queue_headless_click(int id) { headless_clicks.push_back(id); }

// Drops ids an earlier dialog left unused, which would otherwise be clicked in the next one.
void dialog_clear_headless_clicks() { headless_clicks.clear(); }

int dialog_shown_count() { return shown_count; }
