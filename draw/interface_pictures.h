// The interface pictures loaded at start-up.
#pragma once

bool load_interface_graphics();
