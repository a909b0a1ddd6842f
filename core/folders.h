// Where the game's files live: the game files folder beside the program, and
// the saved games and settings under the user's Documents (or Application
// Data) folder, or in the game files folder when those can't be made.
#pragma once

constexpr int folder_path_length = 1100;  // a 260-character folder in UTF-8, and more
constexpr int save_slot_count = 20;

extern char path_separator[2];
extern char game_files_folder[folder_path_length];  // ends with the separator
extern char saves_base_folder[261];
extern char use_saves_folder;

void init_folders();
void create_save_folders();
// Path of a saved game's file ("header", "data", "items", "journal") of slot 0..19.
void get_save_file_path(char* path, int size, int slot, const char* file);
