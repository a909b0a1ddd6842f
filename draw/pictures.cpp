#include "draw/pictures.h"

#include <cstdio>
#include <cstring>

#include "core/main_loop.h"
#include "core/program_kind.h"
#include "draw/frame.h"
#include "draw/recolour.h"
#include "draw/sheet_cache.h"
#include "platform/ptk.h"
#include "ui/message_area.h"

bool low_colour_mode = false;
int16_t failed_pict_loads = 0;

static int32_t live_pictures = 0;
static int32_t picture_files_read = 0;
static uint8_t failed_numbers[65536 / 8];

static const char* const gl_extensions[] = {".png", ".tga", ".bmp", ".gif", ".jpg"};
// The DX program's picture class reads no GIF.
static const char* const dx_extensions[] = {".tga", ".bmp", ".png", ".jpg"};

const char* picture_folder(int16_t number) {
  if (number < 1000) return "Kestrival 5 Files\\Graphics Core\\";
  if (number < 2000) return "Kestrival 5 Files\\Graphics A\\";
  return "Kestrival 5 Files\\Graphics B\\";
}

int picture_extension_count() { return directx_build ? 4 : 5; }

const char* picture_extension(int index) {
  if (index < 0 || index >= picture_extension_count()) return "";
  return directx_build ? dx_extensions[index] : gl_extensions[index];
}

bool picture_number_failed(int16_t number) {
  uint16_t n = static_cast<uint16_t>(number);
  return (failed_numbers[n >> 3] >> (n & 7)) & 1;
}

static void mark_failed(int16_t number, bool failed) {
  uint16_t n = static_cast<uint16_t>(number);
  if (failed) {
    failed_numbers[n >> 3] = static_cast<uint8_t>(failed_numbers[n >> 3] | (1 << (n & 7)));
  } else {
    failed_numbers[n >> 3] = static_cast<uint8_t>(failed_numbers[n >> 3] & ~(1 << (n & 7)));
  }
}

void forget_failed_pictures() { memset(failed_numbers, 0, sizeof failed_numbers); }

int32_t live_picture_count() { return live_pictures; }
int32_t picture_file_read_count() { return picture_files_read; }

bool load_picture_file(ptk_picture*& slot, int16_t number, uint16_t recolour_flags) {
  char base[96];
  snprintf(base, sizeof base, "%sG%d", picture_folder(number), number);
  char path[1024];
  bool found = false;
  for (int i = 0; i < picture_extension_count() && !found; i++) {
    char relative[128];
    snprintf(relative, sizeof relative, "%s%s", base, picture_extension(i));
    const char* full = ptk_make_file_path(relative);
    if (ptk_file_exists(full)) {
      snprintf(path, sizeof path, "%s", full);
      found = true;
    }
  }
  if (!found) return false;
  if (slot) return false;
  slot = ptk_create_picture_object();
  if (!slot) return false;
  live_pictures++;
  picture_files_read++;
  // The fonts (250-254) are white on black; every other picture is keyed on white.
  if (number >= 250 && number <= 254) {
    ptk_picture_set_colour_key(slot, true, 0, 0, 0);
  } else {
    ptk_picture_set_colour_key(slot, true, 255, 255, 255);
  }
  if ((number >= 225 && number <= 227) || (number >= 400 && number <= 417)) {
    ptk_picture_set_smoothing(slot, true);
  }
  // Both programs recolour, so a chosen appearance shows in either.
  if (recolour_flags != 0) install_recolouring();
  bool loaded = recolour_flags == 0
                    ? ptk_picture_load(slot, path, !low_colour_mode, true)
                    : ptk_picture_load_recoloured(slot, path, !low_colour_mode, true,
                                                  recolour_flags);
  if (loaded) return true;
  ptk_picture_delete(slot);
  live_pictures--;
  slot = nullptr;
  return false;
}

bool load_pict(ptk_picture*& slot, int16_t number, uint16_t recolour_flags) {
  if (slot) {
    print_formatted_color("Error: Loading duplicate pict, graphic ", "", "", "", number, ".",
                          message_warning);
    return false;
  }
  if (failed_pict_loads >= failed_pict_load_limit) {
    quit_flag = 1;
    return false;
  }
  bool loaded = load_picture_file(slot, number, recolour_flags);
  if (!loaded) {
    // A number counts once, so one optional picture that is asked for again
    // and again cannot use up the limit alone.
    bool first_failure = !picture_number_failed(number);
    if (first_failure) {
      failed_pict_loads++;
      mark_failed(number, true);
    }
    // Free the zone's sheets before the retry, once per number (a picture
    // asked for every frame must not have every sheet reloaded every frame),
    // never under the cache's own loads and flushes (the entry being filled
    // would go), and not in the middle of a frame, whose drawing holds sheet
    // indexes: that flush waits for the start of the next frame.
    if (first_failure && !sheet_cache_busy()) {
      if (drawing_frame) {
        request_sheet_flush(false);
      } else {
        flush_loaded_sheets(0, 0);
      }
    }
    loaded = load_picture_file(slot, number, recolour_flags);
    if (!loaded) return false;
  }
  mark_failed(number, false);
  if (failed_pict_loads > 0) failed_pict_loads--;
  return true;
}

bool load_pict_recoloured(ptk_picture*& slot, int16_t number, int16_t colour_adjustment) {
  return load_pict(slot, number, static_cast<uint16_t>(colour_adjustment));
}

void free_pict(ptk_picture*& slot) {
  if (!slot) return;
  ptk_picture_delete(slot);
  live_pictures--;
  slot = nullptr;
}

RECT get_pict_rect(ptk_picture* picture) {
  RECT r = {0, 0, 0, 0};
  if (picture) {
    r.right = static_cast<int32_t>(ptk_picture_width(picture));
    r.bottom = static_cast<int32_t>(ptk_picture_height(picture));
  }
  return r;
}

void report_graphic_load_error(int16_t template_num, int16_t sheet) {
  char text[128];
  snprintf(text, sizeof text, "Error 5: A Graphic (Template %d, Sheet %d) Couldn't Be Loaded.",
           template_num, sheet);
  print_line(text, message_warning);
}
