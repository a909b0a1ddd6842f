/*
 * Answers the script functions that look up objects, the owner's memory cells and nearby
 * creatures. The row number picks the function. A false return means the call was not handled,
 * while a bad argument still returns true, with bad_argument set and value left unwritten. Both
 * entry points find the owner through the same bounds-checked helper.
 */
#include "script/object_functions.h"

#include "core/objects.h"
#include "creatures/creature_record.h"

namespace {

const object_record* own_object(const ai_script& s) {
  // The kind is tested because owner is a creature or zone number in other scripts: a creature
  // script with owner 5 must not reach object 5.
  if (s.script_kind != script_kind_object || s.owner < 0 || s.owner >= object_count) return nullptr;
  return &objects[s.owner];
}

// -1 names the owner, and only an object script owns an object.
const object_record* object_argument(const ai_script& s, int16_t n) {
  if (n == -1) return own_object(s);
  if (n < 0 || n >= object_count) return nullptr;
  return &objects[n];
}

const int16_t* owner_memory_cells(const ai_script& s) {
  if (const object_record* own = own_object(s)) return own->memory_cells;
  if (s.script_kind == script_kind_creature && s.owner >= 0 && s.owner < creature_count)
    return creatures[s.owner].memory_cells;
  return nullptr;
}

}  // namespace

bool object_function_no_args(const ai_script& s, int row, int16_t& value) {
  const object_record* own = own_object(s);
  if (row != 11 || !own) return false;
  value = is_animating_object(*own) ? 1 : 0;
  return true;
}

bool object_function_one_arg(const ai_script& s, int row, int16_t x, int16_t& value,
                             bool& bad_argument) {
  switch (row) {
    case 4:
    case 53:
    case 54: {
      const object_record* o = object_argument(s, x);
      if (!o) {
        bad_argument = true;
      } else {
        // Row 53 gives the stored tools_needed field, while row 54 gives what get_tools_needed
        // answers for the whole record.
        value = row == 4 ? o->object_type : row == 53 ? o->tools_needed : get_tools_needed(*o);
      }
      return true;
    }
    case 20: {
      const int16_t* cells = owner_memory_cells(s);
      if (!cells) return false;
      // Cells run from 0 to 9, so 10 is the first number refused.
      if (x < 0 || x >= 10)
        bad_argument = true;
      else
        value = cells[x];
      return true;
    }
    case 22: case 23: case 24: case 25: case 26: case 27: {
      const object_record* own = own_object(s);
      if (!own) return false;
      // The six rows share one search and differ in the fourth argument: row 22 passes 0 and row
      // 27 passes 5.
      value = find_nearest_creature_from_object(*own, x, nullptr, static_cast<int16_t>(row - 22), false);
      return true;
    }
    default:
      return false;
  }
}
