// Drawing of a scroll bar, in screen pixels.
#pragma once

#include "ui/scroll_bar.h"

void draw_scroll_bar(const scroll_bar_record& bar);
