/*
 * Moves the party between zones, straight into the neighbouring one or by way of a map window
 * where a destination is picked. Leaving a zone sets the starting zone, the chosen zone and the
 * side it is entered by; map clicks then replace the last two whenever the route search succeeds,
 * and travelling turns them into elapsed time and a zone entry. Drawing reads the same state each
 * time. Sides are numbered 0 top, 1 left, 2 bottom, 3 right, so (side + 2) % 4 is the opposite
 * one.
 */
#include "ui/world_map.h"

#include <cstdio>

#include "core/campaign_file.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/party.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/labels.h"
#include "draw/pictures.h"
#include "draw/sound.h"
#include "ui/map_clicks.h"
#include "ui/window_slots.h"

const int16_t world_map_halves[100] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // 0-19
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 1, 1,  // 20-39
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 40-59
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2,  // 60-79
    0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,  // 80-99
};
int16_t world_map_from_zone = 0;
int16_t world_map_zone = 0;
int16_t world_map_entrance = 0;
ptk_picture* world_map_picture = nullptr;

namespace {

// Bounds the random walk in find_area_route, so a failed search means no route turned up in this
// many steps, not that none exists.
constexpr int route_step_limit = 8000;
// The destination's name as shown; read alone, never into loaded_zone.
char destination_name[zone_name_length] = {};
// game_mode when the map opened, put back after travel.
int16_t mode_before_map = 0;
constexpr RECT name_line_rects[2] = {{41, 34, 388, 57}, {45, 712, 392, 735}};
// Larger than the drawn button, 232 x 92 against 97 x 26, so clicks beside or below the button
// also travel.
constexpr RECT travel_area = {892, 706, 1124, 798};
constexpr RECT travel_button_from = {1, 204, 98, 230};
constexpr RECT travel_button_at = {892, 706, 989, 732};

struct gate_layout_record {
  int16_t zone;
  location points[2];      // by half
  // Written over neighbours[0] and neighbours[2]; -1 leaves that side without a neighbour. Zone 35
  // gets 16 above and nothing below on half 0, nothing above and 38 below on half 1.
  int16_t exit_0[2], exit_2[2];  // -2 keeps the neighbour
};

// The gate zones lead only into the half shown.
constexpr gate_layout_record gate_layouts[5] = {
    {35, {{607, 703}, {610, 91}}, {16, -1}, {-1, 38}},
    {36, {{688, 685}, {682, 62}}, {-2, -2}, {-2, -2}},
    {37, {{393, 707}, {391, 80}}, {23, -1}, {-1, 43}},
    {78, {{331, 665}, {304, 44}}, {24, -1}, {-1, 44}},
    {79, {{222, 657}, {222, 36}}, {-2, -2}, {-2, -2}},
};

bool zone_ok(int z) { return z >= 0 && z < max_zones; }

world_zone_entry_record& entry(int z) { return campaign.world_zones[z]; }

// Takes -1 or any other bad zone number and answers -1, so a missing neighbour can be passed in
// unchecked.
int16_t icon_of(int z) { return zone_ok(z) ? entry(z).on_world_map : -1; }

int16_t zone_state_of(int z) { return zone_ok(z) ? party.zone_state[z] : 0; }

// The last side of c whose neighbour is d, or `otherwise`.
int16_t side_back_to(int16_t c, int16_t d, int16_t otherwise) {
  // Links need not be mutual or on opposite sides, so the caller supplies the answer for a zone
  // with no link back.
  int16_t side = otherwise;
  if (!zone_ok(c)) return side;
  for (int16_t k = 0; k < 4; ++k)
    if (entry(c).neighbours[k] == d) side = k;
  return side;
}

bool has_a_neighbour(int z) {
  for (int16_t n : entry(z).neighbours)
    if (n >= 0) return true;
  return false;
}

int zone_limit() { return campaign.zone_count < max_zones ? campaign.zone_count : max_zones; }

RECT icon_rect(int z) {
  const location& p = entry(z).map_point;
  return {p.x, p.y, p.x + 32, p.y + 32};
}

// The middle of an icon's edge on a side, 8 pixels inside it.
location edge_point(int z, int side) {
  // With map_point (100, 200), side 0 gives (116, 208) and side 3 gives (124, 216).
  RECT r = icon_rect(z);
  int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  switch (side) {
    case 0: return {cx, r.top + 8};
    case 1: return {r.left + 8, cy};
    case 2: return {cx, r.bottom - 8};
    default: return {r.right - 8, cy};
  }
}

// The zone, its entry side and the displayed name have to change together.
void select_world_zone(int16_t z, int16_t entrance) {
  world_map_zone = z;
  world_map_entrance = entrance;
  read_zone_name(z, destination_name, sizeof destination_name);
}

bool on_shown_half(int z) {
  const int half = party.world_map_half == 1 ? 1 : 0;
  return world_map_halves[z] == half || world_map_halves[z] == 2;
}

// The route search's own draws, the same for the same search: opening the
// map and clicking on it leaves the game's random draws as they were.
struct route_draws {
  uint32_t state;
  int16_t side() {
    // Unsigned arithmetic wraps at 32 bits. The side comes from bits 16 and 17 because the lowest
    // bits of such a generator repeat after very few draws.
    state = state * 1103515245u + 12345u;
    return static_cast<int16_t>((state >> 16) & 3);
  }
};

}  // namespace

// Edits the campaign records in place, so exits, routes and icons all follow the half applied
// last. Call it again whenever party.world_map_half changes.
void set_world_map_layout() {
  int half = party.world_map_half == 1 ? 1 : 0;
  for (const gate_layout_record& g : gate_layouts) {
    world_zone_entry_record& e = entry(g.zone);
    e.map_point = g.points[half];
    if (g.exit_0[half] != -2) e.neighbours[0] = g.exit_0[half];
    if (g.exit_2[half] != -2) e.neighbours[2] = g.exit_2[half];
  }
}

const char* world_map_destination_name() { return destination_name; }

bool zone_exit_leads_somewhere(int16_t exit) {
  if (exit < 0 || exit > 3) return false;
  const int16_t z = party.current_zone_num;
  return zone_ok(z) && zone_ok(entry(z).neighbours[exit]);
}

void leave_zone_by_exit(int16_t exit) {
  if (exit < 0 || exit > 3) return;
  int16_t z = party.current_zone_num;
  if (!zone_ok(z)) return;
  int16_t n = entry(z).neighbours[exit];
  if (icon_of(z) >= 0 && icon_of(n) >= 0) {
    // Refusing here, before anything is changed, leaves the party where it was.
    if (!popup_can_open(window_world_map)) return;
    mode_before_map = game_mode;
    screen_mode = screen_world_map;
    stop_ambient_sounds();
    clear_help_bubbles();
    open_popup_window(window_world_map, 1024, 768, 0, 0);
    world_map_from_zone = z;
    // The half has to be settled before the layout and the picture, which both depend on it.
    if (z == 35 || z == 37 || z == 78) {
      if (exit == 2) party.world_map_half = 1;
      if (exit == 0) party.world_map_half = 0;
    }
    set_world_map_layout();
    if (n >= 0) {
      world_map_zone = n;
      // Leaving by side 3 normally means arriving by side 1, unless the neighbour's own link back
      // is on another side.
      world_map_entrance = side_back_to(n, z, static_cast<int16_t>((exit + 2) % 4));
    } else {
      world_map_zone = z;
      world_map_entrance = exit;
    }
    read_zone_name(world_map_zone, destination_name, sizeof destination_name);
    if (world_map_picture == nullptr) load_pict(world_map_picture, party.world_map_half == 1 ? 232 : 231, 0);
    return;
  }
  if (n < 0) return;  // no neighbour and no map: nowhere to go
  enter_zone(n, static_cast<int16_t>((exit + 2) % 4));
  screen_mode = screen_exploring;
  game_mode = 0;
  select_whole_party(0);
}

// Walks at random from zone to zone until one borders c, and writes out only on success. Nothing
// treats c == a specially: the walk must leave and come back, so clicking the chosen zone can
// change its entry side.
bool find_area_route(int16_t a, int16_t b, int16_t c, int16_t& out) {
  if (!zone_ok(a) || !zone_ok(c) || b < 0 || b > 3) return false;
  int16_t d = a;
  // A start zone with state below 3 can be left only by side b. The zone there may be c itself,
  // whatever its state; otherwise it must have state 3 or more to be passed through.
  if (zone_state_of(a) < 3) {
    int16_t h = entry(a).neighbours[b];
    if (!zone_ok(h)) return false;
    if (h == c) {
      out = side_back_to(c, a, static_cast<int16_t>((b + 2) % 4));
      return true;
    }
    d = h;
  }
  if (zone_state_of(d) < 3) return false;
  // Seeded from the arguments alone: a = 12, b = 3, c = 20 gives 5120, and the same walk each
  // time.
  route_draws draws{static_cast<uint32_t>(a * 400 + b * 100 + c)};
  for (int step = 0; step < route_step_limit; ++step) {
    for (int16_t j = 0; j < 4; ++j) {
      if (entry(d).neighbours[j] == c) {
        out = side_back_to(c, d, static_cast<int16_t>((j + 2) % 4));
        return true;
      }
    }
    int16_t r = draws.side();
    int16_t l = entry(d).neighbours[r];
    // A draw that hits a missing or unsuitable neighbour still uses up a step, and the walk stays
    // in d.
    if (zone_ok(l) && has_a_neighbour(l) && zone_state_of(l) == 3) d = l;
  }
  return false;
}

void handle_world_map_click(int x, int y, int key) {
  if (screen_mode != screen_world_map) return;
  if (key < 0) {
    for (int16_t i = 0; i < zone_limit(); ++i) {
      if (zone_state_of(i) <= 0 || icon_of(i) < 0 || !on_shown_half(i)) continue;  // drawn only there
      RECT r = icon_rect(i);
      if (!point_in_rect(x, y, r)) continue;
      int16_t side = 0;
      // The search starts from the destination chosen so far, not from the zone the party is
      // leaving. The loop continues after a hit, so with overlapping icons the next search starts
      // from the zone just picked.
      if (find_area_route(world_map_zone, world_map_entrance, i, side)) {
        play_sound(10);
        select_world_zone(i, side);
      }
    }
  }
  bool travel = key == 100 || (key < 0 && point_in_rect(x, y, travel_area));
  if (!travel) return;
  play_sound(10);
  close_world_map_and_travel();
}

void close_world_map_and_travel() {
  if (screen_mode != screen_world_map) return;
  reset_all_timers();
  close_window(window_world_map);
  free_pict(world_map_picture);
  const location& to = entry(world_map_zone).map_point;
  const location& from = entry(world_map_from_zone).map_point;
  // current_day counts tenths of a day. The cost is the straight distance between the two icons,
  // whatever route was clicked: 250 pixels add 10, one full day.
  party.current_day = static_cast<int16_t>(party.current_day + get_distance(to.x, to.y, from.x, from.y) / 25);
  enter_zone(world_map_zone, world_map_entrance);
  screen_mode = screen_exploring;
  game_mode = mode_before_map;
  select_whole_party(0);
}

void draw_world_map(const RECT& window) {
  if (world_map_picture)
    draw_graphic_offset(window, world_map_picture, {0, 0, 1024, 768}, {0, 0, 1024, 768}, 0, 0, 0);
  int half = party.world_map_half == 1 ? 1 : 0;
  for (int16_t i = 0; i < zone_limit(); ++i) {
    if (zone_state_of(i) <= 0 || icon_of(i) < 0) continue;
    if (!on_shown_half(i)) continue;
    world_zone_entry_record& e = entry(i);
    // A zero coordinate counts as unplaced. The zone gets a cell in a grid 15 wide, zone 17 at
    // (64, 32), stored in the record so that clicks find the icon there too.
    if (e.map_point.x == 0 || e.map_point.y == 0) e.map_point = {32 * (i % 15), 32 * (i / 15)};
    for (int k = 0; k < 4; ++k) {
      int16_t m = e.neighbours[k];
      // Taking only higher-numbered neighbours draws each pair once, and puts the line down before
      // either of its two icons.
      if (m <= i || !zone_ok(m) || icon_of(m) < 0 || zone_state_of(m) <= 0) continue;
      int16_t back = side_back_to(m, i, -1);
      if (back < 0) continue;
      location a = edge_point(i, k), b = edge_point(m, back);
      bool open = zone_state_of(i) > 2 && zone_state_of(m) > 2;
      draw_sparkle_line_offset(window, static_cast<int16_t>(a.x), static_cast<int16_t>(a.y), static_cast<int16_t>(b.x),
                               static_cast<int16_t>(b.y), open ? 0 : 31, open ? 31 : 0, 0, 0.15f);
    }
    int16_t n = icon_of(i);
    // Icons lie five to a row from y = 255, so icon 7 is read at (64, 287); for a state below 3 it
    // is read 64 pixels lower.
    RECT from = {32 * (n % 5), 255 + 32 * (n / 5), 32 * (n % 5) + 32, 255 + 32 * (n / 5) + 32};
    if (zone_state_of(i) < 3) OffsetRect(&from, 0, 64);
    RECT to = icon_rect(i);
    draw_graphic_offset(window, interface_graphic, from, to, 1, 0, 0);
    if (i != world_map_zone) continue;
    set_draw_alpha(anim_pulse / 256.0f);
    draw_graphic_offset(window, interface_graphic, from, to, 1, 6, 0);
    // Without this the icons that follow would be drawn with the pulsing alpha as well.
    reset_draw_state();
    int s = world_map_entrance & 3;
    RECT arrow_from = {164 + 11 * s, 182, 174 + 11 * s, 192};
    int cx = (to.left + to.right) / 2 - 5, cy = (to.top + to.bottom) / 2 - 5;
    location at = s == 0 ? location{cx, to.top - 20} : s == 1 ? location{to.left - 20, cy}
                : s == 2 ? location{cx, to.bottom + 10} : location{to.right + 10, cy};
    draw_graphic_offset(window, interface_graphic, arrow_from, {at.x, at.y, at.x + 10, at.y + 10}, 1, 0, 0);
  }
  const RECT& line = name_line_rects[half];
  draw_text_offset(window, line, destination_name, 0, 16, 1, 2, 3);
  // Values 0 to 9 show as Day 1 and 25 as Day 3; from day 1000 on nothing is shown.
  int day = party.current_day / 10 + 1;
  if (day < 1000) {
    char text[16];
    std::snprintf(text, sizeof text, "Day %d", day);
    int width = day >= 100 ? 105 : day >= 10 ? 75 : 60;
    RECT day_rect = {line.right - width, line.top, line.right, line.bottom};
    draw_text_offset(window, day_rect, text, 2, 16, 1, 2, 3);
  }
  draw_graphic_offset(window, interface_graphic, travel_button_from, travel_button_at, 1, 0, 0);
  set_draw_alpha(anim_pulse / 256.0f);
  draw_graphic_offset(window, interface_graphic, travel_button_from, travel_button_at, 1, 6, 0);
  reset_draw_state();
}
