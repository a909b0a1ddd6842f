// The keyboard shortcut window.
#pragma once

void open_keyboard_window();
