// The campaign data file from a readable description. Shared by the
// kv5_campaign tool and the tests that build their fixture campaigns with it.
//
// The description is a list of lines; '#' starts a comment. Top level:
//   tag TEXT                     scenario_name TEXT             zone_count N
//   world_zone Z map_point=X,Y neighbours=A,B,C,D clear_rule=N on_world_map=N
//   zone Z                       (the lines after it describe zone Z, 0..99)
// In a zone (tiles 0..63 unless said; "at" points are in map units):
//   name TEXT                    script_name TEXT
//   fill_floor L T R B TYPE      fill_terrain L T R B TYPE      fill_light L T R B LEVEL
//   floor_key C TYPE             terrain_key C TYPE             light_key C LEVEL
//                                (C is any character but '#' and blanks)
//   map floor|terrain|light [X0 Y0]   then rows of key characters, one row a
//                                line (row y, column x), up to the line "end"
//   item type=N at=X,Y [charges=N flags=N enhancement=N slot=N]
//   object type=N at=X,Y [script=S cells=A,B,.. broken=N slot=N]
//   creature type=N at=X,Y [script=S cells=.. extra_items=A,B chances=A,B
//       hidden_group=N attitude_index=N respawn_group=N spawn_chance=N
//       character_id=N facing=N never_respawns=N act_at_distance=N slot=N]
//   entrance I X Y               exit I L T R B                 boundary L T R B
//   area I L T R B ACTION        path I X,Y X,Y ...             nav I X Y
//   zone_loc I X Y               note I X Y TEXT                tint R G B
//   nav_grid STEP                (navigation points every STEP tiles on open ground
//                                inside the boundary; after the terrain and boundary)
//   respawn_chance, wall_style_a, wall_style_b, ground_style, wall_colour_a,
//   wall_colour_b, ground_colour, crime_tolerance, is_dark: FIELD N
#pragma once
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/campaign_file.h"
#include "core/file_io.h"
#include "core/zone.h"

// Turns the text of a campaign description into fixed-size records in memory, then writes those
// records out one after another. Parsing walks the lines once: until the first zone line they fill
// the header, and from then on they change whichever zone was named last. Each command checks its
// words and stores straight into the record, so order matters: a map needs its keys first, and the
// navigation grid reads the terrain and boundary as they stand at that moment. The first fault
// stops the parse with a message that carries the line number. Writing needs a description that
// parsed successfully, since a failed one is left half filled.
struct campaign_description {
  campaign_record header;
  std::vector<std::unique_ptr<zone_record>> zones;  // index = zone number; null = default zone
  // One past the highest described zone, or the header's zone_count if that is larger. With zones
  // 0 and 7 described and zone_count 3, it is 8, and zones 1 to 6 go out as defaults.
  int zones_to_write = 0;
};

namespace campaign_text {

// Any run of white space separates words, so tabs, repeated blanks and the '\r' of a Windows line
// end all vanish. A blank line gives an empty vector, which callers must rule out before they look
// at the first word.
inline std::vector<std::string> split_words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string w;
  while (in >> w) words.push_back(w);
  return words;
}

// Reads a whole decimal number: "12x" fails because strtol stops at the 'x' instead of the end of
// the string. The range is tested while the value is still a long, before the cast could cut it.
// On failure `out` keeps its old value.
inline bool to_int(const std::string& s, long lo, long hi, int32_t& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end != 0 || v < lo || v > hi) return false;
  out = static_cast<int32_t>(v);
  return true;
}

inline bool to_int16(const std::string& s, int16_t& out) {
  int32_t v;
  if (!to_int(s, -32768, 32767, v)) return false;
  out = static_cast<int16_t>(v);
  return true;
}

// Splits at commas and reads each piece as a number, so "3,4" gives {3, 4}, while "3,,4" fails on
// the empty piece. An empty string fails too, because no piece was found. After a failure `out`
// may hold the numbers read so far.
inline bool to_list(const std::string& s, std::vector<int32_t>& out) {
  out.clear();
  std::string item;
  std::istringstream in(s);
  while (std::getline(in, item, ',')) {
    int32_t v;
    if (!to_int(item, -2147483647L, 2147483647L, v)) return false;
    out.push_back(v);
  }
  return !out.empty();
}

// The text after the first `skip` words of a line.
inline std::string rest_of_line(const std::string& line, int skip) {
  // Each round steps over blanks and then over one word. For "note 2 5 6 Old well" with skip 4,
  // pos ends up before "Old", and the result is "Old well". Blanks inside the text are kept, which
  // joining the split words again would lose.
  size_t pos = 0;
  for (int i = 0; i < skip; i++) {
    pos = line.find_first_not_of(" \t", pos);
    pos = line.find_first_of(" \t", pos);
    if (pos == std::string::npos) return "";
  }
  pos = line.find_first_not_of(" \t", pos);
  if (pos == std::string::npos) return "";
  size_t end = line.find_last_not_of(" \t\r");
  return line.substr(pos, end - pos + 1);
}

// A full field without an end byte is allowed only where the game ends the
// text itself (script names of placements).
inline bool copy_text(char* field, size_t size, const std::string& text, bool may_fill = false) {
  // For a field of 16 bytes the limit is 15 characters, or 16 with may_fill. Text that is too long
  // is refused, not cut, and the field stays as it was. Clearing the whole field first keeps bytes
  // of a longer earlier text out of the record.
  if (text.size() > (may_fill ? size : size - 1)) return false;
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), text.size());
  return true;
}

// Holds the state of one pass over a description. Its methods return false after calling fail(),
// and callers pass that straight up, so nothing after the faulty line is read. What was stored
// before the fault stays in `out`.
struct parser {
  campaign_description& out;
  std::string error;
  int line_number = 0;
  // Points into out.zones, which owns the record. It is null until the first zone line and never
  // goes back to null, so header words can't follow a zone.
  zone_record* zone = nullptr;
  std::map<char, int32_t> keys[3];  // floor, terrain, light

  // Returns false in every case, so that checks can be written as `return ok || fail(...)`. A
  // second call replaces the first message, which lets a caller put a broader one over a helper's.
  bool fail(const std::string& message) {
    error = "line " + std::to_string(line_number) + ": " + message;
    return false;
  }

  // key=value words after the first `skip` words.
  bool options(const std::vector<std::string>& words, size_t skip,
               std::map<std::string, std::string>& opts) {
    // Splits at the first '=', so a value may hold further ones. A name given twice keeps its last
    // value. Values can't contain blanks, because the line was already split into words.
    for (size_t i = skip; i < words.size(); i++) {
      size_t eq = words[i].find('=');
      if (eq == std::string::npos || eq == 0) return fail("expected name=value: " + words[i]);
      opts[words[i].substr(0, eq)] = words[i].substr(eq + 1);
    }
    return true;
  }

  // The option readers share one scheme: an absent option leaves the field alone, so the record's
  // default stands, and a present one is erased from the map once read. What remains in the map at
  // the end is therefore unknown to the command.
  bool int_option(std::map<std::string, std::string>& opts, const char* name, int16_t& field) {
    auto it = opts.find(name);
    if (it == opts.end()) return true;
    bool ok = to_int16(it->second, field);
    opts.erase(it);
    return ok || fail(std::string("bad number for ") + name);
  }

  bool point_option(std::map<std::string, std::string>& opts, const char* name, location& where,
                    bool required) {
    auto it = opts.find(name);
    // A missing point is a fault only where the caller requires it: placements must say where they
    // are, while a world zone may leave out its map point.
    if (it == opts.end()) return !required || fail(std::string("missing ") + name);
    std::vector<int32_t> v;
    bool ok = to_list(it->second, v) && v.size() == 2;
    if (ok) where = {v[0], v[1]};
    opts.erase(it);
    return ok || fail(std::string("expected X,Y for ") + name);
  }

  // `fields` must have room for `max` values. A shorter list sets the leading fields and leaves
  // the rest: three cells out of ten leave the last seven at their defaults.
  bool list_option(std::map<std::string, std::string>& opts, const char* name, int16_t* fields,
                   size_t max) {
    auto it = opts.find(name);
    if (it == opts.end()) return true;
    std::vector<int32_t> v;
    bool ok = to_list(it->second, v) && v.size() <= max;
    // to_list accepts the 32-bit range, so each value is checked again here before it is narrowed
    // to 16 bits.
    for (size_t i = 0; ok && i < v.size(); i++) {
      ok = v[i] >= -32768 && v[i] <= 32767;
      if (ok) fields[i] = static_cast<int16_t>(v[i]);
    }
    opts.erase(it);
    return ok || fail(std::string("bad list for ") + name);
  }

  bool text_option(std::map<std::string, std::string>& opts, const char* name, char* field,
                   size_t size) {
    auto it = opts.find(name);
    if (it == opts.end()) return true;
    bool ok = copy_text(field, size, it->second, true);
    opts.erase(it);
    return ok || fail(std::string("text too long for ") + name);
  }

  // Must come after all the option readers of a command, since they empty the map as they go.
  // Called earlier, it would reject valid options. A misspelt name is caught here instead of being
  // silently ignored.
  bool no_leftovers(const std::map<std::string, std::string>& opts) {
    if (opts.empty()) return true;
    return fail("unknown option " + opts.begin()->first);
  }

  // The explicit slot=, or the first slot whose type is below 0.
  template <typename T, size_t N, typename F>
  bool pick_slot(std::map<std::string, std::string>& opts, T (&slots)[N], F type_of, int& slot) {
    // An explicit slot may name one already in use; the caller then resets and replaces that
    // placement. N comes from the array itself, so the range follows the size of the record's
    // table.
    auto it = opts.find("slot");
    if (it != opts.end()) {
      int32_t v = 0;
      bool ok = to_int(it->second, 0, static_cast<long>(N) - 1, v);
      opts.erase(it);
      slot = v;
      return ok || fail("bad slot");
    }
    // Takes the lowest free slot. After an item with slot=0, the next item without a slot goes to
    // 1 if that is still free. Automatic placements that come first can be overwritten by a later
    // explicit slot.
    for (size_t i = 0; i < N; i++)
      if (type_of(slots[i]) < 0) {
        slot = static_cast<int>(i);
        return true;
      }
    return fail("no free placement left");
  }

  // Expects exactly `count` numbers after the command, with v[k] taken from words[k + 1]. The
  // default limits are those of int16_t, so callers can cast the results to 16 bits without loss.
  bool ints(const std::vector<std::string>& words, size_t count, std::vector<int32_t>& v,
            long lo = -32768, long hi = 32767) {
    if (words.size() != count + 1) return fail("expected " + std::to_string(count) + " numbers");
    v.assign(count, 0);
    for (size_t i = 0; i < count; i++)
      if (!to_int(words[i + 1], lo, hi, v[i])) return fail("bad number " + words[i + 1]);
    return true;
  }

  bool fill(uint8_t (&grid)[64][64], const std::vector<std::string>& words) {
    std::vector<int32_t> v;
    if (!ints(words, 5, v)) return false;
    for (int i = 0; i < 4; i++)
      if (v[i] < 0 || v[i] > 63) return fail("tile outside 0..63");
    if (v[4] < 0 || v[4] > 255) return fail("value outside 0..255");
    // Both corners are included: "2 3 4 5" covers x 2..4 and y 3..5, nine tiles. If the right edge
    // is less than the left, or the bottom less than the top, nothing is filled and the command
    // still succeeds. Grids are indexed [x][y], column first.
    for (int32_t x = v[0]; x <= v[2]; x++)
      for (int32_t y = v[1]; y <= v[3]; y++) grid[x][y] = static_cast<uint8_t>(v[4]);
    return true;
  }

  bool index(const std::string& word, int count, int32_t& i) {
    return to_int(word, 0, count - 1, i) || fail("index outside 0.." + std::to_string(count - 1));
  }

  // Handles one command for the current zone, so `zone` must be set and `words` must not be empty.
  // `lines` and `next` are passed along for the map command, which reads the lines after its own
  // and moves the caller's position past them.
  bool zone_line(const std::string& line, const std::vector<std::string>& words,
                 std::vector<std::string>& lines, size_t& next) {
    const std::string& cmd = words[0];
    zone_record& z = *zone;
    std::vector<int32_t> v;
    int32_t i = 0;
    if (cmd == "name") return copy_text(z.name, sizeof z.name, rest_of_line(line, 1)) || fail("name too long");
    if (cmd == "script_name")
      return copy_text(z.script_name, sizeof z.script_name, rest_of_line(line, 1)) || fail("script name too long");
    if (cmd == "fill_floor") return fill(z.floor_grid, words);
    if (cmd == "fill_terrain") return fill(z.terrain_grid, words);
    if (cmd == "fill_light") return fill(z.base_light_grid, words);
    if (cmd == "floor_key" || cmd == "terrain_key" || cmd == "light_key") {
      // The limit of 255 comes from the grids, whose cells are single bytes.
      if (words.size() != 3 || words[1].size() != 1 || !to_int(words[2], 0, 255, i))
        return fail("expected a character and a value 0..255");
      // The first letter tells the three commands apart: f is floor, t terrain, and what is left
      // is light. Each layer has its own keys, so one character can mean different things in each.
      // Defining a key again affects only the maps after it.
      keys[cmd[0] == 'f' ? 0 : cmd[0] == 't' ? 1 : 2][words[1][0]] = i;
      return true;
    }
    if (cmd == "map") {
      if (words.size() != 2 && words.size() != 4) return fail("expected map LAYER [X0 Y0]");
      int layer = words[1] == "floor" ? 0 : words[1] == "terrain" ? 1 : words[1] == "light" ? 2 : -1;
      if (layer < 0) return fail("unknown map layer " + words[1]);
      int32_t x0 = 0, y0 = 0;
      if (words.size() == 4 && (!to_int(words[2], 0, 63, x0) || !to_int(words[3], 0, 63, y0)))
        return fail("bad map origin");
      uint8_t(&grid)[64][64] = layer == 0 ? z.floor_grid : layer == 1 ? z.terrain_grid : z.base_light_grid;
      // Has no end condition of its own: the loop leaves through the "end" line or through a
      // fault. Rows already stored stay in the grid if a later one fails.
      for (int32_t y = y0;; y++) {
        if (next >= lines.size()) return fail("map without end");
        // Rows are taken raw, without the comment stripping that other lines get. A '#' or a blank
        // in a row is looked up like any character and fails, since neither can be defined as a
        // key. An empty row changes nothing but still moves on to the next y.
        std::string row = lines[next++];
        // Keeps the count in step with `next`, so that faults in a row, and in the lines after the
        // map, are reported at the right line.
        line_number++;
        if (!row.empty() && row.back() == '\r') row.pop_back();
        // Tested before the height check, so a map of 64 rows from y 0 may be followed by its
        // "end" line, when y is already 64. It also means a row that reads "end" can't be used as
        // tiles.
        if (split_words(row) == std::vector<std::string>{"end"}) return true;
        if (y > 63) return fail("map taller than the zone");
        // With X0 at 60, a row of 4 characters just fits and one of 5 is refused. The check covers
        // the whole row before any of its tiles are stored.
        if (x0 + static_cast<int32_t>(row.size()) > 64) return fail("map row wider than the zone");
        for (size_t x = 0; x < row.size(); x++) {
          auto key = keys[layer].find(row[x]);
          if (key == keys[layer].end()) return fail(std::string("no key for '") + row[x] + "'");
          grid[x0 + x][y] = static_cast<uint8_t>(key->second);
        }
      }
    }
    if (cmd == "item") {
      std::map<std::string, std::string> o;
      if (!options(words, 1, o)) return false;
      int slot = 0;
      if (!pick_slot(o, z.item_placements, [](const item_placement_record& p) { return p.item_type; }, slot))
        return false;
      item_placement_record& p = z.item_placements[slot];
      // Starts from the defaults, so a placement that reuses an explicit slot inherits nothing
      // from the earlier one. It must come after pick_slot, which looks at the types to find a
      // free slot.
      p = item_placement_record();
      int16_t flags = 0, enhancement = 0;
      if (!int_option(o, "type", p.item_type) || !point_option(o, "at", p.where, true) ||
          !int_option(o, "charges", p.charges) || !int_option(o, "flags", flags) ||
          !int_option(o, "enhancement", enhancement) || !no_leftovers(o))
        return false;
      p.item_flags = static_cast<uint8_t>(flags);
      p.enhancement = static_cast<uint8_t>(enhancement);
      // Besides catching a missing type, this refuses a negative one, which would leave the slot
      // counted as free by pick_slot.
      return p.item_type >= 0 || fail("missing type");
    }
    if (cmd == "object") {
      std::map<std::string, std::string> o;
      if (!options(words, 1, o)) return false;
      int slot = 0;
      if (!pick_slot(o, z.object_placements, [](const object_placement_record& p) { return p.object_type; }, slot))
        return false;
      object_placement_record& p = z.object_placements[slot];
      p = object_placement_record();
      if (!int_option(o, "type", p.object_type) || !point_option(o, "at", p.where, true) ||
          !text_option(o, "script", p.script_name, sizeof p.script_name) ||
          !list_option(o, "cells", p.memory_cells, 10) || !int_option(o, "broken", p.starts_broken) ||
          !no_leftovers(o))
        return false;
      return p.object_type >= 0 || fail("missing type");
    }
    if (cmd == "creature") {
      std::map<std::string, std::string> o;
      if (!options(words, 1, o)) return false;
      int slot = 0;
      if (!pick_slot(o, z.creature_placements, [](const creature_placement_record& p) { return p.creature_type; }, slot))
        return false;
      creature_placement_record& p = z.creature_placements[slot];
      p = creature_placement_record();
      // The record keeps these as separate fields while list_option fills an array, so they pass
      // through arrays loaded with the defaults. With extra_items=7 alone, the first item becomes
      // 7 and the second keeps its default.
      int16_t extra[2] = {p.extra_item_1, p.extra_item_2};
      int16_t chances[2] = {p.extra_item_1_chance, p.extra_item_2_chance};
      if (!int_option(o, "type", p.creature_type) || !point_option(o, "at", p.where, true) ||
          !text_option(o, "script", p.script_name, sizeof p.script_name) ||
          !list_option(o, "cells", p.memory_cells, 10) || !list_option(o, "extra_items", extra, 2) ||
          !list_option(o, "chances", chances, 2) || !int_option(o, "hidden_group", p.hidden_group) ||
          !int_option(o, "attitude_index", p.attitude_index) ||
          !int_option(o, "respawn_group", p.respawn_group) ||
          !int_option(o, "spawn_chance", p.spawn_chance) || !int_option(o, "character_id", p.character_id) ||
          !int_option(o, "facing", p.facing) || !int_option(o, "never_respawns", p.never_respawns) ||
          !int_option(o, "act_at_distance", p.act_at_distance) || !no_leftovers(o))
        return false;
      p.extra_item_1 = extra[0];
      p.extra_item_2 = extra[1];
      p.extra_item_1_chance = chances[0];
      p.extra_item_2_chance = chances[1];
      return p.creature_type >= 0 || fail("missing type");
    }
    if (cmd == "entrance") {
      // The index is read twice: ints() takes it as an ordinary number into v[0], and index()
      // checks it against the table size. The coordinates therefore begin at v[1].
      if (!ints(words, 3, v) || !index(words[1], zone_entrance_count, i)) return false;
      z.entrances[i] = {v[1], v[2]};
      return true;
    }
    if (cmd == "exit" || cmd == "boundary") {
      bool is_exit = cmd == "exit";
      if (!ints(words, is_exit ? 5 : 4, v)) return false;
      if (is_exit && !index(words[1], zone_exit_count, i)) return false;
      // Skips the index that an exit has before its edges. "exit 3 1 2 5 6" gives v = {3, 1, 2, 5,
      // 6} and the edges start at v[1]; a boundary has no index and starts at v[0].
      size_t b = is_exit ? 1 : 0;
      short_rect& r = is_exit ? z.edge_exits[i] : z.walking_boundary;
      init_short_rect(r, static_cast<int16_t>(v[b]), static_cast<int16_t>(v[b + 1]),
                      static_cast<int16_t>(v[b + 2]), static_cast<int16_t>(v[b + 3]));
      return true;
    }
    if (cmd == "area") {
      if (!ints(words, 6, v) || !index(words[1], zone_area_count, i)) return false;
      init_short_rect(z.areas[i], static_cast<int16_t>(v[1]), static_cast<int16_t>(v[2]),
                      static_cast<int16_t>(v[3]), static_cast<int16_t>(v[4]));
      z.area_actions[i] = static_cast<int16_t>(v[5]);
      return true;
    }
    if (cmd == "path") {
      if (words.size() < 3 || !index(words[1], zone_path_count, i)) return fail("expected path I X,Y ...");
      if (words.size() - 2 > static_cast<size_t>(zone_path_point_count)) return fail("too many path points");
      zone_path_record& p = z.paths[i];
      // A path line replaces the whole path, so a shorter one leaves no points of a longer one
      // behind.
      p = zone_path_record();
      p.in_use = 1;
      for (size_t k = 2; k < words.size(); k++) {
        std::vector<int32_t> xy;
        if (!to_list(words[k], xy) || xy.size() != 2) return fail("expected X,Y");
        p.points[k - 2] = {xy[0], xy[1]};
      }
      // A path shorter than the table is closed by a point at -1,-1. With two points they fill
      // entries 0 and 1, and the mark goes in entry 2. A path that uses every entry has no mark,
      // so code that walks it must also stop at zone_path_point_count.
      if (words.size() - 2 < static_cast<size_t>(zone_path_point_count))
        p.points[words.size() - 2] = {-1, -1};
      return true;
    }
    if (cmd == "nav" || cmd == "zone_loc") {
      bool nav = cmd == "nav";
      if (!ints(words, 3, v) || !index(words[1], nav ? nav_point_count : zone_loc_count, i)) return false;
      if (nav) {
        z.nav_points[i].in_use = 1;
        z.nav_points[i].where = {v[1], v[2]};
      } else {
        z.zone_locs[i] = {v[1], v[2]};
      }
      return true;
    }
    if (cmd == "nav_grid") {
      // Moves longer than the cell search's reach need navigation points all
      // over the open ground; laying two hundred by hand helps nobody.
      if (!ints(words, 1, v) || v[0] < 2 || v[0] > 16) return fail("expected nav_grid STEP (2..16)");
      const short_rect& b = z.walking_boundary;
      int32_t slot = 0;
      // Points stay strictly inside the boundary and start one tile in from the top and left. With
      // left 0, right 10 and step 4, the columns are 1, 5 and 9.
      for (int32_t y = b.top + 1; y < b.bottom; y += v[0])
        for (int32_t x = b.left + 1; x < b.right; x += v[0]) {
          // Only tiles with terrain 0 get a point. The bounds tests come first because the
          // boundary may reach outside the 64 by 64 grid, and the lookup must not.
          if (x < 0 || y < 0 || x > 63 || y > 63 || z.terrain_grid[x][y] != 0) continue;
          while (slot < nav_point_count && z.nav_points[slot].in_use > 0) slot++;
          // Reached only when another point is needed, so filling the table exactly is no fault.
          // Points set by earlier nav lines keep their slots, as `slot` moves past those in use.
          if (slot == nav_point_count) return fail("no free navigation point left");
          z.nav_points[slot].in_use = 1;
          z.nav_points[slot].where = {x, y};
        }
      return true;
    }
    if (cmd == "note") {
      if (words.size() < 4 || !index(words[1], automap_note_count, i)) return fail("expected note I X Y TEXT");
      int32_t x, y;
      if (!to_int(words[2], 0, 63, x) || !to_int(words[3], 0, 63, y)) return fail("bad note tile");
      z.automap_note_locs[i] = {x, y};
      return copy_text(z.automap_note_texts[i], automap_note_length, rest_of_line(line, 4)) ||
             fail("note too long");
    }
    if (cmd == "tint") {
      if (!ints(words, 3, v)) return false;
      z.tint_red = static_cast<int16_t>(v[0]);
      z.tint_green = static_cast<int16_t>(v[1]);
      z.tint_blue = static_cast<int16_t>(v[2]);
      return true;
    }
    // Pairs each word with the member it sets, so a further plain int16_t field of the zone needs
    // just one more row here.
    const std::pair<const char*, int16_t zone_record::*> fields[] = {
        {"respawn_chance", &zone_record::respawn_chance}, {"wall_style_a", &zone_record::wall_style_a},
        {"wall_style_b", &zone_record::wall_style_b},     {"ground_style", &zone_record::ground_style},
        {"wall_colour_a", &zone_record::wall_colour_a},   {"wall_colour_b", &zone_record::wall_colour_b},
        {"ground_colour", &zone_record::ground_colour},   {"crime_tolerance", &zone_record::crime_tolerance},
        {"is_dark", &zone_record::is_dark},
    };
    for (const auto& field : fields)
      if (cmd == field.first) {
        if (!ints(words, 1, v)) return false;
        z.*(field.second) = static_cast<int16_t>(v[0]);
        return true;
      }
    return fail("unknown word " + cmd);
  }

  bool top_line(const std::string& line, const std::vector<std::string>& words) {
    const std::string& cmd = words[0];
    campaign_record& h = out.header;
    if (cmd == "tag") return copy_text(h.file_tag, sizeof h.file_tag, rest_of_line(line, 1)) || fail("tag too long");
    if (cmd == "scenario_name")
      return copy_text(h.scenario_name, sizeof h.scenario_name, rest_of_line(line, 1)) || fail("name too long");
    if (cmd == "zone_count") {
      std::vector<int32_t> v;
      // Zero and max_zones itself are both allowed, since this is a count and not an index.
      if (!ints(words, 1, v, 0, max_zones)) return false;
      h.zone_count = static_cast<int16_t>(v[0]);
      return true;
    }
    if (cmd == "world_zone") {
      int32_t z;
      if (words.size() < 2 || !index(words[1], max_zones, z)) return false;
      std::map<std::string, std::string> o;
      if (!options(words, 2, o)) return false;
      // The entry isn't reset, unlike a placement, so several world_zone lines for one zone add up
      // and each changes only the options it names.
      world_zone_entry_record& e = h.world_zones[z];
      return point_option(o, "map_point", e.map_point, false) && list_option(o, "neighbours", e.neighbours, 4) &&
             int_option(o, "clear_rule", e.clear_rule) && int_option(o, "on_world_map", e.on_world_map) &&
             no_leftovers(o);
    }
    return fail("unknown word " + cmd + " outside a zone");
  }

  bool run(const std::string& text) {
    // All lines are split off first, so that a map can read ahead through `next`.
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string l;
    while (std::getline(in, l)) lines.push_back(l);
    for (size_t next = 0; next < lines.size();) {
      std::string line = lines[next++];
      line_number++;
      // Comments go before the line is split, so a '#' can't appear in names or notes either.
      size_t hash = line.find('#');
      if (hash != std::string::npos) line.erase(hash);
      std::vector<std::string> words = split_words(line);
      if (words.empty()) continue;
      if (words[0] == "zone") {
        int32_t z;
        if (words.size() != 2 || !index(words[1], max_zones, z)) return false;
        // A zone named a second time goes on with the same record, so its description may be split
        // over several places.
        if (!out.zones[z]) out.zones[z] = std::make_unique<zone_record>();
        zone = out.zones[z].get();
        // Keys belong to one zone block. They must be given again after every zone line, even when
        // it returns to a zone described earlier.
        for (auto& k : keys) k.clear();
        if (z + 1 > out.zones_to_write) out.zones_to_write = z + 1;
        continue;
      }
      bool ok = zone != nullptr ? zone_line(line, words, lines, next) : top_line(line, words);
      if (!ok) return false;
    }
    // Undescribed zones at the end still count: with zone 3 the highest described and zone_count
    // 10, ten zones are written. Both numbers are at most max_zones, so the writer stays within
    // `zones`.
    if (out.header.zone_count > out.zones_to_write) out.zones_to_write = out.header.zone_count;
    return true;
  }
};

}  // namespace campaign_text

// Reads a description into `out`; false with the line and the fault in `error`.
inline bool parse_campaign_description(const std::string& text, campaign_description& out, std::string& error) {
  // Clears everything `out` held before, so one object can be used for several descriptions. The
  // vector gets its full size here because the parser indexes it directly by zone number.
  out.header = campaign_record();
  out.zones.clear();
  out.zones.resize(max_zones);
  out.zones_to_write = 0;
  campaign_text::parser p{out, "", 0, nullptr, {}};
  bool ok = p.run(text);
  // Empty after a successful parse, so an old message from the caller doesn't linger.
  error = p.error;
  return ok;
}

// Writes the header and zones 0 .. zones_to_write - 1 (undescribed zones keep
// every default) through the game's own file routine.
inline bool write_campaign_file(const campaign_description& campaign, const char* path) {
  // Opening with "wb" empties an existing file at once, so a failure later on leaves a partial
  // file, not the old one.
  FILE* file = open_game_file(path, "wb");
  if (file == nullptr) return false;
  int32_t count = campaign_header_size;
  bool ok = write_file_bytes(file, &count, &campaign.header) == 0;
  // One shared record stands in for every zone without a description, so those need no allocation
  // of their own.
  static const zone_record default_zone;
  for (int z = 0; ok && z < campaign.zones_to_write; z++) {
    const zone_record* zone = campaign.zones[z] ? campaign.zones[z].get() : &default_zone;
    // The count is passed by address, so it is set anew before each record.
    count = campaign_zone_size;
    ok = write_file_bytes(file, &count, zone) == 0;
  }
  // fclose comes first in the test so that the file is closed even after a failed write. Its
  // result counts as well, because buffered bytes may reach the disk only then, and a full disk
  // may show up only here.
  return std::fclose(file) == 0 && ok;
}
