// Program entry of both programs; KV5_DX tells them apart.
#include "core/program_kind.h"

int main() {
  directx_build = KV5_DX != 0;
  // Not built yet: start-up and the main loop come with the program's spine.
  return 0;
}
