// Numbered picture files and the picture slots that hold them.
#pragma once
#include <cstdint>

#include "platform/windows_types.h"

struct ptk_picture;

// Set by the window creation when the display runs at 16-bit colour: pictures
// then load without the high-quality flag.
extern bool low_colour_mode;
// A running balance of failed and successful loads; at 10 loading stops and
// the program ends.
extern int16_t failed_pict_loads;
constexpr int16_t failed_pict_load_limit = 10;

// Finds "Kestrival 5 Files\Graphics ...\G<number>" under the extensions of
// this program and loads it; fails without touching a filled slot.
bool load_picture_file(ptk_picture*& slot, int16_t number, uint16_t recolour_flags);
// The loader every caller uses: refuses a filled slot, counts failures and
// retries once after freeing the sprite sheets.
bool load_pict(ptk_picture*& slot, int16_t number, uint16_t recolour_flags);
bool load_pict_recoloured(ptk_picture*& slot, int16_t number, int16_t colour_adjustment);
void free_pict(ptk_picture*& slot);
// (0, 0, width, height); all 0 for no picture.
RECT get_pict_rect(ptk_picture* picture);

void report_graphic_load_error(int16_t template_num, int16_t sheet);

// The folder of a picture number and the extensions tried, in order, by the
// running program (directx_build); for the checks and the art tool.
const char* picture_folder(int16_t number);
int picture_extension_count();
const char* picture_extension(int index);

// Each picture number counts once toward the failure limit, however often an
// optional picture is asked for and missing; forgotten when it loads.
bool picture_number_failed(int16_t number);
void forget_failed_pictures();

// Live picture objects made by load_picture_file and not yet freed.
int32_t live_picture_count();
// Picture files read (decoded) since the program started.
int32_t picture_file_read_count();
