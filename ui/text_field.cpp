// The one-line text entry: the new character's name, the save name and the text entry dialog.
#include "ui/text_field.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/main_loop.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/sound.h"

namespace {
constexpr int max_field_text = sizeof(text_field_record::entry_text) - 1;
constexpr int typing_sound = 151;
}  // namespace

void init_text_field(text_field_record& field) { field = text_field_record(); }

void place_text_field(text_field_record& field, int32_t id, int16_t left, int16_t top, int16_t right,
                      int16_t bottom, const char* initial_text, int16_t max_length, int16_t font_size) {
  field.active = 1;
  field.field_id = id;
  SetRect(&field.rect, left, top, right, bottom);
  // A longer field could not hold what typing lets in.
  field.max_length = max_length < 0 ? 0 : (max_length > max_field_text ? max_field_text : max_length);
  field.font_size = font_size;
  set_text_field_text(field, initial_text);
}

void set_text_field_text(text_field_record& field, const char* text) {
  if (!field.active) return;
  const size_t length = text ? strnlen(text, static_cast<size_t>(field.max_length)) : 0;
  if (length > 0) std::memcpy(field.entry_text, text, length);
  field.entry_text[length] = 0;
  field.length = static_cast<int16_t>(length);
}

void get_text_field_text(const text_field_record& field, char* out, int size) {
  if (!out || size <= 0) return;
  std::snprintf(out, static_cast<size_t>(size), "%s", field.active ? field.entry_text : "");
}

int32_t get_text_field_number(const text_field_record& field) {
  if (!field.active) return 0;
  const char* p = field.entry_text;
  while (*p == ' ' || *p == '\t') p++;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') p++;
  // Fourteen typed digits pass any int: the value stops at the int's edge.
  int64_t value = 0;
  for (; *p >= '0' && *p <= '9'; p++) {
    value = value * 10 + (*p - '0');
    if (value > INT32_MAX) value = static_cast<int64_t>(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT32_MAX) value = INT32_MAX;
  return static_cast<int32_t>(value);
}

void set_text_field_number(text_field_record& field, int32_t number) {
  if (!field.active) return;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", number);
  // Through the text setter, so the length and the field's limit hold.
  set_text_field_text(field, digits);
}

void text_field_type_char(text_field_record& field, char c) {
  if (!field.active) return;
  if (field.digits_only == 1 && (c < '0' || c > '9')) return;
  if (field.length >= field.max_length) return;
  field.entry_text[field.length++] = c;
  field.entry_text[field.length] = 0;
  play_sound(typing_sound);
}

void text_field_backspace(text_field_record& field) {
  if (!field.active || field.length <= 0) return;
  field.entry_text[--field.length] = 0;
  play_sound(typing_sound);
}

void set_text_field_digits_only(text_field_record& field, int16_t flag) { field.digits_only = flag; }

void draw_text_field(const text_field_record& field) {
  if (!field.active) return;
  // The frame runs round the field, its band and corners clear of the typed
  // text: a frame round the rect shrunk by 8 would cross the name as a bar.
  RECT frame = field.rect;
  InflateRect(&frame, 8, 3);
  draw_box_frame(RECT{0, 0, 0, 0}, frame, 1);
  char shown[max_field_text + 3];
  // The cursor shows for the first half of each 64-step animation cycle.
  std::snprintf(shown, sizeof shown, anim_cycle / 4 < 32 ? " %s_" : " %s", field.entry_text);
  draw_text(RECT{field.rect.left - 2, field.rect.top + 1, field.rect.right, field.rect.bottom}, shown, 2, 14, 28,
            28, 31);
}
