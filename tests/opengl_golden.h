// The OpenGL renderer against a golden frame of the software renderer.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "draw_test_support.h"
#include "platform/gl_read.h"
#include "platform/ptk_internal.h"

// The same frame once more through the OpenGL renderer, in an off-screen
// window of its own, against the golden picture: at most 2 apart on any
// channel. The software window is opened again afterwards.
inline void expect_opengl_draws_it_alike(const char* name, void (*draw)()) {
  if (getenv("KV5_REGENERATE_GOLDEN")) return;
#if defined(__SANITIZE_ADDRESS__)
  // Not beside the other tests under the address sanitizer: Mesa unloads its
  // driver before the leak check at exit, whose walk over the threads' storage
  // then fails in some orders of the suite. The OpenGL tests of their own run
  // there (and this comparison in every other build).
  (void)name;
  (void)draw;
  return;
#endif
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  setenv("LP_NUM_THREADS", "0", 1);
  if (ptk_window* w = ptk_current_window()) ptk_window_delete(w);
  game_window = nullptr;
  ptk_select_headless(false);
  ptk_window* gl = ptk_create_window_object(ptk_renderer_opengl);
  const bool made = ptk_window_create(gl, 1024, 768, 32, true, "golden");
  if (made && gl->renderer == ptk_renderer_opengl) {
    game_window = gl;
    draw();
    std::vector<uint8_t> bgra(1024 * 768 * 4);
    glReadPixels(0, 0, 1024, 768, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
    const std::string path = std::string(KV5_SOURCE_DIR) + "/tests/golden/" + name + ".png";
    std::vector<uint32_t> golden(1024 * 768);
    int w = 0, h = 0;
    ASSERT_TRUE(ptk_read_image(path.c_str(), golden.data(), static_cast<int>(golden.size()), &w, &h));
    int differing = 0, first_x = -1, first_y = -1, last_x = -1, last_y = -1, min_x = 9999, max_x = -1;
    for (int y = 0; y < 768; y++)
      for (int x = 0; x < 1024; x++) {
        const uint8_t* gl_pixel = &bgra[((767 - y) * 1024 + x) * 4];  // the frame's rows run bottom up
        const uint32_t g = golden[y * 1024 + x];
        const int want[3] = {int(g & 255), int((g >> 8) & 255), int((g >> 16) & 255)};
        for (int c = 0; c < 3; c++)
          if (std::abs(int(gl_pixel[c]) - want[c]) > 2) {
            if (differing++ == 0) first_x = x, first_y = y;
            last_x = x, last_y = y;
            min_x = std::min(min_x, x), max_x = std::max(max_x, x);
            break;
          }
      }
    EXPECT_EQ(differing, 0) << name << " in OpenGL: first difference at " << first_x << ", " << first_y
                            << " last " << last_x << ", " << last_y << " x from " << min_x << " to " << max_x;
  } else {
    ADD_FAILURE() << "no OpenGL context under the off-screen driver";
  }
  ptk_window_delete(gl);
  game_window = nullptr;
  ptk_select_headless(true);
  open_draw_test_window();
}

