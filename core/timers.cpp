// Placeholder until the timer code lands.
#include "core/timers.h"

#include "platform/windows_calls.h"

void wait_ms(int16_t ms) {
  if (ms <= 0) return;
  DWORD start = GetTickCount();
  while (GetTickCount() - start < static_cast<DWORD>(ms)) {
  }
}
