/*
 * Reads tokenized scenario data scripts and fills the library tables of creatures, floors, items
 * and other kinds. load_scenario_data tokenizes each file and passes it to parse_scenario_data,
 * whose data_parser walks the statements; set_field, set_array_field and set_string then choose
 * the setter for the open block. A setter checks the entry number, turns a vocabulary row into its
 * word and looks the word up in a table of pointers into the record. A false from a setter becomes
 * an error that ends the file, but values stored before it stay.
 */
#include "script/data_scripts.h"

#include <cstring>

#include "core/numbers.h"
#include "core/scenario_library.h"
#include "script/script_instance.h"
#include "script/tokenizer.h"
#include "script/vocabulary.h"
#include "ui/message_area.h"

// Set after the file list has been gone through, so that later calls of load_scenario_data do no
// work until forget_scenario_data clears it.
bool scen_data_loaded = false;

namespace {

// The open block is named by the row of its block keyword; none is open at
// the start of a file.
constexpr int block_none = -1;
// Sizes the parser's last_entry array, which is indexed directly by block keyword row. The
// projectile row has to stay the highest of the definition rows, or a later one would index past
// the end.
constexpr int block_kind_count = block_begindefineprojectile + 1;

// The word of a field row; a row outside its table names nothing.
template <size_t rows>
const char* row_word(const vocabulary_row (&table)[rows], int row) {
  // The row is an index taken from a token or a caller, so it is held to the table's own length,
  // which the template takes from the array type.
  if (row < 0 || row >= int(rows)) return "";
  return table[row];
}
const char* numeric_word(int row) { return row_word(data_numeric_field_table, row); }
const char* array_word(int row) { return row_word(data_array_field_table, row); }
const char* string_word(int row) { return row_word(data_string_field_table, row); }

bool same(const char* a, const char* b) { return std::strcmp(a, b) == 0; }

// One numeric field of an entry: where it lives and how the value is stored.
enum store_rule : uint8_t { store_plain, store_size_both, store_size_one };
// Ties a script word to an address in a record. The address is untyped, so the constructors set
// width from the pointer they are given; a table line thus cannot state a wrong size. A rounding
// rule can be given for int16_t fields alone.
struct field_ref {
  const char* word;
  void* field;
  uint8_t width;  // bytes: 1, 2 or 4
  store_rule rule = store_plain;
  field_ref(const char* w, int16_t* f, store_rule r = store_plain)
      : word(w), field(f), width(2), rule(r) {}
  field_ref(const char* w, int32_t* f) : word(w), field(f), width(4) {}
  field_ref(const char* w, uint8_t* f) : word(w), field(f), width(1) {}
};

// Footprints are whole movement cells: 64, 128, 192 or 256 map units.
int16_t round_footprint(int16_t v) { return clamp_short(64, 256, int16_t(v / 64 * 64)); }

// Writes one script value in the width of its field. Script values are int16_t, so a wider field
// gains no range from it, and a byte field keeps the value modulo 256: 300 is stored as 44.
void store(const field_ref& f, int16_t v) {
  switch (f.width) {
    case 1:
      *static_cast<uint8_t*>(f.field) = uint8_t(v);  // the low byte only
      break;
    case 4:
      *static_cast<int32_t*>(f.field) = v;  // sign-extended
      break;
    default: {
      int16_t* p = static_cast<int16_t*>(f.field);
      if (f.rule == store_plain) {
        *p = v;
      } else {
        // The value is cut down to a multiple of 64 and then held to 64-256: 130 gives 130 / 64 *
        // 64 = 128, 300 gives 256, and 0 or a negative value gives 64.
        p[0] = round_footprint(v);
        // Writes the element after the named one as well, so this rule suits only a field that is
        // the first of a pair, as cr_size[0] is.
        if (f.rule == store_size_both) p[1] = p[0];
      }
      break;
    }
  }
}

// Searches from the top and stops at the first equal word. False means that the word does not
// belong to this kind of record, which the parser reports as an assignment error.
template <size_t n>
bool store_word(const field_ref (&fields)[n], const char* word, int16_t v) {
  for (const field_ref& f : fields)
    if (same(f.word, word)) {
      store(f, v);
      return true;
    }
  return false;
}

// The four settable values of a picture, as `<prefix>template` and so on.
bool store_graphic_word(graphic_record& g, const char* prefix, const char* word, int16_t v,
                        int values = 4) {
  // What follows the prefix has to equal one of the names in full. With prefix "cr_graphic_", the
  // word "cr_graphic_sheet" leaves "sheet" and sets g.sheet.
  size_t n = std::strlen(prefix);
  if (std::strncmp(word, prefix, n) != 0) return false;
  const char* rest = word + n;
  int16_t* slots[4] = {&g.template_num, &g.sheet, &g.coloradj, &g.appearadj};
  const char* names[4] = {"template", "sheet", "coloradj", "appearadj"};
  // values limits the names from the front of the list: 2 allows template and sheet, 3 adds
  // coloradj, and 4 adds appearadj.
  for (int i = 0; i < values; i++)
    if (same(rest, names[i])) {
      *slots[i] = v;
      return true;
    }
  return false;
}

// Needs room for limit + 1 bytes at dest, because the closing zero is written at dest[limit].
// Longer text is cut: with a limit of 3, "hello" is kept as "hel". Shorter text is padded with
// zeros, so nothing of an older, longer name stays behind.
void copy_text(char* dest, int limit, const char* text) {
  std::strncpy(dest, text, size_t(limit));
  dest[limit] = 0;
}

// Entry numbers count from 0, so an entry equal to size is already outside.
bool in_table(int entry, int size) { return entry >= 0 && entry < size; }

// Items have a table size of their own; the other kinds share scen_type_count. Both a definition's
// number and an import's source are checked against this.
int table_size(int kind) { return kind == block_begindefineitem ? scen_item_type_count : scen_type_count; }

// Copies entry `from` over entry `to` of one kind.
void copy_entry(int kind, int from, int to) {
  // Assigns whole records, so names, arrays and pictures come along with the numbers. The kinds
  // listed here have to agree with inherits, which says where an import is allowed.
  switch (kind) {
    case block_begindefinecreature:
      scen_library.creature_types[to] = scen_library.creature_types[from];
      break;
    case block_begindefinefloor:
      scen_library.floor_types[to] = scen_library.floor_types[from];
      break;
    case block_begindefineterrain:
      scen_library.terrain_types[to] = scen_library.terrain_types[from];
      break;
    case block_begindefineitem:
      scen_library.item_types[to] = scen_library.item_types[from];
      break;
    case block_begindefineobject:
      scen_library_2.object_types[to] = scen_library_2.object_types[from];
      break;
    case block_begindefineability:
      scen_library_2.ability_types[to] = scen_library_2.ability_types[from];
      break;
    case block_begindefinesfx:
      scen_library_2.sfx_types[to] = scen_library_2.sfx_types[from];
      break;
    case block_begindefineprojectile:
      scen_library_2.projectile_types[to] = scen_library_2.projectile_types[from];
      break;
    default:
      break;
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Numeric setters.

bool set_creature_type_field(int entry, int row, int16_t value) {
  // The setters below follow this pattern: refuse an entry outside the table, try the picture
  // words if the record has a picture, then search the field table. The table is built on each
  // call because its pointers lead into the chosen entry.
  if (!in_table(entry, scen_type_count)) return false;
  const char* w = numeric_word(row);
  creature_type_record& c = scen_library.creature_types[entry];
  if (store_graphic_word(c.cr_graphic, "cr_graphic_", w, value)) return true;
  const field_ref fields[] = {
      {"cr_max_health", &c.cr_max_health},
      {"cr_max_energy", &c.cr_max_energy},
      {"cr_max_essence", &c.cr_max_essence},
      {"cr_bonus_aps", &c.cr_bonus_aps},
      {"cr_nimbleness", &c.cr_nimbleness},
      {"cr_regen_rate", &c.cr_regen_rate},
      {"cr_energy_regen_rate", &c.cr_energy_regen_rate},
      {"cr_default_attitude", &c.cr_default_attitude},
      {"cr_default_strategy", &c.cr_default_strategy},
      {"cr_default_courage", &c.cr_default_courage},
      {"cr_default_aggression", &c.cr_default_aggression},
      {"cr_walk_speed", &c.cr_walk_speed},
      {"cr_max_speed", &c.cr_max_speed},
      {"cr_base_level", &c.cr_base_level},
      {"cr_size", &c.cr_size[0], store_size_both},
      {"cr_creature_type", &c.cr_creature_type},
      {"cr_sound_when_slain", &c.cr_sound_when_slain},
      {"cr_effect_when_slain", &c.cr_effect_when_slain},
      {"cr_stain_when_slain", &c.cr_stain_when_slain},
      {"cr_missile_firing_height", &c.cr_missile_firing_height},
      {"cr_multiple_facings", &c.cr_multiple_facings},
      {"cr_vert_adjust", &c.cr_vert_adjust},
  };
  // cr_size is the one word here that writes two values: 200 is rounded to 192 and stored in both
  // elements of the pair.
  return store_word(fields, w, value);
}

bool set_floor_type_field(int entry, int row, int16_t value) {
  if (!in_table(entry, scen_type_count)) return false;
  const char* w = numeric_word(row);
  floor_type_record& f = scen_library.floor_types[entry];
  // The editor's picture accepts template and sheet alone. "fl_graphic_ed_coloradj" fails here,
  // leaves "ed_coloradj" under the second prefix, matches nothing in the table and is refused.
  if (store_graphic_word(f.fl_graphic_ed, "fl_graphic_ed_", w, value, 2)) return true;
  if (store_graphic_word(f.fl_graphic, "fl_graphic_", w, value)) return true;
  const field_ref fields[] = {
      {"fl_which_icon", &f.fl_which_icon},
      {"fl_editor_icon", &f.fl_editor_icon},
      {"fl_num_anim_steps", &f.fl_num_anim_steps},
      {"fl_block_rect1_left", &f.fl_block_rect1.left},
      {"fl_block_rect1_top", &f.fl_block_rect1.top},
      {"fl_block_rect1_right", &f.fl_block_rect1.right},
      {"fl_block_rect1_bottom", &f.fl_block_rect1.bottom},
      {"fl_block_rect2_left", &f.fl_block_rect2.left},
      {"fl_block_rect2_top", &f.fl_block_rect2.top},
      {"fl_block_rect2_right", &f.fl_block_rect2.right},
      {"fl_block_rect2_bottom", &f.fl_block_rect2.bottom},
      {"fl_blockage_type1", &f.fl_blockage_type1},
      {"fl_blockage_type2", &f.fl_blockage_type2},
      {"fl_surface_type", &f.fl_surface_type},
      {"fl_shortcut_key", &f.fl_shortcut_key},
      {"fl_is_set", &f.fl_is_set},
  };
  return store_word(fields, w, value);
}

bool set_terrain_type_field(int entry, int row, int16_t value) {
  if (!in_table(entry, scen_type_count)) return false;
  const char* w = numeric_word(row);
  terrain_type_record& t = scen_library.terrain_types[entry];
  // As with floors, the two prefixes overlap, but the part after the prefix is compared in full,
  // so an editor word cannot land in the normal picture.
  if (store_graphic_word(t.tr_graphic_ed, "tr_graphic_ed_", w, value, 2)) return true;
  if (store_graphic_word(t.tr_graphic, "tr_graphic_", w, value)) return true;
  const field_ref fields[] = {
      {"tr_editor_icon", &t.tr_editor_icon},
      {"tr_first_icon", &t.tr_first_icon},
      {"tr_second_icon", &t.tr_second_icon},
      {"tr_first_icon_offset_x", &t.tr_first_icon_offset_x},
      {"tr_first_icon_offset_y", &t.tr_first_icon_offset_y},
      {"tr_second_icon_offset_x", &t.tr_second_icon_offset_x},
      {"tr_second_icon_offset_y", &t.tr_second_icon_offset_y},
      {"tr_upper_left_point_x", &t.tr_upper_left_point_x},
      {"tr_upper_left_point_y", &t.tr_upper_left_point_y},
      {"tr_num_anim_steps", &t.tr_num_anim_steps},
      {"tr_block_rect1_left", &t.tr_block_rect1.left},
      {"tr_block_rect1_top", &t.tr_block_rect1.top},
      {"tr_block_rect1_right", &t.tr_block_rect1.right},
      {"tr_block_rect1_bottom", &t.tr_block_rect1.bottom},
      {"tr_block_rect2_left", &t.tr_block_rect2.left},
      {"tr_block_rect2_top", &t.tr_block_rect2.top},
      {"tr_block_rect2_right", &t.tr_block_rect2.right},
      {"tr_block_rect2_bottom", &t.tr_block_rect2.bottom},
      {"tr_blockage_type1", &t.tr_blockage_type1},
      {"tr_blockage_type2", &t.tr_blockage_type2},
      {"tr_suppress_floor", &t.tr_suppress_floor},
      {"tr_surface_type", &t.tr_surface_type},
      {"tr_shortcut_key", &t.tr_shortcut_key},
      {"tr_terrain_vertical_offset", &t.tr_terrain_vertical_offset},
      {"tr_terrain_trait", &t.tr_terrain_trait},
      {"tr_light_radius", &t.tr_light_radius},
  };
  return store_word(fields, w, value);
}

bool set_item_type_field(int entry, int row, int16_t value) {
  // The limit is the item table's own; using scen_type_count here would check against the size of
  // the other tables.
  if (!in_table(entry, scen_item_type_count)) return false;
  const char* w = numeric_word(row);
  item_type_record& it = scen_library.item_types[entry];
  if (store_graphic_word(it.it_graphic, "it_graphic_", w, value)) return true;
  const field_ref fields[] = {
      {"it_which_icon_ground", &it.it_which_icon_ground},
      {"it_which_icon_inven", &it.it_which_icon_inven},
      {"it_variety", &it.it_variety},
      {"it_protection", &it.it_protection},
      {"it_charges", &it.it_charges},
      {"it_weight", &it.it_weight},
      {"it_ability", &it.it_ability},
      {"it_value", &it.it_value},
      {"it_level", &it.it_level},
      {"it_extra_description", &it.it_extra_description},
      {"it_abil_work_in_pack", &it.it_abil_work_in_pack},
      {"it_can_augment", &it.it_can_augment},
  };
  return store_word(fields, w, value);
}

// Width and height are rounded separately, each writing just its own field: a width of 130 and a
// height of 70 are stored as 128 and 64.
bool set_object_type_field(int entry, int row, int16_t value) {
  if (!in_table(entry, scen_type_count)) return false;
  const char* w = numeric_word(row);
  object_type_record& o = scen_library_2.object_types[entry];
  if (store_graphic_word(o.ob_graphic, "ob_graphic_", w, value)) return true;
  const field_ref fields[] = {
      {"ob_base_icon_num", &o.ob_base_icon_num},
      {"ob_num_anim_steps", &o.ob_num_anim_steps},
      {"ob_which_icon_destroyed", &o.ob_which_icon_destroyed},
      {"ob_num_anim_steps_destroyed", &o.ob_num_anim_steps_destroyed},
      {"ob_width", &o.ob_width, store_size_one},
      {"ob_height", &o.ob_height, store_size_one},
      {"ob_blockage_type", &o.ob_blockage_type},
      {"ob_block_move_when_destroyed", &o.ob_block_move_when_destroyed},
      {"ob_in_space_offset_x", &o.ob_in_space_offset.x},
      {"ob_in_space_offset_y", &o.ob_in_space_offset.y},
      {"ob_can_target", &o.ob_can_target},
      {"ob_start_health", &o.ob_start_health},
      {"ob_can_interact", &o.ob_can_interact},
      {"ob_sound_when_slain", &o.ob_sound_when_slain},
      {"ob_effect_when_slain", &o.ob_effect_when_slain},
      {"ob_can_use_item_on", &o.ob_can_use_item_on},
      {"ob_part_of_terrain", &o.ob_part_of_terrain},
      {"ob_object_type", &o.ob_object_type},
      {"ob_light_level", &o.ob_light_level},
      {"ob_object_trait", &o.ob_object_trait},
      {"ob_anim_in_reverse", &o.ob_anim_in_reverse},
      {"ob_glow_type", &o.ob_glow_type},
      {"ob_glow_trans", &o.ob_glow_trans},
      {"ob_glow_offset", &o.ob_glow_offset},
  };
  return store_word(fields, w, value);
}

// Abilities have no picture words, so the search goes straight to the field table. The fields may
// differ in width; the constructor chosen for each line takes care of that.
bool set_ability_type_field(int entry, int row, int16_t value) {
  if (!in_table(entry, scen_type_count)) return false;
  const char* w = numeric_word(row);
  ability_type_record& a = scen_library_2.ability_types[entry];
  const field_ref fields[] = {
      {"ab_abil_type", &a.ab_abil_type},
      {"ab_missile_type_fired", &a.ab_missile_type_fired},
      {"ab_num_of_missiles", &a.ab_num_of_missiles},
      {"ab_graphic_type", &a.ab_graphic_type},
      {"ab_impact_sfx_effect", &a.ab_impact_sfx_effect},
      {"ab_number_of_effect", &a.ab_number_of_effect},
      {"ab_random_effect_shift", &a.ab_random_effect_shift},
      {"ab_energy_cost", &a.ab_energy_cost},
      {"ab_essence_cost", &a.ab_essence_cost},
      {"ab_stat_ability_linked_to", &a.ab_stat_ability_linked_to},
      {"ab_stat_for_ability_bonus", &a.ab_stat_for_ability_bonus},
      {"ab_impact_sound", &a.ab_impact_sound},
      {"ab_damage_type", &a.ab_damage_type},
      {"ab_effect_type", &a.ab_effect_type},
      {"ab_effect_base", &a.ab_effect_base},
      {"ab_effect_per_level", &a.ab_effect_per_level},
      {"ab_status_effect", &a.ab_status_effect},
      {"ab_status_effect_base", &a.ab_status_effect_base},
      {"ab_status_effect_per_level", &a.ab_status_effect_per_level},
      {"ab_stunning_chance", &a.ab_stunning_chance},
      {"ab_range", &a.ab_range},
      {"ab_missile_short_range", &a.ab_missile_short_range},
      {"ab_accuracy_adjust", &a.ab_accuracy_adjust},
      {"ab_ability_sound", &a.ab_ability_sound},
  };
  return store_word(fields, w, value);
}

// Takes the four picture values under "sfx_graphic_" before the plain fields. A word found in
// neither place gives false and leaves the entry as it was.
bool set_sfx_type_field(int entry, int row, int16_t value) {
  if (!in_table(entry, scen_type_count)) return false;
  const char* w = numeric_word(row);
  sfx_type_record& s = scen_library_2.sfx_types[entry];
  if (store_graphic_word(s.sfx_graphic, "sfx_graphic_", w, value)) return true;
  const field_ref fields[] = {
      {"sfx_particle_type", &s.sfx_particle_type},
      {"sfx_particle_movement", &s.sfx_particle_movement},
      {"sfx_ms_per_step", &s.sfx_ms_per_step},
      {"sfx_sfx_sound", &s.sfx_sfx_sound},
      {"sfx_step_special_thing_on", &s.sfx_step_special_thing_on},
      {"sfx_sfx_effect", &s.sfx_sfx_effect},
      {"sfx_amount_of_effect", &s.sfx_amount_of_effect},
  };
  return store_word(fields, w, value);
}

// "proj_graphic_appearadj" is refused, since the limit of three leaves it out. "proj_graphic_type"
// passes through the picture test unmatched and is found in the table below.
bool set_projectile_type_field(int entry, int row, int16_t value) {
  if (!in_table(entry, scen_type_count)) return false;
  const char* w = numeric_word(row);
  projectile_type_record& p = scen_library_2.projectile_types[entry];
  // Projectiles set only three of their picture's values.
  if (store_graphic_word(p.proj_graphic, "proj_graphic_", w, value, 3)) return true;
  const field_ref fields[] = {
      {"proj_speed", &p.proj_speed},
      {"proj_draw_type", &p.proj_draw_type},
      {"proj_graphic_type", &p.proj_graphic_type},
      {"proj_flight_type", &p.proj_flight_type},
      {"proj_start_height", &p.proj_start_height},
      {"proj_glowing_nimbus", &p.proj_glowing_nimbus},
      {"proj_missile_nimbus", &p.proj_missile_nimbus},
      {"proj_missile_nimbus_num", &p.proj_missile_nimbus_num},
      {"proj_missile_nimbus_range", &p.proj_missile_nimbus_range},
      {"proj_translucence", &p.proj_translucence},
      {"proj_rotation_speed", &p.proj_rotation_speed},
      {"proj_particle_shedded", &p.proj_particle_shedded},
      {"proj_shed_chance", &p.proj_shed_chance},
  };
  return store_word(fields, w, value);
}

// Templates are records of their own, with no picture inside them, so the table is the whole
// vocabulary for this block.
bool set_template_field(int entry, int row, int16_t value) {
  if (!in_table(entry, scen_type_count)) return false;
  const char* w = numeric_word(row);
  graphic_template_record& t = scen_library.graphic_templates[entry];
  const field_ref fields[] = {
      {"tmp_icon_width", &t.tmp_icon_width},
      {"tmp_icon_height", &t.tmp_icon_height},
      {"tmp_horiz_offset", &t.tmp_horiz_offset},
      {"tmp_invertible_lr", &t.tmp_invertible_lr},
      {"tmp_all_in_one_sheet", &t.tmp_all_in_one_sheet},
  };
  return store_word(fields, w, value);
}

// There is a single scenario record, so no entry number is taken or checked. Words numbered from 1
// go to elements numbered from 0: scen_abil_for_button_1 sets element 0.
bool set_scen_data_field(int row, int16_t value) {
  // The same row can mean different fields in different blocks: proj_speed sets a projectile's
  // speed in its own block but scen_point.x here. The open block decides through set_field.
  const char* w = numeric_word(row);
  scen_data_record& d = scen_library.scen_data;
  // The block borrows projectile words for the values that have none of
  // their own; scripts written for the game rely on these names.
  const field_ref fields[] = {
      {"scen_abil_for_button_1", &d.scen_abil_for_button[0]},
      {"scen_abil_for_button_2", &d.scen_abil_for_button[1]},
      {"scen_abil_for_button_3", &d.scen_abil_for_button[2]},
      {"scen_abil_for_button_4", &d.scen_abil_for_button[3]},
      {"scen_abil_for_button_5", &d.scen_abil_for_button[4]},
      {"scen_abil_for_button_6", &d.scen_abil_for_button[5]},
      {"scen_abil_for_button_7", &d.scen_abil_for_button[6]},
      {"scen_abil_for_button_8", &d.scen_abil_for_button[7]},
      {"scen_choices_start_char_1", &d.scen_choices_start_char[0]},
      {"scen_choices_start_char_2", &d.scen_choices_start_char[1]},
      {"scen_choices_start_char_3", &d.scen_choices_start_char[2]},
      {"scen_choices_start_char_4", &d.scen_choices_start_char[3]},
      {"proj_graphic_coloradj", &d.scen_number},
      {"proj_speed", &d.scen_point.x},
      {"proj_draw_type", &d.scen_point.y},
      {"proj_graphic_type", &d.scen_colour[0]},
      {"proj_flight_type", &d.scen_colour[1]},
      {"proj_start_height", &d.scen_colour[2]},
      {"proj_missile_nimbus", &d.scen_picture[0]},
      {"proj_missile_nimbus_num", &d.scen_picture[1]},
      {"proj_missile_nimbus_range", &d.scen_picture[2]},
  };
  return store_word(fields, w, value);
}

// ---------------------------------------------------------------------------
// Array setters.

namespace {

// Describes an array by its first element, its length and the distance between elements, so that
// one lookup serves both plain arrays and one field repeated across an array of structs.
struct array_ref {
  const char* word;
  int16_t* first;  // element 0
  int count;
  int stride;  // in int16_t steps between elements
};

template <size_t n>
bool store_array_word(const array_ref (&fields)[n], const char* word, int index, int16_t v) {
  for (const array_ref& f : fields)
    if (same(f.word, word)) {
      // The word is already settled at this point, so a bad index ends the search. The caller gets
      // the same false as for an unknown word.
      if (index < 0 || index >= f.count) return false;
      // For a plain array the stride is 1 and this is ordinary indexing. For an attack slot field
      // it steps over whole slots and lands on the same field in slot number index.
      f.first[index * f.stride] = v;
      return true;
    }
  return false;
}

// Turns the slot size into int16_t steps. If a slot held seven such values the stride would be 7,
// and index 2 would lie 14 steps after the same field in slot 0. This needs slots that are a whole
// number of int16_t values long.
constexpr int attack_slot_stride = int(sizeof(attack_slot) / sizeof(int16_t));

}  // namespace

bool set_creature_type_array_field(int entry, int index, int row, int16_t value) {
  if (!in_table(entry, scen_type_count)) return false;
  creature_type_record& c = scen_library.creature_types[entry];
  // The pointers start in slot 0 and the stride reaches the others. cr_abil_level at index 1, for
  // example, sets abil_level of the second slot.
  attack_slot& a = c.cr_abil[0];
  const array_ref fields[] = {
      {"cr_statistic", c.cr_statistic, 100, 1},
      {"cr_resistances", c.cr_resistances, 10, 1},
      {"cr_abil_num", &a.abil_num, 3, attack_slot_stride},
      {"cr_abil_level", &a.abil_level, 3, attack_slot_stride},
      {"cr_abil_casting_sound", &a.casting_sound, 3, attack_slot_stride},
      {"cr_abil_pose_for_casting", &a.pose_for_casting, 3, attack_slot_stride},
      {"cr_abil_time_per_step", &a.time_per_step, 3, attack_slot_stride},
      {"cr_abil_step_of_launch", &a.step_of_launch, 3, attack_slot_stride},
      {"cr_abil_anim_in_reverse", &a.anim_in_reverse, 3, attack_slot_stride},
      {"cr_start_item", c.cr_start_item, 6, 1},
      {"cr_start_item_chance", c.cr_start_item_chance, 6, 1},
  };
  return store_array_word(fields, array_word(row), index, value);
}

// The four arrays are set element by element, with indexes 0-3. An affected stat and its addition
// come from separate statements, and nothing here checks that both were given.
bool set_item_type_array_field(int entry, int index, int row, int16_t value) {
  if (!in_table(entry, scen_item_type_count)) return false;
  item_type_record& it = scen_library.item_types[entry];
  const array_ref fields[] = {
      {"it_stats_to_affect", it.it_stats_to_affect, 4, 1},
      {"it_stats_addition", it.it_stats_addition, 4, 1},
      {"it_pet_stats_to_affect", it.it_pet_stats_to_affect, 4, 1},
      {"it_pet_stats_addition", it.it_pet_stats_addition, 4, 1},
  };
  return store_array_word(fields, array_word(row), index, value);
}

// There is one array word for templates, tmp_num_icons, with indexes 0-9.
bool set_template_array_field(int entry, int index, int row, int16_t value) {
  if (!in_table(entry, scen_type_count)) return false;
  graphic_template_record& t = scen_library.graphic_templates[entry];
  const array_ref fields[] = {{"tmp_num_icons", t.tmp_num_icons, 10, 1}};
  return store_array_word(fields, array_word(row), index, value);
}

// ---------------------------------------------------------------------------
// String setters. The limits are the longest texts kept, one less than the
// fields' sizes.

namespace {

// limit counts characters without the closing zero, as copy_text expects. Passing the full field
// size instead would put that zero one byte past the field.
struct string_ref {
  const char* word;
  char* field;
  int limit;
};

// Copies the text into the record, so the entry does not depend on the script's literals, which go
// away once the file has been parsed. Text over the limit is cut without an error.
template <size_t n>
bool store_string_word(const string_ref (&fields)[n], int row, const char* text) {
  const char* word = string_word(row);
  for (const string_ref& f : fields)
    if (same(f.word, word)) {
      copy_text(f.field, f.limit, text);
      return true;
    }
  return false;
}

}  // namespace

// Besides its name, a creature type keeps the name of its default script. The script name is only
// stored here, not looked up.
bool set_creature_type_string(int entry, int row, const char* text) {
  if (!in_table(entry, scen_type_count)) return false;
  creature_type_record& c = scen_library.creature_types[entry];
  const string_ref fields[] = {{"cr_name", c.cr_name, cr_name_length},
                               {"cr_default_script", c.cr_default_script, script_name_text_length}};
  return store_string_word(fields, row, text);
}

bool set_floor_type_string(int entry, int row, const char* text) {
  if (!in_table(entry, scen_type_count)) return false;
  const string_ref fields[] = {
      {"fl_name", scen_library.floor_types[entry].fl_name, fl_name_length}};
  return store_string_word(fields, row, text);
}

bool set_terrain_type_string(int entry, int row, const char* text) {
  if (!in_table(entry, scen_type_count)) return false;
  const string_ref fields[] = {
      {"tr_name", scen_library.terrain_types[entry].tr_name, tr_name_length}};
  return store_string_word(fields, row, text);
}

// Uses the item table's size, as the numeric and array setters for items do.
bool set_item_type_string(int entry, int row, const char* text) {
  if (!in_table(entry, scen_item_type_count)) return false;
  const string_ref fields[] = {
      {"it_name", scen_library.item_types[entry].it_name, it_name_length}};
  return store_string_word(fields, row, text);
}

// Like creature types, object types have two texts, a name and a default script, each with its own
// limit.
bool set_object_type_string(int entry, int row, const char* text) {
  if (!in_table(entry, scen_type_count)) return false;
  object_type_record& o = scen_library_2.object_types[entry];
  const string_ref fields[] = {{"ob_name", o.ob_name, ob_name_length},
                               {"ob_default_script", o.ob_default_script, script_name_text_length}};
  return store_string_word(fields, row, text);
}

bool set_ability_type_string(int entry, int row, const char* text) {
  if (!in_table(entry, scen_type_count)) return false;
  const string_ref fields[] = {
      {"ab_name", scen_library_2.ability_types[entry].ab_name, ab_name_length}};
  return store_string_word(fields, row, text);
}

bool set_sfx_type_string(int entry, int row, const char* text) {
  if (!in_table(entry, scen_type_count)) return false;
  const string_ref fields[] = {
      {"sfx_name", scen_library_2.sfx_types[entry].sfx_name, sfx_name_length}};
  return store_string_word(fields, row, text);
}

bool set_projectile_type_string(int entry, int row, const char* text) {
  if (!in_table(entry, scen_type_count)) return false;
  const string_ref fields[] = {
      {"proj_name", scen_library_2.projectile_types[entry].proj_name, proj_name_length}};
  return store_string_word(fields, row, text);
}

bool set_template_string(int entry, int row, const char* text) {
  if (!in_table(entry, scen_type_count)) return false;
  const string_ref fields[] = {
      {"tmp_name", scen_library.graphic_templates[entry].tmp_name, tmp_name_length}};
  return store_string_word(fields, row, text);
}

// The scenario data block has no text fields, so a string statement inside it ends the file with a
// string assignment error.
bool set_scen_data_string(int, const char*) { return false; }

// ---------------------------------------------------------------------------
// The parser.

namespace {

// Chooses the setter by the open block. The scenario data case drops entry, which is -1 for that
// block, because its setter works on the single record.
bool set_field(int kind, int entry, int row, int16_t v) {
  switch (kind) {
    case block_begindefinecreature: return set_creature_type_field(entry, row, v);
    case block_begindefinefloor: return set_floor_type_field(entry, row, v);
    case block_begindefineterrain: return set_terrain_type_field(entry, row, v);
    case block_begindefineitem: return set_item_type_field(entry, row, v);
    case block_begindefineobject: return set_object_type_field(entry, row, v);
    case block_begindefineability: return set_ability_type_field(entry, row, v);
    case block_begindefinesfx: return set_sfx_type_field(entry, row, v);
    case block_begindefinetemplate: return set_template_field(entry, row, v);
    case block_begindefinescendata: return set_scen_data_field(row, v);
    case block_begindefineprojectile: return set_projectile_type_field(entry, row, v);
    default: return false;
  }
}

// The three kinds here are the ones array_statement lets through, so a kind that gains an array
// setter has to be added in both places.
bool set_array_field(int kind, int entry, int index, int row, int16_t v) {
  switch (kind) {
    case block_begindefinecreature: return set_creature_type_array_field(entry, index, row, v);
    case block_begindefineitem: return set_item_type_array_field(entry, index, row, v);
    case block_begindefinetemplate: return set_template_array_field(entry, index, row, v);
    default: return false;
  }
}

// Row numbers are read against the string table here, not the numeric one, so the same row number
// may stand for an unrelated word in set_field.
bool set_string(int kind, int entry, int row, const char* text) {
  switch (kind) {
    case block_begindefinecreature: return set_creature_type_string(entry, row, text);
    case block_begindefinefloor: return set_floor_type_string(entry, row, text);
    case block_begindefineterrain: return set_terrain_type_string(entry, row, text);
    case block_begindefineitem: return set_item_type_string(entry, row, text);
    case block_begindefineobject: return set_object_type_string(entry, row, text);
    case block_begindefineability: return set_ability_type_string(entry, row, text);
    case block_begindefinesfx: return set_sfx_type_string(entry, row, text);
    case block_begindefinetemplate: return set_template_string(entry, row, text);
    case block_begindefinescendata: return set_scen_data_string(row, text);
    case block_begindefineprojectile: return set_projectile_type_string(entry, row, text);
    default: return false;
  }
}

// Tells whether a new entry of this kind starts from the previous one and may use import.
// Templates and scenario data do neither.
bool inherits(int kind) {
  return kind != block_none && kind != block_begindefinetemplate && kind != block_begindefinescendata;
}

// Walks one tokenized data script. Every error prints its message with the
// line of the token it names and ends the walk.
struct data_parser {
  // The tokens and the script are borrowed: both have to outlive the walk, and the parser frees
  // neither.
  const script_token* tokens = nullptr;
  int count = 0;
  const ai_script* script = nullptr;
  int pos = 0;
  int kind = block_none;
  // The entry defined last for each kind, or -1 before the first. run fills it, so it must not be
  // read before run has started.
  int last_entry[block_kind_count];
  // Templates are tracked apart from last_entry because a new template does not inherit from the
  // one before it.
  int current_template = -1;

  // Lets the statement code look ahead without testing the length each time: any position at or
  // past count gives a cleared token.
  const script_token& at(int i) const {
    static const script_token end_token{};
    return i < count ? tokens[i] : end_token;
  }
  bool is(int i, int type) const { return at(i).type == type; }

  // A file that stops short is reported at its last real token: the cleared
  // entries that end the list carry no line.
  int line_of(int i) const {
    for (int k = i < count ? i : count - 1; k >= 0; k--)
      if (tokens[k].type != token_end) return tokens[k].line;
    return 0;
  }

  // Returns false in every case, so a caller can print and give up in one statement. The false
  // travels up through statement to run, which stops there.
  bool fail(const char* message, int i) {
    print_formatted_color("Scenario script error: ", message, " in line ", "",
                          int16_t(line_of(i)), ".", message_ordinary);
    return false;
  }

  // Needs an open block: with block_none the index would be -1. The statement methods test for
  // that before calling it.
  int current_entry() const {
    return kind == block_begindefinetemplate ? current_template : last_entry[kind];
  }

  // A definition keyword at pos: `begindefine<kind> N ;` (scenario data
  // takes no number).
  bool definition(int new_kind) {
    // The block stays open until the next definition keyword, since there is no closing word. kind
    // is set before the number is checked, which does no harm because a failure ends the walk.
    kind = new_kind;
    pos++;
    if (new_kind == block_begindefinescendata) return true;
    if (!is(pos, token_number)) return fail("Missing number", pos);
    int n = at(pos).value;
    if (!in_table(n, table_size(new_kind))) return fail("Value out of range", pos);
    if (new_kind == block_begindefinetemplate) {
      current_template = n;
    } else {
      // A new entry starts as a full copy of the one defined before it in this file. After
      // begindefinecreature 4, the statement begindefinecreature 5 copies 4 over 5, so the script
      // need only give the differences. The first entry of a kind has no forerunner and keeps what
      // its table already held.
      if (last_entry[new_kind] >= 0) copy_entry(new_kind, last_entry[new_kind], n);
      last_entry[new_kind] = n;
    }
    // Leaves pos on the token after the number, where run expects the semicolon.
    pos++;
    return true;
  }

  // `word = value ;` after the word at pos; value_at receives the position
  // of the value.
  bool equals_value(int& value_at) {
    // Moves pos past the value on success. A caller therefore has to read the row at pos before
    // calling, and uses value_at afterwards for both the value and the line of an error.
    pos++;
    if (!is(pos, token_assign)) return fail("Missing =", pos);
    pos++;
    if (!is(pos, token_number)) return fail("Missing value", pos);
    value_at = pos++;
    return true;
  }

  bool numeric_statement() {
    if (kind == block_none) return fail("Unexpected variable definer", pos);
    int row = at(pos).value;
    int v;
    if (!equals_value(v)) return false;
    // import is written like a field but copies a whole entry, so it needs handling before
    // set_field, which has no such word.
    if (same(numeric_word(row), "import")) {
      if (!inherits(kind)) return fail("Out of place import command", v);
      int from = at(v).value;
      // The number names an entry of the open block's table.
      if (!in_table(from, table_size(kind))) return fail("Value out of range", v);
      // Overwrites the open entry completely, including fields set earlier in the same block. A
      // script has to put import first and its own changes after it. last_entry[kind] is valid
      // here because definition stored it when the block was opened.
      copy_entry(kind, from, last_entry[kind]);
      return true;
    }
    // An unknown word and a word from another kind of block end in the same message; the setter's
    // false does not tell them apart.
    if (!set_field(kind, current_entry(), row, at(v).value)) return fail("Assignment error", v);
    return true;
  }

  // Reads a word, an index, an equals sign and a value, as in cr_statistic 3 = 5. The index must
  // be a number token of its own and is taken before equals_value moves pos onward.
  bool array_statement() {
    if (kind == block_none) return fail("Unexpected array definer", pos);
    int row = at(pos).value;
    pos++;
    if (!is(pos, token_number)) return fail("Missing array member", pos);
    int index = at(pos).value;
    int v;
    if (!equals_value(v)) return false;
    if (kind != block_begindefinecreature && kind != block_begindefineitem && kind != block_begindefinetemplate)
      return fail("Out of place array definer", v);
    // An index outside the field is refused by the setter like a wrong word.
    if (!set_array_field(kind, current_entry(), index, row, at(v).value))
      return fail("Array assignment error", v);
    return true;
  }

  bool string_statement() {
    if (kind == block_none) return fail("Unexpected string definer", pos);
    int row = at(pos).value;
    pos++;
    if (!is(pos, token_assign)) return fail("Missing =", pos);
    pos++;
    if (!is(pos, token_string_literal)) return fail("Missing string", pos);
    // A string token holds a slot number, not the text. The text is fetched from the script's
    // literals, so both the slot's range and an empty slot are checked first.
    int slot = at(pos).value;
    const char* text = slot >= 0 && slot < script_literal_count ? script->literals[slot] : nullptr;
    if (text == nullptr) {
      print_line("Internal string error 1", message_ordinary);
      return false;
    }
    // pos still stands on the literal here, so the error names its line; it moves on only after
    // the text has been stored.
    if (!set_string(kind, current_entry(), row, text)) return fail("String assignment error", pos);
    pos++;
    return true;
  }

  // Chooses the method by the type of the first token. On success pos has moved forward and rests
  // where the semicolon should be, which keeps the loop in run from standing still.
  bool statement() {
    const script_token& t = at(pos);
    switch (t.type) {
      case token_block_keyword:
        if (t.value == block_beginscenscript) return fail("Extra beginscenscript", pos);
        // The keyword has to lie in the range from creature to projectile, which also keeps kind
        // inside last_entry.
        if (t.value >= block_begindefinecreature && t.value <= block_begindefineprojectile)
          return definition(t.value);
        return fail("Improper block definer", pos);
      case token_data_numeric: return numeric_statement();
      case token_data_array: return array_statement();
      case token_data_string: return string_statement();
      default: return fail("Improper command", pos);
    }
  }

  bool run() {
    // Starts afresh for each file, so the first entry of a kind never inherits from an entry
    // defined in an earlier file.
    for (int& e : last_entry) e = -1;
    // The header is the first statement, checked by the caller.
    pos = 2;
    // Stops at the first end token or at the end of the list, whichever comes first. A file with
    // nothing after its header is valid.
    while (pos < count && !is(pos, token_end)) {
      if (is(pos, token_semicolon)) {  // an empty statement
        pos++;
        continue;
      }
      if (!statement()) return false;
      // Statements leave the semicolon to this check, so extra tokens after a complete statement
      // are caught here too.
      if (!is(pos, token_semicolon)) return fail("Missing semicolon", pos);
      pos++;
    }
    return true;
  }
};

}  // namespace

// Returns true when the whole script was read. After a false the tables may already hold entries
// from the part before the error; nothing is rolled back.
bool parse_scenario_data(ai_script* script) {
  if (script == nullptr || script->script_kind != script_kind_data || script->tokens == nullptr ||
      script->token_count <= 0) {
    print_line("Error: Tried to parse invalid scenario data file.", message_ordinary);
    return false;
  }
  data_parser p;
  p.tokens = script->tokens;
  p.count = script->token_count;
  p.script = script;
  // The header is the block keyword beginscenscript followed by a semicolon, which are tokens 0
  // and 1. A script of one token fails here as well, because at(1) then gives the cleared token.
  if (!(p.is(0, token_block_keyword) && p.at(0).value == block_beginscenscript && p.is(1, token_semicolon))) {
    print_line("Error: Scenario data file bad header.", message_ordinary);
    return false;
  }
  return p.run();
}

void load_scenario_data() {
  // Makes repeated calls cheap and keeps them from writing the file values over the tables again.
  if (scen_data_loaded) return;
  for (const char* name : scenario_data_file_names) {
    // Each file gets a script of its own, which lives for one turn of the loop; the entries keep
    // copies of its texts.
    ai_script* script = new_ai_script();
    if (script == nullptr) {
      print_line("Major Error 1: Couldn't initialize scen data.", message_warning);
      // Leaves the flag unset, so the next call starts again from the first file.
      return;
    }
    // A file that fails to load or tokenize has no token list; the parser
    // then reports it as invalid after the tokenizer's own message.
    tokenize_script(*script, script_kind_data, name);
    parse_scenario_data(script);
    delete_ai_script(script);
  }
  // Set even when a file had errors: the result of each parse is not looked at, later files are
  // still read, and the failed one is not tried again by the next call.
  scen_data_loaded = true;
}

// The tables stay filled and the flag stays set, so a load after this returns at once.
void unload_scenario_data() {}

// Clears the flag but leaves the tables alone. The next load writes over them, and entries or
// fields that the files do not mention keep their present values unless a copy replaces them.
void forget_scenario_data() { scen_data_loaded = false; }
