// Name labels, the tutorial hint and help bubbles.
#pragma once

void draw_name_labels();
void draw_help_bubbles();
