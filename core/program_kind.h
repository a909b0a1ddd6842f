// Which of the two programs is running. Set once by main from the KV5_DX build
// setting; tests may set it to try both.
#pragma once

extern bool directx_build;
