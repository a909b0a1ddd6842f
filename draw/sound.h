// Sound effects and ambient sound: the table of loaded sounds, playing at a
// volume (full, by distance from the main character, or after a delay), the
// ambient chooser with its cooldown, and the start and stop of sound.
//
// Sound ids: 0-18 load at start-up and stay loaded; 100-249 load on first use
// and may be freed between zones; every other id is ignored. Ids are taken as
// int so that no caller's value can wrap into the table.
// Volumes are 0..255 (the platform's sound objects take 0..100).
#pragma once
#include <cstdint>

#include "core/geometry.h"

constexpr int sound_table_size = 250;
constexpr int sound_queue_size = 6;
constexpr int preloaded_sound_count = 19;  // ids 0-18
constexpr int first_on_demand_sound = 100;

// One delayed sound. A tile x of -1 means no place: it plays at full volume.
struct sound_queue_record {
  int16_t id = -1;  // -1: free slot
  uint32_t queued_at = 0;
  uint32_t delay = 0;  // ms
  location tile;
};

struct ptk_sound;
// Indexed by sound id; null when not loaded.
extern ptk_sound* sound_table[sound_table_size];
extern sound_queue_record sound_queue[sound_queue_size];
extern int16_t ambient_cooldown;  // seconds
extern bool sound_ready;
extern bool sound_released;

// One ambience kind 0-8 per zone number.
extern const uint8_t zone_ambience_table[100];
// Volume by distance in tiles 0-9; ten tiles and more is silent.
extern const int16_t dist_to_volume[10];

bool valid_sound_id(int id);

void play_sound(int id);
void play_sound_with_volume(int id, int volume);
void play_sound_at(int id, int tile_x, int tile_y);
void start_sound(int id, int volume);
void stop_sound(int id);
bool sound_is_playing(int id);

void play_sound_delay(int id, uint32_t delay_ms);
void pc_heard_sound_delay(int id, int tile_x, int tile_y, uint32_t delay_ms);
void play_queued_sounds();
void clear_sound_queue();

void load_sound(int id);
void preload_sounds();
void free_all_sounds();
void free_idle_sounds();
void init_sound();
void shut_down_sound();

void choose_ambient_sound();
void tick_ambient_cooldown();
void reset_ambient_cooldown();
void stop_ambient_sounds();

void get_system_volume(int16_t* volume);
void set_system_volume(int16_t volume);
