// The four small file routines that the saved games, the campaign file and
// the script loader rest on. 0 means the whole block moved; the count then
// holds the bytes that did.
#pragma once
#include <bit>
#include <cstdint>
#include <cstdio>

// Saved games, the settings file and the campaign file are memory images in
// little-endian order, read and written without conversion.
static_assert(std::endian::native == std::endian::little);

int16_t read_file_bytes(FILE* file, int32_t* count, void* destination);
int16_t write_file_bytes(FILE* file, int32_t* count, const void* source);
int16_t close_file(FILE* file);
// Mode 1 from the start, 2 from the end, 3 from the current position; any
// other mode does nothing. Always 0.
int16_t move_file_position(FILE* file, int16_t mode, int32_t offset);

// Opens a game path ("rb", "wb"); backslashes of the game's own paths become
// the system's separator.
FILE* open_game_file(const char* path, const char* mode);

// A file replaced whole: written as "<path>.new", flushed to the disk and only
// then renamed over the old one, so that the old file stays complete until
// the new one is. finish_new_file flushes and closes (false when a byte may
// be missing); put_new_file_in_place renames.
constexpr int new_file_suffix_length = 4;
void new_file_path(char* out, int size, const char* path);
FILE* create_new_file(const char* path);
bool finish_new_file(FILE* file);
bool put_new_file_in_place(const char* path);
// True when the file is gone afterwards, also when there was none.
bool remove_game_file(const char* path);
bool game_file_present(const char* path);
