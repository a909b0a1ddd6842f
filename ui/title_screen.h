// The title screen.
#pragma once

void draw_title_screen();
