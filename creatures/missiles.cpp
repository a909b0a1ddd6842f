/*
 * Carries missiles from launch through flight and impact to drawing, all in one shared table. A
 * launch claims a free slot, places the missile and calls start_flight; update_missiles then
 * advances it one step per call. The flight type picks the path: below 3 it travels to its target
 * point, 3 falls, 4 rises, 5 hangs still, 6 and 7 spiral outwards. Missiles without an ability are
 * mere sights; one with an ability that reaches an existing target goes through strike.
 * update_missile_screen_rect has to run before draw_missile, which uses the screen box as it finds
 * it.
 */
#include "creatures/missiles.h"

#include <cstdio>
#include <cstdlib>

#include "core/blockage.h"
#include "core/game_window.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/objects.h"
#include "core/path_finder.h"
#include "core/scenario_library.h"
#include "core/timers.h"
#include "creatures/attack_rolls.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/sfx.h"
#include "creatures/statistics.h"
#include "draw/draw_layer.h"
#include "draw/draw_list.h"
#include "draw/sheet_cache.h"
#include "draw/sound.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"

missile_record missiles[missile_count];

namespace {

constexpr uint32_t lifetime_ms = 6000;

const projectile_type_record* projectile_of(int16_t type) {
  if (type < 0 || type >= scen_type_count) return nullptr;
  return &scen_library_2.projectile_types[type];
}

const graphic_template_record* template_of(const projectile_type_record& p) {
  const int16_t t = p.proj_graphic.template_num;
  if (t < 0 || t >= scen_type_count) return nullptr;
  return &scen_library.graphic_templates[t];
}

// Frames of the projectile's picture; 0 without one.
int16_t frames_of(const projectile_type_record& p) {
  const graphic_template_record* t = template_of(p);
  const int16_t sheet = p.proj_graphic.sheet;
  if (t == nullptr || sheet < 0 || sheet >= 10) return 0;
  return t->tmp_num_icons[sheet] > 0 ? t->tmp_num_icons[sheet] : int16_t(0);
}

// A negative slot asks for the first free one. A named slot must be free, so a missile in flight
// is never overwritten.
int16_t take_slot(int16_t slot) {
  if (slot < 0) return find_free_missile();
  if (slot >= missile_count || missile_exists(missiles[slot])) return -1;
  return slot;
}

// The values every launch shares once the position is placed.
void start_flight(missile_record& m, int16_t type, int16_t damage, int16_t hit_chance,
                  int16_t delay, int direction) {
  const projectile_type_record& p = *projectile_of(type);
  m.type = type;
  m.damage = damage;
  m.hit_chance = hit_chance;
  m.frame = delay > 0 ? int16_t(-delay) : int16_t(0);
  m.steps = 0;
  // Cleared because a reused slot may still hold its last shooter. A caller that wants the hit
  // credited has to set it after the launch, or this line would wipe it.
  m.shooter = -1;
  set_motion_speed(m.position, 2 * p.proj_speed);
  set_motion_direction(m.position, direction);
  m.launch_time = now_ms;
  m.start_point = m.position.point;
  m.rise = 0;
}

// Steps 3-4 of a launch from a source: the direction with its offset, and the
// start three quarters of the source's width out along it.
int place_from_source(missile_record& m, const projectile_type_record& p,
                      const map_position_record& source, int offset) {
  // Reads target_point, which must be set before the call. Directions run from 0 to 63, and the
  // added 64 keeps a negative offset in range: direction 2 with offset -5 gives 61. The start is
  // stepped out along the coarser facing.
  const int d = (direction_between(source.point, m.target_point) + offset + 64) % 64;
  m.facing = direction_to_facing[d];
  const int w = rect_width(source.box);
  location start = step_in_direction(source.point.x, source.point.y, m.facing, 3 * w / 4);
  start.x += w / 2;
  start.y += w / 2;
  const graphic_template_record* t = template_of(p);
  place_map_position(m.position, start.x, start.y, 64, 64, t ? t->tmp_icon_width : 0,
                     t ? t->tmp_icon_height : 0);
  return d;
}

RECT thing_box(int16_t target, const location& fallback) {
  // A target that is gone leaves a box of 128 by 128 around the stored point, so the missile still
  // has somewhere to arrive.
  if (target_number_exists(target)) return get_target_rect(target);
  return RECT{fallback.x - 64, fallback.y - 64, fallback.x + 64, fallback.y + 64};
}

void print_miss(int16_t chance) {
  if (chance <= 0) {
    print_line("Missile misses. (%0)", message_ordinary);
    return;
  }
  print_formatted("Missile misses. (%", "", "", "", chance, ")");
}

// A missile carrying an ability reached its target.
void strike(missile_record& m) {
  const int16_t t = m.target;
  if (random_range(1, 0, 100) > m.hit_chance) {
    print_miss(m.hit_chance);
    return;
  }
  const ability_type_record& a = scen_library_2.ability_types[m.ability];
  if (a.ab_impact_sfx_effect >= 0) {
    if (a.ab_random_effect_shift == 0)
      make_sfx_stack_on_thing(t, a.ab_impact_sfx_effect, 5);
    else
      make_sfx_on_thing(t, a.ab_impact_sfx_effect, 1, 0);
  }
  const projectile_type_record& p = *projectile_of(m.type);
  // The sprayed missiles carry no ability and so cannot strike in turn. They cannot take this
  // missile's slot either, as fly frees it after strike returns.
  if (p.proj_missile_nimbus >= 0)
    spray_missiles(t, p.proj_missile_nimbus, p.proj_missile_nimbus_num, p.proj_missile_nimbus_range);
  if (target_kind(t) == 1 && char_ok(t)) {
    creature_record& d = creatures[t];
    const int16_t parry = get_stat(d, 7);
    if (parry > 0) {
      if (random_range(1, 0, 100) <= parry) {
        char line[96];
        std::snprintf(line, sizeof line, "  %.*s parries the attack. (%%", creature_name_length, d.name);
        print_formatted(line, "", "", "", parry, ")");
        m.damage = 0;
        play_sound(192);
      } else {
        m.damage = remove_by_chance(m.damage, parry);
      }
    }
    // Recorded even when the shot was parried. The shooter is checked because it may have died
    // while the missile was in the air; the ability then gets -1 as its attacker.
    if (char_ok(m.shooter)) d.last_attacker = m.shooter;
  }
  const int16_t attacker = char_ok(m.shooter) ? m.shooter : int16_t(-1);
  if (m.damage > 0 && target_number_exists(t)) apply_ability_effect(m.ability, m.damage, t, attacker);
}

// Steps 7-14 for the flying kinds: steering, height, the impact test.
void fly(missile_record& m, int total) {
  // The steering keeps to the point fixed at the launch, while the box for the impact test follows
  // the target to where it stands now.
  const location target_at = m.target_point;
  const bool target_there = target_number_exists(m.target);
  const RECT target_box = thing_box(m.target, target_at);
  map_position_record& at = m.position;
  const int want = direction_between(at.point, target_at);
  int d = at.direction;
  // Turns by one direction per step, the shorter way round: from 60 towards 3 the difference is
  // 57, not below 32, so it climbs through 61, 62 and 63 and wraps to 0.
  if (d < want)
    d = want - d < 32 ? d + 1 : d - 1;
  else if (d > want)
    d = d - want < 32 ? d - 1 : d + 1;
  set_motion_direction(at, (d + 64) % 64);
  m.rise = 0;
  if (target_there) {
    // The height slides evenly from the launch height to the aim height. With total 1000, 250
    // still to go, aim 60 and height 20, rise is 750 x 40 / 1000 = 30.
    const int a = get_approx_distance(at.point, get_target_location(m.target));
    const int aim = rect_height(get_target_screen_rect(m.target)) - rect_height(at.screen_box) - 10;
    m.rise = int16_t((total - a) * (aim - m.height) / total);
  }
  const projectile_type_record& p = *projectile_of(m.type);
  int k = p.proj_flight_type == 1 ? 25 : p.proj_flight_type == 2 ? 60 : 0;
  if (get_approx_distance(target_at, m.start_point) < 768) k /= 2;
  if (k > 0) {
    const int t = get_approx_distance(at.point, m.start_point);
    int length = total - 128;
    if (length < 128) length = 128;
    const int h = length / 2;
    // Adds a parabola that is 0 at the start, k at h and 0 again at length. With k 60, h 500 and t
    // 250 it gives 60 - 15 = 45. The minimum length of 128 keeps h from being 0.
    m.rise = int16_t(m.rise + k - k * (t - h) * (t - h) / (h * h));
  }
  const int16_t gap_before = rect_gap(target_box, at.box);
  const RECT next = get_moved_rect(at);
  // An impact needs the path to cut 32 units into the box. Testing the segment rather than its end
  // catches a fast missile that would jump over the target in one step.
  RECT shrunk = target_box;
  InflateRect(&shrunk, -32, -32);
  const location from = rect_center(at.box);
  const location to = rect_center(next);
  bool arrived = segment_crosses_rect(from.x, from.y, to.x, to.y, shrunk);
  if (!arrived) {
    // Obstacles stop missiles without an ability, and then only at 256 units or more from the
    // start, so that one is not lost against what stands beside its source. Those with an ability
    // fly on.
    if (m.ability < 0 && !is_box_free(next, nullptr, 0) &&
        max_axis_distance(at.point.x, at.point.y, m.start_point.x, m.start_point.y) >= 256) {
      remove_missile(m, 1);
      return;
    }
    move_rect_to(at, next.left, next.top);
    // A growing gap means the nearest point has been passed, which counts as an arrival although
    // the shrunken box was not crossed.
    if (rect_gap(target_box, at.box) > gap_before) arrived = true;
  }
  if (arrived) {
    if (m.ability >= 0 && m.ability < scen_type_count && target_number_exists(m.target)) strike(m);
    remove_missile(m, 0);
    return;
  }
  if (tick_reached(now_ms, m.launch_time + lifetime_ms)) {
    remove_missile(m, 2);
    return;
  }
  // Whole tiles are compared, so with a range of 8 a missile lasts to 2303 units and is removed at
  // 2304.
  if (m.ability >= 0 && m.ability < scen_type_count &&
      get_approx_distance(at.point, m.start_point) / 256 > scen_library_2.ability_types[m.ability].ab_range) {
    remove_missile(m, 2);
    return;
  }
  if (tile_outside_missile_area(at.tile.x, at.tile.y)) remove_missile(m, 2);
}

}  // namespace

void construct_missile(missile_record& missile) { missile = missile_record(); }

bool missile_exists(const missile_record& missile) { return missile.type >= 0; }

void remove_missile(missile_record& missile, int16_t) {
  if (missile_exists(missile)) missile.type = -1;
}

void clear_all_missiles() {
  for (missile_record& m : missiles) construct_missile(m);
}

int16_t find_free_missile() {
  for (int16_t n = 0; n < missile_count; n++)
    if (!missile_exists(missiles[n])) return n;
  return -1;
}

// A missile still waiting out its delay counts too; those launched at a bare point, such as rain,
// do not.
bool any_missile_with_ability() {
  for (const missile_record& m : missiles)
    if (missile_exists(m) && m.ability >= 0) return true;
  return false;
}

int16_t launch_missile_from_attack(int16_t slot, int16_t type, int16_t ability,
                                   const map_position_record& shooter, int16_t damage,
                                   int16_t target, int16_t height, int16_t hit_chance,
                                   int16_t offset, int16_t delay) {
  const projectile_type_record* p = projectile_of(type);
  if (p == nullptr || !target_number_exists(target)) return -1;
  slot = take_slot(slot);
  if (slot < 0) return -1;
  missile_record& m = missiles[slot];
  m.target_point = get_target_location(target);
  m.ability = ability;
  m.target = target;
  const int d = place_from_source(m, *p, shooter, offset);
  start_flight(m, type, damage, hit_chance, delay, d);
  m.height = int16_t(rect_height(shooter.screen_box) * 7 / 10 + height + p->proj_start_height);
  return slot;
}

int16_t launch_missile_at(int16_t slot, int16_t type, int32_t x, int32_t y,
                          const map_position_record* source, int16_t damage, int16_t height,
                          int16_t hit_chance, int16_t offset, int16_t delay) {
  const projectile_type_record* p = projectile_of(type);
  if (p == nullptr) return -1;
  slot = take_slot(slot);
  if (slot < 0) return -1;
  missile_record& m = missiles[slot];
  m.ability = -1;
  m.target = -1;
  m.target_point = location{x, y};
  int d = 0;
  if (source != nullptr) {
    d = place_from_source(m, *p, *source, offset);
    m.height = int16_t(rect_height(source->screen_box) / 3 + height + p->proj_start_height);
  } else {
    m.facing = direction_to_facing[0];
    const graphic_template_record* t = template_of(*p);
    place_map_position(m.position, x + 64, y + 64, 64, 64, t ? t->tmp_icon_width : 0,
                       t ? t->tmp_icon_height : 0);
    m.height = int16_t(height + p->proj_start_height);
  }
  start_flight(m, type, damage, hit_chance, delay, d);
  return slot;
}

int16_t shed_missile_from(int16_t slot, int16_t source, int16_t type) {
  const projectile_type_record* p = projectile_of(type);
  if (p == nullptr || source < 0 || source >= missile_count || !missile_exists(missiles[source]))
    return -1;
  if (p->proj_flight_type < 3) return -1;
  slot = take_slot(slot);
  if (slot < 0) return -1;
  const missile_record& from = missiles[source];
  missile_record& m = missiles[slot];
  m.ability = -1;
  m.target = -1;
  m.target_point = from.position.point;
  m.facing = direction_to_facing[0];
  const graphic_template_record* t = template_of(*p);
  place_map_position(m.position, from.position.box.left, from.position.box.top, 64, 64,
                     t ? t->tmp_icon_width : 0, t ? t->tmp_icon_height : 0);
  start_flight(m, type, 0, 0, 0, 0);
  // These lines must follow start_flight, which has just set the projectile's own speed and put
  // frame and rise to 0. The shed missile stays where its source was, at the same height, and
  // waits up to 6 steps.
  set_motion_speed(m.position, 0);
  m.frame = int16_t(-random_range(1, 0, 6));
  m.height = from.height;
  m.rise = from.rise;
  return slot;
}

void update_missile_flight(int16_t slot) {
  if (slot < 0 || slot >= missile_count) return;
  missile_record& m = missiles[slot];
  if (!missile_exists(m)) return;
  const projectile_type_record* pp = projectile_of(m.type);
  if (pp == nullptr) {
    remove_missile(m, 1);
    return;
  }
  const projectile_type_record& p = *pp;
  if (m.frame < 0) {
    m.frame++;
    return;
  }
  // Both fly and the frame choice divide by total, so a start right on the target point counts as
  // 128.
  int total = get_distance(m.start_point, m.target_point);
  if (total == 0) total = 128;
  m.steps++;
  const int16_t frames = frames_of(p);
  const int16_t last = frames > 0 ? int16_t(frames - 1) : int16_t(0);
  const int16_t flight = p.proj_flight_type;
  // Pictures change on odd steps at most. Graphic type 1 cycles; otherwise flight types up to 2
  // show the share of the way flown, so 8 frames at half the distance give frame 4.
  if (m.steps % 2 == 1) {
    if (p.proj_graphic_type == 1) {
      m.frame = int16_t(frames > 0 ? (m.frame + 1) % frames : 0);
    } else if (flight <= 2) {
      m.frame = clamp_short(0, last, int16_t(frames * get_distance(m.start_point, m.position.point) / total));
    } else if (flight == 3) {
      if (m.steps % 8 == 1) m.frame = m.frame < last ? int16_t(m.frame + 1) : last;
    } else if (flight == 4 || flight == 5) {
      // The missile ends when its frames run out. With 5 frames, flight type 5 moves on at steps
      // 1, 9, 17 and 25 and is removed at step 33.
      if (m.steps % (flight == 4 ? 16 : 8) == 1) m.frame++;
      if (m.frame >= frames) {
        remove_missile(m, 1);
        return;
      }
    }
  }
  if (flight == 3) {
    m.rise = int16_t(m.rise - p.proj_speed);
    if (m.height + m.rise <= 0) {
      remove_missile(m, 1);
      return;
    }
  } else if (flight == 4) {
    m.rise = int16_t(m.rise + p.proj_speed);
  }
  if (flight == 6 || flight == 7) {
    const int radius = get_distance(m.start_point, m.target_point);
    const int r = get_distance(m.start_point, m.position.point);
    // A radius of 0 also ends here, before the division below.
    if (r >= radius) {
      remove_missile(m, 1);
      return;
    }
    if (p.proj_graphic_type != 1) m.frame = int16_t(frames * r / radius);
    // The sign of facing holds the turning direction, so the angle grows away from 0 on either
    // side. The remainder below makes it a table index: -30 becomes 330.
    m.facing = int16_t(m.facing < 0 ? m.facing - p.proj_speed : m.facing + p.proj_speed);
    const int a = ((m.facing % 360) + 360) % 360;
    const int k = flight == 6 ? 10 : 30;
    // Worked out anew from the centre each step, so rounding does not add up. At 10 or 30 units a
    // step, a radius of 768 takes about 77 or 26 steps.
    const int16_t dx = int16_t(m.steps * k * degree_cos[a]);
    const int16_t dy = int16_t(m.steps * k * degree_sin[a]);
    move_rect_to(m.position, m.start_point.x + dx, m.start_point.y + dy);
    return;
  }
  if (flight >= 3) return;
  fly(m, total);
}

void update_missiles() {
  for (int16_t n = 0; n < missile_count; n++)
    if (missile_exists(missiles[n])) update_missile_flight(n);
}

void update_missile_screen_rect(missile_record& m) {
  // The move by 0 is there to set the screen box from the map position again; without that, the
  // lift would add up call after call. Height 70 and rise 30 lift it by 104 pixels.
  move_map_position_by(m.position, 0, 0);
  OffsetRect(&m.position.screen_box, 0, -(m.height + m.rise + 4));
}

void draw_missile(const missile_record& m) {
  if (!missile_exists(m) || m.frame < 0) return;
  const projectile_type_record* pp = projectile_of(m.type);
  if (pp == nullptr) return;
  const projectile_type_record& p = *pp;
  const int16_t frames = frames_of(p);
  if (frames <= 0) return;
  graphic_record key = p.proj_graphic;
  const int16_t sheet = get_sheet(key);
  if (sheet < 0) return;
  const int w = loaded_sheets[sheet].icon_width;
  const int h = loaded_sheets[sheet].icon_height;
  const int column = m.frame % frames;
  const int row = p.proj_graphic_type == 1 ? (m.facing + 7) % 8 : 0;
  RECT from = {1 + column * (w + 1), 1 + row * (h + 1), 1 + column * (w + 1) + w,
               1 + row * (h + 1) + h};
  RECT to = m.position.screen_box;
  const float translucence = p.proj_translucence / 100.0f;
  if (p.proj_glowing_nimbus >= 0)
    draw_glow_sprite(to, p.proj_glowing_nimbus, translucence * 0.5f, 31, 31, 31);
  int angle = m.steps * p.proj_rotation_speed;
  if (p.proj_flight_type >= 3 && p.proj_flight_type <= 5) angle += m.facing;
  angle = ((angle % 360) + 360) % 360;
  if (angle != 0) {
    set_draw_angle(float(angle));
    InflateRect(&from, -1, -1);
    InflateRect(&to, -1, -1);
  }
  if (p.proj_translucence != 100) set_draw_alpha(translucence);
  ptk_picture* picture = loaded_sheets[sheet].picture;
  switch (p.proj_draw_type) {
    case 0: draw_graphic_clipped(picture, from, to, screen_rect, 1, 0, 0); break;
    case 1:
      set_draw_alpha(translucence * 0.5f);
      draw_graphic_clipped(picture, from, to, screen_rect, 1, 0, 0);
      break;
    case 2: draw_graphic_clipped(picture, from, to, screen_rect, 1, 6, 0); break;
    default: break;
  }
  // Angle and alpha would otherwise carry over into the next picture drawn. The early returns
  // above come before either is set.
  reset_draw_state();
}

void spray_missiles(int16_t thing, int16_t type, int16_t count, int16_t range) {
  if (!target_number_exists(thing)) return;
  const map_position_record* source = target_kind(thing) == 1 ? &creatures[thing].position
                                                              : &objects[thing - 1000].map_position;
  const location c = rect_center(source->box);
  // Range counts tiles of 256 units. Further rings are tried while blocked points leave the count
  // unmet, each at three quarters of the last: range 4 gives 1024, 768, 576 and 432.
  int dist = range * 256;
  int made = 0;
  for (int ring = 0; ring < 4 && made < count; ring++) {
    if (ring > 0) dist = dist * 3 / 4;
    for (int tries = 0; tries < count && made < count; tries++) {
      location p;
      p.y = c.y + random_range(1, 0, 100) - 50;
      p.x = c.x + random_range(1, 0, 100) - 50;
      if (p.x == c.x && p.y == c.y) continue;
      p = offset_point_along_ray(c.x, c.y, p.x, p.y, dist, 0);
      if (is_segment_blocked(c.x, c.y, p.x, p.y, 0, 0)) continue;
      launch_missile_at(-1, type, p.x, p.y, source, 0, 0, 0, 0, 0);
      made++;
    }
  }
}

int16_t create_missile_spiral(int32_t x, int32_t y, int16_t type, int16_t radius, int16_t turn) {
  // Aimed at a point on the rim so that target_point fixes the radius. Start and position are
  // moved to the centre afterwards, because the launch sets both itself.
  const int16_t slot = launch_missile_at(-1, type, x + radius * 256, y, nullptr, 0, 0, 0, 0, 0);
  if (slot < 0) return -1;
  missile_record& m = missiles[slot];
  m.start_point = location{x, y};
  int16_t angle = random_range(1, 0, 359);
  // A negative angle turns the other way: turn 1 asks for it outright, turn 2 leaves it to a roll.
  // An angle of 0 has no sign and turns like a positive one.
  if (turn == 1 || (turn == 2 && random_range(1, 0, 1) == 0)) angle = int16_t(-angle);
  m.facing = angle;
  move_map_position_to(m.position, x, y);
  return slot;
}

void rain_missiles_around(int16_t tile_x, int16_t tile_y, int16_t count, int16_t type,
                          int16_t radius) {
  const location c{tile_x * 256, tile_y * 256};
  const int r = radius * 256;
  auto draw_point = [&]() {
    location p;
    p.y = c.y + random_range(1, 0, 2 * r) - r;
    p.x = c.x + random_range(1, 0, 2 * r) - r;
    return p;
  };
  auto fits = [&](const location& p) {
    return get_distance(c, p) <= r && !is_segment_blocked(c.x, c.y, p.x, p.y, 1, 0);
  };
  for (int i = 0; i < count; i++) {
    location p = draw_point();
    // A point outside the circle or behind an obstacle is redrawn once and then dropped, so fewer
    // than count may fall.
    if (!fits(p)) p = draw_point();
    if (!fits(p)) continue;
    const int16_t height = int16_t(270 + random_range(1, 0, 60));
    const int16_t delay = random_range(1, 0, 60);
    const int16_t slot = launch_missile_at(-1, type, p.x, p.y, nullptr, 0, height, 0, 0, delay);
    if (slot < 0) return;  // a full table takes no more
    // Set after the launch, which writes a facing of its own. For flight types 3 to 5 draw_missile
    // adds it as a starting angle.
    missiles[slot].facing = random_range(1, 0, 359);
  }
}
