// The demo's ranged fight as a player meets it in Marrow Wood: the main character
// shoots the hunting bow, casts Fire Dart and is struck by the goblin raider,
// on the headless clock from a fixed seed; golden frames of an arrow in
// flight and of the flames over the goblin.
#include <gtest/gtest.h>

#include "core/blockage.h"
#include "core/items.h"
#include "core/modes.h"
#include "core/settings.h"
#include "core/numbers.h"
#include "core/projection.h"
#include "core/vision.h"
#include "core/zone_entry.h"
#include "creatures/actions.h"
#include "creatures/attacks.h"
#include "creatures/combat.h"
#include "creatures/creature_table.h"
#include "creatures/missiles.h"
#include "creatures/sfx.h"
#include "creatures/walking.h"
#include "draw/anim_state.h"
#include "draw/draw_list.h"
#include "draw/frame.h"
#include "draw/map_view.h"
#include "draw_test_support.h"
#include "platform/headless.h"
#include "platform/windows_calls.h"
#include "ui/action_bar.h"
#include "ui/key_state.h"
#include "ui/map_clicks.h"
#include "ui/message_area.h"
#include "ui/play_input.h"
#include "ui/window_slots.h"
#include "tests/demo_campaign_fixture.h"

namespace {

constexpr int16_t sorceress = 49;
constexpr int16_t goblin_raider = 62;
constexpr int16_t hunting_bow = 90;
constexpr int16_t arrows = 110;
constexpr int16_t flame_effect = 1;

struct DemoBowAndSpell : demo_campaign_fixture {
  int16_t goblin = -1;

  void SetUp() override {
    demo_campaign_fixture::SetUp();
    open_draw_test_window();
    use_generated_art();
    seed_random(2026);
    now_ms = 500000;
    ASSERT_TRUE(create_summoned_creature(-1, -1, sorceress, 0, 0));
    enter_zone(1, 1);
    for (int16_t n = first_placed_slot; n < creature_count; n++)
      if (char_ok(n) && creatures[n].type == goblin_raider) goblin = n;
    ASSERT_GE(goblin, 0);
    // The goblin alone: the rest of the wood's pack would wander into the
    // pictures as its own turns go, whatever this fight does.
    for (int16_t n = first_placed_slot; n < creature_count; n++) {
      if (n == goblin || !char_ok(n)) continue;
      mark_blockage_dirty(creatures[n].position.box);
      reset_creature(creatures[n]);
    }
    update_dirty_blockage();
    creature_record& me = creatures[0];
    init_item(me.items[0], hunting_bow, false, 12);
    init_item(me.items[20], arrows, false, 20);
    const location g = creatures[goblin].position.point;
    relocate_creature(0, g.x - 4 * 256, g.y, g.x, g.y);
    ASSERT_TRUE(can_see_char(0, goblin)) << "a clear line across the wood";
    start_combat(false);
    active_char = 0;
    me.action_points = 20000;
    me.energy = me.max_energy;
    creatures[goblin].health = creatures[goblin].max_health = 60;
  }

  // One 16 ms missile step, and a world step every other one.
  void step(int k) {
    now_ms += 16;
    update_missiles();
    if (k % 2 == 1) animate_all(now_ms);
  }

  static int count_missiles() {
    int n = 0;
    for (const missile_record& m : missiles) n += missile_exists(m) && m.ability >= 0;
    return n;
  }

  static void look_at(int16_t centre) {
    const location at = creatures[centre].position.point;
    compute_screen_center();
    center_view_on(at.x, at.y);
    view_center_tile = fine_to_tile(view_center.x, view_center.y);
    update_party_vision();
  }

  static void draw_scene(int16_t centre) {
    look_at(centre);
    build_draw_list();
    begin_test_frame();
    draw_game_area();
    end_test_frame();
  }
};

// Runs the clock until the attack under way and its missiles are over.
void finish_attack(DemoBowAndSpell& f, int16_t who) {
  for (int k = 0; k < 600 && (creatures[who].anim.type == 3 || DemoBowAndSpell::count_missiles() > 0); k++)
    f.step(k);
}

TEST_F(DemoBowAndSpell, TheMainCharacterShootsCastsAndIsHit) {
  creature_record& me = creatures[0];
  creature_record& foe = creatures[goblin];

  // The bow: a pose, then an arrow that flies; a shot may miss, so a few.
  bool drawn = false;
  for (int shot = 0; shot < 6 && foe.health == 60; shot++) {
    me.action_points = 20000;
    me.attack_with_spell = 0;
    me.attack_in_use = -1;
    reset_anim_to_idle(me.anim);
    // The Attack button's targeting mode, then a click on the goblin.
    look_at(0);
    game_mode = mode_target_attack;
    const location on_screen = map_to_screen(rect_center(foe.position.box).x, rect_center(foe.position.box).y);
    const location on_map = screen_to_map(on_screen.x, on_screen.y);
    ASSERT_EQ(find_thing_at(on_screen.x, on_screen.y), goblin);
    handle_map_click(on_screen.x, on_screen.y, on_map.x, on_map.y);
    EXPECT_EQ(game_mode, 0);
    EXPECT_EQ(me.target, goblin);
    EXPECT_EQ(me.anim.type, 3);
    for (int k = 0; k < 600 && (me.anim.type == 3 || count_missiles() > 0); k++) {
      step(k);
      if (!drawn && count_missiles() > 0 && missiles[0].steps == 2) {
        draw_scene(0);
        compare_with_golden("demo_arrow_in_flight");
        drawn = true;
      }
    }
  }
  EXPECT_TRUE(drawn);
  EXPECT_LT(foe.health, 60) << "an arrow struck";
  EXPECT_LT(me.items[0].charges, 12);

  // Fire Dart: the spell slot with the default attack spell.
  bool flames = false;
  for (int cast = 0; cast < 6 && !flames; cast++) {
    const int16_t energy = me.energy;
    const int16_t health = foe.health;
    me.action_points = 20000;
    me.attack_with_spell = 1;
    me.default_attack_spell = 0;
    me.attack_in_use = -1;
    reset_anim_to_idle(me.anim);
    perform_player_attack(0);
    EXPECT_EQ(me.energy, energy - 2);
    for (int k = 0; k < 600 && !flames && (me.anim.type == 3 || count_missiles() > 0); k++) {
      step(k);
      for (const sfx_record& e : active_sfx)
        if (e.type == flame_effect && e.owner == goblin && e.step >= 1) flames = true;
    }
    if (flames) {
      EXPECT_LT(foe.health, health) << "the dart burned";
    }
  }
  ASSERT_TRUE(flames);
  draw_scene(goblin);
  compare_with_golden("demo_flames_over_goblin");
  finish_attack(*this, 0);

  // The goblin strikes back.
  const int16_t my_health = me.health;
  for (int tries = 0; tries < 10 && me.health == my_health; tries++) {
    foe.target = 0;
    foe.action_points = 20000;
    reset_anim_to_idle(foe.anim);
    active_char = goblin;
    perform_ai_attack(goblin);
    finish_attack(*this, goblin);
  }
  EXPECT_LT(me.health, my_health) << "the main character was hit";
  active_char = -1;
}

// One input call with the key down, then one with it let go.
void press_key(int virtual_key) {
  ptk_headless_release_all_keys();
  ptk_headless_set_key(virtual_key, true);
  handle_play_input();
  ptk_headless_release_all_keys();
  handle_play_input();
}

// The shortcut keys go the player's way: the Attack key asks for a target and
// a click shoots; a quick-spell key asks for one and a click casts.
TEST_F(DemoBowAndSpell, TheAttackAndQuickSpellKeysAct) {
  creature_record& me = creatures[0];
  creature_record& foe = creatures[goblin];
  const settings_record kept = settings;
  set_default_settings(settings);  // F5 casts the first quick spell
  // The Attack command has no key of its own until the player gives it one.
  settings.shortcut_keys[shortcut_attack] = 24;  // x
  settings.shortcut_modifiers[shortcut_attack] = 0;
  me.quick_spells[0] = 0;  // Fire Dart on the first quick-spell button
  game_mode = 0;
  reset_key_state();
  ptk_headless_release_all_keys();
  handle_play_input();  // the first poll

  struct key_case {
    int virtual_key;
    int16_t targeting_mode;
    bool spell;
  };
  const key_case cases[] = {{'X', mode_target_attack, false}, {VK_F1 + 4, mode_target_any, true}};
  for (const key_case& k : cases) {
    SCOPED_TRACE(k.virtual_key);
    me.action_points = 20000;
    me.attack_with_spell = 0;
    me.attack_in_use = -1;
    reset_anim_to_idle(me.anim);
    const int16_t energy = me.energy;
    look_at(0);
    update_action_buttons();  // as every drawn frame does
    press_key(k.virtual_key);
    EXPECT_EQ(game_mode, k.targeting_mode);
    const location at = map_to_screen(rect_center(foe.position.box).x, rect_center(foe.position.box).y);
    ASSERT_EQ(find_thing_at(at.x, at.y), goblin);
    const location on_map = screen_to_map(at.x, at.y);
    handle_map_click(at.x, at.y, on_map.x, on_map.y);
    EXPECT_EQ(game_mode, 0);
    EXPECT_EQ(me.anim.type, 3) << "the attack pose";
    if (k.spell) {
      EXPECT_EQ(me.energy, energy - 2) << "Fire Dart is paid";
    }
    finish_attack(*this, 0);
  }
  settings = kept;
  active_char = -1;
}

}  // namespace
