// Creature figures for the art tool: every kind has its own silhouette,
// drawn frame by frame for each animation sequence and facing, and the
// matching portraits. Included by kv5_art.cpp inside its namespace after the
// canvas and the colours.
//
// A figure is painted into a cell-sized canvas of its own, outlined, then
// turned (dying), thinned (appearing) or mirrored (facings 5-7) and copied
// into the sheet.
#pragma once

// A template number becomes a look, a sequence and frame become a pose, and a facing row becomes
// two view weights; figure_frame gathers the three and hands them to the painter for the look's
// body. The painters know nothing of cells or sheets: they get a centre, a ground line and a scale
// k, and work in units of k on a canvas filled with key_white. That colour means "no figure here"
// in the outlining and copying steps, so outlining has to follow painting. paint_portrait takes
// the same path with a motionless pose and fixed views.
enum figure_body { body_person, body_rat, body_spider, body_hound, body_mote };

// The choice affects more than the hat: head_bald and head_skull suppress the hair, and head_skull
// also changes the face colour and drops the mouth.
enum figure_headgear { head_bare, head_helmet, head_hood, head_pointed_hat, head_circlet, head_wide_hat,
                       head_bald, head_skull, head_ears };

// The two shields are painted by paint_person, which puts a sword in the other hand as well;
// paint_held has no case for them and would draw nothing.
enum figure_held { held_none, held_sword, held_bow, held_staff, held_shield, held_big_shield, held_club,
                   held_orb, held_dagger };

// Filled by position in look_of_template, so the order of the fields matters. The beasts reuse the
// colours: skin paints a hound's ears, a spider's head and the lower part of a mote, and trim a
// tail or the spider's mark.
struct figure_look {
  figure_body body;
  uint32_t cloth, trim, skin, hair;
  figure_headgear headgear;
  figure_held held;
  bool robe;
  // Counts by halves in paint_person: 4 gives a half-width of 6 + 2 = 8 units, -2 gives 5.
  int bulk;  // extra half-width of the torso, in pixels at full size
};

// The look of each figure template; a template one or two on from a
// character's is the same figure holding a melee or a missile weapon.
figure_look look_of_template(int t) {
  const uint32_t skin = rgb(226, 184, 146), tan = rgb(186, 136, 96);
  // From 100 to 159 the templates come in fives, so 147 looks up 145. From 160 on neighbouring
  // numbers are different creatures and must stay exact.
  const int base = t >= 100 && t < 160 ? t - t % 5 : t;
  // The look that remains when no case matches, for example for 105, so an unknown number still
  // draws a plain person.
  figure_look l = {body_person, rgb(120, 110, 90), rgb(80, 70, 50), skin, rgb(90, 60, 30), head_bare, held_none,
                   false, 0};
  switch (base) {
    case 100: l = {body_person, rgb(150, 156, 166), rgb(70, 76, 96), skin, rgb(60, 40, 20), head_helmet, held_big_shield, false, 2}; break;
    case 110: l = {body_person, rgb(96, 60, 130), rgb(200, 170, 80), skin, rgb(40, 30, 30), head_hood, held_orb, true, 0}; break;
    case 120: l = {body_person, rgb(40, 90, 150), rgb(220, 190, 90), tan, rgb(30, 20, 10), head_wide_hat, held_none, false, 0}; break;
    case 130: l = {body_person, rgb(130, 96, 60), rgb(80, 56, 34), tan, rgb(60, 40, 20), head_bald, held_club, false, 3}; break;
    case 135: l = {body_person, rgb(50, 84, 56), rgb(30, 40, 30), skin, rgb(30, 30, 30), head_hood, held_dagger, false, -1}; break;
    case 140: l = {body_person, rgb(236, 232, 214), rgb(210, 170, 60), skin, rgb(230, 200, 110), head_circlet, held_staff, true, 0}; break;
    case 145: l = {body_person, rgb(170, 50, 40), rgb(150, 150, 160), skin, rgb(110, 60, 20), head_helmet, held_shield, false, 1}; break;
    case 150: l = {body_person, rgb(60, 110, 180), rgb(230, 230, 120), skin, rgb(200, 200, 210), head_bare, held_staff, false, 1}; break;
    case 155: l = {body_person, rgb(120, 40, 120), rgb(240, 200, 90), skin, rgb(20, 20, 30), head_pointed_hat, held_orb, true, -1}; break;
    case 160: l = {body_rat, rgb(120, 100, 80), rgb(200, 150, 150), rgb(230, 170, 170), rgb(70, 60, 50), head_bare, held_none, false, 0}; break;
    case 161: l = {body_spider, rgb(50, 44, 40), rgb(170, 40, 30), rgb(80, 70, 60), rgb(20, 20, 20), head_bare, held_none, false, 0}; break;
    case 162: l = {body_mote, rgb(250, 150, 40), rgb(255, 240, 160), rgb(250, 90, 20), rgb(255, 255, 220), head_bare, held_none, false, 0}; break;
    case 163: l = {body_hound, rgb(110, 90, 70), rgb(60, 50, 40), rgb(150, 120, 100), rgb(40, 30, 20), head_bare, held_none, false, 0}; break;
    case 170: l = {body_person, rgb(110, 90, 60), rgb(70, 60, 40), rgb(110, 150, 70), rgb(40, 50, 20), head_ears, held_club, false, -1}; break;
    case 171: l = {body_person, rgb(220, 214, 190), rgb(150, 144, 120), rgb(230, 224, 200), rgb(60, 60, 60), head_skull, held_sword, false, -2}; break;
    case 172: l = {body_person, rgb(130, 128, 120), rgb(90, 88, 84), rgb(150, 148, 140), rgb(90, 200, 230), head_bald, held_none, false, 4}; break;
    case 180: l = {body_person, rgb(100, 120, 80), rgb(80, 60, 40), rgb(120, 140, 96), rgb(50, 60, 30), head_bald, held_club, false, 4}; break;
    default: break;
  }
  // Runs after the switch to replace the weapon chosen there: 146 is the figure of 145 with a
  // sword and no shield, 147 the same with a bow. The range test keeps 161 and 162 out, which
  // would otherwise match the remainders too.
  if (t >= 100 && t < 160 && t % 5 == 1) l.held = held_sword;
  if (t >= 100 && t < 160 && t % 5 == 2) l.held = held_bow;
  return l;
}

// Moves the three channels by the same amount, so a negative d darkens and a positive one
// lightens. The sums are not limited here: 236 + 30 reaches rgb as 266.
uint32_t shade(uint32_t c, int d) {
  return rgb(int((c >> 16) & 255) + d, int((c >> 8) & 255) + d, int(c & 255) + d);
}

// A thick line drawn as a row of discs.
void thick_line(canvas& c, double x1, double y1, double x2, double y2, double width, uint32_t colour) {
  // Two steps per pixel of the longer axis leave no gaps between the discs: 10 pixels give 20
  // steps and 21 discs. The minimum of 1 keeps a line of no length from dividing by zero below.
  const int steps = std::max(1, int(std::max(std::fabs(x2 - x1), std::fabs(y2 - y1)) * 2));
  for (int i = 0; i <= steps; i++) {
    const double x = x1 + (x2 - x1) * i / steps, y = y1 + (y2 - y1) * i / steps;
    const double r = width / 2;
    // A thin disc can round to nothing: width 0.5 at x = 10 puts both edges at 10. The extra pixel
    // at the right and bottom keeps it visible.
    c.ellipse(int(std::floor(x - r + 0.5)), int(std::floor(y - r + 0.5)), int(std::floor(x + r + 0.5)) + (width < 1.5),
              int(std::floor(y + r + 0.5)) + (width < 1.5), colour);
  }
}

// A body part: light on the left, shadow on the right.
void shaded_ellipse(canvas& c, double l, double t, double r, double b, uint32_t colour) {
  // The full shape goes down dark first; the smaller body colour over it leaves the shadow showing
  // at the right and bottom, and the highlight comes last.
  c.ellipse(int(l), int(t), int(r), int(b), shade(colour, -40));
  c.ellipse(int(l), int(t), int(r - (r - l) * 0.25), int(b - (b - t) * 0.1), colour);
  c.ellipse(int(l + (r - l) * 0.2), int(t + (b - t) * 0.15), int(l + (r - l) * 0.45), int(t + (b - t) * 0.4),
            shade(colour, 30));
}

// Holds neither size nor facing; the painters scale and weigh the values themselves. All zero is a
// figure standing still, which the portraits use.
struct figure_pose {
  double bob;         // up, in pixels
  double stride;      // -1..1, the legs apart
  double arm_swing;   // -1..1
  // paint_person multiplies it by 2.2 radians, so 1 lifts the arm about 126 degrees from hanging.
  // For a beast a value above 0.3 bares the teeth.
  double weapon_arm;  // angle of the weapon arm: 0 down, 1 raised high, -0.5 forward low
  // Scaled by 0.3 * k before use, and by 1.3 more at the head: a lean of 2 at k = 1 moves the head
  // 0.78 pixels.
  double lean;        // sideways, in pixels at the head
  // Overrides the angles of both arms and adds a glow above the head.
  bool arms_up;
  bool flash;
};

// Sequences 5 and 6 fall to the default and keep the still pose, because figure_frame makes those
// two from the finished pixels.
figure_pose pose_of(int sequence, int frame, int frames) {
  figure_pose p = {0, 0, 0, 0, 0, false, false};
  // Divided by frames, so the frame after the last would equal frame 0 and a walk loops without a
  // jump.
  const double phase = frames > 0 ? 2 * M_PI * frame / frames : 0;
  // Divided by frames - 1, so a movement that runs once reaches exactly 1 on its last frame: five
  // frames give 0, 0.25, 0.5, 0.75, 1.
  const double along = frames > 1 ? double(frame) / (frames - 1) : 0;
  switch (sequence) {
    case 0: p.bob = (frame % 4 == 1 || frame % 4 == 2) ? 1 : 0; break;
    case 1: case 2:
      p.stride = std::sin(phase);
      // The arms swing against the legs, hence the opposite sign.
      p.arm_swing = -std::sin(phase);
      // The body is highest as the legs pass each other, twice in each cycle, and sequence 2
      // doubles the height.
      p.bob = std::fabs(std::cos(phase)) * (sequence == 2 ? 2 : 1);
      break;
    // The weapon rises to 1.2 at the middle and then comes down faster to -0.5. Over five frames
    // it goes 0, 0.6, 1.2, 0.35, -0.5.
    case 3: p.weapon_arm = along < 0.5 ? along * 2.4 : 1.2 - (along - 0.5) * 3.4; p.lean = -along * 2; break;
    // Two held positions with nothing between: drawn back until 0.4 of the way, then thrust
    // forward with a step.
    case 4: p.weapon_arm = along < 0.4 ? 0.6 : -0.6; p.stride = along < 0.4 ? 0 : 0.6; p.lean = along < 0.4 ? -1 : 2; break;
    // The flash lasts for frame 0, and the recoil is deepest in frame 1 before it eases.
    case 7: p.lean = frame == 1 ? -4 : -2; p.flash = frame == 0; p.arm_swing = 0.5; break;
    case 8: p.arms_up = true; p.bob = frame % 2; break;
    default: break;
  }
  return p;
}

// Facing rows 0-4: 0 away from the viewer, 2 to the right, 4 toward the viewer.
struct facing_view {
  double side;   // 0 front or back, 1 full side
  double front;  // -1 away, 1 toward the viewer
};

// Rows outside 0-4 are clamped. figure_frame has already folded 5-7 onto 3-1, so the painters deal
// with right-hand facings.
facing_view view_of_row(int row) {
  static const facing_view views[5] = {{0, -1}, {0.7, -0.7}, {1, 0}, {0.7, 0.7}, {0, 1}};
  return views[row < 0 ? 0 : (row > 4 ? 4 : row)];
}

void paint_held(canvas& c, const figure_look& l, double hx, double hy, double k, double angle, double side) {
  const uint32_t steel = rgb(206, 210, 220), wood = rgb(120, 80, 40);
  // The angle runs from straight up: 0 points up, half pi to the right, pi down. Arm angles run
  // from straight down instead, which is why the callers add about pi.
  const double dx = std::sin(angle), dy = -std::cos(angle);
  switch (l.held) {
    case held_sword: case held_dagger: {
      const double len = (l.held == held_sword ? 16 : 8) * k;
      thick_line(c, hx, hy, hx + dx * len, hy + dy * len, std::max(1.5, 2 * k), steel);
      // The crossguard lies at right angles to the blade, 3 units to each side of the hand.
      thick_line(c, hx - dy * 3 * k, hy + dx * 3 * k, hx + dy * 3 * k, hy - dx * 3 * k, std::max(1.0, 1.4 * k),
                 rgb(160, 120, 40));
      break;
    }
    case held_club: {
      const double len = 14 * k;
      thick_line(c, hx, hy, hx + dx * len, hy + dy * len, 3 * k, wood);
      c.ellipse(int(hx + dx * len - 3 * k), int(hy + dy * len - 3 * k), int(hx + dx * len + 3 * k),
                int(hy + dy * len + 3 * k), shade(wood, -20));
      break;
    }
    case held_staff: {
      // A staff stays upright whatever the arm does: it runs from 10 units below the hand to 24
      // above, and the angle shifts its top by at most 2 pixels.
      thick_line(c, hx, hy + 10 * k, hx + dx * 2, hy - 24 * k, std::max(1.5, 1.8 * k), wood);
      c.ellipse(int(hx + dx * 2 - 3 * k), int(hy - 28 * k), int(hx + dx * 2 + 3 * k), int(hy - 22 * k), l.trim);
      break;
    }
    case held_bow: {
      const double bx = hx + (side >= 0 ? 2 : -2) * k;
      for (int i = -10; i <= 10; i++) {
        // A parabola: the wood stands 5 units out at i = 0 and meets the string at i = -10 and 10,
        // where 10 * 1.2 gives the string's half-length of 12.
        const double y = hy + i * 1.2 * k, x = bx + (1 - (i * i) / 100.0) * 5 * k * (side >= 0 ? 1 : -1);
        c.fill(int(x), int(y), int(x) + std::max(1, int(1.5 * k)), int(y) + std::max(1, int(1.3 * k)), wood);
      }
      c.line(int(bx), int(hy - 12 * k), int(bx), int(hy + 12 * k), rgb(230, 230, 210));
      break;
    }
    case held_orb:
      // The glow goes first so that the ball, on the same centre 3 units above the hand, stays
      // crisp on top.
      c.glow(int(hx - 5 * k), int(hy - 8 * k), int(hx + 5 * k), int(hy + 2 * k), l.trim);
      c.ellipse(int(hx - 2.5 * k), int(hy - 5.5 * k), int(hx + 2.5 * k), int(hy - 0.5 * k), rgb(250, 250, 220));
      break;
    default: break;
  }
}

void paint_shield(canvas& c, const figure_look& l, double x, double y, double k, bool big) {
  const double w = (big ? 8 : 6) * k, h = (big ? 14 : 9) * k;
  // A rectangle and an ellipse from the middle down make the rounded outline in dark trim; the
  // face is inset by one unit over it, so the rim remains.
  c.fill(int(x - w / 2), int(y - h / 2), int(x + w / 2), int(y + h / 3), shade(l.trim, -30));
  c.ellipse(int(x - w / 2), int(y), int(x + w / 2), int(y + h / 2), shade(l.trim, -30));
  c.fill(int(x - w / 2 + k), int(y - h / 2 + k), int(x + w / 2 - k), int(y + h / 3), l.trim);
  c.fill(int(x - k * 0.8), int(y - h / 2 + k), int(x + k * 0.8), int(y + h / 2 - k), l.cloth);
}

// A person standing in the cell of width w, feet at y0, k pixels a unit.
void paint_person(canvas& c, const figure_look& l, double cx, double y0, double k, const figure_pose& p,
                  facing_view v, bool mirrored) {
  // Hip and shoulder take the bob while the feet stay on y0, so the legs stretch rather than the
  // figure floating. The head's centre comes out at 44 units.
  const double hip = y0 - 22 * k - p.bob, shoulder = y0 - 37 * k - p.bob;
  // Full profile narrows the torso to 65 percent: 6 units become 3.9.
  const double half = (6 + l.bulk * 0.5) * k * (1 - 0.35 * v.side);
  // figure_frame flips mirrored figures afterwards; reversing the lean here makes it come out on
  // the same side of the screen as in the unflipped facings.
  const double lean = p.lean * k * 0.3 * (mirrored ? -1 : 1);
  const uint32_t legs = shade(l.trim, -10), boots = rgb(60, 44, 30);
  const double hand_side = v.side > 0.5 ? 0.6 : 1.0;  // in profile the arms sit closer
  // Legs: apart along the walk in profile, one lifted in front views.
  for (int side = -1; side <= 1; side += 2) {
    // In profile the feet stand 1.2 units from the centre and a full stride adds 5, so they reach
    // 6.2 either way. Seen from the front the stride moves no foot sideways.
    const double foot_x = cx + side * 3 * k * (1 - 0.6 * v.side) + side * p.stride * 5 * k * v.side;
    const double lift = side * p.stride > 0 ? std::fabs(p.stride) * 2 * k * (1 - v.side) : 0;
    thick_line(c, cx + side * 2.5 * k * (1 - 0.5 * v.side), hip, foot_x, y0 - 2 * k - lift, 3.4 * k, legs);
    c.fill(int(foot_x - 2 * k), int(y0 - 3 * k - lift), int(foot_x + 2 * k + v.side * 2 * k), int(y0 - lift), boots);
  }
  // The arm away from the weapon, behind the body in profile.
  const double swing = p.arm_swing * 5 * k;
  // Draws one arm with its hand and returns the hand's centre, where paint_held starts. What
  // covers what depends on when it is called, before or after the body.
  auto arm = [&](int side, double angle, bool weapon) {
    const double sx = cx + lean + side * (half - 1 * k) * hand_side, sy = shoulder + 2 * k;
    const double len = 13 * k;
    double hx, hy;
    if (p.arms_up) {
      hx = sx + side * 4 * k;
      hy = sy - len;
    } else {
      // The free arm gets 0.4 of the sideways reach and hangs 1.5 units further out, clear of the
      // torso.
      hx = sx + std::sin(angle) * len * (weapon ? 1 : 0.4) + (weapon ? 0 : side * 1.5 * k);
      hy = sy + std::cos(angle) * len;
    }
    thick_line(c, sx, sy, hx, hy, 3 * k, l.robe ? l.cloth : shade(l.cloth, -15));
    c.ellipse(int(hx - 1.6 * k), int(hy - 1.6 * k), int(hx + 1.6 * k), int(hy + 1.6 * k), l.skin);
    return std::pair<double, double>(hx, hy);
  };
  const int weapon_side = 1;
  const double weapon_angle = p.weapon_arm * 2.2 + swing * 0.05;
  // Turned away or sideways, the free arm is painted before the body and partly hidden by it.
  // Facing the viewer it is left to the later call, except for a shield bearer, whose shield takes
  // its place.
  if (v.front < 0 || v.side > 0.5) arm(-weapon_side, -swing * 0.1, false);
  // Body: a tunic or a robe down to the feet.
  if (l.robe) {
    for (int y = int(shoulder); y < int(y0 - 1 * k); y++) {
      const double t = (y - shoulder) / (y0 - shoulder);
      // The robe widens from 0.9 of the torso at the shoulder to about 1.5 at the hem, over the
      // legs painted earlier, and the lean fades out on the way so the hem stays put.
      const double hw = half * (0.9 + t * 0.6);
      const double x0 = cx + lean * (1 - t);
      c.fill(int(x0 - hw), y, int(x0 + hw), y + 1, l.cloth);
      c.fill(int(x0 + hw * 0.4), y, int(x0 + hw), y + 1, shade(l.cloth, -35));
    }
    c.fill(int(cx - half * 1.4), int(y0 - 3 * k), int(cx + half * 1.4), int(y0 - 1 * k), l.trim);
  } else {
    // Goes 3 units below the hip to cover the tops of the legs.
    for (int y = int(shoulder); y < int(hip + 3 * k); y++) {
      const double t = (y - shoulder) / (hip - shoulder);
      const double hw = half * (1 - t * 0.15);
      const double x0 = cx + lean * (1 - t);
      c.fill(int(x0 - hw), y, int(x0 + hw), y + 1, l.cloth);
      c.fill(int(x0 + hw * 0.45), y, int(x0 + hw), y + 1, shade(l.cloth, -35));
    }
    c.fill(int(cx - half), int(hip), int(cx + half), int(hip + 2 * k), l.trim);  // belt
  }
  // The head.
  const double hx = cx + lean * 1.3, hy = shoulder - 7 * k;
  const double hr = 5 * k;
  if (l.headgear != head_skull) shaded_ellipse(c, hx - hr, hy - hr * 1.1, hx + hr, hy + hr * 1.1, l.skin);
  else shaded_ellipse(c, hx - hr, hy - hr * 1.1, hx + hr, hy + hr * 1.1, rgb(236, 232, 214));
  // Hair on the back of the head when turned away, a face when turned toward us.
  if (v.front < 0.2 && l.headgear != head_bald && l.headgear != head_skull)
    c.ellipse(int(hx - hr), int(hy - hr * 1.1), int(hx + hr), int(hy + hr * (0.5 - v.front)), l.hair);
  // Passes for the profile and the two facings toward the viewer; the two turned away have no
  // face.
  if (v.front > -0.3) {
    const double ex = hx + v.side * 2.5 * k;
    const uint32_t eye = l.headgear == head_skull ? rgb(20, 10, 10) : rgb(30, 24, 20);
    // At least one pixel, so small figures keep their eyes: k = 1 gives 1, the portraits' k = 3
    // gives 3.
    const int es = std::max(1, int(k * 1.2 + 0.3));
    // Full profile shows the one eye on the facing side; the other is skipped.
    if (v.side < 0.9) c.fill(int(ex - 2 * k), int(hy - 0.5 * k), int(ex - 2 * k) + es, int(hy - 0.5 * k) + es, eye);
    c.fill(int(ex + 1.5 * k), int(hy - 0.5 * k), int(ex + 1.5 * k) + es, int(hy - 0.5 * k) + es, eye);
    if (v.front > 0.3 && l.headgear != head_skull)
      c.fill(int(hx - 1.5 * k), int(hy + 2.5 * k), int(hx + 1.5 * k), int(hy + 2.5 * k) + std::max(1, int(k)),
             shade(l.skin, -60));
  }
  // Comes after hair and face because the headgear has to cover them.
  switch (l.headgear) {
    case head_helmet:
      c.ellipse(int(hx - hr * 1.1), int(hy - hr * 1.3), int(hx + hr * 1.1), int(hy + hr * 0.2), rgb(170, 174, 184));
      c.fill(int(hx - hr * 1.2), int(hy - hr * 0.1), int(hx + hr * 1.2), int(hy + hr * 0.2) + 1, rgb(110, 114, 124));
      c.fill(int(hx - 0.6 * k), int(hy - hr * 1.6), int(hx + 0.6 * k) + 1, int(hy - hr * 0.9), l.trim);
      break;
    case head_hood:
      c.ellipse(int(hx - hr * 1.3), int(hy - hr * 1.4), int(hx + hr * 1.3), int(hy + hr * 0.5), shade(l.cloth, -10));
      // The hood has just covered the face, so a skin opening and a dark band for the eyes are
      // painted again on top, shifted toward the facing.
      if (v.front > -0.3) c.ellipse(int(hx - hr * 0.8 + v.side * 2 * k), int(hy - hr * 0.6), int(hx + hr * 0.8 + v.side * 2 * k), int(hy + hr), l.skin);
      if (v.front > -0.3) c.fill(int(hx - 2 * k + v.side * 2.5 * k), int(hy - 0.2 * k), int(hx + 2.5 * k + v.side * 2.5 * k), int(hy + 0.8 * k) + 1, rgb(30, 24, 20));
      break;
    case head_pointed_hat:
      for (int i = 0; i < int(12 * k); i++) {
        // The cone narrows from 1.2 head radii to nothing over 12 units of height, while each row
        // moves 0.15 pixels right so that the tip bends.
        const double w = hr * 1.2 * (1 - double(i) / (12 * k));
        c.fill(int(hx - w + i * 0.15), int(hy - hr * 0.6 - i), int(hx + w + i * 0.15) + 1, int(hy - hr * 0.6 - i) + 1, l.cloth);
      }
      c.fill(int(hx - hr * 1.6), int(hy - hr * 0.7), int(hx + hr * 1.6), int(hy - hr * 0.4) + 1, shade(l.cloth, -30));
      break;
    case head_wide_hat:
      c.fill(int(hx - hr * 1.8), int(hy - hr * 0.8), int(hx + hr * 1.8), int(hy - hr * 0.5) + 1, rgb(70, 50, 30));
      c.fill(int(hx - hr * 0.9), int(hy - hr * 1.6), int(hx + hr * 0.9), int(hy - hr * 0.7), rgb(90, 64, 36));
      c.fill(int(hx - hr * 0.9), int(hy - hr * 0.95), int(hx + hr * 0.9), int(hy - hr * 0.7), l.trim);
      break;
    case head_circlet:
      c.fill(int(hx - hr), int(hy - hr * 0.7), int(hx + hr), int(hy - hr * 0.5) + 1, l.trim);
      break;
    case head_ears:
      c.line(int(hx - hr), int(hy - 1), int(hx - hr * 1.8), int(hy - hr * 0.8), l.skin);
      c.line(int(hx + hr), int(hy - 1), int(hx + hr * 1.8), int(hy - hr * 0.8), l.skin);
      break;
    default: break;
  }
  // Shield on the arm away from the weapon, in front when facing us.
  if (l.held == held_shield || l.held == held_big_shield) {
    // Facing the viewer the shield hangs outside the free shoulder; once side passes 0.5 the
    // factor -0.2 brings it just past the centre line, in front of the body.
    const double sx = cx + lean - (half + 1 * k) * (v.side > 0.5 ? -0.2 : 1), sy = shoulder + 9 * k;
    if (v.front > -0.5) paint_shield(c, l, sx, sy, k, l.held == held_big_shield);
    auto hand = arm(weapon_side, weapon_angle, true);
    // The look is copied with a sword in hand because paint_held would ignore a shield; the blade
    // is drawn at 0.8 size.
    figure_look sword = l;
    sword.held = held_sword;
    paint_held(c, sword, hand.first, hand.second, k * 0.8, weapon_angle + M_PI, v.side);
  } else {
    if (!(v.front < 0 || v.side > 0.5)) arm(-weapon_side, -swing * 0.1, false);
    // A bow arm is held at a fixed 0.8 radians, so the attack poses do not move it.
    auto hand = arm(weapon_side, l.held == held_bow ? 0.8 : weapon_angle + swing * 0.1, true);
    paint_held(c, l, hand.first, hand.second, k, weapon_angle + M_PI * 0.95, v.side);
  }
  if (p.arms_up) c.glow(int(cx - 8 * k), int(shoulder - 26 * k), int(cx + 8 * k), int(shoulder - 12 * k), rgb(255, 240, 160));
}

void paint_beast(canvas& c, const figure_look& l, double cx, double y0, double k, const figure_pose& p,
                 facing_view v) {
  // This is half the body's length, shortened to 45 percent when seen end-on: a hound's 14 units
  // become 6.3.
  const double len = (l.body == body_hound ? 14 : 11) * k * (0.45 + 0.55 * v.side);
  const double tall = (l.body == body_hound ? 9 : 6) * k;
  const double by = y0 - (l.body == body_hound ? 9 : 5) * k - p.bob;
  const uint32_t dark = shade(l.cloth, -40);
  // Tail, behind.
  if (v.front > -0.5) thick_line(c, cx - len, by, cx - len - 8 * k * v.side, by - 3 * k - p.stride * 2, 1.5 * k, l.trim);
  else thick_line(c, cx, by - 2, cx + p.stride * 2, by - 12 * k, 1.5 * k, l.trim);
  // Four legs.
  for (int i = 0; i < 4; i++) {
    // Legs 0 and 1 are the front pair, 2 and 3 the hind pair. The two of a pair stand apart when
    // seen end-on and fall together in profile, where the swing separates them instead.
    const double lx = cx + (i < 2 ? len * 0.6 : -len * 0.6) + (i % 2 ? 1.5 * k : -1.5 * k) * (1 - v.side);
    const double swing = (i % 2 ? 1 : -1) * p.stride * 3 * k * v.side;
    thick_line(c, lx, by, lx + swing, y0 - 1, 2.2 * k, dark);
  }
  shaded_ellipse(c, cx - len, by - tall, cx + len, by + tall * 0.6, l.cloth);
  // Head toward the facing.
  const double hx = cx + len * 0.9 * v.side, hy = by - tall * 0.6 + (v.front > 0 ? tall * 0.4 : -tall * 0.3);
  const double hr = (l.body == body_hound ? 5 : 4) * k;
  // Fails just for row 0, straight away from the viewer, where the body hides the head.
  if (v.front > -0.8 || v.side > 0.2) {
    shaded_ellipse(c, hx - hr, hy - hr * 0.9, hx + hr + v.side * 3 * k, hy + hr * 0.8, l.cloth);
    c.ellipse(int(hx - hr * 1.1), int(hy - hr * 1.6), int(hx - hr * 0.2), int(hy - hr * 0.5), l.skin);  // ears
    c.ellipse(int(hx + hr * 0.2), int(hy - hr * 1.6), int(hx + hr * 1.1), int(hy - hr * 0.5), l.skin);
    if (v.front > -0.3) {
      c.fill(int(hx - 2 * k + v.side * 3 * k), int(hy - 1 * k), int(hx - 1 * k + v.side * 3 * k) + 1, int(hy) + 1, rgb(240, 40, 30));
      if (v.side < 0.9) c.fill(int(hx + 1 * k + v.side * 3 * k), int(hy - 1 * k), int(hx + 2 * k + v.side * 3 * k) + 1, int(hy) + 1, rgb(240, 40, 30));
    }
  }
  if (p.weapon_arm > 0.3) c.fill(int(hx + hr), int(hy), int(hx + hr + 3 * k), int(hy + 2 * k), rgb(250, 250, 240));  // teeth
}

void paint_spider(canvas& c, const figure_look& l, double cx, double y0, double k, const figure_pose& p,
                  facing_view v) {
  const double by = y0 - 7 * k - p.bob;
  for (int i = 0; i < 8; i++) {
    const int side = i < 4 ? -1 : 1;
    const int n = i % 4;
    // Every second knee on a side is 2 units lower, and the sign of the stride swaps which ones,
    // so the legs seem to step in turn.
    const double kx = cx + side * (5 + n * 1.5) * k, ky = by - (6 - n) * k + ((n + (p.stride > 0)) % 2) * 2 * k;
    thick_line(c, cx + side * 2 * k, by - 1 * k + n * k, kx, ky, 1.4 * k, shade(l.cloth, -10));
    thick_line(c, kx, ky, kx + side * 3 * k, y0 - 1 - (n % 2) * p.stride, 1.2 * k, shade(l.cloth, -10));
  }
  // In profile the body moves back 2 units and the head below forward 5, which is what shows the
  // direction.
  shaded_ellipse(c, cx - 6 * k - v.side * 2 * k, by - 6 * k, cx + 6 * k - v.side * 2 * k, by + 4 * k, l.cloth);
  c.fill(int(cx - 2 * k - v.side * 2 * k), int(by - 3 * k), int(cx + 2 * k - v.side * 2 * k), int(by), l.trim);  // the mark
  if (v.front > -0.5) {
    const double hx = cx + v.side * 5 * k;
    shaded_ellipse(c, hx - 3.5 * k, by - 2 * k, hx + 3.5 * k, by + 4 * k, l.skin);
    for (int e = -1; e <= 1; e += 2) c.put(int(hx + e * 1.5 * k), int(by), rgb(240, 40, 30));
  }
}

void paint_mote(canvas& c, const figure_look& l, double cx, double y0, double k, const figure_pose& p, int frame) {
  // The frame number itself adds a flicker of 0 to 2 pixels, so a mote hovers even in sequences
  // whose pose is still.
  const double by = y0 - 10 * k - p.bob - (frame % 3);
  c.glow(int(cx - 10 * k), int(by - 14 * k), int(cx + 10 * k), int(by + 8 * k), l.cloth);
  for (int i = 0; i < int(14 * k); i++) {
    // Half a sine wave from bottom to top gives the flame's belly; the offset of 2 keeps the
    // lowest row from having no width.
    const double w = 6 * k * std::sin(M_PI * (i + 2) / (16 * k)) ;
    const double sway = std::sin(frame + i * 0.3) * 1.5;
    c.fill(int(cx - w + sway), int(by + 5 * k - i), int(cx + w + sway) + 1, int(by + 5 * k - i) + 1, i < 5 * k ? l.skin : l.cloth);
  }
  c.ellipse(int(cx - 3 * k), int(by - 2 * k), int(cx + 3 * k), int(by + 4 * k), l.trim);
  c.fill(int(cx - 2 * k), int(by), int(cx - 1 * k) + 1, int(by + 1 * k) + 1, rgb(60, 20, 0));
  c.fill(int(cx + 1 * k), int(by), int(cx + 2 * k) + 1, int(by + 1 * k) + 1, rgb(60, 20, 0));
}

// Every pixel of the figure that touches the background gets a dark rim, so
// figures read on any floor.
void outline_figure(canvas& c) {
  // Neighbours are read from this copy; reading the canvas being written would let fresh rim
  // pixels count as figure and spread the rim.
  std::vector<uint32_t> src = c.pixels;
  const uint32_t rim = rgb(24, 18, 14);
  for (int y = 0; y < c.height; y++)
    for (int x = 0; x < c.width; x++) {
      if (src[y * c.width + x] != key_white) continue;
      bool near = false;
      for (int d = 0; d < 4 && !near; d++) {
        const int nx = x + (d == 0) - (d == 1), ny = y + (d == 2) - (d == 3);
        // Skipping pixels that already have the rim colour keeps the rim one pixel wide if a
        // canvas is outlined again.
        if (nx >= 0 && ny >= 0 && nx < c.width && ny < c.height && src[ny * c.width + nx] != key_white &&
            src[ny * c.width + nx] != rim)
          near = true;
      }
      if (near) c.pixels[y * c.width + x] = rim;
    }
}

// One frame of a figure, in a canvas of the cell's size.
canvas figure_frame(int template_num, int w, int h, int sequence, int frame, int frames, int row) {
  const figure_look look = look_of_template(template_num);
  const bool mirrored = row > 4;
  // Row 5 is drawn as 3, 6 as 2 and 7 as 1, and flipped when copied.
  const int drawn_row = mirrored ? 8 - row : row;
  const facing_view v = view_of_row(drawn_row);
  const figure_pose p = pose_of(sequence, frame, frames);
  canvas f(w, h, key_white);
  // The sorceress stands higher in her tall cell, clear of the screen's cut
  // of her figure; her type moves her back down onto the ground.
  const double y0 = template_num >= 155 && template_num <= 157 ? 65 : h - 3;
  switch (look.body) {
    // A cell 62 high gives k = 1; the 54 units allow for headgear above the 44-unit head centre.
    case body_person: paint_person(f, look, w / 2.0, y0, (h - 8) / 54.0 * (template_num == 170 ? 0.85 : 1), p, v, mirrored); break;
    // The tighter of width and height sets the scale, since a beast is wider than it is tall.
    case body_rat: case body_hound: paint_beast(f, look, w / 2.0, y0, std::min(w / 34.0, h / 26.0), p, v); break;
    case body_spider: paint_spider(f, look, w / 2.0, y0, std::min(w / 30.0, h / 22.0), p, v); break;
    case body_mote: paint_mote(f, look, w / 2.0, y0, h / 40.0, p, frame); break;
  }
  if (p.flash)
    for (uint32_t& px : f.pixels)
      if (px != key_white) px = rgb(int((px >> 16) & 255) / 2 + 128, int((px >> 8) & 255) / 2 + 100, int(px & 255) / 2 + 100);
  // Comes after the flash so that the rim stays dark while the figure pales.
  outline_figure(f);
  canvas out(w, h, key_white);
  if (sequence == 5 && frames > 1) {
    // Dying: the figure sags and slumps sideways into a heap on the ground.
    const double along = std::min(1.0, double(frame) / (frames - 2 > 0 ? frames - 2 : 1));
    // The fall is complete one frame early and the last frame holds it: of six frames, 4 and 5
    // both show the heap at 28 percent of the height.
    const double squash = 1 - 0.72 * along, shear = 0.9 * along;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) {
        // Works backwards from each target pixel to its source, so stretching leaves no holes. At
        // the end a pixel 10 above the ground reads from about 36 above and 11 to the left, which
        // lays the upper body to the right.
        const double sy = y0 - (y0 - y) / squash, sx = x - shear * (y0 - sy) * 0.35;
        const int ix = int(std::floor(sx + 0.5)), iy = int(std::floor(sy + 0.5));
        if (ix >= 0 && iy >= 0 && ix < w && iy < h) out.put(x, y, f.pixels[iy * w + ix]);
      }
  } else {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Counts how many of the 16 thresholds pass: four frames of appearing show 4, 8, 12 and 16.
    // Other sequences use 16, which lets every pixel through.
    const int shown = sequence == 6 && frames > 0 ? 16 * (frame + 1) / frames : 16;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
        if (bayer[y & 3][x & 3] < shown) out.put(x, y, f.pixels[y * w + (mirrored ? w - 1 - x : x)]);
  }
  return out;
}

// A head-and-shoulders portrait of the figure, 86 x 105, on a dark ground.
void paint_portrait(canvas& c, int l, int t, int template_num, uint32_t ground) {
  for (int y = 0; y < 105; y++) c.fill(l, t + y, l + 86, t + y + 1, shade(ground, -y / 4));
  const figure_look look = look_of_template(template_num);
  canvas f(86, 105, key_white);
  const figure_pose still = {0, 0, 0, 0, 0, false, false};
  switch (look.body) {
    // The feet lie at 169, far below the canvas's 105 rows, so the head's centre lands at 37 and
    // the hip at 103: the picture ends at the waist.
    case body_person: paint_person(f, look, 43, 105 + 64, 3.0, still, {0.15, 1}, false); break;
    case body_rat: case body_hound: paint_beast(f, look, 43, 98, 3.2, still, {0.3, 1}); break;
    case body_spider: paint_spider(f, look, 43, 96, 3.0, still, {0, 1}); break;
    case body_mote: paint_mote(f, look, 43, 95, 2.4, still, 0); break;
  }
  // The rim is made on the separate canvas, where key_white still marks the background; on the
  // shaded ground there would be nothing to tell the figure's edge by.
  outline_figure(f);
  for (int y = 0; y < 105; y++)
    for (int x = 0; x < 86; x++)
      if (f.pixels[y * 86 + x] != key_white) c.put(l + x, t + y, f.pixels[y * 86 + x]);
}
