// Key and mouse state.
#pragma once

void update_mouse_outside_flag();
