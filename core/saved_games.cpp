/*
 * Writes the running game to the four files of a slot and brings one back, each in stages. Saving
 * writes a new set beside the old, makes a mark once the set is whole, then puts the files in
 * place; settle_slot finishes or drops an interrupted change before a slot's files are used.
 * Loading reads into one shared image, checks it, and only then copies it over the live tables.
 * Saving also passes scripts and journal through that image, so a read must be followed by its
 * install with no save between.
 */
#include "core/saved_games.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "core/automap.h"
#include "core/file_io.h"
#include "core/folders.h"
#include "core/game_window.h"
#include "core/item_ledger.h"
#include "core/items.h"
#include "core/journal.h"
#include "core/main_loop.h"
#include "core/objects.h"
#include "core/party.h"
#include "core/scenario_library.h"
#include "core/stored_items.h"
#include "core/zone.h"
#include "creatures/creature_record.h"
#include "creatures/missiles.h"
#include "creatures/sfx.h"
#include "draw/ground_marks.h"
#include "platform/gl_read.h"
#include "platform/ptk.h"
#include "platform/windows_calls.h"
#include "script/dialogue.h"
#include "script/script_instance.h"
#include "script/script_instance_file.h"
#include "script/script_instances.h"
#include "ui/message_area.h"

save_header_record save_header;
// Indexed by slot number, so save_slot_count must not exceed 20. The entries are owned here and
// show what the last read_save_headers found; saving does not refresh them.
save_header_record* save_slot_headers[20] = {};
ptk_picture* thumbnail_picture = nullptr;

namespace {

constexpr int data_item_count = 13;
constexpr int slot_file_count = 4;
// The order is fixed by index: the reading and writing code takes 0, 1 and 2 directly as header,
// data and items, and journal_file must stay the index of "journal".
const char* const slot_files[slot_file_count] = {"header", "data", "items", "journal"};
constexpr int journal_file = 3;
const char* const replacing_mark = "replacing";
// A save whose files could not be put in place.
constexpr int16_t save_error_put_in_place = 52;
// A journal file whose records do not hold.
constexpr int16_t load_error_journal = 44;

// ---------------------------------------------------------------------------
// The hook list: every table a saved game carries, in one place.
//
// The data file's thirteen items, in file order, point at the running game's
// tables (live_data_item); each table's checks are in check_data and what the
// running game keeps beside the saved tables is cleared in
// clear_for_saved_game. A new table of a saved game goes into all three.
//
// In the save: the party, creatures (with their particles), objects (with
// theirs), the missiles, the effects, the ground marks, ground items, the
// zone, the automap, every script instance, the stored zone items and the
// journal.
// Not saved by design: the item held on the pointer (deleted on loading),
// the screen particles, the combat turn state and the talk window.

struct data_item {
  // Points at storage owned elsewhere. The size is in bytes and is also the exact length of the
  // item in the data file, so changing a record's size changes the file layout.
  void* table;
  int32_t size;
};

// Items 1-13; the script instances (10-13) go through the image's blocks.
data_item live_data_item(int item);

// Deletes what the running game holds beside the saved records before a
// saved game replaces it (the script instances are the caller's to delete).
void clear_for_saved_game();

// ---------------------------------------------------------------------------

// The game as its four files hold it, read aside so that nothing of the
// running game changes until every file has been read and checked.
struct saved_game_image {
  save_header_record header;
  party_record party;
  creature_record creatures[creature_count];
  object_record objects[object_count];
  missile_record missiles[missile_count];
  sfx_record effects[sfx_count];
  ground_mark_record ground_marks[ground_mark_count];
  item_record ground_items[ground_item_count];
  zone_record zone;
  uint8_t automap[100][automap_block_size];
  ai_script_file_record creature_scripts[creature_count];
  ai_script_file_record object_scripts[object_count];
  ai_script_file_record zone_script;
  ai_script_file_record dialogue_script;
  item_record stored_items[100][ground_item_count];
  journal_file_record journal[journal_size];
  // Records filled by the last journal read; those past the count may be left from an earlier read
  // or save. Saving keeps its own count and leaves this one alone.
  int16_t journal_count = 0;
};

saved_game_image image;
bool image_checked = false;

data_item image_data_item(int item) {
  switch (item) {
    case 1: return {&image.party, sizeof image.party};
    case 2: return {image.creatures, sizeof image.creatures};
    case 3: return {image.objects, sizeof image.objects};
    case 4: return {image.missiles, sizeof image.missiles};
    case 5: return {image.effects, sizeof image.effects};
    case 6: return {image.ground_marks, sizeof image.ground_marks};
    case 7: return {image.ground_items, sizeof image.ground_items};
    case 8: return {&image.zone, sizeof image.zone};
    case 9: return {image.automap, sizeof image.automap};
    case 10: return {image.creature_scripts, sizeof image.creature_scripts};
    case 11: return {image.object_scripts, sizeof image.object_scripts};
    case 12: return {&image.zone_script, sizeof image.zone_script};
    default: return {&image.dialogue_script, sizeof image.dialogue_script};
  }
}

data_item live_data_item(int item) {
  switch (item) {
    case 1: return {&party, sizeof party};
    case 2: return {creatures, sizeof creatures};
    case 3: return {objects, sizeof objects};
    case 4: return {missiles, sizeof missiles};
    case 5: return {active_sfx, sizeof active_sfx};
    case 6: return {ground_marks, sizeof ground_marks};
    case 7: return {ground_items, sizeof ground_items};
    case 8: return {&loaded_zone, sizeof loaded_zone};
    case 9: return {automap_store, sizeof automap_store};
    // Items 10-13 have no flat live table, since scripts are reached by pointer. Writing them
    // sends the image's blocks, which is why save_game calls fill_image_scripts before write_slot.
    default: return image_data_item(item);
  }
}

void clear_for_saved_game() {
  // Nothing yet: every table of the list is copied whole, and the item on
  // the pointer belongs to the interface, which deletes it when it starts a
  // loaded game.
}

// ---------------------------------------------------------------------------
// Files of a slot.

void slot_path(char* out, int size, int slot, const char* file) { get_save_file_path(out, size, slot, file); }

constexpr int slot_path_length = folder_path_length + 96;

struct slot_paths {
  char files[slot_file_count][slot_path_length];
  char mark[slot_path_length];
  explicit slot_paths(int slot) {
    for (int f = 0; f < slot_file_count; ++f) slot_path(files[f], slot_path_length, slot, slot_files[f]);
    slot_path(mark, slot_path_length, slot, replacing_mark);
  }
};

// The suffix has to be the one create_new_file and put_new_file_in_place work with, because they
// are handed the plain path: "data" pairs with "data.new".
std::string new_name(const char* path) { return std::string(path) + ".new"; }

// The mark holds one byte: 1 when the new set has a journal file, 0 when the
// old journal is to go.
bool read_mark(const char* path, uint8_t& has_journal) {
  FILE* file = open_game_file(path, "rb");
  if (file == nullptr) return false;
  int32_t count = 1;
  // A mark that is empty or holds a value above 1 counts as unreadable, and settle_slot then
  // refuses the slot, since it cannot tell what to do with the journal.
  bool ok = read_file_bytes(file, &count, &has_journal) == 0 && has_journal <= 1;
  close_file(file);
  return ok;
}

// Settles a slot left by an interrupted save: with the mark, the new set was
// whole before the mark was made, so its files go in place; without it, the
// old set is whole and the new files are dropped. False when the slot could
// not be settled (its files must not be read then).
bool settle_slot(int slot) {
  slot_paths paths(slot);
  if (!game_file_present(paths.mark)) {
    for (const char* file : paths.files) remove_game_file(new_name(file).c_str());
    remove_game_file(new_name(paths.mark).c_str());
    return true;
  }
  uint8_t has_journal = 0;
  if (!read_mark(paths.mark, has_journal)) return false;
  // This loop can be repeated after stopping halfway: a file with no .new copy is taken as already
  // moved. If header and data were moved before a stop, the next call skips both and goes on with
  // items.
  for (int f = 0; f < slot_file_count; ++f) {
    std::string fresh = new_name(paths.files[f]);
    if (f == journal_file && !has_journal) {
      remove_game_file(fresh.c_str());
      if (!remove_game_file(paths.files[f])) return false;
    } else if (game_file_present(fresh.c_str()) && !put_new_file_in_place(paths.files[f])) {
      return false;
    }
  }
  // The mark goes last. Were it removed earlier, a stop in between would make the next call drop
  // new files that were still waiting, leaving a mix of two saves.
  return remove_game_file(paths.mark);
}

// ---------------------------------------------------------------------------
// Saving.

void print_save_error(int16_t number) {
  // Starts with the general text and narrows it: 3, 4, 19 and 42 are the create failures of the
  // header, data, items and journal files, while 5-17, 41 and 51 keep the general text.
  const char* what = "Couldn't save some data.";
  if (number == 3 || number == 4 || number == 19 || number == 42) what = "Couldn't create a file.";
  if (number == 1 || number == save_error_put_in_place) what = "Couldn't write to file.";
  char line[128];
  std::snprintf(line, sizeof line, "Save Error: %s Try saving in a different slot. Error %d.", what, number);
  print_line(line, message_warning);
}

bool write_block(FILE* file, const void* data, int32_t size) {
  int32_t count = size;
  return write_file_bytes(file, &count, data) == 0;
}

void fill_script_block(ai_script_file_record& block, const ai_script* script) {
  if (script) {
    ai_script_to_file_record(*script, block);
  } else {
    // A missing script still needs a block, because the data file has a fixed number of them. A
    // fresh record also clears what an earlier load or save left in the image.
    block = ai_script_file_record();
  }
}

void fill_image_scripts() {
  for (int n = 0; n < creature_count; ++n) fill_script_block(image.creature_scripts[n], creature_ais[n]);
  for (int n = 0; n < object_count; ++n) fill_script_block(image.object_scripts[n], object_ais[n]);
  fill_script_block(image.zone_script, zone_ai);
  fill_script_block(image.dialogue_script, zone_dialogue_ai);
}

// Packs the used journal slots together at the front of image.journal and returns how many there
// are: entries in slots 0, 3 and 7 become records 0, 1 and 2, with the slot kept in each record's
// number. Texts too long for their field are cut.
int16_t fill_image_journal() {
  int16_t count = 0;
  for (int slot = 0; slot < journal_size; ++slot) {
    const journal_entry_record* entry = journal[slot];
    if (!entry) continue;
    journal_file_record& record = image.journal[count++];
    init_journal_file_record(record);
    record.number = static_cast<int16_t>(slot);
    for (int k = 0; k < journal_text_count; ++k)
      if (entry->texts[k])
        std::snprintf(record.texts[k], journal_file_text_length, "%s", entry->texts[k]);
  }
  return count;
}

// Writes one new file beside the old; 0 or the error number.
int16_t write_header_file(const char* path) {
  FILE* file = create_new_file(path);
  if (!file) return 3;
  bool ok = write_block(file, &save_header, sizeof save_header);
  // finish_new_file comes first in the test so that it runs even after a failed write; the other
  // way round, the file would be left unfinished.
  return finish_new_file(file) && ok ? 0 : 1;
}

int16_t write_data_file(const char* path) {
  FILE* file = create_new_file(path);
  if (!file) return 4;
  for (int item = 1; item <= data_item_count; ++item) {
    data_item block = live_data_item(item);
    if (!write_block(file, block.table, block.size)) {
      finish_new_file(file);
      // Each item has its own error number, 4 plus the item: a failure on the zone, item 8, gives
      // 12. The last item and a failed finish share 17.
      return static_cast<int16_t>(4 + item);
    }
  }
  return finish_new_file(file) ? 0 : 17;
}

int16_t write_items_file(const char* path) {
  FILE* file = create_new_file(path);
  if (!file) return 19;
  bool ok = write_block(file, stored_zone_items, sizeof stored_zone_items);
  return finish_new_file(file) && ok ? 0 : 41;
}

int16_t write_journal_file(const char* path, int16_t count) {
  FILE* file = create_new_file(path);
  if (!file) return 42;
  // Only the filled records are written, so the length of the file tells the reader how many
  // entries there are. write_slot skips this call when the count is 0.
  bool ok = write_block(file, image.journal, static_cast<int32_t>(sizeof(journal_file_record)) * count);
  return finish_new_file(file) && ok ? 0 : 51;
}

bool write_mark(const char* path, uint8_t has_journal) {
  FILE* file = create_new_file(path);
  if (!file) return false;
  bool ok = write_block(file, &has_journal, 1);
  return finish_new_file(file) && ok && put_new_file_in_place(path);
}

int16_t write_slot(int slot) {
  slot_paths paths(slot);
  // Settling comes before any new file is written: a marked set left from an earlier save must be
  // moved into place first, or this save would overwrite it while its mark still says that it is
  // whole.
  if (!settle_slot(slot)) return save_error_put_in_place;
  int16_t error = write_header_file(paths.files[0]);
  if (!error) error = write_data_file(paths.files[1]);
  if (!error) error = write_items_file(paths.files[2]);
  int16_t journal_count = fill_image_journal();
  if (!error && journal_count > 0) error = write_journal_file(paths.files[journal_file], journal_count);
  if (error) {
    // The old set is still the slot's; the new files are dropped.
    for (const char* file : paths.files) remove_game_file(new_name(file).c_str());
    return error;
  }
  // The mark is the moment of change. If this call fails with no mark in place, the old set
  // stands, and the next settle_slot clears the new files away.
  if (!write_mark(paths.mark, journal_count > 0 ? 1 : 0)) return save_error_put_in_place;
  // From here on the new set is the slot's: what is not in place yet is put
  // there when the slot is next read.
  if (!settle_slot(slot)) return save_error_put_in_place;
  return 0;
}

// ---------------------------------------------------------------------------
// Checking a game read from the files. Every number that indexes a table,
// every text and every script name is tested before anything is used.

char failure_detail[120];

// Records the reason for print_load_error and returns false, so a check can return the call
// itself. A later call replaces an earlier text, and anything past 119 characters is cut.
bool fail(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vsnprintf(failure_detail, sizeof failure_detail, format, args);
  va_end(args);
  return false;
}

bool text_ends(const char* field, size_t size) { return std::memchr(field, 0, size) != nullptr; }

bool in_range(int32_t value, int32_t lo, int32_t hi) { return value >= lo && value <= hi; }

// A script file's name: no folder part, no way out of the scripts folder.
bool script_name_safe(const char* name, size_t size) {
  // This must come first: strstr and the loop below read up to the ending zero and would run past
  // a field that has none.
  if (!text_ends(name, size)) return false;
  // Two dots in a row are refused anywhere, so "a..b" fails as well as "..", while the single dot
  // before an extension passes. An empty name passes too.
  if (std::strstr(name, "..")) return false;
  for (const char* c = name; *c; ++c)
    if (*c == '/' || *c == '\\' || *c == ':') return false;
  return true;
}

// Targets share one number space: any negative value is accepted, values below creature_count
// index creatures, and those from 1000 up index objects, so 1000 is object 0 and 1005 is object 5.
// The gap between the two ranges is refused.
bool target_ok(int16_t target) {
  return target < 0 || target < creature_count || in_range(target, 1000, 1000 + object_count - 1);
}

bool position_ok(const map_position_record& p) {
  return in_range(p.direction, 0, 63) && in_range(p.tile.x, 0, zone_size_tiles - 1) &&
         in_range(p.tile.y, 0, zone_size_tiles - 1);
}

bool item_ok(const item_record& item) { return in_range(item.item_type, -1, scen_item_type_count - 1); }

bool particles_ok(const particle_record* particles, int count) {
  for (int i = 0; i < count; ++i)
    if (particles[i].kind < -1) return false;
  return true;
}

bool creature_ok(const creature_record& c, const char* what, int n) {
  if (!in_range(c.type, -1, scen_type_count - 1)) return fail("%s %d has a type out of range.", what, n);
  if (!text_ends(c.name, sizeof c.name)) return fail("%s %d has an unended name.", what, n);
  if (!script_name_safe(c.script_name, sizeof c.script_name))
    return fail("%s %d has a bad script name.", what, n);
  if (!in_range(c.route_index, -1, creature_route_length - 1)) return fail("%s %d has a route out of range.", what, n);
  if (!target_ok(c.target) || !target_ok(c.friend_target) || !target_ok(c.last_attacker))
    return fail("%s %d has a target out of range.", what, n);
  for (const item_record& item : c.items)
    if (!item_ok(item)) return fail("%s %d holds an item type out of range.", what, n);
  if (!in_range(c.item_in_use, -1, creature_item_count - 1) ||
      !in_range(c.number_of_ability_being_used, -1, scen_type_count - 1))
    return fail("%s %d uses something out of range.", what, n);
  for (int16_t spell : c.quick_spells)
    if (!in_range(spell, -1, scen_type_count - 1)) return fail("%s %d has a quick spell out of range.", what, n);
  if (!particles_ok(c.particles, creature_particle_count)) return fail("%s %d has a bad particle.", what, n);
  // Place and facing are tested only for a slot in use; one with type -1 may hold leftovers there
  // and still pass.
  if (c.type >= 0 && (!position_ok(c.position) || !in_range(c.facing, 0, 7)))
    return fail("%s %d stands outside the zone.", what, n);
  return true;
}

bool object_ok(const object_record& o, int n) {
  if (!in_range(o.object_type, -1, scen_type_count - 1)) return fail("Object %d has a type out of range.", n);
  // The name may fill its 12 characters; the low byte after it ends it then.
  char name[sizeof o.script_name + 1];
  std::memcpy(name, o.script_name, sizeof o.script_name);
  // The local copy is one byte longer than the field to hold this ending. A 12-character name
  // followed by a nonzero low byte stays unended and fails in script_name_safe.
  name[sizeof o.script_name] = static_cast<char>(o.unused_80 & 0xFF);
  if (!script_name_safe(name, sizeof name)) return fail("Object %d has a bad script name.", n);
  if (!particles_ok(o.particles, object_particle_count)) return fail("Object %d has a bad particle.", n);
  if (o.object_type >= 0 && !position_ok(o.map_position)) return fail("Object %d stands outside the zone.", n);
  return true;
}

bool party_ok(const party_record& p) {
  if (!text_ends(p.party_name, sizeof p.party_name)) return fail("The party's name is unended.");
  for (const auto& name : p.member_names)
    if (!text_ends(name, sizeof name)) return fail("A member's name is unended.");
  if (!in_range(p.current_zone_num, 0, max_zones - 1)) return fail("The party's zone is out of range.");
  if (!in_range(p.formation, 0, 3) || !in_range(p.difficulty, 0, 3) || !in_range(p.weather, 0, 6))
    return fail("The party's formation, difficulty or weather is out of range.");
  for (const auto& group : p.char_groups)
    for (int16_t member : group)
      if (!in_range(member, -1, creature_count - 1)) return fail("A creature group names a creature out of range.");
  // An opened shop codes its stock (counts above 1000, unlimited from 28000,
  // lessons from 500), and the shop reads any code it cannot name as empty:
  // only the game's own empty mark goes below 0.
  for (const auto& stock : p.shop_stock)
    for (int16_t item : stock)
      if (item < -1) return fail("A shop holds an item type out of range.");
  for (int k = 0; k < 2; ++k)
    if (!creature_ok(p.stored_companions[k], "Stored companion", k)) return false;
  return true;
}

bool zone_ok(const zone_record& zone) {
  // The campaign file's own check changes nothing of a sound zone.
  static zone_record checked;
  // memcpy carries padding bytes along, which plain assignment need not do. memcmp compares them
  // too, so without this a sound zone could seem changed.
  std::memcpy(&checked, &zone, sizeof checked);
  check_zone_record(checked);
  if (std::memcmp(&checked, &zone, sizeof zone) != 0) return fail("The zone holds a number out of range.");
  if (!script_name_safe(zone.script_name, sizeof zone.script_name)) return fail("The zone has a bad script name.");
  for (const creature_placement_record& p : zone.creature_placements)
    if (!script_name_safe(p.script_name, sizeof p.script_name)) return fail("A placement has a bad script name.");
  for (const object_placement_record& p : zone.object_placements)
    if (!script_name_safe(p.script_name, sizeof p.script_name)) return fail("A placement has a bad script name.");
  for (const location& e : zone.entrances)
    if (!in_range(e.x, 0, zone_size_tiles - 1) || !in_range(e.y, 0, zone_size_tiles - 1))
      return fail("A zone entrance lies outside the zone.");
  return true;
}

// A block of kind none is accepted without looking further, as install_scripts skips it too. For
// the rest, owner ties the block to its place: creature block 12 must carry owner 12, the zone's
// carries the party's current zone, and the dialogue's carries -1.
bool script_block_ok(const ai_script_file_record& block, int16_t kind, int16_t owner, const char* what, int n) {
  if (block.script_kind == script_kind_none) return true;
  if (block.script_kind != kind) return fail("%s script %d is of the wrong kind.", what, n);
  if (block.owner != owner) return fail("%s script %d has the wrong owner.", what, n);
  if (block.file_name[0] == 0 || !script_name_safe(block.file_name, sizeof block.file_name))
    return fail("%s script %d has a bad file name.", what, n);
  for (const auto& name : block.num_var_names)
    if (!text_ends(name, sizeof name)) return fail("%s script %d has an unended variable name.", what, n);
  for (const auto& name : block.loc_var_names)
    if (!text_ends(name, sizeof name)) return fail("%s script %d has an unended variable name.", what, n);
  for (const auto& name : block.string_var_names)
    if (!text_ends(name, sizeof name)) return fail("%s script %d has an unended variable name.", what, n);
  if (block.error_flag > 1) return fail("%s script %d has a bad error flag.", what, n);
  return true;
}

// 0 when the missiles, effects, ground marks and ground items hold, else the
// load error of the first that does not.
int16_t check_zone_tables() {
  for (int n = 0; n < missile_count; ++n) {
    const missile_record& m = image.missiles[n];
    if (!in_range(m.type, -1, scen_type_count - 1) || !in_range(m.ability, -1, scen_type_count - 1) ||
        !target_ok(m.target) || (m.type >= 0 && !in_range(m.position.direction, 0, 63))) {
      fail("Missile %d holds a number out of range.", n);
      return 28;
    }
  }
  for (int n = 0; n < sfx_count; ++n) {
    const sfx_record& e = image.effects[n];
    bool type_ok = in_range(e.type, -1, scen_type_count - 1) || e.type == sfx_type_text_bubble ||
                   e.type == sfx_type_floating_text;
    if (!type_ok || !target_ok(e.owner) || !text_ends(e.text, sizeof e.text)) {
      fail("Effect %d holds a number or text out of range.", n);
      return 29;
    }
  }
  for (int n = 0; n < ground_mark_count; ++n) {
    const ground_mark_record& g = image.ground_marks[n];
    if (!(g.kind == -1 || g.kind == walk_circle_mark || in_range(g.kind, first_stain_mark, last_stain_mark)) || !in_range(g.owner, -1, creature_count - 1)) {
      fail("Ground mark %d holds a number out of range.", n);
      return 30;
    }
  }
  for (int n = 0; n < ground_item_count; ++n)
    if (!item_ok(image.ground_items[n])) {
      fail("Ground item %d has a type out of range.", n);
      return 31;
    }
  return 0;
}

// 0 when the data file's records hold, else the load error of the item.
int16_t check_data() {
  // The party goes first because its zone number is used below as the expected owner of the zone
  // script.
  if (!party_ok(image.party)) return 25;
  for (int n = 0; n < creature_count; ++n)
    if (!creature_ok(image.creatures[n], "Creature", n)) return 26;
  for (int n = 0; n < object_count; ++n)
    if (!object_ok(image.objects[n], n)) return 27;
  if (int16_t error = check_zone_tables()) return error;
  if (!zone_ok(image.zone)) return 32;
  for (int n = 0; n < creature_count; ++n)
    if (!script_block_ok(image.creature_scripts[n], script_kind_creature, static_cast<int16_t>(n), "Creature", n))
      return 34;
  for (int n = 0; n < object_count; ++n)
    if (!script_block_ok(image.object_scripts[n], script_kind_object, static_cast<int16_t>(n), "Object", n))
      return 35;
  if (!script_block_ok(image.zone_script, script_kind_zone, image.party.current_zone_num, "Zone", 0)) return 36;
  if (!script_block_ok(image.dialogue_script, script_kind_dialogue, -1, "Dialogue", 0)) return 37;
  return 0;
}

bool header_ok(const save_header_record& h) {
  if (h.magic != save_header_magic) return fail("The header has no saved-game mark.");
  if (!text_ends(h.description, sizeof h.description) || !text_ends(h.zone_name, sizeof h.zone_name))
    return fail("The header's texts are unended.");
  if (h.saved_screen_mode != 10 && h.saved_screen_mode != 15 && h.saved_screen_mode != 20)
    return fail("The header's screen mode is out of range.");
  return true;
}

// ---------------------------------------------------------------------------
// Reading.

void print_load_error(int16_t number) {
  const char* what = "Couldn't load some data.";
  if (number == 20 || number == 23 || number == 40) what = "Couldn't open data file.";
  if (number == 21) what = "Couldn't load from file.";
  char line[128];
  std::snprintf(line, sizeof line, "Load Error: %s This saved game is damaged. Error %d.", what, number);
  print_line(line, message_warning);
  // Failures to open a file set no detail, so they print a single line. A detail always fits: at
  // most 119 characters plus two spaces and two brackets make 123, within the 127 that line can
  // hold.
  if (failure_detail[0]) {
    std::snprintf(line, sizeof line, "  (%s)", failure_detail);
    print_line(line, message_warning);
  }
}

// Reads exactly `size` bytes and finds the file's end right after them.
bool read_whole(FILE* file, void* data, int32_t size) {
  int32_t count = size;
  if (read_file_bytes(file, &count, data) != 0) return fail("The file is shorter than its records.");
  if (std::fgetc(file) != EOF) return fail("The file is longer than its records.");
  return true;
}

int16_t read_header_file(const char* path) {
  FILE* file = open_game_file(path, "rb");
  if (!file) return 20;
  bool ok = read_whole(file, &image.header, sizeof image.header);
  close_file(file);
  if (!ok || !header_ok(image.header)) return 21;
  return 0;
}

int16_t read_data_file(const char* path) {
  FILE* file = open_game_file(path, "rb");
  if (!file) return 23;
  for (int item = 1; item <= data_item_count; ++item) {
    data_item block = image_data_item(item);
    int32_t count = block.size;
    if (read_file_bytes(file, &count, block.table) != 0) {
      close_file(file);
      fail("The file stops inside its records.");
      return static_cast<int16_t>(24 + item);
    }
  }
  bool longer = std::fgetc(file) != EOF;
  close_file(file);
  if (longer) {
    fail("The file is longer than its records.");
    return 37;
  }
  return check_data();
}

int16_t read_items_file(const char* path) {
  FILE* file = open_game_file(path, "rb");
  if (!file) return 40;
  bool ok = read_whole(file, image.stored_items, sizeof image.stored_items);
  close_file(file);
  if (!ok) return 41;
  for (int zone = 0; zone < 100; ++zone)
    for (int n = 0; n < ground_item_count; ++n)
      if (!item_ok(image.stored_items[zone][n])) {
        fail("A stored item of zone %d has a type out of range.", zone);
        return 41;
      }
  return 0;
}

// A missing journal is an empty one; a remainder shorter than a record is left.
int16_t read_journal_file(const char* path) {
  // Reset before the file is opened, so that a slot without a journal does not bring back the
  // entries of the game read before it.
  image.journal_count = 0;
  FILE* file = open_game_file(path, "rb");
  if (!file) return 0;
  while (image.journal_count < journal_size) {
    journal_file_record& record = image.journal[image.journal_count];
    int32_t count = sizeof record;
    // A failed read ends the list without an error. With two whole records and half of a third in
    // the file, the count stays 2 and the half record is not used.
    if (read_file_bytes(file, &count, &record) != 0) break;
    for (const auto& t : record.texts)
      if (!text_ends(t, sizeof t)) {
        close_file(file);
        fail("Journal entry %d has an unended text.", image.journal_count);
        return load_error_journal;
      }
    ++image.journal_count;
  }
  close_file(file);
  return 0;
}

// Turns the checked blocks back into live scripts and sets every script pointer, with null for a
// place that had none. If a script cannot be created, a message is printed, that pointer becomes
// null and the load goes on.
void install_scripts() {
  auto restore = [](const ai_script_file_record& block) -> ai_script* {
    if (block.script_kind == script_kind_none) return nullptr;
    ai_script* script = new_ai_script();
    if (!script) {
      print_line("Error: Couldn't create an AI for a loaded script.", message_warning);
      return nullptr;
    }
    ai_script_from_file_record(block, *script);
    retokenize_ai_script(*script);
    return script;
  };
  for (int n = 0; n < creature_count; ++n) creature_ais[n] = restore(image.creature_scripts[n]);
  for (int n = 0; n < object_count; ++n) object_ais[n] = restore(image.object_scripts[n]);
  zone_ai = restore(image.zone_script);
  zone_dialogue_ai = restore(image.dialogue_script);
  if (zone_dialogue_ai) parse_dialogue_script(*zone_dialogue_ai);
}

}  // namespace

void init_save_header_record(save_header_record& header) { header = save_header_record(); }

void init_journal_file_record(journal_file_record& record) { record = journal_file_record(); }

// Stamps save_header with the zone, the local time and the current modes. The description set here
// lasts only until save_game writes its own, and the picture comes from capture_save_thumbnail.
void fill_save_header() {
  std::snprintf(save_header.description, sizeof save_header.description, "Saved Game");
  std::snprintf(save_header.zone_name, sizeof save_header.zone_name, "%.*s", zone_name_length, loaded_zone.name);
  SYSTEMTIME now;
  GetLocalTime(&now);
  save_header.save_day = static_cast<int16_t>(now.wDay);
  save_header.save_month = static_cast<int16_t>(now.wMonth);
  save_header.save_year = static_cast<int16_t>(now.wYear);
  save_header.save_hour = static_cast<int16_t>(now.wHour);
  save_header.save_minute = static_cast<int16_t>(now.wMinute);
  // Has to be 10, 15 or 20, since header_ok refuses any other value when the save is loaded.
  save_header.saved_screen_mode = screen_mode;
  save_header.saved_game_mode = game_mode;
}

// Samples the screen without blending: each thumbnail row reads one screen line, and each column
// takes one pixel of it. It needs a current OpenGL context with the wanted picture still in the
// read buffer. On a tiny screen, or when memory runs out, the header keeps its former thumbnail.
void capture_save_thumbnail() {
  const int w = screen_rect.right - screen_rect.left;
  const int h = screen_rect.bottom - screen_rect.top;
  if (w < 3 || h < 3) return;
  // With OpenGL's default packing, a line of 3-byte pixels is padded to a multiple of 4, so w =
  // 1022 takes 3068 bytes, not 3066; 6 * w + 40 leaves room for that.
  uint8_t* row = new (std::nothrow) uint8_t[static_cast<size_t>(6 * w + 40)];
  if (!row) return;
  for (int r = 0; r < thumbnail_height; ++r) {
    int y = h * r / thumbnail_height;
    if (y < 1) y = 1;
    if (y > h - 2) y = h - 2;
    glReadPixels(0, h - y, w, 1, GL_BGR, GL_UNSIGNED_BYTE, row);
    for (int c = 0; c < thumbnail_width; ++c) {
      const uint8_t* p = row + 3 * (w * c / thumbnail_width);
      // The bytes arrive as blue, green, red, so the stored value is 0xRRGGBB;
      // make_thumbnail_texture relies on this order.
      save_header.thumbnail[c][r] = p[0] + 256u * p[1] + 65536u * p[2];
    }
  }
  delete[] row;
}

// Writes the running game into a slot and prints the outcome. The date, zone name and picture are
// taken from save_header as it stands, so fill_save_header and capture_save_thumbnail have to run
// before this, as in quicksave.
bool save_game(const char* description, int slot) {
  if (slot < 0 || slot >= save_slot_count) return false;
  store_automap();
  std::snprintf(save_header.description, sizeof save_header.description, "%s", description ? description : "");
  fill_image_scripts();
  int16_t error = write_slot(slot);
  if (error) {
    print_save_error(error);
    return false;
  }
  print_line("Save: Game saved.", message_notice);
  return true;
}

// The first error ends the reading, since each step runs only while error is 0. The game's live
// tables are untouched either way, though settle_slot may move or remove files of the slot.
bool read_saved_game(int slot) {
  image_checked = false;
  failure_detail[0] = 0;
  int16_t error = 0;
  if (slot < 0 || slot >= save_slot_count || !settle_slot(slot)) {
    error = 20;
  } else {
    slot_paths paths(slot);
    error = read_header_file(paths.files[0]);
    if (!error) error = read_data_file(paths.files[1]);
    if (!error) error = read_items_file(paths.files[2]);
    if (!error) error = read_journal_file(paths.files[journal_file]);
  }
  if (error) {
    print_load_error(error);
    return false;
  }
  image_checked = true;
  return true;
}

// Does nothing unless the last read_saved_game succeeded. Items 1-9 are plain tables copied byte
// for byte; 10-13 are left out of the loop because install_scripts has to build script objects
// from them.
void install_saved_game() {
  if (!image_checked) return;
  clear_for_saved_game();
  for (int item = 1; item <= 9; ++item) {
    data_item from = image_data_item(item);
    data_item to = live_data_item(item);
    std::memcpy(to.table, from.table, static_cast<size_t>(to.size));
  }
  std::memcpy(stored_zone_items, image.stored_items, sizeof stored_zone_items);
  std::memcpy(&save_header, &image.header, sizeof save_header);
  clear_journal();
  for (int i = 0; i < image.journal_count; ++i) {
    const auto& t = image.journal[i].texts;
    add_journal_entry(t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9]);
  }
  install_scripts();
  // From here on each record's number equals its index in the table, whatever the file held.
  for (int16_t n = 0; n < creature_count; ++n) creatures[n].number = n;
  for (int16_t n = 0; n < object_count; ++n) objects[n].number = n;
  note_item_change(-1, 0, item_records_replaced);
}

bool load_game(int slot) {
  if (!read_saved_game(slot)) return false;
  install_saved_game();
  return true;
}

// Refers to the image itself, so the content can change with the next read_saved_game, even one
// that fails.
const save_header_record& loaded_save_header() { return image.header; }

void quicksave() {
  // Both steps fill save_header, which save_game then writes, so they have to come first. If the
  // save fails, save_game has already printed the reason.
  fill_save_header();
  capture_save_thumbnail();
  if (save_game("Quicksave (F4 to load)", quicksave_slot))
    print_line("Quicksave: Done. (Press F4 to load Quicksave game.)", message_ordinary);
}

void free_save_headers() {
  for (save_header_record*& header : save_slot_headers) {
    delete header;
    header = nullptr;
  }
}

// Rebuilds the list from the disk. This can change files, because settle_slot finishes or drops an
// interrupted save in each slot on the way. A slot that cannot be settled, opened or given memory
// stays null, and the rest are still listed.
void read_save_headers() {
  free_save_headers();
  for (int slot = 0; slot < save_slot_count; ++slot) {
    if (!settle_slot(slot)) continue;
    char path[slot_path_length];
    slot_path(path, sizeof path, slot, slot_files[0]);
    FILE* file = open_game_file(path, "rb");
    if (!file) continue;
    save_header_record* header = new (std::nothrow) save_header_record;
    if (!header) {
      close_file(file);
      continue;
    }
    int32_t count = sizeof *header;
    read_file_bytes(file, &count, header);
    close_file(file);
    if (header->magic != save_header_magic) {
      delete header;
      continue;
    }
    // A short file is listed (its load then fails); its texts are cut to fit.
    header->description[save_text_length - 1] = 0;
    header->zone_name[save_text_length - 1] = 0;
    save_slot_headers[slot] = header;
  }
}

bool save_slot_present(int slot) {
  return slot >= 0 && slot < save_slot_count && save_slot_headers[slot] != nullptr;
}

void make_thumbnail_texture(const save_header_record& header) {
  // The picture keeps reading this array while it exists.
  static uint32_t pixels[256 * 256];
  if (thumbnail_picture) {
    ptk_picture_delete(thumbnail_picture);
    thumbnail_picture = nullptr;
  }
  std::memset(pixels, 0, sizeof pixels);
  // The thumbnail fills the first rows and columns of the 256 x 256 array and the rest stays zero,
  // so neither of its sides may exceed 256. The header stores it by column, the array by row.
  for (int c = 0; c < thumbnail_width; ++c)
    for (int r = 0; r < thumbnail_height; ++r) {
      uint32_t v = header.thumbnail[c][r];
      // Swaps red and blue and leaves the top byte 0: 0x00112233 becomes 0x00332211.
      pixels[r * 256 + c] = ((v >> 16) & 255) | (v & 0xFF00) | ((v & 255) << 16);
    }
  thumbnail_picture = ptk_create_picture_object();
  if (thumbnail_picture) ptk_picture_from_pixels(thumbnail_picture, pixels, 256, 256, true);
}
