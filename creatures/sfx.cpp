/*
 * Runs a fixed pool of short-lived effects, both animated pictures and text, in which a type below
 * 0 marks a free slot. The make functions place effects on a creature or object and start_sfx
 * fills a slot; update_sfx then advances its step until the frames or the text's time run out. A
 * step below 0 is a delay during which nothing is drawn, and this is how several effects started
 * together follow one another. Types from sfx_type_text_bubble up are text and must not be used as
 * an index into the effect type table.
 */
#include "creatures/sfx.h"

#include <cstring>

#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/objects.h"
#include "core/scenario_library.h"
#include "core/timers.h"
#include "creatures/creature_particles.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/damage.h"
#include "core/game_window.h"
#include "draw/draw_layer.h"
#include "draw/labels.h"
#include "draw/sheet_cache.h"
#include "draw/sound.h"
#include "ui/message_area.h"
#include "ui/map_clicks.h"

sfx_record active_sfx[sfx_count];

namespace {

// Frames of an effect type: the cells of its template's sheet; 0 without a picture.
int16_t sfx_frames(int16_t type) {
  if (type < 0 || type >= scen_type_count) return 0;
  const graphic_record& g = scen_library_2.sfx_types[type].sfx_graphic;
  if (g.template_num < 0 || g.template_num >= scen_type_count || g.sheet < 0 || g.sheet >= 10)
    return 0;
  return scen_library.graphic_templates[g.template_num].tmp_num_icons[g.sheet];
}

}  // namespace

void construct_sfx(sfx_record& sfx) { sfx = sfx_record(); }

bool sfx_exists(const sfx_record& sfx) { return sfx.type >= 0; }

bool is_sfx_not_text_bubble(const sfx_record& sfx) {
  return sfx_exists(sfx) && sfx.type != sfx_type_text_bubble;
}

// A slot in use is left untouched. Creature owners are plain slot numbers and objects are offset
// by 1000, so 1005 is objects[5]; any other owner is stored as -1.
void start_sfx(sfx_record& sfx, int16_t type, int16_t owner, int x, int y, int16_t step,
               const char* text, int16_t height, int16_t mode) {
  if (sfx_exists(sfx)) return;
  sfx.type = type;
  switch (target_kind(owner)) {
    case 1:
      sfx.owner = owner;
      creatures[owner].has_attached_sfx = 1;
      break;
    case 2:
      sfx.owner = owner;
      objects[owner - 1000].has_attached_effects = 1;
      break;
    default:
      sfx.owner = -1;
      break;
  }
  sfx.height = height;
  sfx.mode = mode;
  // Picture effects take size and timing from the type table. A type outside it gets no picture
  // and a time of 0 ms.
  if (type < sfx_type_text_bubble) {
    const graphic_template_record* picture = nullptr;
    int16_t frames = 0;
    const bool known = type >= 0 && type < scen_type_count;
    if (known) {
      const graphic_record& g = scen_library_2.sfx_types[type].sfx_graphic;
      if (g.template_num >= 0 && g.template_num < scen_type_count)
        picture = &scen_library.graphic_templates[g.template_num];
      frames = sfx_frames(type);
    }
    place_map_position(sfx.position, x, y, 64, 64, picture ? picture->tmp_icon_width : 0,
                       picture ? picture->tmp_icon_height : 0);
    int16_t ms = known ? scen_library_2.sfx_types[type].sfx_ms_per_step : 0;
    sfx.next_step_time = now_ms + static_cast<uint32_t>(ms);
    sfx.step = step;
    // Modes 2 and 3 begin high and sink by 10 a step in update_sfx. With 12 frames the effect
    // starts 12 * 5 * 10 / 6 = 100 units up.
    if (mode == 2 || mode == 3) sfx.height = static_cast<int16_t>(sfx.height + frames * 5 * 10 / 6);
  } else {
    sfx.step = step;
    if (type == sfx_type_floating_text) {
      // A new number waits seven steps behind the newest one of its owner.
      sfx.step = 0;
      // With the newest number at step 3 the new one starts at -4. At step 9 the result would be
      // 2, so it starts at 0 without a wait. The step passed in is not used for this type.
      for (const sfx_record& other : active_sfx)
        if (&other != &sfx && other.type == sfx_type_floating_text && other.owner == sfx.owner &&
            other.step - 7 < sfx.step)
          sfx.step = static_cast<int16_t>(other.step - 7);
    }
    place_map_position(sfx.position, x + 128, y + 128, 64, 64, 64, 14);
    sfx.next_step_time = now_ms + 32;
  }
  std::memset(sfx.text, 0, sizeof sfx.text);
  // At most one byte less than the buffer is copied, so the cleared last byte always ends the
  // text. A null text gives an empty one.
  if (text) std::memcpy(sfx.text, text, strnlen(text, sizeof sfx.text - 1));
}

namespace {

// Around the centre of the effect's box, 4 tiles, every creature.
void run_special_action(const sfx_record& sfx, const sfx_type_record& t) {
  // The count of rolls comes off the type's amount, and an effect with nothing left does nothing.
  int16_t amount = static_cast<int16_t>(t.sfx_amount_of_effect -
                                        count_rolls_at_most(t.sfx_amount_of_effect, 10));
  if (amount <= 0) return;
  location c = rect_center(sfx.position.box);
  constexpr int16_t radius = 4;
  constexpr int16_t everyone = 2;
  // Cases 1, 7 and 8 differ only in the number passed after the amount, and 3 to 6 only in the
  // status.
  switch (t.sfx_sfx_effect) {
    case 1: damage_nearby(c.x, c.y, radius, amount, 2, everyone); break;
    case 2: heal_nearby(c.x, c.y, radius, amount, everyone); break;
    case 3: status_nearby(c.x, c.y, radius, status_poisoned, amount, everyone); break;
    case 4: status_nearby(c.x, c.y, radius, status_acid, amount, everyone); break;
    case 5: status_nearby(c.x, c.y, radius, status_charmed, amount, everyone); break;
    case 6: status_nearby(c.x, c.y, radius, status_dazed, amount, everyone); break;
    case 7: damage_nearby(c.x, c.y, radius, amount, 6, everyone); break;
    case 8: damage_nearby(c.x, c.y, radius, amount, 1, everyone); break;
    default: break;
  }
}

}  // namespace

// Advances by one step at most per call. The next time is counted from now, so a late call delays
// the effect instead of making it catch up.
void update_sfx(sfx_record& sfx, uint32_t now) {
  if (!sfx_exists(sfx) || !tick_reached(now, sfx.next_step_time)) return;
  sfx.step++;
  if (sfx.type >= sfx_type_text_bubble) {
    sfx.next_step_time = now + (sfx.type == sfx_type_text_bubble ? 80 : 32);
    // Text with a mode above 0 rises by one unit a step, but not while it is still waiting below
    // step 0.
    if (sfx.mode > 0 && sfx.step >= 0) sfx.height++;
    if (sfx.step >= 12) remove_sfx(sfx);
    return;
  }
  if (sfx.type >= scen_type_count) {
    remove_sfx(sfx);
    return;
  }
  const sfx_type_record& t = scen_library_2.sfx_types[sfx.type];
  sfx.next_step_time = now + static_cast<uint32_t>(t.sfx_ms_per_step);
  // At or past the last frame: a type without frames would otherwise hold its
  // slot for ever.
  if (sfx.step >= sfx_frames(sfx.type)) {
    remove_sfx(sfx);
    return;
  }
  // The frame check comes first, so an effect with a single frame is removed at step 1 without its
  // sound.
  if (sfx.step == 1 && t.sfx_sfx_sound >= 0)
    play_sound_at(t.sfx_sfx_sound, sfx.position.tile.x, sfx.position.tile.y);
  // step was raised before this test, so an action set for step 0 runs only for an effect that
  // started with a delay.
  if (sfx.step >= 0 && sfx.step == t.sfx_step_special_thing_on) run_special_action(sfx, t);
  if (sfx.step < 0) return;
  if (sfx.mode == 1) sfx.height = static_cast<int16_t>(sfx.height + 3);
  if (sfx.mode == 2 || sfx.mode == 3) sfx.height = static_cast<int16_t>(sfx.height - 10);
}

// Only the type is reset; the other fields keep old values until start_sfx fills the slot again.
void remove_sfx(sfx_record& sfx) {
  if (sfx_exists(sfx)) sfx.type = -1;
}

void update_sfx_screen_rect(sfx_record& sfx) {
  move_map_position_by(sfx.position, 0, 0);
  // Height lifts the screen box only. The map box stays on the ground, where draw_attached_sfx
  // compares it with the owner's and the sound takes its tile.
  OffsetRect(&sfx.position.screen_box, 0, -sfx.height);
}

void clear_all_sfx() {
  for (sfx_record& sfx : active_sfx) remove_sfx(sfx);
}

int16_t find_free_sfx() {
  for (int16_t n = 0; n < sfx_count; n++)
    if (!sfx_exists(active_sfx[n])) return n;
  return -1;
}

// Owner and type must both match, so other effects on the same owner go on.
void remove_sfx_of_owner(int16_t owner, int16_t type) {
  for (sfx_record& sfx : active_sfx)
    if (sfx_exists(sfx) && sfx.owner == owner && sfx.type == type) remove_sfx(sfx);
}

namespace {

// The thing's corner the effects gather round, and its width; false (after
// the range message for a bad type) when nothing is to be made.
bool effect_thing(int16_t thing, int16_t type, location& p, int& w) {
  switch (target_kind(thing)) {
    case 1:
      if (!char_ok(thing)) return false;
      w = rect_width(creatures[thing].position.box);
      break;
    case 2:
      if (!object_exists(objects[thing - 1000])) return false;
      w = rect_width(objects[thing - 1000].map_position.box);
      break;
    default:
      return false;
  }
  // Tested after the thing itself, so a missing creature or object is passed over without the
  // message.
  if (type < 0 || type >= scen_type_count) {
    print_line("Error: Tried to make sfx out of range.", message_warning);
    return false;
  }
  p = get_target_location(thing);
  // The width is added on both axes: a thing 64 wide at (1000, 2000) gives (1064, 2064).
  p.x += w;
  p.y += w;
  return true;
}

void start_in_free_slot(int16_t type, int16_t owner, location at, int16_t step, int16_t height,
                        int16_t mode) {
  int16_t slot = find_free_sfx();
  // With the pool full the effect is quietly left out.
  if (slot >= 0) start_sfx(active_sfx[slot], type, owner, at.x, at.y, step, "", height, mode);
}

// One particle of the type's kind in its pattern, whether or not an effect
// slot was free.
void add_effect_particles(int16_t thing, const sfx_type_record& t) {
  add_particle_pattern(thing, t.sfx_particle_type, t.sfx_particle_movement, 1, 0);
}

}  // namespace

void make_sfx_on_thing(int16_t thing, int16_t type, int16_t count, int16_t mode) {
  location p;
  int w = 0;
  if (!effect_thing(thing, type, p, w)) return;
  const sfx_type_record& t = scen_library_2.sfx_types[type];
  for (int16_t i = 0; i < count; i++) {
    // A type without a template makes no picture effect but can still add particles below.
    if (t.sfx_graphic.template_num >= 0 && find_free_sfx() >= 0) {
      location q = p;
      // A single effect sits at three quarters of the target's height, so 60 on a target 80 high.
      // Several are scattered from 0 to 45, or all start at 0 with a mode above 0, and targets
      // wider than 128 add half their height.
      int h = mode > 0 ? 0 : random_range(1, 0, 45);
      if (count == 1)
        h = get_target_height(thing) * 3 / 4;
      else if (w > 128)
        h += get_target_height(thing) / 2;
      // One axis moves back by 0 to 128 and the other by exactly 0 or 128, so the effects land on
      // the edges of a 128 unit square that has p as its far corner.
      if (count > 1) {
        if (random_range(1, 0, 1) == 0) {
          q.x -= random_range(1, 0, 128);
          if (random_range(1, 0, 1) == 0) q.y -= 128;
        } else {
          q.y -= random_range(1, 0, 128);
          if (random_range(1, 0, 1) == 0) q.x -= 128;
        }
      }
      // Effect i starts at step -i, so each one appears a step after the one before it.
      start_in_free_slot(type, thing, q, static_cast<int16_t>(-i), static_cast<int16_t>(h), mode);
    }
    if (t.sfx_particle_type >= 0 && target_kind(thing) == 1) add_effect_particles(thing, t);
  }
}

void make_sfx_stack_on_thing(int16_t thing, int16_t type, int16_t count) {
  location p;
  int w = 0;
  if (!effect_thing(thing, type, p, w)) return;
  const sfx_type_record& t = scen_library_2.sfx_types[type];
  for (int16_t i = 0; i < count; i++) {
    // The effects form a column at heights 28, 36, 44 and so on. Each waits one step longer than
    // the last, and mode 1 makes them rise once they show.
    start_in_free_slot(type, thing, p, static_cast<int16_t>(-i), static_cast<int16_t>(8 * i + 28), 1);
    if (t.sfx_particle_type >= 0 && target_kind(thing) == 1) add_effect_particles(thing, t);
  }
}

bool any_effect_sfx_active() {
  for (const sfx_record& sfx : active_sfx) {
    // Text types lie outside the table and have no action, so they are skipped before the lookup.
    if (!sfx_exists(sfx) || sfx.type >= scen_type_count) continue;
    if (scen_library_2.sfx_types[sfx.type].sfx_sfx_effect > 0) return true;
  }
  return false;
}

void draw_sfx(const sfx_record& sfx) {
  if (!sfx_exists(sfx) || sfx.step < 0) return;
  if (sfx.type == sfx_type_text_bubble) {
    // A bubble is placed by its owner's current screen box, so it follows the owner and is not
    // drawn once the owner is gone. Other text uses the effect's own box.
    if (!target_number_exists(sfx.owner)) return;
    draw_name_label(get_target_screen_rect(sfx.owner), sfx.text, sfx.height, 0);
    return;
  }
  if (sfx.type > sfx_type_text_bubble) {
    draw_name_label(sfx.position.screen_box, sfx.text, int16_t(sfx.height + 12), 0);
    return;
  }
  const int16_t frames = sfx_frames(sfx.type);
  if (frames <= 0) return;  // no picture, and no frame to take a column from
  graphic_record key = scen_library_2.sfx_types[sfx.type].sfx_graphic;
  const int16_t sheet = get_sheet(key);
  if (sheet < 0) return;
  const int w = loaded_sheets[sheet].icon_width;
  const int h = loaded_sheets[sheet].icon_height;
  const int column = sfx.step % frames;
  // Cells lie in one row with a one pixel gap around them. For cells 32 wide, column 2 runs from 1
  // + 2 * 33 = 67 to 99.
  const RECT from = {1 + column * (w + 1), 1, 1 + column * (w + 1) + w, 1 + h};
  const int16_t blend = sfx.mode == 3 || sfx.mode == 4 ? 6 : 0;
  draw_graphic_clipped(loaded_sheets[sheet].picture, from, sfx.position.screen_box, screen_rect, 1,
                       blend, 0);
  reset_draw_state();
}

// Meant for two calls per owner, one with behind set before the owner is drawn and one without it
// afterwards; each picture effect passes in exactly one of them. Text counts as in front and also
// needs text_in_front.
bool draw_attached_sfx(int16_t owner, const RECT& box, bool behind, bool text_in_front) {
  bool any = false;
  for (const sfx_record& e : active_sfx) {
    if (!sfx_exists(e) || e.owner != owner) continue;
    const bool text = e.type >= sfx_type_text_bubble;
    if (text && !text_in_front) continue;
    const bool in_front = text || spans_overlap(e.position.box, box);
    if (behind == in_front) continue;
    draw_sfx(e);
    // Set for a matching effect even when draw_sfx shows nothing because the effect is still
    // waiting.
    any = true;
  }
  return any;
}
