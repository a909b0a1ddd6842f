// The title screen.
#pragma once

void enter_title_screen();
void animate_title_screen();
void draw_title_screen();
