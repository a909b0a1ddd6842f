// The journal (window 32, game_mode 26): the journal entries, the special
// items, the help topics and the current quests, each a list on the left and
// the selected line's detail on the right.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"
#include "ui/scroll_bar.h"

constexpr int16_t journal_tab_entries = 0;
constexpr int16_t journal_tab_special_items = 1;
constexpr int16_t journal_tab_instructions = 2;  // reached only by opening on it; no tab buttons
constexpr int16_t journal_tab_quests = 3;
constexpr int journal_visible_lines = 28;
constexpr int journal_line_length = 30;  // 29 characters and the end
constexpr int journal_detail_lines = 10;
constexpr int instruction_topic_count = 37;

extern scroll_bar_record journal_scroll_bar;
extern int16_t journal_tab;
extern int16_t journal_selected;  // list index, not a visible line
extern int16_t special_item_list[60];
extern int16_t special_item_count_listed;
extern int16_t quest_list[100];
extern int16_t quest_count_listed;
extern char journal_lines[journal_visible_lines][journal_line_length];
extern char journal_detail[journal_detail_lines][256];

// Tabs 0, 1 and 3 open only with no window open in play; tab 2 from anywhere.
void open_journal(int16_t previous_mode, int16_t tab);
void close_journal();
void select_journal_line(int16_t line);
void build_journal_list();
// Mouse (key -1, window-relative point); key 100 for Escape and Return.
void handle_journal_click(int16_t x, int16_t y, int16_t key);
void draw_journal(RECT window);
