// The world map and travel between zones: leaving through an exit either
// enters the neighbour at once or, when both zones have a place on the map,
// opens the map (screen mode 20) to choose where the party goes.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

struct ptk_picture;

// The half of the land each zone's icon is drawn on: 0, 1 or 2 (both).
extern const int16_t world_map_halves[100];
extern int16_t world_map_from_zone;
extern int16_t world_map_zone;      // the chosen destination
extern int16_t world_map_entrance;  // the side the party arrives by
extern ptk_picture* world_map_picture;

void leave_zone_by_exit(int16_t exit);
// The name shown for the chosen destination.
const char* world_map_destination_name();
// Whether the current zone's exit 0..3 has a neighbour to go to.
bool zone_exit_leads_somewhere(int16_t exit);
// Applies the gate zones' places and roads for the half shown.
void set_world_map_layout();
// key 100 (Return or Escape) is the travel button.
void handle_world_map_click(int x, int y, int key);
// Can the party, in zone a having come in by side b, reach zone c; out is the side it arrives by.
bool find_area_route(int16_t a, int16_t b, int16_t c, int16_t& out);
void close_world_map_and_travel();
void draw_world_map(const RECT& window);
