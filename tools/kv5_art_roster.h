// Placeholder art of the roster (picture 262) and of the panel parts of the
// interface picture (133), included by kv5_art.cpp inside its namespace after
// the canvas, the labels and the colours. Positions are where the panels cut
// them: a window point (x, y) of the header or a panel lies at the picture
// point (x, y) moved by the background's top-left corner.
#pragma once

const uint32_t panel_well = rgb(24, 22, 20);

void draw_panel_button(canvas& c, int l, int t, int r, int b, const char* text) {
  c.panel(l, t, r, b, stone, stone_dark, stone_light);
  centred_label(c, l, t, r, b, text, gold_light);
}

// Picture 262: the header at (1, 1), the main character's panel at (1, 18)
// and a creation's at (1, 112).
void draw_roster(canvas& c) {
  c.panel(1, 1, 131, 18, stone, stone_dark, stone_light);
  draw_panel_button(c, 4, 6, 17, 17, "-");  // the show/hide toggle
  label(c, 22, 5, "Party", gold_light);
  c.panel(111, 4, 126, 15, stone, stone_dark, stone_light);  // the move button: a cross of arrows
  c.fill(118, 6, 119, 13, gold_light);
  c.fill(113, 9, 124, 10, gold_light);

  c.panel(1, 18, 131, 112, rgb(66, 60, 54), stone_dark, stone_light);
  c.fill(37, 25, 96, 107, panel_well);  // the portrait frame, short of the bars
  c.outline(36, 24, 97, 108, 1, gold_dark);
  draw_panel_button(c, 10, 54, 34, 78, "I");  // inventory
  draw_panel_button(c, 10, 83, 34, 107, "S");  // statistics
  c.fill(96, 22, 125, 105, panel_well);  // behind the three bars

  c.panel(1, 112, 120, 195, rgb(54, 60, 66), stone_dark, stone_light);
  c.fill(29, 119, 91, 189, panel_well);
  c.outline(28, 118, 92, 190, 1, gold_dark);
  draw_panel_button(c, 9, 165, 33, 189, "S");
  c.fill(92, 116, 114, 188, panel_well);
}

// A bar of interface_graphic: a lit column with a dark rim.
void draw_panel_bar(canvas& c, int l, int t, int r, int b, uint32_t body, uint32_t light) {
  c.fill(l, t, r, b, body);
  c.fill(l + 2, t + 1, l + 4, b - 1, light);
  c.outline(l, t, r, b, 1, stone_dark);
}

void draw_panel_interface_parts(canvas& c) {
  draw_panel_bar(c, 239, 94, 248, 175, rgb(200, 40, 40), rgb(250, 130, 120));  // main: health
  draw_panel_bar(c, 249, 94, 258, 175, rgb(50, 90, 210), rgb(140, 170, 250));  // energy
  draw_panel_bar(c, 259, 94, 268, 175, rgb(190, 150, 40), rgb(245, 220, 120));  // essence
  draw_panel_bar(c, 209, 94, 218, 164, rgb(200, 40, 40), rgb(250, 130, 120));  // creation: health
  draw_panel_bar(c, 219, 94, 228, 164, rgb(50, 90, 210), rgb(140, 170, 250));  // energy
  // The backing square every status cell gets, then the 28 status icons.
  c.fill(127, 148, 147, 168, rgb(16, 14, 12));
  c.outline(127, 148, 147, 168, 1, gold_dark);
  static const char marks[] = "TSZDRBCPLAHVUGOYEXFNKWQJMIX+";
  for (int n = 0; n < 28; n++) {
    const int l = 43 + 21 * (n % 5), t = 1 + 21 * (n / 5);
    const uint32_t tone = rgb(60 + 37 * (n % 5), 70 + 29 * (n / 5), 200 - 23 * (n % 7));
    c.ellipse(l + 1, t + 1, l + 19, t + 19, tone);
    const char text[2] = {marks[n], 0};
    centred_label(c, l, t, l + 20, t + 20, text, near_white);
  }
  // A creation's control mark: active, then inactive.
  c.panel(237, 176, 265, 204, rgb(50, 130, 60), stone_dark, stone_light);
  centred_label(c, 237, 176, 265, 204, "On", near_white);
  c.panel(266, 176, 294, 204, rgb(90, 90, 90), stone_dark, stone_light);
  centred_label(c, 266, 176, 294, 204, "Off", rgb(200, 200, 200));
}
