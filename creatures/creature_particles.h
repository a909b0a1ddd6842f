// The particles a creature carries: the fourteen patterns that effects,
// statuses and scripts ask for, and the lookups and removals by kind.
#pragma once
#include <cstdint>

// Fills the creature's first free particle; nothing when all 30 are in use or
// the slot holds no creature. Degrees, pixels, steps of 32 ms.
void add_particle_to_creature(int16_t creature, int16_t kind, int16_t angle, int16_t height, int16_t turn_speed,
                              int16_t rise_speed, int16_t life, int16_t age, int16_t repeats, int16_t motion,
                              int16_t turn_accel, int16_t rise_accel);
// count particles of pattern 0..13 (a pattern above 13 makes none), each with
// the drawing flags; a particle that finds no free slot is skipped.
void add_particle_pattern(int16_t creature, int16_t kind, int16_t pattern, int16_t count, int16_t flags);
void remove_creature_particles_of_kind(int16_t creature, int16_t motion, int16_t kind);
bool creature_has_particles_of_kind(int16_t creature, int16_t motion, int16_t kind);
// All 30 freed (the script's clean_off_particles).
void remove_all_creature_particles(int16_t creature);
