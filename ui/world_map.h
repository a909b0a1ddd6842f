// The world map and travel.
#pragma once

void handle_world_map_click(int x, int y, int key);
