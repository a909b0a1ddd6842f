// Not built yet: the choice dialog does not open.
#include "ui/choice_dialog.h"

#include <cstring>

int16_t choice_kind = 0;
int16_t choice_value = 0;
int16_t choice_hover = -1;
int16_t choice_saved_mode = 0;
char choice_text[256] = {};

void open_choice_dialog(int16_t, int16_t) {}
void close_choice_dialog() {}

void set_choice_dialog_text(const char* text) {
  std::strncpy(choice_text, text ? text : "", sizeof(choice_text) - 1);
  choice_text[sizeof(choice_text) - 1] = 0;
}

void handle_choice_dialog_click(int16_t, int16_t, int16_t, int16_t) {}
void draw_choice_dialog(const RECT&) {}
