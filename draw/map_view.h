// The map view: its centre, scrolling and the floor layer.
#pragma once

void draw_floor_tiles();
