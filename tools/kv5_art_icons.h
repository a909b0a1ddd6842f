// Icons for the art tool: the pictures on the action bar's buttons and the
// side buttons, and an icon for every item type of the demo. Included by
// kv5_art.cpp inside its namespace after the canvas, the colours and the
// figures (thick_line, shade).
#pragma once

// Draws small pictures out of simple shapes and sets them out in grids on a canvas. The core is
// paint_symbol, which turns a symbol and a scale into a stack of discs, boxes and bars. Buttons
// reach it through paint_button_face, which adds the stone frame, and item pictures reach it after
// item_symbol has chosen a symbol for the cell. Nothing is remembered between calls: the canvas is
// the one thing handed along, and later shapes paint over earlier ones, so the order of drawing is
// part of each picture. The grid positions are computed from a code or an index.
enum symbol {
  sym_fist, sym_creation, sym_journal, sym_attack, sym_get_items, sym_flame, sym_eye, sym_sun, sym_heart,
  sym_star_outline, sym_bag_outline, sym_wand, sym_sword, sym_check, sym_cross, sym_left, sym_right,
  sym_menu, sym_question, sym_formation_line, sym_formation_column, sym_formation_wedge, sym_formation_box,
  sym_coins, sym_potion, sym_bread, sym_knives, sym_mace, sym_bow, sym_arrows, sym_vest, sym_chain,
  sym_shield, sym_boots, sym_cloak, sym_gloves, sym_belt, sym_greaves, sym_ring, sym_charm, sym_amulet,
  sym_lockpicks, sym_glowstone, sym_scroll, sym_token, sym_pottery, sym_key, sym_shard, sym_gem,
  sym_bolt, sym_snowflake, sym_drop, sym_flag,
};

// One symbol centred on (cx, cy), s pixels a unit of a 28-unit square.
void paint_symbol(canvas& c, double cx, double cy, double s, symbol sym, uint32_t tint) {
  // These colours are fixed, so a symbol built from them alone looks the same whatever tint the
  // caller passes.
  const uint32_t steel = rgb(210, 214, 224), steel_dark = rgb(120, 124, 134), wood = rgb(140, 92, 44);
  const uint32_t gold_c = rgb(236, 196, 80), leather = rgb(150, 96, 52);
  // Figures are given in units from the centre, u to the right and v downwards, roughly -14 to 14.
  // On the first button the centre is 26 and s is 38 / 28, so u = 10 gives 39.57, which disc and
  // box cut to pixel 39.
  auto X = [&](double u) { return cx + u * s; };
  auto Y = [&](double v) { return cy + v * s; };
  auto disc = [&](double u, double v, double r, uint32_t col) {
    c.ellipse(int(X(u - r)), int(Y(v - r)), int(X(u + r)) + 1, int(Y(v + r)) + 1, col);
  };
  // The far edges get one pixel extra, so a box whose v0 equals v1 still has a far edge one past
  // its near edge. The figures built row by row depend on this.
  auto box = [&](double u0, double v0, double u1, double v1, uint32_t col) {
    c.fill(int(X(u0)), int(Y(v0)), int(X(u1)) + 1, int(Y(v1)) + 1, col);
  };
  // The width is in units too, but never falls below one pixel: at the ground scale of 0.8 a bar
  // of width 1 would otherwise be 0.8 pixels thick.
  auto bar = [&](double u0, double v0, double u1, double v1, double w, uint32_t col) {
    thick_line(c, X(u0), Y(v0), X(u1), Y(v1), std::max(1.0, w * s), col);
  };
  // The first point is the end of the grip and the second is the tip. They must differ, because
  // the length between them is a divisor.
  auto sword = [&](double u0, double v0, double u1, double v1) {
    bar(u0, v0, u1, v1, 2.4, steel);
    const double du = u1 - u0, dv = v1 - v0, len = std::sqrt(du * du + dv * dv);
    const double hu = u0 + du * 0.22, hv = v0 + dv * 0.22;
    // The guard crosses the blade at right angles, 22% of the way up, reaching 4 units to each
    // side. For a sword from (-10, 10) to (10, -10) it is centred on (-5.6, 5.6) and runs from
    // about (-2.8, 8.4) to (-8.4, 2.8).
    bar(hu - dv / len * 4, hv + du / len * 4, hu + dv / len * 4, hv - du / len * 4, 2, gold_c);
    // The grip goes on last, to cover the lower end of the steel, which was drawn over the full
    // length.
    bar(u0, v0, hu, hv, 2.2, leather);
  };
  // There is no default case: a symbol added to the enum without a case here paints nothing.
  switch (sym) {
    case sym_fist:
      disc(0, 2, 8, rgb(226, 184, 146));
      for (int i = 0; i < 4; i++) disc(-6 + i * 4, -5, 2.6, rgb(236, 196, 160));
      box(-8, 8, 8, 12, leather);
      break;
    case sym_creation:
      // The glow comes first so that the figure and its four rays stay crisp on top. The rays are
      // a quarter turn apart, starting near 45 degrees.
      c.glow(int(X(-12)), int(Y(-12)), int(X(12)), int(Y(12)), rgb(160, 220, 255));
      disc(0, -5, 4, rgb(230, 240, 255));
      box(-4, -1, 4, 9, rgb(200, 230, 255));
      for (int k = 0; k < 4; k++) bar(0, 0, std::cos(k * 1.57 + 0.8) * 12, std::sin(k * 1.57 + 0.8) * 12, 1, rgb(255, 255, 200));
      break;
    case sym_journal:
      box(-9, -11, 9, 11, rgb(110, 60, 40));
      box(-7, -10, 8, 10, rgb(236, 226, 196));
      for (int i = 0; i < 5; i++) box(-5, -7 + i * 4, 6, -6 + i * 4, rgb(120, 110, 90));
      // The spine is painted after the page and its lines, so it covers their left ends.
      box(-9, -11, -6, 11, rgb(80, 40, 24));
      break;
    case sym_attack:
      sword(-10, 10, 10, -10);
      sword(10, 10, -10, -10);
      break;
    case sym_get_items:
      disc(0, 3, 9, leather);
      disc(-3, 0, 3, shade(leather, 40));
      box(-4, -9, 4, -5, shade(leather, -30));
      bar(-10, -12, -2, -6, 2, gold_c);
      break;
    case sym_flame:
      for (int i = 0; i < 24; i++) {
        // Half the width of a row, counted from the bottom. The sine narrows both ends, and the
        // second factor thins the top more, which moves the widest row below the middle: about 1.1
        // at i = 0, 6.5 at i = 10 and 0.9 at i = 23.
        const double w = 9 * std::sin(M_PI * (i + 1) / 26.0) * (1 - i / 40.0);
        box(-w, 11 - i, w, 11 - i, i < 8 ? rgb(255, 230, 120) : shade(tint, -i * 2));
      }
      break;
    case sym_eye:
      c.ellipse(int(X(-12)), int(Y(-7)), int(X(12)), int(Y(7)), rgb(240, 236, 220));
      disc(0, 0, 5, tint);
      disc(0, 0, 2.4, rgb(20, 20, 30));
      break;
    case sym_sun:
      // Eight rays, 45 degrees apart, start at the centre. The disc drawn next hides their inner 7
      // units, leaving 5 to show.
      for (int k = 0; k < 8; k++) bar(0, 0, std::cos(k * 0.785) * 12, std::sin(k * 0.785) * 12, 2, gold_c);
      disc(0, 0, 7, rgb(255, 236, 140));
      break;
    case sym_heart:
      disc(-4.5, -3, 5.5, tint);
      disc(4.5, -3, 5.5, tint);
      // The two lobes together reach from -10 to 10, and the first row is just as wide. Each row
      // loses a unit on either side, down to a point at i = 10.
      for (int i = 0; i < 11; i++) box(-10 + i, -1 + i, 10 - i, i, tint);
      disc(-5, -4, 2, shade(tint, 60));
      break;
    case sym_star_outline:
      for (int k = 0; k < 5; k++) {
        // Each stroke joins a corner to the next but one, 144 degrees on, starting from the top.
        // Five such strokes close into a single five-pointed star.
        const double a0 = -M_PI / 2 + k * 2 * M_PI / 5, a1 = a0 + 2 * 2 * M_PI / 5;
        bar(std::cos(a0) * 11, std::sin(a0) * 11, std::cos(a1) * 11, std::sin(a1) * 11, 1, tint);
      }
      break;
    case sym_bag_outline:
      c.outline(int(X(-9)), int(Y(-6)), int(X(9)), int(Y(10)), 1, tint);
      bar(-5, -6, -3, -10, 1, tint);
      bar(5, -6, 3, -10, 1, tint);
      break;
    case sym_wand:
      bar(-9, 10, 6, -5, 2.4, wood);
      c.glow(int(X(2)), int(Y(-12)), int(X(12)), int(Y(-2)), rgb(200, 220, 255));
      disc(7, -7, 2, rgb(255, 255, 240));
      break;
    case sym_sword: sword(-10, 10, 10, -10); break;
    case sym_check:
      bar(-9, 0, -3, 7, 3.4, rgb(90, 200, 90));
      bar(-3, 7, 10, -8, 3.4, rgb(90, 200, 90));
      break;
    case sym_cross:
      bar(-8, -8, 8, 8, 3.4, rgb(220, 80, 60));
      bar(8, -8, -8, 8, 3.4, rgb(220, 80, 60));
      break;
    case sym_left: case sym_right: {
      const double d = sym == sym_left ? -1 : 1;
      for (int i = 0; i < 9; i++) box(d * (-4 + i), -8 + i, d * (-4 + i) + d * 1, 8 - i, tint);
      break;
    }
    case sym_flag:
      bar(-8, 12, -8, -12, 2, wood);
      // A cloth that waves: each column a little lower or higher.
      for (int i = 0; i < 18; i++) {
        const double dv = 1.5 * std::sin(i * 0.45);
        // The remainder of i by 6 gives bands three columns wide, alternating between two near
        // whites so that the cloth seems to fold.
        box(-7 + i, -11 + dv, -6 + i, -1 + dv, i % 6 < 3 ? rgb(246, 246, 238) : rgb(222, 222, 214));
      }
      break;
    case sym_menu:
      for (int i = 0; i < 3; i++) box(-9, -8 + i * 7, 9, -5 + i * 7, tint);
      break;
    case sym_question:
      bar(-5, -6, -3, -10, 2.6, tint);
      bar(-3, -10, 4, -10, 2.6, tint);
      bar(4, -10, 6, -5, 2.6, tint);
      bar(6, -5, 0, 0, 2.6, tint);
      bar(0, 0, 0, 4, 2.6, tint);
      disc(0, 9, 1.8, tint);
      break;
    case sym_formation_line: for (int i = 0; i < 4; i++) disc(-9 + i * 6, 0, 2.4, tint); break;
    case sym_formation_column: for (int i = 0; i < 4; i++) disc(0, -9 + i * 6, 2.4, tint); break;
    case sym_formation_wedge:
      disc(0, -7, 2.4, tint); disc(-5, 0, 2.4, tint); disc(5, 0, 2.4, tint); disc(-10, 7, 2.4, tint); disc(10, 7, 2.4, tint);
      break;
    case sym_formation_box:
      disc(-5, -5, 2.4, tint); disc(5, -5, 2.4, tint); disc(-5, 5, 2.4, tint); disc(5, 5, 2.4, tint);
      break;
    case sym_coins:
      for (int i = 0; i < 3; i++) {
        // The darker ellipse lies 2 units lower than the coin face painted over it and so shows as
        // a rim. Each coin sits 5 units right of and above the last and overlaps it.
        c.ellipse(int(X(-9 + i * 5)), int(Y(2 - i * 5)), int(X(3 + i * 5)), int(Y(10 - i * 5)), shade(gold_c, -50));
        c.ellipse(int(X(-9 + i * 5)), int(Y(0 - i * 5)), int(X(3 + i * 5)), int(Y(8 - i * 5)), gold_c);
      }
      break;
    case sym_potion:
      disc(0, 4, 8, rgb(200, 40, 50));
      disc(-3, 1, 2.4, rgb(250, 150, 150));
      box(-3, -10, 3, -3, rgb(190, 210, 220));
      box(-4, -12, 4, -10, wood);
      break;
    case sym_bread:
      c.ellipse(int(X(-11)), int(Y(-6)), int(X(11)), int(Y(8)), rgb(190, 130, 60));
      c.ellipse(int(X(-9)), int(Y(-5)), int(X(8)), int(Y(3)), rgb(222, 170, 96));
      for (int i = 0; i < 3; i++) bar(-5 + i * 5, -4, -3 + i * 5, 2, 1, rgb(150, 96, 40));
      break;
    case sym_knives:
      for (int i = 0; i < 3; i++) {
        bar(-6 + i * 5, 10, -6 + i * 5, -2, 2, leather);
        bar(-6 + i * 5, -2, -6 + i * 5, -11, 2.4, steel);
      }
      break;
    case sym_mace:
      bar(-8, 10, 4, -4, 2.6, wood);
      disc(5, -5, 6, steel_dark);
      disc(4, -6, 3, steel);
      // The angle is k in radians, so the studs are about 57 degrees apart, with a slightly wider
      // gap between the last and the first.
      for (int k = 0; k < 6; k++) disc(5 + std::cos(k) * 7, -5 + std::sin(k) * 7, 1.3, steel);
      break;
    case sym_bow:
      // The stave is a parabola made of overlapping discs: u is 5 at the middle and -4 at both
      // ends, exactly where the string is drawn.
      for (int i = -12; i <= 12; i++) disc(-4 + (1 - i * i / 144.0) * 9, i, 1.4, wood);
      bar(-4, -12, -4, 12, 0.8, rgb(236, 236, 220));
      break;
    case sym_arrows:
      for (int i = 0; i < 3; i++) {
        bar(-8 + i * 4, 10, 4 + i * 4, -10, 1.2, wood);
        disc(4 + i * 4, -10, 1.6, steel);
        bar(-8 + i * 4, 10, -10 + i * 4, 7, 1.2, rgb(220, 220, 220));
      }
      break;
    case sym_vest:
      box(-8, -8, 8, 10, rgb(170, 150, 110));
      box(-11, -8, -8, 0, rgb(150, 130, 96));
      box(8, -8, 11, 0, rgb(150, 130, 96));
      // The neck opening is painted over the cloth in key_white, as are the holes in the ring and
      // the key, so it has to come after the shape it cuts into.
      box(-3, -10, 3, -6, key_white);
      for (int i = 0; i < 4; i++) box(-8, -5 + i * 4, 8, -5 + i * 4, rgb(130, 110, 80));
      break;
    case sym_chain:
      box(-8, -8, 8, 10, steel_dark);
      box(-11, -8, -8, 1, steel_dark);
      box(8, -8, 11, 1, steel_dark);
      // On alternate rows y & 2 gives 0 and 2, also for negative y, which shifts every second row
      // of links by half their spacing of 4.
      for (int y = -8; y < 10; y += 2)
        for (int x = -8 + (y & 2); x < 8; x += 4) disc(x, y, 0.9, steel);
      break;
    case sym_shield:
      disc(0, 0, 11, rgb(110, 70, 36));
      disc(0, 0, 9, rgb(150, 100, 50));
      disc(0, 0, 3, steel);
      bar(-9, 0, 9, 0, 1, rgb(100, 62, 30));
      break;
    case sym_boots:
      box(-8, -10, -2, 6, leather);
      box(-8, 6, 3, 10, shade(leather, -30));
      box(2, -8, 8, 6, shade(leather, 20));
      box(2, 6, 12, 10, shade(leather, -10));
      break;
    case sym_cloak:
      for (int i = 0; i < 22; i++) box(-4 - i * 0.35, -10 + i, 4 + i * 0.35, -10 + i, rgb(70, 90, 60));
      disc(0, -10, 2, gold_c);
      break;
    case sym_gloves:
      box(-9, -2, -2, 10, rgb(196, 180, 150));
      for (int i = 0; i < 4; i++) box(-9 + i * 2, -8, -8 + i * 2, -2, rgb(196, 180, 150));
      box(2, -2, 9, 10, rgb(176, 160, 130));
      for (int i = 0; i < 4; i++) box(2 + i * 2, -8, 3 + i * 2, -2, rgb(176, 160, 130));
      break;
    case sym_belt:
      box(-12, -3, 12, 3, rgb(170, 140, 90));
      box(-3, -5, 3, 5, gold_c);
      box(-1, -3, 1, 3, rgb(170, 140, 90));
      break;
    case sym_greaves:
      box(-8, -10, -2, 10, steel_dark);
      box(2, -10, 8, 10, steel_dark);
      box(-7, -9, -4, 9, steel);
      box(3, -9, 6, 9, steel);
      break;
    case sym_ring:
      disc(0, 2, 8, rgb(200, 110, 60));
      disc(0, 2, 5, key_white);
      disc(0, -7, 3, rgb(120, 220, 200));
      break;
    case sym_charm:
      bar(-8, -10, 0, -2, 1, rgb(160, 140, 100));
      bar(8, -10, 0, -2, 1, rgb(160, 140, 100));
      bar(0, -2, 0, 10, 3, rgb(236, 230, 210));
      disc(0, -2, 3, rgb(236, 230, 210));
      break;
    case sym_amulet:
      bar(-8, -10, 0, 0, 1, gold_c);
      bar(8, -10, 0, 0, 1, gold_c);
      disc(0, 4, 6, gold_c);
      disc(0, 4, 4, rgb(230, 70, 30));
      disc(-1, 3, 1.5, rgb(255, 200, 120));
      break;
    case sym_lockpicks:
      bar(-8, 10, 6, -8, 1.4, steel);
      bar(-4, 10, 9, -6, 1.4, steel);
      bar(6, -8, 9, -8, 1.4, steel);
      box(-10, 6, -2, 11, leather);
      break;
    case sym_glowstone:
      c.glow(int(X(-12)), int(Y(-12)), int(X(12)), int(Y(12)), rgb(200, 240, 160));
      disc(0, 0, 6, rgb(230, 255, 190));
      break;
    case sym_scroll:
      box(-9, -8, 9, 8, rgb(236, 224, 186));
      disc(-9, -8, 2.6, rgb(200, 180, 140));
      disc(9, 8, 2.6, rgb(200, 180, 140));
      for (int i = 0; i < 3; i++) box(-5, -4 + i * 4, 6, -3 + i * 4, rgb(200, 60, 40));
      break;
    case sym_token:
      disc(0, 0, 10, rgb(160, 160, 170));
      disc(0, 0, 8, rgb(200, 200, 210));
      bar(-4, -4, 4, 4, 2, rgb(90, 90, 110));
      bar(4, -4, -4, 4, 2, rgb(90, 90, 110));
      break;
    case sym_pottery:
      bar(-9, 6, -2, 0, 3, rgb(180, 100, 60));
      bar(2, 8, 9, 3, 3, rgb(160, 90, 50));
      bar(-4, -4, 2, -8, 3, rgb(190, 110, 70));
      break;
    case sym_key:
      disc(-6, -4, 5, rgb(200, 170, 80));
      disc(-6, -4, 2.4, key_white);
      bar(-2, -1, 10, 8, 2.4, rgb(200, 170, 80));
      bar(6, 5, 9, 2, 2, rgb(200, 170, 80));
      break;
    case sym_shard:
      for (int i = 0; i < 20; i++) box(-6 + i * 0.3, -10 + i, 2 + i * 0.2 - i * 0.45, -10 + i, rgb(250, 110, 40));
      c.glow(int(X(-10)), int(Y(-12)), int(X(10)), int(Y(12)), rgb(255, 160, 80));
      break;
    case sym_gem:
      c.diamond(int(X(-8)), int(Y(-10)), int(X(8)), int(Y(10)), tint);
      c.diamond(int(X(-4)), int(Y(-8)), int(X(2)), int(Y(0)), shade(tint, 70));
      break;
    case sym_bolt:
      bar(4, -12, -4, 0, 2.6, tint);
      bar(-4, 0, 4, 0, 2.6, tint);
      bar(4, 0, -4, 12, 2.6, tint);
      break;
    case sym_snowflake:
      // Each bar is a whole diameter, so three of them at steps of 60 degrees make six arms.
      for (int k = 0; k < 3; k++) bar(std::cos(k * 1.047) * 11, std::sin(k * 1.047) * 11, -std::cos(k * 1.047) * 11, -std::sin(k * 1.047) * 11, 1.6, tint);
      break;
    case sym_drop:
      disc(0, 4, 7, tint);
      for (int i = 0; i < 10; i++) box(-i * 0.6, -10 + i, i * 0.6, -10 + i, tint);
      break;
  }
}

// A button face: a bevelled stone square, a dark inset and the symbol.
void paint_button_face(canvas& c, int l, int t, int size, symbol sym, uint32_t tint) {
  c.panel(l, t, l + size, t + size, stone, stone_dark, stone_light);
  c.fill(l + 4, t + 4, l + size - 4, t + size - 4, rgb(36, 34, 38));
  c.outline(l + 3, t + 3, l + size - 3, t + size - 3, 1, gold_dark);
  // The 28 units are fitted into the size less 12, leaving a margin of 6 pixels on each side: a
  // scale of 38 / 28 for a button of 50 and 32 / 28 for one of 44.
  paint_symbol(c, l + size / 2.0, t + size / 2.0, (size - 12) / 28.0, sym, tint);
}

// The action bar's button pictures by code, and the side buttons' pictures.
void draw_action_button_pictures(canvas& c) {
  // Eleven cells to a row, 51 pixels apart: a 50 pixel face and a one pixel gap. Code 12 is column
  // 1 of row 1 and lands at (52, 52).
  auto cell = [&](int code, symbol sym, uint32_t tint) { paint_button_face(c, code % 11 * 51 + 1, code / 11 * 51 + 1, 50, sym, tint); };
  // A tint of 0 is passed where the symbol uses only its own fixed colours and never reads the
  // tint.
  cell(0, sym_fist, 0);
  cell(1, sym_creation, 0);
  cell(2, sym_journal, 0);
  cell(3, sym_attack, 0);
  cell(4, sym_get_items, 0);
  cell(5, sym_flame, rgb(240, 90, 30));    // battle spells
  cell(6, sym_eye, rgb(150, 90, 220));     // mental spells
  cell(7, sym_sun, 0);                     // blessings
  cell(8, sym_heart, rgb(220, 50, 70));    // healing
  cell(9, sym_star_outline, rgb(140, 140, 150));
  // The spells, a row per school.
  static const symbol school_symbols[4][3] = {{sym_flame, sym_bolt, sym_snowflake},
                                              {sym_eye, sym_star_outline, sym_question},
                                              {sym_sun, sym_gem, sym_star_outline},
                                              {sym_heart, sym_drop, sym_gem}};
  static const uint32_t school_tints[4] = {rgb(240, 100, 40), rgb(160, 100, 230), rgb(240, 210, 90), rgb(90, 210, 120)};
  for (int spell = 0; spell < 40; spell++) {
    const int school = spell / 10, k = spell % 10;
    const uint32_t tint = shade(school_tints[school], (k % 3) * 20 - 20);
    // Adding spell / 10 skips the last column at the end of each row of ten: spell 9 gets code 20,
    // spell 10 code 22 and spell 39 code 53. Symbol and tint repeat every three spells. The
    // snowflake alone leaves its school's colour, for a pale blue.
    cell(11 + spell + spell / 10, school_symbols[school][k % 3], school == 0 && k % 3 == 2 ? rgb(150, 210, 255) : tint);
  }
  cell(59, sym_bag_outline, rgb(140, 140, 150));
  for (int code = 60; code <= 63; code++) cell(code, sym_bag_outline, rgb(190, 170, 120));
  cell(64, sym_wand, 0);
  cell(66, sym_sword, 0);
  // Side pictures, 44 x 44: menu, instructions, the four formations, and one spare.
  static const symbol sides[7] = {sym_menu, sym_question, sym_formation_line, sym_formation_column,
                                  sym_formation_wedge, sym_formation_box, sym_star_outline};
  // The first four run down from x = 511 and the other three from x = 556. Column 10 of the button
  // grid also starts at 511, so codes 10, 21, 32 and 43 would collide with these pictures and must
  // stay unused by cell.
  for (int b = 0; b < 7; b++) paint_button_face(c, 511 + 45 * (b / 4), 1 + 45 * (b % 4), 44, sides[b], gold_light);
}

// Items: which symbol each item picture cell shows, by picture, row and pair.
symbol item_symbol(int picture, int row, int pair) {
  static const symbol items_a[5][4] = {{sym_coins, sym_potion, sym_bread, sym_knives},
                                       {sym_sword, sym_mace, sym_bow, sym_arrows},
                                       {sym_vest, sym_chain, sym_shield, sym_boots},
                                       {sym_cloak, sym_gloves, sym_belt, sym_greaves},
                                       {sym_ring, sym_charm, sym_amulet, sym_gem}};
  static const symbol items_b[2][4] = {{sym_lockpicks, sym_glowstone, sym_scroll, sym_token},
                                       {sym_pottery, sym_key, sym_shard, sym_gem}};
  // Rows past the end of a table, and any other picture number, fall through to the gem. Only the
  // upper end of row is tested, so row must not be negative and pair must be 0 to 3.
  if (picture == 1500 && row < 5) return items_a[row][pair];
  if (picture == 1510 && row < 2) return items_b[row][pair];
  return sym_gem;
}

// The ground picture of an item sits in an even column, its inventory icon,
// framed, just right of it.
void draw_item_pictures(canvas& c, int picture) {
  // Eight by eight cells of 32 pixels with a one pixel gap. Cell 10 is column 2, row 1, at (67,
  // 34). Halving the column gives it and cell 11 the same pair, 1, which for picture 1500 is the
  // mace.
  for (int i = 0; i < 64; i++) {
    const int column = i % 8, row = i / 8;
    const int l = 33 * column + 1, t = 33 * row + 1;
    const symbol sym = item_symbol(picture, row, column / 2);
    // The multipliers scatter the colours while the remainder keeps each channel between 80 and
    // 239, so no tint is very dark. Of the symbols item_symbol returns, only the gem uses it.
    const uint32_t tint = rgb(80 + (i * 37) % 160, 80 + (i * 71) % 160, 80 + (i * 53) % 160);
    if (column % 2 == 0) {
      c.ellipse(l + 6, t + 22, l + 28, t + 30, rgb(40, 44, 30));  // its shadow on the ground
      // Smaller than the icon and one pixel higher, so the shadow painted before it shows below.
      paint_symbol(c, l + 16, t + 15, 0.8, sym, tint);
    } else {
      c.fill(l + 1, t + 1, l + 31, t + 31, rgb(44, 40, 36));
      c.outline(l, t, l + 32, t + 32, 1, stone_light);
      paint_symbol(c, l + 16, t + 16, 1.0, sym, tint);
    }
  }
}
