// The depth-sorted draw list of the map view.
#pragma once

// Set when more things were near the view than the list holds.
extern bool draw_list_overflowed;

void draw_map_things();
