// The game window: SDL window and events, the frame buffers of the software
// renderer, the display modes, and the headless backend's window.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/gl_read.h"
#include "platform/gl_renderer.h"
#include "platform/headless.h"
#include "platform/ptk_internal.h"
#include "platform/soft_raster.h"
#include "platform/windows_calls.h"

namespace {

// The one window of the program. ptk_create_window_object makes it and ptk_window_delete sets it
// back to null, so the calls here that take no window argument test it before reading through it.
ptk_window* the_window = nullptr;
bool sdl_video_ok = false;

std::vector<ptk_display_mode> headless_modes = {ptk_display_mode{1024, 768, 32, 60}};
// Stored as given by ptk_headless_set_display_modes. EnumDisplaySettingsW checks it against the
// list when it is used.
int headless_current_mode = 0;

// Windows reports true colour as 32 bits a pixel whatever the padding.
int bits_of(Uint32 format) {
  int bytes = SDL_BYTESPERPIXEL(format);
  // A padded 24-bit format takes 4 bytes and answers 32, while RGB565 takes 2 bytes and answers
  // its own 16.
  return bytes >= 3 ? 32 : SDL_BITSPERPIXEL(format);
}

// Window pixels to frame pixels, for a window the display sized otherwise.
void set_mouse_in_frame(ptk_window* w, int x, int y) {
  int ww = w->width, wh = w->height;
  SDL_GetWindowSize(static_cast<SDL_Window*>(w->sdl_window), &ww, &wh);
  if (ww > 0 && wh > 0 && (ww != w->width || wh != w->height)) {
    // The product is taken in 64 bits so that it cannot overflow before the division. With a
    // 1024-wide frame in a 1920-wide window, x = 960 gives 960 * 1024 / 1920 = 512, and the last
    // column, 1919, rounds down to 1023 and stays inside the frame.
    x = static_cast<int>(static_cast<int64_t>(x) * w->width / ww);
    y = static_cast<int>(static_cast<int64_t>(y) * w->height / wh);
  }
  platform_set_mouse(x, y);
}

// Turns one SDL event into window flags and key or pointer state, and writes input to the log as
// it goes. ptk_window_step and the waiting loop of ptk_window_flip both come through here, so a
// quit or a focus change works the same way in either.
void handle_event(ptk_window* w, const SDL_Event& e) {
  // A replay stands in for the player: the real keys, pointer and focus
  // changes would make the run differ from the log's.
  if (platform_replaying() && e.type != SDL_QUIT &&
      !(e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE))
    return;
  switch (e.type) {
    case SDL_QUIT:
      w->quit_requested = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: w->quit_requested = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: w->focused = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          w->focused = false;
          // Keys released while we cannot see them must not stay down, in
          // a recorded log either.
          for (int vk = 1; vk < 256; ++vk)
            if (GetAsyncKeyState(vk) & 0x8000) platform_record_key(vk, false);
          // Must follow the loop above: the loop asks GetAsyncKeyState which keys are still down,
          // and releasing them first would leave it nothing to record.
          platform_release_all_keys();
          break;
        case SDL_WINDOWEVENT_MINIMIZED: w->minimised = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: w->minimised = false; break;
        default: break;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A result of 0 means the key has no virtual-key code, and the event is then dropped.
      int vk = platform_virtual_key_of(e.key.keysym.sym, e.key.keysym.scancode);
      // Repeats of a held key are no change of its state.
      if (vk && !e.key.repeat) {
        platform_set_key(vk, e.type == SDL_KEYDOWN);
        platform_record_key(vk, e.type == SDL_KEYDOWN);
      }
      break;
    }
    case SDL_MOUSEMOTION:
      // The event's position is in window pixels. Reading the position back afterwards makes the
      // log hold frame pixels, which do not depend on the size the display gave the window.
      set_mouse_in_frame(w, e.motion.x, e.motion.y);
      platform_record_mouse(ptk_get_mouse_x(), ptk_get_mouse_y());
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // The position goes in before the button does, so that a click is seen and logged at the
      // place where it happened even if no motion event came first.
      set_mouse_in_frame(w, e.button.x, e.button.y);
      platform_record_mouse(ptk_get_mouse_x(), ptk_get_mouse_y());
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Buttons other than left and right become -1: their position is still taken, but no press
      // is passed on.
      const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : (e.button.button == SDL_BUTTON_RIGHT ? 1 : -1);
      if (button >= 0) {
        platform_set_mouse_button(button, down);
        platform_record_button(button, down);
      }
      break;
    }
    default:
      break;
  }
}

// The game never deletes its window, and a full-screen window may have
// changed the display's mode: the desktop's mode is put back at exit.
void put_back_display_mode() {
  // Runs at exit, when the window may already have been deleted or may never have got its SDL
  // window, hence both tests.
  if (the_window && the_window->sdl_window)
    SDL_SetWindowFullscreen(static_cast<SDL_Window*>(the_window->sdl_window), 0);
}

// Gives both frame buffers the same size and opaque black content. The equal size matters because
// ptk_window_flip swaps them rather than copying.
void make_software_buffers(ptk_window* w) {
  // Rows are 16 pixels longer than the picture, so row y starts at y * stride and not y * width. A
  // 1024x768 window has a stride of 1040 and 1040 * 768 = 798720 pixels in a buffer.
  w->stride = w->width + 16;
  w->drawing.assign(static_cast<size_t>(w->stride) * w->height, 0xFF000000u);
  // An empty vector makes packed_finished_frame pack again even when the frame number has not
  // changed.
  w->packed_finished.clear();
  w->finished = w->drawing;
  w->drawing_stale = false;
}

// Ends in one of three ways of showing a frame: an OpenGL context, the window's own surface, or an
// SDL renderer with a streaming texture. On false, the window and context made so far may still be
// held in w, so the caller has to run destroy_sdl_objects before it tries again or gives up.
bool create_sdl_window(ptk_window* w, int width, int height, bool windowed, const char* title,
                       bool with_gl) {
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (with_gl) flags |= SDL_WINDOW_OPENGL;
  if (!windowed) flags |= SDL_WINDOW_FULLSCREEN;
  if (with_gl) {
    // Held once for the whole run, so that closing a window never unloads
    // the OpenGL driver (a later window reopens at once).
    static bool gl_library_held = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)gl_library_held;
    // SDL uses these attributes when it creates the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  }
  SDL_Window* sw = SDL_CreateWindow(title ? title : "", SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!sw) return false;
  if (!windowed) {
    // The nearest display mode of SDL, as the game asked for its size.
    SDL_DisplayMode want{SDL_PIXELFORMAT_UNKNOWN, width, height, 0, nullptr}, got;
    if (SDL_GetClosestDisplayMode(0, &want, &got)) SDL_SetWindowDisplayMode(sw, &got);
    // The static initialiser runs once, so opening several full-screen windows registers the exit
    // handler a single time.
    static bool put_back_at_exit = std::atexit(put_back_display_mode) == 0;
    (void)put_back_at_exit;
  }
  // Stored before the steps that can fail, so that destroy_sdl_objects finds the window after an
  // early return.
  w->sdl_window = sw;
  if (with_gl) {
    SDL_GLContext context = SDL_GL_CreateContext(sw);
    if (!context) return false;
    w->gl_context = context;
    // Interval 0 makes buffer swaps return without waiting for the display's refresh.
    SDL_GL_SetSwapInterval(0);
    if (!gl_renderer_start(w)) return false;
    // A context that works but is drawn in software is kept and still counts as success. The flag
    // is how the game learns of it.
    w->acceleration_failed = gl_renderer_is_software() ? 1 : 0;
    return true;
  }
  // The frame is already drawn in memory: it goes into the window's surface
  // as it is when the pixels match, else through SDL's own software renderer,
  // where an accelerated one would upload and draw it again through a 3D
  // driver (on a display without a GPU, a software one busy on every core).
  if (SDL_Surface* surface = SDL_GetWindowSurface(sw)) {
    const Uint32 f = surface->format->format;
    // Both formats hold a pixel as a 32-bit word with red, green and blue where the frame has
    // them, so ptk_window_flip can copy whole rows unconverted. The size must match too, since
    // nothing is scaled on that path.
    if ((f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888) && surface->w == width &&
        surface->h == height) {
      w->window_surface = true;
      return true;
    }
  }
  SDL_Renderer* r = SDL_CreateRenderer(sw, -1, SDL_RENDERER_SOFTWARE);
  if (!r) r = SDL_CreateRenderer(sw, -1, 0);
  if (!r) return false;
  SDL_Texture* tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                       width, height);
  if (!tex) {
    // The renderer is not in w yet, so destroy_sdl_objects would not find it and it has to be
    // freed here.
    SDL_DestroyRenderer(r);
    return false;
  }
  w->sdl_renderer = r;
  w->sdl_texture = tex;
  return true;
}

// Frees dependents before what they depend on: the GL renderer while its context still exists, the
// texture before its renderer, the window last. The null tests let it run on a half-built window,
// and clearing the pointers at the end lets it run twice.
void destroy_sdl_objects(ptk_window* w) {
  if (w->gl_context) {
    gl_renderer_stop();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(w->gl_context));
  }
  if (w->sdl_texture) SDL_DestroyTexture(static_cast<SDL_Texture*>(w->sdl_texture));
  if (w->sdl_renderer) SDL_DestroyRenderer(static_cast<SDL_Renderer*>(w->sdl_renderer));
  if (w->sdl_window) SDL_DestroyWindow(static_cast<SDL_Window*>(w->sdl_window));
  w->gl_context = w->sdl_texture = w->sdl_renderer = w->sdl_window = nullptr;
  w->window_surface = false;
}

}  // namespace

// Tried again after a failure: a display may have been chosen since.
bool platform_start_sdl_video() {
  if (sdl_video_ok) return true;
  // Frames drawn in memory go to the window as they are, not through a 3D
  // driver (see create_sdl_window).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  sdl_video_ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  return sdl_video_ok;
}

uint32_t platform_frame_number() { return the_window ? the_window->frame_number : 0; }

// Brings the drawing buffer up to date after a flip. The swap leaves the frame before last in it:
// if A was on show and B was drawn, finished is now B and drawing is A. Copying B over lets the
// game draw on top of what is shown. The copy waits until someone needs the buffer, so a frame
// that starts with a full clear never pays for it.
static void refresh_stale_drawing(ptk_window* w) {
  if (!w->drawing_stale) return;
  w->drawing = w->finished;
  w->drawing_stale = false;
}

// Without software buffers, as with OpenGL, the target comes back as constructed. Otherwise it
// points straight into the drawing buffer, so it has to be fetched again after each flip: the swap
// turns that same memory into the finished frame.
raster_target platform_drawing_target() {
  raster_target t;
  if (!the_window || the_window->drawing.empty()) return t;
  refresh_stale_drawing(the_window);
  t.pixels = the_window->drawing.data();
  t.width = the_window->width;
  t.height = the_window->height;
  t.stride = the_window->stride;
  return t;
}

// Repeated calls return the same object. The renderer can be changed until the window is created,
// after which the request is ignored, and any kind other than OpenGL means software.
ptk_window* ptk_create_window_object(int renderer_kind) {
  if (!the_window) the_window = new ptk_window();
  if (!the_window->created)
    the_window->renderer =
        renderer_kind == ptk_renderer_opengl ? ptk_renderer_opengl : ptk_renderer_software;
  return the_window;
}

ptk_window* ptk_current_window() { return the_window; }

void ptk_window_delete(ptk_window* w) {
  if (!w) return;
  destroy_sdl_objects(w);
  if (w == the_window) the_window = nullptr;
  delete w;
}

bool ptk_window_create(ptk_window* w, int width, int height, int depth, bool windowed,
                       const char* title) {
  (void)depth;  // SDL keeps the display's depth; 16-bit requests draw at 32 bits
  // A window that is already created is refused, so its buffers and SDL objects are not replaced
  // under it. At the upper limit the stride is 16400 and a buffer holds 16400 * 16384 = 268697600
  // pixels.
  if (!w || w->created || width <= 0 || height <= 0 || width > 16384 || height > 16384)
    return false;
  w->width = width;
  w->height = height;
  w->quit_requested = false;
  // Assumed until an event says otherwise, so that a pausing flip does not wait before the first
  // focus event arrives.
  w->focused = true;
  if (platform_headless()) {
    // Headless: the software rasteriser into memory, whatever was asked for.
    w->renderer = ptk_renderer_software;
    make_software_buffers(w);
    w->created = true;
    return true;
  }
  if (!platform_start_sdl_video()) return false;
  bool want_gl = w->renderer == ptk_renderer_opengl;
  if (!create_sdl_window(w, width, height, windowed, title, want_gl)) {
    // The failed attempt may have left a window open, which must go before the second attempt
    // stores its own pointer over it.
    destroy_sdl_objects(w);
    if (!want_gl) return false;
    // No usable OpenGL: draw with the software renderer and say so.
    w->renderer = ptk_renderer_software;
    if (!create_sdl_window(w, width, height, windowed, title, false)) {
      destroy_sdl_objects(w);
      // Puts the request back, so that a later call tries OpenGL first again.
      w->renderer = ptk_renderer_opengl;
      return false;
    }
    w->acceleration_failed = 1;
  }
  // With OpenGL the buffers are not made here, and functions that find them empty answer with
  // nothing, such as the null of ptk_frame_pixels.
  if (w->renderer == ptk_renderer_software) make_software_buffers(w);
  w->created = true;
  return true;
}

int ptk_window_width(ptk_window* w) { return w ? w->width : 0; }
int ptk_window_height(ptk_window* w) { return w ? w->height : 0; }

// Nothing to reset: the view is never moved, turned or scaled (ptk.h).
void ptk_window_reset_view(ptk_window*) {}

void ptk_window_set_view(ptk_window* w, float, float, float, float, bool clear) {
  if (!w || !w->created) return;
  if (w->renderer == ptk_renderer_opengl) {
    gl_begin_frame(clear);
    return;
  }
  if (clear) {
    // Has to come before platform_drawing_target, which would otherwise copy the whole finished
    // frame just to have it cleared.
    w->drawing_stale = false;  // all of it is drawn anew
    raster_target t = platform_drawing_target();
    raster_clear(t, 0xFF000000u);
  }
}

// Shows the drawn frame, counts it and, if asked, holds the game while it is in the background. In
// headless mode there is no surface or texture, so the software path comes down to the swap and
// the count.
void ptk_window_flip(ptk_window* w, bool pause_while_inactive, bool) {
  if (!w || !w->created) return;
  if (w->renderer == ptk_renderer_opengl) {
    gl_present(w);
  } else {
    // Exchanges the two buffers without copying pixels. What was just drawn becomes the finished
    // frame, and the older one is marked stale for refresh_stale_drawing.
    w->finished.swap(w->drawing);
    w->drawing_stale = true;
    // Asked for anew at each flip, because SDL's surface pointer stops being valid when the window
    // changes size.
    SDL_Surface* surface = w->window_surface ? SDL_GetWindowSurface(static_cast<SDL_Window*>(w->sdl_window)) : nullptr;
    if (surface && surface->w == w->width && surface->h == w->height && SDL_LockSurface(surface) == 0) {
      const size_t row_bytes = static_cast<size_t>(w->width) * 4;
      // Copied row by row because the surface's pitch and the frame's stride may differ. The
      // padding at the end of a frame row is left out.
      for (int y = 0; y < w->height; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    w->finished.data() + static_cast<size_t>(y) * w->stride, row_bytes);
      SDL_UnlockSurface(surface);
      SDL_UpdateWindowSurface(static_cast<SDL_Window*>(w->sdl_window));
    } else if (w->sdl_texture) {
      SDL_Renderer* r = static_cast<SDL_Renderer*>(w->sdl_renderer);
      SDL_Texture* tex = static_cast<SDL_Texture*>(w->sdl_texture);
      // The pitch is in bytes and includes the padding: a stride of 1040 pixels gives 4160.
      SDL_UpdateTexture(tex, nullptr, w->finished.data(), w->stride * 4);
      SDL_RenderClear(r);
      SDL_RenderCopy(r, tex, nullptr, nullptr);
      SDL_RenderPresent(r);
    }
  }
  // The new number also tells packed_finished_frame that its packed copy is out of date.
  ++w->frame_number;
  if (pause_while_inactive && w->sdl_window) {
    // Waits for events in slices of at most 100 ms and tests the flags again after each. It ends
    // when the window is focused and not minimised, or when quitting is requested, so a background
    // game can still be closed.
    while ((!w->focused || w->minimised) && !w->quit_requested) {
      SDL_Event e;
      if (SDL_WaitEventTimeout(&e, 100)) handle_event(w, e);
    }
  }
}

// Moves a replay on even when there is no SDL window, then handles at most one waiting event.
// Draining a longer queue takes several calls.
void ptk_window_step(ptk_window* w) {
  platform_replay_step();
  if (!w || !w->sdl_window) return;
  SDL_Event e;
  if (SDL_PollEvent(&e)) handle_event(w, e);
}

bool ptk_window_quit_requested(ptk_window* w) { return w && w->quit_requested; }
void ptk_window_set_quit_requested(ptk_window* w, bool requested) {
  if (w) w->quit_requested = requested;
}
bool ptk_window_has_focus(ptk_window* w) { return w ? w->focused : true; }
int ptk_window_graphics_acceleration_failed(ptk_window* w) {
  return w ? w->acceleration_failed : 0;
}

void ptk_hide_pointer() {
  if (!platform_headless() && sdl_video_ok) SDL_ShowCursor(SDL_DISABLE);
}
void ptk_show_pointer() {
  if (!platform_headless() && sdl_video_ok) SDL_ShowCursor(SDL_ENABLE);
}

void ptk_headless_request_quit() {
  if (the_window) the_window->quit_requested = true;
}

// Stands in for a real focus change. Losing focus releases the keys as handle_event does, but
// nothing is written to the log here.
void ptk_headless_set_focus(bool focused) {
  if (!the_window) return;
  the_window->focused = focused;
  if (!focused) platform_release_all_keys();
}

// The list is copied. A null pointer or a count of 0 leaves it empty, and EnumDisplaySettingsW
// then answers FALSE to every mode number in headless mode.
void ptk_headless_set_display_modes(const ptk_display_mode* modes, int count, int current) {
  headless_modes.clear();
  for (int i = 0; modes && i < count; ++i) headless_modes.push_back(modes[i]);
  headless_current_mode = current;
}

// A frame's rows without the padding at their ends.
static const uint32_t* pack_frame(const ptk_window* w, const std::vector<uint32_t>& frame,
                                  std::vector<uint32_t>& packed) {
  packed.resize(static_cast<size_t>(w->width) * w->height);
  // With a width of 1024 and a stride of 1040, row 1 moves from index 1040 to index 1024.
  for (int y = 0; y < w->height; ++y)
    std::memcpy(&packed[static_cast<size_t>(y) * w->width], &frame[static_cast<size_t>(y) * w->stride],
                static_cast<size_t>(w->width) * 4);
  return packed.data();
}

// Packs a finished frame at most once: later calls before the next flip return the same buffer. A
// pointer from here shows the new picture once a call after that flip has packed again.
static const uint32_t* packed_finished_frame(ptk_window* w) {
  if (w->packed_frame_number != w->frame_number || w->packed_finished.empty()) {
    pack_frame(w, w->finished, w->packed_finished);
    w->packed_frame_number = w->frame_number;
  }
  return w->packed_finished.data();
}

const uint32_t* ptk_frame_pixels() {
  if (!the_window || the_window->finished.empty()) return nullptr;
  return packed_finished_frame(the_window);
}

const uint32_t* ptk_frame_drawing_pixels() {
  if (!the_window || the_window->drawing.empty()) return nullptr;
  refresh_stale_drawing(the_window);
  // Packed at each call, unlike the finished frame, because the game may have drawn more since the
  // last one.
  return pack_frame(the_window, the_window->drawing, the_window->packed_drawing);
}

bool ptk_save_frame_png(const char* path) {
  if (!the_window || !the_window->created) return false;
  int w = the_window->width, h = the_window->height;
  if (the_window->renderer != ptk_renderer_opengl)
    return encode_png_file(path, packed_finished_frame(the_window), w, h);
  std::vector<uint8_t> bgra(static_cast<size_t>(w) * h * 4);
  gl_read_pixels(0, 0, w, h, GL_BGRA, bgra.data());
  std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
  // OpenGL hands over the bottom row first and the PNG wants the top row first, so in a 768-row
  // frame row 0 goes to row 767. On a little-endian machine the bytes B, G, R, A read as one word
  // give the ARGB pixel the encoder takes.
  for (int y = 0; y < h; ++y)
    std::memcpy(&argb[static_cast<size_t>(h - 1 - y) * w], &bgra[static_cast<size_t>(y) * w * 4],
                static_cast<size_t>(w) * 4);
  return encode_png_file(path, argb.data(), w, h);
}

// A marker that is compared by value and points to nothing.
HWND GetDesktopWindow() { return reinterpret_cast<HWND>(static_cast<intptr_t>(1)); }

BOOL GetWindowRect(HWND window, RECT* rect) {
  if (!rect) return FALSE;
  // Any handle but the desktop's is answered with the game window, placed at (0, 0) wherever it
  // stands on the screen.
  if (window != GetDesktopWindow()) {
    if (!the_window || !the_window->created) return FALSE;
    SetRect(rect, 0, 0, the_window->width, the_window->height);
    return TRUE;
  }
  DEVMODEW mode;
  // Going through the mode list lets the headless modes decide the desktop's size as well.
  if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return FALSE;
  SetRect(rect, 0, 0, static_cast<int>(mode.dmPelsWidth), static_cast<int>(mode.dmPelsHeight));
  return TRUE;
}

BOOL EnumDisplaySettingsW(const WCHAR*, DWORD mode_number, DEVMODEW* mode) {
  if (!mode) return FALSE;
  ptk_display_mode answer;
  if (platform_headless()) {
    int index = mode_number == ENUM_CURRENT_SETTINGS ? headless_current_mode
                                                     : static_cast<int>(mode_number);
    // A mode number too large for int turns negative in the cast and is refused by the first test.
    // The list's end is what stops a caller counting up from 0.
    if (index < 0 || index >= static_cast<int>(headless_modes.size())) return FALSE;
    answer = headless_modes[index];
  } else {
    if (!platform_start_sdl_video()) return FALSE;
    SDL_DisplayMode m;
    if (mode_number == ENUM_CURRENT_SETTINGS) {
      // SDL's desktop mode stays the desktop's own while a full-screen window has switched the
      // display to another.
      if (SDL_GetDesktopDisplayMode(0, &m) != 0) return FALSE;
    } else {
      // The large numbers are refused before the cast: one that turned negative would pass the
      // comparison with the mode count.
      if (mode_number > 100000 || static_cast<int>(mode_number) >= SDL_GetNumDisplayModes(0))
        return FALSE;
      if (SDL_GetDisplayMode(0, static_cast<int>(mode_number), &m) != 0) return FALSE;
    }
    answer = ptk_display_mode{m.w, m.h, bits_of(m.format), m.refresh_rate};
  }
  mode->dmPelsWidth = static_cast<DWORD>(answer.width);
  mode->dmPelsHeight = static_cast<DWORD>(answer.height);
  mode->dmBitsPerPel = static_cast<DWORD>(answer.bits_per_pixel);
  mode->dmDisplayFrequency = static_cast<DWORD>(answer.refresh_rate);
  mode->dmFields = 0x00040000 | 0x00080000 | 0x00100000 | 0x00400000;
  return TRUE;
}

// Answers the OpenGL call under either renderer. In software it reads the frame being drawn, not
// the finished one, and converts each pixel to the byte order asked for. Formats and types it does
// not know leave the caller's buffer untouched.
void glReadPixels(int x, int y, int width, int height, unsigned format, unsigned type,
                  void* pixels) {
  if (!pixels || width <= 0 || height <= 0 || type != GL_UNSIGNED_BYTE) return;
  int bytes = format == GL_BGRA || format == GL_RGBA ? 4 : format == GL_BGR || format == GL_RGB ? 3 : 0;
  if (!bytes) return;
  ptk_window* w = the_window;
  if (w && w->created && w->renderer == ptk_renderer_opengl) {
    gl_read_pixels(x, y, width, height, format, pixels);
    return;
  }
  if (w) refresh_stale_drawing(w);
  // Rows are rounded up to a multiple of 4 bytes, OpenGL's default packing. Five pixels of 3 bytes
  // make 15, and (15 + 3) with its low two bits cleared is 16. The extra byte is not written.
  size_t stride = (static_cast<size_t>(width) * bytes + 3) & ~static_cast<size_t>(3);
  uint8_t* out = static_cast<uint8_t*>(pixels);
  bool swap = format == GL_RGB || format == GL_RGBA;
  for (int row = 0; row < height; ++row) {
    uint8_t* o = out + row * stride;
    // OpenGL counts rows from the bottom and the frame from the top: in a 768-row window, y = 0
    // reads row 767. Without a window, -1 fails the range test below.
    int screen_y = w ? w->height - 1 - (y + row) : -1;
    for (int col = 0; col < width; ++col, o += bytes) {
      int sx = x + col;
      uint32_t v = 0;
      // Pixels outside the frame come out as zeros, so a rectangle that hangs over an edge still
      // fills its buffer.
      if (w && !w->drawing.empty() && sx >= 0 && sx < w->width && screen_y >= 0 &&
          screen_y < w->height)
        v = w->drawing[static_cast<size_t>(screen_y) * w->stride + sx];
      uint8_t b = static_cast<uint8_t>(v), g = static_cast<uint8_t>(v >> 8),
              r = static_cast<uint8_t>(v >> 16);
      o[0] = swap ? r : b;
      o[1] = g;
      o[2] = swap ? b : r;
      if (bytes == 4) o[3] = static_cast<uint8_t>(v >> 24);
    }
  }
}
