// Particles of creatures (and the cleared ones of objects): set-up, stepping
// and drawing. Steps are 32 ms; angles are tenths of a degree and heights and
// speeds tenths of a pixel inside the record.
#pragma once
#include <cstdint>

#include "draw/particle_record.h"
#include "platform/windows_types.h"

// Frames of the 12 x 12 kinds 0..24 of particle_graphic; the screen particles
// share the table.
constexpr int particle_frame_kinds = 25;
extern const int16_t particle_frames[particle_frame_kinds];

void construct_particle(particle_record& p);
void clear_particle(particle_record& p);
void remove_particle(particle_record& p);
bool particle_exists(const particle_record& p);
// Angle, height, turn speed and rise speed come in degrees and pixels.
void setup_particle(particle_record& p, int16_t kind, int16_t angle, int16_t height, int16_t turn_speed,
                    int16_t rise_speed, int16_t life, int16_t age, int16_t repeats, int16_t motion,
                    int16_t turn_accel, int16_t rise_accel);
void set_particle_flags(particle_record& p, int16_t flags);
// One step when due; a late particle catches up one step per call.
void update_particle(particle_record& p);
// Draws the particle when it belongs to this pass: behind 1 before the owner's
// sprite, 0 after it. owner_box in map units, owner_screen in pixels.
void draw_particle(const particle_record& p, int16_t behind, const RECT& owner_box, const RECT& owner_screen);

// The picture cell of a kind at an age; false for kinds that draw nothing.
// For the two-part kinds 2000..3999 this is the front half.
bool particle_source_cell(int16_t kind, int16_t age, RECT& from);
