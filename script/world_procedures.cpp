/*
 * Turns a script's procedure calls into calls on the sound, view, zone, effect and missile code,
 * through one switch over the procedure row. Small helpers resolve the script's owner or a
 * numbered thing to a position and answer null when there is none, which the switch reports as an
 * error. Three outcomes stay apart: false for a row not handled here, true with error set for a
 * bad call, and true with no effect when a valid call finds nothing to act on. The pause is
 * separate from the switch and holds its caller until the stopwatch runs out.
 */
#include "script/world_procedures.h"

#include "core/items.h"
#include "core/main_loop.h"
#include "core/objects.h"
#include "core/modes.h"
#include "core/timers.h"
#include "core/zone.h"
#include "creatures/creature_record.h"
#include "creatures/combat.h"
#include "creatures/creature_table.h"
#include "creatures/inventory.h"
#include "creatures/missiles.h"
#include "creatures/sfx.h"
#include "creatures/sfx_record.h"
#include "draw/draw_list.h"
#include "draw/labels.h"
#include "draw/map_view.h"
#include "draw/sound.h"
#include "script/functions.h"
#include "script/script_owner.h"
#include "ui/map_clicks.h"

namespace {

constexpr int16_t terrain_text_range = 200;

// The owner's tile for the sounds heard where the owner stands.
const location* owner_tile(const ai_script& s) {
  // The result points into the owner's own record rather than at a copy, and is null when the
  // owner has no position.
  const map_position_record* own = owner_position(s);
  return own ? &own->tile : nullptr;
}

bool missile_type_ok(int16_t type) { return type >= 0 && type < 256; }

// No more missiles fly at once than the table holds.
int16_t bounded_missile_count(int16_t count) { return count > missile_count ? static_cast<int16_t>(missile_count) : count; }

// Where shoot_projectile's missile starts: a negative number is the owner
// (its object in an object script, its creature in a creature script), 0-129
// a creature and 1000-1299 an object; null for anything else or an empty slot.
const map_position_record* missile_source(const ai_script& s, int16_t from) {
  if (from < 0) return owner_position(s);
  if (from < creature_count) return char_ok(from) ? &creatures[from].position : nullptr;
  // Object numbers are offset by first_object_target, so 1005 means objects[5].
  if (from >= first_object_target && from < first_object_target + object_count) {
    const object_record& o = objects[from - first_object_target];
    return object_exists(o) ? &o.map_position : nullptr;
  }
  return nullptr;
}

}  // namespace

void script_pause(int16_t ms) {
  if (ms <= 0) return;
  // A request for 5000 ms is cut to 2000, so a script cannot hold the game longer than that.
  if (ms > max_script_pause_ms) ms = max_script_pause_ms;
  start_stopwatch();
  // The window keeps answering while the game holds still.
  while (read_stopwatch() < static_cast<uint32_t>(ms)) pump_window_event();
}

// error is only ever set here, never cleared, so the caller must start it at false. Rows read up
// to v[3], so values needs at least four entries.
bool run_world_procedure(ai_script& s, int row, const int16_t* v, const char* text, bool& error) {
  const int16_t mc = get_main_character();
  switch (row) {
    case 21: play_sound(v[0]); return true;
    case 22:
    case 29: {
      const location* tile = owner_tile(s);
      if (!tile) error = true;
      else if (row == 22) play_sound_at(v[0], tile->x, tile->y);
      else pc_heard_sound_delay(v[0], tile->x, tile->y, v[1] < 0 ? 0u : static_cast<uint32_t>(v[1]));
      return true;
    }
    // A negative delay becomes 0 before the cast; unsigned, -1 would turn into a wait of over four
    // billion.
    case 28: play_sound_delay(v[0], v[1] < 0 ? 0u : static_cast<uint32_t>(v[1])); return true;
    case 23:
    case 24: {
      const location& tile = creatures[mc].position.tile;
      set_tutorial_hint(text, tile.x, tile.y, row == 23 ? terrain_text_range : v[1]);
      return true;
    }
    // Only an object script may call this. An item index outside the pack means no item is in use,
    // so nothing is drained and no error is raised.
    case 26: {
      if (owner_object(s) < 0) {
        error = true;
        return true;
      }
      if (item_used_on_object < 0 || item_used_on_object >= creature_item_count) return true;
      drain_item_charge(creatures[mc].items[item_used_on_object]);
      merge_pack_stacks(creatures[mc]);
      return true;
    }
    case 54:
      if (v[0] < 0 || v[0] >= creature_count) {
        error = true;
        return true;
      }
      center_view_on(creatures[v[0]].position.point.x, creatures[v[0]].position.point.y);
      build_draw_list();
      return true;
    case 56: {
      if (!tile_in_zone(v[0], v[1])) {
        error = true;
        return true;
      }
      location p = tile_centre(v[0], v[1]);
      center_view_on(p.x, p.y);
      return true;
    }
    case 83: {
      // A negative number names the owner, which only a creature script has.
      int16_t n = character_argument(s, v[0], true);
      if (n < 0) error = true;
      else make_sfx_on_thing(n, v[1], v[2] > sfx_count ? static_cast<int16_t>(sfx_count) : v[2], v[3]);
      return true;
    }
    case 89:
      // A cut-scene does not run in combat: combat ends first, silently.
      if (v[0] > 0 && in_combat()) end_combat_mode(true);
      cutscene_mode = static_cast<char>(v[0] & 0xff);
      return true;
    case 113:
    case 114:
      if (!tile_in_zone(v[0], v[1])) error = true;
      else if (row == 113) set_terrain(v[0], v[1], v[2]);
      else set_floor(v[0], v[1], v[2]);
      return true;
    // The owner is passed as a target number: creature 7 stays 7, object 5 becomes 1005. With
    // neither kind of owner nothing is fired and no error is set, though a bad missile type is
    // still an error.
    case 132: {
      if (!missile_type_ok(v[0])) {
        error = true;
        return true;
      }
      int16_t thing = owner_creature(s) >= 0 ? owner_creature(s)
                      : owner_object(s) >= 0 ? static_cast<int16_t>(first_object_target + owner_object(s))
                                             : -1;
      if (thing >= 0) spray_missiles(thing, v[0], bounded_missile_count(v[1]), v[2]);
      return true;
    }
    case 134: {
      const map_position_record* source = missile_source(s, v[0]);
      if (!source || !missile_type_ok(v[2])) {
        error = true;
        return true;
      }
      // A target that no longer exists is not a script error; the shot is just dropped. Source and
      // type are tested first, so their errors show either way.
      if (!target_number_exists(v[1])) return true;
      location aim = rect_center(get_target_rect(v[1]));
      launch_missile_at(-1, v[2], aim.x, aim.y, source, 0, 0, 0, 0, 0);
      return true;
    }
    case 141: {
      const map_position_record* own = owner_position(s);
      if (!missile_type_ok(v[0]) || !own) {
        error = true;
        return true;
      }
      const location from = own->point;
      // Each spiral starts from the same point, and a count of zero or less creates none.
      for (int16_t i = 0; i < bounded_missile_count(v[1]); ++i) create_missile_spiral(from.x, from.y, v[0], v[2], v[3]);
      return true;
    }
    case 142: show_tutorial_help(v[0]); return true;
    case 144: clear_help_bubbles(); return true;
    // Leaves error untouched, so the caller can offer the row elsewhere.
    default: return false;
  }
}
