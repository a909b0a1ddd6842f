/*
 * Gathers whatever is near the view and known to the party into four parallel arrays, orders it
 * back to front and draws it. build_draw_list refreshes the screen boxes, fills the arrays and
 * exchanges entries until must_draw_before finds nothing out of place or a swap budget runs out.
 * draw_map_things then turns each key back into a slot or tile, draws it, and ends with the glows,
 * which lie over the rest. Keys hold slot numbers, so the list must be rebuilt after slots change
 * and before it is drawn.
 */
#include "draw/draw_list.h"

#include <algorithm>
#include <utility>

#include "core/blockage.h"
#include "core/item_pictures.h"
#include "core/items.h"
#include "core/modes.h"
#include "core/object_drawing.h"
#include "core/objects.h"
#include "core/projection.h"
#include "core/scenario_library.h"
#include "core/vision.h"
#include "core/zone.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/missiles.h"
#include "creatures/sfx.h"
#include "draw/creature_drawing.h"
#include "draw/ground_marks.h"
#include "draw/map_view.h"
#include "draw/wall_drawing.h"
#include "ui/map_clicks.h"

#include "core/game_window.h"
#include "core/geometry.h"
#include "core/settings.h"
#include "draw/draw_layer.h"
#include "draw/interface_pictures.h"

int32_t draw_list_keys[draw_list_capacity];
int32_t draw_list_layers[draw_list_capacity];
RECT draw_list_boxes[draw_list_capacity];
int32_t draw_list_kinds[draw_list_capacity];
int16_t draw_list_count = 0;
bool draw_list_overflowed = false;
char debug_labels_shown = 0;

namespace {

// The thousands of a key name its array and the rest its slot, so an array may hold at most 1000
// slots. Wall keys must stay below 7000: tile (12, 34) becomes 1234, which decodes only while y is
// under 100.
constexpr int32_t key_creature = 7000;
constexpr int32_t key_missile = 8000;
constexpr int32_t key_object = 9000;
constexpr int32_t key_effect = 10000;
constexpr int32_t key_item = 11000;
constexpr int32_t key_mark = 12000;
constexpr int32_t sort_budget = 5000;

bool add_entry(int32_t key, int32_t layer, const RECT& box) {
  if (draw_list_count >= draw_list_capacity) return false;
  draw_list_keys[draw_list_count] = key;
  draw_list_layers[draw_list_count] = layer;
  draw_list_boxes[draw_list_count] = box;
  ++draw_list_count;
  return true;
}

bool in_range(const location& tile, int radius) {
  return max_axis_distance(tile.x, tile.y, view_center_tile.x, view_center_tile.y) <= radius;
}

bool on_screen(const RECT& screen_box) { return rects_overlap(screen_box, screen_rect); }

// What still blocks goes to layer 9, where position decides the order against creatures; the rest
// goes to 6, beneath them. A broken object drops to 6 unless its type keeps blocking.
int32_t object_layer(const object_record& object) {
  const object_type_record& type = scen_library_2.object_types[object.object_type];
  if (type.ob_part_of_terrain) return 9;
  bool standing = object.blocking != 0 && (object.broken <= 0 || type.ob_block_move_when_destroyed);
  return standing ? 9 : 6;
}

void swap_entries(int a, int b) {
  std::swap(draw_list_keys[a], draw_list_keys[b]);
  std::swap(draw_list_layers[a], draw_list_layers[b]);
  std::swap(draw_list_boxes[a], draw_list_boxes[b]);
  std::swap(draw_list_kinds[a], draw_list_kinds[b]);
}

bool is_creature_key(int32_t key) { return key >= key_creature && key < key_creature + 1000; }
bool is_object_key(int32_t key) { return key >= key_object && key < key_object + 1000; }

// A creature r and an object k whose boxes overlap: r reaches further down or right.
bool reaches_past(const RECT& r, const RECT& k) { return r.bottom > k.bottom || r.right > k.right; }

// Walls within 30 tiles either side of the centre lie at most 60 * 256 = 15360 units apart, inside
// 16 bits; a difference past 32767 would wrap.
int abs16(int v) {
  int16_t d = static_cast<int16_t>(v);
  return d < 0 ? -d : d;
}

void add_walls(int radius) {
  RECT reference = get_tile_screen_rect(view_center_tile.x, view_center_tile.y);
  int cx = view_center_tile.x;
  int cy = view_center_tile.y;
  for (int x = cx - radius; x <= cx + radius; ++x) {
    for (int y = cy - radius; y <= cy + radius; ++y) {
      if (x < 0 || x >= zone_size_tiles || y < 0 || y >= zone_size_tiles) continue;
      int t = loaded_zone.terrain_grid[x][y];
      if (t == 0 || is_tile_explored(x, y) <= 0) continue;
      RECT r = reference;
      // A tile along x is 42 pixels right and 28 down, one along y 42 left and 28 down: (cx + 2,
      // cy + 1) lands 42 right and 84 down of the centre. The 50 pixels added on top keep a wall
      // whose floor is just below the screen.
      OffsetRect(&r, (x - cx) * 42 + (cy - y) * 42, (x - cx) * 28 + (y - cy) * 28);
      r.top -= 50;
      if (!rects_overlap(r, screen_rect)) continue;
      const terrain_type_record& type = scen_library.terrain_types[t];
      RECT box = get_terrain_footprint(type);
      OffsetRect(&box, 256 * x, 256 * y);
      bool low = type.tr_blockage_type1 == 0 || IsRectEmpty(&type.tr_block_rect1);
      if (!add_entry(x * 100 + y, low ? 2 : 9, box)) return;
    }
  }
}

}  // namespace

void build_draw_list() {
  // Must come first: the range, screen and sight tests below read these positions.
  for (creature_record& c : creatures)
    if (creature_exists(c)) update_creature_screen_rect(c);
  for (missile_record& m : missiles)
    if (missile_exists(m)) update_missile_screen_rect(m);
  for (object_record& o : objects)
    if (object_exists(o)) update_object_screen_rect(o);
  for (sfx_record& sfx : active_sfx)
    if (sfx_exists(sfx)) update_sfx_screen_rect(sfx);
  for (item_record& item : ground_items)
    if (item_exists(item)) update_item_screen_rect(item);
  for (ground_mark_record& mark : ground_marks) update_ground_mark_position(mark);
  // draw_map_things walks the whole capacity, not the count, so keys left from the last build
  // would be drawn again.
  for (int i = 0; i < draw_list_capacity; ++i) {
    draw_list_keys[i] = -1;
    draw_list_kinds[i] = -1;
    draw_list_layers[i] = 9;
  }
  draw_list_count = 0;
  int radius = std::min<int>(get_view_radius_tiles(), 30);
  for (int i = 0; i < ground_mark_count; ++i) {
    const ground_mark_record& mark = ground_marks[i];
    if (!ground_mark_exists(mark)) continue;
    const map_position_record& at = mark.position;
    if (!in_range(at.tile, radius) || !on_screen(at.screen_box)) continue;
    bool circle = mark.kind == walk_circle_mark;
    // The walk circle skips the sight test. Once the list has nearly filled, other marks are left
    // out of later builds to save room.
    if (!circle && (draw_list_overflowed || !is_box_visible_to_party(at.box, 0))) continue;
    add_entry(key_mark + i, 4, at.box);
  }
  for (int i = 0; i < ground_item_count; ++i) {
    const item_record& item = ground_items[i];
    if (!item_exists(item) || is_item_hidden(item)) continue;
    const map_position_record& at = item.position;
    if (!in_range(at.tile, radius) || !on_screen(at.screen_box) || !is_box_visible_to_party(at.box, 0)) continue;
    int16_t who = -1;
    // An item on clear floor lies under everything standing; one sharing its box with something
    // else joins layer 9, to be ordered against it.
    add_entry(key_item + i, is_box_free(at.box, &who, 0) ? 8 : 9, at.box);
  }
  for (int i = 0; i < object_count; ++i) {
    object_record& o = objects[i];
    if (!object_exists(o)) continue;
    const map_position_record& at = o.map_position;
    if (!in_range(at.tile, radius) || !on_screen(at.screen_box)) continue;
    if (o.seen <= 0 && !is_box_visible_to_party(at.box, 1)) continue;
    add_entry(key_object + i, object_layer(o), at.box);
  }
  add_walls(radius);
  for (int i = 0; i < creature_count; ++i) {
    const creature_record& c = creatures[i];
    if (!creature_exists(c)) continue;
    // There is no screen test here because draw_map_things draws pass 3 of a creature in combat
    // even when its box is off the screen.
    if (!in_range(c.position.tile, radius) || !is_box_visible_to_party(c.position.box, 0)) continue;
    add_entry(key_creature + i, 9, c.position.box);
  }
  for (int i = 0; i < missile_count; ++i) {
    const missile_record& m = missiles[i];
    if (!missile_exists(m) || !on_screen(m.position.screen_box) ||
        !is_box_visible_to_party(m.position.box, 0))
      continue;
    add_entry(key_missile + i, 9, m.position.box);
  }
  for (int i = 0; i < sfx_count; ++i) {
    const sfx_record& sfx = active_sfx[i];
    if (!sfx_exists(sfx)) continue;
    if (!in_range(sfx.position.tile, radius) || !is_box_visible_to_party(sfx.position.box, 0)) continue;
    add_entry(key_effect + i, sfx.type >= sfx_type_text_bubble ? 10 : 9, sfx.position.box);
  }
  if (draw_list_count >= draw_list_capacity - 1) draw_list_overflowed = true;
  // Has to precede the sort, which may return early; swap_entries then carries the kinds along.
  for (int i = 0; i < draw_list_capacity; ++i) draw_list_kinds[i] = draw_list_keys[i] / 1000;
  // Slot r takes the first later entry that must precede it, then rescans until none is left.
  // Layers 9, 4, 2 become 4, 9, 2, then 2, 9, 4, then 2, 4, 9. The pairwise rules need not agree
  // across three entries, so a general sort would be wrong here and the exchange could circle for
  // ever; the budget ends it.
  int swaps = 0;
  for (int r = 0; r + 1 < draw_list_count; ++r) {
    bool exchanged = true;
    while (exchanged) {
      exchanged = false;
      if (swaps > sort_budget) return;  // left in its partial order
      for (int k = r + 1; k < draw_list_count; ++k) {
        if (!must_draw_before(r, k)) continue;
        swap_entries(r, k);
        ++swaps;
        exchanged = true;
        break;
      }
    }
  }
}

bool must_draw_before(int r, int k) {
  if (draw_list_layers[k] < draw_list_layers[r]) return true;
  if (draw_list_layers[k] > draw_list_layers[r]) return false;
  const RECT& a = draw_list_boxes[r];
  const RECT& b = draw_list_boxes[k];
  // Beyond six tiles (1536 = 6 * 256), left and top differences added, the order does not matter:
  // 5 tiles across and 2 down gives 1792, so neither goes first.
  if (abs16(a.left - b.left) + abs16(a.top - b.top) > 1536) return false;
  if (spans_overlap(a, b)) return true;
  int32_t key_r = draw_list_keys[r];
  int32_t key_k = draw_list_keys[k];
  // An item lying within a wall tile's box is drawn after the wall, or the wall would cover it.
  if (key_r >= key_item && key_r < key_item + 1000 && key_k >= 0 && key_k < key_creature && rect_inside(a, b))
    return true;
  // The two door rules mirror each other. Here a creature reaching past the door is drawn after
  // it, in front; in the next rule a is the door, and a door reaching past the creature is drawn
  // over it.
  if (is_object_key(key_k) && is_creature_key(key_r) && rects_overlap(a, b) && reaches_past(a, b) &&
      is_door_type_b(objects[key_k - key_object].object_type))
    return true;
  if (is_creature_key(key_k) && is_object_key(key_r) && rects_overlap(a, b) && reaches_past(a, b) &&
      is_door_type_a(objects[key_r - key_object].object_type))
    return true;
  return false;
}

void draw_map_things() {
  for (int i = 0; i < draw_list_capacity; ++i) {
    int32_t key = draw_list_keys[i];
    // The sign must be tested before the kind: -1 / 1000 is 0, a wall's kind, and an empty entry
    // would be drawn as tile (0, -1).
    if (key < 0) continue;
    int32_t kind = key / 1000;
    if (kind == 7) {
      const creature_record& c = creatures[key - key_creature];
      if (rect_on_screen(c.position.screen_box)) {
        draw_creature(c, 0);
        if (debug_labels_shown) draw_creature_debug_label(c);
      }
      if (in_combat()) draw_creature(c, 3);
    } else if (kind == 8) {
      const missile_record& m = missiles[key - key_missile];
      if (rect_on_screen(m.position.screen_box)) draw_missile(m);
    } else if (kind == 10) {
      // Effects attached to a creature or object are drawn with their owner.
      const sfx_record& e = active_sfx[key - key_effect];
      if (rect_on_screen(e.position.screen_box) && (e.owner < 0 || e.type >= sfx_type_text_bubble))
        draw_sfx(e);
    } else if (kind == 9) {
      object_record& o = objects[key - key_object];
      if (rect_on_screen(o.map_position.screen_box)) {
        draw_object(o, 0);
        if (debug_labels_shown) draw_object_debug_label(o);
      }
    } else if (kind == 12) {
      const ground_mark_record& mark = ground_marks[key - key_mark];
      if (rect_on_screen(mark.position.screen_box)) draw_ground_mark(mark);
    } else if (kind == 11) {
      const item_record& item = ground_items[key - key_item];
      if (rect_on_screen(item.position.screen_box)) draw_ground_item(item);
    } else if (kind >= 0 && kind <= 6) {
      int x = key / 100;
      int y = key % 100;
      // A wall whose sheet cannot be had is left out; the rest is drawn.
      if (x < zone_size_tiles && y < zone_size_tiles) draw_wall(x, y);
    }
  }
  draw_glows_and_halo();
}

void draw_glows_and_halo() {
  for (int i = 0; i < draw_list_capacity; ++i) {
    if (draw_list_kinds[i] != 9 || draw_list_keys[i] < 0) continue;
    const object_record& o = objects[draw_list_keys[i] - key_object];
    if (o.broken != 0 || o.glow_type < 0) continue;
    RECT r = o.map_position.screen_box;
    OffsetRect(&r, 0, -o.glow_offset);
    // Only the last digit picks the sprite, so type 13 uses size 3; glow_trans is a percentage, 40
    // giving alpha 0.4.
    draw_glow_sprite(r, static_cast<int16_t>(o.glow_type % 10), o.glow_trans / 100.0f, 0, 0, 0);
  }
  // The halo and the plain lights belong to dark zones only. Objects with a glow of their own are
  // passed over, and light above 3 uses size 3.
  if (loaded_zone.is_dark == 0) return;
  int16_t m = get_main_character();
  if (m >= 0 && char_ok(m)) draw_leader_halo(creatures[m]);
  for (int i = 0; i < draw_list_capacity; ++i) {
    if (draw_list_kinds[i] != 9 || draw_list_keys[i] < 0) continue;
    const object_record& o = objects[draw_list_keys[i] - key_object];
    if (o.glow_type >= 0 || o.light <= 0) continue;
    draw_glow_sprite(o.map_position.screen_box, static_cast<int16_t>(std::min<int>(o.light, 3)), 0.5f, 0, 0, 0);
  }
}

const RECT glow_rects[6] = {{1, 1, 80, 80},     {0, 0, 0, 0},      {1, 81, 160, 240},
                            {161, 1, 400, 240}, {1, 241, 320, 560}, {113, 1, 160, 33}};

void draw_glow_sprite(RECT rect, int16_t size, float alpha, int16_t r, int16_t g, int16_t b) {
  if (settings.fast_graphics > 0 || size < 0 || size > 5) return;
  const RECT from = glow_rects[size];
  // The target keeps the source's size, so the caller's rectangle sets only the centre and never
  // scales the glow.
  RECT to = rect_to_origin(from);
  center_rect_in_rect(to, rect);
  set_draw_tint(r, g, b);
  set_draw_alpha(alpha);
  draw_graphic_clipped(glow_picture, from, to, screen_rect, 1, 0, 0);
  // Alpha would otherwise carry over to later copies. This also clears any zoom or angle the
  // caller had set.
  reset_draw_state();
}

void draw_selection_highlight(int16_t target) {
  int16_t kind = target_kind(target);
  if (kind == 1) {
    const creature_record& c = creatures[target];
    int16_t r = 0, g = 31, b = 0;
    // Tested before the foe check, so a creature with attitude 12 and status 5 above zero is
    // framed blue, not red.
    if (c.attitude == 4 || c.status_levels[5] > 0) {
      r = 0, g = 0, b = 31;
    } else if (c.attitude >= 10) {
      r = 31, g = 0, b = 0;
    }
    draw_highlight_frame(c.position.box, r, g, b);
  } else if (kind == 2) {
    // Targets number objects from 1000, unlike the 9000 of the draw list keys.
    draw_highlight_frame(objects[target - 1000].map_position.box, 31, 31, 31);
  }
}

void draw_highlight_frame(const RECT& map_rect, int16_t r, int16_t g, int16_t b) {
  RECT screen = map_rect_to_screen_rect(map_rect);
  // InflateRect widens every side, so a 60 by 40 frame becomes 68 by 44.
  if (map_rect.right - map_rect.left > 64) InflateRect(&screen, 4, 2);
  frame_rect_clipped(screen, screen_rect, r, g, b, highlight_frame_alpha);
}
