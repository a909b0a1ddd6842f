// Not built yet: the settings file; the defaults are kept in memory and nothing is written.
#include "core/settings.h"

settings_record settings;
int16_t startup_system_volume = 5;

void set_default_settings(settings_record& record) {
  record = settings_record();
  record.screen_width = 1024;
  record.screen_height = 768;
}

void init_settings() { set_default_settings(settings); }

bool load_settings(settings_record*, bool) { return false; }

bool save_settings(settings_record*, bool) { return false; }

void get_settings_path(char* path, int size) {
  if (size > 0) path[0] = 0;
}
