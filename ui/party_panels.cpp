// Not built yet: the party panels take no clicks.
#include "ui/party_panels.h"

bool click_char_panel(int, int, int, int) { return false; }
bool alt_click_char_panel(int, int, int, int) { return false; }
