// Saved games: twenty slots of four files each ("header", "data", "items",
// "journal"), exact little-endian images of the game's records. The save
// window writes slots 0-17, the quicksave slot 18 and the autosave slot 19.
//
// A slot's files are written beside the old ones ("<file>.new"), flushed to
// the disk, and only then put in place behind a "replacing" mark, so that a
// crash at any moment leaves either the old set or the new set whole: reading
// a slot first finishes a replacement the mark shows was begun, or drops the
// new files when there is no mark.
#pragma once
#include <cstddef>
#include <cstdint>

struct ptk_picture;

constexpr int quicksave_slot = 18;
constexpr int autosave_slot = 19;
constexpr int last_manual_save_slot = 17;
constexpr int16_t save_header_magic = 23145;
constexpr int save_text_length = 40;
constexpr int thumbnail_width = 171;
constexpr int thumbnail_height = 128;
constexpr int journal_file_text_length = 256;

struct save_header_record {
  char description[save_text_length] = {};  // "Autosave", "Quicksave (F4 to load)" or the player's
  char zone_name[save_text_length] = {};
  int16_t magic = save_header_magic;  // a header without it is an empty slot
  int16_t first_flag = 1;   // written 1, never read
  int16_t second_flag = 1;  // written 1, never read
  int16_t unused_86 = 0;
  // Column-major: column c, row r; each pixel B + 256 G + 65536 R.
  uint32_t thumbnail[thumbnail_width][thumbnail_height] = {};
  int16_t save_day = 0;
  int16_t save_month = 0;  // 1-12
  int16_t save_year = 0;
  int16_t save_hour = 0;
  int16_t save_minute = 0;
  int16_t unused_87650[10] = {};
  int16_t saved_screen_mode = 0;
  int16_t saved_game_mode = 0;
  int16_t unused_87674 = 0;
};
static_assert(sizeof(save_header_record) == 87676);
static_assert(offsetof(save_header_record, zone_name) == 40);
static_assert(offsetof(save_header_record, magic) == 80);
static_assert(offsetof(save_header_record, thumbnail) == 88);
static_assert(offsetof(save_header_record, save_day) == 87640);
static_assert(offsetof(save_header_record, save_minute) == 87648);
static_assert(offsetof(save_header_record, saved_screen_mode) == 87670);
static_assert(offsetof(save_header_record, saved_game_mode) == 87672);

// One journal entry in the "journal" file.
struct journal_file_record {
  int16_t number = -1;  // the entry's slot when written; ignored when read
  char texts[10][journal_file_text_length] = {};
};
static_assert(sizeof(journal_file_record) == 2562);

constexpr int32_t save_data_file_size = 3196096;
constexpr int32_t save_items_file_size = 2432000;

// The header of the game about to be saved.
extern save_header_record save_header;
// The headers of the twenty slots for the load window; null for an empty slot.
extern save_header_record* save_slot_headers[20];
// The load window's preview, built from one header's thumbnail.
extern ptk_picture* thumbnail_picture;

void init_save_header_record(save_header_record& header);
void init_journal_file_record(journal_file_record& record);

// Description "Saved Game", the zone's name, the local date and time, the modes.
void fill_save_header();
// Samples the frame on the screen into save_header's thumbnail.
void capture_save_thumbnail();
// Writes the slot's four files. False, with the "Save Error" line printed,
// when the game could not be saved; the slot then still holds its old game.
bool save_game(const char* description, int slot);
// Reads the slot's four files aside and checks them whole; on success
// install_saved_game puts them in place. A slot that fails prints its
// "Load Error" line (and what was wrong) and changes nothing of the game.
bool read_saved_game(int slot);
// The game read by read_saved_game replaces the running one. Every script
// instance must have been deleted first; the saved ones are made anew.
void install_saved_game();
// read_saved_game, then install_saved_game when it succeeded.
bool load_game(int slot);
// The header read with the saved game by read_saved_game.
const save_header_record& loaded_save_header();

void quicksave();
// Reads the header of every slot; a missing or foreign file leaves its slot empty.
void read_save_headers();
void free_save_headers();
// After read_save_headers: the slot holds a saved game.
bool save_slot_present(int slot);
// The preview picture of a header's thumbnail.
void make_thumbnail_texture(const save_header_record& header);
