// Placeholder art of the character screen and the choice dialog, included by
// kv5_art.cpp inside its namespace after the canvas, the labels and the colours.
#pragma once

// The nine type portraits of picture 137, 86 x 105 each: the first group from
// (1, 319) five across and one below, the second group from (88, 425).
void draw_char_type_portraits(canvas& c) {
  const struct {
    int left, top;
    const char* name;
    uint32_t tone;
  } portraits[9] = {
      {1, 319, "Warrior", rgb(150, 70, 60)},     {88, 319, "Infiltr.", rgb(70, 110, 70)},
      {175, 319, "Bondman", rgb(120, 100, 60)},  {262, 319, "Lifebr.", rgb(200, 190, 140)},
      {349, 319, "Storm S.", rgb(70, 120, 170)}, {1, 425, "Sorcer.", rgb(140, 70, 150)},
      {88, 425, "Binder", rgb(90, 110, 150)},    {175, 425, "Defender", rgb(130, 130, 130)},
      {262, 425, "Envoy", rgb(150, 130, 80)},
  };
  for (const auto& p : portraits) {
    c.panel(p.left, p.top, p.left + 86, p.top + 105, p.tone, stone_dark, stone_light);
    c.ellipse(p.left + 28, p.top + 14, p.left + 58, p.top + 48, parchment);
    c.fill(p.left + 22, p.top + 50, p.left + 64, p.top + 90, parchment_dark);
    centred_label(c, p.left, p.top + 90, p.left + 86, p.top + 104, p.name, near_white);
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
}

const picture_job character_screen_jobs[] = {
    {137, 440, 532, draw_char_type_portraits},
    {151, 300, 24, [](canvas& c) { draw_screen_title(c, "New Character"); }},
    {152, 300, 24, [](canvas& c) { draw_screen_title(c, "Skill Points"); }},
};
