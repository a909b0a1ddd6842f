// Entering and leaving zones: the rebuild of the world around the party, the
// bookkeeping of leaving, spawning placed creatures, random spawns and the
// links between the zone's navigation points.
#pragma once
#include <cstdint>

#include "core/geometry.h"

constexpr int zone_kind_count = 100;
// The kind 0..7 of each zone number; it chooses the zone's weather.
extern const uint8_t zone_kinds[zone_kind_count];

// The main character's tile at the last random-spawn check; not saved.
extern location last_spawn_check_loc;
// Counts the zones entered this run: an update that sees it change ends,
// so nothing of the old zone runs against the new zone's map.
extern uint32_t zone_entry_count;

// Zone 0..99, entrance 0..3.
void enter_zone(int16_t zone, int16_t entrance);
// Exit 0..3: autosave, temporary creations, automap, world-map reveals,
// the zone script's leaving state and the stored ground items.
void prepare_leave_zone(int16_t exit);
// Leaves through the exit only when it leads somewhere and the whole party
// stands near the main character; an exit to no zone does nothing at all.
// True when the party left (a new zone, or the world map opened).
bool try_leave_zone(int16_t exit);

// Placement n 0..107 into creature slot n + 8; near is a creature number whose
// point is used instead of the placement's, or -1. True when the creature was made.
bool spawn_creature(int16_t n, int16_t near);
void activate_hidden_group(int16_t group);
void make_zone_hostile();
// On the main character's one-second tick.
void check_random_spawns();
void send_home_departing_companions();

void build_nav_links();
// Tile (x, y), radius r in tiles.
void relink_nav_points_near(int32_t x, int32_t y, int32_t r);

// Map point and facing 0..63; true when every party member found a place.
bool place_party_at(int32_t x, int32_t y, int16_t facing);
int16_t first_living_pc();
void reset_creature_actions();
