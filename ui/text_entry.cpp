// Not built yet: the text entry window does not open.
#include "ui/text_entry.h"

void open_text_entry(int16_t, int16_t, int16_t) {}
