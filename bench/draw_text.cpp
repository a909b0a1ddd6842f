// Text through the game's own routine against the bare glyph copies it ends
// in: a wrapped page of 14-point text and six message lines of 12-point text,
// drawn into the headless software frame. empty_frame is the clear and flip
// that both include; the layout's share of the cost is draw_text_page's time
// over glyph_copies_reference's, each less empty_frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "draw/draw_layer.h"
#include "draw/fonts.h"
#include "draw/interface_pictures.h"
#include "draw/pictures.h"
#include "platform/headless.h"
#include "platform/ptk.h"

namespace {

const char* const page =
    "The road north climbs through the old pine woods, where the snow lies late "
    "and the wolves keep to the ridges. Travellers tell of a tower on the pass, "
    "its lamp lit every night though no keeper has been seen there for years.|"
    "Bring rope, dry wood and a good cloak. The inn at the foot of the pass "
    "sells all three, at a price.";

// A column 400 pixels wide; the message strips start at x 500, so page and messages never overlap.
const RECT page_rect = {40, 40, 440, 400};
const char* const message = "Quicksave: Done. (Press F4 to load Quicksave game.)";
// Strips 13 pixels high at a pitch of 15: i = 0 covers y 40 to 53, and i = 5 covers 115 to 128.
RECT message_rect(int i) { return {500, 40 + 15 * i, 900, 53 + 15 * i}; }

// Every benchmark calls this first. Only a success is remembered, so after a failure the next
// benchmark tries again instead of drawing without a font.
bool set_up() {
  static bool ready = false;
  if (ready) return true;
  ptk_select_headless(true);
  ptk_window* w = ptk_create_window_object(ptk_renderer_software);
  if (!ptk_window_create(w, 1024, 768, -1, true, "bench")) return false;
  ptk_set_program_folder(KV5_BUILD_DIR "/game");
  ready = load_pict(font_picture, 250, 0);
  return ready;
}

struct glyph_copy {
  RECT from;
  float x, y;
};

// What draw_text would copy for one text, worked out once.
void add_copies(std::vector<glyph_copy>& copies, RECT rect, const char* text, int16_t mode,
                int16_t size) {
  // One record serves every call and is laid out afresh each time, so the copies take values from
  // it and keep no pointers into it.
  static text_layout_record layout;
  layout_text(rect, text, mode, size, layout);
  const font_record& f = fonts[layout.font];
  for (int i = 0; i < layout.line_count; i++) {
    const text_line_record& line = layout.lines[i];
    int x = line.x;
    for (int c = line.start; c < line.end; c++) {
      int16_t g = glyph_for_char(static_cast<unsigned char>(layout.text[c]));
      RECT from = {f.glyphs[g].left, f.extra_offset_y + f.glyph_top(), f.glyphs[g].right,
                   f.extra_offset_y + f.glyph_bottom()};
      // The third row is tested first, because its glyphs would also pass the second row's test.
      // The shift moves both edges of the cell, so its width stays right for the advance below.
      if (g >= font_third_row_first_glyph) {
        OffsetRect(&from, f.third_row_offset_x, 2 * font_row_height);
      } else if (g >= font_second_row_first_glyph) {
        OffsetRect(&from, f.second_row_offset_x, font_row_height);
      }
      // Spacing goes between glyphs, not before the first: a line of three glyphs gets two
      // spacings.
      if (c > line.start) x += f.spacing();
      // A blank is not copied, but its width still moves x, so the glyph after it lands in the
      // right place.
      if (g != blank_glyph) copies.push_back({from, static_cast<float>(x), static_cast<float>(line.y)});
      x += from.right - from.left;
    }
  }
}

void draw_text_page(benchmark::State& state) {
  if (!set_up()) {
    state.SkipWithError("no font picture: build the content first");
    return;
  }
  ptk_window* w = ptk_current_window();
  for (auto _ : state) {
    ptk_window_set_view(w, 0, 0, 0, 1, true);
    // Layout is repeated in every timed frame here, while the reference below has its positions
    // ready before the loop.
    draw_text(page_rect, page, 0, 14, 28, 28, 31);
    for (int i = 0; i < 6; i++) draw_text(message_rect(i), message, 2, 12, 31, 27, 27);
    ptk_window_flip(w, false, false);
  }
}

void glyph_copies_reference(benchmark::State& state) {
  if (!set_up()) {
    state.SkipWithError("no font picture: build the content first");
    return;
  }
  // Built before the loop, so that the timed part holds no layout work and the difference between
  // the two benchmarks shows it.
  std::vector<glyph_copy> copies;
  add_copies(copies, page_rect, page, 0, 14);
  for (int i = 0; i < 6; i++) add_copies(copies, message_rect(i), message, 2, 12);
  ptk_window* w = ptk_current_window();
  for (auto _ : state) {
    ptk_window_set_view(w, 0, 0, 0, 1, true);
    // The page's colour 28, 28, 31 as fractions of 31, about 0.90, 0.90 and 1. It is set once a
    // frame, ahead of all the copies, the message glyphs included.
    ptk_picture_set_tint(font_picture, 28 / 31.0f, 28 / 31.0f, 1, 1);
    for (const glyph_copy& g : copies)
      ptk_blit_alpha(font_picture, g.from.left, g.from.top, g.from.right, g.from.bottom, g.x, g.y,
                     false, false);
    ptk_window_flip(w, false, false);
  }
}

void empty_frame(benchmark::State& state) {
  if (!set_up()) {
    state.SkipWithError("no font picture: build the content first");
    return;
  }
  ptk_window* w = ptk_current_window();
  for (auto _ : state) {
    ptk_window_set_view(w, 0, 0, 0, 1, true);
    ptk_window_flip(w, false, false);
  }
}

BENCHMARK(empty_frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(glyph_copies_reference)->Unit(benchmark::kMicrosecond);
BENCHMARK(draw_text_page)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
