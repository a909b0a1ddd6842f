// Not built yet: no interface picture is loaded.
#include "draw/interface_pictures.h"

bool load_interface_graphics() { return false; }
