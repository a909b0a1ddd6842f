// The world animation step and the interface's animation and one-second ticks.
#pragma once
#include <cstdint>

// Every 32 ms world step, after animate_all: the party's bars ease, dropped
// items bounce, missiles shed trails, ambient and weather particles rise.
void animate_world();
void emit_ambient_particles();
// One ambient particle of a terrain or object trait at a map point, when its
// chance comes up and a missile slot is free.
void emit_particle_by_type(int16_t type, int32_t x, int32_t y);
void emit_weather_particles();

// What one ambient roll gives: the projectile type, where and how high.
struct ambient_particle_record {
  int16_t projectile = -1;
  int32_t x = 0;
  int32_t y = 0;
  int16_t height = 0;
};
// Draws the chance and the displacement of an ambient trait; false when no
// particle comes of it.
bool roll_ambient_particle(int16_t type, int32_t x, int32_t y, ambient_particle_record& out);
// The weather particle of this call, if any: tile, floor and gates checked.
bool roll_weather_particle(ambient_particle_record& out);

void run_animation_tick();
void run_second_tick();
