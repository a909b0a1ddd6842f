// Placeholder art of the character screen and the choice dialog, included by
// kv5_art.cpp inside its namespace after the canvas, the labels and the colours.
#pragma once

// The nine type portraits of picture 137, 86 x 105 each: the first group from
// (1, 319) five across and one below, the second group from (88, 425).
// Each shows its type's figure; the name sits along the top, clear of the
// figure preview the screen draws in the lower right corner.
void draw_char_type_portraits(canvas& c) {
  const struct {
    int left, top;
    const char* name;
    int figure_template;
    uint32_t tone;
  } portraits[9] = {
      {1, 319, "Warrior", 145, rgb(120, 56, 48)},     {88, 319, "Infiltr.", 135, rgb(56, 88, 56)},
      {175, 319, "Bondman", 130, rgb(96, 80, 48)},    {262, 319, "Lifebr.", 140, rgb(120, 112, 80)},
      {349, 319, "Storm S.", 150, rgb(56, 96, 136)},  {1, 425, "Sorcer.", 155, rgb(112, 56, 120)},
      {88, 425, "Binder", 110, rgb(72, 88, 120)},     {175, 425, "Defender", 100, rgb(100, 100, 104)},
      {262, 425, "Envoy", 120, rgb(120, 104, 64)},
  };
  for (const auto& p : portraits) {
    paint_portrait(c, p.left, p.top, p.figure_template, p.tone);
    c.outline(p.left, p.top, p.left + 86, p.top + 105, 1, stone_dark);
    c.fill(p.left + 1, p.top + 1, p.left + 85, p.top + 14, rgb(24, 22, 20));
    centred_label(c, p.left, p.top + 1, p.left + 86, p.top + 14, p.name, near_white);
  }
}

// The portraits of the fifteen creation rows, 86 x 105 each from (1, 1), five
// across: the fire row shows the mote, the battle row the hound, the magic
// row the warden. The better versions (picture 146) sit on a brighter ground.
void draw_creation_portraits(canvas& c, bool better) {
  static const int templates[3] = {162, 163, 172};
  static const uint32_t grounds[3] = {rgb(110, 50, 30), rgb(70, 80, 50), rgb(50, 60, 110)};
  for (int j = 0; j < 15; j++) {
    const int l = 1 + 87 * (j % 5), t = 1 + 106 * (j / 5);
    paint_portrait(c, l, t, templates[j / 5], shade(grounds[j / 5], better ? 40 : (j % 5) * 6));
    c.outline(l, t, l + 86, t + 105, 1, better ? gold_light : stone_dark);
  }
}

void draw_screen_title(canvas& c, const char* title) {
  c.fill(0, 0, c.width, c.height, parchment);
  c.outline(0, 0, c.width, c.height, 1, parchment_dark);
  label(c, 6, (c.height - 9) / 2, title, ink);
}

// The skill rows' minus and plus buttons, 19 x 19, beside the arrows of picture 132.
void draw_skill_buttons(canvas& c) {
  c.panel(511, 253, 530, 272, stone, stone_dark, stone_light);
  centred_label(c, 511, 253, 530, 272, "+", gold_light);
  c.panel(531, 253, 550, 272, stone, stone_dark, stone_light);
  centred_label(c, 531, 253, 550, 272, "-", gold_light);
  // The creation screen's level cells, 40 x 14: bought before, added now, open.
  c.panel(511, 181, 551, 195, gold, gold_dark, gold_light);
  c.panel(511, 196, 551, 210, rgb(90, 170, 90), rgb(40, 90, 40), rgb(150, 220, 150));
  c.panel(511, 211, 551, 225, stone_dark, rgb(20, 19, 18), stone);
}

// The inventory's character picture (416 x 259, the equipment slots around
// it): the figure of one of the nine character types, full length, on a dim
// ground: 205-210 for the types 44-49 (a type's number + 161), 211 for type
// 0, 212 for type 6 and 213 for type 3.
template <int figure_template>
void draw_inventory_figure(canvas& c) {
  for (int y = 0; y < c.height; y++) c.fill(0, y, c.width, y + 1, rgb(40 + y / 16, 34 + y / 18, 30 + y / 20));
  c.ellipse(150, 236, 266, 258, rgb(24, 20, 18));
  canvas f(c.width, c.height, key_white);
  const figure_pose still = {0, 0, 0, 0, 0, false, false};
  paint_person(f, look_of_template(figure_template), c.width / 2.0, 250, 4.5, still, {0.15, 1}, false);
  outline_figure(f);
  for (int i = 0; i < c.width * c.height; i++)
    if (f.pixels[i] != key_white) c.pixels[i] = f.pixels[i];
}

// The forge help's illustration: a forge on a parchment ground.
void draw_forge_help(canvas& c) {
  c.fill(0, 0, c.width, c.height, parchment);
  c.outline(0, 0, c.width, c.height, 2, parchment_dark);
  paint_forge(c, c.width / 2 - 41, c.height / 2 - 60);
}

const picture_job character_screen_jobs[] = {
    {205, 416, 259, draw_inventory_figure<145>},
    {206, 416, 259, draw_inventory_figure<135>},
    {207, 416, 259, draw_inventory_figure<130>},
    {208, 416, 259, draw_inventory_figure<140>},
    {209, 416, 259, draw_inventory_figure<150>},
    {210, 416, 259, draw_inventory_figure<155>},
    {211, 416, 259, draw_inventory_figure<110>},
    {212, 416, 259, draw_inventory_figure<120>},
    {213, 416, 259, draw_inventory_figure<100>},
    {194, 550, 180, draw_forge_help},
    {137, 440, 532, [](canvas& c) {
       draw_creation_portraits(c, false);
       draw_char_type_portraits(c);
     }},
    {146, 440, 320, [](canvas& c) { draw_creation_portraits(c, true); }},
    {150, 300, 24, [](canvas& c) { draw_screen_title(c, "Creations"); }},
    {153, 300, 24, [](canvas& c) { draw_screen_title(c, "Statistics"); }},
    {151, 300, 24, [](canvas& c) { draw_screen_title(c, "New Character"); }},
    {152, 300, 24, [](canvas& c) { draw_screen_title(c, "Skill Points"); }},
    {159, 300, 24, [](canvas& c) { draw_screen_title(c, "Journal"); }},
    {160, 300, 24, [](canvas& c) { draw_screen_title(c, "Instructions"); }},
};
