// The built-ins' range and owner checks, one statement a case, and what the
// procedures change that no script can print.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/groups.h"
#include "core/items.h"
#include "core/numbers.h"
#include "core/projection.h"
#include "core/timers.h"
#include "core/world_update.h"
#include "core/zone.h"
#include "creatures/inventory.h"
#include "creatures/missiles.h"
#include "draw/labels.h"
#include "platform/headless.h"
#include "script/world_procedures.h"
#include "script_world_fixture.h"
#include "test_platform_support.h"

namespace {

using lines = std::vector<std::string>;

// Runs short script statements against a world rebuilt for each test, then checks the lines they
// print and the globals they change. run_one takes the script kind, the statement and the owner's
// number, and returns the printed lines; a closing "after" shows that the script went on past the
// statement. The table test feeds in bad arguments one row at a time, while the later tests read
// creatures, ground items, missiles and the view directly. Tests that change the screen mode or
// the window put them back themselves, at their end.
struct script_builtins : ::testing::Test {
  void SetUp() override { script_test::set_up_world(); }
  void TearDown() override { script_world::set_up(); }
};

using script_test::run_one;

// One bad statement and the complaint it must cause. The kind also decides which owner runs it,
// and so what "me" stands for in the statement.
struct check_case {
  int16_t kind;
  const char* statement;
  const char* error;  // the message after "test.txt", on line 4
};

constexpr int16_t zone = script_kind_zone;
constexpr int16_t creature = script_kind_creature;
constexpr int16_t object = script_kind_object;

// These texts stop just before the line number, which the test adds. The wording follows the
// number of arguments: get_stat(100) is unary, get_terrain(64, 0) binary and get_ran(1001, 1, 6)
// trinary.
const char* const unary = " Error: Function call error (unary) in line ";
const char* const binary = " Error: Function call error (binary) in line ";
const char* const trinary = " Error: Function call error (trinary) in line ";
// Procedures, which return nothing, share this one text however many arguments they take:
// drop_item(7) and the five arguments of loc_do_damage both end here.
const char* const call = " Error: Procedure call error in line ";

// Every case ends its run at the error and silences the script.
const check_case checks[] = {
    // Script kinds, and owners that are not what the built-in needs.
    {zone, "x = dist_to_pc;", " Error: Creature/object-only function in line "},
    {zone, "x = get_memory_cell(0);", " Error: Creature/object-only function in line "},
    {zone, "x = summon_creature(0);", " Error: Creature/object-only function in line "},
    {object, "x = target_ok;", " Error: Creature-only function in line "},
    {zone, "x = current_personality;", " Error: Function call error (no parameters) in line "},
    {creature, "x = item_used_on_me;", " Error: Function call error (no parameters) in line "},
    {zone, "x = get_attitude(-1);", unary},
    {object, "x = get_level(me);", unary},
    {creature, "x = object_type(me);", unary},
    {object, "x = creature_type(me);", unary},
    {object, "x = summon_creature(0);", unary},
    {object, "x = friends_nearby(-1);", unary},
    {object, "x = can_see_char(0);", unary},
    {zone, "x = can_detect_pc(3);", unary},
    {zone, "x = char_in_group(-1, 0);", binary},
    {zone, "x = dist_to_nav_point(-5, 1);", binary},
    {zone, "x = can_detect_char(0, 5);", binary},
    {zone, "x = return_to_start(-1, 1);", binary},
    {zone, "x = dist_to_zone_loc(-1, 0, 0);", trinary},
    {zone, "x = follow_path(-1, 0, 0);", trinary},
    {object, "l = my_loc(0);", " Error: Location-returning function error in line "},
    {zone, "drop_item(7);", call},
    {zone, "pc_heard_sound(1);", call},
    {zone, "create_text_bubble(\"x\");", call},
    {zone, "create_missile_spiral(1, 1, 1, 0);", call},
    {zone, "add_char_to_group(-1, 2);", call},
    {creature, "drain_charge_of_used_object();", call},
    {creature, "run_sparkles_on_object(-1, 1, 1, 0);", call},
    {object, "run_sparkles_on_char(-1, 1, 1, 0);", call},
    // Numbers that index a table.
    {zone, "x = get_attitude(130);", unary},
    {zone, "x = has_spec_item(60);", unary},
    {zone, "x = get_stat(100);", unary},
    {zone, "x = has_item(500);", unary},
    {zone, "x = num_of_item(-1);", unary},
    {zone, "x = object_type(300);", unary},
    {zone, "x = zone_clear(100);", unary},
    {zone, "x = party_dist_to_nav(8);", unary},
    {zone, "x = add_char_to_party(130);", unary},
    {zone, "x = trap_lev_to_xp_lev(-1);", unary},
    {creature, "x = get_memory_cell(10);", unary},
    {creature, "x = dist_to_char(130);", unary},
    {creature, "x = can_see_char(130);", unary},
    {creature, "x = can_see_char(999);", unary},
    {zone, "x = get_terrain(64, 0);", binary},
    {zone, "x = get_floor(0, -1);", binary},
    {zone, "x = get_char_status(0, 24);", binary},
    {zone, "x = dist_to_nav_point(0, 8);", binary},
    {object, "x = can_detect_char(130, 5);", binary},
    {zone, "x = party_near_nav(8, 1);", binary},
    {zone, "x = swap_item_to_item(7, 500);", binary},
    {zone, "x = return_to_start(130, 1);", binary},
    {zone, "x = char_can_see_char(0, 130);", binary},
    {zone, "x = get_ran(1001, 1, 6);", trinary},
    {zone, "x = middle_num(1, 2, 3);", trinary},
    {zone, "x = approach_char(0, 130, 1);", trinary},
    {zone, "x = approach_object(0, 300, 1);", trinary},
    {zone, "x = approach_nav_point(0, 8, 1);", trinary},
    {zone, "x = move_to_loc(0, 64, 0);", trinary},
    {zone, "x = flee_char(999, 0, 1);", trinary},
    {zone, "l = character_loc(130);", " Error: Location-returning function error in line "},
    {zone, "change_object_type(3, 256);", call},
    {zone, "set_spec_item(60, 1);", call},
    {zone, "alter_stat(100, 1);", call},
    {zone, "store_doder_revar(130, 0);", call},
    {zone, "restore_doder_revar(0, 2);", call},
    {zone, "change_level(100, 0);", call},
    {zone, "change_level(0, 4);", call},
    {zone, "remove_char_from_group(130, 2);", call},
    {zone, "reward_give(500);", call},
    {zone, "take_item(-1);", call},
    {zone, "take_num_of_item(500, 1);", call},
    {zone, "put_object_on_navpoint(7, 8);", call},
    {zone, "put_object_on_navpoint(500, 1);", call},
    {zone, "set_terrain(64, 0, 1);", call},
    {zone, "set_floor(0, 64, 1);", call},
    {zone, "set_view_center(-1, 0);", call},
    {zone, "shift_view_to_char(130);", call},
    {zone, "spray_missiles(256, 1, 1);", call},
    {zone, "shoot_projectile(500, 0, 1);", call},
    {zone, "shoot_projectile(0, 0, 256);", call},
    {creature, "set_memory_cell(10, 1);", call},
    // Creature procedures: a creature 0-129 or group 1000-1007, and what indexes a table.
    {zone, "set_facing(130, 1);", call},
    {zone, "set_facing(-2, 1);", call},
    {zone, "set_courage(999, 1);", call},
    {zone, "kill_char(1008, 0);", call},
    {zone, "set_attitude(-1, 10);", call},
    {object, "erase_char(me);", call},
    {zone, "set_facing(8, 8);", call},
    {zone, "set_foe_target(8, 130);", call},
    {zone, "set_friend_target(8, 1008);", call},
    {zone, "force_char_status(8, 24, 1);", call},
    {zone, "set_resistance(8, 10, 5);", call},
    {zone, "relocate_char(8, 64, 1, 0);", call},
    {zone, "approach_zone_loc(8, 1, -1, 1);", call},
    {zone, "telep_char_to_char(8, 130, 0);", call},
    {zone, "nav_point_damage_party(8, 0, 1, 1, 0);", call},
    {zone, "loc_do_damage(1, 1, 1, 1001, 0);", call},
    {zone, "do_attack();", call},
    {object, "stop_moving();", call},
    {zone, "deduct_ap(1);", call},
    {object, "turret_heal();", call},
    {zone, "heal_nearby(5, 3, 0);", call},
    {zone, "pacify_nearby(-1, 0);", call},
    {zone, "particle_nearby(3, 1001, 11, 2, 1);", call},
    {zone, "sf(110, 0, 1);", " Error: Bad SDF parameters in line "},
    {zone, "x = get_sdf(0, 30);", " Error: Bad SDF in line "},
};

TEST_F(script_builtins, every_check_names_its_line_and_silences_the_script) {
  for (const check_case& c : checks) {
    // A fresh world for each row keeps the outcome of one statement from depending on the rows
    // before it.
    script_test::set_up_world();
    ai_script flags;
    // Starting from 0 proves that the 1 checked below was set by this run.
    flags.error_flag = 0;
    // Creature scripts run as creature 10 and object scripts as object 3; a zone script has no
    // owner of its own and passes 0.
    const int16_t owner = c.kind == creature ? 10 : c.kind == object ? 3 : 0;
    lines out = run_one(c.kind, c.statement, owner, &flags);
    // Comparing the whole list also proves that the script stopped, since a run that went on would
    // add "after".
    EXPECT_EQ(out, lines{std::string("test.txt") + c.error + "4."}) << c.statement;
    EXPECT_EQ(flags.error_flag, 1) << c.statement;
  }
}

// Slot 9 is within the table but holds no living creature, so the range check alone does not catch
// it. The specific reason is printed first and the general unary error follows.
TEST_F(script_builtins, the_type_of_an_empty_slot_says_why_first) {
  EXPECT_EQ(run_one(zone, "x = creature_type(9);", 0),
            (lines{"Error: Called for creature type of dead creature.", std::string("test.txt") + unary + "4."}));
}

TEST_F(script_builtins, a_target_that_is_an_object_is_not_ok) {
  // 1003 names an object, not a creature slot. get_target hands the number back unchanged while
  // target_ok gives 0, and "after" shows that neither counts as an error.
  creatures[10].target = 1003;
  EXPECT_EQ(run_one(creature, "print_nums(target_ok, get_target, 0);", 10),
            (lines{"Debug Nums: 0 1003 0 0", "after"}));
}

TEST_F(script_builtins, travel_and_zone_changes_wait_for_the_world_step) {
  // change_level only records the zone and entrance as pending. The map changes take effect at
  // once, so the last one leaves half 0, but both cost time.
  run_one(zone, "change_level(4, 2); change_world_map(1); change_world_map(0); set_crime_tolerance(6);", 0);
  EXPECT_EQ(pending_zone, 4);
  EXPECT_EQ(pending_zone_entrance, 2);
  EXPECT_EQ(party.world_map_half, 0);
  EXPECT_EQ(party.current_day, 30);  // each change of map costs a day and a half
  EXPECT_EQ(loaded_zone.crime_tolerance, 6);
}

// Finds the first ground item of a type near a point, or gives -1. Positions use 256 units to a
// tile, so the 512 allowed here is two tiles, which leaves room for an item that does not land
// exactly on the point.
int16_t ground_item_at(int x, int y, int16_t type) {
  for (int16_t i = 0; i < ground_item_count; ++i)
    if (ground_items[i].item_type == type && get_distance(ground_items[i].position.point, location{x, y}) <= 512)
      return i;
  return -1;
}

TEST_F(script_builtins, items_put_on_locations_land_there_and_unset_ones_are_refused) {
  // Navpoint 1 lies at the centre of tile 12, 12, that is 12 * 256 + 128 = 3200 on both axes.
  // Navpoint 2 is unset, so the second call must place nothing and the count of type 9 stays at
  // one.
  run_one(zone, "put_object_on_navpoint(9, 1); put_object_on_navpoint(9, 2);", 0);
  EXPECT_GE(ground_item_at(12 * 256 + 128, 12 * 256 + 128, 9), 0);
  int count = 0;
  for (const item_record& i : ground_items) count += i.item_type == 9;
  EXPECT_EQ(count, 1);
}

TEST_F(script_builtins, a_full_pack_drops_the_reward_at_the_main_characters_feet) {
  // Filling each slot from 14 to the end leaves the pack no room, so the reward has to go to the
  // ground.
  for (int slot = 14; slot < creature_item_count; ++slot) script_world::give(0, slot, 255, 1);
  EXPECT_EQ(run_one(zone, "reward_give(9);", 0),
            (lines{"You get an item: Unused", "You don't have room to carry this item. It falls to the floor.",
                   "after"}));
  const location& p = creatures[0].position.point;
  EXPECT_GE(ground_item_at(p.x, p.y, 9), 0);
}

// Covers both outcomes of run_prison: items move to the ground while it has room, and stay with
// the creature when it has none.
TEST_F(script_builtins, prison_takes_the_pack_to_the_drop_points_and_keeps_what_the_ground_refuses) {
  run_one(zone, "run_prison();", 0);
  for (const item_record& i : creatures[0].items) EXPECT_EQ(i.item_type, -1);
  int landed = 0;
  for (const item_record& i : ground_items) {
    if (i.item_type < 0) continue;
    ++landed;
    // The point is the centre of tile 35, 45 (35 * 256 + 128 = 9088 and 45 * 256 + 128 = 11648),
    // and 900 units is about three and a half tiles. Each occupied ground slot is tested, so an
    // item dropped elsewhere fails too.
    EXPECT_LE(get_distance(i.position.point, location{9088, 11648}), 900);
  }
  EXPECT_EQ(landed, 4);
  // With no room on the ground nothing is lost.
  script_test::set_up_world();
  // Giving each ground slot a type marks it as taken, since a free one has a negative type.
  for (item_record& i : ground_items) i.item_type = 1;
  run_one(zone, "run_prison();", 0);
  // Slot 14 and slot 1 still hold their items, so a refused drop must not clear the slot it came
  // from.
  EXPECT_EQ(creatures[0].items[14].item_type, 7);
  EXPECT_EQ(creatures[0].items[1].item_type, 9);
}

TEST_F(script_builtins, group_ranges_stay_inside_the_creature_table) {
  // The first range reaches far past both ends of the table and must be cut to it before it is
  // used as an index. The second runs backwards, from 12 to 8, and adds nobody.
  run_one(zone, "add_range_to_group(-30000, 30000, 5); add_range_to_group(12, 8, 6);", 0);
  EXPECT_EQ(num_chars_in_group(5), 4);  // every living creature, and no more
  EXPECT_EQ(num_chars_in_group(6), 0);
}

TEST_F(script_builtins, the_view_the_terrain_text_and_the_cut_scene) {
  run_one(object, "set_view_center(10, 12); set_terrain_string_range(\"A cold wind.\", 4); toggle_cutscene(257);",
          3);
  // Script tiles become world units at the tile's centre: 10 gives 10 * 256 + 128 = 2688.
  EXPECT_EQ(view_center.x, 10 * 256 + 128);
  EXPECT_EQ(view_center.y, 12 * 256 + 128);
  EXPECT_STREQ(tutorial_hint_text, "A cold wind.");
  EXPECT_EQ(tutorial_hint_range, 4);
  EXPECT_EQ(tutorial_hint_tile.x, 10);
  EXPECT_EQ(cutscene_mode, 1);  // the low 8 bits
  run_one(object, "shift_view_to_char(10);", 3);
  EXPECT_EQ(view_center.x, creatures[10].position.point.x);
}

// Counts the live entries of the whole missile pool, so missiles left from an earlier shot are
// included.
int missiles_in_flight() {
  int n = 0;
  for (const missile_record& m : missiles) n += missile_exists(m);
  return n;
}

TEST_F(script_builtins, missiles_fly_from_their_owners_and_never_from_a_zone) {
  clear_all_missiles();
  run_one(zone, "spray_missiles(4, 3, 5);", 0);
  EXPECT_EQ(missiles_in_flight(), 0);
  run_one(object, "shoot_projectile(me, 1200, 4);", 3);  // names no object: nothing flies
  EXPECT_EQ(missiles_in_flight(), 0);
  // Creature 10 is a real target, unlike 1200 above, so exactly one missile joins an empty pool.
  run_one(object, "shoot_projectile(me, 10, 4);", 3);
  EXPECT_EQ(missiles_in_flight(), 1);
  // The object's missile is still in flight, so a count above 1 proves that the spray added some.
  // The huge second argument must not carry it past the pool's size.
  run_one(creature, "spray_missiles(4, 30000, 3);", 10);
  EXPECT_LE(missiles_in_flight(), missile_count);
  EXPECT_GT(missiles_in_flight(), 1);
  clear_all_missiles();
}

TEST_F(script_builtins, a_cut_scene_ends_combat_and_switching_it_off_never_does) {
  // Switching off comes first, while combat is still on; after toggle_cutscene(1) the screen mode
  // is exploring and there would be no combat left to protect.
  screen_mode = screen_combat;
  run_one(zone, "toggle_cutscene(0);", 0);
  EXPECT_EQ(screen_mode, screen_combat);
  run_one(zone, "toggle_cutscene(1);", 0);
  EXPECT_EQ(screen_mode, screen_exploring);
  EXPECT_EQ(cutscene_mode, 1);
  // The screen mode is global and would otherwise carry over into later tests.
  screen_mode = 0;
}

TEST_F(script_builtins, a_pause_is_capped_and_a_negative_one_does_not_wait) {
  ptk_select_headless(true);
  // Both pauses are measured from this one tick, so the second figure includes the first pause;
  // the 50 ms of slack below covers that too.
  const uint32_t start = get_tick_count();
  script_pause(-5);
  EXPECT_LE(get_tick_count() - start, 1u);
  script_pause(30000);
  const uint32_t waited = get_tick_count() - start;
  EXPECT_GE(waited, static_cast<uint32_t>(max_script_pause_ms));
  EXPECT_LT(waited, static_cast<uint32_t>(max_script_pause_ms) + 50);
}

// The desktop's messages (here a close request) are answered while a
// script holds the game still, so the window never stops responding.
TEST_F(script_builtins, a_pause_keeps_answering_the_window) {
  // SDL reads this variable when its video starts, so it is set before the window is created.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  platform_test::close_shared_window();
  ptk_select_headless(false);
  ptk_window* w = ptk_create_window_object(ptk_renderer_software);
  ASSERT_TRUE(ptk_window_create(w, 64, 64, 32, true, "pause"));
  // The pause runs inside a script and is given no window, so the test's window is put in the
  // global for it.
  game_window = w;
  SDL_Event close_request{};
  close_request.type = SDL_QUIT;
  // The request is queued before the script starts, so only the pause is left to collect it.
  // SDL_PushEvent returns 1 when the event was added.
  ASSERT_EQ(SDL_PushEvent(&close_request), 1);
  EXPECT_EQ(run_one(zone, "pause(40);", 0), lines{"after"});
  EXPECT_TRUE(ptk_window_quit_requested(w));
  ptk_window_delete(w);
  // The window has just been deleted, so the global must not keep pointing at it.
  game_window = nullptr;
  ptk_select_headless(true);
}

TEST_F(script_builtins, a_huge_take_count_ends_with_the_pack) {
  // Each take is one item or charge, so the pack ends the loop.
  run_one(zone, "take_num_of_item(255, 32767);", 0);
  // Only what is left in the pack is checked here; the printed lines are ignored. The count asked
  // for, 32767, is the largest a signed 16-bit number can hold.
  EXPECT_EQ(count_items_of_type(creatures[0], 255), 0);
}

}  // namespace
