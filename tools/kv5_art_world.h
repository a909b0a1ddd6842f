// The ground and what stands on it, for the art tool: textured floor
// diamonds, walls and terrain with shaded faces, and the objects (doors,
// chest, barrel, lever, lamp). Included by kv5_art.cpp inside its namespace
// after the canvas, the colours and the figures (for shade()).
//
// Cells stand on their lower edge: a floor diamond is 82 x 56; a terrain or
// object cell of 82 x 100 has its tile's diamond in its lowest 56 rows.
#pragma once

// A repeatable noise value 0..255 of a point and a seed.
int noise_at(int x, int y, int seed) {
  // The casts to unsigned make the products wrap instead of overflowing, so negative or large
  // coordinates are allowed. The same x, y and seed give the same value on each run, which keeps
  // the art repeatable.
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return int((h ^ (h >> 16)) & 255);
}

bool in_diamond(double x, double y, double cx, double cy, double hw, double hh) {
  return std::fabs(x + 0.5 - cx) / hw + std::fabs(y + 0.5 - cy) / hh <= 1.0;
}

enum floor_kind { floor_grass, floor_dirt, floor_flagstones, floor_cobbles, floor_planks, floor_shore,
                  floor_flowers, floor_rock, floor_gravel, floor_water };

// The colour of one floor pixel at local (x, y) of an 82 x 56 diamond.
uint32_t floor_pixel(floor_kind kind, int x, int y, int seed) {
  // n is fine grain that changes per pixel; coarse stays the same over a 4 x 3 block and gives
  // broad patches. The different seed keeps the two patterns from following each other.
  const int n = noise_at(x, y, seed), coarse = noise_at(x / 4, y / 3, seed + 7);
  // Isometric coordinates along the two map axes, in about 8-pixel steps.
  const double u = (x / 41.0 + y / 28.0) * 4, v = (x / 41.0 - y / 28.0) * 4;
  switch (kind) {
    // Both kinds share the grass tones. n > 236 takes 19 of the 256 noise values for blades; on
    // the flower floor n = 0 to 3 becomes a blossom, yellow for odd values and pink for even ones.
    case floor_grass: case floor_flowers: {
      int g = 100 + coarse / 12 + n / 20;
      if (n > 236) return rgb(70, 110 + n / 8, 40);  // blades
      if (kind == floor_flowers && n < 4) return n % 2 ? rgb(240, 230, 120) : rgb(230, 120, 160);
      return rgb(54 + coarse / 20, g, 44 + n / 32);
    }
    case floor_dirt: {
      // Inside the diamond v runs from -4 to 4, so v * 2 + 100 runs from 92 to 108 and meets a
      // multiple of 8 at 96 and 104. That gives two dark ruts, for v from -2 to -1.5 and from 2 to
      // 2.5.
      const int rut = (int(std::fabs(v * 2 + 100)) % 8 == 0) ? -14 : 0;
      if (n > 246) return rgb(170, 150, 120);  // pebbles
      return rgb(138 + coarse / 14 + rut, 104 + coarse / 18 + rut, 64 + n / 24 + rut);
    }
    case floor_flagstones: case floor_cobbles: {
      // Stone size in u, v steps: a flagstone is twice as long and twice as wide as a cobble, and
      // everything below works in units of one stone.
      const double size = kind == floor_cobbles ? 1.0 : 2.0;
      // Odd columns are moved by half a stone so that joints don't run straight through. u isn't
      // negative here, so the remainder is 0 or 1.
      const double su = u / size, sv = v / size + (int(std::floor(u / size)) % 2) * 0.5;
      const double fu = su - std::floor(su), fv = sv - std::floor(sv);
      const bool joint = fu < 0.12 || fv < 0.12;
      // The noise is read at the stone's whole-number position, not the pixel's, so one stone has
      // one tone, from 0 to 42 above the base colour.
      const int stone = noise_at(int(std::floor(su)), int(std::floor(sv)), seed) / 6;
      if (joint) return rgb(58, 56, 52);
      // The band from 0.12 to 0.3, just inside the joint, is lighter and gives the stone a raised
      // edge.
      const int lit = (fu < 0.3 || fv < 0.3) ? 14 : 0;
      return rgb(118 + stone + lit + n / 40, 114 + stone + lit + n / 40, 104 + stone + lit + n / 40);
    }
    case floor_planks: {
      const double board = u * 1.1;
      const double f = board - std::floor(board);
      if (f < 0.1) return rgb(70, 44, 24);
      const int wood = noise_at(int(std::floor(board)), 0, seed) / 10;
      // Three steps of shift per board keep the grain marks of neighbouring boards from lining up.
      // v can be negative, but the test for a zero remainder works for either sign.
      const int grain = (int(v * 6 + std::floor(board) * 3) % 5 == 0) ? -12 : 0;
      return rgb(150 + wood + grain, 102 + wood + grain, 58 + wood / 2 + grain);
    }
    case floor_rock: {
      // A crack needs a high value for the whole 6 x 5 block and a middling one for the pixel, so
      // cracks come out as broken dark patches rather than solid rectangles.
      const int crack = (noise_at(x / 6, y / 5, seed + 3) > 230 && n > 120) ? -30 : 0;
      return rgb(84 + coarse / 10 + crack, 78 + coarse / 10 + crack, 72 + coarse / 12 + crack);
    }
    case floor_gravel: {
      const int stone = noise_at(x / 2, y / 2, seed) / 5;
      return rgb(90 + stone, 86 + stone, 80 + stone);
    }
    // paint_floor paints the shore itself and doesn't ask for it here. Unlike the noise floors,
    // the seed acts as a phase: neighbouring seeds move the two waves a little, in opposite
    // directions, so a run of seeds reads as motion.
    case floor_water: case floor_shore: {
      const double wave = std::sin(u * 1.3 + seed * 0.45) + std::sin(v * 0.9 - seed * 0.3);
      // wave lies between -2 and 2. Above 1.6 the pixel becomes a pale crest, so the blue tones
      // are shifted by at most 16 upward and 20 downward.
      const int lift = int(wave * 10);
      if (wave > 1.6) return rgb(170, 200, 230);
      return rgb(40 + lift, 90 + lift, 150 + lift);
    }
  }
  // Reached just for a value outside the enum.
  return key_white;
}

// (l, t) is the top-left corner of the 82 x 56 box on the canvas, while the pattern is computed
// from local x and y, so it doesn't depend on where the cell sits in the sheet.
void paint_floor(canvas& c, int l, int t, floor_kind kind, int seed) {
  for (int y = 0; y < 56; y++)
    for (int x = 0; x < 82; x++) {
      // Pixels outside the diamond are left as they were, so the box's corners keep the canvas
      // background.
      if (!in_diamond(x, y, 41, 28, 41, 28)) continue;
      if (kind == floor_shore) {
        // The shore over the moving water: a sandy rim and sparkles, the rest clear.
        const double d = std::fabs(x + 0.5 - 41) / 41 + std::fabs(y + 0.5 - 28) / 28;
        // d is the measure of in_diamond: 0 in the middle, 1 on the edge. On row 28, x = 1 gives
        // 0.98 and x = 4 gives 0.91, both sand; x = 5 gives 0.88 and stays clear.
        if (d > 0.9) c.put(l + x, t + y, rgb(190, 176, 130));
        else if (noise_at(x, y, seed) > 250) c.put(l + x, t + y, rgb(220, 235, 250));
        continue;
      }
      c.put(l + x, t + y, floor_pixel(kind, x, y, seed));
    }
}

// ------------------------------------------------------------ solid shapes

struct point2 {
  // Doubles, so that corners keep their fractions until fill_face tests pixels against them.
  double x, y;
};

// The point is inside if it lies on the same side of every edge, so either winding works, but the
// polygon must be convex. Points exactly on an edge line count as inside. A face of height zero
// runs along its base and back, which gives opposite signs and rejects points off that line.
bool inside_convex(const point2* p, int n, double x, double y) {
  int sign = 0;
  for (int i = 0; i < n; i++) {
    const point2 a = p[i], b = p[(i + 1) % n];
    const double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    if (cross == 0) continue;
    const int s = cross > 0 ? 1 : -1;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return true;
}

// The base colour tints the pattern; timber beams are the exception and have their own brown.
enum face_texture { face_plain, face_stone, face_timber, face_leaves, face_planks };

// Fills a convex polygon; textured faces read their pattern along (u, v):
// u along the face's base edge, v up from it.
void fill_face(canvas& c, const point2* p, int n, uint32_t colour, face_texture tex, point2 base_a, point2 base_b,
               int seed) {
  // The box starts inside out so that the first corner replaces all four limits.
  double l = 1e9, t = 1e9, r = -1e9, b = -1e9;
  for (int i = 0; i < n; i++) {
    l = std::min(l, p[i].x), r = std::max(r, p[i].x), t = std::min(t, p[i].y), b = std::max(b, p[i].y);
  }
  const double ex = base_b.x - base_a.x, ey = base_b.y - base_a.y;
  // The tiny addition prevents a division by zero when both base points coincide.
  const double len = std::sqrt(ex * ex + ey * ey) + 1e-9;
  for (int y = int(std::floor(t)); y <= int(std::ceil(b)); y++)
    for (int x = int(std::floor(l)); x <= int(std::ceil(r)); x++) {
      if (!inside_convex(p, n, x + 0.5, y + 0.5)) continue;
      uint32_t colour_here = colour;
      const double along = ((x + 0.5 - base_a.x) * ex + (y + 0.5 - base_a.y) * ey) / len;
      // The height is taken from the base point that along reaches, not from the one straight
      // below the pixel. On a sloping edge along can therefore be negative near the first corner,
      // which is why the patterns below add 700 before fmod.
      const double ground_y = base_a.y + ey * along / len;
      const double up = ground_y - (y + 0.5);
      // The noise uses canvas coordinates, so the same object drawn in two cells gets different
      // grain.
      const int nz = noise_at(x, y, seed);
      switch (tex) {
        case face_stone: {
          // Courses are 7 pixels high with blocks 11 wide. The joints shift by 5 pixels per
          // course, which gives a bond instead of a grid.
          const int row = int(std::floor(up / 7));
          const bool joint = std::fmod(up + 700, 7) < 1.0 || std::fmod(along + row * 5 + 700, 11) < 1.0;
          colour_here = joint ? shade(colour, -38) : shade(colour, noise_at(int(along / 11 + row * 5), row, seed) / 16 - 8 + nz / 64);
          break;
        }
        case face_timber: {
          // Uprights every 14 pixels, cross beams every 22, and a sill over the lowest 3. The
          // given colour shows just in the filling between them.
          const bool beam = std::fmod(along + 700, 14) < 2.5 || up < 3 || std::fmod(up + 700, 22) < 2.5;
          colour_here = beam ? rgb(92, 60, 34) : shade(colour, nz / 40);
          break;
        }
        case face_leaves:
          colour_here = shade(colour, (nz > 200 ? 30 : 0) - (nz < 40 ? 25 : 0));
          break;
        case face_planks:
          colour_here = std::fmod(along + 700, 6) < 1 ? shade(colour, -40) : shade(colour, nz / 30);
          break;
        // face_plain lands here and gets a faint grain of 0 to 5.
        default: colour_here = shade(colour, nz / 48); break;
      }
      c.put(x, y, colour_here);
    }
}

// A box standing on the ground quad g (four corners in order) to height h:
// the faces turned to the viewer, darker on the right, and a light top.
void paint_box(canvas& c, const point2 g[4], double h, uint32_t colour, face_texture tex, int seed) {
  // The corners must be clockwise on screen, since the visibility test depends on the winding.
  for (int i = 0; i < 4; i++) {
    const point2 a = g[i], b = g[(i + 1) % 4];
    // The outward side of edge a-b, for corners listed clockwise on screen.
    const double nx = b.y - a.y, ny = -(b.x - a.x);
    // An edge faces the viewer when it runs from right to left. For corners top, right, bottom,
    // left, the edges right-bottom and bottom-left are drawn; the first has nx > 0 and gets the
    // darker shade.
    if (ny <= 0) continue;  // turned away from the viewer
    const point2 face[4] = {a, b, {b.x, b.y - h}, {a.x, a.y - h}};
    fill_face(c, face, 4, shade(colour, nx > 0 ? -34 : 0), tex, a, b, seed + i);
  }
  const point2 top[4] = {{g[0].x, g[0].y - h}, {g[1].x, g[1].y - h}, {g[2].x, g[2].y - h}, {g[3].x, g[3].y - h}};
  // Drawn after the sides so that it covers their upper rim. Leaves keep their texture on top;
  // other textures get a plain top.
  fill_face(c, top, 4, shade(colour, 26), tex == face_leaves ? face_leaves : face_plain, top[0], top[1], seed + 9);
}

// The ground point of map offset (mx, my) in tiles from a cell's tile centre.
// Map x runs down to the right on the screen, map y down to the left.
point2 ground(int l, int t, double mx, double my) {
  // The tile's centre is at row 100 - 28 = 72 of the cell. Offset (0.5, -0.5) gives (l + 82, t +
  // 72), the right corner, and (0.5, 0.5) gives (l + 41, t + 100), the bottom one.
  return {l + 41 + (mx - my) * 41, t + 72 + (mx + my) * 28};
}

// A box over the map rectangle (x0, y0)-(x1, y1) in tiles about the centre.
void paint_map_box(canvas& c, int l, int t, double x0, double y0, double x1, double y1, double h, uint32_t colour,
                   face_texture tex, int seed) {
  // Clockwise on screen: top corner (x0, y0), right (x1, y0), bottom (x1, y1), left (x0, y1).
  const point2 g[4] = {ground(l, t, x0, y0), ground(l, t, x1, y0), ground(l, t, x1, y1), ground(l, t, x0, y1)};
  // Callers must keep x0 < x1 and y0 < y1; swapping one pair reverses the winding, and paint_box
  // would then pick the wrong faces.
  paint_box(c, g, h, colour, tex, seed);
}

// Wall shapes 1-11 as arms from the tile's centre: +x, -x, +y, -y.
const int wall_arms[11] = {0b0011, 0b1100, 0b1010, 0b0110, 0b0101, 0b1001, 0b1110, 0b0111, 0b1101, 0b1011, 0b1111};

// shape indexes the table directly and must be 0 to 10. From the lowest bit up, the bits mean -y,
// +y, -x and +x; entry 2, 0b1010, is an arm toward +x and one toward +y.
void paint_wall(canvas& c, int l, int t, int shape, uint32_t colour, face_texture tex, int seed) {
  const double half = 0.09, h = 54;
  const int arms = wall_arms[shape];
  // Far arms first: -x and -y lie up the screen.
  if (arms & 0b0001) paint_map_box(c, l, t, -half, -0.5, half, -half, h, colour, tex, seed);
  if (arms & 0b0100) paint_map_box(c, l, t, -0.5, -half, -half, half, h, colour, tex, seed + 3);
  // The post is painted after the far arms and before the near ones, so nearer parts cover farther
  // ones. Arms run from the post to the tile's edge at 0.5, where a neighbour's arm can meet them.
  paint_map_box(c, l, t, -half, -half, half, half, h, colour, tex, seed + 2);
  if (arms & 0b1000) paint_map_box(c, l, t, half, -half, 0.5, half, h, colour, tex, seed + 1);
  if (arms & 0b0010) paint_map_box(c, l, t, -half, half, half, 0.5, h, colour, tex, seed + 4);
}

void paint_shadow(canvas& c, int cx, int cy, int rx, int ry) {
  static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  for (int y = cy - ry; y < cy + ry; y++)
    for (int x = cx - rx; x < cx + rx; x++) {
      const double dx = (x - cx) / double(rx), dy = (y - cy) / double(ry);
      // Thresholds 0 to 6 of 16 pass, so about 44 percent of the ellipse is painted and the ground
      // shows through the gaps without any blending.
      if (dx * dx + dy * dy <= 1 && bayer[y & 3][x & 3] < 7) c.put(x, y, rgb(20, 28, 16));
    }
}

void paint_tree(canvas& c, int l, int t, int seed) {
  const int cx = l + 41, base = t + 74;
  paint_shadow(c, cx + 6, base + 2, 26, 11);
  c.fill(cx - 4, base - 34, cx + 4, base, rgb(96, 64, 36));
  c.fill(cx + 1, base - 34, cx + 4, base, rgb(70, 46, 26));
  const struct { int dx, dy, r; } blobs[] = {{0, -62, 22}, {-15, -50, 16}, {15, -50, 16}, {-8, -72, 14}, {10, -70, 14}, {0, -44, 14}};
  // All dark blobs come before the light ones; in a single loop a later dark blob would cover the
  // lit part of an earlier one.
  for (const auto& b : blobs)
    c.ellipse(cx + b.dx - b.r, base + b.dy - b.r, cx + b.dx + b.r, base + b.dy + b.r, rgb(38, 78, 34));
  // The light ellipse is cut more on the right and bottom than on the left and top, which leaves a
  // shaded rim at the lower right.
  for (const auto& b : blobs)
    c.ellipse(cx + b.dx - b.r + 2, base + b.dy - b.r + 1, cx + b.dx + b.r - 5, base + b.dy + b.r - 6, rgb(58, 110, 46));
  for (int i = 0; i < 70; i++) {
    const int x = cx - 28 + noise_at(i, 1, seed) * 56 / 256, y = base - 90 + noise_at(i, 2, seed) * 50 / 256;
    // A speck above the cell's top lies outside the sheet of the first row:
    // it is painted (and clipped) without reading a pixel that is not there.
    const bool outside = x < 0 || y < 0 || x >= c.width || y >= c.height;
    // Specks land just on pixels already painted, so none float in the empty background around the
    // crown. The outside test must come first, since it guards the read of c.pixels.
    if (outside || c.pixels[y * c.width + x] != key_white) c.fill(x, y, x + 2, y + 2, rgb(100, 150, 70));
  }
}

void paint_bush(canvas& c, int l, int t, uint32_t colour, int seed) {
  const int cx = l + 41, base = t + 76;
  paint_shadow(c, cx + 4, base, 20, 8);
  c.ellipse(cx - 20, base - 26, cx + 20, base + 2, shade(colour, -30));
  c.ellipse(cx - 17, base - 28, cx + 12, base - 4, colour);
  for (int i = 0; i < 40; i++) {
    const int x = cx - 16 + noise_at(i, 3, seed) * 30 / 256, y = base - 26 + noise_at(i, 4, seed) * 22 / 256;
    // x stays within l + 25 to l + 54 and y within t + 50 to t + 71, inside the 82 x 100 cell.
    // There is no range test here, so the cell itself must lie on the canvas.
    if (c.pixels[y * c.width + x] != key_white) c.put(x, y, shade(colour, 40));
  }
}

void paint_boulder(canvas& c, int l, int t) {
  const int cx = l + 41, base = t + 76;
  paint_shadow(c, cx + 4, base, 24, 9);
  // Three ellipses from dark to light, each smaller and closer to the upper left, where the light
  // comes from.
  c.ellipse(cx - 22, base - 30, cx + 22, base + 2, rgb(80, 78, 74));
  c.ellipse(cx - 20, base - 30, cx + 12, base - 6, rgb(120, 116, 108));
  c.ellipse(cx - 14, base - 28, cx - 2, base - 20, rgb(156, 152, 142));
  c.line(cx + 2, base - 20, cx + 10, base - 8, rgb(60, 58, 54));
}

void paint_table(canvas& c, int l, int t) {
  const double h = 18;
  for (double lx : {-0.3, 0.3})
    for (double ly : {-0.3, 0.3}) paint_map_box(c, l, t, lx - 0.04, ly - 0.04, lx + 0.04, ly + 0.04, h, rgb(96, 64, 36), face_plain, 3);
  const point2 g[4] = {ground(l, t, 0.36, -0.36), ground(l, t, 0.36, 0.36), ground(l, t, -0.36, 0.36), ground(l, t, -0.36, -0.36)};
  point2 top[4];
  // The slab's ground quad is lifted by the leg height, and the box then adds 4, so the table's
  // surface is 22 above the ground.
  for (int i = 0; i < 4; i++) top[i] = {g[i].x, g[i].y - h};
  paint_box(c, top, 4, rgb(150, 104, 60), face_planks, 5);
}

void paint_brazier(canvas& c, int l, int t, int frame) {
  const int cx = l + 41, base = t + 74;
  c.fill(cx - 3, base - 22, cx + 3, base, rgb(60, 56, 52));
  c.ellipse(cx - 13, base - 30, cx + 13, base - 18, rgb(80, 70, 60));
  c.ellipse(cx - 10, base - 29, cx + 10, base - 22, rgb(40, 30, 24));
  // A higher frame stretches the glow upward by 3 pixels and makes the flame lower and narrower.
  // frame must stay below 10: at 10 the flame's top, base - 44 + 20, meets its bottom at base -
  // 24.
  c.glow(cx - 14, base - 56 - frame * 3, cx + 14, base - 20, rgb(250, 150, 40));
  c.ellipse(cx - 6 + frame, base - 44 + frame * 2, cx + 6, base - 24, rgb(255, 220, 120));
}

void paint_fence(canvas& c, int l, int t) {
  const uint32_t wood = rgb(130, 92, 52);
  for (double m : {-0.45, 0.0, 0.45}) paint_map_box(c, l, t, m - 0.04, -0.04, m + 0.04, 0.04, 26, wood, face_plain, 11);
  // With height 0 the sides vanish and the flat top remains, a strip on the ground along the
  // fence.
  paint_map_box(c, l, t, -0.5, -0.02, 0.5, 0.02, 0, wood, face_plain, 12);
  const point2 a = ground(l, t, -0.5, 0), b = ground(l, t, 0.5, 0);
  // Both rails stay below the tops of the 26-pixel posts and run to the tile's edges, so fences on
  // neighbouring tiles join.
  for (int rail : {10, 20}) {
    thick_line(c, a.x, a.y - rail, b.x, b.y - rail, 3, wood);
    c.line(int(a.x), int(a.y - rail - 1), int(b.x), int(b.y - rail - 1), shade(wood, 30));
  }
}

void paint_lamp_post(canvas& c, int l, int t, bool lit) {
  const int cx = l + 41, base = t + 74;
  paint_shadow(c, cx + 3, base, 10, 4);
  c.fill(cx - 2, base - 60, cx + 2, base, rgb(50, 48, 46));
  c.fill(cx - 5, base - 4, cx + 5, base, rgb(70, 66, 62));
  c.fill(cx - 7, base - 74, cx + 7, base - 60, rgb(50, 48, 46));
  // The pane is 2 pixels smaller than the housing on each side, which leaves its frame visible.
  c.fill(cx - 5, base - 72, cx + 5, base - 62, lit ? rgb(255, 226, 130) : rgb(190, 170, 110));
  c.fill(cx - 9, base - 77, cx + 9, base - 74, rgb(40, 38, 36));
}

void paint_door(canvas& c, int l, int t, bool along_x, bool open) {
  // A plank door in a stone frame across the tile's middle.
  const double half = 0.12;
  const uint32_t stone_c = rgb(120, 110, 96), wood = rgb(126, 80, 40);
  if (along_x) {
    paint_map_box(c, l, t, -0.5, -half, -0.36, half, 58, stone_c, face_stone, 21);
    paint_map_box(c, l, t, 0.36, -half, 0.5, half, 58, stone_c, face_stone, 22);
    // A box of height 0, used as a flat threshold between the jambs.
    paint_map_box(c, l, t, -0.36, -half, 0.36, half, 0, stone_c, face_plain, 23);
    // An open leaf is the same plank turned about the -x jamb, so that it reaches toward the
    // viewer.
    if (open) paint_map_box(c, l, t, -0.36, -half, -0.3, 0.5, 50, wood, face_planks, 24);
    else paint_map_box(c, l, t, -0.36, -0.04, 0.36, 0.04, 50, wood, face_planks, 24);
    const point2 lintel[4] = {ground(l, t, 0.5, -half), ground(l, t, 0.5, half), ground(l, t, -0.5, half), ground(l, t, -0.5, -half)};
    point2 up[4];
    for (int i = 0; i < 4; i++) up[i] = {lintel[i].x, lintel[i].y - 50};
    // The lintel fills heights 50 to 58, from the top of the leaf to the top of the jambs, and is
    // painted last to cover the leaf's upper edge.
    paint_box(c, up, 8, stone_c, face_stone, 25);
    if (!open) {
      // y = 0.06 lies just in front of the leaf's face at 0.04. The point is (l + 46.74, t +
      // 79.28), so the knob is the 3 x 3 block from (l + 45, t + 53).
      const point2 k = ground(l, t, 0.2, 0.06);
      c.fill(int(k.x) - 1, int(k.y) - 26, int(k.x) + 2, int(k.y) - 23, rgb(220, 190, 80));
    }
  } else {
    paint_map_box(c, l, t, -half, -0.5, half, -0.36, 58, stone_c, face_stone, 21);
    paint_map_box(c, l, t, -half, 0.36, half, 0.5, 58, stone_c, face_stone, 22);
    // The same door with the axes exchanged: the leaf hangs on the -y jamb and opens toward +x.
    if (open) paint_map_box(c, l, t, -half, -0.36, 0.5, -0.3, 50, wood, face_planks, 24);
    else paint_map_box(c, l, t, -0.04, -0.36, 0.04, 0.36, 50, wood, face_planks, 24);
    const point2 lintel[4] = {ground(l, t, half, -0.5), ground(l, t, half, 0.5), ground(l, t, -half, 0.5), ground(l, t, -half, -0.5)};
    point2 up[4];
    for (int i = 0; i < 4; i++) up[i] = {lintel[i].x, lintel[i].y - 50};
    paint_box(c, up, 8, stone_c, face_stone, 25);
    if (!open) {
      const point2 k = ground(l, t, 0.06, -0.2);
      c.fill(int(k.x) - 1, int(k.y) - 26, int(k.x) + 2, int(k.y) - 23, rgb(220, 190, 80));
    }
  }
}

void paint_chest(canvas& c, int l, int t, bool open) {
  const uint32_t wood = rgb(130, 80, 36);
  paint_shadow(c, l + 44, t + 76, 20, 7);
  paint_map_box(c, l, t, -0.22, -0.14, 0.22, 0.14, 16, wood, face_planks, 31);
  if (open) {
    paint_map_box(c, l, t, -0.22, -0.2, 0.22, -0.14, 14, shade(wood, -20), face_planks, 32);
    const point2 in = ground(l, t, 0, 0);
    // The gold lies around the middle of the body's top face, 16 above the ground point.
    c.fill(int(in.x) - 6, int(in.y) - 18, int(in.x) + 6, int(in.y) - 15, rgb(230, 190, 60));
  } else {
    const point2 g[4] = {ground(l, t, 0.22, -0.14), ground(l, t, 0.22, 0.14), ground(l, t, -0.22, 0.14), ground(l, t, -0.22, -0.14)};
    point2 up[4];
    for (int i = 0; i < 4; i++) up[i] = {g[i].x, g[i].y - 16};
    // The lid has the body's outline, raised by the body's height of 16.
    paint_box(c, up, 6, shade(wood, 10), face_planks, 33);
    const point2 lock = ground(l, t, 0, 0.14);
    c.fill(int(lock.x) - 2, int(lock.y) - 16, int(lock.x) + 2, int(lock.y) - 10, rgb(220, 190, 80));
  }
  // Iron bands.
  for (double m : {-0.15, 0.15}) {
    const point2 a = ground(l, t, m, 0.14);
    // 22 is the height of the body plus the closed lid, 16 + 6.
    c.fill(int(a.x) - 1, int(a.y) - 22, int(a.x) + 1, int(a.y), rgb(70, 70, 76));
  }
}

// A smith's forge: a stone hearth with glowing coals and an anvil beside it.
void paint_forge(canvas& c, int l, int t) {
  const uint32_t stone_c = rgb(112, 104, 96);
  paint_shadow(c, l + 44, t + 78, 26, 8);
  paint_map_box(c, l, t, -0.3, -0.2, 0.3, 0.2, 22, stone_c, face_stone, 51);
  const point2 top = ground(l, t, 0, 0);
  // The ember bed is centred 23 above the ground point, about level with the 22-pixel hearth. Glow
  // and coals go over it from dark to bright.
  c.ellipse(int(top.x) - 18, int(top.y) - 30, int(top.x) + 18, int(top.y) - 16, rgb(50, 36, 28));
  c.glow(int(top.x) - 20, int(top.y) - 44, int(top.x) + 20, int(top.y) - 14, rgb(250, 130, 40));
  c.ellipse(int(top.x) - 12, int(top.y) - 28, int(top.x) + 12, int(top.y) - 18, rgb(255, 170, 60));
  c.ellipse(int(top.x) - 6, int(top.y) - 26, int(top.x) + 6, int(top.y) - 20, rgb(255, 230, 140));
  // This point is beyond the hearth's front corner at (0.3, 0.2), so the anvil stands nearer the
  // viewer and is painted last.
  const point2 a = ground(l, t, 0.34, 0.28);
  c.fill(int(a.x) - 3, int(a.y) - 12, int(a.x) + 3, int(a.y), rgb(60, 60, 66));
  c.fill(int(a.x) - 10, int(a.y) - 17, int(a.x) + 12, int(a.y) - 11, rgb(80, 80, 88));
  c.fill(int(a.x) - 10, int(a.y) - 17, int(a.x) + 12, int(a.y) - 16, rgb(140, 140, 150));
}

void paint_barrel(canvas& c, int l, int t, bool broken) {
  const int cx = l + 41, base = t + 76;
  paint_shadow(c, cx + 3, base, 14, 5);
  if (broken) {
    // Five staves of 5 pixels with gaps of 2, the odd ones 3 pixels taller for a ragged look.
    for (int i = 0; i < 5; i++) c.fill(cx - 16 + i * 7, base - 6 - (i % 2) * 3, cx - 11 + i * 7, base, rgb(120, 80, 40));
    return;
  }
  for (int y = base - 30; y < base; y++) {
    const double f = (y - (base - 30)) / 30.0;
    // The half-width swells from 11 at the top to 14 halfway down and back, which makes the belly.
    const int hw = int(11 + 3 * std::sin(f * M_PI));
    c.fill(cx - hw, y, cx + hw, y + 1, rgb(140, 92, 46));
    c.fill(cx + hw / 3, y, cx + hw, y + 1, rgb(104, 66, 32));
    c.fill(cx - hw + 2, y, cx - hw + 4, y + 1, rgb(170, 120, 70));
  }
  for (int band : {4, 15, 26}) c.fill(cx - 13, base - band, cx + 13, base - band + 2, rgb(70, 66, 62));
  // The lid's half-width of 11 matches the body's top row, and its centre lies on that row.
  c.ellipse(cx - 11, base - 34, cx + 11, base - 26, rgb(120, 80, 40));
  c.ellipse(cx - 8, base - 32, cx + 8, base - 28, rgb(90, 58, 30));
}

void paint_lever(canvas& c, int l, int t, bool pulled) {
  const int cx = l + 41, base = t + 74;
  paint_map_box(c, l, t, -0.12, -0.08, 0.12, 0.08, 10, rgb(110, 106, 100), face_stone, 41);
  const int tipx = cx + (pulled ? 12 : -12), tipy = base - 34;
  // The shaft starts at t + 62, the middle of the housing's top: 72 less its height of 10.
  // Direction and knob colour both show the state.
  thick_line(c, cx, base - 12, tipx, tipy, 3, rgb(80, 76, 72));
  c.ellipse(tipx - 4, tipy - 4, tipx + 4, tipy + 4, pulled ? rgb(60, 180, 80) : rgb(200, 50, 40));
}
