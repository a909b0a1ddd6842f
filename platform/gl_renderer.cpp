#include "platform/gl_renderer.h"

#include <SDL2/SDL.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The entry points past OpenGL 1.1, taken from the context.
#define KV5_GL_FUNCTIONS(X)                                        \
  X(PFNGLCREATESHADERPROC, glCreateShader)                         \
  X(PFNGLSHADERSOURCEPROC, glShaderSource)                         \
  X(PFNGLCOMPILESHADERPROC, glCompileShader)                       \
  X(PFNGLGETSHADERIVPROC, glGetShaderiv)                           \
  X(PFNGLDELETESHADERPROC, glDeleteShader)                         \
  X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                       \
  X(PFNGLATTACHSHADERPROC, glAttachShader)                         \
  X(PFNGLBINDATTRIBLOCATIONPROC, glBindAttribLocation)             \
  X(PFNGLLINKPROGRAMPROC, glLinkProgram)                           \
  X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                         \
  X(PFNGLUSEPROGRAMPROC, glUseProgram)                             \
  X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                       \
  X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)             \
  X(PFNGLUNIFORM1IPROC, glUniform1i)                               \
  X(PFNGLUNIFORM2FPROC, glUniform2f)                               \
  X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                   \
  X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                   \
  X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)             \
  X(PFNGLGENBUFFERSPROC, glGenBuffers)                             \
  X(PFNGLBINDBUFFERPROC, glBindBuffer)                             \
  X(PFNGLBUFFERDATAPROC, glBufferData)                             \
  X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                       \
  X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                       \
  X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)           \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)   \
  X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                   \
  X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                   \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)         \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)     \
  X(PFNGLBLITFRAMEBUFFERPROC, glBlitFramebuffer)                   \
  X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)             \
  X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)               \
  X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                       \
  X(PFNGLDRAWELEMENTSBASEVERTEXPROC, glDrawElementsBaseVertex)     \
  X(PFNGLMAPBUFFERRANGEPROC, glMapBufferRange)                     \
  X(PFNGLUNMAPBUFFERPROC, glUnmapBuffer)                           \
  X(PFNGLFENCESYNCPROC, glFenceSync)                               \
  X(PFNGLCLIENTWAITSYNCPROC, glClientWaitSync)                     \
  X(PFNGLDELETESYNCPROC, glDeleteSync)

// Only with OpenGL 4.4 or its extension: a buffer mapped once for good.
PFNGLBUFFERSTORAGEPROC p_glBufferStorage = nullptr;

#define KV5_GL_DECLARE(type, name) type p_##name = nullptr;
KV5_GL_FUNCTIONS(KV5_GL_DECLARE)
#undef KV5_GL_DECLARE

// texel.z is 1 where the quad blends over what lies under it, 0 where it adds
// to it: both kinds go in one batch, through dual-source blending.
const char* vertex_shader = R"(#version 330 core
in vec2 position;
in vec3 texel;
in vec4 tint;
uniform vec2 screen;
out vec3 v_texel;
out vec4 v_tint;
void main() {
  v_texel = texel;
  v_tint = tint;
  gl_Position = vec4(position.x * 2.0 / screen.x - 1.0, 1.0 - position.y * 2.0 / screen.y, 0.0, 1.0);
}
)";

// The colour is clamped to 0..1 when written, so a tint above 1 brightens up
// to white. `kept` is the second source of the blend: the share of the pixel
// under the quad that is taken away (none when adding).
const char* fragment_shader = R"(#version 330 core
in vec3 v_texel;
in vec4 v_tint;
uniform sampler2D picture;
layout(location = 0, index = 0) out vec4 colour;
layout(location = 0, index = 1) out vec4 kept;
void main() {
  colour = texture(picture, v_texel.xy) * v_tint;
  kept = vec4(0.0, 0.0, 0.0, colour.a * v_texel.z);
}
)";

struct vertex {
  float x, y, u, v, keep, r, g, b, a;
};

// Pictures copied unturned and unscaled to whole pixels (most of a frame: the
// map's tiles, sprites, the interface, the font) are packed into one big
// texture, so that a frame is a few draw calls rather than one per change of
// picture (Mesa's llvmpipe allocates in each draw call and each change of
// texture). Such copies sample texel centres only, so the packed pixels need
// no border and give the very colours of the picture's own texture; every
// other copy uses its own texture. Rows of pictures (shelves) are filled
// left to right; when a picture no longer fits, the packing starts afresh at
// the start of a later frame and pictures are packed again as they are drawn.
constexpr int atlas_size_wanted = 4096;
constexpr int max_shelves = 512;
// Frames between fresh packings, so that more pictures than fit are not
// packed again every frame.
constexpr int frames_between_packings = 60;

struct atlas_shelf {
  int y = 0, height = 0, used = 0;
};

constexpr int batch_quads = 4096;
// The vertices stream through one buffer that holds ring_parts parts of
// batch_quads * 4 quads each. Where the driver can keep a buffer mapped for
// good, quads are written straight into it, batch after batch, round the ring;
// a fence marks when the draws of a part are done, waited for only when the
// writing comes round to it again. Elsewhere each batch is gathered in
// `batch` and uploaded into the buffer's start.
constexpr int ring_parts = 4;
constexpr int part_quads = batch_quads * 4;
constexpr int ring_quads = ring_parts * part_quads;

struct gl_state_record {
  bool started = false;
  bool software = false;
  int width = 0, height = 0;
  GLuint program = 0, vao = 0, vbo = 0, ibo = 0;
  GLuint frame_texture = 0, frame_buffer = 0;
  GLuint atlas = 0;
  int atlas_size = 0;
  uint32_t atlas_generation = 0;  // placements of other generations are void
  atlas_shelf shelves[max_shelves];
  int shelf_count = 0;
  int atlas_top = 0;              // the first row below every shelf
  bool atlas_missed = false;      // a picture did not fit since the last packing
  int frames_since_packing = 0;
  vertex* mapped = nullptr;      // the ring, or null
  std::vector<vertex> batch;     // batch_quads * 4 vertices, without the ring
  int batch_first = 0;           // the batch's first quad in the ring (0 without it)
  int batch_count = 0;           // its quads
  GLsync part_done[ring_parts] = {};
  GLuint batch_texture = 0;
  uint32_t draw_calls = 0;
};

gl_state_record gl;
// Counts the packings of every context, so that a placement is never taken
// for one of a later packing or context.
uint32_t atlas_generations = 0;
bool mapped_buffer_allowed = true;
int atlas_size_asked = 0;
// Counts the contexts made, so that a texture of a closed window is never used.
uint32_t context_number = 0;

bool load_functions() {
  bool ok = true;
#define KV5_GL_LOAD(type, name)                                            \
  p_##name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#name));         \
  if (!p_##name) ok = false;
  KV5_GL_FUNCTIONS(KV5_GL_LOAD)
#undef KV5_GL_LOAD
  return ok;
}

GLuint compile(GLenum kind, const char* source) {
  GLuint shader = p_glCreateShader(kind);
  p_glShaderSource(shader, 1, &source, nullptr);
  p_glCompileShader(shader);
  GLint ok = 0;
  p_glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    p_glDeleteShader(shader);
    return 0;
  }
  return shader;
}

void flush() {
  if (!gl.started || gl.batch_count == 0) return;
  glBindTexture(GL_TEXTURE_2D, gl.batch_texture);
  if (!gl.mapped)
    p_glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(gl.batch_count * 4 * sizeof(vertex)),
                      gl.batch.data());
  p_glDrawElementsBaseVertex(GL_TRIANGLES, gl.batch_count * 6, GL_UNSIGNED_INT, nullptr, gl.batch_first * 4);
  ++gl.draw_calls;
  gl.batch_first += gl.batch_count;
  gl.batch_count = 0;
  if (!gl.mapped) gl.batch_first = 0;
}

// A part of the ring is written again only once its earlier draws are done.
void enter_part(int part) {
  const int left = (part + ring_parts - 1) % ring_parts;
  if (gl.part_done[left]) p_glDeleteSync(gl.part_done[left]);
  gl.part_done[left] = p_glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  if (GLsync done = gl.part_done[part]) {
    p_glClientWaitSync(done, GL_SYNC_FLUSH_COMMANDS_BIT, 10'000'000'000ull);
    p_glDeleteSync(done);
    gl.part_done[part] = nullptr;
  }
}

// Where the next quad's four vertices go.
vertex* next_quad() {
  if (gl.mapped) {
    int at = gl.batch_first + gl.batch_count;
    if (at % part_quads == 0 && at != 0) {
      flush();
      if (at == ring_quads) at = 0;
      gl.batch_first = at;
      enter_part(at / part_quads);
    }
    ++gl.batch_count;
    return gl.mapped + static_cast<size_t>(at) * 4;
  }
  return gl.batch.data() + static_cast<size_t>(gl.batch_count++) * 4;
}

void add_quad(GLuint texture, int blend_mode, const float x[4], const float y[4], const float u[4],
              const float v[4], const float tint[4]) {
  if (texture != gl.batch_texture || gl.batch_count >= batch_quads) {
    flush();
    gl.batch_texture = texture;
  }
  const float keep = blend_mode == ptk_blend_additive ? 0.0f : 1.0f;
  vertex* out = next_quad();
  for (int k = 0; k < 4; ++k) out[k] = vertex{x[k], y[k], u[k], v[k], keep, tint[0], tint[1], tint[2], tint[3]};
}

// Where a picture of w x h goes in the atlas; false when it does not fit. A
// picture goes on the lowest shelf it fits that is not much taller than it.
bool atlas_place(int w, int h, int& x, int& y) {
  atlas_shelf* best = nullptr;
  for (int i = 0; i < gl.shelf_count; ++i) {
    atlas_shelf& s = gl.shelves[i];
    if (s.height < h || s.height > h + h / 2 + 4 || gl.atlas_size - s.used < w) continue;
    if (!best || s.height < best->height) best = &s;
  }
  if (!best) {
    if (gl.shelf_count == max_shelves || gl.atlas_top + h > gl.atlas_size || w > gl.atlas_size) return false;
    best = &gl.shelves[gl.shelf_count++];
    *best = atlas_shelf{gl.atlas_top, h, 0};
    gl.atlas_top += h;
  }
  x = best->used;
  y = best->y;
  best->used += w;
  return true;
}

// Every placement void; the white texel of the solid shapes comes first again,
// where it already is.
void start_packing() {
  gl.atlas_generation = ++atlas_generations;
  gl.shelf_count = 0;
  gl.atlas_top = 0;
  gl.atlas_missed = false;
  gl.frames_since_packing = 0;
  int x = 0, y = 0;
  atlas_place(1, 1, x, y);
}

// Whether the picture is in the atlas with its present pixels, packing and
// uploading it when it is not yet.
bool in_atlas(ptk_picture* p) {
  if (p->external || p->smoothing || p->width > gl.atlas_size / 2 || p->height > gl.atlas_size / 2) return false;
  if (p->atlas_generation != gl.atlas_generation) {
    if (!atlas_place(p->width, p->height, p->atlas_x, p->atlas_y)) {
      gl.atlas_missed = true;
      return false;
    }
    p->atlas_generation = gl.atlas_generation;
    p->atlas_stale = true;
  } else if (p->atlas_stale && gl.batch_texture == gl.atlas) {
    flush();  // the batch may hold copies of the old pixels
  }
  if (p->atlas_stale) {
    glBindTexture(GL_TEXTURE_2D, gl.atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, p->atlas_x, p->atlas_y, p->width, p->height, GL_BGRA, GL_UNSIGNED_BYTE,
                    p->pixels.data());
    p->atlas_stale = false;
  }
  return true;
}

// The centre of the atlas's white texel, where the solid shapes take their colour.
float white_texel() { return 0.5f / static_cast<float>(gl.atlas_size); }

void add_solid(float x1, float y1, float x2, float y2, raster_colour c, int blend_mode) {
  const float x[4] = {x1, x2, x2, x1}, y[4] = {y1, y1, y2, y2};
  const float u[4] = {white_texel(), white_texel(), white_texel(), white_texel()};
  const float tint[4] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
  add_quad(gl.atlas, blend_mode, x, y, u, u, tint);
}

void bind_picture_texture(ptk_picture* p) {
  if (p->texture && p->texture_context != context_number) {
    p->texture = 0;
    p->texture_stale = true;
  }
  if (p->texture && !p->texture_stale) return;
  flush();
  if (!p->texture) {
    glGenTextures(1, &p->texture);
    p->texture_filter = -1;
    p->texture_context = context_number;
  }
  glBindTexture(GL_TEXTURE_2D, p->texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, p->width, p->height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
               p->pixels.data());
  p->texture_stale = false;
}

void make_frame(int width, int height) {
  glGenTextures(1, &gl.frame_texture);
  glBindTexture(GL_TEXTURE_2D, gl.frame_texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  p_glGenFramebuffers(1, &gl.frame_buffer);
  p_glBindFramebuffer(GL_FRAMEBUFFER, gl.frame_buffer);
  p_glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gl.frame_texture, 0);
}

}  // namespace

bool gl_renderer_start(ptk_window* w) {
  gl = gl_state_record{};
  ++context_number;
  if (!load_functions()) return false;
  // Errors left over from making the context are not ours.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) continue;
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (!renderer) return false;
  gl.software = std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe") ||
                std::strstr(renderer, "Software Rasterizer") || std::strstr(renderer, "swrast") ||
                std::strstr(renderer, "SWR");
  GLuint vs = compile(GL_VERTEX_SHADER, vertex_shader);
  GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_shader);
  if (!vs || !fs) return false;
  gl.program = p_glCreateProgram();
  p_glAttachShader(gl.program, vs);
  p_glAttachShader(gl.program, fs);
  p_glBindAttribLocation(gl.program, 0, "position");
  p_glBindAttribLocation(gl.program, 1, "texel");
  p_glBindAttribLocation(gl.program, 2, "tint");
  p_glLinkProgram(gl.program);
  p_glDeleteShader(vs);
  p_glDeleteShader(fs);
  GLint linked = 0;
  p_glGetProgramiv(gl.program, GL_LINK_STATUS, &linked);
  if (!linked) return false;
  p_glUseProgram(gl.program);
  p_glUniform1i(p_glGetUniformLocation(gl.program, "picture"), 0);
  p_glUniform2f(p_glGetUniformLocation(gl.program, "screen"), static_cast<float>(w->width),
                static_cast<float>(w->height));

  p_glGenVertexArrays(1, &gl.vao);
  p_glBindVertexArray(gl.vao);
  p_glGenBuffers(1, &gl.vbo);
  p_glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  p_glBufferStorage = nullptr;
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  if (mapped_buffer_allowed &&
      (major > 4 || (major == 4 && minor >= 4) || SDL_GL_ExtensionSupported("GL_ARB_buffer_storage")))
    p_glBufferStorage = reinterpret_cast<PFNGLBUFFERSTORAGEPROC>(SDL_GL_GetProcAddress("glBufferStorage"));
  if (p_glBufferStorage) {
    const GLbitfield flags = GL_MAP_WRITE_BIT | GL_MAP_PERSISTENT_BIT | GL_MAP_COHERENT_BIT;
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(ring_quads) * 4 * sizeof(vertex);
    p_glBufferStorage(GL_ARRAY_BUFFER, bytes, nullptr, flags);
    gl.mapped = static_cast<vertex*>(p_glMapBufferRange(GL_ARRAY_BUFFER, 0, bytes, flags));
  }
  if (!gl.mapped) {
    // A buffer made by glBufferStorage cannot be given other storage: start again.
    if (p_glBufferStorage) {
      p_glDeleteBuffers(1, &gl.vbo);
      p_glGenBuffers(1, &gl.vbo);
      p_glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
      for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) continue;
    }
    p_glBufferData(GL_ARRAY_BUFFER, batch_quads * 4 * sizeof(vertex), nullptr, GL_STREAM_DRAW);
    gl.batch.resize(static_cast<size_t>(batch_quads) * 4);
  }
  std::vector<GLuint> indices(batch_quads * 6);
  for (GLuint q = 0; q < static_cast<GLuint>(batch_quads); ++q) {
    GLuint at[6] = {0, 1, 2, 0, 2, 3};
    for (int k = 0; k < 6; ++k) indices[q * 6 + k] = q * 4 + at[k];
  }
  p_glGenBuffers(1, &gl.ibo);
  p_glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ibo);
  p_glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(vertex);
  p_glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  p_glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  p_glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
  for (GLuint a = 0; a < 3; ++a) p_glEnableVertexAttribArray(a);

  GLint max_texture = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_texture);
  gl.atlas_size = std::min(atlas_size_asked > 0 ? atlas_size_asked : atlas_size_wanted, static_cast<int>(max_texture));
  if (gl.atlas_size < 1024) return false;
  const uint32_t white = 0xFFFFFFFFu;
  glGenTextures(1, &gl.atlas);
  glBindTexture(GL_TEXTURE_2D, gl.atlas);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gl.atlas_size, gl.atlas_size, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_BGRA, GL_UNSIGNED_BYTE, &white);
  start_packing();

  gl.width = w->width;
  gl.height = w->height;
  make_frame(w->width, w->height);
  if (p_glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
  p_glActiveTexture(GL_TEXTURE0);
  glViewport(0, 0, w->width, w->height);
  glEnable(GL_BLEND);
  // The first source's alpha scales the colour; the second's is taken from
  // the colour under it: the same share when blending, none when adding. The
  // frame's own alpha stays as cleared.
  p_glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC1_ALPHA, GL_ZERO, GL_ONE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  gl.batch_texture = gl.atlas;
  gl.started = glGetError() == GL_NO_ERROR;
  return gl.started;
}

void gl_renderer_stop() {
  if (!gl.started) return;
  for (GLsync& done : gl.part_done)
    if (done) p_glDeleteSync(done);
  if (gl.mapped) {
    p_glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
    p_glUnmapBuffer(GL_ARRAY_BUFFER);
  }
  p_glDeleteFramebuffers(1, &gl.frame_buffer);
  glDeleteTextures(1, &gl.frame_texture);
  glDeleteTextures(1, &gl.atlas);
  p_glDeleteBuffers(1, &gl.vbo);
  p_glDeleteBuffers(1, &gl.ibo);
  p_glDeleteVertexArrays(1, &gl.vao);
  p_glDeleteProgram(gl.program);
  gl = gl_state_record{};
}

bool gl_renderer_is_software() { return gl.software; }

uint32_t gl_draw_calls() { return gl.draw_calls; }

void gl_renderer_allow_mapped_buffer(bool allowed) { mapped_buffer_allowed = allowed; }

void gl_renderer_set_atlas_size(int size) { atlas_size_asked = size; }

void gl_begin_frame(bool clear) {
  if (!gl.started) return;
  flush();
  if (gl.atlas_missed && gl.frames_since_packing >= frames_between_packings) start_packing();
  ++gl.frames_since_packing;
  p_glBindFramebuffer(GL_FRAMEBUFFER, gl.frame_buffer);
  glViewport(0, 0, gl.width, gl.height);
  if (clear) glClear(GL_COLOR_BUFFER_BIT);
}

void gl_present(ptk_window* w) {
  if (!gl.started) return;
  flush();
  p_glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.frame_buffer);
  p_glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // A window that the display made larger or smaller than asked shows the
  // whole frame scaled.
  int shown_width = gl.width, shown_height = gl.height;
  SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(w->sdl_window), &shown_width, &shown_height);
  bool same = shown_width == gl.width && shown_height == gl.height;
  p_glBlitFramebuffer(0, 0, gl.width, gl.height, 0, 0, shown_width, shown_height,
                      GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(w->sdl_window));
  p_glBindFramebuffer(GL_FRAMEBUFFER, gl.frame_buffer);
}

void gl_fill(float x1, float y1, float x2, float y2, raster_colour c, int blend_mode) {
  if (!gl.started || c.a == 0) return;
  add_solid(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), c, blend_mode);
}

void gl_line(float x1, float y1, float x2, float y2, raster_colour c, int blend_mode) {
  if (!gl.started) return;
  // A strip one pixel wide through the centres of the two end pixels,
  // reaching half a pixel past each: both ends are drawn.
  float ax = std::floor(x1) + 0.5f, ay = std::floor(y1) + 0.5f;
  float bx = std::floor(x2) + 0.5f, by = std::floor(y2) + 0.5f;
  float dx = bx - ax, dy = by - ay;
  float length = std::sqrt(dx * dx + dy * dy);
  if (length < 0.5f) {
    gl_point(x1, y1, c, blend_mode);
    return;
  }
  // Along the longer axis the strip is one pixel across, as a stepped line is.
  float tx, ty, nx, ny;
  if (std::fabs(dx) >= std::fabs(dy)) {
    tx = dx / std::fabs(dx) * 0.5f;
    ty = dy / std::fabs(dx) * 0.5f;
    nx = 0;
    ny = 0.5f;
  } else {
    tx = dx / std::fabs(dy) * 0.5f;
    ty = dy / std::fabs(dy) * 0.5f;
    nx = 0.5f;
    ny = 0;
  }
  const float x[4] = {ax - tx - nx, bx + tx - nx, bx + tx + nx, ax - tx + nx};
  const float y[4] = {ay - ty - ny, by + ty - ny, by + ty + ny, ay - ty + ny};
  const float u[4] = {white_texel(), white_texel(), white_texel(), white_texel()};
  const float tint[4] = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
  add_quad(gl.atlas, blend_mode, x, y, u, u, tint);
}

void gl_point(float x, float y, raster_colour c, int blend_mode) {
  if (!gl.started || x < 0 || y < 0) return;
  float px = std::floor(x), py = std::floor(y);
  add_solid(px, py, px + 1, py + 1, c, blend_mode);
}

void gl_copy(ptk_picture* p, int sx1, int sy1, int sx2, int sy2, const raster_affine& m,
             bool mirror_x, bool mirror_y, const float tint[4], int blend_mode) {
  if (!gl.started || p->width <= 0 || p->height <= 0) return;
  // Pixel centres fall on texel centres: see the atlas.
  const bool plain = m.ux == 1 && m.uy == 0 && m.vx == 0 && m.vy == 1 && m.origin_x == std::floor(m.origin_x) &&
                     m.origin_y == std::floor(m.origin_y);
  GLuint texture = gl.atlas;
  // Texel coordinates: (at_x + su) / across, as the picture's own texture has them.
  float at_x = 0, at_y = 0, across = static_cast<float>(gl.atlas_size), down = across;
  // A plain copy right after a turned one of the same picture stays in its
  // batch, on the picture's own texture.
  const bool own_batch = p->texture && p->texture == gl.batch_texture && !p->texture_stale &&
                         p->texture_context == context_number;
  if (plain && !own_batch && in_atlas(p)) {
    at_x = static_cast<float>(p->atlas_x);
    at_y = static_cast<float>(p->atlas_y);
  } else {
    bind_picture_texture(p);
    int filter = p->smoothing ? GL_LINEAR : GL_NEAREST;
    if (p->texture_filter != filter) {
      flush();
      glBindTexture(GL_TEXTURE_2D, p->texture);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
      p->texture_filter = filter;
    }
    texture = p->texture;
    across = static_cast<float>(p->width);
    down = static_cast<float>(p->height);
  }
  float w = static_cast<float>(sx2 - sx1), h = static_cast<float>(sy2 - sy1);
  const float a[4] = {0, w, w, 0}, b[4] = {0, 0, h, h};
  float x[4], y[4], u[4], v[4];
  for (int k = 0; k < 4; ++k) {
    x[k] = m.origin_x + a[k] * m.ux + b[k] * m.vx;
    y[k] = m.origin_y + a[k] * m.uy + b[k] * m.vy;
    float su = mirror_x ? sx2 - a[k] : sx1 + a[k];
    float sv = mirror_y ? sy2 - b[k] : sy1 + b[k];
    u[k] = (at_x + su) / across;
    v[k] = (at_y + sv) / down;
  }
  const float clamped[4] = {std::max(0.0f, tint[0]), std::max(0.0f, tint[1]),
                            std::max(0.0f, tint[2]), std::min(1.0f, std::max(0.0f, tint[3]))};
  add_quad(texture, blend_mode, x, y, u, v, clamped);
}

void gl_forget_picture(ptk_picture* p) {
  if (!p) return;
  p->atlas_generation = 0;  // placed afresh; the old place stays unused until the next packing
  if (!p->texture) return;
  if (gl.started && p->texture_context == context_number) {
    if (gl.batch_texture == p->texture) flush();
    glDeleteTextures(1, &p->texture);
    if (gl.batch_texture == p->texture) gl.batch_texture = gl.atlas;
  }
  p->texture = 0;
  p->texture_stale = true;
}

void gl_read_pixels(int x, int y, int width, int height, unsigned format, void* pixels) {
  if (!gl.started) return;
  flush();
  int bytes = format == GL_BGRA || format == GL_RGBA ? 4 : 3;
  size_t stride = (static_cast<size_t>(width) * bytes + 3) & ~static_cast<size_t>(3);
  p_glBindFramebuffer(GL_READ_FRAMEBUFFER, gl.frame_buffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  if (x >= 0 && y >= 0 && x + width <= gl.width && y + height <= gl.height) {
    glReadPixels(x, y, width, height, format, GL_UNSIGNED_BYTE, pixels);
    return;
  }
  // Partly outside: read the whole frame, copy what overlaps, zero the rest.
  std::vector<uint8_t> whole(static_cast<size_t>(gl.width) * gl.height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, gl.width, gl.height, GL_BGRA, GL_UNSIGNED_BYTE, whole.data());
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  uint8_t* out = static_cast<uint8_t*>(pixels);
  bool swap = format == GL_RGB || format == GL_RGBA;
  for (int row = 0; row < height; ++row) {
    uint8_t* o = out + row * stride;
    for (int col = 0; col < width; ++col, o += bytes) {
      int fx = x + col, fy = y + row;
      uint8_t px[4] = {0, 0, 0, 0};
      if (fx >= 0 && fy >= 0 && fx < gl.width && fy < gl.height)
        std::memcpy(px, &whole[(static_cast<size_t>(fy) * gl.width + fx) * 4], 4);
      o[0] = swap ? px[2] : px[0];
      o[1] = px[1];
      o[2] = swap ? px[0] : px[2];
      if (bytes == 4) o[3] = px[3];
    }
  }
}
