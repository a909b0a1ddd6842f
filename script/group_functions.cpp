/*
 * Evaluates script functions that act on one creature or on a whole group, with a row number
 * choosing the function. Apart from the random group pick, an entry point settles who is meant and
 * checks ranges first, because later steps index the creature and object tables directly. It then
 * runs one step per member and gathers the answers in a single r. A later member can overwrite an
 * earlier one's answer, so slot order matters for groups.
 */
#include "script/group_functions.h"

#include "core/groups.h"
#include "core/numbers.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/zone.h"
#include "creatures/actions.h"
#include "creatures/attacks.h"
#include "creatures/awareness.h"
#include "creatures/creature_record.h"
#include "creatures/creature_table.h"
#include "creatures/move_orders.h"
#include "script/script_messages.h"
#include "script/script_owner.h"

namespace {

// Calls step(member) for the creature n (0-129) or for every living member
// of group n - 1000 in slot order; false when n is neither.
template <typename step_function>
bool for_each_member(int16_t n, step_function step) {
  if (n >= 0 && n < creature_count) {
    step(n);
    return true;
  }
  // Numbers from 130 to 999 and negative ones name nobody. A group without living members still
  // answers true, and the caller's r keeps its starting value.
  if (n < first_group_target) return false;
  for (int16_t slot = 0; slot < group_size; ++slot) {
    int16_t member = group_member(static_cast<int16_t>(n - first_group_target), slot);
    if (member >= 0) step(member);
  }
  return true;
}


const char* const trinary_error = " Error: Function call error (trinary) in line ";

// The error is marked by failed, not by the -1.
int16_t fail(ai_script& s, const char* text, int32_t line, bool& failed) {
  script_error(s, text, line, ".", 0);
  failed = true;
  return -1;
}

// Callers pass a viewer index already in range. A distance of exactly 8 tiles still counts.
bool sees_within_8(int16_t viewer, int16_t seen) {
  return char_ok(seen) && can_see_rect(viewer, creatures[seen].position.box) &&
         tile_distance(creatures[viewer].position.tile, creatures[seen].position.tile) <= 8;
}


// The first argument after owner substitution: a creature 0-129 or a group
// number 1000 and above.
bool member_argument(const ai_script& s, int16_t& n) {
  // The owner is written back through n, so callers must go on with n and not with the raw
  // argument.
  if (n == -1) n = owner_creature(s);
  return (n >= 0 && n < creature_count) || n >= first_group_target;
}

// One member's step of the movement rows 21-26; r is the result so far.
void movement_step(int row, int16_t member, int16_t b, int16_t c, int16_t& r) {
  // The caller has range-checked b for the row, since it indexes creatures or objects below.
  const location& tile = creatures[member].position.tile;
  location goal{};
  bool missing = false;
  switch (row) {
    case 21: case 25: case 26:
      missing = !char_ok(b);
      if (!missing) goal = creatures[b].position.tile;
      break;
    case 22:
      missing = !object_exists(objects[b]);
      if (!missing) goal = objects[b].map_position.tile;
      break;
    case 23:
      zone_loc_tile(b, goal);
      missing = !zone_loc_is_set(goal);
      break;
    default:  // 24
      missing = !char_ok(member);
      goal = location{b, c};
      break;
  }
  // A goal that does not exist counts as reached and gives 1; row 24 leaves r alone.
  if (missing) {
    if (row != 24) r = 1;
    return;
  }
  int16_t d = tile_distance(tile, goal);
  // Row 25 accepts a ring: with c = 5, distances 4, 5 and 6 are there. Row 24 uses a fixed 1
  // because its c is the y coordinate.
  bool there = row == 25 ? d >= c - 1 && d <= c + 1 : row == 26 ? d >= c : row == 24 ? d <= 1 : d <= c;
  if (there) {
    r = 1;
    return;
  }
  if (is_acting(member)) {
    // A busy member keeps its action and gives 0. Only in row 21 does a draw of 50 or more go on
    // to a fresh order.
    if (row != 21 || random_range(1, 0, 100) < 50) {
      r = 0;
      return;
    }
  }
  bool ordered;
  switch (row) {
    case 21: ordered = move_next_to_target(member, b); break;
    case 22: ordered = move_next_to_target(member, static_cast<int16_t>(first_object_target + b)); break;
    case 23: case 24: {
      location p = tile_centre(goal.x, goal.y);
      ordered = order_creature_move(member, p.x, p.y, 1, 1, 1, -1);
      break;
    }
    case 25: {
      const location& p = creatures[b].position.point;
      ordered = move_to_spot_near(member, p.x, p.y, c);
      break;
    }
    default: ordered = move_away_from(member, b, static_cast<int16_t>(c - 1), false); break;
  }
  // An accepted order changes r only in row 26. Otherwise r still holds what earlier members of
  // the group left there.
  if (ordered) {
    if (row == 26) r = 1;
  } else if (row == 21 || row == 22 || row == 25) {
    r = 1;
  } else if (row == 23 || row == 24) {
    r = 0;
  }
}

}  // namespace

int16_t eval_group_function_one_arg(ai_script& s, int row, int16_t x, int32_t line, bool& failed) {
  const char* unary_error = " Error: Function call error (unary) in line ";
  // This pick needs no owner, so it comes before the owner test.
  if (row == 59) return random_group_member(x);
  // can_see_char: the owner must be a creature.
  const int16_t me = owner_creature(s);
  int16_t n = x;
  if (me < 0 || !member_argument(s, n)) return fail(s, unary_error, line, failed);
  int16_t r = 0;
  for_each_member(n, [&](int16_t member) {
    // r is only raised, so one visible member is enough.
    if (sees_within_8(me, member)) r = 1;
  });
  return r;
}

int16_t eval_group_function_two_args(ai_script& s, int row, int16_t a, int16_t b, int32_t line, bool& failed) {
  const char* binary_error = " Error: Function call error (binary) in line ";
  int16_t n = a;
  if (!member_argument(s, n)) return fail(s, binary_error, line, failed);
  // b is a creature index only in row 22; otherwise it is a distance in tiles.
  if (row == 22 && (b < 0 || b >= creature_count)) return fail(s, binary_error, line, failed);
  int16_t r = 0;
  for_each_member(n, [&](int16_t member) {
    if (row == 22) {
      r = sees_within_8(b, member) ? 1 : 0;
      return;
    }
    creature_record& c = creatures[member];
    // Start locations are in points, 256 to a tile: 2688 gives tile 10. The order below takes the
    // undivided points.
    location start_tile{c.start_location.x / 256, c.start_location.y / 256};
    if (tile_distance(c.position.tile, start_tile) <= b) {
      r = 1;
    } else if (is_acting(member)) {
      r = 0;
    } else {
      // An accepted order gives 0, a refused one 1, the same answer as being there.
      r = order_creature_move(member, c.start_location.x, c.start_location.y, 1, 1, 1, -1) ? 0 : 1;
    }
  });
  return r;
}

int16_t eval_group_function_three_args(ai_script& s, int row, int16_t a, int16_t b, int16_t c, int32_t line,
                                       bool& failed) {
  int16_t n = a;
  if (row == 29) {
    // Any negative number names the owner.
    if (n < 0) n = owner_creature(s);
    if (!((n >= 0 && n < creature_count) || n >= first_group_target) || !tile_in_zone(b, c))
      return fail(s, trinary_error, line, failed);
    int16_t r = 0;
    // For a group, the distance of the last living member remains.
    for_each_member(n, [&](int16_t member) { r = tile_distance(creatures[member].position.tile, location{b, c}); });
    return r;
  }
  if (row < 20 || row > 28 || !member_argument(s, n)) return fail(s, trinary_error, line, failed);
  bool bad = false;
  switch (row) {
    case 21: case 25: case 26: bad = b < 0 || b >= creature_count; break;
    case 22: bad = b < 0 || b >= object_count; break;
    case 23: bad = b < 0 || b >= zone_loc_count; break;
    case 24: bad = !tile_in_zone(b, c); break;
    default: break;
  }
  if (bad) return fail(s, trinary_error, line, failed);
  int16_t r = 0;
  for_each_member(n, [&](int16_t member) {
    switch (row) {
      // Only the low byte of c is passed: 321 becomes 65.
      case 20: r = follow_path(member, b, static_cast<char>(c & 0xff)) ? 1 : 0; break;
      case 27:
      case 28: {
        int16_t found = get_target_with_awareness(member, b, row == 27 ? 1 : 0, c, nullptr);
        // A failed search leaves the member's earlier target in place.
        if (found < 0) {
          r = 0;
          break;
        }
        if (row == 27)
          creatures[member].target = found;
        else
          creatures[member].friend_target = found;
        r = 1;
        break;
      }
      default: movement_step(row, member, b, c, r); break;
    }
  });
  return r;
}
