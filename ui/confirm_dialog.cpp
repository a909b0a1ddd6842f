// Not built yet: the confirmation window does not open.
#include "ui/confirm_dialog.h"

void open_confirm_dialog(int16_t, int16_t) {}
