#include "ui/pointer.h"

// Not built yet: hovering and the cursor come with the interface; nothing happens.
void handle_mouse_hover() {}
void update_game_cursor() {}
