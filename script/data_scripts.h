// The scenario data scripts: the parser that walks a tokenized data script
// and the field setters that write the scenario library, one per record kind.
#pragma once
#include <cstdint>

struct ai_script;

// The three files, read in this order once per run when play first begins.
inline constexpr const char* scenario_data_file_names[3] = {
    "kv5floorster.txt", "kv5itemschars.txt", "kv5objsmisc.txt"};

extern bool scen_data_loaded;

void load_scenario_data();
bool parse_scenario_data(ai_script* script);
// An empty hook, called on entering a zone and on loading a saved game: the
// library stays loaded for the whole run.
void unload_scenario_data();
// Makes the next start of play read the three files again; nothing calls it.
void forget_scenario_data();

// Numeric setters: (entry, row of the numeric field table, value); false when
// the row is not one of the block's words.
bool set_creature_type_field(int entry, int row, int16_t value);
bool set_floor_type_field(int entry, int row, int16_t value);
bool set_terrain_type_field(int entry, int row, int16_t value);
bool set_item_type_field(int entry, int row, int16_t value);
bool set_object_type_field(int entry, int row, int16_t value);
bool set_ability_type_field(int entry, int row, int16_t value);
bool set_sfx_type_field(int entry, int row, int16_t value);
bool set_projectile_type_field(int entry, int row, int16_t value);
bool set_template_field(int entry, int row, int16_t value);
bool set_scen_data_field(int row, int16_t value);

// Array setters: (entry, index, row of the array field table, value); false
// for a row of another block or an index outside the field.
bool set_creature_type_array_field(int entry, int index, int row, int16_t value);
bool set_item_type_array_field(int entry, int index, int row, int16_t value);
bool set_template_array_field(int entry, int index, int row, int16_t value);

// String setters: (entry, row of the string field table, text); a text longer
// than its field's limit is cut.
bool set_creature_type_string(int entry, int row, const char* text);
bool set_floor_type_string(int entry, int row, const char* text);
bool set_terrain_type_string(int entry, int row, const char* text);
bool set_item_type_string(int entry, int row, const char* text);
bool set_object_type_string(int entry, int row, const char* text);
bool set_ability_type_string(int entry, int row, const char* text);
bool set_sfx_type_string(int entry, int row, const char* text);
bool set_projectile_type_string(int entry, int row, const char* text);
bool set_template_string(int entry, int row, const char* text);
bool set_scen_data_string(int row, const char* text);
