// Drawing of the message area, and the font picture.
#pragma once

void load_font_picture();
