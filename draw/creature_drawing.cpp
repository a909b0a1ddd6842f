/*
 * Draws creatures from sprite sheets on the map and in panels, and their state as debug text. For
 * the map, find_sprite chooses the template, the sheet, the facing's row and the frame's column,
 * and draw_creature then layers shadow, ring, particles, sprite and health bar according to the
 * pass. The helpers share the draw layer's global alpha and tint, so they set these just before a
 * copy and reset them afterwards. A sprite whose template is out of range or whose sheet cannot be
 * had is left undrawn.
 */
#include "draw/creature_drawing.h"

#include <cstdio>

#include "core/game_window.h"
#include "core/geometry.h"
#include "core/items.h"
#include "core/main_loop.h"
#include "core/modes.h"
#include "core/scenario_library.h"
#include "core/vision.h"
#include "core/zone.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/sfx.h"
#include "draw/draw_layer.h"
#include "draw/draw_list.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/particles.h"
#include "draw/sheet_cache.h"
#include "ui/map_clicks.h"

namespace {

constexpr RECT select_ring_from = {1, 124, 48, 156};
constexpr RECT health_bar_from = {1, 184, 30, 188};
// A left-right invertible sheet is read at rows 0 to 4; facings 5, 6 and 7 reuse rows 3, 2 and 1,
// mirrored.
constexpr int16_t facing_to_offset[8] = {0, 1, 2, 3, 4, 3, 2, 1};
constexpr int status_charm = 5, status_terror = 7, status_daze = 17, status_poison = 2, status_acid = 6;
constexpr int status_bright_halo = 21;

const creature_type_record& type_of(const creature_record& c) { return scen_library.creature_types[c.type]; }

// -1 stands for no template; callers test for a negative result before they index
// graphic_templates.
int16_t template_in_range(int t) { return t >= 0 && t < scen_type_count ? static_cast<int16_t>(t) : -1; }

// The template with the main character's weapon pose.
int16_t posed_template(const creature_record& c) {
  // The poses are neighbours of the base template: range class 0 takes the next one, 1 and 2 the
  // one after, unless the item's variety is 12. The sum can run past the table, hence the range
  // check at the end.
  int t = type_of(c).cr_graphic.template_num;
  if (c.number == get_main_character() && item_exists(c.items[0])) {
    int16_t ability = get_item_ability(c.items[0]);
    if (ability >= 0 && ability < scen_type_count) {
      int16_t range = get_ability_range_class(scen_library_2.ability_types[ability]);
      if (range == 0)
        t += 1;
      else if ((range == 1 || range == 2) && get_item_variety(c.items[0]) != 12)
        t += 2;
    }
  }
  return template_in_range(t);
}

int16_t colour_of(const creature_record& c) {
  // An override of 0 counts; a negative one leaves the type's colour.
  return c.coloradj_override >= 0 ? c.coloradj_override : type_of(c).cr_graphic.coloradj;
}

// The template's sideways offset: right for facings 1-3, left for 5-7.
void shift_by_facing(RECT& r, int offset, int16_t facing) {
  if (offset <= 0) return;
  if (facing >= 1 && facing <= 3) OffsetRect(&r, offset, 0);
  if (facing >= 5 && facing <= 7) OffsetRect(&r, -offset, 0);
}

// The shadow's rectangle under the screen box, shifted with the template's offset.
RECT shadow_rect(const RECT& screen, const graphic_template_record& tmp, int16_t facing) {
  const RECT& oval = glow_rects[5];
  RECT r = rect_to_origin(oval);
  center_rect_in_rect(r, screen);
  int h = r.bottom - r.top;
  // Keeps the height but drops the vertical centring: the oval's bottom ends up 10 below the
  // box's.
  r.bottom = screen.bottom;
  r.top = screen.bottom - h;
  OffsetRect(&r, 0, 10);
  shift_by_facing(r, tmp.tmp_horiz_offset, facing);
  return r;
}

struct sprite_source {
  int16_t sheet = -1;
  RECT from{0, 0, 0, 0};
  RECT to{0, 0, 0, 0};
  int16_t flip = 0;
  const graphic_template_record* tmp = nullptr;
};

// Fills out for copy_sprite. On false, out may be half filled and must not be drawn.
bool find_sprite(const creature_record& c, sprite_source& out) {
  int16_t t = posed_template(c);
  if (t < 0) return false;
  const graphic_template_record& tmp = scen_library.graphic_templates[t];
  const anim_state_record& anim = c.anim;
  // While a walk settles, its own sheet 1 stays up, although anim.sequence already names the next
  // animation.
  int16_t sequence = anim.settling ? 1 : anim.sequence;
  if (sequence < 0 || sequence > 9) return false;
  graphic_record key;
  key.template_num = t;
  key.sheet = sequence;
  key.coloradj = colour_of(c);
  // The dazed pose replaces idling alone, and needs a sheet 4 with more than one icon.
  bool dazed = c.status_levels[status_daze] > 0 && !anim.settling && anim.type == 0 && tmp.tmp_num_icons[4] > 1;
  if (dazed) key.sheet = 4;
  out.sheet = get_sheet(key);
  if (out.sheet < 0) return false;
  int w = loaded_sheets[out.sheet].icon_width;
  int h = loaded_sheets[out.sheet].icon_height;
  out.tmp = &tmp;
  out.to = c.position.screen_box;
  OffsetRect(&out.to, 0, type_of(c).cr_vert_adjust);
  // Cells start at 1 and are one pixel apart: with icons 50 wide, column 2 begins at 1 + 2 * 51 =
  // 103.
  out.from = {1, 1, w + 1, h + 1};
  int16_t facing = c.facing & 7;
  if (type_of(c).cr_multiple_facings > 0) {
    int row = facing;
    if (tmp.tmp_invertible_lr) {
      row = facing_to_offset[facing];
      if (facing > 4) out.flip = 1;
    }
    OffsetRect(&out.from, 0, (h + 1) * row);
  }
  int16_t n = tmp.tmp_num_icons[key.sheet];
  // Type 6 stays in the first column; its frame sets the alpha in draw_sprite_lit.
  if (anim.type != 6) OffsetRect(&out.from, (w + 1) * creature_frame_column(c, n, dazed), 0);
  return true;
}

void copy_sprite(const sprite_source& s, int16_t draw_mode) {
  draw_graphic_clipped(loaded_sheets[s.sheet].picture, s.from, s.to, screen_rect, 1, draw_mode, s.flip);
}

void draw_shadow_and_ring(const creature_record& c, const sprite_source& s) {
  RECT shadow = shadow_rect(c.position.screen_box, *s.tmp, c.facing & 7);
  draw_glow_sprite(shadow, 5, 0.8f, -31, -31, -31);
  // While exploring, the ring marks the selected; in combat it marks the active character and the
  // creature under the pointer, the latter at full alpha.
  bool ring = (exploring() && is_selected(c.number)) ||
              (in_combat() && (c.number == active_char || c.number == thing_under_pointer));
  if (!ring) return;
  if (exploring()) {
    set_draw_alpha(0.5f);
    set_draw_tint(-10, -10, 0);
  } else {
    set_draw_alpha(c.number == thing_under_pointer ? 1.0f : 0.6f);
    if (c.attitude < 2)
      set_draw_tint(-20, -20, 0);
    else if (c.attitude < 10)
      set_draw_tint(-20, 0, -20);
    else
      set_draw_tint(0, -20, -20);
  }
  RECT r = rect_to_origin(select_ring_from);
  center_rect_in_rect(r, shadow);
  OffsetRect(&r, 0, shadow.bottom - r.bottom);
  draw_graphic(sparkle_graphic, select_ring_from, r, 1, 0, 0);
  reset_draw_state();
}

void draw_sprite_lit(const creature_record& c, const sprite_source& s) {
  int16_t draw_mode = 0;
  int16_t r = 0, g = 0, b = 0;
  int16_t appear = type_of(c).cr_graphic.appearadj;
  if (c.anim.type == 6) {
    // Fades in: frame 4 gives alpha 0.5, frame 8 full.
    set_draw_alpha(c.anim.frame / 8.0f);
  } else {
    if (appear == 1) set_draw_alpha(0.5f);
    if (appear == 3) draw_mode = 5;
    if (appear == 4) {
      draw_mode = 2;
      r = g = b = static_cast<int16_t>(-anim_pulse / 16);
    }
    if (appear == 5) draw_mode = 8;
    if (appear == 6) draw_mode = 9;
    // Status and light tints are kept to draw mode 0. The first status that matches wins: a
    // creature both charmed and poisoned shows the charm tint alone.
    if (draw_mode == 0) {
      const int16_t* status = c.status_levels;
      if (status[status_charm] > 0) {
        g -= 9, b -= 9;
      } else if (status[status_terror] > 0) {
        r -= 12;
      } else if (status[status_daze] > 0) {
        r -= 9, g -= 9;
      } else if (status[status_poison] > 0 || status[status_acid] > 0) {
        r -= 5, b -= 5;
      }
      // Light level 4 adds nothing, level 0 adds -8 to the three channels. set_draw_tint clamps
      // the sums to -31..31.
      int light = 2 * get_tile_light_level(c.position.tile.x, c.position.tile.y) - 8;
      r = static_cast<int16_t>(r + light + loaded_zone.tint_red);
      g = static_cast<int16_t>(g + light + loaded_zone.tint_green);
      b = static_cast<int16_t>(b + light + loaded_zone.tint_blue);
    }
    set_draw_tint(r, g, b);
  }
  copy_sprite(s, draw_mode);
  // draw_graphic drops the tint after the first copy, so this second, additive copy is untinted;
  // its strength follows anim_pulse.
  if (appear == 2) {
    set_draw_alpha(anim_pulse / 256.0f);
    copy_sprite(s, 6);
    reset_draw_state();
  }
  if (in_combat() && c.number == active_char) {
    set_draw_alpha(anim_pulse / 256.0f);
    copy_sprite(s, 6);
  }
  reset_draw_state();
}

void draw_health_bar(const creature_record& c, const sprite_source& s) {
  const RECT& screen = c.position.screen_box;
  if (!rect_inside(screen, screen_rect)) return;
  RECT bar = rect_to_origin(health_bar_from);
  center_rect_in_rect(bar, screen);
  int bar_h = bar.bottom - bar.top;
  bar.top = screen.bottom - 12;
  bar.bottom = bar.top + bar_h;
  shift_by_facing(bar, s.tmp->tmp_horiz_offset, static_cast<int16_t>(c.facing & 7));
  RECT frame_from = health_bar_from;
  // The second bar's sources lie 10 rows lower in the interface picture; the fill strip is 5 rows
  // below its frame.
  if (c.attitude >= 10) OffsetRect(&frame_from, 0, 10);
  draw_graphic(interface_graphic, frame_from, bar, 0, 0, 0);
  int max_health = c.max_health > 0 ? c.max_health : 1;
  int h = c.health < 0 ? 0 : c.health > max_health ? max_health : c.health;
  int width = bar.right - bar.left;
  RECT fill = bar;
  // The fill stays between the end columns: the bar is 29 wide, so 10 of 20 health gives 1 + 10 *
  // 27 / 20 = 14 columns, and 0 health still gives 1.
  fill.right = bar.left + 1 + h * (width - 2) / max_health;
  RECT fill_from = frame_from;
  OffsetRect(&fill_from, 0, 5);
  fill_from.right = fill_from.left + (fill.right - fill.left);
  draw_graphic(interface_graphic, fill_from, fill, 0, 0, 0);
}

}  // namespace

int16_t creature_frame_column(const creature_record& c, int16_t n, bool dazed_pose) {
  const anim_state_record& anim = c.anim;
  if (n <= 0) return 0;  // no frame to pick: the first column
  int f = anim.frame < 0 ? 0 : anim.frame;
  if (anim.settling) return static_cast<int16_t>(anim.settle_frame % n);
  if (anim.type <= 0) {
    if (dazed_pose) return 2;
    // Idling runs there and back whatever the mode: for n 4, frames 0 to 7 give columns 0 1 2 3 3
    // 2 1 0.
    return static_cast<int16_t>(f % (2 * n) < n ? f % n : n - (f % n) - 1);
  }
  int count = anim.frame_count > 0 ? anim.frame_count : 1;
  // With count 5 in mode 1 and a sheet of 5, frame 5 shows column 4 and frame 9 column 0; mode 2
  // runs backward from the start. The last modulo keeps the column inside the sheet when count
  // exceeds n.
  if ((anim.mode == 1 && f >= count) || anim.mode == 2) return static_cast<int16_t>((count - (f % count) - 1) % n);
  return static_cast<int16_t>((f % count) % n);
}

void draw_creature(const creature_record& c, int16_t pass) {
  if (!creature_exists(c)) return;
  const bool attached = pass == 0 && c.has_attached_sfx == 1;
  // Attached effects are drawn by two calls, before and after the sprite, and the flag falls only
  // if neither drew anything. When find_sprite fails, the function returns with the flag as it
  // was.
  bool drew_effects = attached && draw_attached_sfx(c.number, c.position.box, true, true);
  sprite_source s;
  if (!find_sprite(c, s)) return;
  const RECT& box = c.position.box;
  const RECT& screen = c.position.screen_box;
  if (pass == 0) {
    draw_shadow_and_ring(c, s);
    // Over the shadow, which would all but hide it, and under the sprite.
    if (c.number == thing_under_pointer) draw_selection_highlight(c.number);
    for (const particle_record& p : c.particles) draw_particle(p, 1, box, screen);
    draw_sprite_lit(c, s);
  } else if (pass == 1) {
    set_draw_alpha(0.7f);
    // Mode 1 is additive; this copy uses up the tint set by the caller.
    copy_sprite(s, 1);
    reset_draw_state();
  }
  if ((pass == 1 || pass == 3) && in_combat()) draw_health_bar(c, s);
  if (attached && draw_attached_sfx(c.number, c.position.box, false, true)) drew_effects = true;
  if (pass == 0 || pass == 1 || pass == 3)
    for (const particle_record& p : c.particles) draw_particle(p, 0, box, screen);
  // The flag stays up while the creature still has effects to draw.
  if (attached && !drew_effects && c.number >= 0 && c.number < creature_count)
    creatures[c.number].has_attached_sfx = 0;
  reset_draw_state();
}

void draw_leader_halo(const creature_record& c) {
  if (!creature_exists(c)) return;
  RECT r = c.position.screen_box;
  int16_t t = posed_template(c);
  // Without a template the halo is still drawn, just not shifted.
  if (t >= 0) shift_by_facing(r, scen_library.graphic_templates[t].tmp_horiz_offset, static_cast<int16_t>(c.facing & 7));
  draw_glow_sprite(r, c.status_levels[status_bright_halo] != 0 ? 4 : 2, 0.3f, 31, 31, 31);
}

void draw_creature_small_icon(const creature_record& c, const RECT& window, int16_t mode, int16_t draw_mode) {
  if (!creature_exists(c)) return;
  int16_t t = template_in_range(type_of(c).cr_graphic.template_num);
  if (t < 0) return;
  graphic_record key;
  key.template_num = t;
  key.coloradj = colour_of(c);
  int16_t sheet = get_sheet(key);
  if (sheet < 0) return;
  const graphic_template_record& tmp = scen_library.graphic_templates[t];
  int w = loaded_sheets[sheet].icon_width;
  int h = loaded_sheets[sheet].icon_height;
  RECT from = {1 + tmp.tmp_horiz_offset, 1, w + 1, h + 1};
  if (type_of(c).cr_multiple_facings > 0) OffsetRect(&from, 0, 3 * (h + 1));
  RECT to = from;
  RECT frame = mode == 0 ? RECT{36, 7, 98, 89} : RECT{20, 7, 82, 77};
  if (mode != 0 && mode != 2) return;  // the other modes have no caller
  to = rect_to_origin(from);
  center_rect_in_rect(to, frame);
  // The copy is not scaled, so what sticks out of the frame has to be cut from the source as well
  // as the destination.
  if (to.right > frame.right) {
    from.right -= to.right - frame.right;
    to.right = frame.right;
  }
  if (to.left < frame.left) {
    from.left += frame.left - to.left;
    to.left = frame.left;
  }
  if (to.bottom > frame.bottom) {
    from.bottom -= to.bottom - frame.bottom;
    to.bottom = frame.bottom;
  }
  if (to.top < frame.top) {
    // Overshoot at the top is taken from the source's bottom, so the sprite's upper rows stay
    // visible.
    from.bottom -= frame.top - to.top;
    to.bottom -= frame.top - to.top;
    to.top = frame.top;
  }
  if (mode == 2) OffsetRect(&to, 8, 0);
  OffsetRect(&to, 0, 1);
  // Doubles red and leaves green and blue unchanged.
  set_draw_tint(31, 0, 0);
  draw_graphic_offset(window, loaded_sheets[sheet].picture, from, to, 1, draw_mode, 0);
  reset_draw_state();
}

void draw_creature_icon(const creature_record& c, const RECT& window, int16_t position_flag) {
  if (c.number < 0 || c.number >= creature_count || !creature_exists(c)) return;
  int16_t t = template_in_range(type_of(c).cr_graphic.template_num);
  if (t < 0) return;
  graphic_record key;
  key.template_num = t;
  key.coloradj = colour_of(c);
  const graphic_template_record& tmp = scen_library.graphic_templates[t];
  int16_t sheet = find_loaded_sheet(key);
  // Loaded with the template's icon size and then looked up again, as the result of load_sheet is
  // used as success, not as the slot.
  if (sheet < 0 && load_sheet(key, tmp.tmp_icon_width, tmp.tmp_icon_height)) sheet = find_loaded_sheet(key);
  if (sheet < 0) return;
  int h = loaded_sheets[sheet].icon_height;
  RECT from = {1, 1, 87, 106};
  // The portrait lies under the facing rows: at row 8 with multiple facings, at row 1 without.
  OffsetRect(&from, 0, type_of(c).cr_multiple_facings > 0 ? 8 * (h + 1) : h + 1);
  RECT to = {50, 103, 136, 208};
  if (position_flag == 0) OffsetRect(&to, 0, -60);
  // Adds to the line above: the main character's top goes from 103 to 23.
  if (position_flag == 0 && c.number == get_main_character()) OffsetRect(&to, 0, -20);
  draw_graphic_offset(window, loaded_sheets[sheet].picture, from, to, 1, 0, 0);
}

void draw_creature_debug_label(const creature_record& c) {
  const RECT& box = c.position.screen_box;
  if (!creature_exists(c) || !rect_inside(box, screen_rect)) return;
  const char* const names[4] = {"Num", "Act", "Type", "Targ"};
  const int values[4] = {c.number, c.action_state, c.anim.type, c.target};
  const int16_t line_height = line_height_for_size(9);
  for (int i = 0; i < 4; i++) {
    char line[32];
    std::snprintf(line, sizeof line, "%s = %d", names[i], values[i]);
    const int top = box.top + i * line_height;
    draw_text(RECT{box.left, top, box.right, top + line_height}, line, 2, 9, 31, 31, 31);
  }
}
