// The globals every unit test gets back as the program started with them
// (see test_globals.h for how to use it).
#include "test_globals.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/automap.h"
#include "core/blockage.h"
#include "core/folders.h"
#include "core/game_window.h"
#include "core/items.h"
#include "core/journal.h"
#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/path_finder.h"
#include "core/program_kind.h"
#include "core/projection.h"
#include "core/scenario_library.h"
#include "core/settings.h"
#include "core/stored_items.h"
#include "core/timers.h"
#include "core/vision.h"
#include "core/world_update.h"
#include "core/zone.h"
#include "core/zone_entry.h"
#include "creatures/combat.h"
#include "creatures/creature_record.h"
#include "creatures/missiles.h"
#include "creatures/move_orders.h"
#include "creatures/sfx.h"
#include "draw/draw_layer.h"
#include "draw/draw_list.h"
#include "draw/fatal_error.h"
#include "draw/fonts.h"
#include "draw/frame.h"
#include "draw/ground_marks.h"
#include "draw/interface_pictures.h"
#include "draw/labels.h"
#include "draw/pictures.h"
#include "draw/screen_particles.h"
#include "draw/sheet_cache.h"
#include "ui/loading_screen.h"
#include "draw/sound.h"
#include "script/data_scripts.h"
#include "script/dialogue.h"
#include "script/functions.h"
#include "script/procedures.h"
#include "script/script_instances.h"
#include "ui/action_bar.h"
#include "ui/character_creation.h"
#include "ui/choice_dialog.h"
#include "ui/confirm_dialog.h"
#include "ui/inventory_screen.h"
#include "ui/journal_screen.h"
#include "ui/shop_screen.h"
#include "ui/key_state.h"
#include "ui/loading_screen.h"
#include "ui/map_clicks.h"
#include "ui/map_frame.h"
#include "ui/message_area.h"
#include "ui/play_input.h"
#include "ui/pointer.h"
#include "ui/save_load_screen.h"
#include "ui/slideshow.h"
#include "ui/talk_screen.h"
#include "ui/title_screen.h"
#include "ui/window_slots.h"
#include "ui/world_map.h"

namespace test_globals {
namespace {

// One stretch of memory with two copies of its bytes. They are copied as they stand, so a pointer
// inside is kept but not what it points at; anything that owns heap memory needs a reset function
// as well.
struct kept_global {
  void* address;
  size_t size;
  std::vector<unsigned char> at_start;  // as the program started
  std::vector<unsigned char> at_test;   // as the running test started
};

// Function-local so that registrations from any file's static start-up find it.
std::vector<kept_global>& kept() {
  static std::vector<kept_global> list;
  return list;
}
// The functions run in the order they were registered.
std::vector<void (*)()>& resets() {
  static std::vector<void (*)()> list;
  return list;
}

// The pointer to member picks which of the two copies to fill, so one loop serves both. assign
// replaces the earlier bytes, which lets at_test be taken again for each test.
void copy_out(std::vector<unsigned char> kept_global::*which) {
  for (kept_global& g : kept()) {
    auto* bytes = static_cast<unsigned char*>(g.address);
    (g.*which).assign(bytes, bytes + g.size);
  }
}

// The resets must run first: they find what to free through the pointers the globals hold now.
// Once the old bytes are written over those, a test's heap blocks could no longer be reached.
void copy_back(std::vector<unsigned char> kept_global::*which) {
  for (void (*reset)() : resets()) reset();
  // A global registered after the copy was taken has an empty one and is left alone, as there is
  // nothing to put back.
  for (kept_global& g : kept())
    if (!(g.*which).empty()) std::memcpy(g.address, (g.*which).data(), g.size);
}

// Google Test calls these around the tests: the suite start comes before SetUpTestSuite, the test
// start before the fixture is built, and the test end after TearDown. So whatever a fixture's
// SetUp changes is undone too, even if its TearDown forgets it.
struct restorer : ::testing::EmptyTestEventListener {
  // This runs once static start-up is over, so registrations made there by other files are already
  // in the list.
  void OnTestProgramStart(const ::testing::UnitTest&) override { copy_out(&kept_global::at_start); }
  // A suite begins from the program's start; its tests from the state its
  // SetUpTestSuite (if any) made, so each test's own changes go.
  void OnTestSuiteStart(const ::testing::TestSuite&) override { copy_back(&kept_global::at_start); }
  // The copy is taken anew for each test and not once for the suite, because SetUpTestSuite has
  // run since the suite's start and its work must survive every test.
  void OnTestStart(const ::testing::TestInfo&) override { copy_out(&kept_global::at_test); }
  void OnTestEnd(const ::testing::TestInfo&) override { copy_back(&kept_global::at_test); }
};

// The initialiser runs for its effect: it adds the listener during static start-up, so main needs
// no call of its own. Google Test takes ownership of the listener and deletes it.
const bool listening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new restorer);
  return true;
}();

}  // namespace

// Registers a range whose address must stay valid for the whole run. The same address given again
// is ignored and the first size stands. Both copies start empty, and the listener fills them
// later.
void keep_bytes(void* address, size_t size) {
  for (const kept_global& g : kept())
    if (g.address == address) return;
  kept().push_back({address, size, {}, {}});
}

// A function already in the list is not added again, so it runs once for each restore and keeps
// its first place in the order.
void keep_reset(void (*reset)()) {
  for (void (*r)() : resets())
    if (r == reset) return;
  resets().push_back(reset);
}

// For a test that wants the program's first state in its middle. The resets run here too. at_test
// is not touched, so the end of the test still goes back to where that test began.
void restore_all() { copy_back(&kept_global::at_start); }

}  // namespace test_globals

namespace {

// The shared pictures a test loaded (start-up, a screen's first frame): the
// next test draws with what it loads itself.
void free_shared_pictures() {
  // The list holds the addresses of the globals and not their values, so free_pict is handed the
  // variable itself, as it stands at the time of the reset.
  for (ptk_picture** slot :
       {&roster_graphic, &map_frame_graphic, &button_bar_graphic, &dialog_graphic, &cursor_graphic,
        &interface_graphic, &particle_graphic, &effects_graphic, &sparkle_graphic, &edge_graphic,
        &floor_animation_graphic, &glow_picture, &font_picture, &large_screen_background,
        &medium_screen_background, &small_screen_background, &title_background_picture,
        &title_buttons_picture, &title_zap_picture, &world_map_picture, &slide_picture})
    free_pict(*slot);
  free_loading_picture();
  // Taken by reference for the same reason: a copy of the pointer would leave the array's own
  // element out of reach.
  for (ptk_picture*& sheet : title_walker_pictures) free_pict(sheet);
  // The pictures go before the records that hold them are cleared, since after that their pointers
  // would be gone.
  for (loaded_sheet_record& sheet : loaded_sheets) free_pict(sheet.picture);
  clear_loaded_sheets();
  // The count goes to 0 together with the records, so the next test does not look for sheets that
  // were freed.
  loaded_sheet_count = 0;
  forget_failed_pictures();  // a number missing from one test's folder may be in the next's
}

}  // namespace

// What the game keeps on the heap goes first, by the game's own means.
KV5_TEST_RESET(free_all_ais);
KV5_TEST_RESET(clear_journal);
// The pointers freed here are deliberately absent from the globals listed below. Keeping their
// bytes would bring back the address of a picture that has been freed. A new shared picture
// belongs in free_shared_pictures and not in the lists.
KV5_TEST_RESET(free_shared_pictures);

// The world.
KV5_TEST_GLOBAL(campaign);
KV5_TEST_GLOBAL(loaded_zone);
KV5_TEST_GLOBAL(creatures);
KV5_TEST_GLOBAL(objects);
KV5_TEST_GLOBAL(party);
// Tests that load the demo's data scripts fill both libraries. scen_data_loaded has to go back
// along with them, or the flag and the contents would disagree.
KV5_TEST_GLOBAL(scen_library);
KV5_TEST_GLOBAL(scen_library_2);
KV5_TEST_GLOBAL(default_scen_data);
KV5_TEST_GLOBAL(scen_data_loaded);
KV5_TEST_GLOBAL(settings);
KV5_TEST_GLOBAL(startup_system_volume);
KV5_TEST_GLOBAL(ground_items);
KV5_TEST_GLOBAL(stored_zone_items);
KV5_TEST_GLOBAL(carried_item);
KV5_TEST_GLOBAL(automap_store);
KV5_TEST_GLOBAL(active_sfx);
KV5_TEST_GLOBAL(missiles);
KV5_TEST_GLOBAL(talk_nodes);
// With its state put back, a test draws the same random numbers whichever tests ran before it.
KV5_TEST_GLOBAL(random_state);

// Blockage, sight and paths.
KV5_TEST_GLOBAL(blocker_lists);
KV5_TEST_GLOBAL(passability_grid);
KV5_TEST_GLOBAL(blockage_dirty);
KV5_TEST_GLOBAL(blockage_dirty_rect);
KV5_TEST_GLOBAL(visible_grid);
KV5_TEST_GLOBAL(vision_work_grid);
KV5_TEST_GLOBAL(explored_grid);
KV5_TEST_GLOBAL(light_grid);
KV5_TEST_GLOBAL(path_open_list);
KV5_TEST_GLOBAL(path_closed_list);
KV5_TEST_GLOBAL(path_trace);
KV5_TEST_GLOBAL(path_buffer);
KV5_TEST_GLOBAL(path_count);
KV5_TEST_GLOBAL(path_failures);

// Folders and the program.
KV5_TEST_GLOBAL(path_separator);
// The demo script tests point this at the built game's folder and restore it in TearDown; keeping
// it here covers tests that do not.
KV5_TEST_GLOBAL(game_files_folder);
KV5_TEST_GLOBAL(saves_base_folder);
KV5_TEST_GLOBAL(use_saves_folder);
KV5_TEST_GLOBAL(directx_build);
KV5_TEST_GLOBAL(force_16_bit);
KV5_TEST_GLOBAL(low_colour_mode);
KV5_TEST_GLOBAL(failed_pict_loads);
KV5_TEST_GLOBAL(exit_error_text);

// The loop, its modes and its clocks.
KV5_TEST_GLOBAL(quit_flag);
KV5_TEST_GLOBAL(screen_mode);
KV5_TEST_GLOBAL(game_mode);
// The clock and the deadlines below belong together. If a test moved the time on and only the
// clock went back, a deadline it left would lie far ahead and its step would not come due.
KV5_TEST_GLOBAL(now_ms);
KV5_TEST_GLOBAL(long_pause_flag);
KV5_TEST_GLOBAL(cutscene_mode);
KV5_TEST_GLOBAL(frame_wanted);
KV5_TEST_GLOBAL(anim_cycle);
KV5_TEST_GLOBAL(anim_pulse);
KV5_TEST_GLOBAL(frame_deadline);
KV5_TEST_GLOBAL(anim_deadline);
KV5_TEST_GLOBAL(second_deadline);
KV5_TEST_GLOBAL(world_step_deadline);
KV5_TEST_GLOBAL(missile_step_deadline);
KV5_TEST_GLOBAL(scroll_deadline);
KV5_TEST_GLOBAL(vision_deadline);
KV5_TEST_GLOBAL(creature_deadlines);
KV5_TEST_GLOBAL(object_deadlines);
KV5_TEST_GLOBAL(last_creature_deadline);
KV5_TEST_GLOBAL(last_object_deadline);
KV5_TEST_GLOBAL(update_vision_now);
KV5_TEST_GLOBAL(pending_zone);
KV5_TEST_GLOBAL(pending_zone_entrance);
KV5_TEST_GLOBAL(last_spawn_check_loc);
KV5_TEST_GLOBAL(active_char);
KV5_TEST_GLOBAL(talk_end_requested);

// The screen and the view.
KV5_TEST_GLOBAL(screen_rect);
KV5_TEST_GLOBAL(screen_inset_rect);
KV5_TEST_GLOBAL(pointer_offset);
// The geometry tests zero this and view_center_iso without restoring them, and rely on these
// entries.
KV5_TEST_GLOBAL(screen_center);
KV5_TEST_GLOBAL(view_center);
KV5_TEST_GLOBAL(view_center_iso);
KV5_TEST_GLOBAL(view_center_tile);
KV5_TEST_GLOBAL(draw_alpha);
KV5_TEST_GLOBAL(draw_zoom);
KV5_TEST_GLOBAL(draw_angle);
KV5_TEST_GLOBAL(draw_tint);
// The list's arrays, its count and its overflow flag are kept as one set, since a count is only
// right for the arrays it was made with.
KV5_TEST_GLOBAL(draw_list_keys);
KV5_TEST_GLOBAL(draw_list_layers);
KV5_TEST_GLOBAL(draw_list_boxes);
KV5_TEST_GLOBAL(draw_list_kinds);
KV5_TEST_GLOBAL(draw_list_count);
KV5_TEST_GLOBAL(draw_list_overflowed);
KV5_TEST_GLOBAL(debug_labels_shown);
KV5_TEST_GLOBAL(ground_marks);
KV5_TEST_GLOBAL(screen_particles);
// Also listed with the world above. keep_bytes drops the second entry by its address, so a global
// may appear in each group it belongs to.
KV5_TEST_GLOBAL(missiles);
KV5_TEST_GLOBAL(drawing_frame);
KV5_TEST_GLOBAL(text_pen_x);
KV5_TEST_GLOBAL(text_pen_y);
KV5_TEST_GLOBAL(text_block_height);
KV5_TEST_GLOBAL(tutorial_hint_text);
KV5_TEST_GLOBAL(tutorial_hint_tile);
KV5_TEST_GLOBAL(tutorial_hint_range);
KV5_TEST_GLOBAL(tutorial_hint_fade);
KV5_TEST_GLOBAL(help_bubbles);
KV5_TEST_GLOBAL(sound_queue);
KV5_TEST_GLOBAL(ambient_cooldown);

// The interface.
KV5_TEST_GLOBAL(screen_window_slots);
KV5_TEST_GLOBAL(shared_previous_mode);
KV5_TEST_GLOBAL(item_slot_rects);
KV5_TEST_GLOBAL(item_use_rects);
KV5_TEST_GLOBAL(creation_row_rects);
KV5_TEST_GLOBAL(creation_row_cell_rects);
KV5_TEST_GLOBAL(creation_row_left_rects);
KV5_TEST_GLOBAL(creation_row_right_rects);
KV5_TEST_GLOBAL(creation_row_wide_rects);
KV5_TEST_GLOBAL(creation_type_rects);
KV5_TEST_GLOBAL(skill_row_rects);
KV5_TEST_GLOBAL(character_line_rects);
KV5_TEST_GLOBAL(stats_skill_rects);
KV5_TEST_GLOBAL(talk_portrait_rect);
KV5_TEST_GLOBAL(game_menu_button_rects);
KV5_TEST_GLOBAL(choice_row_rects);
KV5_TEST_GLOBAL(choice_button_rects);
KV5_TEST_GLOBAL(journal_row_rects);
KV5_TEST_GLOBAL(save_info_rects);
KV5_TEST_GLOBAL(save_slot_rects);
KV5_TEST_GLOBAL(shop_row_rects);
KV5_TEST_GLOBAL(spell_button_rects);
KV5_TEST_GLOBAL(keyboard_row_rects);
KV5_TEST_GLOBAL(action_button_rects);
KV5_TEST_GLOBAL(action_button_codes);
KV5_TEST_GLOBAL(action_button_states);
KV5_TEST_GLOBAL(side_button_pictures);
KV5_TEST_GLOBAL(button_press_flash);
KV5_TEST_GLOBAL(side_button_press_flash);
KV5_TEST_GLOBAL(character_screen_kind);
KV5_TEST_GLOBAL(chosen_char_type);
KV5_TEST_GLOBAL(type_group_shown);
KV5_TEST_GLOBAL(chosen_appearance);
KV5_TEST_GLOBAL(skill_points_left);
KV5_TEST_GLOBAL(skill_levels_bought);
KV5_TEST_GLOBAL(character_help_text);
KV5_TEST_GLOBAL(char_name_field);
KV5_TEST_GLOBAL(choice_kind);
KV5_TEST_GLOBAL(choice_value);
KV5_TEST_GLOBAL(choice_hover);
KV5_TEST_GLOBAL(choice_saved_mode);
KV5_TEST_GLOBAL(choice_text);
KV5_TEST_GLOBAL(confirm_kind);
KV5_TEST_GLOBAL(journal_scroll_bar);
KV5_TEST_GLOBAL(key_state);
KV5_TEST_GLOBAL(mouse_outside_flag);
// Only the number is kept here; the picture itself is freed by free_loading_picture in the reset.
KV5_TEST_GLOBAL(loading_picture_number);
KV5_TEST_GLOBAL(selected_chars);
KV5_TEST_GLOBAL(thing_under_pointer);
KV5_TEST_GLOBAL(drag_rect_active);
KV5_TEST_GLOBAL(drag_rect);
KV5_TEST_GLOBAL(drag_anchor);
KV5_TEST_GLOBAL(item_used_on_object);
KV5_TEST_GLOBAL(automap_show_all_characters);
KV5_TEST_GLOBAL(automap_show_nav_links);
KV5_TEST_GLOBAL(text_lines);
KV5_TEST_GLOBAL(text_line_kinds);
KV5_TEST_GLOBAL(next_text_line);
KV5_TEST_GLOBAL(message_scroll_bar);
KV5_TEST_GLOBAL(show_button_labels);
KV5_TEST_GLOBAL(left_pressed);
KV5_TEST_GLOBAL(right_pressed);
KV5_TEST_GLOBAL(mouse_press_x);
KV5_TEST_GLOBAL(mouse_press_y);
KV5_TEST_GLOBAL(press_on_window);
KV5_TEST_GLOBAL(right_press_x);
KV5_TEST_GLOBAL(right_press_y);
KV5_TEST_GLOBAL(quickload_warned);
KV5_TEST_GLOBAL(cursor_kind);
KV5_TEST_GLOBAL(selected_save_slot);
KV5_TEST_GLOBAL(quit_after_save);
KV5_TEST_GLOBAL(slideshow_kind);
KV5_TEST_GLOBAL(slideshow_page);
// Not the same as slide_picture, which is a loaded picture and is freed in the reset.
KV5_TEST_GLOBAL(slide_pictures);
KV5_TEST_GLOBAL(slide_text_rows);
KV5_TEST_GLOBAL(slide_fade);
KV5_TEST_GLOBAL(slide_fade_mark);
KV5_TEST_GLOBAL(slide_picture_rect);
KV5_TEST_GLOBAL(slide_square_rect);
KV5_TEST_GLOBAL(slide_next_button_rect);
KV5_TEST_GLOBAL(slide_picture_number);
KV5_TEST_GLOBAL(talk_speaker);
KV5_TEST_GLOBAL(talk_personality);
KV5_TEST_GLOBAL(talk_start_node);
KV5_TEST_GLOBAL(current_talk_node);
KV5_TEST_GLOBAL(talk_state);
KV5_TEST_GLOBAL(talk_text_slots);
KV5_TEST_GLOBAL(talk_text_shown);
KV5_TEST_GLOBAL(talk_lines);
KV5_TEST_GLOBAL(talk_responses);
KV5_TEST_GLOBAL(response_nodes);
KV5_TEST_GLOBAL(response_rects);
KV5_TEST_GLOBAL(talk_visited);
KV5_TEST_GLOBAL(talk_speaker_name);
KV5_TEST_GLOBAL(talk_exit_barred);
KV5_TEST_GLOBAL(talk_window_drawn);
KV5_TEST_GLOBAL(talk_fade);
KV5_TEST_GLOBAL(previous_talk_lines);
KV5_TEST_GLOBAL(previous_talk_responses);
KV5_TEST_GLOBAL(dialogue_pic);
KV5_TEST_GLOBAL(shop_saved_mode);
KV5_TEST_GLOBAL(current_shop);
KV5_TEST_GLOBAL(shop_cost_adjustment);
KV5_TEST_GLOBAL(shop_sell_value);
KV5_TEST_GLOBAL(shop_title);
KV5_TEST_GLOBAL(shop_intro);
KV5_TEST_GLOBAL(shop_description);
KV5_TEST_GLOBAL(shop_sell_text);
KV5_TEST_GLOBAL(journal_tab);
KV5_TEST_GLOBAL(journal_selected);
KV5_TEST_GLOBAL(special_item_list);
KV5_TEST_GLOBAL(special_item_count_listed);
KV5_TEST_GLOBAL(quest_list);
KV5_TEST_GLOBAL(quest_count_listed);
KV5_TEST_GLOBAL(journal_lines);
KV5_TEST_GLOBAL(journal_detail);
KV5_TEST_GLOBAL(title_counter);
KV5_TEST_GLOBAL(title_step);
KV5_TEST_GLOBAL(title_origin);
KV5_TEST_GLOBAL(title_button_rects);
KV5_TEST_GLOBAL(hovered_title_button);
KV5_TEST_GLOBAL(title_walkers);
KV5_TEST_GLOBAL(title_zaps);
KV5_TEST_GLOBAL(zap_marks);
KV5_TEST_GLOBAL(force_title_spawn);
KV5_TEST_GLOBAL(world_map_from_zone);
KV5_TEST_GLOBAL(world_map_zone);
KV5_TEST_GLOBAL(world_map_entrance);
