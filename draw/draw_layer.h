// The drawing layer.
#pragma once

struct ptk_picture;

extern ptk_picture* primitive_graphic;
