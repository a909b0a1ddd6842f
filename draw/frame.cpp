#include "draw/frame.h"

#include "draw/frame_window.h"
#include "core/main_loop.h"
#include "core/object_drawing.h"
#include "core/objects.h"
#include "creatures/creature_record.h"
#include "draw/creature_drawing.h"
#include "draw/draw_layer.h"
#include "draw/draw_list.h"
#include "draw/labels.h"
#include "draw/map_view.h"
#include "draw/screen_particles.h"
#include "draw/sheet_cache.h"
#include "platform/ptk.h"
#include "ui/action_bar.h"
#include "ui/map_clicks.h"
#include "ui/play_input.h"
#include "ui/pointer.h"
#include "ui/title_screen.h"
#include "ui/window_slots.h"

bool drawing_frame = false;

void present_frame() {
  ptk_window* w = frame_window();
  if (w) ptk_window_flip(w, true, true);
}

void redraw_rect(RECT, int) {}

void draw_game_area() {
  draw_floor_tiles();
  draw_map_things();
  if (thing_under_pointer >= 0) {
    if (target_kind(thing_under_pointer) == 1) {
      set_draw_tint(31, 0, 0);
      draw_creature(creatures[thing_under_pointer], 1);
    } else if (target_kind(thing_under_pointer) == 2) {
      set_draw_tint(31, 0, 0);
      draw_object(objects[thing_under_pointer - 1000], 1);
    }
    reset_draw_state();
  }
  if (drag_rect_active) {
    fill_rect(drag_rect, 31, 31, 31, 0.2f);
    frame_rect_clipped(drag_rect, frame_screen_rect(), 31, 31, 31, 0.9f);
  }
}

void draw_frame() {
  ptk_window* w = frame_window();
  if (!w) return;
  // A full sheet cache is flushed here, before anything holds a sheet index.
  run_pending_sheet_flush();
  drawing_frame = true;
  compute_screen_center();
  ptk_window_set_view(w, 0, 0, 0, 1, true);
  layout_screen_windows();
  if (screen_mode == screen_title) {
    draw_title_screen();
  } else if (screen_mode == screen_exploring || screen_mode == screen_combat) {
    update_action_buttons();
    draw_game_area();
    // The frame closes in the map: drawn whole, so that nothing of the world
    // shows through it, and under the windows, labels and bubbles, which
    // reach the screen's edge and would lose their outer letters under it.
    RECT screen = frame_screen_rect();
    draw_heavy_box_frame(screen, screen, 1);
  }
  draw_screen_windows();
  if (show_button_labels) {
    draw_name_labels();
  } else {
    draw_help_bubbles();
  }
  handle_mouse_hover();
  draw_screen_particles();
  update_game_cursor();
  drawing_frame = false;
  ptk_window_flip(w, true, true);
}
