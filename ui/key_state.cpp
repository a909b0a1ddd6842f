// Not built yet: the pointer-outside flag is not kept.
#include "ui/key_state.h"

void update_mouse_outside_flag() {}
