// Not built yet: the keyboard shortcut window does not open.
#include "ui/keyboard_window.h"

void open_keyboard_window() {}
