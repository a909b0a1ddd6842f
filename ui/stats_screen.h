// The statistics screen (window 30, game_mode 17): the main character's
// creation kinds and spells with their levels. It changes nothing.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

constexpr int stats_button_count = 69;
// The statistic of each button (column j / 23, line j mod 23); -1 a label or
// an empty line.
extern const int16_t stats_button_stats[stats_button_count];

void open_stats_screen(int16_t previous_mode);
// The argument makes no difference: there is nothing to apply.
void close_stats_screen(int16_t cancel);
// key -1 a mouse click, 100 OK, 101 Cancel.
void handle_stats_click(int16_t x, int16_t y, int16_t key);
void draw_stats_screen(const RECT& window_rect);
void draw_stats_section_label(const RECT& window_rect, int16_t button, const char* label);
void draw_stats_skill_row(const RECT& window_rect, int16_t button, int16_t statistic);
