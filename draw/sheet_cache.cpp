// Not built yet: the sheet cache is always empty.
#include "draw/sheet_cache.h"

void clear_loaded_sheets() {}
