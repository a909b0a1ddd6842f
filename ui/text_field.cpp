// Not built yet: the text field keeps no text.
#include "ui/text_field.h"

void init_text_field(text_field_record& field) { field = text_field_record(); }
void place_text_field(text_field_record&, int32_t, int16_t, int16_t, int16_t, int16_t, const char*, int16_t,
                      int16_t) {}
void set_text_field_text(text_field_record&, const char*) {}
void get_text_field_text(const text_field_record&, char* out, int size) {
  if (out && size > 0) out[0] = 0;
}
void text_field_type_char(text_field_record&, char) {}
void text_field_backspace(text_field_record&) {}
void set_text_field_digits_only(text_field_record& field, int16_t flag) { field.digits_only = flag; }
void draw_text_field(const text_field_record&) {}
