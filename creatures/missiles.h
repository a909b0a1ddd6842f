// The zone's 120 missiles: launching, flight, impacts, sprays, spirals, rain
// and drawing. A launch takes the slot it is given, or the first free one for
// slot -1, and returns the slot used; -1 when none was free (nothing made).
#pragma once
#include <cstdint>

#include "core/geometry.h"
#include "creatures/missile_record.h"

extern missile_record missiles[missile_count];

void construct_missile(missile_record& missile);
bool missile_exists(const missile_record& missile);
// Reason 0 arrived, 1 ended, 2 expired; kept for inspection only.
void remove_missile(missile_record& missile, int16_t reason);
void clear_all_missiles();
int16_t find_free_missile();
// True while a missile that carries an ability is in the air.
bool any_missile_with_ability();

// At an existing creature or object from the shooter's position; direction
// offset in 64ths of a turn, delay in 16 ms steps before it shows.
int16_t launch_missile_from_attack(int16_t slot, int16_t type, int16_t ability,
                                   const map_position_record& shooter, int16_t damage,
                                   int16_t target, int16_t height, int16_t hit_chance,
                                   int16_t offset, int16_t delay);
// Toward the map point (x, y), from a source position or, with none, standing
// beside the point.
int16_t launch_missile_at(int16_t slot, int16_t type, int32_t x, int32_t y,
                          const map_position_record* source, int16_t damage, int16_t height,
                          int16_t hit_chance, int16_t offset, int16_t delay);
// A stationary missile (flight types 3 and up) where another one is.
int16_t shed_missile_from(int16_t slot, int16_t source, int16_t type);

// One 16 ms step of one missile, and of every missile in use.
void update_missile_flight(int16_t slot);
void update_missiles();
void update_missile_screen_rect(missile_record& missile);
void draw_missile(const missile_record& missile);

// count missiles fly outward from a creature or object, range in tiles.
void spray_missiles(int16_t thing, int16_t type, int16_t count, int16_t range);
// One missile spirals out from (x, y) to radius tiles; turn 0 keeps the
// random direction, 1 reverses it, 2 reverses it at random.
int16_t create_missile_spiral(int32_t x, int32_t y, int16_t type, int16_t radius, int16_t turn);
// count missiles fall around the tile within radius tiles.
void rain_missiles_around(int16_t tile_x, int16_t tile_y, int16_t count, int16_t type,
                          int16_t radius);
