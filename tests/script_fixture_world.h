// The world that script tests and the script fuzz target run on: a party of
// two (group 0), two hostile creatures (group 2), an object, items in the
// main character's pack and on the ground, a set and an unset zone
// location, and the globals that built-ins change put back.
#pragma once
#include <cstdio>

#include "core/items.h"
#include "core/main_loop.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/projection.h"
#include "core/world_update.h"
#include "core/zone.h"
#include "creatures/creature_record.h"
#include "creatures/sfx.h"
#include "draw/labels.h"
#include "draw/sound.h"
#include "script/functions.h"
#include "ui/map_clicks.h"

namespace script_world {

// Tile (x, y), a 64-unit footprint in the middle of the tile.
inline void place(creature_record& c, int x, int y) {
  c.position.tile = location{x, y};
  c.position.point = location{x * 256 + 96, y * 256 + 96};
  c.position.box = RECT{c.position.point.x, c.position.point.y, c.position.point.x + 64, c.position.point.y + 64};
}

inline void put_creature(int16_t n, int16_t type, int16_t attitude, const char* name, int x, int y) {
  creature_record& c = creatures[n];
  c.number = n;
  c.type = type;
  c.attitude = attitude;
  std::snprintf(c.name, sizeof c.name, "%s", name);
  place(c, x, y);
  c.start_location = c.position.point;
}

inline void give(int16_t n, int slot, int16_t type, int16_t charges) {
  creatures[n].items[slot].item_type = type;
  creatures[n].items[slot].charges = charges;
}

inline void set_up() {
  party = party_record{};
  for (auto& group : party.char_groups)
    for (int16_t& entry : group) entry = -1;
  party.coins = 100;
  for (creature_record& c : creatures) c = creature_record{};
  for (object_record& o : objects) reset_object(o);
  for (item_record& i : ground_items) i = item_record{};
  init_zone_record(loaded_zone);
  loaded_zone.zone_locs[1] = location{12, 12};
  loaded_zone.terrain_grid[20][21] = 7;
  loaded_zone.floor_grid[20][21] = 3;
  put_creature(0, 0, 0, "Avra", 10, 10);
  put_creature(1, 0, 1, "Brin", 11, 10);
  put_creature(8, 3, 10, "Rat", 5, 6);
  put_creature(10, 4, 10, "Wolf", 14, 10);
  creatures[0].level = 3;
  creatures[10].level = 5;
  creatures[10].health = 40;
  creatures[10].courage = 60;
  creatures[1].character_id = 12;
  party.char_groups[0][0] = 0;
  party.char_groups[0][1] = 1;
  party.char_groups[2][0] = 8;
  party.char_groups[2][3] = 10;
  give(0, 14, 7, 3);
  give(0, 15, 255, 1);
  give(0, 16, 255, 1);
  give(0, 1, 9, 0);  // worn
  objects[3].object_type = 1;
  objects[3].map_position.tile = location{12, 10};
  objects[3].map_position.point = location{12 * 256 + 64, 10 * 256 + 64};
  objects[3].map_position.box = RECT{12 * 256, 10 * 256, 13 * 256, 11 * 256};
  objects[3].tools_needed = 2;
  pending_zone = -1;
  pending_zone_entrance = 0;
  cutscene_mode = 0;
  item_used_on_object = -1;
  current_unlock_strength = 0;
  view_center = location{};
  tutorial_hint_text[0] = 0;
  clear_help_bubbles();
  clear_all_sfx();
  clear_sound_queue();
}

}  // namespace script_world
