// The sprite-sheet cache.
#pragma once

void clear_loaded_sheets();
