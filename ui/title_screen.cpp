// Not built yet: the title screen is entered with its timers restarted, does not
// animate, and shows only the game's name in a heavy frame.
#include "ui/title_screen.h"

#include "core/game_window.h"
#include "core/main_loop.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "ui/window_slots.h"

int16_t title_counter = 0;
int16_t title_step = 0;
location title_origin;
RECT title_button_rects[title_button_count];
const RECT title_button_faces[title_button_count] = {
    {1, 1, 258, 46}, {1, 47, 258, 92}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {259, 1, 516, 46}, {259, 47, 516, 92}, {259, 93, 516, 140}, {259, 141, 516, 186}};
int16_t hovered_title_button = -1;
title_walker_record title_walkers[title_walker_count];
const title_walker_kind_record title_walker_kinds[title_walker_kind_count] = {
    {11, 60, 61, 10}, {12, 48, 42, 10}, {13, 47, 66, 10}, {16, 48, 52, 10}, {17, 48, 42, 10},
    {18, 48, 62, 6},  {19, 53, 42, 10}, {73, 77, 78, 10}, {75, 67, 67, 10}, {85, 71, 91, 10},
    {79, 54, 48, 10}, {86, 48, 52, 10}, {88, 60, 80, 10}, {95, 66, 68, 10}, {97, 67, 71, 10},
    {96, 92, 60, 10}, {98, 62, 60, 10}, {99, 74, 60, 10}};
int16_t title_zaps[title_zap_count] = {-1, -1, -1, -1};
location zap_marks[zap_mark_count];
char force_title_spawn = 0;
const RECT title_spawn_area = {612, 806, 673, 846};
const RECT title_zap_places[title_zap_count] = {
    {140, 588, 185, 665}, {339, 445, 384, 522}, {857, 445, 902, 522}, {1059, 585, 1104, 662}};
ptk_picture* title_buttons_picture = nullptr;
ptk_picture* title_background_picture = nullptr;
ptk_picture* title_zap_picture = nullptr;

void enter_title_screen() {
  screen_mode = screen_title;
  reset_all_timers();
}

void leave_title_screen(int16_t) {}

void animate_title_screen() {}

void draw_title_screen() {
  RECT title = screen_rect;
  InflateRect(&title, -(title.right - title.left) / 4, -(title.bottom - title.top) / 3);
  draw_heavy_box_frame(screen_rect, title, 1);
  draw_text_shadowed(title, "Kestrival 5", 1, 24, 0);
}

void handle_title_click(int16_t, int16_t, int16_t, int16_t) {}

void restart_title_animation() {}
