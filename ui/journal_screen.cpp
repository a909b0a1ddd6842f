// Not built yet: the journal never opens, so nothing is selected, drawn or clicked.
#include "ui/journal_screen.h"

scroll_bar_record journal_scroll_bar;

void open_journal(int16_t, int16_t) {}

void select_journal_line(int16_t) {}

void draw_journal(RECT) {}

void handle_journal_click(int16_t, int16_t, int16_t) {}

void build_journal_list() {}
