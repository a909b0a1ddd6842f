/*
 * Checks how scenario data scripts become entries of the scenario tables, from the text to the
 * field that is written. Most tests send text through the tokenizer and parse_scenario_data and
 * then read the tables and the message lines; others call the field setters directly, or load
 * whole folders with load_scenario_data. The tables, the messages and the flag that the data is
 * loaded are global, so the fixture resets them around each test. Exact message lists matter here,
 * because the parser must stop at its first error and name the right line.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/folders.h"
#include "core/scenario_library.h"
#include "script/data_scripts.h"
#include "script/script_instance.h"
#include "script/tokenizer.h"
#include "script/vocabulary.h"
#include "ui/message_area.h"

namespace {

// Opens in binary so that line ends reach the tokenizer byte for byte. A file that can't be opened
// gives an empty string, not an error.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string fixture(const char* name) {
  return read_file(std::string(KV5_SOURCE_DIR "/tests/fixtures/data_scripts/") + name);
}

// Rebuilds both libraries before and after each test, so that entries written by one test can't
// pass for defaults in the next, nor leak into tests of other suites in the same run.
struct data_scripts_fixture : ::testing::Test {
  char saved_folder[folder_path_length] = {};

  void SetUp() override {
    construct_scen_library();
    construct_scen_library_2();
    // Without this, the second test that calls load_scenario_data would read nothing, because
    // loading happens once per run and the flag would still be set from the test before.
    forget_scenario_data();
    clear_message_area();
    next_text_line = 0;
    // The loading tests point this global at other folders; TearDown puts the saved path back.
    std::memcpy(saved_folder, game_files_folder, sizeof saved_folder);
  }
  void TearDown() override {
    construct_scen_library();
    construct_scen_library_2();
    forget_scenario_data();
    std::memcpy(game_files_folder, saved_folder, sizeof saved_folder);
  }

  // Tokenizes the text as a data script and parses it.
  static bool parse(const std::string& text, int16_t kind = script_kind_data) {
    // The script lives only for this call: the parser writes into the global tables, so the tokens
    // can be deleted once the result is taken. The tokenizer's own result isn't checked here; when
    // it fails, the parser finds no tokens and returns false.
    ai_script* s = new_ai_script();
    tokenize_script_text(*s, kind, "test.txt", text.data(), int32_t(text.size()));
    bool ok = parse_scenario_data(s);
    delete_ai_script(s);
    return ok;
  }
  static std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (int i = 0; i < next_text_line; i++) {
      // Printed lines can carry trailing blanks. They are cut off so that a test can compare
      // against the plain text of the message.
      std::string s = text_lines[i];
      while (!s.empty() && s.back() == ' ') s.pop_back();
      out.push_back(s);
    }
    return out;
  }
  // Gives an empty string when nothing was printed, so a missing message shows up as a failed
  // comparison and not as a read past the list.
  static std::string last_message() {
    std::vector<std::string> m = messages();
    return m.empty() ? "" : m.back();
  }

  static creature_type_record& creature(int n) { return scen_library.creature_types[n]; }
  // Setters take the row of a word in the field table, not the word itself, so the direct tests
  // look it up here first.
  static int row_of(const char* word) { return find_scen_field(word); }
};

TEST_F(data_scripts_fixture, each_entry_starts_as_the_previous_one_of_its_kind) {
  creature(3).cr_max_energy = 5;  // the first entry starts from what it holds
  ASSERT_TRUE(parse(fixture("inheritance.txt")));
  EXPECT_TRUE(messages().empty());
  EXPECT_STREQ(creature(3).cr_name, "Rat");
  EXPECT_EQ(creature(3).cr_max_health, 7);
  // The 5 was written straight into the record before parsing, so it shows that the first entry of
  // a kind isn't reset. From here it travels on: creature 7 starts as a copy of creature 3 and
  // holds 5 as well, while its own 9 replaces the copied health.
  EXPECT_EQ(creature(3).cr_max_energy, 5);
  // Creature 7 copies creature 3 whole, name included, across the floors.
  EXPECT_STREQ(creature(7).cr_name, "Rat");
  EXPECT_EQ(creature(7).cr_max_health, 9);
  EXPECT_EQ(creature(7).cr_max_energy, 5);
  // Arrays come along with the copy too, not just the single fields.
  EXPECT_EQ(creature(7).cr_statistic[4], 2);
  EXPECT_EQ(creature(7).cr_abil[1].abil_num, 6);
  EXPECT_EQ(creature(7).cr_abil[0].abil_num, -1);
  EXPECT_STREQ(scen_library.floor_types[10].fl_name, "Mud");
  EXPECT_EQ(scen_library.floor_types[10].fl_block_rect2.bottom, 128);
  // Templates never inherit.
  const graphic_template_record& t2 = scen_library.graphic_templates[2];
  EXPECT_STREQ(t2.tmp_name, "Unused");
  EXPECT_EQ(t2.tmp_icon_width, 0);
  EXPECT_EQ(t2.tmp_icon_height, 20);
  EXPECT_EQ(t2.tmp_num_icons[9], 4);
  // Template 1 has a width of 10 and template 2, defined in the same file, still has 0, which is
  // how the missing inheritance shows.
  EXPECT_EQ(scen_library.graphic_templates[1].tmp_icon_width, 10);
  // Number 4 lies between the two defined creatures. Copying goes from one defined entry to the
  // next defined one and must not fill the numbers in between.
  EXPECT_STREQ(creature(4).cr_name, "Unused");

  // Inheritance never crosses files.
  ASSERT_TRUE(parse("beginscenscript;\nbegindefinecreature 8;\ncr_base_level = 3;\n"));
  // The last creature of the file before had the name Rat and 9 health. Creature 8 shows the
  // defaults instead, so the parser must forget its previous entries when a new file begins.
  EXPECT_STREQ(creature(8).cr_name, "Unused");
  EXPECT_EQ(creature(8).cr_max_health, 1);
  EXPECT_EQ(creature(8).cr_base_level, 3);
}

TEST_F(data_scripts_fixture, import_copies_an_entry_of_the_open_kind) {
  ASSERT_TRUE(parse(fixture("import.txt")));
  EXPECT_TRUE(messages().empty());
  const terrain_type_record& t9 = scen_library.terrain_types[9];
  EXPECT_STREQ(t9.tr_name, "Rock");
  EXPECT_EQ(t9.tr_block_rect1.right, 200);
  EXPECT_EQ(t9.tr_light_radius, 0);  // overwritten by the import
  // Terrain 4, the source, has -1 here, so this 2 can only have been set after the import. An
  // import replaces the whole entry at the point where it stands: what was assigned earlier is
  // lost, and what follows it is kept.
  EXPECT_EQ(t9.tr_first_icon, 2);
  EXPECT_EQ(scen_library.terrain_types[4].tr_first_icon, -1);
  // Item 499, the last of the table, is a valid import.
  EXPECT_STREQ(scen_library.item_types[20].it_name, "Unused");
  EXPECT_EQ(scen_library.item_types[20].it_value, 5);
}

TEST_F(data_scripts_fixture, setters_round_clamp_cut_and_widen) {
  ASSERT_TRUE(parse(fixture("setters.txt")));
  EXPECT_TRUE(messages().empty());
  // Element 0 only fills the place, so that sizes[n] belongs to creature n. Each script value is
  // brought to one of the footprints 64, 128 or 256, and the one word cr_size sets both sides of
  // the square.
  const int16_t sizes[6] = {0, 64, 256, 64, 64, 128};
  for (int n = 1; n <= 5; n++) {
    EXPECT_EQ(creature(n).cr_size[0], sizes[n]) << n;
    EXPECT_EQ(creature(n).cr_size[1], sizes[n]) << n;
  }
  const creature_type_record& c5 = creature(5);
  // Names are cut to fit their field with room for the closing zero: 19 characters are kept here,
  // and the rest of the text is dropped without a message.
  EXPECT_STREQ(c5.cr_name, "A name far longer t");
  EXPECT_STREQ(c5.cr_default_script, "scriptname12");
  EXPECT_EQ(c5.cr_graphic.appearadj, 3);
  EXPECT_EQ(c5.cr_resistances[9], 50);
  EXPECT_EQ(c5.cr_start_item_chance[5], 20);
  EXPECT_EQ(c5.cr_abil[2].anim_in_reverse, 1);
  EXPECT_EQ(c5.cr_abil[1].anim_in_reverse, 0);

  const object_type_record& o = scen_library_2.object_types[6];
  EXPECT_EQ(o.ob_width, 128);
  EXPECT_EQ(o.ob_height, 64);
  // The field holds one byte, so 300 keeps 300 - 256 = 44. The parser accepts such a value without
  // complaint.
  EXPECT_EQ(o.ob_can_use_item_on, 44);  // the low byte of 300
  EXPECT_EQ(o.ob_part_of_terrain, 255);
  // Offsets and rectangle edges keep their sign, unlike the byte fields above.
  EXPECT_EQ(o.ob_in_space_offset.x, -7);
  EXPECT_STREQ(o.ob_default_script, "doorscript12");
  EXPECT_STREQ(o.ob_name, "Twelve chars");

  const floor_type_record& f = scen_library.floor_types[7];
  EXPECT_EQ(f.fl_block_rect1.right, -5);
  // The editor's picture and the one used in play are separate records with similar words;
  // different sheet numbers prove that neither word writes into the other's record.
  EXPECT_EQ(f.fl_graphic_ed.sheet, 4);
  EXPECT_EQ(f.fl_graphic.sheet, 2);

  EXPECT_STREQ(scen_library.item_types[499].it_name, "Twenty-five character");
  EXPECT_EQ(scen_library.item_types[499].it_pet_stats_addition[3], 12);
  EXPECT_STREQ(scen_library_2.sfx_types[8].sfx_name, "Sparklin");
  EXPECT_EQ(scen_library_2.projectile_types[9].proj_graphic.coloradj, 5);
  EXPECT_STREQ(scen_library_2.projectile_types[9].proj_name, "Sixteen letters");
  EXPECT_STREQ(scen_library.graphic_templates[10].tmp_name, "Twelve char");

  // The scenario-data block borrows projectile words.
  const scen_data_record& d = scen_library.scen_data;
  EXPECT_EQ(d.scen_number, 4);
  EXPECT_EQ(d.scen_point.x, 100);
  EXPECT_EQ(d.scen_point.y, -300);
  EXPECT_EQ(d.scen_colour[1], 12);
  EXPECT_EQ(d.scen_picture[2], 140);
  EXPECT_EQ(d.scen_abil_for_button[2], 7);
  EXPECT_EQ(d.scen_choices_start_char[3], 2);
  // Both blocks accept proj_speed, so the same word must go to whichever block is open. The 100
  // belongs to projectile 9 and would have changed if the block had written through to the
  // projectile table.
  EXPECT_EQ(scen_library_2.projectile_types[9].proj_speed, 100);  // untouched by the block
}

TEST_F(data_scripts_fixture, setters_refuse_other_blocks_words_and_bad_numbers) {
  // The setters return whether they wrote. A word that exists but belongs to another block is
  // refused in the same way as a row or entry number out of range, and the parser turns that
  // refusal into its error message.
  EXPECT_TRUE(set_creature_type_field(1, row_of("cr_max_health"), 5));
  EXPECT_EQ(creature(1).cr_max_health, 5);
  EXPECT_FALSE(set_item_type_field(1, row_of("cr_max_health"), 5));
  EXPECT_FALSE(set_ability_type_field(1, row_of("ab_speed"), 5));
  // import is a word of the same table, but it copies a whole entry and is dealt with by the
  // parser, so no single-field setter may accept it.
  EXPECT_FALSE(set_creature_type_field(1, row_of("import"), 5));
  EXPECT_FALSE(set_creature_type_field(1, -1, 5));
  EXPECT_FALSE(set_creature_type_field(1, 5000, 5));
  // 256 is one past the last creature and 500 one past the last item. The tables differ in length,
  // so each setter has to check against its own.
  EXPECT_FALSE(set_creature_type_field(256, row_of("cr_max_health"), 5));
  EXPECT_FALSE(set_item_type_field(500, row_of("it_value"), 5));
  EXPECT_TRUE(set_item_type_field(499, row_of("it_value"), 5));
  EXPECT_FALSE(set_projectile_type_field(1, row_of("proj_graphic_appearadj"), 5));
  // The scenario-data block takes just some of the projectile words: proj_speed is among them,
  // proj_glowing_nimbus isn't.
  EXPECT_TRUE(set_scen_data_field(row_of("proj_speed"), 9));
  EXPECT_FALSE(set_scen_data_field(row_of("proj_glowing_nimbus"), 9));

  const int stat = find_scen_array_field("cr_statistic");
  // cr_statistic has 100 elements, so 99 is the last good index, while 100 and -1 must be refused
  // before anything is written.
  EXPECT_TRUE(set_creature_type_array_field(1, 99, stat, 3));
  EXPECT_FALSE(set_creature_type_array_field(1, 100, stat, 3));
  EXPECT_FALSE(set_creature_type_array_field(1, -1, stat, 3));
  // This word is in the array table, but no block has a place for it, so even index 0 is refused.
  EXPECT_FALSE(set_creature_type_array_field(1, 0, find_scen_array_field("cr_abil_start_level"), 3));
  EXPECT_FALSE(set_item_type_array_field(1, 4, find_scen_array_field("it_stats_addition"), 3));
  EXPECT_FALSE(set_template_array_field(1, 10, find_scen_array_field("tmp_num_icons"), 3));
  EXPECT_EQ(creature(2).cr_statistic[0], 0);  // a refused index wrote nowhere

  EXPECT_TRUE(set_creature_type_string(1, find_scen_string_field("cr_name"), "Bat"));
  EXPECT_STREQ(creature(1).cr_name, "Bat");
  EXPECT_FALSE(set_floor_type_string(1, find_scen_string_field("cr_name"), "Bat"));
  // The scenario-data block has no string fields, so its setter refuses the word.
  EXPECT_FALSE(set_scen_data_string(find_scen_string_field("cr_name"), "Bat"));
}

// Every word of the three field tables against every block: a block takes
// exactly its own words, and each word it takes writes into the entry named.
TEST_F(data_scripts_fixture, each_block_takes_exactly_its_own_words) {
  // One row for each kind of block: its setter, the record that setter writes when given entry 5,
  // and the words it should accept. The size lets the test compare the record byte by byte without
  // knowing its fields.
  struct block_words {
    const char* block;
    bool (*set)(int entry, int row, int16_t value);
    const void* entry;  // entry 5 of the block's table
    size_t size;
    const char* words;  // blank-separated
  };
  const block_words blocks[] = {
      {"creature", set_creature_type_field, &creature(5), sizeof(creature_type_record),
       "cr_graphic_template cr_graphic_sheet cr_graphic_coloradj cr_graphic_appearadj "
       "cr_max_health cr_max_energy cr_max_essence cr_bonus_aps cr_nimbleness cr_regen_rate "
       "cr_energy_regen_rate cr_default_attitude cr_default_strategy cr_default_courage "
       "cr_default_aggression cr_walk_speed cr_max_speed cr_base_level cr_size cr_creature_type "
       "cr_sound_when_slain cr_effect_when_slain cr_stain_when_slain cr_missile_firing_height "
       "cr_multiple_facings cr_vert_adjust"},
      {"floor", set_floor_type_field, &scen_library.floor_types[5], sizeof(floor_type_record),
       "fl_graphic_template fl_graphic_sheet fl_graphic_coloradj fl_graphic_appearadj "
       "fl_graphic_ed_template fl_graphic_ed_sheet fl_which_icon fl_editor_icon fl_num_anim_steps "
       "fl_block_rect1_top fl_block_rect1_left fl_block_rect1_bottom fl_block_rect1_right "
       "fl_block_rect2_top fl_block_rect2_left fl_block_rect2_bottom fl_block_rect2_right "
       "fl_blockage_type1 fl_blockage_type2 fl_surface_type fl_shortcut_key fl_is_set"},
      {"terrain", set_terrain_type_field, &scen_library.terrain_types[5],
       sizeof(terrain_type_record),
       "tr_graphic_template tr_graphic_sheet tr_graphic_coloradj tr_graphic_appearadj "
       "tr_graphic_ed_template tr_graphic_ed_sheet tr_editor_icon tr_first_icon tr_second_icon "
       "tr_first_icon_offset_x tr_first_icon_offset_y tr_second_icon_offset_x "
       "tr_second_icon_offset_y tr_upper_left_point_x tr_upper_left_point_y tr_num_anim_steps "
       "tr_block_rect1_top tr_block_rect1_left tr_block_rect1_bottom tr_block_rect1_right "
       "tr_block_rect2_top tr_block_rect2_left tr_block_rect2_bottom tr_block_rect2_right "
       "tr_blockage_type1 tr_blockage_type2 tr_suppress_floor tr_surface_type tr_shortcut_key "
       "tr_terrain_vertical_offset tr_terrain_trait tr_light_radius"},
      {"item", set_item_type_field, &scen_library.item_types[5], sizeof(item_type_record),
       "it_graphic_template it_graphic_sheet it_graphic_coloradj it_graphic_appearadj "
       "it_which_icon_ground it_which_icon_inven it_variety it_protection it_charges it_weight "
       "it_ability it_value it_level it_extra_description it_abil_work_in_pack it_can_augment"},
      {"object", set_object_type_field, &scen_library_2.object_types[5],
       sizeof(object_type_record),
       "ob_graphic_template ob_graphic_sheet ob_graphic_coloradj ob_graphic_appearadj "
       "ob_base_icon_num ob_num_anim_steps ob_which_icon_destroyed ob_num_anim_steps_destroyed "
       "ob_width ob_height ob_blockage_type ob_block_move_when_destroyed ob_in_space_offset_x "
       "ob_in_space_offset_y ob_can_target ob_start_health ob_can_interact ob_sound_when_slain "
       "ob_effect_when_slain ob_can_use_item_on ob_part_of_terrain ob_object_type "
       "ob_light_level ob_object_trait ob_anim_in_reverse ob_glow_type ob_glow_trans "
       "ob_glow_offset"},
      {"ability", set_ability_type_field, &scen_library_2.ability_types[5],
       sizeof(ability_type_record),
       "ab_abil_type ab_missile_type_fired ab_num_of_missiles ab_graphic_type "
       "ab_impact_sfx_effect ab_number_of_effect ab_random_effect_shift ab_energy_cost "
       "ab_essence_cost ab_stat_ability_linked_to ab_stat_for_ability_bonus ab_impact_sound "
       "ab_damage_type ab_effect_type ab_effect_base ab_effect_per_level ab_status_effect "
       "ab_status_effect_base ab_status_effect_per_level ab_stunning_chance ab_range "
       "ab_missile_short_range ab_accuracy_adjust ab_ability_sound"},
      {"sfx", set_sfx_type_field, &scen_library_2.sfx_types[5], sizeof(sfx_type_record),
       "sfx_graphic_template sfx_graphic_sheet sfx_graphic_coloradj sfx_graphic_appearadj "
       "sfx_particle_type sfx_particle_movement sfx_ms_per_step sfx_sfx_sound "
       "sfx_step_special_thing_on sfx_sfx_effect sfx_amount_of_effect"},
      {"projectile", set_projectile_type_field, &scen_library_2.projectile_types[5],
       sizeof(projectile_type_record),
       "proj_graphic_template proj_graphic_sheet proj_graphic_coloradj proj_speed "
       "proj_draw_type proj_graphic_type proj_flight_type proj_start_height proj_glowing_nimbus "
       "proj_missile_nimbus proj_missile_nimbus_num proj_missile_nimbus_range proj_translucence "
       "proj_rotation_speed proj_particle_shedded proj_shed_chance"},
      {"template", set_template_field, &scen_library.graphic_templates[5],
       sizeof(graphic_template_record),
       "tmp_icon_width tmp_icon_height tmp_horiz_offset tmp_invertible_lr tmp_all_in_one_sheet"},
      {"scenario data", [](int, int row, int16_t v) { return set_scen_data_field(row, v); },
       &scen_library.scen_data, sizeof(scen_data_record),
       "scen_abil_for_button_1 scen_abil_for_button_2 scen_abil_for_button_3 "
       "scen_abil_for_button_4 scen_abil_for_button_5 scen_abil_for_button_6 "
       "scen_abil_for_button_7 scen_abil_for_button_8 scen_choices_start_char_1 "
       "scen_choices_start_char_2 scen_choices_start_char_3 scen_choices_start_char_4 "
       "proj_graphic_coloradj proj_speed proj_draw_type proj_graphic_type proj_flight_type "
       "proj_start_height proj_missile_nimbus proj_missile_nimbus_num "
       "proj_missile_nimbus_range"},
  };
  // Compares whole words. A plain substring search would find proj_missile_nimbus inside
  // proj_missile_nimbus_num and so accept a word that isn't listed.
  auto listed = [](const char* words, const char* word) {
    std::istringstream in(words);
    std::string w;
    while (in >> w)
      if (w == word) return true;
    return false;
  };
  for (int row = 0; row < 220; row++) {
    const char* word = data_numeric_field_table[row];
    // Blank rows hold no word, and import belongs to the parser.
    if (word[0] == 0 || std::strcmp(word, "import") == 0) continue;
    bool any = false;
    for (const block_words& b : blocks) {
      // Keeps the bytes from before the call, so that a setter which returns true without writing,
      // or writes although it returns false, is caught as well.
      std::vector<unsigned char> before(b.size);
      std::memcpy(before.data(), b.entry, b.size);
      // 200 differs from every default, also once rounded to a footprint.
      bool accepted = b.set(5, row, 200);
      EXPECT_EQ(accepted, listed(b.words, word)) << b.block << " " << word;
      // Entry 5 isn't reset between words, so each accepted word must change a byte that doesn't
      // yet hold the 200. If two words of a block wrote to the same field, the second would change
      // nothing and fail here.
      EXPECT_EQ(std::memcmp(before.data(), b.entry, b.size) != 0, accepted)
          << b.block << " " << word;
      any = any || accepted;
    }
    // Three ability words are in the table but no block accepts them. They are named here, so any
    // other word that lost its place would fail the check below.
    bool unclaimed = std::strcmp(word, "ab_speed") == 0 || std::strcmp(word, "ab_turn_rate") == 0 ||
                     std::strcmp(word, "ab_summon_what_char") == 0;
    EXPECT_EQ(any, !unclaimed) << word;
  }

  // The same idea for arrays, with the element count written after a colon: cr_start_item:6 means
  // indexes 0 to 5.
  struct array_words {
    const char* block;
    bool (*set)(int entry, int index, int row, int16_t value);
    const char* words;  // word:elements
  };
  const array_words arrays[] = {
      {"creature", set_creature_type_array_field,
       "cr_statistic:100 cr_resistances:10 cr_abil_num:3 cr_abil_level:3 "
       "cr_abil_casting_sound:3 cr_abil_pose_for_casting:3 cr_abil_time_per_step:3 "
       "cr_abil_step_of_launch:3 cr_abil_anim_in_reverse:3 cr_start_item:6 "
       "cr_start_item_chance:6"},
      {"item", set_item_type_array_field,
       "it_stats_to_affect:4 it_stats_addition:4 it_pet_stats_to_affect:4 "
       "it_pet_stats_addition:4"},
      {"template", set_template_array_field, "tmp_num_icons:10"},
  };
  for (int row = 0; row < 40; row++) {
    const char* word = data_array_field_table[row];
    if (word[0] == 0) continue;
    for (const array_words& a : arrays) {
      int elements = 0;
      std::istringstream in(a.words);
      std::string w;
      while (in >> w)
        if (w.substr(0, w.find(':')) == word) elements = std::stoi(w.substr(w.find(':') + 1));
      EXPECT_EQ(a.set(5, 0, row, 1), elements > 0) << a.block << " " << word;
      if (elements == 0) continue;
      // The last index must pass and the one after it must fail, so the setter's limit is tied to
      // the count from both sides.
      EXPECT_TRUE(a.set(5, elements - 1, row, 1)) << word;
      EXPECT_FALSE(a.set(5, elements, row, 1)) << word;
    }
  }

  // The string words, each with the longest text it keeps.
  const char* long_text = "abcdefghijklmnopqrstuvwxyz0123456789";
  const struct {
    const char* word;
    bool (*set)(int entry, int row, const char* text);
    const char* field;
    size_t limit;
  } strings[] = {
      {"cr_name", set_creature_type_string, creature(5).cr_name, 19},
      {"cr_default_script", set_creature_type_string, creature(5).cr_default_script, 12},
      {"fl_name", set_floor_type_string, scen_library.floor_types[5].fl_name, 12},
      {"tr_name", set_terrain_type_string, scen_library.terrain_types[5].tr_name, 12},
      {"it_name", set_item_type_string, scen_library.item_types[5].it_name, 21},
      {"ob_name", set_object_type_string, scen_library_2.object_types[5].ob_name, 12},
      {"ob_default_script", set_object_type_string, scen_library_2.object_types[5].ob_default_script,
       12},
      {"ab_name", set_ability_type_string, scen_library_2.ability_types[5].ab_name, 19},
      {"sfx_name", set_sfx_type_string, scen_library_2.sfx_types[5].sfx_name, 8},
      {"proj_name", set_projectile_type_string, scen_library_2.projectile_types[5].proj_name, 15},
      {"tmp_name", set_template_string, scen_library.graphic_templates[5].tmp_name, 11},
  };
  for (int row = 0; row < 20; row++) {
    const char* word = data_string_field_table[row];
    if (word[0] == 0) continue;
    EXPECT_FALSE(set_scen_data_string(row, "x")) << word;
    for (const auto& s : strings) {
      // A setter takes the words of its own block, which may be two.
      bool of_block = false;
      // cr_name and cr_default_script share one setter, so it accepts both words. Rows with the
      // same setter are therefore counted as one block.
      for (const auto& other : strings)
        if (other.set == s.set && std::strcmp(other.word, word) == 0) of_block = true;
      EXPECT_EQ(s.set(5, row, long_text), of_block) << s.word << " " << word;
      if (std::strcmp(s.word, word) == 0) {
        // The field must hold exactly the first characters up to its limit: sfx_name, with a limit
        // of 8, becomes abcdefgh. A shorter or longer result would fail.
        EXPECT_EQ(std::string(s.field), std::string(long_text, s.limit)) << word;
      }
    }
  }
}

TEST_F(data_scripts_fixture, each_error_names_its_line_and_stops_the_file) {
  const struct {
    const char* body;  // after the header line
    const char* message;
  } rows[] = {
      {"beginscenscript;", "Extra beginscenscript in line 2."},
      {"begindefinecreature\n;", "Missing number in line 3."},
      {"begindefinefloor 256;", "Value out of range in line 2."},
      {"begindefineitem\n500;", "Value out of range in line 3."},
      {"begindefinesfx -1;", "Value out of range in line 2."},
      {"begincreaturescript;", "Improper block definer in line 2."},
      {"cr_max_health = 5;", "Unexpected variable definer in line 2."},
      {"begindefinecreature 1;\ncr_max_health\n5;", "Missing = in line 4."},
      {"begindefinecreature 1;\ncr_max_health =\n;", "Missing value in line 4."},
      {"begindefinetemplate 1;\nimport =\n2;", "Out of place import command in line 4."},
      {"begindefinescendata;\nimport = 2;", "Out of place import command in line 3."},
      {"begindefinecreature 1;\nit_value =\n3;", "Assignment error in line 4."},
      {"begindefineability 1;\nab_speed = 3;", "Assignment error in line 3."},
      {"begindefineitem 1;\ncr_max_health = 3;", "Assignment error in line 3."},
      {"cr_statistic 3 = 1;", "Unexpected array definer in line 2."},
      {"begindefinecreature 1;\ncr_statistic\n= 1;", "Missing array member in line 4."},
      {"begindefinecreature 1;\ncr_statistic 1\n1;", "Missing = in line 4."},
      {"begindefinefloor 1;\ncr_statistic 3 =\n1;", "Out of place array definer in line 4."},
      {"begindefineitem 1;\ncr_statistic 3 = 1;", "Array assignment error in line 3."},
      {"begindefinecreature 1;\ncr_abil_start_level 0 = 1;", "Array assignment error in line 3."},
      {"cr_name = \"Bat\";", "Unexpected string definer in line 2."},
      {"begindefinecreature 1;\ncr_name\n\"Bat\";", "Missing = in line 4."},
      {"begindefinecreature 1;\ncr_name = 5;", "Missing string in line 3."},
      {"begindefinecreature 1;\nit_name =\n\"Bat\";", "String assignment error in line 4."},
      {"begindefinescendata;\ncr_name = \"Bat\";", "String assignment error in line 3."},
      {"begindefinecreature 1\ncr_max_health = 5;", "Missing semicolon in line 3."},
      {"begindefinecreature 1;\ncr_max_health = 5 6;", "Missing semicolon in line 3."},
      {"begindefinecreature 1;\n5;", "Improper command in line 3."},
      {"begindefinecreature 1;\n=;", "Improper command in line 3."},
      // Indexes and import numbers outside their tables.
      {"begindefinecreature 1;\ncr_statistic 100 = 1;", "Array assignment error in line 3."},
      {"begindefinecreature 1;\ncr_abil_num 3 = 1;", "Array assignment error in line 3."},
      {"begindefinecreature 1;\ncr_start_item -1 = 1;", "Array assignment error in line 3."},
      {"begindefinetemplate 1;\ntmp_num_icons 10 = 1;", "Array assignment error in line 3."},
      {"begindefinecreature 1;\nimport = 256;", "Value out of range in line 3."},
      {"begindefineitem 1;\nimport = 500;", "Value out of range in line 3."},
      {"begindefineobject 1;\nimport = -1;", "Value out of range in line 3."},
  };
  for (const auto& r : rows) {
    clear_message_area();
    next_text_line = 0;
    // A correct block follows each faulty body, so there is always more text that a parser could
    // go on with after the error.
    std::string text = std::string("beginscenscript;\n") + r.body + "\nbegindefinecreature 9;\n";
    EXPECT_FALSE(parse(text)) << r.body;
    // Compares the whole list, not just its last line, so a second message caused by reading on
    // would fail the test.
    EXPECT_EQ(messages(),
              std::vector<std::string>{std::string("Scenario script error: ") + r.message})
        << r.body;
    EXPECT_EQ(text_line_kinds[0], message_ordinary);
  }
  // Nothing after an error is read; what came before stays.
  EXPECT_FALSE(parse("beginscenscript;\nbegindefinecreature 2;\ncr_max_health = 4;\n"
                     "cr_max_energy 3;\ncr_max_essence = 5;\n"));
  EXPECT_EQ(creature(2).cr_max_health, 4);
  EXPECT_EQ(creature(2).cr_max_essence, 0);
}

TEST_F(data_scripts_fixture, a_file_that_stops_short_names_its_last_line) {
  const struct {
    const char* text;
    const char* message;
  } rows[] = {
      {"beginscenscript;\nbegindefinecreature 1;\ncr_max_health = 5", "Missing semicolon in line 3."},
      {"beginscenscript;\nbegindefinecreature 1;\ncr_max_health =", "Missing value in line 3."},
      {"beginscenscript;\nbegindefinecreature 1;\n\ncr_max_health\n", "Missing = in line 4."},
  };
  for (const auto& r : rows) {
    clear_message_area();
    next_text_line = 0;
    EXPECT_FALSE(parse(r.text)) << r.text;
    EXPECT_EQ(messages(),
              std::vector<std::string>{std::string("Scenario script error: ") + r.message})
        << r.text;
  }
}

TEST_F(data_scripts_fixture, a_literal_without_text_stops_the_file) {
  // A token list built by hand: `cr_name = <literal>;` whose literal slot
  // holds no text, or lies outside the slots.
  for (int16_t slot : {int16_t(0), int16_t(script_literal_count), int16_t(-1)}) {
    clear_message_area();
    next_text_line = 0;
    // What value means depends on the type: which block for a block keyword, the row in the field
    // table for a data word, the number itself for a number, and the slot for a string literal.
    auto token = [](uint8_t type, int16_t value, int32_t line) {
      script_token t;
      t.type = type;
      t.value = value;
      t.line = line;
      return t;
    };
    script_token tokens[] = {
        token(token_block_keyword, block_beginscenscript, 1),
        token(token_semicolon, 0, 1),
        token(token_block_keyword, block_begindefinecreature, 2),
        token(token_number, 1, 2),
        token(token_semicolon, 0, 2),
        token(token_data_string, int16_t(find_scen_string_field("cr_name")), 3),
        token(token_assign, 0, 3),
        token(token_string_literal, slot, 3),
        token(token_semicolon, 0, 3),
        token(token_data_numeric, int16_t(row_of("cr_max_health")), 4),
        token(token_assign, 0, 4),
        token(token_number, 9, 4),
        token(token_semicolon, 0, 4),
        token(token_end, 0, 5),
    };
    ai_script s;
    construct_ai_script(s);
    s.script_kind = script_kind_data;
    // The script borrows an array that belongs to the test, so it is set up in place with
    // construct_ai_script and isn't handed to delete_ai_script as in parse().
    s.tokens = tokens;
    // All 14 tokens count, including the closing token_end.
    s.token_count = int32_t(sizeof tokens / sizeof tokens[0]);
    EXPECT_FALSE(parse_scenario_data(&s)) << slot;
    EXPECT_EQ(messages(), std::vector<std::string>{"Internal string error 1"}) << slot;
    EXPECT_STREQ(creature(1).cr_name, "Unused");
    EXPECT_EQ(creature(1).cr_max_health, 1);
  }
}

TEST_F(data_scripts_fixture, a_cr_lf_file_names_its_lines_as_an_editor_does) {
  // The demo's files end their lines in CR LF; a comment runs to the line end.
  EXPECT_FALSE(parse("beginscenscript;\r\n// floors\r\nbegindefinefloor 3;\r\n"
                     "fl_name = \"Moss\"; // green\r\nfl_which_icon 2;\r\n"));
  EXPECT_EQ(last_message(), "Scenario script error: Missing = in line 5.");
  EXPECT_STREQ(scen_library.floor_types[3].fl_name, "Moss");
}

TEST_F(data_scripts_fixture, files_that_are_no_data_script) {
  // The header is the word beginscenscript and its semicolon together. Without either, the file is
  // refused before anything is written, so creature 1 keeps its default health of 1.
  EXPECT_FALSE(parse("begindefinecreature 1;\ncr_max_health = 5;\n"));
  EXPECT_EQ(last_message(), "Error: Scenario data file bad header.");
  EXPECT_EQ(creature(1).cr_max_health, 1);

  EXPECT_FALSE(parse("beginscenscript\nbegindefinecreature 1;"));
  EXPECT_EQ(last_message(), "Error: Scenario data file bad header.");

  // A script of another kind gets the same answer as a null pointer: the parser refuses it before
  // looking at its text.
  EXPECT_FALSE(parse("beginzonescript;\n", script_kind_zone));
  EXPECT_EQ(last_message(), "Error: Tried to parse invalid scenario data file.");

  EXPECT_FALSE(parse_scenario_data(nullptr));
  EXPECT_EQ(last_message(), "Error: Tried to parse invalid scenario data file.");

  // The next check counts the messages, so those of the cases above have to go first.
  clear_message_area();
  next_text_line = 0;
  // The tokenizer reports the word; the parser then finds no tokens.
  EXPECT_FALSE(parse("beginscenscript;\nnot_a_field = 3;\n"));
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(last_message(), "Error: Tried to parse invalid scenario data file.");

  clear_message_area();
  next_text_line = 0;
  // Semicolons without a statement are allowed and print nothing.
  EXPECT_TRUE(parse("beginscenscript;\n;;\n"));
  EXPECT_TRUE(messages().empty());
}

TEST_F(data_scripts_fixture, the_three_files_load_once_in_order) {
  // The path ends in a slash, and the size limits the write to the global's own length.
  std::snprintf(game_files_folder, folder_path_length, "%s/",
                KV5_SOURCE_DIR "/tests/fixtures/data_scripts/load");
  load_scenario_data();
  EXPECT_TRUE(scen_data_loaded);
  std::vector<std::string> m = messages();
  // The floors file has no header; the items file stops at its error; the
  // objects file is missing.
  EXPECT_EQ(m, (std::vector<std::string>{"Error: Scenario data file bad header.",
                                         "Scenario script error: Missing = in line 6.",
                                         "Failed to load script text.",
                                         "Error: Tried to parse invalid scenario data file."}));
  EXPECT_STREQ(scen_library.floor_types[1].fl_name, "Unused");
  // The three creatures show where the second file broke off: 5 comes from before the error, 6 had
  // its name but was cut short, and 7 was never reached.
  EXPECT_STREQ(creature(5).cr_name, "Kept");
  EXPECT_STREQ(creature(6).cr_name, "Half");
  EXPECT_STREQ(creature(7).cr_name, "Unused");

  // Once per run: a second call reads nothing.
  size_t before = m.size();
  creature(5).cr_max_health = 77;
  load_scenario_data();
  EXPECT_EQ(messages().size(), before);
  EXPECT_EQ(creature(5).cr_max_health, 77);
  unload_scenario_data();
  // Unloading leaves the flag set, so it doesn't make way for another load in the same run.
  EXPECT_TRUE(scen_data_loaded);
}

// The demo scenario's files, as the build lays them out.
TEST_F(data_scripts_fixture, the_demo_scenario_loads_without_a_message) {
  std::snprintf(game_files_folder, folder_path_length, "%s/", KV5_BUILD_DIR "/game/Kestrival 5 Files");
  load_scenario_data();
  // Comparing with an empty list, rather than asking whether it is empty, makes a failure show the
  // messages themselves.
  EXPECT_EQ(messages(), std::vector<std::string>{});

  EXPECT_STREQ(creature(44).cr_name, "Warrior");
  EXPECT_EQ(creature(44).cr_graphic.template_num, 145);
  EXPECT_STREQ(creature(6).cr_name, "Envoy");
  EXPECT_EQ(creature(64).cr_size[0], 128);
  EXPECT_EQ(scen_library.item_types[1].it_variety, 14);
  EXPECT_EQ(scen_library.graphic_templates[50].tmp_icon_width, 32);
  EXPECT_EQ(scen_library.graphic_templates[51].tmp_icon_height, 32);
  for (int t = 1; t <= 11; t++) {
    const terrain_type_record& w = scen_library.terrain_types[t];
    EXPECT_EQ(w.tr_blockage_type1, 3) << t;
    // Icons count from 0 and terrain numbers from 1, so terrain 1 uses icon 0 and terrain 11 icon
    // 10.
    EXPECT_EQ(w.tr_first_icon, t - 1) << t;
  }
  EXPECT_EQ(scen_library_2.object_types[1].ob_object_type, 10);  // a door
  EXPECT_EQ(scen_library.scen_data.scen_abil_for_button[0], 10);

  // Every picture a defined type names belongs to a defined template and is
  // drawn by the art tool; creatures use sheets 0-8, items sheet 0.
  auto picture_exists = [](int number) {
    const char* folder = number < 2000 ? "Graphics A" : "Graphics B";
    std::string path = std::string(KV5_BUILD_DIR "/game/Kestrival 5 Files/") + folder + "/G" +
                       std::to_string(number) + ".png";
    return std::ifstream(path).good();
  };
  auto check = [&](const char* what, int n, const char* name, const graphic_record& g) {
    // Entries that no script defined still carry this default name and have no picture to check.
    if (std::strcmp(name, "Unused") == 0) return;
    // Guards the index on the next line. A failed ASSERT leaves only this lambda, so the loops go
    // on and report the other entries too.
    ASSERT_TRUE(g.template_num >= 0 && g.template_num < scen_type_count) << what << n;
    const graphic_template_record& t = scen_library.graphic_templates[g.template_num];
    EXPECT_STRNE(t.tmp_name, "Unused") << what << " " << n << " " << name;
    EXPECT_GT(t.tmp_icon_width, 0) << what << " " << n;
    // Creatures need all nine sheets, 0 to 8, whatever sheet their record names. Items are checked
    // on sheet 0, and the other kinds on the one sheet they name.
    bool figure = std::strcmp(what, "creature") == 0;
    int first = std::strcmp(what, "item") == 0 ? 0 : g.sheet;
    for (int sheet = figure ? 0 : first; sheet <= (figure ? 8 : first); sheet++)
      EXPECT_TRUE(picture_exists(1000 + 10 * g.template_num + sheet))
          << what << " " << n << " sheet " << sheet;
  };
  // A main character with a weapon is drawn from the next two templates.
  for (int type : {44, 45, 46, 47, 48, 49, 0, 3, 6})
    for (int pose = 1; pose <= 2; pose++) {
      // Works on a copy, so the table isn't changed. Type 44 has template 145, so its poses are
      // looked up under 146 and 147, as pictures 2460 to 2468 and 2470 to 2478.
      graphic_record g = creature(type).cr_graphic;
      g.template_num = int16_t(g.template_num + pose);
      check("creature", type, creature(type).cr_name, g);
    }
  // The walls' variant sheets.
  for (int sheet : {3, 4}) EXPECT_TRUE(picture_exists(1200 + sheet));
  // These six tables share one length. Items have a longer table of their own and therefore a
  // separate loop.
  for (int n = 0; n < scen_type_count; n++) {
    check("creature", n, creature(n).cr_name, creature(n).cr_graphic);
    check("floor", n, scen_library.floor_types[n].fl_name, scen_library.floor_types[n].fl_graphic);
    check("terrain", n, scen_library.terrain_types[n].tr_name,
          scen_library.terrain_types[n].tr_graphic);
    check("object", n, scen_library_2.object_types[n].ob_name,
          scen_library_2.object_types[n].ob_graphic);
    check("sfx", n, scen_library_2.sfx_types[n].sfx_name, scen_library_2.sfx_types[n].sfx_graphic);
    check("projectile", n, scen_library_2.projectile_types[n].proj_name,
          scen_library_2.projectile_types[n].proj_graphic);
  }
  for (int n = 0; n < scen_item_type_count; n++)
    check("item", n, scen_library.item_types[n].it_name, scen_library.item_types[n].it_graphic);
}

}  // namespace
