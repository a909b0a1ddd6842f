#include "core/movement.h"

#include "core/party.h"
#include "ui/message_area.h"

void set_formation(int16_t formation) {
  party.formation = formation < 0 ? 0 : formation > 3 ? 3 : formation;
  add_message("New formation.");
}
