// The game library: one window, picture objects, sound objects, the mouse and
// a few file helpers. The game calls these by name; SDL, OpenGL and the image
// and sound decoders stay behind this header.
//
// Coordinates are window client pixels, origin at the top left, y down.
// Colour channels are floats 0..1; tints are multipliers 0..2.
#pragma once
#include <cstddef>
#include <cstdint>

struct ptk_window;
struct ptk_picture;
struct ptk_sound;

// ---------------------------------------------------------------- window

// The renderer behind the window and every picture drawn into it.
enum ptk_renderer_kind {
  ptk_renderer_opengl = 0,    // "Kestrival 5": batched textured quads, small shader
  ptk_renderer_software = 1,  // "Kestrival 5 DX": our rasteriser into a 32-bit frame buffer
};

// The one window of the program. A second call answers the same object.
ptk_window* ptk_create_window_object(int renderer_kind);
void ptk_window_delete(ptk_window* w);
// The window that pictures draw into (null before ptk_create_window_object).
ptk_window* ptk_current_window();

// depth: 16, 32 or -1 (keep the display's depth). Full screen picks the
// nearest display mode of SDL. False when no window (or no renderer) could be made.
bool ptk_window_create(ptk_window* w, int width, int height, int depth, bool windowed,
                       const char* title);
int ptk_window_width(ptk_window* w);
int ptk_window_height(ptk_window* w);

// The 2D view: ptk_window_set_view begins a frame; clear fills it with black.
// The game only asks for (0, 0), angle 0 and zoom 1; the view is never moved,
// turned or scaled, whatever is passed.
void ptk_window_reset_view(ptk_window* w);
void ptk_window_set_view(ptk_window* w, float x, float y, float angle, float zoom, bool clear);
// Shows the finished frame. With pause_while_inactive, waits (handling window
// messages) while the window has lost focus or is minimised, until it comes
// back or a close request arrives.
void ptk_window_flip(ptk_window* w, bool pause_while_inactive, bool reset_view);

// Handles one pending window message (input, focus, close request).
void ptk_window_step(ptk_window* w);
bool ptk_window_quit_requested(ptk_window* w);
void ptk_window_set_quit_requested(ptk_window* w, bool requested);
// True while the window is in front (keyboard focus); true before any focus news.
bool ptk_window_has_focus(ptk_window* w);

// 1 when the OpenGL context is not hardware accelerated (Mesa's software
// rasterisers count as not accelerated); always 0 for the software renderer.
int ptk_window_graphics_acceleration_failed(ptk_window* w);

void ptk_hide_pointer();
void ptk_show_pointer();

// ---------------------------------------------------------------- mouse

// Pointer position in client pixels, not clamped to the window.
int ptk_get_mouse_x();
int ptk_get_mouse_y();
bool ptk_get_mouse_left_button();
bool ptk_get_mouse_right_button();

// ---------------------------------------------------------------- pictures

// An empty picture; it draws nothing until loaded, but rectangles, lines and
// points can always be drawn through it.
ptk_picture* ptk_create_picture_object();
void ptk_picture_delete(ptk_picture* p);

// The transparent colour (0..255 channels); must be set before the load.
void ptk_picture_set_colour_key(ptk_picture* p, bool enable, int r, int g, int b);
// Off (nearest pixel) by default; on gives bilinear filtering.
void ptk_picture_set_smoothing(ptk_picture* p, bool on);

// PNG, JPEG, TGA, BMP and GIF. A missing, truncated or damaged file answers
// false and leaves the picture empty. A pixel equal to an enabled colour key
// gets alpha 0 when keep_key_transparency, else 255. high_quality is accepted
// and has no effect: pictures are always held at 8 bits a channel.
bool ptk_picture_load(ptk_picture* p, const char* path, bool high_quality,
                      bool keep_key_transparency);

// Decoded pixels as bytes R, G, B, A (A = 255 for files without alpha), rows
// top first, before the colour key is applied.
typedef void (*ptk_recolour_function)(uint8_t* rgba, int width, int height, int flags);
// The function that ptk_picture_load_recoloured hands the pixels to; none set
// means the pixels are left alone.
void ptk_set_recolour_function(ptk_recolour_function fn);
bool ptk_picture_load_recoloured(ptk_picture* p, const char* path, bool high_quality,
                                 bool keep_key_transparency, int recolour_flags);
// The same with an explicit function (null: no recolouring).
bool ptk_picture_load_with(ptk_picture* p, const char* path, bool high_quality,
                           bool keep_key_transparency, ptk_recolour_function fn, int flags);

// A picture over the caller's array of width x height 32-bit pixels, each
// R | G << 8 | B << 16 (the top byte is ignored: the picture is opaque). The
// caller keeps the array alive while the picture exists and may change it; the
// change shows from the next frame on.
bool ptk_picture_from_pixels(ptk_picture* p, uint32_t* pixels, int width, int height,
                             bool high_quality);

// The image's size in pixels; 0 for an empty picture.
float ptk_picture_width(ptk_picture* p);
float ptk_picture_height(ptk_picture* p);

// Multipliers of the blended copies: colour 0..2 (above 1 brightens), alpha 0..1.
void ptk_picture_set_tint(ptk_picture* p, float r, float g, float b, float a);
enum ptk_blend_mode {
  ptk_blend_normal = 1,    // source alpha, one minus source alpha
  ptk_blend_additive = 4,  // source alpha, one
};
void ptk_picture_set_blend_mode(ptk_picture* p, int mode);

// Rectangles, lines and points (drawn through any picture, loaded or not),
// blended by alpha. A rectangle covers x1 <= x < x2, y1 <= y < y2.
void ptk_fill_rect(ptk_picture* p, float x1, float y1, float x2, float y2, float r, float g,
                   float b, float a);
void ptk_draw_line(ptk_picture* p, float x1, float y1, float x2, float y2, float r, float g,
                   float b, float a);
void ptk_plot_point(ptk_picture* p, float x, float y, float r, float g, float b, float a);

// Copies of the source rectangle (sx1, sy1)-(sx2, sy2) of the picture, which is
// cut to the picture's bounds first. Every copy keeps the picture's own alpha
// (so the colour key stays transparent) and uses the picture's blend mode.
// Mirroring flips the copy inside its own rectangle.
//
// Plain copy at (x, y): neither tint nor alpha.
void ptk_blit(ptk_picture* p, float sx1, float sy1, float sx2, float sy2, float x, float y,
              bool mirror_x, bool mirror_y);
// Copy at (x, y) multiplied by the picture's tint (colour and alpha).
void ptk_blit_alpha(ptk_picture* p, float sx1, float sy1, float sx2, float sy2, float x,
                    float y, bool mirror_x, bool mirror_y);
// The source scaled by zoom with its top left at (x, y), turned by angle
// degrees (positive turns clockwise on screen) about the centre of that scaled
// rectangle moved by (centre_x, centre_y); colour by the tint, alpha by the
// alpha argument alone (it takes the place of the tint's alpha).
void ptk_blit_alpha_rotated(ptk_picture* p, float sx1, float sy1, float sx2, float sy2, float x,
                            float y, float angle, float zoom, float alpha, bool mirror_x,
                            bool mirror_y, float centre_x, float centre_y);
// The source stretched onto (dx1, dy1)-(dx2, dy2), turned as above about the
// destination's centre; alpha multiplies the picture's alpha, no tint.
void ptk_stretch_blit(ptk_picture* p, float sx1, float sy1, float sx2, float sy2, float dx1,
                      float dy1, float dx2, float dy2, float alpha, float angle, bool mirror_x,
                      bool mirror_y, float centre_x, float centre_y);

// ---------------------------------------------------------------- sounds

// Sounds are Ogg Vorbis files decoded whole to 16-bit samples and mixed by
// SDL2_mixer. Without an audio device they still load, play silently and
// report playing for their length on the tick count.
ptk_sound* ptk_sound_construct();
// volume 0..100; loop and buffer_count are accepted (the game never loops).
bool ptk_sound_load(ptk_sound* s, const char* path, int volume, bool loop, int buffer_count);
void ptk_sound_play(ptk_sound* s);
void ptk_sound_stop(ptk_sound* s);
// False once the samples have ended (or nothing was loaded).
bool ptk_sound_is_playing(ptk_sound* s);
void ptk_sound_set_volume(ptk_sound* s, int volume);
void ptk_sound_delete(ptk_sound* s);

// ---------------------------------------------------------------- files

// The path of a game file under the program folder (the folder of the running
// program). A '\' in the game's path becomes '/'; names keep their case. The
// answer lives in one of 8 rotating buffers: copy it before the 8th next call.
const char* ptk_make_file_path(const char* relative);
// The program folder without a trailing '/'; tests may set another.
const char* ptk_program_folder();
void ptk_set_program_folder(const char* folder);
// True when a regular file is at the path ('\' read as '/').
bool ptk_file_exists(const char* path);
