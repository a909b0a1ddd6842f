// The roster header and the party panels.
#pragma once

// A click on the panel of party member `member` (key 0 from the selection
// shortcuts); true when the panel took it.
bool click_char_panel(int x, int y, int member, int key);
bool alt_click_char_panel(int x, int y, int member, int key);
