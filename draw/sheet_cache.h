// The sprite sheets loaded for the current zone, keyed by the whole
// graphic_record, so a sheet in one colour adjustment is loaded once.
#pragma once
#include <cstdint>

#include "core/scenario_library.h"

struct ptk_picture;

struct loaded_sheet_record {
  graphic_record key;
  ptk_picture* picture = nullptr;  // empty while the entry holds no sheet
  int16_t icon_width = 0;          // one frame (icon) of the sheet
  int16_t icon_height = 0;
};

constexpr int loaded_sheet_capacity = 220;
// Entries 0 and 1: templates 50 and 51, loaded at the first flush, never freed.
extern loaded_sheet_record loaded_sheets[loaded_sheet_capacity];
extern int16_t loaded_sheet_count;

// template * 10 + sheet + 1000: templates 0-99 in "Graphics A", 100 up in "Graphics B".
int16_t sheet_picture_number(const graphic_record& key);
bool graphic_records_equal(const graphic_record& a, const graphic_record& b);
// With fast graphics on, and always in the DX program, a key loses its colour
// and appearance adjustments (in place).
void apply_fast_graphics_rule(graphic_record& key);

void clear_loaded_sheets();
int16_t find_loaded_sheet(graphic_record& key);
bool load_sheet(graphic_record& key, int16_t icon_width, int16_t icon_height);
// The lookup every drawing routine uses; -1 draws nothing. A sheet that
// cannot be had answers -1 at once: no flush under the caller's feet (a full
// cache asks for the flush at the next frame), and a missing picture is not
// tried again until the cache has been flushed.
int16_t get_sheet(graphic_record& key);
bool flush_loaded_sheets(int16_t preload, int16_t second_flag);

// A full cache is flushed (with preloading) at the start of the next frame,
// where no sheet index is held.
void request_sheet_flush(bool preload);
void run_pending_sheet_flush();
bool sheet_flush_pending();
// True while the cache itself is loading or flushing.
bool sheet_cache_busy();
