// The library's entries as they stand before any scenario data script runs.
#include "core/scenario_library.h"

// These objects last for the whole run, and their member initialisers already give every entry its
// defaults before a construct function is called.
scen_library_record scen_library;
scen_library_2_record scen_library_2;
scen_data_record default_scen_data;

void clear_graphic_record(graphic_record& graphic) { graphic = graphic_record(); }

bool graphic_record_unset(const graphic_record& graphic) {
  return graphic.template_num < 0 || graphic.sheet < 0;
}

// Like the functions below, it assigns a newly made record, so every field is replaced, the full
// name array included. The defaults themselves stand only in the header; a field added there with
// an initialiser is reset here without further change.
void init_graphic_template_record(graphic_template_record& record) { record = graphic_template_record(); }
void init_attack_slot(attack_slot& slot) { slot = attack_slot(); }
void init_creature_type_record(creature_type_record& record) { record = creature_type_record(); }
void init_floor_type_record(floor_type_record& record) { record = floor_type_record(); }
void init_terrain_type_record(terrain_type_record& record) { record = terrain_type_record(); }
void init_item_type_record(item_type_record& record) { record = item_type_record(); }
void init_object_type_record(object_type_record& record) { record = object_type_record(); }
void init_ability_type_record(ability_type_record& record) { record = ability_type_record(); }
void init_sfx_type_record(sfx_type_record& record) { record = sfx_type_record(); }
void init_projectile_type_record(projectile_type_record& record) { record = projectile_type_record(); }
void init_scen_data_record(scen_data_record& record) { record = scen_data_record(); }

// Works in place on the one global library, so pointers and references to its entries stay valid
// while their contents go back to defaults.
void construct_scen_library() {
  for (graphic_template_record& r : scen_library.graphic_templates) init_graphic_template_record(r);
  for (creature_type_record& r : scen_library.creature_types) init_creature_type_record(r);
  for (floor_type_record& r : scen_library.floor_types) init_floor_type_record(r);
  for (terrain_type_record& r : scen_library.terrain_types) init_terrain_type_record(r);
  for (item_type_record& r : scen_library.item_types) init_item_type_record(r);
  // The single scenario record is reset along with the tables; default_scen_data is left alone.
  init_scen_data_record(scen_library.scen_data);
}

// Covers the four remaining tables, which have no scenario record beside them.
void construct_scen_library_2() {
  for (object_type_record& r : scen_library_2.object_types) init_object_type_record(r);
  for (ability_type_record& r : scen_library_2.ability_types) init_ability_type_record(r);
  for (sfx_type_record& r : scen_library_2.sfx_types) init_sfx_type_record(r);
  for (projectile_type_record& r : scen_library_2.projectile_types) init_projectile_type_record(r);
}
