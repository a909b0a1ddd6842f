// The title screen: the intro, the title picture with its buttons, the creatures
// that wander in an oval and the zaps that strike them.
// Every position is in title coordinates, a 1280 x 960 layout centred on the screen.
#pragma once
#include <cstdint>

#include "core/geometry.h"
#include "platform/windows_types.h"

struct ptk_picture;

constexpr int16_t title_width = 1280;
constexpr int16_t title_height = 960;
// title_counter: 0-95 the logo, 1000-1135 the title art, 2000-2064 the title screen.
constexpr int16_t title_logo_start = 0;
constexpr int16_t title_art_start = 1000;
constexpr int16_t title_screen_start = 2000;
constexpr int16_t title_spawn_start = 2032;  // also where the fade-in ends
constexpr int16_t title_counter_end = 2064;

constexpr int title_button_count = 8;  // buttons 2 and 3 have no face and are never shown
constexpr int title_walker_count = 8;
constexpr int title_zap_count = 4;
constexpr int zap_mark_count = 200;
constexpr int title_walker_kind_count = 18;

struct title_walker_record {
  int16_t kind = -1;  // -1 a free slot
  int16_t frame = 0;
  int16_t facing = 0;  // 0-7; 4-7 drawn mirrored
  RECT rect{0, 0, 0, 0};
  int16_t fade = 0;   // 0-12
  int16_t state = 0;  // 0 appearing, 1 walking, 2 dying
};

struct title_walker_kind_record {
  int16_t base;  // the sheet is picture 10 x base + 1001
  int16_t width;
  int16_t height;
  int16_t frames;
};

constexpr int16_t walker_appearing = 0;
constexpr int16_t walker_walking = 1;
constexpr int16_t walker_dying = 2;

extern int16_t title_counter;
extern int16_t title_step;
extern location title_origin;
extern RECT title_button_rects[title_button_count];
extern const RECT title_button_faces[title_button_count];  // empty for buttons 2 and 3
extern int16_t hovered_title_button;
extern title_walker_record title_walkers[title_walker_count];
extern const title_walker_kind_record title_walker_kinds[title_walker_kind_count];
extern int16_t title_zaps[title_zap_count];  // frame counter, -1 idle
extern location zap_marks[zap_mark_count];   // x -1 a free mark
// Each mark fades out as the walker it was left by does, 12 steps on every
// fourth title step; a mark that reaches 0 is freed, so marks never build up.
extern int16_t zap_mark_fades[zap_mark_count];
extern char force_title_spawn;
extern const RECT title_spawn_area;
extern const RECT title_zap_places[title_zap_count];

extern ptk_picture* title_buttons_picture;     // 158
extern ptk_picture* title_background_picture;  // 145
extern ptk_picture* title_zap_picture;         // 1470
// Every kind's sheet (10 x base + 1001), loaded on entering the title and
// freed on leaving it, so that no picture is decoded while the title runs.
extern ptk_picture* title_walker_pictures[title_walker_kind_count];

void enter_title_screen();
// Leaves for play: loaded 1 after a saved game has been started, 0 at the end of
// the new-game introduction.
void leave_title_screen(int16_t loaded);
// One step, on the 32 ms animation tick while no window is open.
void animate_title_screen();
void draw_title_screen();
// key -1 a mouse click, 100-107 press a button (107 Escape, 110 Wait); hover 1 when
// the pointer only passes over.
void handle_title_click(int16_t x, int16_t y, int16_t key, int16_t hover);
void restart_title_animation();
