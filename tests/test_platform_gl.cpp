// Our OpenGL renderer against the software rasteriser on one unturned scene,
// under SDL's off-screen video driver (Mesa without a display).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/gl_read.h"
#include "platform/gl_renderer.h"
#include "platform/ptk_internal.h"
#include "platform/windows_calls.h"
#include "tests/test_platform_support.h"

namespace {

using platform_test::image;

constexpr int scene_width = 96, scene_height = 64;

struct scene_pictures {
  ptk_picture* sprite = nullptr;  // 4 x 4 of distinct colours with a keyed corner
  ptk_picture* primitive = nullptr;
};

image sprite_image() {
  image im{4, 4, {}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      im.pixels.push_back(0xFF000000u | uint32_t(40 + 50 * x) << 16 | uint32_t(30 + 60 * y) << 8 |
                          uint32_t(200 - 40 * x));
  im.pixels[0] = 0xFFFFFFFFu;
  return im;
}

scene_pictures load_scene() {
  scene_pictures s;
  std::string path = platform_test::write_file("scene.tga", platform_test::tga_of(sprite_image()));
  s.sprite = ptk_create_picture_object();
  ptk_picture_set_colour_key(s.sprite, true, 255, 255, 255);
  EXPECT_TRUE(ptk_picture_load(s.sprite, path.c_str(), true, true));
  std::remove(path.c_str());
  s.primitive = ptk_create_picture_object();
  return s;
}

void draw_scene(ptk_window* w, const scene_pictures& s) {
  ptk_window_set_view(w, 0, 0, 0, 1, true);
  ptk_fill_rect(s.primitive, 0, 0, 96, 32, 0.2f, 0.3f, 0.4f, 1);
  ptk_fill_rect(s.primitive, 10, 5, 50, 40, 1, 0.5f, 0, 0.5f);
  ptk_draw_line(s.primitive, 2, 60, 90, 60, 1, 1, 1, 1);
  ptk_draw_line(s.primitive, 70, 2, 70, 50, 0, 1, 0, 1);
  ptk_plot_point(s.primitive, 93, 62, 1, 0, 1, 1);
  ptk_picture* p = s.sprite;
  ptk_blit(p, 0, 0, 4, 4, 1, 1, false, false);
  ptk_blit(p, 0, 0, 4, 4, 6, 1, true, false);
  ptk_picture_set_tint(p, 1.8f, 0.5f, 1, 0.6f);
  ptk_blit_alpha(p, 0, 0, 4, 4, 12, 1, false, true);
  ptk_picture_set_tint(p, 1, 1, 1, 1);
  ptk_picture_set_blend_mode(p, ptk_blend_additive);
  ptk_blit_alpha(p, 1, 1, 4, 4, 18, 8, false, false);
  ptk_picture_set_blend_mode(p, ptk_blend_normal);
  ptk_blit_alpha_rotated(p, 0, 0, 4, 4, 30, 10, 0, 3, 0.75f, false, false, 0, 0);
  ptk_stretch_blit(p, 0, 0, 4, 4, 50, 20, 66, 28, 1, 0, true, false, 0, 0);
  ptk_blit(p, 0, 0, 4, 4, 94, 62, false, false);  // cut at the frame's corner
  ptk_window_flip(w, true, true);
}

std::vector<uint8_t> read_frame() {
  std::vector<uint8_t> bgra(scene_width * scene_height * 4);
  glReadPixels(0, 0, scene_width, scene_height, GL_BGRA, GL_UNSIGNED_BYTE, bgra.data());
  return bgra;
}

// An OpenGL window of the scene's size under the off-screen driver, with the
// shared window closed; null (and a failure) without one.
ptk_window* open_gl_window(const char* title) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Beside the other tests Mesa shares nothing: no shader cache on disk that
  // parallel runs write at once, and rasterising on this thread alone.
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  setenv("LP_NUM_THREADS", "0", 1);
  platform_test::close_shared_window();
  ptk_select_headless(false);
  ptk_window* w = ptk_create_window_object(ptk_renderer_opengl);
  if (!ptk_window_create(w, scene_width, scene_height, 32, true, title) || w->renderer != ptk_renderer_opengl) {
    ADD_FAILURE() << "no OpenGL context under the off-screen driver";
    ptk_window_delete(w);
    return nullptr;
  }
  return w;
}

// The same frame through both renderers: at most 2 apart on any colour.
void expect_frames_alike(const std::vector<uint8_t>& from_gl, const std::vector<uint8_t>& from_software) {
  int worst = 0, differing = 0;
  for (size_t i = 0; i < from_gl.size(); ++i) {
    if (i % 4 == 3) continue;  // alpha of the frame is not drawn
    int d = std::abs(int(from_gl[i]) - int(from_software[i]));
    if (d > worst) worst = d;
    if (d > 2) {
      ++differing;
      if (differing < 10) {
        size_t px = i / 4;
        ADD_FAILURE() << "pixel " << px % scene_width << "," << scene_height - 1 - px / scene_width
                      << " channel " << i % 4 << ": gl " << int(from_gl[i]) << " software "
                      << int(from_software[i]);
      }
    }
  }
  EXPECT_EQ(differing, 0) << "worst difference " << worst;
}

TEST(PlatformOpenGL, MatchesTheSoftwareRasteriser) {
  scene_pictures s = load_scene();
  ptk_window* w = open_gl_window("gl test");
  ASSERT_TRUE(w);
  EXPECT_EQ(ptk_window_graphics_acceleration_failed(w), 1) << "Mesa's llvmpipe is not accelerated";
  draw_scene(w, s);
  std::vector<uint8_t> from_gl = read_frame();
  std::string png = platform_test::temp_path("gl_frame.png");
  EXPECT_TRUE(ptk_save_frame_png(png.c_str()));
  ptk_window_delete(w);

  ptk_select_headless(true);
  w = ptk_create_window_object(ptk_renderer_software);
  ASSERT_TRUE(ptk_window_create(w, scene_width, scene_height, 32, true, "software"));
  draw_scene(w, s);
  expect_frames_alike(from_gl, read_frame());

  // The saved PNG of the OpenGL frame shows the same picture, top row first.
  ptk_picture* saved = ptk_create_picture_object();
  ASSERT_TRUE(ptk_picture_load(saved, png.c_str(), true, true));
  ptk_window_set_view(w, 0, 0, 0, 1, true);
  ptk_blit(saved, 0, 0, scene_width, scene_height, 0, 0, false, false);
  ptk_window_flip(w, false, true);
  std::vector<uint8_t> reloaded = read_frame();
  for (size_t i = 0; i < reloaded.size(); i += 4 * 97)
    EXPECT_NEAR(reloaded[i], from_gl[i], 2) << "byte " << i;
  std::remove(png.c_str());
  ptk_picture_delete(saved);
  ptk_window_delete(w);

  // A second OpenGL window draws the same pictures again: their textures of
  // the closed window are made anew, not reused.
  ptk_select_headless(false);
  w = ptk_create_window_object(ptk_renderer_opengl);
  ASSERT_TRUE(ptk_window_create(w, scene_width, scene_height, 32, true, "gl again"));
  draw_scene(w, s);
  EXPECT_TRUE(read_frame() == from_gl);
  ptk_picture_delete(s.sprite);
  ptk_picture_delete(s.primitive);
  ptk_window_delete(w);
}

// More quads in one frame than the renderer's vertex buffer holds: the
// writing goes round it, and every pixel still shows the last quad drawn on it;
// the same with a batch uploaded at a time, as drivers without OpenGL 4.4 do.
class PlatformOpenGLStreaming : public ::testing::TestWithParam<bool> {
 protected:
  void TearDown() override { gl_renderer_allow_mapped_buffer(true); }
};

TEST_P(PlatformOpenGLStreaming, FrameOfMoreQuadsThanItsVertexBufferHolds) {
  gl_renderer_allow_mapped_buffer(GetParam());
  ptk_window* w = open_gl_window("gl ring");
  ASSERT_TRUE(w);
  ptk_picture* primitive = ptk_create_picture_object();
  constexpr int pixels = scene_width * scene_height, quads = 150000;  // over twice round
  // Red tells the laps over the frame apart, green and blue the quads of a lap.
  auto level = [](int i, int shift) { return static_cast<float>((i >> shift) & 7) / 7.0f; };
  auto red = [&](int i) { return level(i / pixels, 0); };
  ptk_window_set_view(w, 0, 0, 0, 1, true);
  for (int i = 0; i < quads; ++i) {
    const float x = static_cast<float>(i % scene_width), y = static_cast<float>(i / scene_width % scene_height);
    ptk_fill_rect(primitive, x, y, x + 1, y + 1, red(i), level(i, 0), level(i, 3), 1);
  }
  ptk_window_flip(w, false, true);
  std::vector<uint8_t> frame = read_frame();
  int wrong = 0;
  for (int p = 0; p < pixels; ++p) {
    const int last = quads - 1 - (quads - 1 - p) % pixels;  // the last quad on pixel p
    const uint8_t* got = &frame[((scene_height - 1 - p / scene_width) * scene_width + p % scene_width) * 4];
    const int want[3] = {int(std::lround(level(last, 3) * 255)), int(std::lround(level(last, 0) * 255)),
                         int(std::lround(red(last) * 255))};
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(got[c]) - want[c]) > 2 && wrong++ < 5)
        ADD_FAILURE() << "pixel " << p % scene_width << "," << p / scene_width << " channel " << c << ": "
                      << int(got[c]) << " want " << want[c];
  }
  EXPECT_EQ(wrong, 0);
  ptk_picture_delete(primitive);
  ptk_window_delete(w);
}

INSTANTIATE_TEST_SUITE_P(MappedAndUploaded, PlatformOpenGLStreaming, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Mapped") : std::string("Uploaded");
                         });

// Draws the frame twice through OpenGL (the first packs its pictures): the
// second takes one draw call, and it matches the software rasteriser's frame.
void expect_one_draw_call_like_software(const char* title, const std::function<void(ptk_window*)>& draw) {
  ptk_window* w = open_gl_window(title);
  ASSERT_TRUE(w);
  draw(w);
  ptk_window_flip(w, true, true);
  const uint32_t draws_before = gl_draw_calls();
  draw(w);
  ptk_window_flip(w, true, true);
  EXPECT_EQ(gl_draw_calls() - draws_before, 1u);
  std::vector<uint8_t> from_gl = read_frame();
  ptk_window_delete(w);

  ptk_select_headless(true);
  w = ptk_create_window_object(ptk_renderer_software);
  ASSERT_TRUE(ptk_window_create(w, scene_width, scene_height, 32, true, "software"));
  draw(w);
  ptk_window_flip(w, true, true);
  expect_frames_alike(from_gl, read_frame());
  ptk_window_delete(w);
}

// Copies of two pictures, blended and added in turn over each other and over
// shapes, are drawn in their order by one draw call: both pictures share the
// packed texture and each quad carries its own blend.
TEST(PlatformOpenGLBatching, PlainCopiesShapesAndBothBlendsInOneDrawCall) {
  scene_pictures s = load_scene();
  image other{3, 2, {0xFF20E040u, 0x80FF0000u, 0xFFFFFFFFu, 0x400000FFu, 0xFF808080u, 0x00000000u}};
  ptk_picture* second = platform_test::picture_of(other, "second.tga");
  auto draw = [&](ptk_window* w) {
    ptk_window_set_view(w, 0, 0, 0, 1, true);
    ptk_fill_rect(s.primitive, 0, 0, 96, 64, 0.3f, 0.2f, 0.1f, 1);
    for (int i = 0; i < 12; ++i) {
      ptk_picture* p = i % 3 == 2 ? second : s.sprite;
      ptk_picture_set_blend_mode(p, i % 2 ? ptk_blend_additive : ptk_blend_normal);
      ptk_picture_set_tint(p, 1, 0.4f + 0.05f * i, 1, 0.5f + 0.04f * i);
      ptk_blit_alpha(p, 0, 0, 4, 4, static_cast<float>(3 * i), static_cast<float>(2 * i), i % 4 == 1, false);
      if (i % 5 == 0) ptk_fill_rect(s.primitive, 3.0f * i + 1, 0, 3.0f * i + 3, 30, 0, 0.6f, 1, 0.5f);
    }
    ptk_draw_line(s.primitive, 0, 40, 95, 50, 1, 1, 0, 1);
    for (ptk_picture* p : {s.sprite, second}) {
      ptk_picture_set_blend_mode(p, ptk_blend_normal);
      ptk_picture_set_tint(p, 1, 1, 1, 1);
    }
  };
  expect_one_draw_call_like_software("gl batch", draw);
  ptk_picture_delete(s.sprite);
  ptk_picture_delete(s.primitive);
  ptk_picture_delete(second);
}

// Plain copies between zoomed ones of the same picture stay in their batch,
// on that picture's own texture, rather than going to the packed one and back.
TEST(PlatformOpenGLBatching, PlainCopiesAmongZoomedOnesOfOnePictureInOneDrawCall) {
  scene_pictures s = load_scene();
  auto draw = [&](ptk_window* w) {
    ptk_window_set_view(w, 0, 0, 0, 1, true);
    for (int i = 0; i < 4; ++i) {
      ptk_blit_alpha_rotated(s.sprite, 0, 0, 4, 4, 20.0f * i, 10, 0, 2.0f + i, 1, false, false, 0, 0);
      ptk_blit(s.sprite, 0, 0, 4, 4, 20.0f * i + 4, 40, i % 2 == 1, false);
    }
  };
  expect_one_draw_call_like_software("gl turned", draw);
  ptk_picture_delete(s.sprite);
  ptk_picture_delete(s.primitive);
}

// More pictures than the packed texture holds: those left out are drawn from
// textures of their own, the packing starts afresh later on, and a reloaded
// picture shows its new pixels; every copy shows its picture's very pixels
// at the place it was taken from.
class PlatformOpenGLAtlas : public ::testing::Test {
 protected:
  void TearDown() override { gl_renderer_set_atlas_size(0); }
};

TEST_F(PlatformOpenGLAtlas, PicturesBeyondItsRoomAndReloadedPicturesShowTheirOwnPixels) {
  gl_renderer_set_atlas_size(1024);  // room for four of the six
  constexpr int count = 6, width = 500, height = 400, side = 8;
  auto pattern = [](int picture, int x, int y) {
    return 0xFF000000u | uint32_t(20 + 37 * picture) << 16 | uint32_t(x & 255) << 8 | uint32_t((x >> 8) * 97 + y) % 256;
  };
  auto load = [&](ptk_picture* p, int picture, int wide) {
    image im{wide, height, {}};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < wide; ++x) im.pixels.push_back(pattern(picture, x, y));
    std::string path = platform_test::write_file("packed.tga", platform_test::tga_of(im));
    EXPECT_TRUE(ptk_picture_load(p, path.c_str(), true, true));
    std::remove(path.c_str());
  };
  ptk_picture* pictures[count];
  int shown_as[count];
  for (int i = 0; i < count; ++i) {
    pictures[i] = ptk_create_picture_object();
    load(pictures[i], i, width);
    shown_as[i] = i;
  }
  ptk_picture* primitive = ptk_create_picture_object();
  ptk_window* w = open_gl_window("gl atlas");
  ASSERT_TRUE(w);
  int wrong = 0;
  for (int frame = 0; frame < 80; ++frame) {
    // New, wider pixels for a picture packed left of another (the packing
    // of frames 0 and 60 follows the pictures' order); from then on the
    // copies take the top left corners, which its rows would run over if it
    // kept its place.
    if (frame == 70) {
      load(pictures[2], count, width + 10);
      shown_as[2] = count;
    }
    const int sx = frame < 70 ? frame * 37 % (width - side) : 0, sy = frame < 70 ? frame * 53 % (height - side) : 0;
    ptk_window_set_view(w, 0, 0, 0, 1, true);
    for (int i = 0; i < count; ++i) {
      const int at = (frame + i) % count;  // the order of packing changes
      ptk_blit(pictures[at], float(sx), float(sy), float(sx + side), float(sy + side), float(at * 16), 0, false, false);
    }
    ptk_fill_rect(primitive, 0, 40, 96, 48, 1, 1, 1, 1);
    ptk_window_flip(w, true, true);
    std::vector<uint8_t> got = read_frame();
    auto pixel = [&](int x, int y) {
      const uint8_t* b = &got[(static_cast<size_t>(scene_height - 1 - y) * scene_width + x) * 4];
      return 0xFF000000u | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0];
    };
    for (int i = 0; i < count; ++i)
      for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
          if (pixel(i * 16 + x, y) != pattern(shown_as[i], sx + x, sy + y) && wrong++ < 5)
            ADD_FAILURE() << "frame " << frame << " picture " << i << " at " << x << "," << y << ": " << std::hex
                          << pixel(i * 16 + x, y) << " want " << pattern(shown_as[i], sx + x, sy + y);
    if (pixel(50, 44) != 0xFFFFFFFFu && wrong++ < 5) ADD_FAILURE() << "frame " << frame << ": the white fill";
  }
  EXPECT_EQ(wrong, 0);
  for (ptk_picture* p : pictures) ptk_picture_delete(p);
  ptk_picture_delete(primitive);
  ptk_window_delete(w);
}

}  // namespace

namespace {

// A full-screen program that ends without deleting its window (as the game
// does) puts the desktop's mode back on its way out, and ends cleanly.
TEST(PlatformFullScreen, EndsCleanlyWithoutDeletingItsWindow) {
  platform_test::expect_in_fresh_process([] {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ptk_select_headless(false);
    ptk_window* w = ptk_create_window_object(ptk_renderer_software);
    bool made = ptk_window_create(w, 640, 480, 32, false, "full screen");
    ptk_window_set_view(w, 0, 0, 0, 1, true);
    ptk_window_flip(w, false, true);
    return made;
  });
}

// With no display at all the window is refused (the game then retries, and
// ends with its own error), and the exit box still reaches standard error.
TEST(PlatformNoDisplay, WindowIsRefusedAndTheExitBoxStillSpeaks) {
  platform_test::expect_in_fresh_process(
      [] {
        setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
        ptk_select_headless(false);
        ptk_window* w = ptk_create_window_object(ptk_renderer_opengl);
        bool made = ptk_window_create(w, 1024, 768, -1, false, "no display") ||
                    ptk_window_create(w, 1024, 768, -1, true, "no display");
        ptk_window_set_view(w, 0, 0, 0, 1, true);  // harmless on a window never made
        ptk_window_flip(w, true, true);
        ptk_window_step(w);
        MessageBoxW(nullptr, L"Couldn't open campaign file.", L"Kestrival 5 Error", MB_SYSTEMMODAL);
        return !made;
      },
      "Kestrival 5 Error: Couldn't open campaign file.");
}

// The display modes come from SDL; true colour reads as 32 bits a pixel.
TEST(PlatformDisplayModes, AnsweredFromSdlsDisplay) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ptk_select_headless(false);
  DEVMODEW current;
  ASSERT_TRUE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &current));
  EXPECT_GE(current.dmPelsWidth, 640u);
  EXPECT_GE(current.dmPelsHeight, 480u);
  EXPECT_EQ(current.dmBitsPerPel, 32u);
  DEVMODEW first;
  ASSERT_TRUE(EnumDisplaySettingsW(nullptr, 0, &first)) << "at least one mode";
  EXPECT_FALSE(EnumDisplaySettingsW(nullptr, 5000, &first));
  RECT desktop;
  ASSERT_TRUE(GetWindowRect(GetDesktopWindow(), &desktop));
  EXPECT_EQ(desktop.right, static_cast<LONG>(current.dmPelsWidth));
  EXPECT_EQ(desktop.bottom, static_cast<LONG>(current.dmPelsHeight));
}

}  // namespace
