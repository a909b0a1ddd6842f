// The journal: quests, special items and the help topics.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"
#include "ui/scroll_bar.h"

extern scroll_bar_record journal_scroll_bar;

// tab 2 the help topics.
void open_journal(int16_t previous_mode, int16_t tab);
void select_journal_line(int16_t line);
void draw_journal(RECT window);
void handle_journal_click(int16_t x, int16_t y, int16_t key);
void build_journal_list();
