/*
 * Plays numbered sounds from a table of platform sound objects, at once, after a delay or as zone
 * ambience. Requests go through play_sound_with_volume, which applies the player's sound level and
 * loads a missing object, then start_sound, which does the playing. Delayed sounds wait in
 * sound_queue until play_queued_sounds finds them due. choose_ambient_sound picks background
 * sounds by screen mode, zone and weather, paced by ambient_cooldown. init_sound has to run before
 * anything is heard, and after shut_down_sound nothing loads or plays again.
 */
#include "draw/sound.h"

#include <cstdio>

#include "core/game_window.h"
#include "core/geometry.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/party.h"
#include "core/settings.h"
#include "core/timers.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "draw/fatal_error.h"
#include "platform/ptk.h"

sound_queue_record sound_queue[sound_queue_size];
int16_t ambient_cooldown = 0;
bool sound_ready = false;
bool sound_released = false;

ptk_sound* sound_table[sound_table_size];

// clang-format off
const uint8_t zone_ambience_table[100] = {
  0, 0, 6, 0, 0, 5, 5, 6, 0, 0,
  1, 7, 6, 4, 1, 4, 1, 1, 1, 4,
  1, 1, 1, 1, 1, 4, 5, 5, 5, 6,
  4, 4, 5, 4, 5, 1, 6, 0, 2, 2,
  2, 7, 7, 2, 2, 2, 2, 2, 2, 2,
  2, 2, 6, 3, 3, 5, 3, 3, 3, 3,
  6, 6, 2, 3, 7, 3, 3, 3, 3, 3,
  3, 6, 3, 3, 3, 3, 5, 6, 7, 8,
  5, 0, 0, 0, 0, 0, 0, 0, 0, 0,
  0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
// clang-format on

const int16_t dist_to_volume[10] = {255, 220, 200, 170, 140, 110, 90, 70, 60, 50};

// The ambient and music sounds.
static const int16_t ambient_sounds[] = {162, 205, 207, 208, 209, 210, 211, 212, 216, 217,
                                         218, 219, 220, 221, 222, 223, 224, 230, 231, 232, 247};

bool valid_sound_id(int id) {
  return (id >= 0 && id < preloaded_sound_count) || (id >= first_on_demand_sound && id < sound_table_size);
}

// Guards the table index only; unlike valid_sound_id it also accepts ids that are never loaded,
// whose slots stay null.
static bool in_table(int id) { return id >= 0 && id < sound_table_size; }

void load_sound(int id) {
  // A filled slot is left alone, so repeated calls neither read the file again nor lose the
  // existing object.
  if (!valid_sound_id(id) || sound_released || sound_table[id] != nullptr) return;
  char name[64];
  std::snprintf(name, sizeof name, "Kestrival 5 Files\\Kestrival 5 Sounds\\SND%d.ogg", id);
  ptk_sound* sound = ptk_sound_construct();
  sound_table[id] = sound;
  // The object stays even when its file is missing: playing it is then silent.
  ptk_sound_load(sound, ptk_make_file_path(name), 100, false, 1);
}

void start_sound(int id, int volume) {
  // Without window focus the sound is dropped, not held back for later.
  if (sound_released || !ptk_window_has_focus(game_window) || !in_table(id)) return;
  ptk_sound* sound = sound_table[id];
  if (sound == nullptr) return;
  // A sound that is playing restarts from its beginning.
  if (ptk_sound_is_playing(sound)) ptk_sound_stop(sound);
  // Scales 0..255 to the platform's 0..100, multiplying first to keep precision: 140 gives 54.
  ptk_sound_set_volume(sound, volume * 100 / 255);
  ptk_sound_play(sound);
}

void play_sound_with_volume(int id, int volume) {
  if (!valid_sound_id(id)) return;
  int16_t level = settings.sound_level;
  if (!sound_ready || level == 0) return;
  // Level 1 plays at half volume: 255 becomes 127, which start_sound turns into 49.
  if (level == 1) volume /= 2;
  // On-demand sounds load at their first play, and again here after free_idle_sounds has dropped
  // them.
  if (sound_table[id] == nullptr) load_sound(id);
  start_sound(id, volume);
}

void play_sound(int id) { play_sound_with_volume(id, 255); }

void play_sound_at(int id, int tile_x, int tile_y) {
  int16_t main = get_main_character();
  if (main < 0) return;
  const location& from = creatures[main].position.tile;
  int distance = get_distance(from.x, from.y, tile_x, tile_y);
  // Keeps the index inside the ten entries of dist_to_volume; a sound 3 tiles away plays at 170,
  // one 10 away not at all.
  if (distance < 0 || distance >= 10) return;
  play_sound_with_volume(id, dist_to_volume[distance]);
}

void stop_sound(int id) {
  if (!in_table(id) || sound_table[id] == nullptr) return;
  if (ptk_sound_is_playing(sound_table[id])) ptk_sound_stop(sound_table[id]);
}

bool sound_is_playing(int id) {
  if (!in_table(id)) {
    print_error_line("Error: Checked sound out of range.");
    return false;
  }
  return sound_table[id] != nullptr && ptk_sound_is_playing(sound_table[id]);
}

// Takes the first free slot; when every slot is in use the sound is dropped without a message.
static void queue_sound(int id, int tile_x, int tile_y, uint32_t delay_ms) {
  for (sound_queue_record& slot : sound_queue) {
    if (slot.id != -1) continue;
    slot.id = int16_t(id);
    slot.queued_at = now_ms;
    slot.delay = delay_ms;
    slot.tile = {tile_x, tile_y};
    return;
  }
}

void play_sound_delay(int id, uint32_t delay_ms) {
  // A tile x of -1 marks a sound without a place, which plays at full volume wherever the main
  // character stands.
  if (valid_sound_id(id)) queue_sound(id, -1, 0, delay_ms);
}

void pc_heard_sound_delay(int id, int tile_x, int tile_y, uint32_t delay_ms) {
  if (valid_sound_id(id)) queue_sound(id, tile_x, tile_y, delay_ms);
}

void play_queued_sounds() {
  uint32_t now = now_ms;
  for (sound_queue_record& slot : sound_queue) {
    // Sounds due in the same call play in slot order, not in order of their due times.
    if (slot.id == -1 || !tick_reached(now, slot.queued_at + slot.delay)) continue;
    int id = slot.id;
    location tile = slot.tile;
    // Freed before playing, so the entry plays once even if the sound is then refused for level,
    // focus or distance.
    slot.id = -1;
    if (tile.x == -1)
      play_sound(id);
    else
      play_sound_at(id, tile.x, tile.y);
  }
}

void clear_sound_queue() {
  for (sound_queue_record& slot : sound_queue) slot.id = -1;
}

static void free_sound(int id) {
  ptk_sound_delete(sound_table[id]);
  // The null lets load_sound fill the slot again and keeps later calls away from the deleted
  // object.
  sound_table[id] = nullptr;
}

// Objects already loaded are deleted first, so a second start-up leaks nothing.
void preload_sounds() {
  for (int id = 0; id < sound_table_size; id++)
    if (sound_table[id] != nullptr) free_sound(id);
  for (int id = 0; id < preloaded_sound_count; id++) load_sound(id);
}

void init_sound() {
  sound_ready = true;
  preload_sounds();
}

void free_all_sounds() {
  for (int id = 0; id < sound_table_size; id++)
    if (sound_table[id] != nullptr) free_sound(id);
}

void free_idle_sounds() {
  // Sounds still playing are skipped and stay loaded until a later call finds them idle.
  for (int id = first_on_demand_sound; id < sound_table_size; id++)
    if (sound_table[id] != nullptr && !ptk_sound_is_playing(sound_table[id])) free_sound(id);
}

void shut_down_sound() {
  for (int id = 0; id < sound_table_size; id++) stop_sound(id);
  wait_ms(500);
  // Set before the objects are deleted, so that load_sound and start_sound refuse from here on and
  // the emptied table is not filled again.
  sound_released = true;
  free_all_sounds();
}

void tick_ambient_cooldown() {
  if (ambient_cooldown > 0) ambient_cooldown--;
}

void reset_ambient_cooldown() { ambient_cooldown = 0; }

void stop_ambient_sounds() {
  for (int16_t id : ambient_sounds) stop_sound(id);
}

static bool any_playing(int a, int b) { return sound_is_playing(a) || sound_is_playing(b); }

// The cooldown clears itself once the zone's last ambient sound has ended;
// true when a new one may be chosen now.
static bool ambient_due(bool still_sounding) {
  if (!still_sounding) ambient_cooldown = 0;
  // A cooldown that has run out also allows a new sound while the old one is still playing, so the
  // two can overlap.
  return ambient_cooldown <= 0;
}

void choose_ambient_sound() {
  if (settings.background_sounds_off > 0) return;
  int16_t mode = screen_mode;
  if (mode == 20) return;
  int16_t zone = party.current_zone_num;
  if (mode < 10 || zone < 0 || game_mode == 28) {
    // Outside the zones one sound is repeated: it starts again whenever it is found stopped,
    // without using the cooldown.
    if (!sound_is_playing(162)) play_sound(162);
    return;
  }
  // A zone number from a saved game outside the table has no ambience.
  int kind = zone < 100 ? zone_ambience_table[zone] : 8;
  int16_t weather = party.weather;
  int main_sound = -1;
  int extra_sound = -1;
  int extra_volume = 255;

  if (weather == 2) {
    if (!ambient_due(sound_is_playing(207) || any_playing(208, 209))) return;
    int r = random_range(1, 0, 2);
    // Moves on to the next of the three when the drawn one is still playing, so 209 is followed by
    // 207. If that one plays too, the call gives up with the cooldown unchanged and the next call
    // tries again.
    if (sound_is_playing(207 + r)) r = (r + 1) % 3;
    if (sound_is_playing(207 + r)) return;
    main_sound = 207 + r;
    ambient_cooldown = 9;
    // One chance in six of adding a sound that belongs to the zone's kind.
    if (kind == 4 && random_range(1, 0, 5) == 3)
      extra_sound = 217 + random_range(1, 0, 1);
    else if (kind == 3 && random_range(1, 0, 5) == 3)
      extra_sound = 212;
    else if (kind == 2 && random_range(1, 0, 5) == 3)
      extra_sound = 221 + random_range(1, 0, 1);
  } else if (weather >= 0 && weather <= 5) {
    // Kinds without a case, such as the 8 given to zones from 100 up, leave both choices at -1 and
    // stay silent.
    switch (kind) {
      case 0:
        if (!ambient_due(any_playing(210, 211))) return;
        main_sound = 210 + random_range(1, 0, 1);
        // The wait depends on the sound drawn, counted in calls of tick_ambient_cooldown.
        ambient_cooldown = main_sound == 210 ? 60 : 38;
        if (zone == 0) {
          // 150 is drawn for only when 142 misses, so their chances are 1 in 6 and 5 in 36.
          if (random_range(1, 0, 5) == 1)
            extra_sound = 142;
          else if (random_range(1, 0, 5) == 1)
            extra_sound = 150;
          // Either extra stays faint: 30 of 255 is 11 on the platform's scale.
          extra_volume = 30;
        }
        break;
      case 1:
        if (!ambient_due(any_playing(212, 216))) return;
        main_sound = random_range(1, 0, 1) == 0 ? 212 : 216;
        ambient_cooldown = 57;
        break;
      case 2:
        if (!ambient_due(any_playing(219, 220))) return;
        main_sound = 219 + random_range(1, 0, 1);
        ambient_cooldown = 48;
        break;
      case 3:
        // The choice is drawn only when a sound is due, not on every loop step.
        if (!ambient_due(any_playing(221, 222))) return;
        main_sound = 221 + random_range(1, 0, 1);
        ambient_cooldown = 14;
        break;
      case 4:
        if (!ambient_due(any_playing(217, 218))) return;
        main_sound = 217 + random_range(1, 0, 1);
        ambient_cooldown = 23;
        break;
      case 5:
      case 6:
        if (!ambient_due(sound_is_playing(205))) return;
        main_sound = 205;
        ambient_cooldown = 30;
        if (kind == 6 && !any_playing(223, 224)) {
          if (random_range(1, 0, 3) == 1) extra_sound = 223;
          // A hit here replaces 223, so at most one extra plays: 224 in 4 of 16 cases, 223 in 3 of
          // 16.
          if (random_range(1, 0, 3) == 1) extra_sound = 224;
        } else if (kind == 5 && !sound_is_playing(247) && random_range(1, 0, 2) == 1) {
          extra_sound = 247;
        }
        break;
      case 7:
        if (!ambient_due(any_playing(231, 232))) return;
        main_sound = 231 + random_range(1, 0, 1);
        ambient_cooldown = main_sound == 231 ? 35 : 50;
        if (random_range(1, 0, 2) == 1) extra_sound = 230;
        break;
      default:
        break;
    }
  }

  // The check matters because start_sound would cut off a playing sound and begin it again; the
  // cooldown set above holds even when nothing starts.
  if (main_sound >= 0 && !sound_is_playing(main_sound)) play_sound(main_sound);
  if (extra_sound >= 0 && !sound_is_playing(extra_sound)) play_sound_with_volume(extra_sound, extra_volume);
}

void get_system_volume(int16_t* volume) {
  // Reports a fixed level of 5; a null pointer is accepted and ignored.
  if (volume != nullptr) *volume = 5;
}

void set_system_volume(int16_t) {}
