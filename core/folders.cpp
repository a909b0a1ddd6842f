// Placeholder until the folder code lands: the globals only, empty folders.
#include "core/folders.h"

char path_separator[2] = "/";
char game_files_folder[folder_path_length] = "";
char saves_base_folder[261] = "";
char use_saves_folder = 1;

void init_folders() {}
