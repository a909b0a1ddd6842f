// Frame drawing.
#pragma once

void draw_frame();
