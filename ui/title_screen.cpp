#include "ui/title_screen.h"

// Not built yet: the title screen comes with the interface; nothing is drawn.
void draw_title_screen() {}
