#include "core/zone_entry.h"

#include "core/party.h"
#include "core/zone.h"
#include "creatures/creature_record.h"

const uint8_t zone_kinds[zone_kind_count] = {
    4, 4, 6, 4, 4, 2, 2, 7, 4, 3, 3, 0, 6, 5, 3, 5, 0, 0, 0, 5, 0, 0, 0, 0, 0,
    5, 2, 2, 2, 6, 3, 3, 2, 3, 2, 0, 7, 4, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 3, 0,
    3, 3, 2, 3, 3, 2, 3, 2, 3, 3, 7, 6, 0, 1, 1, 1, 1, 0, 1, 1, 1, 6, 1, 1, 1,
    1, 2, 2, 0, 6, 2, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

location last_spawn_check_loc;

// Not built yet: zone entry and leaving come with the rest of this file; nothing changes.
void enter_zone(int16_t, int16_t) {}
void prepare_leave_zone(int16_t) {}
void try_leave_zone(int16_t) {}
bool spawn_creature(int16_t, int16_t) { return false; }
void check_random_spawns() {}
void send_home_departing_companions() {}
void build_nav_links() {}
void relink_nav_points_near(int32_t, int32_t, int32_t) {}
bool place_party_at(int32_t, int32_t, int16_t) { return false; }
void reset_creature_actions() {}

void activate_hidden_group(int16_t group) {
  if (group < 1) return;
  for (int16_t n = 0; n < zone_creature_placement_count; ++n) {
    const creature_placement_record& p = loaded_zone.creature_placements[n];
    if (p.creature_type >= 0 && p.hidden_group == group) spawn_creature(n, -1);
  }
}

void make_zone_hostile() {
  for (int n = first_placed_slot; n < creature_count; ++n) {
    creature_record& c = creatures[n];
    if (creature_exists(c) && c.attitude < 4) c.attitude = 10;
  }
}

int16_t first_living_pc() {
  for (int16_t n = 0; n < party_slot_count; ++n)
    if (creature_exists(creatures[n])) return n;
  return -1;
}
