/*
 * Turns a word of script text into a row number by a linear search of fixed name tables, one table
 * for each class of word. Such a row number is what a token carries as its value, so a name's
 * position is its identity, and side tables for constant values, operator precedence and procedure
 * signatures are indexed by the same row. The public finders differ in the table they hand to one
 * shared search, and some first test the script kind: data fields resolve for kind 0 alone,
 * procedures, location functions and functions with arguments for the other kinds alone. A miss is
 * -1 throughout. The tables are constant, so lookups share no changing state and may run in any
 * order.
 */
#include "script/vocabulary.h"

#include <cstring>

// The row is the token's value, so a name must keep its place: "break" is row 18 because the empty
// rows 13 and 19 are counted like the others, and removing the one at 13 would move it to 17. The
// numbered text words are consecutive, text1 at row 26 up to text8 at row 33. Rows 37 to 39 are
// free for additions.
const vocabulary_row block_keyword_table[40] = {
    "beginscenscript", "begindefinecreature", "begindefinefloor", "begindefineterrain",
    "begindefineitem", "begindefineobject", "begindefineability", "begindefinesfx",
    "begindefinetemplate", "begindefinescendata", "begindefineprojectile", "variables",
    "body", "", "begincreaturescript", "beginzonescript",
    "beginstate", "beginobjectscript", "break", "",
    "begintalkscript", "begintalknode", "personality", "state",
    "nextstate", "condition", "text1", "text2",
    "text3", "text4", "text5", "text6",
    "text7", "text8", "action", "question",
    "code", "", "", "",
};

// The order is fixed by the type keyword token, whose value is read as 0 short, 1 int, 2 string, 3
// location. The array has ten rows but four names; the others are zero-initialised, and the search
// still walks over them.
const vocabulary_row type_keyword_table[10] = {"short", "int", "string", "location"};

// Row n here belongs to row n of named_constant_values, so a name added, moved or removed needs
// the same change there. The 24 names fill rows 0 to 23, which leaves six rows at the end.
const vocabulary_row named_constant_table[30] = {
    "init_state", "dead_state", "start_state", "true", "false", "me",
    "exit_state", "use_state", "door_open_message", "talking_state", "dep_on_sdf", "set_sdf",
    "shop", "set_to_1", "pay", "end_talk", "intro", "unlock_state",
    "door_close_state", "tools_used_state", "base_speed", "mechanics", "leadership", "base_trap_xp",
};
// Read with the row found in named_constant_table: "me" is row 5 and gives -1, "use_state" is row
// 7 and gives 100. Since -1 is a real value here, a failed lookup must be told by the row and not
// by the value. Values repeat, as dead_state, true, exit_state and dep_on_sdf are all 1, so a
// value cannot be turned back into one name.
const int16_t named_constant_values[30] = {
    0, 1, 2, 1, 0, -1, 1, 100, 100, 110, 1, 2,
    3, 4, 5, 6, 7, 101, 102, 103, 24, 21, 20, 20,
};

// The rows must stay 0 if, 1 while, 2 else, the numbers a flow keyword token carries in its value.
const vocabulary_row flow_keyword_table[10] = {"if", "while", "else"};

// Row order ties each operator to its entry in operator_precedence. A single "=" is absent because
// assignment has a token type of its own, and so are the parentheses and the comma.
const vocabulary_row operator_table[20] = {
    "+", "-", "*", "/", "&&", "||", "==", ">", "<", ">=", "<=", "!=", "%",
};
// Parallel to operator_table, and ranked as in C with the larger number binding tighter. In a + b
// * c the "+" is row 0 with 12 and the "*" is row 2 with 13, so the product comes first; "&&" with
// 5 binds tighter than "||" with 4. A new operator needs its number at the same row, since an
// unlisted row reads as 0, below the others.
const int16_t operator_precedence[20] = {12, 12, 13, 13, 5, 4, 9, 10, 10, 10, 10, 9, 13};

// One numbering runs through all the definition kinds, told apart just by the prefix of the name:
// cr_ starts at row 0, fl_ at 27, tr_ at 49, it_ at 81, ob_ at 97, ab_ at 125, sfx_ at 152, proj_
// at 163, tmp_ at 179 and scen_ at 184. "import" sits between them at row 26 without a prefix.
// Inserting a field in the middle would renumber the fields after it, so new ones belong in the
// empty rows from 196 on.
const vocabulary_row data_numeric_field_table[220] = {
    "cr_graphic_template", // 0
    "cr_graphic_sheet", // 1
    "cr_graphic_coloradj", // 2
    "cr_graphic_appearadj", // 3
    "cr_max_health", // 4
    "cr_max_energy", // 5
    "cr_max_essence", // 6
    "cr_bonus_aps", // 7
    "cr_nimbleness", // 8
    "cr_regen_rate", // 9
    "cr_energy_regen_rate", // 10
    "cr_default_attitude", // 11
    "cr_default_strategy", // 12
    "cr_default_courage", // 13
    "cr_default_aggression", // 14
    "cr_walk_speed", // 15
    "cr_max_speed", // 16
    "cr_base_level", // 17
    "cr_size", // 18
    "cr_creature_type", // 19
    "cr_sound_when_slain", // 20
    "cr_effect_when_slain", // 21
    "cr_stain_when_slain", // 22
    "cr_missile_firing_height", // 23
    "cr_multiple_facings", // 24
    "cr_vert_adjust", // 25
    "import", // 26
    "fl_graphic_template", // 27
    "fl_graphic_sheet", // 28
    "fl_graphic_coloradj", // 29
    "fl_graphic_appearadj", // 30
    "fl_graphic_ed_template", // 31
    "fl_graphic_ed_sheet", // 32
    "fl_which_icon", // 33
    "fl_editor_icon", // 34
    "fl_num_anim_steps", // 35
    "fl_block_rect1_top", // 36
    "fl_block_rect1_left", // 37
    "fl_block_rect1_bottom", // 38
    "fl_block_rect1_right", // 39
    "fl_block_rect2_top", // 40
    "fl_block_rect2_left", // 41
    "fl_block_rect2_bottom", // 42
    "fl_block_rect2_right", // 43
    "fl_blockage_type1", // 44
    "fl_blockage_type2", // 45
    "fl_surface_type", // 46
    "fl_shortcut_key", // 47
    "fl_is_set", // 48
    "tr_graphic_template", // 49
    "tr_graphic_sheet", // 50
    "tr_graphic_coloradj", // 51
    "tr_graphic_appearadj", // 52
    "tr_graphic_ed_template", // 53
    "tr_graphic_ed_sheet", // 54
    "tr_editor_icon", // 55
    "tr_first_icon", // 56
    "tr_second_icon", // 57
    "tr_first_icon_offset_x", // 58
    "tr_first_icon_offset_y", // 59
    "tr_second_icon_offset_x", // 60
    "tr_second_icon_offset_y", // 61
    "tr_upper_left_point_x", // 62
    "tr_upper_left_point_y", // 63
    "tr_num_anim_steps", // 64
    "tr_block_rect1_top", // 65
    "tr_block_rect1_left", // 66
    "tr_block_rect1_bottom", // 67
    "tr_block_rect1_right", // 68
    "tr_block_rect2_top", // 69
    "tr_block_rect2_left", // 70
    "tr_block_rect2_bottom", // 71
    "tr_block_rect2_right", // 72
    "tr_blockage_type1", // 73
    "tr_blockage_type2", // 74
    "tr_suppress_floor", // 75
    "tr_surface_type", // 76
    "tr_shortcut_key", // 77
    "tr_terrain_vertical_offset", // 78
    "tr_terrain_trait", // 79
    "tr_light_radius", // 80
    "it_graphic_template", // 81
    "it_graphic_sheet", // 82
    "it_graphic_coloradj", // 83
    "it_graphic_appearadj", // 84
    "it_which_icon_ground", // 85
    "it_which_icon_inven", // 86
    "it_variety", // 87
    "it_protection", // 88
    "it_charges", // 89
    "it_weight", // 90
    "it_ability", // 91
    "it_value", // 92
    "it_level", // 93
    "it_extra_description", // 94
    "it_abil_work_in_pack", // 95
    "it_can_augment", // 96
    "ob_graphic_template", // 97
    "ob_graphic_sheet", // 98
    "ob_graphic_coloradj", // 99
    "ob_graphic_appearadj", // 100
    "ob_base_icon_num", // 101
    "ob_num_anim_steps", // 102
    "ob_which_icon_destroyed", // 103
    "ob_num_anim_steps_destroyed", // 104
    "ob_width", // 105
    "ob_height", // 106
    "ob_blockage_type", // 107
    "ob_block_move_when_destroyed", // 108
    "ob_in_space_offset_x", // 109
    "ob_in_space_offset_y", // 110
    "ob_can_target", // 111
    "ob_start_health", // 112
    "ob_can_interact", // 113
    "ob_sound_when_slain", // 114
    "ob_effect_when_slain", // 115
    "ob_can_use_item_on", // 116
    "ob_part_of_terrain", // 117
    "ob_object_type", // 118
    "ob_light_level", // 119
    "ob_object_trait", // 120
    "ob_anim_in_reverse", // 121
    "ob_glow_type", // 122
    "ob_glow_trans", // 123
    "ob_glow_offset", // 124
    "ab_abil_type", // 125
    "ab_missile_type_fired", // 126
    "ab_num_of_missiles", // 127
    "ab_graphic_type", // 128
    "ab_impact_sfx_effect", // 129
    "ab_number_of_effect", // 130
    "ab_random_effect_shift", // 131
    "ab_energy_cost", // 132
    "ab_essence_cost", // 133
    "ab_stat_ability_linked_to", // 134
    "ab_stat_for_ability_bonus", // 135
    "ab_impact_sound", // 136
    "ab_damage_type", // 137
    "ab_effect_type", // 138
    "ab_effect_base", // 139
    "ab_effect_per_level", // 140
    "ab_status_effect", // 141
    "ab_status_effect_base", // 142
    "ab_status_effect_per_level", // 143
    "ab_stunning_chance", // 144
    "ab_range", // 145
    "ab_missile_short_range", // 146
    "ab_accuracy_adjust", // 147
    "ab_ability_sound", // 148
    "ab_speed", // 149
    "ab_turn_rate", // 150
    "ab_summon_what_char", // 151
    "sfx_graphic_template", // 152
    "sfx_graphic_sheet", // 153
    "sfx_graphic_coloradj", // 154
    "sfx_graphic_appearadj", // 155
    "sfx_particle_type", // 156
    "sfx_particle_movement", // 157
    "sfx_ms_per_step", // 158
    "sfx_sfx_sound", // 159
    "sfx_step_special_thing_on", // 160
    "sfx_sfx_effect", // 161
    "sfx_amount_of_effect", // 162
    "proj_graphic_template", // 163
    "proj_graphic_sheet", // 164
    "proj_graphic_coloradj", // 165
    "proj_speed", // 166
    "proj_draw_type", // 167
    "proj_graphic_type", // 168
    "proj_flight_type", // 169
    "proj_start_height", // 170
    "proj_glowing_nimbus", // 171
    "proj_missile_nimbus", // 172
    "proj_missile_nimbus_num", // 173
    "proj_missile_nimbus_range", // 174
    "proj_translucence", // 175
    "proj_rotation_speed", // 176
    "proj_particle_shedded", // 177
    "proj_shed_chance", // 178
    "tmp_icon_width", // 179
    "tmp_icon_height", // 180
    "tmp_horiz_offset", // 181
    "tmp_invertible_lr", // 182
    "tmp_all_in_one_sheet", // 183
    "scen_abil_for_button_1", // 184
    "scen_abil_for_button_2", // 185
    "scen_abil_for_button_3", // 186
    "scen_abil_for_button_4", // 187
    "scen_abil_for_button_5", // 188
    "scen_abil_for_button_6", // 189
    "scen_abil_for_button_7", // 190
    "scen_abil_for_button_8", // 191
    "scen_choices_start_char_1", // 192
    "scen_choices_start_char_2", // 193
    "scen_choices_start_char_3", // 194
    "scen_choices_start_char_4", // 195
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};

// A separate numbering from the numeric fields: row 0 is cr_statistic here and cr_graphic_template
// there. A row therefore means something only together with its token type, 45 for these and 44
// for the numeric ones. Rows 17 to 39 are free.
const vocabulary_row data_array_field_table[40] = {
    "cr_statistic", // 0
    "cr_resistances", // 1
    "cr_abil_num", // 2
    "cr_abil_level", // 3
    "cr_abil_casting_sound", // 4
    "cr_abil_pose_for_casting", // 5
    "cr_abil_time_per_step", // 6
    "cr_abil_step_of_launch", // 7
    "cr_abil_anim_in_reverse", // 8
    "cr_start_item", // 9
    "cr_start_item_chance", // 10
    "cr_abil_start_level", // 11
    "it_stats_to_affect", // 12
    "it_stats_addition", // 13
    "it_pet_stats_to_affect", // 14
    "it_pet_stats_addition", // 15
    "tmp_num_icons", // 16
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};

// The text fields, again numbered from 0 on their own and marked by token type 46. The rows follow
// the order of the definition kinds, but not one per kind: cr_ and ob_ have a name and a default
// script each, which puts it_name at row 4 and ab_name at row 7.
const vocabulary_row data_string_field_table[20] = {
    "cr_name", // 0
    "cr_default_script", // 1
    "fl_name", // 2
    "tr_name", // 3
    "it_name", // 4
    "ob_name", // 5
    "ob_default_script", // 6
    "ab_name", // 7
    "sfx_name", // 8
    "proj_name", // 9
    "tmp_name", // 10
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};

// The empty rows 15 to 19, 28 and 29 hold later names at their numbers: target_ok must stay row 20
// and get_pc_skill_pts row 30. Location functions share token type 13 with this table but have
// rows of their own, so the token's flag is needed to know which table a row refers to.
const vocabulary_row function_table_no_args[40] = {
    "pc_num", // 0
    "current_unlock_strength", // 1
    "random_party_member", // 2
    "is_group", // 3
    "is_combat", // 4
    "get_crime_level", // 5
    "coins_amount", // 6
    "get_current_tick", // 7
    "current_personality", // 8
    "current_zone", // 9
    "dist_to_pc", // 10
    "am_i_doing_action", // 11
    "my_current_message", // 12
    "my_number", // 13
    "item_used_on_me", // 14
    "",
    "",
    "",
    "",
    "",
    "target_ok", // 20
    "get_target", // 21
    "my_group", // 22
    "my_dist_from_start", // 23
    "friendly_target_ok", // 24
    "who_shot_me", // 25
    "my_ap", // 26
    "get_friend_target", // 27
    "",
    "",
    "get_pc_skill_pts", // 30
    "cutscene_can_proceed", // 31
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};

// Row 59, the last, is in use, so there is no room at the end; the free rows are the gaps 33 to 39
// and 42 to 47. Growing the array also means raising the 60 passed to the search in
// find_function_one_arg, or the added rows would not be found.
const vocabulary_row function_table_one_arg[60] = {
    "char_ok", // 0
    "what_group_in", // 1
    "num_chars_in_group", // 2
    "get_attitude", // 3
    "object_type", // 4
    "creature_type", // 5
    "has_spec_item", // 6
    "get_stat", // 7
    "get_courage", // 8
    "get_strategy", // 9
    "get_aggression", // 10
    "pay_coins", // 11
    "has_item", // 12
    "take_all_of_item", // 13
    "get_level", // 14
    "zone_clear", // 15
    "can_see_char", // 16
    "spawn_creature", // 17
    "creature_on_obj", // 18
    "has_item_equip", // 19
    "get_memory_cell", // 20
    "dist_to_char", // 21
    "get_nearest_char", // 22
    "get_nearest_good_char", // 23
    "get_nearest_evil_char", // 24
    "get_nearest_like_char", // 25
    "get_nearest_hate_char", // 26
    "get_nearest_party_char", // 27
    "summon_creature", // 28
    "get_attack_bonus", // 29
    "party_dist_to_nav", // 30
    "get_essence", // 31
    "get_energy", // 32
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "friends_nearby", // 40
    "enemies_nearby", // 41
    "",
    "",
    "",
    "",
    "",
    "",
    "can_detect_pc", // 48
    "get_summon_level", // 49
    "get_health", // 50
    "get_max_health", // 51
    "num_of_item", // 52
    "get_obj_tool_difficulty", // 53
    "get_obj_num_tools_needed", // 54
    "pc_can_disarm_obj", // 55
    "add_char_to_party", // 56
    "char_in_party", // 57
    "trap_lev_to_xp_lev", // 58
    "random_group_member", // 59
};

// Free rows are 11 to 19 and 23 to 29. The first gap keeps return_to_start at row 20, so filling
// it is harmless to the numbering while closing it is not.
const vocabulary_row function_table_two_args[30] = {
    "get_sdf", // 0
    "char_in_group", // 1
    "get_flag", // 2
    "tick_difference", // 3
    "get_terrain", // 4
    "get_floor", // 5
    "get_char_status", // 6
    "dist_to_nav_point", // 7
    "gf", // 8
    "can_detect_char", // 9
    "party_near_nav", // 10
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "return_to_start", // 20
    "swap_item_to_item", // 21
    "char_can_see_char", // 22
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};

// The names stand in two groups, rows 0 to 2 and rows 20 to 29, and the second reaches the end of
// the array. A further name goes in the gap between them, rows 3 to 19.
const vocabulary_row function_table_three_args[30] = {
    "get_ran", // 0
    "middle_num", // 1
    "last_num", // 2
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "follow_path", // 20
    "approach_char", // 21
    "approach_object", // 22
    "approach_nav_point", // 23
    "move_to_loc", // 24
    "maintain_dist_to_char", // 25
    "flee_char", // 26
    "get_foe_target", // 27
    "get_friendly_target", // 28
    "dist_to_zone_loc", // 29
};

// Kept apart from function_table_no_args although both give type 13 tokens, so the rows overlap:
// my_loc is row 1 here, and current_unlock_strength is row 1 there. is_location_function on the
// token settles which one is meant.
const vocabulary_row location_function_table[30] = {
    "character_loc", // 0
    "my_loc", // 1
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};

// Each row up to 148 has its signature at the same index of procedure_signatures. The empty rows
// 44 to 47 keep change_max_health at 48 in both. Rows 149 to 159 have no signature row, so a name
// put there needs the signature array lengthened as well.
const vocabulary_row procedure_table[160] = {
    "print_num", // 0
    "print_nums", // 1
    "print_str", // 2
    "print_str_color", // 3
    "print_loc", // 4
    "end", // 5
    "set_dialogue_pic", // 6
    "begin_talk_mode", // 7
    "set_spec_item", // 8
    "alter_stat", // 9
    "set_state", // 10
    "run_object_animation", // 11
    "broadcast_char_message", // 12
    "broadcast_object_message", // 13
    "heal_nearby", // 14
    "damage_nearby", // 15
    "run_reverse_object_animation", // 16
    "open_container", // 17
    "close_container", // 18
    "shift_graphic", // 19
    "shift_destroyed_graphic", // 20
    "play_sound", // 21
    "pc_heard_sound", // 22
    "set_terrain_string", // 23
    "set_terrain_string_range", // 24
    "create_text_bubble", // 25
    "drain_charge_of_used_object", // 26
    "set_memory_cell", // 27
    "play_sound_delay", // 28
    "pc_heard_sound_delay", // 29
    "fidget", // 30
    "set_facing", // 31
    "do_attack", // 32
    "set_foe_target", // 33
    "set_friend_target", // 34
    "kill_char", // 35
    "run_char_animation", // 36
    "deduct_ap", // 37
    "end_combat_turn", // 38
    "stop_moving", // 39
    "change_world_map", // 40
    "run_prison", // 41
    "sf", // 42
    "clean_off_particles", // 43
    "",
    "",
    "",
    "",
    "change_max_health", // 48
    "place_particle_num", // 49
    "status_nearby", // 50
    "set_light_level", // 51
    "store_doder_revar", // 52
    "restore_doder_revar", // 53
    "shift_view_to_char", // 54
    "pause", // 55
    "set_view_center", // 56
    "run_a_char_animation", // 57
    "begin_sell_mode", // 58
    "change_level", // 59
    "set_flag", // 60
    "clear_group", // 61
    "add_char_to_group", // 62
    "remove_char_from_group", // 63
    "char_clear_action", // 64
    "kill_object", // 65
    "change_object_type", // 66
    "give_object_message", // 67
    "set_object_icon", // 68
    "set_object_destroyed_icon", // 69
    "give_char_message", // 70
    "set_attitude", // 71
    "set_char_status", // 72
    "set_courage", // 73
    "set_strategy", // 74
    "set_aggression", // 75
    "erase_char", // 76
    "set_name", // 77
    "set_level", // 78
    "alert_char", // 79
    "set_object_blockage", // 80
    "print_big_str", // 81
    "print_big_str_color", // 82
    "run_sparkles_on_char", // 83
    "run_sparkles_on_object", // 84
    "activate_hidden_group", // 85
    "award_party_xp", // 86
    "change_crime_level", // 87
    "set_obj_act_at_dist", // 88
    "toggle_cutscene", // 89
    "add_string", // 90
    "remove_string", // 91
    "clear_strings", // 92
    "bless_char", // 93
    "place_particle", // 94
    "set_resistance", // 95
    "set_summon_level", // 96
    "set_char_unkillable", // 97
    "force_char_status", // 98
    "set_walk_speed", // 99
    "restore_energy_nearby", // 100
    "inc_flag", // 101
    "make_zone_hostile", // 102
    "toggle_quest", // 103
    "change_coins", // 104
    "reward_give", // 105
    "take_item", // 106
    "put_object_on_navpoint", // 107
    "revive_party", // 108
    "begin_shop_mode", // 109
    "set_crime_tolerance", // 110
    "add_range_to_group", // 111
    "clear_zone", // 112
    "set_terrain", // 113
    "set_floor", // 114
    "set_act_at_dist", // 115
    "drop_item", // 116
    "print_named_str", // 117
    "set_items_not_property", // 118
    "heal_char", // 119
    "set_walk_damage", // 120
    "take_num_of_item", // 121
    "nav_point_damage_party", // 122
    "change_pc_skill_pts", // 123
    "turret_heal", // 124
    "restore_energy_char", // 125
    "set_obj_tool_difficulty", // 126
    "show_object_disarm_window", // 127
    "give_char_text_bubble", // 128
    "remove_char_from_party", // 129
    "set_attack_bonus", // 130
    "set_new_abil", // 131
    "spray_missiles", // 132
    "set_boss_level", // 133
    "shoot_projectile", // 134
    "as", // 135
    "rs", // 136
    "particle_nearby", // 137
    "loc_do_damage", // 138
    "damage_char", // 139
    "strip_items_away", // 140
    "create_missile_spiral", // 141
    "activate_hint", // 142
    "talk_no_exit", // 143
    "clear_hints", // 144
    "pacify_nearby", // 145
    "relocate_char", // 146
    "telep_char_to_char", // 147
    "approach_zone_loc", // 148
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};

// Indexed by procedure row. The first five entries describe the arguments in order: 0 a number, as
// in print_num, 1 a location, as in print_loc, 2 a string, as in print_str, and -1 for no
// argument. So begin_shop_mode, {2, 2, 0, 0, 0, 0}, takes two strings and then three numbers. The
// sixth entry is 0 in every row and is no end mark: a row with five arguments holds no -1, so a
// count must stop at five. The element type is signed char because plain char may be unsigned, and
// -1 would then read as 255.
const signed char procedure_signatures[149][6] = {
    {0, -1, -1, -1, -1, 0}, // print_num
    {0, 0, 0, -1, -1, 0}, // print_nums
    {2, -1, -1, -1, -1, 0}, // print_str
    {2, 0, -1, -1, -1, 0}, // print_str_color
    {1, -1, -1, -1, -1, 0}, // print_loc
    {-1, -1, -1, -1, -1, 0}, // end
    {0, -1, -1, -1, -1, 0}, // set_dialogue_pic
    {0, -1, -1, -1, -1, 0}, // begin_talk_mode
    {0, 0, -1, -1, -1, 0}, // set_spec_item
    {0, 0, -1, -1, -1, 0}, // alter_stat
    {0, -1, -1, -1, -1, 0}, // set_state
    {0, 0, 0, -1, -1, 0}, // run_object_animation
    {0, 0, 0, -1, -1, 0}, // broadcast_char_message
    {0, 0, -1, -1, -1, 0}, // broadcast_object_message
    {0, 0, 0, -1, -1, 0}, // heal_nearby
    {0, 0, 0, 0, -1, 0}, // damage_nearby
    {0, 0, -1, -1, -1, 0}, // run_reverse_object_animation
    {-1, -1, -1, -1, -1, 0}, // open_container
    {-1, -1, -1, -1, -1, 0}, // close_container
    {0, -1, -1, -1, -1, 0}, // shift_graphic
    {0, -1, -1, -1, -1, 0}, // shift_destroyed_graphic
    {0, -1, -1, -1, -1, 0}, // play_sound
    {0, -1, -1, -1, -1, 0}, // pc_heard_sound
    {2, -1, -1, -1, -1, 0}, // set_terrain_string
    {2, 0, -1, -1, -1, 0}, // set_terrain_string_range
    {2, -1, -1, -1, -1, 0}, // create_text_bubble
    {-1, -1, -1, -1, -1, 0}, // drain_charge_of_used_object
    {0, 0, -1, -1, -1, 0}, // set_memory_cell
    {0, 0, -1, -1, -1, 0}, // play_sound_delay
    {0, 0, -1, -1, -1, 0}, // pc_heard_sound_delay
    {0, 0, -1, -1, -1, 0}, // fidget
    {0, 0, -1, -1, -1, 0}, // set_facing
    {-1, -1, -1, -1, -1, 0}, // do_attack
    {0, 0, -1, -1, -1, 0}, // set_foe_target
    {0, 0, -1, -1, -1, 0}, // set_friend_target
    {0, 0, -1, -1, -1, 0}, // kill_char
    {0, 0, 0, -1, -1, 0}, // run_char_animation
    {0, -1, -1, -1, -1, 0}, // deduct_ap
    {-1, -1, -1, -1, -1, 0}, // end_combat_turn
    {-1, -1, -1, -1, -1, 0}, // stop_moving
    {0, -1, -1, -1, -1, 0}, // change_world_map
    {-1, -1, -1, -1, -1, 0}, // run_prison
    {0, 0, 0, -1, -1, 0}, // sf
    {0, -1, -1, -1, -1, 0}, // clean_off_particles
    {-1, -1, -1, -1, -1, 0}, // empty row
    {-1, -1, -1, -1, -1, 0}, // empty row
    {-1, -1, -1, -1, -1, 0}, // empty row
    {-1, -1, -1, -1, -1, 0}, // empty row
    {0, 0, -1, -1, -1, 0}, // change_max_health
    {0, 0, 0, 0, -1, 0}, // place_particle_num
    {0, 0, 0, 0, -1, 0}, // status_nearby
    {0, -1, -1, -1, -1, 0}, // set_light_level
    {0, 0, -1, -1, -1, 0}, // store_doder_revar
    {0, 0, -1, -1, -1, 0}, // restore_doder_revar
    {0, -1, -1, -1, -1, 0}, // shift_view_to_char
    {0, -1, -1, -1, -1, 0}, // pause
    {0, 0, -1, -1, -1, 0}, // set_view_center
    {0, 0, 0, 0, -1, 0}, // run_a_char_animation
    {-1, -1, -1, -1, -1, 0}, // begin_sell_mode
    {0, 0, -1, -1, -1, 0}, // change_level
    {0, 0, 0, -1, -1, 0}, // set_flag
    {-1, -1, -1, -1, -1, 0}, // clear_group
    {0, 0, -1, -1, -1, 0}, // add_char_to_group
    {0, 0, -1, -1, -1, 0}, // remove_char_from_group
    {0, -1, -1, -1, -1, 0}, // char_clear_action
    {0, 0, -1, -1, -1, 0}, // kill_object
    {0, 0, -1, -1, -1, 0}, // change_object_type
    {0, 0, -1, -1, -1, 0}, // give_object_message
    {0, 0, -1, -1, -1, 0}, // set_object_icon
    {0, 0, -1, -1, -1, 0}, // set_object_destroyed_icon
    {0, 0, -1, -1, -1, 0}, // give_char_message
    {0, 0, -1, -1, -1, 0}, // set_attitude
    {0, 0, 0, -1, -1, 0}, // set_char_status
    {0, 0, -1, -1, -1, 0}, // set_courage
    {0, 0, -1, -1, -1, 0}, // set_strategy
    {0, 0, -1, -1, -1, 0}, // set_aggression
    {0, -1, -1, -1, -1, 0}, // erase_char
    {0, 2, -1, -1, -1, 0}, // set_name
    {0, 0, -1, -1, -1, 0}, // set_level
    {0, -1, -1, -1, -1, 0}, // alert_char
    {0, 0, -1, -1, -1, 0}, // set_object_blockage
    {2, 0, 2, -1, -1, 0}, // print_big_str
    {2, 0, 2, 0, -1, 0}, // print_big_str_color
    {0, 0, 0, 0, -1, 0}, // run_sparkles_on_char
    {0, 0, 0, 0, -1, 0}, // run_sparkles_on_object
    {0, -1, -1, -1, -1, 0}, // activate_hidden_group
    {0, 0, -1, -1, -1, 0}, // award_party_xp
    {0, -1, -1, -1, -1, 0}, // change_crime_level
    {0, 0, -1, -1, -1, 0}, // set_obj_act_at_dist
    {0, -1, -1, -1, -1, 0}, // toggle_cutscene
    {0, -1, -1, -1, -1, 0}, // add_string
    {0, -1, -1, -1, -1, 0}, // remove_string
    {-1, -1, -1, -1, -1, 0}, // clear_strings
    {0, 0, -1, -1, -1, 0}, // bless_char
    {0, 0, 0, -1, -1, 0}, // place_particle
    {0, 0, 0, -1, -1, 0}, // set_resistance
    {0, 0, -1, -1, -1, 0}, // set_summon_level
    {0, 0, -1, -1, -1, 0}, // set_char_unkillable
    {0, 0, 0, -1, -1, 0}, // force_char_status
    {0, 0, -1, -1, -1, 0}, // set_walk_speed
    {0, 0, 0, 0, -1, 0}, // restore_energy_nearby
    {0, 0, 0, -1, -1, 0}, // inc_flag
    {-1, -1, -1, -1, -1, 0}, // make_zone_hostile
    {0, 0, -1, -1, -1, 0}, // toggle_quest
    {0, -1, -1, -1, -1, 0}, // change_coins
    {0, -1, -1, -1, -1, 0}, // reward_give
    {0, -1, -1, -1, -1, 0}, // take_item
    {0, 0, -1, -1, -1, 0}, // put_object_on_navpoint
    {-1, -1, -1, -1, -1, 0}, // revive_party
    {2, 2, 0, 0, 0, 0}, // begin_shop_mode
    {0, -1, -1, -1, -1, 0}, // set_crime_tolerance
    {0, 0, 0, -1, -1, 0}, // add_range_to_group
    {0, -1, -1, -1, -1, 0}, // clear_zone
    {0, 0, 0, -1, -1, 0}, // set_terrain
    {0, 0, 0, -1, -1, 0}, // set_floor
    {0, 0, -1, -1, -1, 0}, // set_act_at_dist
    {0, -1, -1, -1, -1, 0}, // drop_item
    {0, 2, -1, -1, -1, 0}, // print_named_str
    {-1, -1, -1, -1, -1, 0}, // set_items_not_property
    {0, 0, -1, -1, -1, 0}, // heal_char
    {0, -1, -1, -1, -1, 0}, // set_walk_damage
    {0, 0, -1, -1, -1, 0}, // take_num_of_item
    {0, 0, 0, 0, 0, 0}, // nav_point_damage_party
    {0, -1, -1, -1, -1, 0}, // change_pc_skill_pts
    {-1, -1, -1, -1, -1, 0}, // turret_heal
    {0, 0, -1, -1, -1, 0}, // restore_energy_char
    {0, 0, -1, -1, -1, 0}, // set_obj_tool_difficulty
    {0, 2, -1, -1, -1, 0}, // show_object_disarm_window
    {0, 2, -1, -1, -1, 0}, // give_char_text_bubble
    {0, -1, -1, -1, -1, 0}, // remove_char_from_party
    {0, 0, -1, -1, -1, 0}, // set_attack_bonus
    {0, 0, -1, -1, -1, 0}, // set_new_abil
    {0, 0, 0, -1, -1, 0}, // spray_missiles
    {0, 0, -1, -1, -1, 0}, // set_boss_level
    {0, 0, 0, -1, -1, 0}, // shoot_projectile
    {0, -1, -1, -1, -1, 0}, // as
    {0, -1, -1, -1, -1, 0}, // rs
    {0, 0, 0, 0, 0, 0}, // particle_nearby
    {0, 0, 0, 0, 0, 0}, // loc_do_damage
    {0, 0, 0, -1, -1, 0}, // damage_char
    {0, -1, -1, -1, -1, 0}, // strip_items_away
    {0, 0, 0, 0, -1, 0}, // create_missile_spiral
    {0, -1, -1, -1, -1, 0}, // activate_hint
    {0, -1, -1, -1, -1, 0}, // talk_no_exit
    {-1, -1, -1, -1, -1, 0}, // clear_hints
    {0, 0, -1, -1, -1, 0}, // pacify_nearby
    {0, 0, 0, 0, -1, 0}, // relocate_char
    {0, 0, 0, -1, -1, 0}, // telep_char_to_char
    {0, 0, 0, 0, -1, 0}, // approach_zone_loc
};

namespace {

// Returns the lowest row whose name equals the word exactly, with case significant, or -1. The
// word is a pointer and a length and need not end in a NUL, so it can point straight into the
// script text. The caller must pass the array's true row count, since a pointer no longer carries
// it.
int find_in_table(const vocabulary_row* table, int rows, const char* word, int length) {
  // Rejects an empty word before word[0] is read, and any word of 30 characters or more, whatever
  // the table holds. A table name must therefore be at most 29 characters long to be found;
  // ob_block_move_when_destroyed has 28.
  if (length <= 0 || length >= 30) return -1;
  // The whole table is walked instead of stopping at the first empty row, because several tables
  // have names after a gap, such as target_ok at row 20 behind five empty rows.
  for (int row = 0; row < rows; ++row) {
    // This is read for unlisted rows at the end of a table too, so each row must be readable as a
    // string, an empty one where no name was given.
    const char* name = table[row];
    // Comparing the first character skips most rows cheaply, and also the empty ones, whose first
    // character is NUL. strncmp alone would accept a longer name that begins with the word:
    // "set_terrain", length 11, agrees with row 23, "set_terrain_string", but name[11] is '_', so
    // the search goes on to row 113. That last test must come after strncmp, which has by then
    // shown that the name reaches this far.
    if (name[0] == word[0] && std::strncmp(name, word, length) == 0 && name[length] == 0)
      return row;
  }
  // -1 is the one value that cannot be a row. Row 0 is a valid hit, so callers must test for a
  // negative result and not for zero.
  return -1;
}

// Kind 0 is the data script. The finders below use this test to open the field tables for it and
// to close the procedure, location and argument-taking function tables; every other kind gets the
// reverse.
bool is_data_script(int script_kind) { return script_kind == 0; }

}  // namespace

// Takes no script kind, so a block word resolves to its row in any script, and whether that block
// belongs there is left to the caller. The 40 must equal the size of the table, as must the row
// count in each finder below.
int find_block_keyword(const char* word, int length) {
  return find_in_table(block_keyword_table, 40, word, length);
}
// Outside a data script the table is not searched at all, so a word such as "import" gives -1
// there and stays free for another meaning. In kind 0 it gives row 26.
int find_scen_field(const char* word, int length, int script_kind) {
  return is_data_script(script_kind) ? find_in_table(data_numeric_field_table, 220, word, length) : -1;
}
// A hit tells the caller that the field is an array, since the three field tables share no name:
// "cr_abil_num" gives row 2 here and -1 from find_scen_field.
int find_scen_array_field(const char* word, int length, int script_kind) {
  return is_data_script(script_kind) ? find_in_table(data_array_field_table, 40, word, length) : -1;
}
// "cr_name" gives row 0 in a data script and -1 in any other kind, the same gate as for the other
// two field tables.
int find_scen_string_field(const char* word, int length, int script_kind) {
  return is_data_script(script_kind) ? find_in_table(data_string_field_table, 20, word, length) : -1;
}
// Independent of the script kind. "string" gives 2, while "str" gives -1, as a shortened word is
// no match.
int find_type_keyword(const char* word, int length) {
  return find_in_table(type_keyword_table, 10, word, length);
}
// Gives the row and not the constant itself; the caller takes the value from
// named_constant_values, and only after checking for -1, which would index before the array. For
// "unlock_state" the row is 17 and the value 101.
int find_named_constant(const char* word, int length) {
  return find_in_table(named_constant_table, 30, word, length);
}
// The gate is the reverse of the field finders: "pause" gives -1 in kind 0 and row 55 in another
// kind. A hit is at most 148, since the rows after it are empty, and so it is always a valid index
// into procedure_signatures.
int find_procedure(const char* word, int length, int script_kind) {
  return is_data_script(script_kind) ? -1 : find_in_table(procedure_table, 160, word, length);
}
// Unlike the finders for functions with arguments, this one has no kind test, so "my_ap" gives row
// 26 in a data script as well.
int find_function_no_args(const char* word, int length) {
  return find_in_table(function_table_no_args, 40, word, length);
}
// The row does not say how many arguments the function takes. That is known only from which finder
// matched, so the caller must record it, as the token types 10, 11 and 12 do.
int find_function_one_arg(const char* word, int length, int script_kind) {
  return is_data_script(script_kind) ? -1 : find_in_table(function_table_one_arg, 60, word, length);
}
// Works for any script kind. A caller that finds "else" gets 2; pairing it with an "if" is not
// checked here.
int find_flow_keyword(const char* word, int length) {
  return find_in_table(flow_keyword_table, 10, word, length);
}
// Short names need the exact length like any other: "gf" is row 8, and "get_fl" gives -1 although
// "get_flag" and "get_floor" both begin with it.
int find_function_two_args(const char* word, int length, int script_kind) {
  return is_data_script(script_kind) ? -1 : find_in_table(function_table_two_args, 30, word, length);
}
// "get_ran" gives row 0, a hit that a plain truth test would take for a miss.
int find_function_three_args(const char* word, int length, int script_kind) {
  return is_data_script(script_kind) ? -1 : find_in_table(function_table_three_args, 30, word, length);
}
// A hit must be stored with the token's location flag set, because the bare row would also fit a
// function without arguments.
int find_location_function(const char* word, int length, int script_kind) {
  return is_data_script(script_kind) ? -1 : find_in_table(location_function_table, 30, word, length);
}
// The length decides between an operator and its longer form: at ">=" a length of 2 gives row 9
// and a length of 1 gives ">" at row 7. The caller should therefore try two characters before one.
// A lone "=" or "&" gives -1, since "==" and "&&" have a further character where the word ends.
int find_operator(const char* word, int length) {
  return find_in_table(operator_table, 20, word, length);
}

// For callers that hold a field name as a NUL-terminated string and have no script at hand.
// Passing kind 0 opens the gate, so -1 here means that the name is not a numeric field. The name
// must not be null, as strlen reads it first.
int find_scen_field(const char* name) {
  return find_scen_field(name, static_cast<int>(std::strlen(name)), 0);
}
// As with the numeric form, the fixed kind 0 leaves the name alone to decide: "tmp_num_icons"
// gives 16, and "tmp_icon_width", a numeric field, gives -1.
int find_scen_array_field(const char* name) {
  return find_scen_array_field(name, static_cast<int>(std::strlen(name)), 0);
}
// An empty name has length 0 and gives -1 from the length check, so it cannot match one of the
// empty rows after tmp_name.
int find_scen_string_field(const char* name) {
  return find_scen_string_field(name, static_cast<int>(std::strlen(name)), 0);
}
