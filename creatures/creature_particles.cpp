/*
 * Fills and clears the particle slots held in a creature's own record, singly or in ready-made
 * patterns numbered 0-13. A request for an empty or out-of-range creature does nothing, and when
 * the slots are full new particles are dropped without replacing old ones. Patterns draw their
 * random values in a fixed order, then either set the slot directly or go through
 * add_particle_to_creature, and the flags are set last.
 */
#include "creatures/creature_particles.h"

#include "core/numbers.h"
#include "creatures/creature_record.h"
#include "draw/particles.h"

namespace {

// The range is tested before the table is read, so callers may pass -1.
creature_record* occupied(int16_t creature) {
  if (creature < 0 || creature >= creature_count || !creature_exists(creatures[creature])) return nullptr;
  return &creatures[creature];
}

// Null means that every slot is taken.
particle_record* first_free(creature_record& c) {
  for (particle_record& p : c.particles)
    if (!particle_exists(p)) return &p;
  return nullptr;
}

int16_t r(int lo, int hi) { return random_range(1, lo, hi); }

// Patterns that fade with their life (0-7) or circle until removed (12, 13),
// set straight into the particle. The draws go in column order: angle,
// height, turn, rise, life, age.
void fill_direct(particle_record& p, int16_t kind, int16_t pattern, int16_t h) {
  // Drawn before the pattern is looked at, so the angle comes first in each of them.
  int16_t angle = r(0, 359);
  switch (pattern) {
    case 0: {
      int16_t height = r(0, h);
      int16_t turn = r(0, 1) == 1 ? 8 : -8;
      setup_particle(p, kind, angle, height, turn, 0, 30, 0, 0, 0, 0, 0);
      break;
    }
    case 1: {
      int16_t life = static_cast<int16_t>(20 + r(0, 15));
      // A start between 0 and -25 keeps particles added together from all being the same age.
      int16_t age = static_cast<int16_t>(-r(0, 25));
      setup_particle(p, kind, angle, 0, 0, 2, life, age, 0, 0, 0, 0);
      break;
    }
    case 2:
    case 3: {
      // With a sprite 40 high, pattern 2 starts at 40 to 50 and pattern 3 at 80 to 90, with the
      // quicker fall.
      int16_t height = static_cast<int16_t>((pattern == 2 ? h : 2 * h) + r(0, 10));
      int16_t life = static_cast<int16_t>(30 + r(0, 15));
      int16_t age = static_cast<int16_t>(-r(0, pattern == 2 ? 15 : 25));
      setup_particle(p, kind, angle, height, 0, pattern == 2 ? -2 : -3, life, age, 0, 0, 0, 0);
      break;
    }
    case 4:
    case 5: {
      int16_t turn = r(0, 1) == 0 ? 6 : -6;
      int16_t age = static_cast<int16_t>(-r(0, 40));
      // The two patterns differ only in repeats, 0 or 2; the same holds for 6 and 7.
      setup_particle(p, kind, angle, 0, turn, 1, 50, age, pattern == 5 ? 2 : 0, 0, 0, 0);
      break;
    }
    case 6:
    case 7: {
      // Gives -12 to 12, so some hardly turn at all.
      int16_t turn = static_cast<int16_t>(r(0, 24) - 12);
      int16_t age = static_cast<int16_t>(-r(0, 40));
      setup_particle(p, kind, angle, h, turn, -1, 50, age, pattern == 7 ? 2 : 0, 0, 0, 0);
      break;
    }
    case 12:
    case 13: {
      int16_t height = r(0, h);
      // Motion 2 is the value to pass when these are to be removed or looked for; both directions
      // share it.
      setup_particle(p, kind, angle, height, pattern == 12 ? 8 : -8, 0, 0, 0, 0, 2, 0, 0);
      break;
    }
    default:
      break;
  }
}

}  // namespace

void add_particle_to_creature(int16_t creature, int16_t kind, int16_t angle, int16_t height, int16_t turn_speed,
                              int16_t rise_speed, int16_t life, int16_t age, int16_t repeats, int16_t motion,
                              int16_t turn_accel, int16_t rise_accel) {
  creature_record* c = occupied(creature);
  if (!c) return;
  particle_record* p = first_free(*c);
  if (!p) return;
  setup_particle(*p, kind, angle, height, turn_speed, rise_speed, life, age, repeats, motion, turn_accel, rise_accel);
}

void add_particle_pattern(int16_t creature, int16_t kind, int16_t pattern, int16_t count, int16_t flags) {
  creature_record* c = occupied(creature);
  // A number outside the range would fill nothing, yet the flags would still be set on the free
  // slot.
  if (!c || pattern < 0 || pattern > 13) return;
  // Height on screen, so a pattern spreads over the creature as it is drawn.
  const int16_t h = static_cast<int16_t>(c->position.screen_box.bottom - c->position.screen_box.top);
  for (int i = 0; i < count; ++i) {
    // Patterns 8 to 11 search again inside add_particle_to_creature. Nothing is filled in between,
    // so they get this same slot, and the flags below reach the right particle.
    particle_record* p = first_free(*c);
    if (!p) continue;
    switch (pattern) {
      case 8: {
        // Draws go into locals because these run left to right, while the order of draws written
        // as call arguments would not be fixed.
        int16_t angle = r(0, 359), height = r(0, h);
        int16_t turn = static_cast<int16_t>(r(0, 4) - 2), rise = static_cast<int16_t>(r(0, 2) - 1);
        int16_t turn_accel = static_cast<int16_t>(r(0, 4) - 2), rise_accel = static_cast<int16_t>(r(0, 4) - 2);
        add_particle_to_creature(creature, kind, angle, height, turn, rise, 0, -64, 0, 1, turn_accel, rise_accel);
        break;
      }
      case 9: {
        // Starts at height 0 without speed and gains 2 or 3 through rise_accel.
        int16_t angle = r(0, 359), age = static_cast<int16_t>(-r(0, 8)), rise_accel = r(2, 3);
        add_particle_to_creature(creature, kind, angle, 0, 0, 0, 70, age, 0, 0, 0, rise_accel);
        break;
      }
      case 10: {
        int16_t angle = r(0, 359), height = r(0, h);
        // Begins at rest; the turning comes wholly from turn_accel 7.
        add_particle_to_creature(creature, kind, angle, height, 0, 0, 100, 0, 0, 0, 7, 0);
        break;
      }
      case 11: {
        int16_t angle = r(0, 359), height = r(0, h), age = static_cast<int16_t>(-r(0, 15));
        add_particle_to_creature(creature, kind, angle, height, 0, 0, 32, age, 0, 0, 0, 0);
        break;
      }
      default:
        fill_direct(*p, kind, pattern, h);
        break;
    }
    set_particle_flags(*p, flags);
  }
}

// Motion and kind must both match. Patterns 12 and 13 of one kind therefore go together, while
// other motions of that kind stay.
void remove_creature_particles_of_kind(int16_t creature, int16_t motion, int16_t kind) {
  creature_record* c = occupied(creature);
  if (!c) return;
  for (particle_record& p : c->particles)
    if (particle_exists(p) && p.motion == motion && p.kind == kind) remove_particle(p);
}

// Uses the same match as the removal above, so true means that removal would find something.
bool creature_has_particles_of_kind(int16_t creature, int16_t motion, int16_t kind) {
  creature_record* c = occupied(creature);
  if (!c) return false;
  for (const particle_record& p : c->particles)
    if (particle_exists(p) && p.motion == motion && p.kind == kind) return true;
  return false;
}

// Clears slots whatever their motion or kind, the empty ones included.
void remove_all_creature_particles(int16_t creature) {
  creature_record* c = occupied(creature);
  if (!c) return;
  for (particle_record& p : c->particles) remove_particle(p);
}
