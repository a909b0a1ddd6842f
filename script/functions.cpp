#include "script/functions.h"

#include "core/main_loop.h"
#include "core/numbers.h"
#include "core/party.h"
#include "core/zone_entry.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "script/object_functions.h"
#include "script/script_messages.h"
#include "ui/talk_screen.h"

namespace {

int16_t fail(ai_script& s, const char* text, int32_t line, bool& failed, int16_t value) {
  script_error(s, text, line, ".", 0);
  failed = true;
  return value;
}

// Built-ins that reach into creatures, objects, the map and the windows come
// with those subjects; until then a call reports it and ends the run, never
// acting on a made-up value, without disabling the script.
int16_t not_built(ai_script& s, int32_t line, bool& failed) {
  script_message(s.file_name, " Error: Function not available in line ", "", line, ".", 0);
  failed = true;
  return 0;
}

bool creature_or_object(const ai_script& s) {
  return s.script_kind == script_kind_creature || s.script_kind == script_kind_object;
}

const int16_t trap_level_xp[20] = {4, 4, 4, 5, 7, 12, 14, 16, 18, 20, 22, 23, 24, 25, 26, 27, 28, 29, 30, 30};

}  // namespace

int16_t apply_binary_operator(int row, int16_t a, int16_t b) { return binary_operator_value(row, a, b); }

int16_t eval_function_no_args(ai_script& s, int row, int32_t line, bool& failed) {
  if (row >= 10 && row <= 19 && !creature_or_object(s))
    return fail(s, " Error: Creature/object-only function in line ", line, failed, 0);
  if (row >= 20 && row <= 29 && s.script_kind != script_kind_creature)
    return fail(s, " Error: Creature-only function in line ", line, failed, 0);
  if ((row == 8 && s.script_kind != script_kind_dialogue) || (row == 14 && s.script_kind != script_kind_object))
    return fail(s, " Error: Function call error (no parameters) in line ", line, failed, -1);
  int16_t main_character = get_main_character();
  if (main_character < 0) return 0;
  switch (row) {
    case 0: return main_character;
    case 3: return screen_mode == screen_exploring ? 1 : 0;
    case 4: return screen_mode == screen_combat ? 1 : 0;
    case 5:
      if (party.current_zone_num < 0 || party.current_zone_num >= party_zone_count) return 0;
      return party.crime_level[party.current_zone_num];
    case 6: return static_cast<int16_t>(party.coins);
    case 7: return party.party_tick;
    case 8: return talk_personality;
    case 9: return party.current_zone_num;
    case 13: return s.owner;
    default: {
      int16_t value = 0;
      if (object_function_no_args(s, row, value)) return value;
      return not_built(s, line, failed);
    }
  }
}

int16_t eval_function_one_arg(ai_script& s, int row, int16_t x, int32_t line, bool& failed) {
  if (row >= 20 && row <= 29 && !creature_or_object(s))
    return fail(s, " Error: Creature/object-only function in line ", line, failed, -1);
  const char* unary = " Error: Function call error (unary) in line ";
  switch (row) {
    case 0: return char_ok(x) ? 1 : 0;
    case 6:
      if (x < 0 || x >= special_item_count) return fail(s, unary, line, failed, -1);
      return party.special_items[x] > 0 ? party.special_items[x] : 0;
    case 11:
      if (x < 0 || party.coins < x) return 0;
      party.coins -= x;
      return 1;
    case 15: {
      int zone = x == -1 ? party.current_zone_num : x;
      if (zone < 0 || zone >= party_zone_count) return fail(s, unary, line, failed, -1);
      return party.zone_state[zone] == 3 ? 1 : 0;
    }
    case 17: return spawn_creature(x, -1) ? 1 : 0;
    // An object's owner number is an object slot, not a creature to stand beside.
    case 28: return spawn_creature(x, s.script_kind == script_kind_creature ? s.owner : -1) ? 1 : 0;
    case 58:
      if (x < 0) return fail(s, unary, line, failed, -1);
      return x >= 20 ? 30 : trap_level_xp[x];
    default: {
      int16_t value = 0;
      bool bad_argument = false;
      if (!object_function_one_arg(s, row, x, value, bad_argument)) return not_built(s, line, failed);
      return bad_argument ? fail(s, unary, line, failed, -1) : value;
    }
  }
}

int16_t eval_function_two_args(ai_script& s, int row, int16_t a, int16_t b, int32_t line, bool& failed) {
  switch (row) {
    case 0:
    case 2:
    case 8:
      if (!sdf_in_range(a, b)) {
        script_message(s.file_name, " Error: Bad SDF in line ", "", line, ".", 0);
        failed = true;
        return -1;
      }
      return get_sdf(a, b);
    case 3: return b >= a ? static_cast<int16_t>(b - a) : static_cast<int16_t>(10000 - a + b);
    default: return not_built(s, line, failed);
  }
}

int16_t eval_function_three_args(ai_script& s, int row, int16_t a, int16_t b, int16_t c, int32_t line,
                                 bool& failed) {
  const char* trinary = " Error: Function call error (trinary) in line ";
  switch (row) {
    case 0:
      if (a > max_dice_count) return fail(s, trinary, line, failed, -1);
      return random_range(a, b, c);
    case 1:
    case 2: return fail(s, trinary, line, failed, -1);
    default: return not_built(s, line, failed);
  }
}

location eval_location_function(ai_script& s, int row, int16_t x, int32_t line, bool& failed) {
  int n = row == 0 ? x : s.owner;
  bool allowed = row == 0 || (row == 1 && s.script_kind == script_kind_creature);
  if (!allowed || !char_ok(n)) {
    fail(s, " Error: Location-returning function error in line ", line, failed, 0);
    return location{-1, -1};
  }
  return creatures[n].position.tile;
}
