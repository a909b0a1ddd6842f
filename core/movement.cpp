#include "core/movement.h"

#include "core/party.h"
#include "ui/message_area.h"

void set_formation(int16_t formation) {
  party.formation = formation < 0 ? 0 : formation > 3 ? 3 : formation;
  add_message("New formation.");
}
// Not built yet: group moves; the selection does not walk.
void move_selection(int32_t, int32_t) {}
