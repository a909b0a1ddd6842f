// Not built yet: no slideshow shows; its window mode is set so that the map stays blocked.
#include "ui/slideshow.h"

#include "core/main_loop.h"

int16_t slideshow_kind = 0;
int16_t slideshow_page = 0;
int16_t slide_pictures[20];
int16_t slide_text_rows[20][6];
int16_t slide_fade = 0;
int16_t slide_fade_mark = 0;
RECT slide_picture_rect;
RECT slide_square_rect;
RECT slide_next_button_rect;
ptk_picture* slide_picture = nullptr;
int16_t slide_picture_number = -1;

void start_slideshow(int16_t kind) {
  slideshow_kind = kind;
  game_mode = 28;
}
void next_slideshow_page() {}
void handle_slideshow_click(int16_t, int16_t, int16_t) {}
void draw_slideshow(RECT) {}
void create_new_campaign() {}
void draw_title_logo(float) {}
void draw_title_art(float) {}
