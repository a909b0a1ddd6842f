#include "draw/sheet_cache.h"

#include <cstring>

#include "core/main_loop.h"
#include "core/program_kind.h"
#include "core/settings.h"
#include "creatures/creature_record.h"
#include "draw/draw_list.h"
#include "draw/pictures.h"

loaded_sheet_record loaded_sheets[loaded_sheet_capacity];
int16_t loaded_sheet_count = 0;

static int busy_depth = 0;
// Sheet pictures that failed since the last flush: not asked for again on
// every frame, but once more after the next flush (a zone change flushes too).
static uint8_t sheet_failed_since_flush[65536 / 8];
static bool flush_pending = false;
static bool flush_pending_preload = false;

namespace {
struct busy_guard {
  busy_guard() { busy_depth++; }
  ~busy_guard() { busy_depth--; }
};
}  // namespace

bool sheet_cache_busy() { return busy_depth > 0; }

static bool sheet_failed(int16_t number) {
  uint16_t n = static_cast<uint16_t>(number);
  return (sheet_failed_since_flush[n >> 3] >> (n & 7)) & 1;
}

static void mark_sheet_failed(int16_t number) {
  uint16_t n = static_cast<uint16_t>(number);
  sheet_failed_since_flush[n >> 3] = static_cast<uint8_t>(sheet_failed_since_flush[n >> 3] | (1 << (n & 7)));
}

int16_t sheet_picture_number(const graphic_record& key) {
  return static_cast<int16_t>(key.template_num * 10 + key.sheet + 1000);
}

bool graphic_records_equal(const graphic_record& a, const graphic_record& b) {
  return a.template_num == b.template_num && a.sheet == b.sheet && a.coloradj == b.coloradj &&
         a.appearadj == b.appearadj && a.extra_1 == b.extra_1 && a.extra_2 == b.extra_2 &&
         a.extra_3 == b.extra_3;
}

// Fast graphics and the DX program leave out the drawing effects of the
// appearance adjustment; the colour adjustment stays, so a creature keeps the
// colours chosen for it (the main character's appearance) in every mode.
void apply_fast_graphics_rule(graphic_record& key) {
  if (settings.fast_graphics > 0 || directx_build) key.appearadj = 0;
}

void clear_loaded_sheets() {
  for (loaded_sheet_record& entry : loaded_sheets) entry.picture = nullptr;
  memset(sheet_failed_since_flush, 0, sizeof sheet_failed_since_flush);
}

int16_t find_loaded_sheet(graphic_record& key) {
  apply_fast_graphics_rule(key);
  for (int16_t i = 0; i < loaded_sheet_count && i < loaded_sheet_capacity; i++) {
    if (loaded_sheets[i].picture && graphic_records_equal(loaded_sheets[i].key, key)) return i;
  }
  return -1;
}

// Templates are numbered 0-255; anything else names no sheet.
static bool template_in_range(const graphic_record& key) {
  return key.template_num >= 0 && key.template_num < scen_type_count;
}

bool load_sheet(graphic_record& key, int16_t icon_width, int16_t icon_height) {
  if (graphic_record_unset(key) || !template_in_range(key)) return false;
  if (find_loaded_sheet(key) >= 0) return true;
  if (loaded_sheet_count >= loaded_sheet_capacity || loaded_sheet_count < 0) return false;
  apply_fast_graphics_rule(key);
  busy_guard busy;
  loaded_sheet_record& entry = loaded_sheets[loaded_sheet_count];
  free_pict(entry.picture);
  entry.key = key;
  entry.icon_width = icon_width;
  entry.icon_height = icon_height;
  if (!load_pict_recoloured(entry.picture, sheet_picture_number(key), key.coloradj)) return false;
  loaded_sheet_count++;
  return true;
}

int16_t get_sheet(graphic_record& key) {
  apply_fast_graphics_rule(key);
  int16_t index = find_loaded_sheet(key);
  if (index >= 0) return index;
  if (graphic_record_unset(key) || !template_in_range(key)) return -1;
  if (sheet_failed(sheet_picture_number(key))) return -1;
  if (loaded_sheet_count >= loaded_sheet_capacity) {
    // A flush's own preloading skips what does not fit rather than ask for
    // another flush, which would preload and overflow again.
    if (!sheet_cache_busy()) request_sheet_flush(true);
    return -1;
  }
  const graphic_template_record& t = scen_library.graphic_templates[key.template_num];
  if (!load_sheet(key, t.tmp_icon_width, t.tmp_icon_height)) {
    mark_sheet_failed(sheet_picture_number(key));
    return -1;
  }
  return find_loaded_sheet(key);
}

static void load_fixed_sheet(int index, int16_t template_num) {
  loaded_sheet_record& entry = loaded_sheets[index];
  free_pict(entry.picture);
  clear_graphic_record(entry.key);
  entry.key.template_num = template_num;
  entry.icon_width = 32;
  entry.icon_height = 32;
  load_pict(entry.picture, sheet_picture_number(entry.key), 0);
}

static void preload_creature_sheets() {
  for (int i = 0; i < creature_count; i++) {
    const creature_record& creature = creatures[i];
    if (!creature_exists(creature)) continue;
    if (creature.type < 0 || creature.type >= scen_type_count) continue;
    const graphic_record& g = scen_library.creature_types[creature.type].cr_graphic;
    if (g.template_num < 0 || g.template_num >= scen_type_count) continue;
    const graphic_template_record& t = scen_library.graphic_templates[g.template_num];
    for (int16_t sheet = 0; sheet < 5; sheet++) {
      if (sheet >= 3 && t.tmp_num_icons[sheet] <= 0) continue;
      graphic_record key;
      key.template_num = g.template_num;
      key.sheet = sheet;
      key.coloradj = g.coloradj;
      get_sheet(key);
      if (find_loaded_sheet(key) < 0) report_graphic_load_error(g.template_num, sheet);
    }
  }
}

bool flush_loaded_sheets(int16_t preload, int16_t) {
  busy_guard busy;
  // This flush does the one waiting for the next frame, unless that one was
  // to preload and this one is not.
  if (preload == 1 || !flush_pending_preload) {
    flush_pending = false;
    flush_pending_preload = false;
  }
  draw_list_overflowed = false;
  memset(sheet_failed_since_flush, 0, sizeof sheet_failed_since_flush);
  if (loaded_sheet_count <= 0) {
    load_fixed_sheet(0, 50);
    load_fixed_sheet(1, 51);
    loaded_sheet_count = 2;
  }
  for (int i = 2; i < loaded_sheet_count && i < loaded_sheet_capacity; i++) {
    free_pict(loaded_sheets[i].picture);
  }
  loaded_sheet_count = 2;
  if (preload == 1 && screen_mode >= 10) preload_creature_sheets();
  return true;
}

void request_sheet_flush(bool preload) {
  flush_pending = true;
  flush_pending_preload = flush_pending_preload || preload;
}

bool sheet_flush_pending() { return flush_pending; }

void run_pending_sheet_flush() {
  if (!flush_pending) return;
  bool preload = flush_pending_preload;
  flush_pending = false;
  flush_pending_preload = false;
  flush_loaded_sheets(preload ? 1 : 0, 1);
}
