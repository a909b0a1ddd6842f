#include "ui/action_bar.h"

// Not built yet: the action bar comes with the interface; nothing changes.
void update_action_buttons() {}
int click_button_bar(int, int, int) { return 0; }
