/*
 * Fills, changes, breaks and erases the objects of the current zone, and answers what drawing,
 * scripts and movement ask about them. An object keeps its own changing state, while its fixed
 * data is looked up through object_type in scen_library_2 and from there in the graphic templates.
 * Breaking, erasing or switching the blocking of an object is followed by a blockage update and
 * then a relinking of the navigation points around it. Animations are started here against now_ms,
 * and get_object_picture turns their state into a sheet, row and cell.
 */
#include "core/objects.h"

#include <cstring>

#include "core/blockage.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "core/vision.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "creatures/sfx.h"
#include "creatures/statistics.h"
#include "draw/wall_drawing.h"
#include "ui/message_area.h"

object_record objects[object_count];

namespace {

// The type of an object, or null when its number cannot name one (an empty
// slot, or a damaged saved game).
const object_type_record* type_of(const object_record& object) {
  if (object.object_type < 0 || object.object_type >= scen_type_count) return nullptr;
  return &scen_library_2.object_types[object.object_type];
}

// Null stands for a number outside the library, -1 included; callers take it as a picture of no
// size and no frames.
const graphic_template_record* template_of(int16_t n) {
  if (n < 0 || n >= scen_type_count) return nullptr;
  return &scen_library.graphic_templates[n];
}

// The update is forced here instead of being left pending, so that it is done before the relink
// that the callers run next.
void rebuild_blockage_now(const RECT& box) {
  mark_blockage_dirty(box);
  update_dirty_blockage();
}

void relink_near(const object_record& object, int radius) {
  relink_nav_points_near(object.map_position.tile.x, object.map_position.tile.y, radius);
}

}  // namespace

void construct_object(object_record& object) { object = object_record(); }

// The number must outlive the reset, since the target number 1000 + number and the zone's object
// flags are built from it.
void reset_object(object_record& object) {
  int16_t number = object.number;
  object = object_record();
  object.number = number;
}

void reset_all_objects() {
  for (object_record& object : objects) reset_object(object);
}

// A type number past the end of the library also counts as existing, although type_of gives null
// for it. Code that needs the type's data therefore has to test that pointer as well.
bool object_exists(const object_record& object) { return object.object_type >= 0; }
bool object_present(const object_record& object) { return object_exists(object); }

bool create_object(object_record& object, int16_t type, int x, int y, int16_t broken,
                   const char* script_name) {
  // An object in use is not overwritten; its slot has to be erased or reset first.
  if (object_exists(object) || type < 0 || type >= scen_type_count) return false;
  const object_type_record& t = scen_library_2.object_types[type];
  object.object_type = type;
  object.broken = broken;
  object.blocking = t.ob_blockage_type != 0 ? 1 : 0;
  object.light = t.ob_light_level;
  object.health = t.ob_start_health;
  const graphic_template_record* picture = template_of(t.ob_graphic.template_num);
  // Clearing the low six bits rounds down to a multiple of 64, for negative values too: 200
  // becomes 192 and -10 becomes -64.
  place_map_position(object.map_position, x & ~63, y & ~63, t.ob_width, t.ob_height,
                     picture ? picture->tmp_icon_width : 0, picture ? picture->tmp_icon_height : 0);
  const char* name = script_name && script_name[0] ? script_name : t.ob_default_script;
  // Twelve characters fill the field with no end byte; the script's start ends it.
  std::memset(object.script_name, 0, sizeof object.script_name);
  std::memcpy(object.script_name, name, strnlen(name, sizeof object.script_name));
  object.base_icon = t.ob_base_icon_num;
  object.broken_icon = t.ob_which_icon_destroyed;
  // This comes after blocking was set from the blockage type, and opens the way for an object that
  // is created already broken.
  if (broken && t.ob_block_move_when_destroyed == 0) object.blocking = 0;
  reset_anim_to_idle(object.anim);
  object.glow_type = t.ob_glow_type;
  object.glow_trans = t.ob_glow_trans;
  object.glow_offset = t.ob_glow_offset;
  return true;
}

void kill_object(object_record& object, int16_t mode) {
  if (!object_exists(object)) return;
  if (mode == 0) {
    // Leaving here keeps a second break from starting the effect again or repeating the blockage
    // work.
    if (object.broken) return;
    const object_type_record* t = type_of(object);
    object.broken = 1;
    object.blocking = t && t->ob_block_move_when_destroyed == 1 ? 1 : 0;
    if (t && t->ob_effect_when_slain >= 0) {
      int16_t slot = find_free_sfx();
      // The width of the box sets the shift on both axes: a box 128 wide starts the effect 32 in
      // from its point, and one 64 wide starts it at the point itself.
      int shift = (rect_width(object.map_position.box) - 64) / 2;
      if (slot >= 0)
        start_sfx(active_sfx[slot], t->ob_effect_when_slain, -1, object.map_position.point.x + shift,
                  object.map_position.point.y + shift, 0, "", 0, 0);
    }
    // Both numbers are checked here because set_zone_object_flag indexes its table without
    // looking. The bit is kept in the party record, apart from the object slot.
    if (party.current_zone_num >= 0 && party.current_zone_num < party_zone_count &&
        object.number >= 0 && object.number < object_count)
      set_zone_object_flag(party.current_zone_num, object.number);
  } else if (mode == 1) {
    // Erasing changes the type alone. The map position stays readable, and the blockage and
    // relinking steps below still need it.
    object.object_type = -1;
  }
  rebuild_blockage_now(object.map_position.box);
  relink_near(object, 8);
  for (sfx_record& sfx : active_sfx)
    if (sfx_exists(sfx) && sfx.owner == 1000 + object.number) sfx.owner = -1;
}

void change_object_type(object_record& object, int16_t new_type) {
  const object_type_record* old_type = type_of(object);
  if (!old_type || new_type < 0 || new_type >= scen_type_count) return;
  const object_type_record& t = scen_library_2.object_types[new_type];
  // The map position and its boxes are not worked out again for the new type, so they fit only if
  // width and height are the same.
  if (t.ob_width != old_type->ob_width || t.ob_height != old_type->ob_height) {
    print_line("Error: Tried to change object to new object type with different size.",
               message_warning);
    return;
  }
  object.object_type = new_type;
  mark_blockage_dirty(object.map_position.box);
  // The icons and the animation follow the new type; health, light, blocking and the script name
  // stay as they were.
  object.base_icon = t.ob_base_icon_num;
  object.broken_icon = t.ob_which_icon_destroyed;
  relink_near(object, 10);
  reset_anim_to_idle(object.anim);
}

void set_object_blockage(object_record& object, int16_t value) {
  object.blocking = value;
  rebuild_blockage_now(object.map_position.box);
  relink_near(object, 10);
}

// Blockage types 1 and 3 stop sight, and just while blocking is set. Clearing it through
// set_object_blockage lets the party see past whatever the type says.
bool object_blocks_sight(const object_record& object) {
  const object_type_record* t = type_of(object);
  return t && object.blocking != 0 && (t->ob_blockage_type == 1 || t->ob_blockage_type == 3);
}

bool is_door_object(const object_record& object) {
  const object_type_record* t = type_of(object);
  return t && t->ob_object_type >= 10 && t->ob_object_type <= 19;
}

bool is_animating_object(const object_record& object) { return object.anim.type > 0; }

// Only x is looked at; a position with an odd y still counts as on the map.
bool is_object_off_map(const object_record& object) {
  return object_exists(object) &&
         (object.map_position.point.x < 0 || object.map_position.point.x > 20000);
}

bool can_target_object(const object_record&) { return false; }
void damage_object(object_record&, int16_t) {}

// The eight door types are split twice: each is in exactly one of a and b, and in exactly one of c
// and d. Type 122, for example, is in a and d. A change to one set needs the matching change in
// its partner.
bool is_door_type_a(int16_t t) { return t == 122 || t == 123 || t == 126 || t == 127; }
bool is_door_type_b(int16_t t) { return t == 120 || t == 121 || t == 124 || t == 125; }
bool is_door_type_c(int16_t t) { return t == 120 || t == 123 || t == 124 || t == 127; }
bool is_door_type_d(int16_t t) { return t == 121 || t == 122 || t == 125 || t == 126; }

void advance_object_anim(object_record& object) {
  if (!object_exists(object)) return;
  if (advance_anim(object.anim, now_ms)) reset_anim_to_idle(object.anim);
}

int16_t get_object_graphic_template(const object_record& object) {
  const object_type_record* t = type_of(object);
  return t ? t->ob_graphic.template_num : -1;
}

namespace {

// Frames of animation n in the object's graphic template; 0 when there are none.
int16_t object_animation_frames(const object_record& object, int16_t n) {
  const graphic_template_record* picture = template_of(get_object_graphic_template(object));
  // A missing template or an n outside 0..9, the range of tmp_num_icons used here, counts as no
  // frames, which start_object_animation then refuses.
  if (!picture || n < 0 || n >= 10) return 0;
  return picture->tmp_num_icons[n];
}

// On failure the running animation is left untouched, and the false result tells
// run_reverse_object_animation not to move its frame.
bool start_object_animation(object_record& object, int16_t n, int16_t mode, int16_t ms) {
  int16_t frames = object_animation_frames(object, n);
  if (frames <= 0) {
    print_line("Error: Non-existant object animation called.", message_warning);
    return false;
  }
  start_anim(object.anim, now_ms, 8, frames, n, mode, ms);
  return true;
}

}  // namespace

void run_object_animation(object_record& object, int16_t n, int16_t mode, int16_t ms) {
  start_object_animation(object, n, mode, ms);
}

// Starts mode 1 at the point where get_object_picture begins to count back, which is frame >=
// frame_count. With 4 frames, frame 4 shows cell 3 and frame 7 shows cell 0.
void run_reverse_object_animation(object_record& object, int16_t n, int16_t ms) {
  if (start_object_animation(object, n, 1, ms)) object.anim.frame = object.anim.frame_count;
}

void update_object_screen_rect(object_record& object) {
  const object_type_record* t = type_of(object);
  if (!t) return;
  map_position_record& m = object.map_position;
  // The offsets below are added to screen_box, so they rely on this move by nothing to set it
  // afresh; otherwise they would pile up from call to call.
  move_map_position_by(m, 0, 0);
  // The map height is scaled by 56/256: a box 256 high gives 56, and if the screen box is 40 high
  // it moves up by 8. A screen box at least as high as the result stays where it is.
  int h = (rect_height(m.box) * 56) >> 8;
  int shown = rect_height(m.screen_box);
  if (h > shown) OffsetRect(&m.screen_box, 0, -((h - shown) / 2));
  OffsetRect(&m.screen_box, t->ob_in_space_offset.x, t->ob_in_space_offset.y);
}

// Settles the template first, then the sheet, then the cell, because the frame count that bounds
// the cell depends on both earlier choices. It reads the object without changing it, so the
// animation has to be advanced elsewhere.
object_picture get_object_picture(const object_record& object) {
  object_picture shown;
  const object_type_record* t = type_of(object);
  if (!t) {
    shown.graphic.template_num = -1;
    return shown;
  }
  const int16_t type = object.object_type;
  const anim_state_record& anim = object.anim;
  const bool idle = anim.type == 0;
  graphic_record& g = shown.graphic;
  g.template_num = t->ob_graphic.template_num;
  g.coloradj = t->ob_graphic.coloradj;
  // Doors set into walls take the zone's wall pictures; a style the zone
  // cannot name leaves the type's own, as for the walls themselves.
  if (g.template_num == 20 && type >= 120 && type <= 127) {
    // Types 120..123 take the style and colour of wall a, 124..127 those of wall b.
    bool first = type <= 123;
    int16_t wall = wall_style_template(first ? loaded_zone.wall_style_a : loaded_zone.wall_style_b);
    if (wall >= 0) {
      g.template_num = wall;
      g.coloradj = first ? loaded_zone.wall_colour_a : loaded_zone.wall_colour_b;
    }
  }
  g.sheet = idle ? t->ob_graphic.sheet : anim.sequence;
  const graphic_template_record* picture = template_of(g.template_num);
  // With everything on one sheet the animation sequence picks the row instead of the sheet, and
  // the frame count below is then read for sheet 0.
  if (picture && picture->tmp_all_in_one_sheet) {
    shown.row = anim.sequence;
    g.sheet = 0;
  }

  int icon = object.broken ? object.broken_icon : object.base_icon;
  // These two types ignore their icons and take a pair of cells by ground style: style 3 gives
  // cells 6 and 7.
  if (type == 173 || type == 174) icon = 2 * loaded_zone.ground_style + (type - 173);
  int steps = object.broken ? t->ob_num_anim_steps_destroyed : t->ob_num_anim_steps;
  int f = anim.frame;
  int cell = icon;
  if (idle) {
    if (steps > 1) {
      cell = icon + f % steps;
      // In the second half of a double cycle the cells run backward. With 4 steps, frames 0 to 7
      // show 0, 1, 2, 3, 3, 2, 1, 0, counted from icon.
      if (t->ob_anim_in_reverse > 0 && f % (2 * steps) >= steps) cell = icon + steps - f % steps - 1;
    }
  } else {
    // The template's own frame count for the sheet bounds the cell; a
    // picture without frames shows its first cell.
    int frames = anim.frame_count;
    int sheet_frames = 0;
    if (picture && g.sheet >= 0 && g.sheet < 10) sheet_frames = picture->tmp_num_icons[g.sheet];
    if (frames <= 0 || sheet_frames <= 0) {
      cell = 0;
    } else if (anim.mode == 2 || (anim.mode == 1 && f >= frames)) {
      // Counts down from the last frame: with 4 frames, frame 1 shows cell 2. The final remainder
      // keeps the cell within the sheet when frame_count is the larger of the two.
      cell = (frames - f % frames - 1) % sheet_frames;
    } else {
      cell = f % frames % sheet_frames;
    }
  }
  shown.cell = static_cast<int16_t>(cell);
  return shown;
}

void get_object_tint(const object_record& object, int16_t tint[3]) {
  const location& tile = object.map_position.tile;
  // A light level of 4 adds nothing; 0 darkens by 8 and 10 brightens by 12, before the zone's
  // tint.
  int light = 2 * get_tile_light_level(tile.x, tile.y) - 8;
  if (is_tile_explored(tile.x, tile.y) && !is_tile_visible(tile.x, tile.y)) light -= 9;
  tint[0] = static_cast<int16_t>(light + loaded_zone.tint_red);
  tint[1] = static_cast<int16_t>(light + loaded_zone.tint_green);
  tint[2] = static_cast<int16_t>(light + loaded_zone.tint_blue);
}

int16_t find_object_in_box(const RECT& box) {
  for (int16_t n = 0; n < object_count; n++)
    if (object_exists(objects[n]) && rects_overlap(objects[n].map_position.box, box)) return n;
  return -1;
}

void broadcast_object_message(int x, int y, int16_t range, int16_t message) {
  for (object_record& object : objects) {
    if (!object_exists(object)) continue;
    const location& p = object.map_position.point;
    // Ranges are in tiles of 256 map units. A new message replaces whatever script_message still
    // held.
    if (get_approx_distance(p.x, p.y, x, y) <= range * 256) object.script_message = message;
  }
}

namespace {

bool kind_takes(int16_t kind, int16_t slot) {
  const creature_record& c = creatures[slot];
  switch (kind) {
    case 0:
    case 3:
    case 4:
      return true;
    case 1:
      return c.attitude < 4;
    case 2:
      return c.attitude >= 10;
    case 5:
      return slot < party_slot_count;
    default:
      return false;
  }
}

}  // namespace

int16_t find_nearest_creature_from_object(const object_record& object, int16_t range,
                                          int16_t* out_distance, int16_t kind, bool sight) {
  location c = rect_center(object.map_position.box);
  int16_t best = -1;
  // This value is also what out_distance receives when no creature qualifies, so the result has to
  // be checked for -1 first.
  int best_distance = 30000;
  for (int16_t n = 0; n < creature_count; n++) {
    if (!creature_exists(creatures[n])) continue;
    int distance = get_approx_distance(c, creatures[n].position.point);
    if (range >= 0 && distance > range * 256) continue;
    if (!kind_takes(kind, n)) continue;
    const location& tile = object.map_position.tile;
    if (sight && can_party_member_see_tile(n, tile.x, tile.y) <= 0) continue;
    int d = distance >> 8;
    // Distances are compared in whole tiles, so 300 and 500 both count as 1 and the earlier slot
    // stays. A creature less than 63 units away replaces the best one regardless, so among several
    // that close the last slot wins.
    if (best < 0 || d < best_distance || distance < 63) {
      best = n;
      best_distance = d;
    }
  }
  if (out_distance) *out_distance = static_cast<int16_t>(best_distance);
  return best;
}

bool can_object_see_point(const object_record& object, const RECT& box) {
  location from = rect_center(object.map_position.box);
  location to = rect_center(box);
  return !is_segment_blocked(from.x, from.y, to.x, to.y, 0, 0);
}

// The need shrinks with stat 21 of the main character. For an object that needs 10, a stat of 3
// gives 10 / 3 = 3, a stat of 0 gives 20, and 10 or more gives 0. Without a main character the
// answer is 0.
int16_t get_tools_needed(const object_record& object) {
  int16_t main = get_main_character();
  if (main < 0) return 0;
  int s = get_stat(creatures[main], 21);
  int t = object.tools_needed;
  if (s >= t) return 0;
  if (s > 0) return static_cast<int16_t>(t / s);
  return static_cast<int16_t>(2 * t);
}

bool is_party_member_on_object(int16_t member, int16_t object) {
  // The range checks come before the lookups because both numbers index tables. What counts as
  // standing on the object is the centre of the member's box, not an overlap of the two boxes.
  if (member < 0 || member >= party_slot_count || object < 0 || object >= object_count) return false;
  if (!char_ok(member) || !object_exists(objects[object])) return false;
  location c = rect_center(creatures[member].position.box);
  return point_in_rect(c.x, c.y, objects[object].map_position.box);
}

void apply_walk_damage() {
  for (int16_t n = 0; n < object_count; n++) {
    if (!object_exists(objects[n]) || objects[n].walk_damage == 0) continue;
    for (int16_t member = 0; member < party_slot_count; member++) {
      if (!is_party_member_on_object(member, n)) continue;
      // A walk_damage of 3 rolls three dice, so 3 to 18.
      damage_creature(creatures[member], random_range(objects[n].walk_damage, 1, 6), 1, 0, false,
                      true);
      return;
    }
  }
}
