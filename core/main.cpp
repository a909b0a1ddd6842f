// Program entry of both programs; KV5_DX tells them apart.
#include "core/program_kind.h"
#include "core/startup.h"
#include "program_resources.h"

int main() {
  directx_build = KV5_DX != 0;
  static const module_record program_module{KV5_DX ? kestrival5_dx_resource_text : kestrival5_resource_text};
  return WinMain(&program_module);
}
