/*
 * Carries out the script procedures that act on objects, on sounds and text bubbles, and on the
 * owner's memory cells. The row decides how the target is found: some rows act on the script's own
 * object, others on an object named by the first value. Once a target is found, one of two helpers
 * applies the change. A row that is taken returns true even when it fails, and the failure is told
 * through error alone.
 */
#include "script/object_procedures.h"

#include "core/objects.h"
#include "core/vision.h"
#include "creatures/creature_record.h"
#include "creatures/sfx.h"
#include "creatures/sfx_record.h"
#include "script/script_owner.h"

namespace {

// The script's own object; null outside object scripts.
object_record* own_object(const ai_script& s) {
  int16_t n = owner_object(s);
  return n >= 0 ? &objects[n] : nullptr;
}

// The owner's memory cells, creature or object; null for other scripts.
int16_t* owner_cells(const ai_script& s) {
  // At most one of the two lookups can succeed for a script, and a negative number from both means
  // there are no cells to give.
  if (int16_t n = owner_object(s); n >= 0) return objects[n].memory_cells;
  if (int16_t n = owner_creature(s); n >= 0) return creatures[n].memory_cells;
  return nullptr;
}

void run_own_object_procedure(object_record& own, int row, const int16_t* v) {
  switch (row) {
    case 11: run_object_animation(own, v[0], v[1], v[2]); break;
    // The script's second value is the pace in milliseconds.
    case 16: run_reverse_object_animation(own, v[0], v[1]); break;
    // Rows 19 and 20 add to the icon number, unlike rows 68 and 69, which replace it for a named
    // object.
    case 19: own.base_icon = static_cast<int16_t>(own.base_icon + v[0]); break;
    case 20: own.broken_icon = static_cast<int16_t>(own.broken_icon + v[0]); break;
    case 51: {
      own.light = v[0];
      const location& t = own.map_position.tile;
      // Light is stored before this pass so that the tiles are worked out from the new value. An
      // object at (20, 30) gives the corners (12, 22) and (28, 38).
      recompute_light_in_rect(t.x - 8, t.y - 8, t.x + 8, t.y + 8);
      break;
    }
    // Only the low eight bits are kept: 300 is stored as 44 and -1 as 255.
    case 120: own.walk_damage = static_cast<uint8_t>(v[0] & 0xff); break;
    default: break;
  }
}

// The first value was used up in finding the object, so the setting is in v[1] here.
void run_named_object_procedure(object_record& named, int row, const int16_t* v) {
  switch (row) {
    case 65: kill_object(named, v[1]); break;
    case 66: change_object_type(named, v[1]); break;
    case 67: named.script_message = v[1]; break;
    case 68: named.base_icon = v[1]; break;
    case 69: named.broken_icon = v[1]; break;
    case 80: set_object_blockage(named, v[1]); break;
    case 88: named.act_at_dist = v[1]; break;
    case 126: named.tools_needed = v[1]; break;
    default: break;
  }
}

}  // namespace

bool run_object_procedure(ai_script& s, int row, const int16_t* v, const char* text,
                          bool& error) {
  switch (row) {
    case 11: case 16: case 19: case 20: case 51: case 120: {
      object_record* own = own_object(s);
      if (own)
        run_own_object_procedure(*own, row, v);
      else
        error = true;
      return true;
    }
    case 65: case 66: case 67: case 68: case 69: case 80: case 88: case 126: {
      // Setting the act-at-distance switch takes any negative number for the owner.
      int16_t named = object_argument(s, v[0], row == 88);
      // A type outside the table is treated like an object that was not found, so one test below
      // covers both failures before anything is changed.
      if (row == 66 && (v[1] < 0 || v[1] >= script_object_type_count)) named = -1;
      if (named >= 0)
        run_named_object_procedure(objects[named], row, v);
      else
        error = true;
      return true;
    }
    case 84: {
      // A negative number names the owner, which only an object script has.
      int16_t n = object_argument(s, v[0], true);
      if (n < 0)
        error = true;
      else
        make_sfx_on_thing(static_cast<int16_t>(1000 + n), v[1], v[2] > sfx_count ? static_cast<int16_t>(sfx_count) : v[2], v[3]);
      return true;
    }
    case 25: {
      const map_position_record* own = owner_position(s);
      if (!own) {
        error = true;
        return true;
      }
      int16_t owner = s.owner;
      if (s.script_kind == script_kind_object) owner = static_cast<int16_t>(1000 + s.owner);
      // The owner's earlier bubble goes first, so a new one replaces it and the slot it held can
      // be used again.
      remove_sfx_of_owner(owner, sfx_type_text_bubble);
      int16_t slot = find_free_sfx();
      // With no free slot the text is dropped without an error, since a missing bubble is no
      // reason to stop the script.
      if (slot >= 0)
        start_sfx(active_sfx[slot], sfx_type_text_bubble, owner, own->point.x, own->point.y, 0, text, 30, 0);
      return true;
    }
    case 13:
    case 27: {
      const map_position_record* own = owner_position(s);
      int16_t* cells = owner_cells(s);
      // Both rows need an owner with a position and cells, though row 13 uses only the position.
      // The 0 to 9 range applies to row 27 alone, because in row 13 the first value is not a cell
      // number.
      if (!own || !cells || (row == 27 && (v[0] < 0 || v[0] >= 10))) {
        error = true;
      } else if (row == 13) {
        broadcast_object_message(own->point.x, own->point.y, v[0], v[1]);
      } else {
        // Cells set this way hold no negative numbers: -7 is stored as 0.
        cells[v[0]] = v[1] < 0 ? 0 : v[1];
      }
      return true;
    }
    default:
      return false;
  }
}
