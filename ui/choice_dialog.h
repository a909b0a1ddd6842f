// The choice dialog (window 27): preferences, living tools, spell schools, quest notices, difficulty.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

extern int16_t choice_kind;
extern int16_t choice_value;  // the object (kind 2, -1 none), the quest (kind 7), else 0
extern int16_t choice_hover;  // the spell row (kinds 3-6) or the difficulty (kind 8), -1 none
extern int16_t choice_saved_mode;
extern char choice_text[256];

void open_choice_dialog(int16_t kind, int16_t value);
void close_choice_dialog();
// Cut to 255 characters.
void set_choice_dialog_text(const char* text);
// key -1 a mouse click, 0 Return, 1 Escape, 100 + n the n-th choice shortcut; hover 1 for the hover pass.
void handle_choice_dialog_click(int16_t x, int16_t y, int16_t key, int16_t hover);
void draw_choice_dialog(const RECT& window_rect);
