// The scenario library: the read-only catalogue of graphic templates,
// creature, floor, terrain, item, object, ability, effect and projectile types.
// Every entry starts as "Unused" with fixed defaults; the three scenario data
// scripts overwrite entries once per run before play begins. Never saved.
#pragma once
#include <cstdint>

#include "core/geometry.h"
#include "platform/windows_types.h"

// Size of every type table except the items', so a type number runs from 0 to 255.
constexpr int scen_type_count = 256;
// Items run from 0 to 499. A loop over item_types that used scen_type_count would leave entries
// 256 to 499 untouched.
constexpr int scen_item_type_count = 500;

// Longest texts the data-script setters store (the fields hold one more).
constexpr int tmp_name_length = 11;
// Each name field is this kind of length plus one byte for the closing zero: 19 letters fill the
// 20 bytes of cr_name.
constexpr int cr_name_length = 19;
// One limit serves both cr_default_script and ob_default_script, so a change here resizes the
// creature and the object records.
constexpr int script_name_text_length = 12;
constexpr int fl_name_length = 12;
constexpr int tr_name_length = 12;
constexpr int it_name_length = 21;
constexpr int ob_name_length = 12;
constexpr int ab_name_length = 19;
// The shortest of the name limits. The default "Unused" takes six letters and a closing zero, so a
// limit below 6 would not compile.
constexpr int sfx_name_length = 8;
constexpr int proj_name_length = 15;

// The picture of a thing. All seven values together name one loaded sheet.
struct graphic_record {
  int16_t template_num = 0;  // graphic template 0..255; negative: no picture
  // Template 3 with sheet 2 gives picture 3 * 10 + 2 + 1000 = 1032. The sheet has to stay within 0
  // to 9 for the number to be unique: template 3 with sheet 12 gives 1042, the same as template 4
  // with sheet 2.
  int16_t sheet = 0;         // negative: no picture; picture template * 10 + sheet + 1000
  int16_t coloradj = 0;      // recolouring flags
  int16_t appearadj = 0;
  int16_t extra_1 = 0;
  int16_t extra_2 = 0;
  int16_t extra_3 = 0;
};

// Puts all seven values at 0. That still names template 0, sheet 0, so graphic_record_unset is
// false afterwards; a record meant to have no picture needs a negative template or sheet.
void clear_graphic_record(graphic_record& graphic);
// One negative number is enough: template -1 with sheet 0 and template 0 with sheet -1 both count
// as no picture.
bool graphic_record_unset(const graphic_record& graphic);

struct graphic_template_record {
  char tmp_name[tmp_name_length + 1] = "Unused";
  int16_t tmp_icon_width = 0;  // pixels of one cell
  int16_t tmp_icon_height = 0;
  // Indexed by the animation kind itself. All ten counts start at 0, so a template left at its
  // defaults has no cells of any kind.
  int16_t tmp_num_icons[10] = {};  // cells of each animation kind 0..9
  int16_t tmp_horiz_offset = 0;
  int16_t tmp_invertible_lr = 0;
  int16_t tmp_all_in_one_sheet = 0;
};

struct attack_slot {
  // This value alone tells whether the slot is in use. The fields below it have ordinary-looking
  // defaults even in an empty slot, so they say nothing until this one has been tested.
  int16_t abil_num = -1;  // -1 empty slot
  int16_t abil_level = 1;
  int16_t casting_sound = -1;
  int16_t pose_for_casting = 2;
  int16_t time_per_step = 1;
  int16_t step_of_launch = 1;
  int16_t anim_in_reverse = 0;
};

struct creature_type_record {
  char cr_name[cr_name_length + 1] = "Unused";
  char cr_default_script[script_name_text_length + 1] = {};
  graphic_record cr_graphic;
  int16_t cr_max_health = 1;
  int16_t cr_max_energy = 0;
  int16_t cr_max_essence = 0;
  // The index is a damage type, and the ten entries match the range 0 to 9 of ab_damage_type. A
  // new damage type would need a longer array here.
  int16_t cr_resistances[10] = {};  // percent by damage type
  int16_t cr_nimbleness = 0;
  int16_t cr_bonus_aps = 0;
  int16_t cr_regen_rate = 1;
  int16_t cr_energy_regen_rate = 1;
  int16_t cr_statistic[100] = {};
  int16_t cr_default_attitude = 0;
  int16_t cr_default_strategy = 0;
  int16_t cr_default_courage = 100;
  int16_t cr_default_aggression = 12;
  int16_t cr_walk_speed = 28;
  int16_t cr_max_speed = 28;
  int16_t cr_base_level = 1;
  // A tile is 256 map units on a side, so the default creature covers a quarter of a tile each
  // way.
  int16_t cr_size[2] = {64, 64};  // width, height in map units
  attack_slot cr_abil[3];
  // No item is -1 and not 0, because 0 is a valid index into item_types.
  int16_t cr_start_item[6] = {-1, -1, -1, -1, -1, -1};
  int16_t cr_start_item_chance[6] = {100, 100, 100, 100, 100, 100};
  int16_t cr_creature_type = 0;
  int16_t cr_sound_when_slain = 110;
  int16_t cr_effect_when_slain = -1;
  int16_t cr_stain_when_slain = 0;
  int16_t cr_missile_firing_height = 0;
  int16_t cr_multiple_facings = 1;
  int16_t cr_vert_adjust = 0;
  int16_t cr_extra_values[10] = {};
};

struct floor_type_record {
  char fl_name[fl_name_length + 1] = "Unused";
  graphic_record fl_graphic;
  graphic_record fl_graphic_ed;
  int16_t fl_which_icon = 0;
  int16_t fl_editor_icon = 0;
  int16_t fl_num_anim_steps = 0;
  RECT fl_block_rect1 = {0, 0, 0, 0};  // map units within the tile
  RECT fl_block_rect2 = {0, 0, 0, 0};
  int16_t fl_blockage_type1 = 1;
  int16_t fl_blockage_type2 = 1;
  int16_t fl_surface_type = 0;
  int16_t fl_shortcut_key = 0;
  int16_t fl_is_set = 1;
  int16_t fl_extra_values[10] = {};
};

struct terrain_type_record {
  char tr_name[tr_name_length + 1] = "Unused";
  graphic_record tr_graphic;
  graphic_record tr_graphic_ed;
  int16_t tr_editor_icon = 0;
  int16_t tr_first_icon = -1;
  int16_t tr_second_icon = -1;
  int16_t tr_first_icon_offset_x = 0;
  int16_t tr_first_icon_offset_y = 0;
  int16_t tr_second_icon_offset_x = 0;
  int16_t tr_second_icon_offset_y = 0;
  int16_t tr_upper_left_point_x = 0;
  int16_t tr_upper_left_point_y = 0;
  int16_t tr_num_anim_steps = 0;
  // In get_terrain_footprint a right edge above 0 is what marks a rectangle as set. The all-zero
  // default therefore stands for the whole tile, and a rectangle whose right edge is 0 or less is
  // passed over whatever its other edges hold.
  RECT tr_block_rect1 = {0, 0, 0, 0};
  // Joined to the first by their bounding box, which can cover more than the two do: {0, 0, 128,
  // 256} and {128, 0, 256, 128} give {0, 0, 256, 256}, although the lower right quarter lies in
  // neither.
  RECT tr_block_rect2 = {0, 0, 0, 0};
  int16_t tr_blockage_type1 = 1;
  int16_t tr_blockage_type2 = 1;
  int16_t tr_suppress_floor = 0;
  int16_t tr_surface_type = 0;
  int16_t tr_shortcut_key = 0;
  int16_t tr_terrain_vertical_offset = 0;  // pixels
  int16_t tr_terrain_trait = 0;
  int16_t tr_light_radius = 0;
  int16_t tr_extra_values[10] = {};
};

struct item_type_record {
  char it_name[it_name_length + 1] = "Unused";
  graphic_record it_graphic;
  int16_t it_which_icon_ground = 0;
  int16_t it_which_icon_inven = 1;
  int16_t it_variety = 0;  // 1..17
  int16_t it_protection = 0;  // percent
  int16_t it_charges = 0;  // above 0: a charged type
  int16_t it_weight = 1;
  int16_t it_level = 1;
  int16_t it_ability = -1;
  int16_t it_value = 0;  // coins
  int16_t it_stats_to_affect[4] = {-1, -1, -1, -1};
  int16_t it_stats_addition[4] = {-1, -1, -1, -1};
  int16_t it_pet_stats_to_affect[4] = {-1, -1, -1, -1};
  int16_t it_pet_stats_addition[4] = {-1, -1, -1, -1};
  int16_t it_abil_work_in_pack = 0;
  int16_t it_extra_description = -1;
  int16_t it_can_augment = 0;
  int16_t it_extra_values[10] = {};
};

struct object_type_record {
  // Doors are a range, so a test for one needs both bounds: 10 and 19 are doors, 9 and 20 are not.
  int16_t ob_object_type = 0;  // class; 10..19 doors
  char ob_name[ob_name_length + 1] = "Unused";
  graphic_record ob_graphic;
  char ob_default_script[script_name_text_length + 1] = {};
  int16_t ob_base_icon_num = 0;
  int16_t ob_num_anim_steps = 1;
  int16_t ob_anim_in_reverse = 0;
  int16_t ob_which_icon_destroyed = 1;
  int16_t ob_num_anim_steps_destroyed = 1;
  int16_t ob_width = 64;  // map units
  int16_t ob_height = 64;
  int16_t ob_blockage_type = 0;
  int16_t ob_block_move_when_destroyed = 0;
  location ob_in_space_offset;
  int16_t ob_can_target = 0;
  int16_t ob_start_health = 10000;
  int16_t ob_can_interact = 0;
  int16_t ob_sound_when_slain = -1;
  int16_t ob_effect_when_slain = 0;
  // This flag and the next are single bytes among 16-bit fields. Together they fill one 16-bit
  // place, which keeps the fields after them aligned without padding.
  uint8_t ob_can_use_item_on = 0;
  uint8_t ob_part_of_terrain = 0;
  int16_t ob_light_level = 0;
  int16_t ob_glow_type = -1;
  int16_t ob_glow_trans = 50;
  int16_t ob_glow_offset = 0;
  int16_t ob_object_trait = 0;
  // Nine values here, against ten in the creature, floor, terrain, item and ability records, so a
  // loop shared with those would run past the end.
  int16_t ob_extra_values[9] = {};
};

struct ability_type_record {
  char ab_name[ab_name_length + 1] = "Unused";
  // get_ability_range_class sorts abilities by this value: -1 gives -1, 0 gives 0, 2 gives 1 and 7
  // gives 2. The default of -1 keeps an unset ability out of all three real classes.
  int16_t ab_abil_type = -1;  // 0 melee, 1-3 missile, 4+ others
  int16_t ab_missile_type_fired = -1;
  int16_t ab_num_of_missiles = 1;
  int16_t ab_graphic_type = -1;
  int16_t ab_impact_sfx_effect = -1;
  int16_t ab_number_of_effect = 1;
  int16_t ab_random_effect_shift = 0;
  int16_t ab_energy_cost = 0;
  int16_t ab_essence_cost = 0;
  int16_t ab_stat_ability_linked_to = -1;
  int16_t ab_stat_for_ability_bonus = -1;
  int16_t ab_impact_sound = -1;
  int16_t ab_damage_type = 0;  // 0..9
  int16_t ab_effect_type = 0;
  int16_t ab_effect_base = 0;
  int16_t ab_effect_per_level = 0;
  int16_t ab_status_effect = -1;
  int16_t ab_status_effect_base = 0;
  int16_t ab_status_effect_per_level = 0;
  int16_t ab_stunning_chance = 40;
  int16_t ab_range = 8;
  int16_t ab_missile_short_range = 0;
  int16_t ab_accuracy_adjust = 50;
  int16_t ab_ability_sound = -1;
  int16_t ab_extra_values[10] = {};
};

struct sfx_type_record {
  char sfx_name[sfx_name_length + 1] = "Unused";
  int16_t sfx_particle_type = -1;
  int16_t sfx_particle_movement = 0;
  graphic_record sfx_graphic;
  int16_t sfx_ms_per_step = 100;
  int16_t sfx_sfx_sound = -1;
  int16_t sfx_step_special_thing_on = -1;
  int16_t sfx_sfx_effect = 0;
  int16_t sfx_amount_of_effect = 1;
};

struct projectile_type_record {
  char proj_name[proj_name_length + 1] = "Unused";
  graphic_record proj_graphic;
  int16_t proj_speed = 100;
  int16_t proj_draw_type = 0;
  int16_t proj_graphic_type = 0;
  int16_t proj_flight_type = 0;
  int16_t proj_start_height = 0;
  int16_t proj_glowing_nimbus = -1;
  int16_t proj_missile_nimbus = -1;
  int16_t proj_missile_nimbus_num = 8;
  int16_t proj_missile_nimbus_range = 4;
  int16_t proj_translucence = 100;  // percent
  int16_t proj_rotation_speed = 0;
  int16_t proj_particle_shedded = -1;
  int16_t proj_shed_chance = 0;  // percent per step
};

// Values for the scenario as a whole. Unlike the type records it has no table and no "Unused" name
// to show that it was left at its defaults.
struct scen_data_record {
  int16_t scen_number = 0;
  location scen_point = {8192, 8192};
  int16_t scen_colour[3] = {31, 31, 31};
  int16_t scen_picture[3] = {131, 132, 136};
  int16_t scen_spare = -1;
  int16_t scen_abil_for_button[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  int16_t scen_choices_start_char[4] = {0, -1, -1, -1};
};

// The tables are plain arrays with no bounds check. A number has to be tested against its table's
// count first, and a -1 that means "none" has to be caught before it is used as an index.
struct scen_library_record {
  graphic_template_record graphic_templates[scen_type_count];
  creature_type_record creature_types[scen_type_count];
  floor_type_record floor_types[scen_type_count];
  terrain_type_record terrain_types[scen_type_count];
  item_type_record item_types[scen_item_type_count];
  scen_data_record scen_data;
};

// The other half of the catalogue, four tables of 256 each. It is a separate object, so resetting
// scen_library leaves it as it was.
struct scen_library_2_record {
  object_type_record object_types[scen_type_count];
  ability_type_record ability_types[scen_type_count];
  sfx_type_record sfx_types[scen_type_count];
  projectile_type_record projectile_types[scen_type_count];
};

extern scen_library_record scen_library;
extern scen_library_2_record scen_library_2;
// Separate from scen_library.scen_data: a reset of that record builds new defaults from the member
// initialisers and does not read this copy.
extern scen_data_record default_scen_data;  // never changed after start-up

// Each sets one entry to its defaults ("Unused").
void init_graphic_template_record(graphic_template_record& record);
// Empties a single slot and leaves the rest of the creature alone. Resetting a whole creature type
// needs no call to it, since a new record brings three empty slots.
void init_attack_slot(attack_slot& slot);
void init_creature_type_record(creature_type_record& record);
void init_floor_type_record(floor_type_record& record);
void init_terrain_type_record(terrain_type_record& record);
void init_item_type_record(item_type_record& record);
void init_object_type_record(object_type_record& record);
void init_ability_type_record(ability_type_record& record);
void init_sfx_type_record(sfx_type_record& record);
void init_projectile_type_record(projectile_type_record& record);
void init_scen_data_record(scen_data_record& record);
// Every entry of both objects back to its defaults.
void construct_scen_library();
// Discards whatever the data scripts stored, so it belongs before them. The two construct
// functions share no data and can run in either order.
void construct_scen_library_2();

// Operations on the records (core/scenario_library.cpp).
RECT get_terrain_footprint(const terrain_type_record& terrain);
// Compares the joined footprint, so it is also true when two smaller rectangles together span the
// tile.
bool has_default_terrain_footprint(const terrain_type_record& terrain);
// Returns -1 for an unset ability, 0 for melee, 1 for missiles and 2 for the other kinds.
int16_t get_ability_range_class(const ability_type_record& ability);
