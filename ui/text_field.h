// The one-line text entry with a blinking cursor.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

struct text_field_record {
  char active = 0;  // 0 until placed
  char entry_text[257] = {};
  int16_t length = 0;
  RECT rect{0, 0, 0, 0};  // screen pixels
  int16_t font_size = 12;  // kept, but the field always draws at size 14
  int16_t max_length = 0;
  int16_t digits_only = 0;
  int32_t field_id = 0;
};

void init_text_field(text_field_record& field);
void place_text_field(text_field_record& field, int32_t id, int16_t left, int16_t top, int16_t right,
                      int16_t bottom, const char* initial_text, int16_t max_length, int16_t font_size);
void set_text_field_text(text_field_record& field, const char* text);
// Copies at most size - 1 characters and the terminator.
void get_text_field_text(const text_field_record& field, char* out, int size);
// The decimal number at the start of the text, held within the range of an
// int; 0 when inactive or when the text does not start with one.
int32_t get_text_field_number(const text_field_record& field);
// Writes the number as the text; the length follows it.
void set_text_field_number(text_field_record& field, int32_t number);
void text_field_type_char(text_field_record& field, char c);
void text_field_backspace(text_field_record& field);
void set_text_field_digits_only(text_field_record& field, int16_t flag);
void draw_text_field(const text_field_record& field);
