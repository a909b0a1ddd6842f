// The slideshows of window 37 (game_mode 28): the introduction of a new game and the endings.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

struct ptk_picture;

// 4 death, 5-8 short endings, 10-15 the introduction (the kind is the page),
// 20 the final ending, 21 an ending sequence after which play goes on.
extern int16_t slideshow_kind;
extern int16_t slideshow_page;  // 0-19, kinds 20 and 21
extern int16_t slide_pictures[20];
extern int16_t slide_text_rows[20][6];  // rows of text table 13; a first row of 0 ends the show
extern int16_t slide_fade;              // 0-100, the fade-in of the page's text
extern int16_t slide_fade_mark;         // anim_cycle at the last fade step
extern RECT slide_picture_rect;
extern RECT slide_square_rect;
extern RECT slide_next_button_rect;
extern ptk_picture* slide_picture;
extern int16_t slide_picture_number;  // -1 when none

void start_slideshow(int16_t kind);
void next_slideshow_page();
// key -1 for a mouse click at the window-relative x, y; 100 for Return.
void handle_slideshow_click(int16_t x, int16_t y, int16_t key);
void draw_slideshow(RECT window);
// Leaving the last page of the introduction: builds the main character from the
// character creation's choices and starts the new game.
void create_new_campaign();

// Pieces of the page drawing, for checking without a screen.
void step_slide_fade();
// Paragraph d (from 0) of a page fades in 8 fade levels after the one before it.
float slide_paragraph_alpha(int16_t fade, int paragraph);
// Right of the picture's square, as high as the picture, at most to 20 from the screen's right.
RECT slide_text_column();

// The title screen's logo (picture 198) and art (picture 199), faded by alpha 0-1.
void draw_title_logo(float alpha);
void draw_title_art(float alpha);
