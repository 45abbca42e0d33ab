/*
 * Draws the portraits as transparent layers and queues one image job for each layer variant.
 * addPortraitJobs walks sex, stage, part and number; its jobs later call drawPart, which computes
 * a Geo from sex and stage and hands it to the function for that part. Layers of one face share
 * that Geo and the canvas size, so they line up when stacked although they are separate files. The
 * number n starts at 1 and picks table rows by remainder, and small variations come from
 * generators with fixed seeds. Stage runs from 0, the child, to 3, the old.
 */
#include "portrait.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/face_table.h"
#include "jobs.h"

namespace qq::art {
namespace {

// Tinted layers are multiplied by a palette colour. Hair is drawn dark with lighter strands and
// a near-white sheen, so that every tint, however bright, reads as a sheen on dark hair: cyan a
// blue-black, green yellow an olive-black, the light tints a grey. Old hair is drawn near-white
// with grey shading instead, for the game greys the tint of the old (face::hairTint).
struct HairInk {
  // fill is the lit body of the hair, shade its far edge and the hair behind the head, strand the
  // fine lines and line the outlines.
  Col fill, shade, strand, line;
};
const HairInk kDarkHair{hex(0x4D4946), hex(0x3D3A37), hex(0x8E8882), hex(0x1E1A17)};
const HairInk kOldHair{hex(0xF6F4F0), hex(0xD9D4CD), hex(0xA59E96), hex(0x4A433D)};

const HairInk& hairInk(int stage) {
  return stage == 3 ? kOldHair : kDarkHair;
}

// Pale and almost neutral: a layer multiplied by a palette colour then takes nearly that colour,
// while shade, trim and line stay as darker steps of it.
const Col kClothFill = hex(0xF5F3EF);
const Col kClothShade = hex(0xDAD5CE);
const Col kClothTrim = hex(0xBDB6AD);
const Col kClothLine = hex(0x4E4842);

const Col kInk = hex(0x3B2A20);
const Col kSkin = hex(0xF8DEC8);
const Col kSkinOld = hex(0xF0D2B8);
const Col kSkinShadow = hex(0xE7BFA0);
const Col kBlush = hex(0xF09A94, 0.32);
const Col kGold = hex(0xE0AE48);
const Col kGoldLine = hex(0x7A5520);
const Col kJade = hex(0x74BFA0);
const Col kRed = hex(0xC8322C);
const Col kPearl = hex(0xF7F2EA);

// Measures of one face in canvas pixels, y growing downward. cx and cy are the centre of the face,
// hw and hh its half width and half height; eyeDx is the distance of an eye from the centre line,
// eyeS and mouthS are scales, and the skull values give the ellipse that the hair is fitted to.
struct Geo {
  double cx, cy, hw, hh;
  double eyeY, eyeDx, eyeS;
  double browY, noseY, mouthY, mouthS;
  double neckW, shoulderY, shoulderW;
  double skullCy, skullRx, skullRy;
};

// Sex 0 is the man and anything else the woman; children share one face. For a young man cy = 122
// and hh = 63 put the chin at 185, the eyes at 127, the brows at 111 and the mouth at 164; a
// child's wider face sits lower, with cy = 146 and the eyes at 157. A change here moves the same
// feature in the layers of hair, face, ears and accessories together.
Geo geoFor(int sex, int stage) {
  Geo g{};
  g.cx = face::kPortraitW / 2.0;
  if (stage == 0) {
    g.cy = 146;
    g.hw = 55;
    g.hh = 57;
    g.eyeY = g.cy + 11;
    g.eyeDx = 22;
    g.eyeS = 1.08;
    g.browY = g.eyeY - 18;
    g.noseY = g.cy + 28;
    g.mouthY = g.cy + 40;
    g.mouthS = 0.8;
    g.neckW = 15;
    g.shoulderY = 230;
    g.shoulderW = 70;
  } else {
    g.cy = 122;
    g.hw = sex ? 46 : 49;
    g.hh = sex ? 60 : 63;
    g.eyeY = g.cy + 5;
    g.eyeDx = sex ? 19.5 : 20.5;
    g.eyeS = 1;
    g.browY = g.eyeY - 16;
    g.noseY = g.cy + 28;
    g.mouthY = g.cy + (sex ? 40 : 42);
    g.mouthS = 1;
    g.neckW = sex ? 14 : 18;
    g.shoulderY = 224;
    g.shoulderW = sex ? 84 : 98;
    // Older faces are a little broader. This comes before the skull is derived, so the hair widens
    // with the face.
    if (stage >= 2) g.hw += 2;
  }
  // The skull ellipse is centred above the face's middle and is 6 pixels wider on each side. For
  // the young man it tops out at 110.7 - 64.6 = 46, against 59 for the face, which leaves 13
  // pixels of hair above the forehead.
  g.skullCy = g.cy - g.hh * 0.18;
  g.skullRx = g.hw + 6;
  g.skullRy = g.hh * 0.93 + 6;
  return g;
}

Col skinFor(int stage) {
  return stage == 3 ? kSkinOld : kSkin;
}

// Runs draw() twice: once as is, once mirrored about the face's centre line.
template <class F>
void both(cairo_t* cr, const Geo& g, F draw) {
  // The argument tells draw which pass it is in; the callers here ignore it and draw the side at
  // larger x, which the matrix then flips.
  draw(1.0);
  cairo_save(cr);
  // Maps x to 2 * cx - x. Strokes made inside draw are flipped with their path, and state kept
  // outside it, such as a generator, runs on from the first pass.
  cairo_translate(cr, g.cx, 0);
  cairo_scale(cr, -1, 1);
  cairo_translate(cr, -g.cx, 0);
  draw(-1.0);
  cairo_restore(cr);
}

// Strokes and thereby clears the current path, so a following cairo_move_to starts afresh without
// cairo_new_path.
void line(cairo_t* cr, Col c, double w) {
  setCol(cr, c);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

void fillStroke(cairo_t* cr, Col fill, Col ln, double w) {
  setCol(cr, fill);
  cairo_fill_preserve(cr);
  line(cr, ln, w);
}

// A brush stroke with a dark rim: a wider dark stroke under the fill.
void rimBrush(cairo_t* cr, const std::vector<Pt>& pts, double w0, double wm, double w1, Col fill,
              Col rim, double rw = 1.6) {
  // The rim stands out rw on either side, hence 2 * rw on the width: a stroke 12 wide with rw =
  // 1.4 gets a dark one 14.8 wide beneath it. The fill must come second or the rim would hide it.
  brush(cr, pts, w0 + 2 * rw, wm + 2 * rw, w1 + 2 * rw, rim);
  brush(cr, pts, w0, wm, w1, fill);
}

// ---------------------------------------------------------------------------------------------
// Face, neck and the lines of age.

struct FaceStyle {
  // jaw is the half width at the jaw corner as a share of hw. chin flattens the bottom by moving
  // its control points outward, in pixels, and cheek moves those of the cheeks outward by 6% of hw
  // per unit.
  double jaw, chin, cheek;
  int nose;
  int mark;  // 0 none, 1 mole, 2 dimples, 3 freckles, 4 rosy cheeks
};

// Goes clockwise from the top of the forehead and mirrors the right half's numbers on the left.
// With hw = 49, hh = 63 and jaw = 0.78 the jaw corners lie 38 pixels from the centre line and 42
// below the middle. The path is left for the caller, who fills and outlines it.
void facePath(cairo_t* cr, const Geo& g, const FaceStyle& f) {
  const double cx = g.cx, cy = g.cy, hw = g.hw, hh = g.hh, j = f.jaw;
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - hh);
  cairo_curve_to(cr, cx + hw * 0.62, cy - hh, cx + hw, cy - hh * 0.62, cx + hw, cy - hh * 0.1);
  cairo_curve_to(cr, cx + hw * (1 + f.cheek * 0.06), cy + hh * 0.22, cx + hw * j * 1.06,
                 cy + hh * 0.5, cx + hw * j, cy + hh * 0.66);
  cairo_curve_to(cr, cx + hw * j * 0.85, cy + hh * 0.86, cx + f.chin + hw * 0.14, cy + hh, cx,
                 cy + hh);
  cairo_curve_to(cr, cx - f.chin - hw * 0.14, cy + hh, cx - hw * j * 0.85, cy + hh * 0.86,
                 cx - hw * j, cy + hh * 0.66);
  cairo_curve_to(cr, cx - hw * j * 1.06, cy + hh * 0.5, cx - hw * (1 + f.cheek * 0.06),
                 cy + hh * 0.22, cx - hw, cy - hh * 0.1);
  cairo_curve_to(cr, cx - hw, cy - hh * 0.62, cx - hw * 0.62, cy - hh, cx, cy - hh);
  cairo_close_path(cr);
}

// n counts from 1 and wraps: a man's 5 is 1 again and so is a woman's 6, since the tables have
// four and five rows. Zero would give the index -1. Boys and girls share the child table.
FaceStyle faceStyle(int sex, int stage, int n) {
  static const FaceStyle kChild[] = {
      {0.84, 10, 1, 0, 4}, {0.78, 7, 0.6, 1, 3}, {0.88, 13, 1.4, 2, 2}, {0.8, 9, 0.8, 1, 0}};
  static const FaceStyle kMan[] = {
      {0.78, 6, 0.5, 0, 0}, {0.86, 12, 0.8, 2, 0}, {0.72, 4, 0.2, 1, 1}, {0.82, 10, 1.2, 0, 2}};
  static const FaceStyle kWoman[] = {{0.7, 3, 0.4, 1, 4},
                                     {0.76, 6, 0.9, 0, 0},
                                     {0.66, 2, 0.2, 1, 1},
                                     {0.8, 8, 1.2, 0, 2},
                                     {0.72, 5, 0.6, 2, 4}};
  if (stage == 0) return kChild[(n - 1) % 4];
  if (sex == 0) return kMan[(n - 1) % 4];
  return kWoman[(n - 1) % 5];
}

// Style 0 is a side shadow over a curved base, 1 two nostrils between the wings, the rest a long
// bridge with a base. The points of the lines are multiplied by s, 0.75 for children, while line
// widths stay the same.
void drawNose(cairo_t* cr, const Geo& g, int style, int stage) {
  const double x = g.cx, y = g.noseY, s = stage == 0 ? 0.75 : 1.0;
  const Col c = alpha(kInk, 0.75);
  cairo_new_path(cr);
  if (style == 0) {
    cairo_move_to(cr, x + 3 * s, y - 14 * s);
    cairo_curve_to(cr, x + 5 * s, y - 6 * s, x + 7 * s, y - 2 * s, x + 4 * s, y + 1 * s);
    line(cr, alpha(c, 0.45), 1.3);
    cairo_move_to(cr, x - 6 * s, y);
    cairo_curve_to(cr, x - 3 * s, y + 3 * s, x + 3 * s, y + 3 * s, x + 6 * s, y);
    line(cr, c, 1.6);
  } else if (style == 1) {
    fillEllipse(cr, x - 3.5 * s, y + 0.5, 1.6 * s, 1.1 * s, alpha(kInk, 0.6));
    fillEllipse(cr, x + 3.5 * s, y + 0.5, 1.6 * s, 1.1 * s, alpha(kInk, 0.6));
    cairo_new_path(cr);
    cairo_move_to(cr, x - 7 * s, y - 3 * s);
    cairo_curve_to(cr, x - 8 * s, y + 1 * s, x - 5 * s, y + 3 * s, x - 3 * s, y + 2.5 * s);
    line(cr, alpha(c, 0.6), 1.2);
    cairo_move_to(cr, x + 7 * s, y - 3 * s);
    cairo_curve_to(cr, x + 8 * s, y + 1 * s, x + 5 * s, y + 3 * s, x + 3 * s, y + 2.5 * s);
    line(cr, alpha(c, 0.6), 1.2);
  } else {
    cairo_move_to(cr, x - 2 * s, y - 20 * s);
    cairo_curve_to(cr, x - 2 * s, y - 10 * s, x + 6 * s, y - 4 * s, x + 5 * s, y + 1 * s);
    line(cr, alpha(c, 0.4), 1.3);
    cairo_move_to(cr, x - 5 * s, y + 1 * s);
    cairo_curve_to(cr, x - 2 * s, y + 3.5 * s, x + 2 * s, y + 3.5 * s, x + 5 * s, y + 1 * s);
    line(cr, c, 1.5);
  }
}

// The face layer holds neck, chin shadow, face, cheeks, nose and lines of age, painted in that
// order; eyes, brows, mouth and ears have layers of their own. The neck reaches 14 pixels below
// shoulderY so that the clothes can overlap its lower end.
void drawFace(cairo_t* cr, const Geo& g, int sex, int stage, int n) {
  const FaceStyle f = faceStyle(sex, stage, n);
  const Col skin = skinFor(stage);
  // Neck, drawn first so the jaw line overlaps it.
  cairo_new_path(cr);
  cairo_move_to(cr, g.cx - g.neckW, g.cy + g.hh * 0.55);
  cairo_curve_to(cr, g.cx - g.neckW, g.shoulderY - 10, g.cx - g.neckW - 2, g.shoulderY,
                 g.cx - g.neckW - 8, g.shoulderY + 14);
  cairo_line_to(cr, g.cx + g.neckW + 8, g.shoulderY + 14);
  cairo_curve_to(cr, g.cx + g.neckW + 2, g.shoulderY, g.cx + g.neckW, g.shoulderY - 10,
                 g.cx + g.neckW, g.cy + g.hh * 0.55);
  cairo_close_path(cr);
  fillStroke(cr, shade(skin, 0.96), kInk, 1.8);
  // Shadow under the chin.
  cairo_new_path(cr);
  ellipse(cr, g.cx, g.cy + g.hh + 4, g.neckW + 2, 9);
  setCol(cr, alpha(kSkinShadow, 0.7));
  cairo_fill(cr);
  // The face itself, lit a little from the upper left.
  facePath(cr, g, f);
  // The light circle is set 10 pixels up and left of the centre. For grown faces the outer radius,
  // hw * 1.3, is close to hh, so the shadow tone is reached near chin and crown; inside 75% the
  // colour runs from the light tone to the plain skin.
  cairo_pattern_t* pat =
      cairo_pattern_create_radial(g.cx - 10, g.cy - 10, 8, g.cx, g.cy, g.hw * 1.3);
  cairo_pattern_add_color_stop_rgb(pat, 0, shade(skin, 1.04).r, shade(skin, 1.04).g,
                                   shade(skin, 1.04).b);
  cairo_pattern_add_color_stop_rgb(pat, 0.75, skin.r, skin.g, skin.b);
  cairo_pattern_add_color_stop_rgb(pat, 1, kSkinShadow.r, kSkinShadow.g, kSkinShadow.b);
  cairo_set_source(cr, pat);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(pat);
  line(cr, kInk, 2.2);

  const bool rosy = f.mark == 4 || stage == 0 || sex == 1;
  if (rosy) {
    both(cr, g,
         [&](double) { glow(cr, g.cx + g.eyeDx + 8, g.eyeY + 20, stage == 0 ? 15 : 12, kBlush); });
  }
  if (f.mark == 1) fillEllipse(cr, g.cx + g.eyeDx + 6, g.noseY + 6, 1.6, 1.6, alpha(kInk, 0.8));
  if (f.mark == 2) {
    both(cr, g, [&](double) {
      cairo_new_path(cr);
      cairo_arc(cr, g.cx + g.eyeDx + 4, g.mouthY - 2, 3, 0.3, 2.2);
      line(cr, alpha(kInk, 0.35), 1.1);
    });
  }
  if (f.mark == 3 && stage == 0) {
    Rng rng(hashName("freckles") + static_cast<std::uint64_t>(n));
    both(cr, g, [&](double) {
      for (int i = 0; i < 6; ++i)
        fillEllipse(cr, g.cx + g.eyeDx + rng.range(-6, 12), g.eyeY + 14 + rng.range(-3, 5), 1.1,
                    1.1, hex(0xB8835E, 0.6));
    });
  }
  drawNose(cr, g, f.nose, stage);

  // Lines of age: a hint of the smile folds at middle age, forehead and cheek lines when old.
  if (stage >= 2) {
    // Middle age and old age share these strokes and differ in strength: the smile folds go from
    // 0.28 to 0.5, the forehead line from about 0.2 to 0.35.
    const double a = stage == 2 ? 0.28 : 0.5;
    both(cr, g, [&](double) {
      cairo_new_path(cr);
      cairo_move_to(cr, g.cx + 11, g.noseY - 3);
      cairo_curve_to(cr, g.cx + 18, g.noseY + 4, g.cx + 19, g.mouthY - 2, g.cx + 17, g.mouthY + 5);
      line(cr, alpha(kInk, a), 1.3);
    });
    cairo_new_path(cr);
    cairo_move_to(cr, g.cx - 13, g.browY - 10);
    cairo_curve_to(cr, g.cx - 4, g.browY - 13, g.cx + 4, g.browY - 13, g.cx + 13, g.browY - 10);
    line(cr, alpha(kInk, a * 0.7), 1.1);
  }
  if (stage == 3) {
    cairo_new_path(cr);
    cairo_move_to(cr, g.cx - 18, g.browY - 17);
    cairo_curve_to(cr, g.cx - 6, g.browY - 21, g.cx + 6, g.browY - 21, g.cx + 18, g.browY - 17);
    line(cr, alpha(kInk, 0.35), 1.1);
    both(cr, g, [&](double) {
      cairo_new_path(cr);
      cairo_move_to(cr, g.cx + 18, g.mouthY + 9);
      cairo_curve_to(cr, g.cx + 20, g.mouthY + 14, g.cx + 19, g.mouthY + 18, g.cx + 16,
                     g.mouthY + 21);
      line(cr, alpha(kInk, 0.35), 1.1);
      cairo_new_path(cr);
      cairo_move_to(cr, g.cx + g.eyeDx + 20, g.eyeY + 26);
      cairo_curve_to(cr, g.cx + g.eyeDx + 14, g.eyeY + 32, g.cx + g.eyeDx + 14, g.eyeY + 36,
                     g.cx + g.eyeDx + 16, g.eyeY + 40);
      line(cr, alpha(kInk, 0.22), 1.0);
    });
    fillEllipse(cr, g.cx - g.eyeDx - 14, g.eyeY + 22, 2.2, 1.8, hex(0xC49A7A, 0.45));
  }
}

// The ear hangs between eye and nose: for a young man it runs from y = 117 to 154, and an old
// man's lobe ends 4 lower. No variant number comes in, so ears of one sex and stage look alike
// whatever their number.
void drawEar(cairo_t* cr, const Geo& g, int sex, int stage) {
  const Col skin = skinFor(stage);
  // Women's ears are smaller and sit closer to the head; old ears grow long lobes.
  const double k = sex ? 0.75 : 1.0;
  const double top = g.eyeY - 10 * k, bot = g.noseY + (stage == 3 ? 8 : 4) - (sex ? 3 : 0);
  both(cr, g, [&](double) {
    const double x = g.cx + g.hw - 4;
    cairo_new_path(cr);
    cairo_move_to(cr, x, top + 2);
    cairo_curve_to(cr, x + 10 * k, top - 6 * k, x + 17 * k, top + 6, x + 13 * k, (top + bot) / 2);
    cairo_curve_to(cr, x + 11 * k, bot - 4, x + 8 * k, bot + 5, x, bot);
    cairo_close_path(cr);
    fillStroke(cr, shade(skin, 0.97), kInk, 1.8);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 3, top + 5);
    cairo_curve_to(cr, x + 9 * k, top + 2, x + 12 * k, top + 10, x + 9 * k, (top + bot) / 2 + 2);
    cairo_curve_to(cr, x + 7 * k, bot - 6, x + 5 * k, bot - 4, x + 3 * k, bot - 5);
    line(cr, alpha(kSkinShadow, 0.9), 2.2);
  });
}

// ---------------------------------------------------------------------------------------------
// Eyes.

struct EyeStyle {
  // w and h are half sizes and iris a radius, in pixels before the scale of Geo is applied to w
  // and h; tilt raises the outer corner, and a negative one lowers it.
  double w, h, tilt, iris;
  double lid;    // upper lid weight
  int crease;    // double eyelid fold
  int lashes;    // lash strokes at the outer corner
  bool bags;     // bags under the eye
  double droop;  // heavy lid covering the top of the iris, 0..1
};

// Multiplies a base size for the stage by one of thirteen shapes, adds the traits of sex and age,
// and lets looks overrule them last. A young woman's number 3 gets w = 10 * 1.1 = 11, h = 6.2 *
// 0.8 = 4.96 and tilt = 3.5 * 1.1 = 3.85. Without looks these values stand.
EyeStyle eyeStyle(int sex, int stage, int n, std::optional<Looks> looks) {
  Rng rng(hashName("eye") + static_cast<std::uint64_t>(n * 131 + stage * 17 + sex * 7));
  // Shapes that read differently at a glance: almond, round, phoenix, narrow, droopy, wide...
  static const double kShape[][3] = {
      {1.0, 1.0, 0.0},   {0.9, 1.35, 0.0}, {1.1, 0.8, 3.5},   {1.15, 0.6, 1.0},  {1.0, 0.9, -2.5},
      {1.05, 1.15, 1.5}, {0.85, 1.1, 2.0}, {1.1, 0.95, -1.0}, {0.95, 0.75, 4.0}, {1.0, 1.25, -0.5},
      {1.2, 0.7, 2.5},   {0.9, 0.95, 0.5}, {1.05, 1.05, 3.0}};
  const auto& sh = kShape[(n - 1) % 13];
  EyeStyle e{};
  const double base = stage == 0 ? 10.5 : 10.0;
  e.w = base * sh[0];
  e.h = (stage == 0 ? 8.0 : 6.2) * sh[1];
  e.tilt = sh[2] * (sex ? 1.1 : 0.8);
  e.iris = stage == 0 ? 5.6 : 4.6;
  e.lid = sex ? 3.0 : 2.6;
  // Counts in threes, against thirteen shapes, so a repeated shape can still differ: 3 has no
  // fold, 16 uses the same shape with one.
  e.crease = (n % 3 != 0) ? 1 : 0;
  e.lashes = sex ? 3 : 0;
  e.bags = stage == 3;
  e.droop = stage == 3 ? 0.25 : 0;
  // Narrows the opening with age before looks are applied, so the two factors multiply: an old,
  // good-looking eye has 0.8 * 1.12 = 0.9 of the young height.
  if (stage == 3) e.h *= 0.8;
  if (stage == 2) e.h *= 0.92;
  if (looks == Looks::Good) {
    e.h *= 1.12;
    e.w *= 1.06;
    e.iris *= 1.05;
    e.crease = 1;
    e.lashes = sex ? 4 : 1;
  } else if (looks == Looks::Bad) {
    // A plain face, not a sick or sad one: smaller, narrower eyes without lashes or a crease.
    e.w *= rng.range(0.84, 0.92);
    e.h *= rng.range(0.72, 0.84);
    e.iris *= 0.86;
    e.crease = 0;
    e.lashes = 0;
    e.tilt *= 0.5;
  }
  return e;
}

// Traces the eye at the right of the picture, from the inner corner at x0 over the upper lid to
// the outer corner at x1 and back below. tilt is subtracted because y grows downward. The upper
// curve bulges further than the lower one, and the path is left for filling and clipping.
void eyePath(cairo_t* cr, double ex, double ey, const EyeStyle& e) {
  const double x0 = ex - e.w, x1 = ex + e.w, y1 = ey - e.tilt;
  cairo_new_path(cr);
  cairo_move_to(cr, x0, ey + 1);
  cairo_curve_to(cr, x0 + e.w * 0.5, ey - e.h * 1.35, x1 - e.w * 0.45, y1 - e.h * 1.25, x1, y1);
  cairo_curve_to(cr, x1 - e.w * 0.5, y1 + e.h * 0.9, x0 + e.w * 0.4, ey + e.h * 0.85, x0, ey + 1);
  cairo_close_path(cr);
}

// Paints from the back: the white, then iris, pupil and highlights clipped to the eye's outline,
// then the lids and lashes over its edge. The mirrored pass flips the highlights too, so the large
// one lies toward the nose in both eyes.
void drawOneEye(cairo_t* cr, double ex, double ey, const EyeStyle& e, int stage) {
  eyePath(cr, ex, ey, e);
  setCol(cr, hex(0xFBF8F2));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  const double ix = ex - e.w * 0.05, iy = ey - e.h * 0.15;
  cairo_pattern_t* pat = cairo_pattern_create_radial(ix, iy + e.iris * 0.4, 0.5, ix, iy, e.iris);
  cairo_pattern_add_color_stop_rgb(pat, 0, 0.48, 0.3, 0.17);
  cairo_pattern_add_color_stop_rgb(pat, 1, 0.16, 0.1, 0.06);
  cairo_set_source(cr, pat);
  cairo_new_path(cr);
  cairo_arc(cr, ix, iy, e.iris, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(pat);
  fillEllipse(cr, ix, iy, e.iris * 0.45, e.iris * 0.45, hex(0x120C08));
  fillEllipse(cr, ix - e.iris * 0.35, iy - e.iris * 0.4, e.iris * 0.3, e.iris * 0.3, hex(0xFFFFFF));
  fillEllipse(cr, ix + e.iris * 0.4, iy + e.iris * 0.35, e.iris * 0.14, e.iris * 0.14,
              hex(0xFFFFFF, 0.8));
  if (e.droop > 0) {
    // A heavy upper lid: skin laid over the top of the eye.
    cairo_new_path(cr);
    cairo_rectangle(cr, ex - e.w - 2, ey - e.h * 2.5, e.w * 2 + 4, e.h * 2.5);
    cairo_translate(cr, 0, e.h * (0.2 + e.droop * 1.3));
    setCol(cr, skinFor(stage));
    cairo_fill(cr);
  }
  // Drops the clip, for the lid strokes and lashes reach beyond the eye's outline.
  cairo_restore(cr);
  // Upper lid: a tapered ink stroke, thickest toward the outer corner.
  const double x0 = ex - e.w, x1 = ex + e.w, y1 = ey - e.tilt;
  // Lowers the middle of the lid stroke and leaves the corners in place; with droop 0.25 and h =
  // 4.96 it comes down by 1.4 pixels.
  const double lidDrop = e.droop * e.h * 1.1;
  brush(cr,
        {{x0 - 1, ey + 1},
         {x0 + e.w * 0.45, ey - e.h * 0.95 + lidDrop},
         {x1 - e.w * 0.45, y1 - e.h * 0.9 + lidDrop},
         {x1 + 1.5, y1 + 0.5}},
        1.0, e.lid, e.lid * 0.8, kInk);
  for (int i = 0; i < e.lashes; ++i) {
    // Places the roots on the outer part of the lid, at 0.62, 0.74, 0.86 and 0.98 of its width for
    // four lashes. The factor 1.2 - t lowers them with the lid's curve as they near the corner,
    // and later ones are longer. With two points to a stroke, brush tapers straight from 1.2 to
    // 0.3.
    const double t = 0.62 + i * 0.12;
    const double lx = x0 + (x1 - x0) * t, ly = ey + (y1 - ey) * t - e.h * 0.75 * (1.2 - t) - 1;
    brush(cr, {{lx, ly}, {lx + 2.5 + i, ly - 3.2 - i * 0.3}}, 1.2, 0.9, 0.3, kInk);
  }
  // Lower lid, light.
  cairo_new_path(cr);
  cairo_move_to(cr, x0 + e.w * 0.3, ey + e.h * 0.55);
  cairo_curve_to(cr, x0 + e.w * 0.9, ey + e.h * 0.9, x1 - e.w * 0.4, y1 + e.h * 0.75, x1 - 1,
                 y1 + 1);
  line(cr, alpha(kInk, 0.35), 1.1);
  if (e.crease) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + e.w * 0.35, ey - e.h * 0.95 - 2);
    cairo_curve_to(cr, x0 + e.w * 0.8, ey - e.h * 1.35 - 2.5, x1 - e.w * 0.4, y1 - e.h * 1.2 - 2.5,
                   x1 - 0.5, y1 - e.h * 0.2 - 2);
    line(cr, alpha(kInk, 0.45), 1.1);
  }
  if (e.bags) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + e.w * 0.2, ey + e.h + 3);
    cairo_curve_to(cr, x0 + e.w * 0.8, ey + e.h + 7, x1 - e.w * 0.5, y1 + e.h + 6, x1 - 1,
                   y1 + e.h + 1);
    line(cr, alpha(kInk, 0.3), 1.1);
  }
  if (stage == 3) {
    for (int i = 0; i < 3; ++i) {
      cairo_new_path(cr);
      cairo_move_to(cr, x1 + 4, y1 - 2 + i * 3.5);
      cairo_line_to(cr, x1 + 9, y1 - 4 + i * 4.5);
      line(cr, alpha(kInk, 0.25), 1.0);
    }
  }
}

// The scale widens the opening but not the iris, so a child's eye of 10.5 becomes 11.3 around an
// iris that stays at 5.6.
void drawEyes(cairo_t* cr, const Geo& g, int sex, int stage, int n, std::optional<Looks> looks) {
  EyeStyle e = eyeStyle(sex, stage, n, looks);
  e.w *= g.eyeS;
  e.h *= g.eyeS;
  both(cr, g, [&](double) { drawOneEye(cr, g.cx + g.eyeDx, g.eyeY, e, stage); });
}

// ---------------------------------------------------------------------------------------------
// Eyebrows: tapered brush strokes from the inner end to the outer.

void drawBrows(cairo_t* cr, const Geo& g, int sex, int stage, int n) {
  // Seeded from the numbers, so a brow comes out the same in each run; 1 and 9 share a kind but
  // can differ in length and weight.
  Rng rng(hashName("brow") + static_cast<std::uint64_t>(n * 97 + stage * 13 + sex));
  // Kinds: 0 willow leaf, 1 straight, 2 sword (rising), 3 arched, 4 thick bushy, 5 short round,
  // 6 worried (inner end up), 7 angry (inner end down).
  const int kind = (n - 1) % 8;
  const double len = (sex ? 19 : 21) * rng.range(0.88, 1.1) * (stage == 0 ? 0.85 : 1.0);
  double thick = (sex ? 2.8 : 4.0) * rng.range(0.85, 1.2) * (stage == 0 ? 0.85 : 1.0);
  // These are upward shifts in pixels: arch for the middle of the stroke, rise for the outer end
  // and innerLift for the inner end, where a negative value pulls down.
  double arch = 3, rise = 0, innerLift = 0;
  switch (kind) {
    case 0:
      arch = 4;
      rise = -1;
      break;
    case 1:
      arch = 0.5;
      rise = 0;
      break;
    case 2:
      arch = 1;
      rise = 5;
      thick *= 1.15;
      break;
    case 3:
      arch = 6;
      rise = 0;
      break;
    case 4:
      arch = 2;
      rise = 1;
      thick *= 1.7;
      break;
    case 5:
      arch = 2;
      rise = 0;
      thick *= 1.3;
      break;
    case 6:
      arch = 2;
      rise = -2;
      innerLift = 4;
      break;
    default:
      arch = 1;
      rise = 3;
      innerLift = -3;
      thick *= 1.2;
      break;
  }
  const double l = kind == 5 ? len * 0.6 : len;
  const Col c = stage == 3 ? hex(0x9A948C) : stage == 2 ? hex(0x3E3630) : hex(0x2A201A);
  both(cr, g, [&](double) {
    const double x0 = g.cx + 7 + (kind == 5 ? 4 : 0), y0 = g.browY + 1 - innerLift;
    const double x1 = x0 + l, y1 = g.browY - rise + (stage == 3 ? 3 : 0);
    // The middle point is the mean of the ends less arch. For the rising kind with browY = 111 the
    // ends are at 112 and 106, so the middle goes to 109 - 1 = 108. Women's strokes run out to a
    // fine 0.6, men's stay at 45% of the weight.
    brush(cr, {{x0, y0}, {x0 + l * 0.45, (y0 + y1) / 2 - arch}, {x1, y1}},
          thick * (sex ? 0.9 : 1.0), thick, sex ? 0.6 : thick * 0.45, c);
    if (stage == 3) {
      // Long white hairs hanging from the outer end.
      brush(cr, {{x1 - 6, y1}, {x1 + 1, y1 + 4}, {x1 + 3, y1 + 9}}, 2.0, 1.6, 0.4, hex(0xD8D4CE));
    }
  });
}

// ---------------------------------------------------------------------------------------------
// Mouths.

void drawMouth(cairo_t* cr, const Geo& g, int sex, int stage, int n, std::optional<Looks> looks) {
  // There are two sets of mouths: bad looks take a plain one and return early, everyone else gets
  // one of eight shapes that widen as the numbers go on. s shrinks a child's mouth to 0.8.
  const double s = g.mouthS;
  const double x = g.cx;
  double y = g.mouthY;
  const Col lip = stage == 0 ? hex(0xE07A70) : sex ? hex(0xCC4640) : hex(0xC07E6E);
  const Col lipDark = shade(lip, 0.72);
  const int kind = (n - 1) % 8;
  if (looks == Looks::Bad) {
    // Plain mouths: short, thin and closed, never crooked, sulking or toothy.
    const int plain = (n - 1) % 6;
    const double w = (sex ? 8.0 : 9.5) * s * (plain % 2 == 0 ? 1.0 : 1.2);
    cairo_new_path(cr);
    if (plain < 2) {
      cairo_move_to(cr, x - w, y);
      cairo_curve_to(cr, x - w * 0.4, y + 0.8, x + w * 0.4, y + 0.8, x + w, y);
      line(cr, kInk, 1.8);
    } else if (plain < 4) {
      cairo_move_to(cr, x - w, y);
      cairo_curve_to(cr, x - w * 0.4, y - 1.5, x + w * 0.4, y - 1.5, x + w, y);
      cairo_curve_to(cr, x + w * 0.5, y + 4, x - w * 0.5, y + 4, x - w, y);
      fillStroke(cr, shade(lip, 0.9), alpha(kInk, 0.8), 1.2);
    } else {
      cairo_move_to(cr, x - w, y + 0.5);
      cairo_line_to(cr, x + w, y + 0.5);
      line(cr, kInk, 1.6);
      cairo_new_path(cr);
      cairo_move_to(cr, x - w * 0.4, y + 5);
      cairo_line_to(cr, x + w * 0.4, y + 5);
      line(cr, alpha(kInk, 0.3), 1.2);
    }
    return;
  }
  // Numbers past the eighth reuse the shapes, wider and set a little lower, so that every number
  // still reads as a different mouth.
  const double cycle = (n - 1) / 8;
  const double w =
      (sex ? 10.0 : 12.0) * s * (looks == Looks::Good ? 1.05 : 1.0) * (1 + 0.22 * cycle);
  y += 2 * cycle;
  // Full lip colour is for women past childhood; where a shape checks this, the others get a
  // fainter tone or no lower lip.
  const bool lips = sex == 1 && stage != 0;
  switch (kind) {
    case 0:
    case 5: {
      // Closed lips; a slight smile in variant 0.
      const double smile = kind == 0 ? 2.0 : 0.5;
      cairo_new_path(cr);
      cairo_move_to(cr, x - w, y - smile * 0.5);
      cairo_curve_to(cr, x - w * 0.5, y - 4 * s, x - 2, y - 4.5 * s, x, y - 3 * s);
      cairo_curve_to(cr, x + 2, y - 4.5 * s, x + w * 0.5, y - 4 * s, x + w, y - smile * 0.5);
      cairo_curve_to(cr, x + w * 0.5, y + 6 * s, x - w * 0.5, y + 6 * s, x - w, y - smile * 0.5);
      cairo_close_path(cr);
      setCol(cr, lips ? lip : alpha(lip, 0.55));
      cairo_fill(cr);
      cairo_new_path(cr);
      cairo_move_to(cr, x - w - 1, y - smile);
      cairo_curve_to(cr, x - w * 0.4, y + 1.5, x + w * 0.4, y + 1.5, x + w + 1, y - smile);
      line(cr, lipDark, 1.6);
      if (lips) fillEllipse(cr, x, y + 3 * s, w * 0.35, 1.2, hex(0xFFFFFF, 0.35));
      break;
    }
    case 1: {
      // Open laugh with teeth (and tongue for children).
      cairo_new_path(cr);
      cairo_move_to(cr, x - w, y - 2);
      cairo_curve_to(cr, x - w * 0.3, y, x + w * 0.3, y, x + w, y - 2);
      cairo_curve_to(cr, x + w * 0.7, y + 10 * s, x - w * 0.7, y + 10 * s, x - w, y - 2);
      fillStroke(cr, hex(0x8E3A34), kInk, 1.5);
      cairo_new_path(cr);
      cairo_move_to(cr, x - w * 0.8, y - 1);
      cairo_curve_to(cr, x - w * 0.3, y + 1, x + w * 0.3, y + 1, x + w * 0.8, y - 1);
      cairo_line_to(cr, x + w * 0.7, y + 1.5);
      cairo_curve_to(cr, x + w * 0.3, y + 3, x - w * 0.3, y + 3, x - w * 0.7, y + 1.5);
      setCol(cr, hex(0xFBF7EE));
      cairo_fill(cr);
      if (stage == 0) fillEllipse(cr, x, y + 6 * s, w * 0.4, 2.2 * s, hex(0xE98A86));
      break;
    }
    case 2: {
      // Small round "o".
      cairo_new_path(cr);
      ellipse(cr, x, y + 1, 3.6 * s, 4.2 * s);
      fillStroke(cr, hex(0x9A4A42), kInk, 1.4);
      break;
    }
    case 3: {
      // Gentle upturned curve, a cat-like smile for children.
      cairo_new_path(cr);
      if (stage == 0) {
        cairo_move_to(cr, x - w * 0.8, y - 2);
        cairo_curve_to(cr, x - w * 0.5, y + 3, x - 1, y + 3, x, y);
        cairo_curve_to(cr, x + 1, y + 3, x + w * 0.5, y + 3, x + w * 0.8, y - 2);
        line(cr, kInk, 2.2);
      } else {
        cairo_move_to(cr, x - w, y - 2);
        cairo_curve_to(cr, x - w * 0.4, y + 3.5, x + w * 0.4, y + 3.5, x + w, y - 2);
        line(cr, lipDark, 1.8);
        cairo_new_path(cr);
        cairo_move_to(cr, x - w * 0.45, y + 5);
        cairo_curve_to(cr, x - 2, y + 7, x + 2, y + 7, x + w * 0.45, y + 5);
        setCol(cr, lips ? lip : alpha(lip, 0.6));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
      }
      break;
    }
    case 4: {
      // Cherry lips: small, full and bright.
      const double c = w * 0.65;
      cairo_new_path(cr);
      cairo_move_to(cr, x - c, y);
      cairo_curve_to(cr, x - c * 0.6, y - 4.5 * s, x - 1.5, y - 4.5 * s, x, y - 2.5 * s);
      cairo_curve_to(cr, x + 1.5, y - 4.5 * s, x + c * 0.6, y - 4.5 * s, x + c, y);
      cairo_curve_to(cr, x + c * 0.6, y + 6 * s, x - c * 0.6, y + 6 * s, x - c, y);
      setCol(cr, sex ? hex(0xD23A3A) : lip);
      cairo_fill(cr);
      cairo_new_path(cr);
      cairo_move_to(cr, x - c, y);
      cairo_curve_to(cr, x - c * 0.3, y + 1.5, x + c * 0.3, y + 1.5, x + c, y);
      line(cr, shade(hex(0xD23A3A), 0.6), 1.2);
      fillEllipse(cr, x - 1, y + 3 * s, c * 0.3, 1.0, hex(0xFFFFFF, 0.45));
      break;
    }
    case 6: {
      // Lopsided grin.
      cairo_new_path(cr);
      cairo_move_to(cr, x - w, y);
      // The right corner ends 4 pixels up and the left stays at y; the curve is drawn once and not
      // through both(), which would make it even.
      cairo_curve_to(cr, x - w * 0.4, y + 3, x + w * 0.3, y + 2, x + w + 1, y - 4);
      line(cr, kInk, 1.8);
      if (lips) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - w * 0.4, y + 4.5);
        cairo_curve_to(cr, x, y + 6.5, x + w * 0.3, y + 5.5, x + w * 0.5, y + 3.5);
        line(cr, lip, 2.2);
      }
      break;
    }
    default: {
      // Wide open "ah", tongue showing.
      cairo_new_path(cr);
      ellipse(cr, x, y + 2, w * 0.7, 6 * s);
      fillStroke(cr, hex(0x8A3630), kInk, 1.5);
      fillEllipse(cr, x, y + 5 * s, w * 0.45, 2.4 * s, hex(0xE5837E));
      break;
    }
  }
  if (stage == 0 && kind != 2 && kind != 7) {
    // Chubby cheeks pushed up by the smile.
    both(cr, g, [&](double) {
      cairo_new_path(cr);
      cairo_arc(cr, x + w + 3, y - 3, 3, 1.9, 3.6);
      line(cr, alpha(kInk, 0.3), 1.0);
    });
  }
}

// ---------------------------------------------------------------------------------------------
// Hair. f_hair is the cap over the skull with its hairline; b_hair is everything behind the
// head: the back of the skull, buns and hair falling down the back.

void hairShading(cairo_t* cr, const HairInk& ink, double x, double y, double r) {
  // Fills the current path and keeps it, so a caller can outline or clip it next. The fill is flat
  // up to 70% of r and then darkens toward the edge, with the light set off to the upper left; r
  // should reach the edge of the shape for the dark rim to show.
  cairo_pattern_t* pat = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.4, r * 0.1, x, y, r);
  cairo_pattern_add_color_stop_rgb(pat, 0, ink.fill.r, ink.fill.g, ink.fill.b);
  cairo_pattern_add_color_stop_rgb(pat, 0.7, ink.fill.r, ink.fill.g, ink.fill.b);
  cairo_pattern_add_color_stop_rgb(pat, 1, ink.shade.r, ink.shade.g, ink.shade.b);
  cairo_set_source(cr, pat);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(pat);
}

// An ellipse with three arcs inside, at 0.3, 0.5 and 0.7 of the smaller radius and each turned
// further round, to suggest wound hair. band adds a tie low on the bun, where it meets the head.
void bun(cairo_t* cr, const HairInk& ink, double x, double y, double rx, double ry, bool band) {
  cairo_new_path(cr);
  ellipse(cr, x, y, rx, ry);
  hairShading(cr, ink, x, y, std::max(rx, ry));
  line(cr, ink.line, 2.0);
  // Swirl of strands.
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, x + rx * 0.1, y + ry * 0.1, std::min(rx, ry) * (0.3 + i * 0.2),
              M_PI * (1.0 + i * 0.2), M_PI * (1.7 + i * 0.2));
    line(cr, ink.strand, 1.1);
  }
  if (band) {
    cairo_new_path(cr);
    ellipse(cr, x, y + ry * 0.85, rx * 0.75, ry * 0.22);
    fillStroke(cr, ink.shade, ink.line, 1.4);
  }
}

struct FrontStyle {
  int line;        // 0 centre part, 1 side-swept fringe, 2 straight fringe, 3 wispy fringe, 4 swept
                   // back, 5 centre part with fine strands at the temples, 6 peach tuft on a shaved
                   // crown, 7 receding, 8 widow's peak
  double partOff;  // for the side sweep: its direction (sign) and reach
  double locks;    // length of the side locks in front of the ears, 0 for none
};

// Picks a row by remainder from 8 rows for children, 7 for men and 13 for women, then adapts a
// copy to age, so the tables themselves stay unchanged.
FrontStyle frontStyle(int sex, int stage, int n) {
  const int i = n - 1;
  if (stage == 0) {
    static const FrontStyle k[] = {{2, 0, 0},  {6, 0, 0}, {3, 0, 0}, {0, 0, 0},
                                   {2, 0, 16}, {1, 8, 0}, {6, 1, 0}, {3, 0, 14}};
    return k[i % 8];
  }
  if (sex == 0) {
    static const FrontStyle k[] = {{4, 0, 0}, {0, 0, 0},   {1, -9, 0}, {5, 0, 0},
                                   {8, 0, 0}, {1, 10, 14}, {4, 0, 24}};
    FrontStyle f = k[i % 7];
    // Swept-back hair and a widow's peak turn into a receding line in old men; other lines stay.
    if (stage == 3 && (f.line == 4 || f.line == 8)) f.line = 7;
    return f;
  }
  static const FrontStyle k[] = {{0, 0, 44}, {2, 0, 0},  {1, -10, 30}, {8, 0, 0}, {3, 0, 36},
                                 {5, 0, 0},  {1, 12, 0}, {2, 0, 46},   {4, 0, 0}, {0, 0, 0},
                                 {3, 0, 0},  {8, 0, 40}, {1, -14, 56}};
  FrontStyle f = k[i % 13];
  // Women give up a fringe from middle age and wear the centre part instead. In old age the side
  // locks are cut to 20: number 13 goes from 56 to 20, and a style without locks keeps 0.
  if (stage >= 2 && (f.line == 2 || f.line == 3)) f.line = 0;
  if (stage == 3) f.locks = std::min(f.locks, 20.0);
  return f;
}

// The hairline from the left side of the skull to the right: the lower edge of the front cap.
std::vector<Pt> hairline(const Geo& g, const FrontStyle& f, Rng& rng) {
  const double cx = g.cx, top = g.browY, hw = g.hw;
  // The curve must begin and end at the widest points of the skull, for capPath joins its dome
  // there. Between them the points run from left to right.
  std::vector<Pt> p{{cx - g.skullRx, g.skullCy}};
  switch (f.line) {
    case 0:
    case 5:
      p.insert(p.end(), {{cx - hw - 2, g.eyeY - 4},
                         {cx - hw + 9, top - 10},
                         {cx - 14, top - 26},
                         {cx - 2, top - 31},
                         {cx + 2, top - 31},
                         {cx + 14, top - 26},
                         {cx + hw - 9, top - 10},
                         {cx + hw + 2, g.eyeY - 4}});
      break;
    case 1: {
      // d is the side of the part. It lies abs(partOff) + 14 pixels from the middle, so -9 puts it
      // 23 pixels to the left; drawFrontHair works out the same place for its strands, and the two
      // must agree.
      const double d = f.partOff < 0 ? -1 : 1;
      std::vector<Pt> q{{cx - d * (hw + 2), g.eyeY - 2},
                        {cx - d * (hw - 8), top - 1},
                        {cx - d * 12, top - 5},
                        {cx + d * 8, top - 16},
                        {cx + d * (std::abs(f.partOff) + 14), top - 27},
                        {cx + d * (hw - 8), top - 18},
                        {cx + d * (hw + 1), g.eyeY - 10}};
      // The points were listed from the fuller side toward the part, which for a part on the left
      // is right to left. Without the reversal the curve would run back across the forehead and
      // cross itself.
      if (d < 0) std::reverse(q.begin(), q.end());
      p.insert(p.end(), q.begin(), q.end());
      break;
    }
    case 2:
      p.insert(p.end(), {{cx - hw - 2, g.eyeY - 6}, {cx - hw + 3, top - 3}});
      for (int k = -3; k <= 3; ++k) p.push_back({cx + k * hw * 0.28, top - 4 + std::abs(k) * 0.4});
      p.insert(p.end(), {{cx + hw - 3, top - 3}, {cx + hw + 2, g.eyeY - 6}});
      break;
    case 3:
      p.insert(p.end(), {{cx - hw - 2, g.eyeY - 4}, {cx - hw + 4, top - 2}});
      for (int k = -4; k <= 4; ++k)
        p.push_back({cx + k * hw * 0.2, top - (k % 2 == 0 ? 1 : 12) + rng.range(-1.5, 1.5)});
      p.insert(p.end(), {{cx + hw - 4, top - 2}, {cx + hw + 2, g.eyeY - 4}});
      break;
    case 4:
      p.insert(p.end(), {{cx - hw - 1, g.eyeY - 12},
                         {cx - hw + 7, top - 16},
                         {cx - 20, top - 30},
                         {cx, top - 34},
                         {cx + 20, top - 30},
                         {cx + hw - 7, top - 16},
                         {cx + hw + 1, g.eyeY - 12}});
      break;
    case 6:
      p.insert(p.end(), {{cx - hw + 1, g.skullCy + 4},
                         {cx - hw + 14, top - 30},
                         {cx, top - 36},
                         {cx + hw - 14, top - 30},
                         {cx + hw - 1, g.skullCy + 4}});
      break;
    case 8:
      p.insert(p.end(), {{cx - hw - 1, g.eyeY - 8},
                         {cx - hw + 8, top - 14},
                         {cx - 18, top - 29},
                         {cx - 5, top - 24},
                         {cx, top - 16},
                         {cx + 5, top - 24},
                         {cx + 18, top - 29},
                         {cx + hw - 8, top - 14},
                         {cx + hw + 1, g.eyeY - 8}});
      break;
    default:
      p.insert(p.end(), {{cx - hw, g.eyeY - 16},
                         {cx - hw + 6, top - 24},
                         {cx - 16, top - 38},
                         {cx, top - 40},
                         {cx + 16, top - 38},
                         {cx + hw - 6, top - 24},
                         {cx + hw, g.eyeY - 16}});
      break;
  }
  p.push_back({cx + g.skullRx, g.skullCy});
  return p;
}

// Joins the hairline to the upper half of the skull ellipse. curve must not be empty; it runs left
// to right and ends at angle 0, from where the arc goes back over the top to -pi, the starting
// point. y grows downward, so negative angles are up.
void capPath(cairo_t* cr, const Geo& g, const std::vector<Pt>& curve) {
  cairo_new_path(cr);
  cairo_move_to(cr, curve[0].x, curve[0].y);
  for (const Pt& p : curve) cairo_line_to(cr, p.x, p.y);
  cairo_save(cr);
  cairo_translate(cr, g.cx, g.skullCy);
  cairo_scale(cr, g.skullRx, g.skullRy);
  cairo_arc_negative(cr, 0, 0, 1, 0, -M_PI);
  cairo_restore(cr);
  cairo_close_path(cr);
}

// Paints the cap, then strands and sheen clipped to it, then the part line, tufts, temple strands
// and side locks over it. Of the hairlines the wispy fringe alone draws on the generator; the
// others follow from style and Geo.
void drawFrontHair(cairo_t* cr, const Geo& g, int sex, int stage, int n) {
  const HairInk& ink = hairInk(stage);
  const FrontStyle f = frontStyle(sex, stage, n);
  Rng rng(hashName("fhair") + static_cast<std::uint64_t>(n * 31 + stage * 7 + sex));
  const std::vector<Pt> curve = spline(hairline(g, f, rng), 10);
  capPath(cr, g, curve);
  hairShading(cr, ink, g.cx, g.skullCy - 10, g.skullRx * 1.1);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  // Strands run from the crown (or the part) to points along the hairline.
  const bool parted = f.line == 0 || f.line == 5 || f.line == 1;
  const double px =
      g.cx + (f.line == 1 ? (f.partOff < 0 ? -1 : 1) * (std::abs(f.partOff) + 14) : 0);
  const double py = g.skullCy - g.skullRy * (f.line == 7 ? 0.7 : 0.98);
  const int strands = f.line == 7 ? 7 : 13;
  for (int k = 0; k < strands; ++k) {
    // With 13 strands t runs from 0.15 to 0.85, which keeps them off the two ends of the curve
    // beside the ears.
    const double t = 0.12 + 0.76 * (k + 0.5) / strands;
    const Pt e = curve[static_cast<std::size_t>(t * static_cast<double>(curve.size() - 1))];
    cairo_new_path(cr);
    // With a part, strands start 2 pixels to either side of it and fall to their own side.
    // Otherwise they start bunched, spread to 15% of their final distance.
    const double sx = parted ? px + (e.x < px ? -2 : 2) : px + (e.x - px) * 0.15;
    cairo_move_to(cr, sx, py + 2);
    cairo_curve_to(cr, sx + (e.x - sx) * 0.6, py + 4, e.x, e.y - (e.y - py) * 0.45, e.x, e.y - 3);
    line(cr, alpha(ink.strand, 0.65), 1.1);
  }
  // A sheen across the crown: near-white, so it takes the tint's own colour over the dark hair.
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, g.cx, g.skullCy);
  cairo_scale(cr, g.skullRx * 0.78, g.skullRy * 0.8);
  // The arc covers the upper left of the crown. The matrix is restored before the stroke, or the
  // line width would be scaled with the ellipse.
  cairo_arc(cr, 0, 0, 1, -M_PI * 0.8, -M_PI * 0.55);
  cairo_restore(cr);
  line(cr, hex(0xFFFFFF, 0.9), 4.5);
  cairo_restore(cr);
  line(cr, ink.line, 2.2);
  if (parted) {
    cairo_new_path(cr);
    cairo_move_to(cr, px, py + 2);
    cairo_line_to(cr, px + (f.line == 1 ? (px > g.cx ? -3 : 3) : 0), g.browY - 28);
    line(cr, ink.line, 1.3);
  }
  if (f.line == 6) {
    // A shaved crown (the pale cap) with a peach-shaped tuft, or three, over the brow.
    const int tufts = f.partOff > 0 ? 3 : 1;
    for (int k = 0; k < tufts; ++k) {
      const double tx = g.cx + (tufts == 1 ? 0 : (k - 1) * 24), ty = g.browY - 14;
      cairo_new_path(cr);
      cairo_move_to(cr, tx, ty + 10);
      cairo_curve_to(cr, tx - 14, ty + 2, tx - 10, ty - 16, tx, ty - 12);
      cairo_curve_to(cr, tx + 10, ty - 16, tx + 14, ty + 2, tx, ty + 10);
      fillStroke(cr, ink.fill, ink.line, 1.8);
    }
  }
  if (f.line == 5) {
    // Fine strands slipping loose at the temples.
    for (double side : {-1.0, 1.0}) {
      const double x = g.cx + side * (g.hw - 12);
      rimBrush(cr,
               {{x, g.browY - 18},
                {x + side * 7, g.browY},
                {x + side * 4, g.eyeY + 14},
                {x + side * 10, g.mouthY}},
               4, 2.5, 0.5, ink.fill, ink.line, 1.0);
    }
  }
  if (f.locks > 0) {
    // Locks in front of the ears.
    for (double side : {-1.0, 1.0}) {
      const double x = g.cx + side * (g.hw - 2);
      rimBrush(cr,
               {{x - side * 3, g.browY - 14},
                {x + side * 3, g.eyeY},
                {x + side * 1, g.eyeY + f.locks * 0.6},
                {x + side * 6, g.eyeY + f.locks}},
               13, 10, 2, ink.fill, ink.line, 1.4);
      cairo_new_path(cr);
      cairo_move_to(cr, x, g.browY - 4);
      cairo_curve_to(cr, x + side * 4, g.eyeY + 4, x + side * 1, g.eyeY + f.locks * 0.6,
                     x + side * 5, g.eyeY + f.locks - 3);
      line(cr, ink.strand, 1.0);
    }
  }
}

// The three fields are independent and drawn one after another, so a style may combine loose hair,
// a bun and an extra.
struct BackStyle {
  int bun;    // 0 none, 1 topknot, 2 big high bun, 3 twin horns, 4 twin loops, 5 low bun,
              // 6 side bun, 7 tall bun, 8 crown of small buns
  int flow;   // 0 none, 1 to the shoulders, 2 long down the back
  int extra;  // 0 none, 1 ribbon tails, 2 braid, 3 spiky, 4 pigtails, 5 side ponytail
};

BackStyle backStyle(int sex, int stage, int n) {
  const int i = n - 1;
  if (stage == 0) {
    static const BackStyle kBoy[] = {{3, 0, 0}, {1, 0, 0}, {3, 0, 1}, {0, 0, 3},
                                     {0, 0, 4}, {1, 0, 2}, {8, 0, 0}, {0, 1, 0},
                                     {4, 0, 0}, {1, 0, 1}, {0, 0, 2}};
    static const BackStyle kGirl[] = {{3, 0, 1}, {4, 0, 0}, {0, 0, 4}, {0, 1, 0}, {3, 0, 0},
                                      {6, 1, 0}, {8, 0, 0}, {4, 0, 1}, {0, 2, 0}, {1, 1, 0}};
    return sex ? kGirl[i % 10] : kBoy[i % 11];
  }
  if (sex == 0) {
    static const BackStyle kMan[] = {{1, 0, 0}, {1, 1, 0}, {2, 0, 1}, {1, 2, 0},
                                     {7, 0, 0}, {1, 0, 1}, {1, 0, 5}, {2, 2, 0},
                                     {2, 1, 0}, {1, 0, 2}, {7, 1, 1}};
    BackStyle b = kMan[i % 11];
    if (stage == 3 && b.bun == 0) b.bun = 1;
    return b;
  }
  static const BackStyle kWoman[] = {{2, 0, 0}, {4, 0, 0}, {5, 2, 0}, {6, 0, 0}, {7, 1, 0},
                                     {8, 0, 0}, {4, 2, 1}, {5, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  BackStyle b = kWoman[i % 10];
  // From middle age women wear their hair up: loose hair goes first, and a style left without a
  // bun gets the low one. Number 10, {0, 2, 0}, becomes {5, 0, 0}.
  if (stage >= 2) b.flow = 0;
  if (stage >= 2 && b.bun == 0) b.bun = 5;
  return b;
}

// Works from the back: loose hair, the skull, the bun and then the extra. top is the highest point
// of the skull ellipse, about 46 for a young man, and most of the buns are placed from it.
void drawBackHair(cairo_t* cr, const Geo& g, int sex, int stage, int n) {
  const HairInk& ink = hairInk(stage);
  const BackStyle b = backStyle(sex, stage, n);
  const double cx = g.cx, top = g.skullCy - g.skullRy;
  // Hair down the back, behind the shoulders.
  if (b.flow > 0) {
    // Long hair runs 4 pixels past the canvas, which keeps its lower outline out of the picture;
    // the short kind ends 18 below the shoulder line.
    const double bottom = b.flow == 1 ? g.shoulderY + 18 : face::kPortraitH + 4;
    const double wide = g.skullRx + (b.flow == 1 ? 6 : 12);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - g.skullRx + 2, g.skullCy);
    cairo_curve_to(cr, cx - wide, g.cy + 30, cx - wide - 4, bottom - 30, cx - wide + 6, bottom);
    cairo_line_to(cr, cx + wide - 6, bottom);
    cairo_curve_to(cr, cx + wide + 4, bottom - 30, cx + wide, g.cy + 30, cx + g.skullRx - 2,
                   g.skullCy);
    cairo_close_path(cr);
    setCol(cr, ink.shade);
    cairo_fill_preserve(cr);
    line(cr, ink.line, 2.0);
    for (int k = -2; k <= 2; ++k) {
      if (k == 0) continue;
      cairo_new_path(cr);
      const double x = cx + k * wide * 0.38;
      cairo_move_to(cr, x, g.cy);
      cairo_curve_to(cr, x + k * 4, g.cy + 40, x + k * 2, bottom - 40, x + k * 5, bottom - 4);
      line(cr, ink.strand, 1.2);
    }
  }
  // Back of the skull, a little fuller than the front cap.
  cairo_new_path(cr);
  // Both radii are 3 pixels larger than the front cap's and the centre is 1 higher, so a rim of it
  // shows around the cap.
  ellipse(cr, cx, g.skullCy - 1, g.skullRx + 3, g.skullRy + 3);
  setCol(cr, ink.shade);
  cairo_fill_preserve(cr);
  line(cr, ink.line, 2.0);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - g.skullRx - 1, g.skullCy);
  cairo_curve_to(cr, cx - g.skullRx, g.cy + 26, cx - g.hw * 0.7, g.cy + 40, cx, g.cy + 40);
  cairo_curve_to(cr, cx + g.hw * 0.7, g.cy + 40, cx + g.skullRx, g.cy + 26, cx + g.skullRx + 1,
                 g.skullCy);
  cairo_close_path(cr);
  setCol(cr, ink.shade);
  cairo_fill_preserve(cr);
  line(cr, ink.line, 2.0);

  const double s = stage == 0 ? 0.9 : 1.0;
  switch (b.bun) {
    case 1:
      // Centred 8 above the skull with a half height of 12, so the knot overlaps the head by 4
      // pixels.
      bun(cr, ink, cx, top - 8 * s, 13 * s, 12 * s, true);
      break;
    case 2:
      bun(cr, ink, cx, top - 14 * s, 22 * s, 18 * s, true);
      break;
    case 3:
      // The offset 0.62 of skullRx returns in the ribbon tails below and in ribbonBows, so that
      // ribbons meet the horns.
      for (double side : {-1.0, 1.0})
        bun(cr, ink, cx + side * g.skullRx * 0.62, top + 6, 15 * s, 14 * s, true);
      break;
    case 4: {
      // Two loops of hair swept up to one side, the tall one in front; lopsided on purpose so
      // the pair never reads as a pair of ears.
      const double loops[][5] = {{-8, -14, -0.15, 8, 15}, {6, -22, 0.45, 10, 22}};
      for (const auto& l : loops) {
        cairo_save(cr);
        cairo_translate(cr, cx + l[0] * s, top + l[1] * s);
        cairo_rotate(cr, l[2]);
        cairo_new_path(cr);
        ellipse(cr, 0, 0, l[3] * s, l[4] * s);
        setCol(cr, ink.line);
        cairo_set_line_width(cr, 13 * s);
        // The same outline is stroked twice, 13 wide in the dark and 10 in the fill colour, which
        // leaves a rim of 1.5 on both edges of the loop.
        cairo_stroke_preserve(cr);
        setCol(cr, ink.fill);
        cairo_set_line_width(cr, 10 * s);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, l[3] * s, M_PI * 1.1, M_PI * 1.7);
        line(cr, ink.strand, 1.0);
        cairo_restore(cr);
      }
      bun(cr, ink, cx, top + 2, 12 * s, 8 * s, false);
      break;
    }
    case 5:
      for (double side : {-1.0, 1.0})
        bun(cr, ink, cx + side * (g.skullRx - 4), g.skullCy + 12, 12, 14, false);
      bun(cr, ink, cx, top + 4, 16, 12, false);
      break;
    case 6:
      bun(cr, ink, cx + g.skullRx * 0.55, top - 2, 22, 19, true);
      break;
    case 7: {
      cairo_new_path(cr);
      cairo_move_to(cr, cx - 12, top + 8);
      cairo_curve_to(cr, cx - 16, top - 20, cx - 10, top - 36, cx, top - 38);
      cairo_curve_to(cr, cx + 10, top - 36, cx + 16, top - 20, cx + 12, top + 8);
      cairo_close_path(cr);
      hairShading(cr, ink, cx, top - 14, 26);
      line(cr, ink.line, 2.0);
      for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 11, top - 4 - k * 10);
        cairo_curve_to(cr, cx - 3, top - 8 - k * 10, cx + 3, top - 8 - k * 10, cx + 11,
                       top - 4 - k * 10);
        line(cr, ink.strand, 1.2);
      }
      break;
    }
    case 8:
      // Five small buns follow the curve of the skull: with skullRx = 55 they stand 19.8 apart,
      // and each step outward lies 7 lower.
      for (int k = -2; k <= 2; ++k)
        bun(cr, ink, cx + k * g.skullRx * 0.36, top + 4 + std::abs(k) * 7, 9 * s, 8 * s, false);
      break;
    default:
      break;
  }
  switch (b.extra) {
    case 1:
      for (double side : {-1.0, 1.0}) {
        const double x = cx + side * (b.bun == 3 ? g.skullRx * 0.62 : 8);
        const double y = b.bun == 3 ? top + 18 : top + 2;
        rimBrush(
            cr, {{x, y}, {x + side * 14, y + 20}, {x + side * 10, y + 46}, {x + side * 22, y + 64}},
            5, 4, 2, ink.fill, ink.line, 1.1);
      }
      break;
    case 2: {
      // A braid hanging behind one shoulder.
      const double x = cx + g.skullRx - 6;
      // Seven overlapping beads: they are 16 high but 13 apart, so each covers 3 pixels of the one
      // above, and they narrow from 7 to 4.6 in half width.
      for (int k = 0; k < 7; ++k) {
        const double y = g.skullCy + 14 + k * 13;
        cairo_new_path(cr);
        ellipse(cr, x + 4 + k * 0.8, y, 7 - k * 0.4, 8);
        fillStroke(cr, ink.fill, ink.line, 1.4);
      }
      break;
    }
    case 3:
      // A few unruly tufts sticking up from the crown.
      for (int k = -1; k <= 1; ++k) {
        const double x = cx + k * 12, y = top + 6;
        rimBrush(cr, {{x, y}, {x + k * 6 + 3, y - 14}, {x + k * 10 + 8, y - 22}}, 10, 6, 0.8,
                 ink.fill, ink.line, 1.3);
      }
      break;
    case 4:
      for (double side : {-1.0, 1.0}) {
        const double x = cx + side * (g.skullRx - 2);
        rimBrush(cr,
                 {{x, g.skullCy}, {x + side * 12, g.skullCy + 22}, {x + side * 10, g.skullCy + 46}},
                 12, 10, 4, ink.fill, ink.line, 1.4);
        cairo_new_path(cr);
        ellipse(cr, x + side * 4, g.skullCy + 6, 6, 4);
        fillStroke(cr, ink.shade, ink.line, 1.2);
      }
      break;
    case 5:
      rimBrush(cr,
               {{cx + g.skullRx - 8, top + 20},
                {cx + g.skullRx + 14, g.skullCy},
                {cx + g.skullRx + 12, g.cy + 50},
                {cx + g.skullRx + 20, g.shoulderY + 10}},
               14, 12, 4, ink.fill, ink.line, 1.5);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------------------------------------
// Clothes: robes with a crossed collar, a round collar or a high-waisted skirt.

void drawClothes(cairo_t* cr, const Geo& g, int sex, int stage, int n) {
  // 0 crossed collar, 1 round collar, 2 high-waisted skirt with sash, 3 crossed collar with shawl,
  // 4 crossed collar with cloud trim.
  static const int kMan[] = {0, 1};
  // Men have two kinds and women four, so a woman's number 2 is kind 2 and a man's is kind 1. Age
  // changes the collar's size further down, not the choice.
  static const int kWoman[] = {0, 2, 3, 4};
  const int kind = sex ? kWoman[(n - 1) % 4] : kMan[(n - 1) % 2];
  const double cx = g.cx, sy = g.shoulderY, sw = g.shoulderW, H = face::kPortraitH;
  // Body.
  cairo_new_path(cr);
  cairo_move_to(cr, cx - sw - 14, H + 2);
  cairo_curve_to(cr, cx - sw - 12, sy + 30, cx - sw + 4, sy + 2, cx - g.neckW - 16, sy - 4);
  cairo_curve_to(cr, cx - g.neckW - 6, sy - 8, cx + g.neckW + 6, sy - 8, cx + g.neckW + 16, sy - 4);
  cairo_curve_to(cr, cx + sw - 4, sy + 2, cx + sw + 12, sy + 30, cx + sw + 14, H + 2);
  cairo_close_path(cr);
  cairo_pattern_t* pat = cairo_pattern_create_linear(cx - sw, 0, cx + sw, 0);
  cairo_pattern_add_color_stop_rgb(pat, 0, kClothShade.r, kClothShade.g, kClothShade.b);
  cairo_pattern_add_color_stop_rgb(pat, 0.3, kClothFill.r, kClothFill.g, kClothFill.b);
  cairo_pattern_add_color_stop_rgb(pat, 0.7, kClothFill.r, kClothFill.g, kClothFill.b);
  cairo_pattern_add_color_stop_rgb(pat, 1, kClothShade.r, kClothShade.g, kClothShade.b);
  cairo_set_source(cr, pat);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(pat);
  line(cr, kClothLine, 2.2);
  // Folds at the arms.
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + side * (sw - 10), sy + 22);
    cairo_curve_to(cr, cx + side * (sw - 16), sy + 40, cx + side * (sw - 14), H - 30,
                   cx + side * (sw - 22), H);
    line(cr, alpha(kClothLine, 0.45), 1.4);
  }
  const double nw = g.neckW;
  // The round collar is complete in itself and returns; the other four kinds go on to the crossed
  // collar, and three of them add their extras to it.
  if (kind == 1) {
    // Round collar: a band hugging the front of the neck, its back edge showing behind, and the
    // side fastening at the wearer's right shoulder.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - nw - 14, sy - 6);
    cairo_curve_to(cr, cx - nw - 10, sy + 16, cx + nw + 10, sy + 16, cx + nw + 14, sy - 6);
    setCol(cr, kClothLine);
    cairo_set_line_width(cr, 11);
    // Widths 11 and 8 on one path leave a dark edge of 1.5 on both sides of the band.
    cairo_stroke_preserve(cr);
    setCol(cr, kClothTrim);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + nw + 14, sy + 2);
    cairo_curve_to(cr, cx + nw + 22, sy + 16, cx + nw + 26, sy + 30, cx + nw + 24, sy + 46);
    line(cr, alpha(kClothLine, 0.6), 1.4);
    fillEllipse(cr, cx + nw + 19, sy + 10, 3, 3, kClothLine);
    return;
  }
  // Crossed collar: the wearer's left panel over the right, so the band runs from the neck on
  // the picture's right down toward the lower left.
  const double bw = stage == 0 ? 9 : 11;
  const double vy = sy + (stage == 0 ? 34 : 46);
  // Inner garment showing in the V.
  cairo_new_path(cr);
  // Inner garment, under band and over band go on in this order, because each must cover the edge
  // of the one before.
  cairo_move_to(cr, cx - nw - 6, sy - 6);
  cairo_line_to(cr, cx - 4, vy);
  cairo_line_to(cr, cx + nw + 6, sy - 6);
  cairo_close_path(cr);
  setCol(cr, hex(0xFFFFFF));
  cairo_fill(cr);
  // Under band (left side of the picture going to the centre).
  brush(cr, {{cx - nw - 8, sy - 6}, {cx - 6, vy - 4}, {cx + 6, vy + 8}}, bw * 0.9, bw * 0.9,
        bw * 0.9, kClothLine);
  brush(cr, {{cx - nw - 8, sy - 6}, {cx - 6, vy - 4}, {cx + 6, vy + 8}}, bw * 0.9 - 3, bw * 0.9 - 3,
        bw * 0.9 - 3, kClothTrim);
  // Over band.
  const std::vector<Pt> over{{cx + nw + 8, sy - 6}, {cx - 2, vy}, {cx - sw * 0.55, H + 4}};
  brush(cr, over, bw + 3, bw + 3, bw + 3, kClothLine);
  brush(cr, over, bw, bw, bw, kClothTrim);
  // The front panel's edge beside the band.
  cairo_new_path(cr);
  cairo_move_to(cr, cx + nw + 14, sy - 3);
  cairo_line_to(cr, cx + 4, vy + 6);
  cairo_line_to(cr, cx - sw * 0.48, H + 4);
  line(cr, alpha(kClothLine, 0.4), 1.0);
  if (kind == 2) {
    // High-waisted skirt tied under the arms with a sash.
    const double wy = sy + 58;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - sw - 6, wy);
    cairo_curve_to(cr, cx - sw * 0.5, wy - 8, cx + sw * 0.5, wy - 8, cx + sw + 6, wy);
    cairo_line_to(cr, cx + sw + 14, H + 2);
    cairo_line_to(cr, cx - sw - 14, H + 2);
    cairo_close_path(cr);
    setCol(cr, kClothFill);
    cairo_fill_preserve(cr);
    line(cr, kClothLine, 1.8);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - sw, wy + 4);
    cairo_curve_to(cr, cx - sw * 0.5, wy - 3, cx + sw * 0.5, wy - 3, cx + sw, wy + 4);
    setCol(cr, kClothTrim);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    brush(cr, {{cx + 10, wy}, {cx + 16, wy + 22}, {cx + 12, wy + 44}}, 6, 5, 3, kClothTrim);
    brush(cr, {{cx + 4, wy}, {cx - 2, wy + 26}, {cx + 2, wy + 46}}, 6, 5, 3, kClothTrim);
    fillEllipse(cr, cx + 7, wy + 1, 6, 5, kClothShade);
  }
  if (kind == 3) {
    // A light shawl draped over both shoulders.
    for (double side : {-1.0, 1.0}) {
      const std::vector<Pt> s{{cx + side * (nw + 20), sy - 4},
                              {cx + side * (sw - 6), sy + 14},
                              {cx + side * (sw + 6), sy + 50},
                              {cx + side * (sw - 4), H + 4}};
      rimBrush(cr, s, 12, 16, 12, hex(0xFFFFFF), kClothLine, 1.3);
    }
  }
  if (kind == 4) {
    // Cloud scrolls along the band.
    for (int k = 0; k < 5; ++k) {
      // Gives 0.15, 0.34, 0.53, 0.72 and 0.91 of the way from the band's first point to its last,
      // so no scroll sits on an end.
      const double t = 0.15 + k * 0.19;
      const double x = over[0].x + (over[2].x - over[0].x) * t,
                   y = over[0].y + (over[2].y - over[0].y) * t;
      cairo_new_path(cr);
      cairo_arc(cr, x, y, bw * 0.3, 0, 1.6 * M_PI);
      line(cr, kClothLine, 1.1);
    }
    for (double side : {-1.0, 1.0}) {
      cairo_new_path(cr);
      // Two arcs in one path: cairo joins the end of the first to the start of the second with a
      // line, which makes a double curl.
      cairo_arc(cr, cx + side * sw * 0.7, sy + 40, 6, M_PI, 2.2 * M_PI);
      cairo_arc(cr, cx + side * sw * 0.7 + 10, sy + 40, 4, M_PI, 2 * M_PI);
      line(cr, alpha(kClothLine, 0.6), 1.2);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The ninth part: accessories, beards and marks.

void hairpin(cairo_t* cr, double x, double y, double ang, double len, Col head, bool dangle) {
  // In the turned frame the shaft runs along x from -0.2 * len to len, with the blossom just
  // behind its near end. A positive ang turns clockwise because y grows downward. The shaft is
  // stroked twice, 3.2 dark and 1.8 gold, for an edge of 0.7.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, ang);
  cairo_new_path(cr);
  cairo_move_to(cr, -len * 0.2, 0);
  cairo_line_to(cr, len, 0);
  line(cr, kGoldLine, 3.2);
  cairo_new_path(cr);
  cairo_move_to(cr, -len * 0.2, 0);
  cairo_line_to(cr, len, 0);
  line(cr, kGold, 1.8);
  blossom(cr, -len * 0.22, 0, 7, 0.3, head, kGold);
  if (dangle) {
    for (int k = 0; k < 3; ++k) {
      const double dx = -len * 0.22 + (k - 1) * 5;
      cairo_new_path(cr);
      cairo_move_to(cr, dx, 4);
      cairo_line_to(cr, dx, 14 + k % 2 * 5);
      line(cr, kGold, 1.0);
      fillEllipse(cr, dx, 16 + k % 2 * 5, 2.2, 2.2, kPearl);
    }
  }
  cairo_restore(cr);
}

// len is measured from different places. With sideburns the beard hangs len below the chin, so 46
// ends at 185 + 46 = 231 on an old man; without them it starts below the mouth and ends at mouthY
// + len + 6, so 14 ends at 184, just at the chin.
void beard(cairo_t* cr, const Geo& g, double len, Col c, bool moustache, bool sideburns) {
  const Col rim = shade(c, 0.55);
  if (sideburns) {
    cairo_new_path(cr);
    // Runs from one temple around the chin to the other, then back close under the mouth, which
    // leaves the lips free.
    cairo_move_to(cr, g.cx - g.hw + 2, g.eyeY + 6);
    cairo_curve_to(cr, g.cx - g.hw, g.mouthY + 10, g.cx - 22, g.cy + g.hh + len * 0.6, g.cx,
                   g.cy + g.hh + len);
    cairo_curve_to(cr, g.cx + 22, g.cy + g.hh + len * 0.6, g.cx + g.hw, g.mouthY + 10,
                   g.cx + g.hw - 2, g.eyeY + 6);
    cairo_curve_to(cr, g.cx + g.hw - 10, g.mouthY, g.cx + 16, g.mouthY + 16, g.cx, g.mouthY + 14);
    cairo_curve_to(cr, g.cx - 16, g.mouthY + 16, g.cx - g.hw + 10, g.mouthY, g.cx - g.hw + 2,
                   g.eyeY + 6);
    cairo_close_path(cr);
    fillStroke(cr, c, rim, 1.4);
  } else {
    cairo_new_path(cr);
    cairo_move_to(cr, g.cx - 10, g.mouthY + 8);
    cairo_curve_to(cr, g.cx - 12, g.mouthY + len * 0.6, g.cx - 4, g.mouthY + len, g.cx,
                   g.mouthY + len + 6);
    cairo_curve_to(cr, g.cx + 4, g.mouthY + len, g.cx + 12, g.mouthY + len * 0.6, g.cx + 10,
                   g.mouthY + 8);
    cairo_close_path(cr);
    fillStroke(cr, c, rim, 1.4);
  }
  for (int k = -2; k <= 2; ++k) {
    cairo_new_path(cr);
    cairo_move_to(cr, g.cx + k * 4, g.mouthY + 12);
    cairo_curve_to(cr, g.cx + k * 4.5, g.mouthY + len * 0.5, g.cx + k * 2, g.mouthY + len * 0.8,
                   g.cx + k, g.mouthY + len);
    line(cr, alpha(rim, 0.5), 1.0);
  }
  if (moustache) {
    for (double side : {-1.0, 1.0}) {
      brush(cr,
            {{g.cx + side * 2, g.mouthY - 5},
             {g.cx + side * 10, g.mouthY - 5},
             {g.cx + side * 17, g.mouthY + 6}},
            3.2, 4.2, 0.8, c);
    }
  }
}

// The tails are drawn first so the cap covers their inner ends. The cap's lower edge goes 2 pixels
// past the skull on both sides, and its middle bulges upward to make room for a topknot.
void gauzeCap(cairo_t* cr, const Geo& g) {
  // A black cloth cap wrapped over the knot, its two stiffened tails standing out behind it.
  const double top = g.skullCy - g.skullRy;
  const Col black = hex(0x25232A), edge = hex(0x0E0D10);
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, g.cx + side * 12, top + 4);
    cairo_curve_to(cr, g.cx + side * 40, top - 2, g.cx + side * 62, top + 2, g.cx + side * 76,
                   top + 10);
    cairo_curve_to(cr, g.cx + side * 62, top + 12, g.cx + side * 40, top + 12, g.cx + side * 12,
                   top + 16);
    cairo_close_path(cr);
    fillStroke(cr, black, edge, 1.2);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, g.cx - g.skullRx - 2, g.browY - 10);
  cairo_curve_to(cr, g.cx - g.skullRx - 3, top + 10, g.cx - 26, top - 2, g.cx - 16, top - 6);
  cairo_curve_to(cr, g.cx - 14, top - 28, g.cx + 14, top - 28, g.cx + 16, top - 6);
  cairo_curve_to(cr, g.cx + 26, top - 2, g.cx + g.skullRx + 3, top + 10, g.cx + g.skullRx + 2,
                 g.browY - 10);
  cairo_curve_to(cr, g.cx + 20, g.browY - 20, g.cx - 20, g.browY - 20, g.cx - g.skullRx - 2,
                 g.browY - 10);
  cairo_close_path(cr);
  fillStroke(cr, black, edge, 1.6);
  cairo_new_path(cr);
  cairo_move_to(cr, g.cx - 16, top - 4);
  cairo_curve_to(cr, g.cx - 6, top + 2, g.cx + 6, top + 2, g.cx + 16, top - 4);
  line(cr, hex(0x55525E), 1.3);
  cairo_new_path(cr);
  cairo_move_to(cr, g.cx - g.skullRx + 4, g.browY - 20);
  cairo_curve_to(cr, g.cx - 20, g.browY - 28, g.cx + 20, g.browY - 28, g.cx + g.skullRx - 4,
                 g.browY - 20);
  line(cr, hex(0x4A4852), 1.2);
}

// A small crown for the topknot, standing on the top of the skull. The pin is drawn after it and
// passes across, from 36 pixels left of the centre to 26 right of it.
void crownPiece(cairo_t* cr, const Geo& g, Col c) {
  const double top = g.skullCy - g.skullRy;
  cairo_new_path(cr);
  cairo_move_to(cr, g.cx - 13, top + 2);
  cairo_line_to(cr, g.cx - 11, top - 16);
  cairo_curve_to(cr, g.cx - 6, top - 22, g.cx + 6, top - 22, g.cx + 11, top - 16);
  cairo_line_to(cr, g.cx + 13, top + 2);
  cairo_close_path(cr);
  fillStroke(cr, c, kGoldLine, 1.6);
  hairpin(cr, g.cx - 26, top - 8, 0, 52, kGold, false);
}

// One path is stroked 9 wide in a darker shade and 6.5 in the colour itself, for an edge of 1.25.
// The ends go 4 pixels beyond the face so that the band seems to pass round the head.
void headband(cairo_t* cr, const Geo& g, Col c, bool jewel) {
  cairo_new_path(cr);
  cairo_move_to(cr, g.cx - g.hw - 4, g.browY - 14);
  cairo_curve_to(cr, g.cx - 20, g.browY - 26, g.cx + 20, g.browY - 26, g.cx + g.hw + 4,
                 g.browY - 14);
  setCol(cr, shade(c, 0.6));
  cairo_set_line_width(cr, 9);
  cairo_stroke_preserve(cr);
  setCol(cr, c);
  cairo_set_line_width(cr, 6.5);
  cairo_stroke(cr);
  if (jewel) {
    cairo_new_path(cr);
    ellipse(cr, g.cx, g.browY - 22, 5, 4);
    fillStroke(cr, kJade, kGoldLine, 1.2);
  }
}

// Hangs from noseY + 6, just below a woman's ear, whose lower end also follows noseY. With pearls
// there are two beads and c is ignored; otherwise the drop takes that colour.
void earrings(cairo_t* cr, const Geo& g, Col c, bool pearls) {
  both(cr, g, [&](double) {
    const double x = g.cx + g.hw + 4, y = g.noseY + 6;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + 8);
    line(cr, kGoldLine, 1.2);
    if (pearls) {
      fillEllipse(cr, x, y + 11, 3.5, 3.5, kPearl);
      fillEllipse(cr, x, y + 18, 2.5, 2.5, kPearl);
    } else {
      cairo_new_path(cr);
      cairo_move_to(cr, x, y + 8);
      cairo_line_to(cr, x - 4, y + 14);
      cairo_line_to(cr, x, y + 22);
      cairo_line_to(cr, x + 4, y + 14);
      cairo_close_path(cr);
      fillStroke(cr, c, kGoldLine, 1.0);
    }
  });
}

// The flower is three narrow petals turned by -0.6, 0 and 0.6 radians about one foot: the ellipse
// is centred 4 above the origin with a half height of 4, so its lower tip stays at the pivot.
void forehead(cairo_t* cr, const Geo& g, Col c, bool flower) {
  const double y = g.browY - 7;
  if (!flower) {
    fillEllipse(cr, g.cx, y + 2, 4, 4, c);
    return;
  }
  for (int k = 0; k < 3; ++k) {
    cairo_save(cr);
    cairo_translate(cr, g.cx, y + 2);
    cairo_rotate(cr, (k - 1) * 0.6);
    cairo_new_path(cr);
    ellipse(cr, 0, -4, 1.8, 4);
    setCol(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

void flower(cairo_t* cr, double x, double y, double r, Col petal) {
  cairo_save(cr);
  for (int k = 0; k < 3; ++k)
    brush(cr, {{x, y}, {x + (k - 1) * 10, y + 14}}, 3, 2, 0.5, hex(0x5C8A4A));
  blossom(cr, x, y, r, 0.4, petal, hex(0xF2D058));
  blossom(cr, x + r * 1.2, y + r * 0.7, r * 0.65, 0.9, shade(petal, 1.15), hex(0xF2D058));
  cairo_restore(cr);
}

// A ring around the neck and a lock below it. The ring is drawn twice, 3.5 dark and then 2 gold;
// the lock goes on afterwards and covers its lowest point, and three red beads follow underneath.
void longevityLock(cairo_t* cr, const Geo& g) {
  const double y = g.shoulderY + 6;
  cairo_new_path(cr);
  ellipse(cr, g.cx, g.shoulderY - 6, g.neckW + 12, 13);
  line(cr, kGoldLine, 3.5);
  cairo_new_path(cr);
  ellipse(cr, g.cx, g.shoulderY - 6, g.neckW + 12, 13);
  line(cr, kGold, 2);
  cairo_new_path(cr);
  cairo_move_to(cr, g.cx - 16, y + 6);
  cairo_curve_to(cr, g.cx - 18, y - 6, g.cx + 18, y - 6, g.cx + 16, y + 6);
  cairo_curve_to(cr, g.cx + 14, y + 22, g.cx - 14, y + 22, g.cx - 16, y + 6);
  cairo_close_path(cr);
  fillStroke(cr, kGold, kGoldLine, 1.6);
  cairo_new_path(cr);
  cairo_arc(cr, g.cx, y + 8, 5, 0, 2 * M_PI);
  line(cr, kGoldLine, 1.2);
  for (int k = -1; k <= 1; ++k) fillEllipse(cr, g.cx + k * 7, y + 22, 2, 2, kRed);
}

void jadePendant(cairo_t* cr, const Geo& g) {
  const double y = g.shoulderY + 30;
  cairo_new_path(cr);
  cairo_move_to(cr, g.cx - g.neckW - 8, g.shoulderY - 6);
  cairo_curve_to(cr, g.cx - 8, y - 10, g.cx + 8, y - 10, g.cx + g.neckW + 8, g.shoulderY - 6);
  line(cr, kRed, 1.6);
  cairo_new_path(cr);
  cairo_arc(cr, g.cx, y, 9, 0, 2 * M_PI);
  // The inner circle runs against the outer one, and under cairo's default winding rule opposite
  // turns cancel, which leaves the hole in the disc.
  cairo_arc_negative(cr, g.cx, y, 3.5, 2 * M_PI, 0);
  setCol(cr, kJade);
  cairo_fill_preserve(cr);
  line(cr, shade(kJade, 0.5), 1.2);
  brush(cr, {{g.cx, y + 9}, {g.cx + 1, y + 20}, {g.cx - 1, y + 30}}, 3, 2.5, 1, kRed);
}

// Placed at 0.62 of skullRx like the twin horns of the back hair. Each half of a bow is a single
// curve that leaves the knot and returns to it, and the knot is drawn over the joint.
void ribbonBows(cairo_t* cr, const Geo& g, Col c) {
  const double top = g.skullCy - g.skullRy;
  for (double side : {-1.0, 1.0}) {
    const double x = g.cx + side * g.skullRx * 0.62, y = top + 20;
    for (double d : {-1.0, 1.0}) {
      cairo_new_path(cr);
      cairo_move_to(cr, x, y);
      cairo_curve_to(cr, x + d * 12, y - 10, x + d * 14, y + 6, x, y);
      fillStroke(cr, c, shade(c, 0.5), 1.2);
    }
    fillEllipse(cr, x, y, 3, 3, shade(c, 0.7));
  }
}

// Picks the ninth layer from sex, age and number, which wraps after 4, or after 10 for girls and
// young women. Accessories take their place from Geo and know nothing of the hair variant they are
// stacked with, so a new one has to suit the different hairstyles of its sex and age.
void drawSp(cairo_t* cr, const Geo& g, int sex, int stage, int n) {
  const double top = g.skullCy - g.skullRy;
  const int i = n - 1;
  if (sex == 0) {
    if (stage == 0) {
      switch (i % 4) {
        case 0:
          longevityLock(cr, g);
          break;
        case 1:
          forehead(cr, g, kRed, false);
          break;
        case 2:
          jadePendant(cr, g);
          break;
        default:
          headband(cr, g, kRed, false);
          break;
      }
      return;
    }
    if (stage == 1) {
      switch (i % 4) {
        case 0:
          // Lays the pin level across the topknot: from cx - 34 to cx + 26, at 8 above the skull,
          // which is the height of that knot's centre.
          hairpin(cr, g.cx - 24, top - 8, 0, 50, hex(0xF3EDE0), false);
          break;
        case 1:
          gauzeCap(cr, g);
          break;
        case 2:
          headband(cr, g, hex(0x8A3B2E), true);
          break;
        default:
          crownPiece(cr, g, hex(0xE6C27A));
          break;
      }
      return;
    }
    const Col hairC = stage == 2 ? hex(0x2E2622) : hex(0xE9E6E0);
    switch (i % 4) {
      case 0:
        // Middle age gets a short 14 on the chin, old age a full beard of 46 with sideburns.
        beard(cr, g, stage == 2 ? 14 : 46, hairC, true, stage == 3);
        break;
      case 1:
        beard(cr, g, stage == 2 ? 30 : 28, hairC, true, false);
        break;
      case 2:
        beard(cr, g, 22, hairC, true, false);
        gauzeCap(cr, g);
        break;
      default:
        beard(cr, g, stage == 2 ? 10 : 36, hairC, stage != 2, false);
        crownPiece(cr, g, hex(0xE6C27A));
        break;
    }
    return;
  }
  if (stage == 0) {
    switch (i % 10) {
      case 0:
        ribbonBows(cr, g, hex(0xE0504A));
        break;
      case 1:
        flower(cr, g.cx + g.hw * 0.7, top + 18, 8, hex(0xF4A6B8));
        break;
      case 2:
        forehead(cr, g, kRed, false);
        break;
      case 3:
        longevityLock(cr, g);
        break;
      case 4:
        ribbonBows(cr, g, hex(0x4FA38E));
        break;
      case 5:
        jadePendant(cr, g);
        break;
      case 6:
        flower(cr, g.cx - g.hw * 0.7, top + 18, 8, hex(0xF7D36B));
        break;
      case 7:
        forehead(cr, g, kRed, true);
        break;
      case 8:
        earrings(cr, g, kJade, true);
        break;
      default:
        headband(cr, g, hex(0xE0504A), false);
        break;
    }
    return;
  }
  if (stage >= 2) {
    switch (i % 4) {
      case 0:
        hairpin(cr, g.cx + 14, top + 6, -0.5, 46, kJade, false);
        break;
      case 1:
        if (stage == 3)
          headband(cr, g, hex(0x3B3446), true);
        else
          earrings(cr, g, kJade, false);
        break;
      case 2:
        hairpin(cr, g.cx - 18, top + 4, 0.4, 46, kGold, true);
        break;
      default:
        earrings(cr, g, kGold, true);
        break;
    }
    return;
  }
  switch (i % 10) {
    case 0:
      hairpin(cr, g.cx + 18, top + 8, -0.6, 50, hex(0xF08AA0), true);
      break;
    case 1:
      flower(cr, g.cx + g.hw * 0.55, top + 14, 10, hex(0xF06A7E));
      break;
    case 2:
      earrings(cr, g, kJade, false);
      forehead(cr, g, kRed, true);
      break;
    case 3:
      hairpin(cr, g.cx - 20, top + 6, 0.5, 48, kGold, true);
      hairpin(cr, g.cx + 20, top + 6, -0.5 + M_PI, -48, kGold, true);
      break;
    case 4:
      earrings(cr, g, kGold, true);
      break;
    case 5:
      flower(cr, g.cx - g.hw * 0.6, top + 16, 9, hex(0xFFFFFF));
      break;
    case 6:
      // Comb set along the crown.
      for (int k = -2; k <= 2; ++k)
        blossom(cr, g.cx + k * 12, top + 10 + std::abs(k) * 4, 5, k * 0.3, hex(0xF3C34F), kRed);
      break;
    case 7:
      forehead(cr, g, hex(0xD33A2C), true);
      hairpin(cr, g.cx + 16, top + 6, -0.5, 44, kJade, false);
      break;
    case 8:
      flower(cr, g.cx + g.hw * 0.5, top + 12, 9, hex(0xB98ADC));
      earrings(cr, g, kPearl, true);
      break;
    default:
      hairpin(cr, g.cx + 20, top + 10, -0.9, 52, hex(0xE64A3C), true);
      break;
  }
}

}  // namespace

// n counts from 1; looks matters to eyes and mouth alone, and ears ignore n as well. A part not
// named in the switch falls to the accessories, so a new part needs a case of its own.
void drawPart(Canvas& cv, int sex, int stage, int part, int n, std::optional<Looks> looks) {
  cairo_t* cr = cv.cr();
  const Geo g = geoFor(sex, stage);
  switch (part) {
    case face::BHair:
      drawBackHair(cr, g, sex, stage, n);
      break;
    case face::Clothe:
      drawClothes(cr, g, sex, stage, n);
      break;
    case face::Ear:
      drawEar(cr, g, sex, stage);
      break;
    case face::Eye:
      drawEyes(cr, g, sex, stage, n, looks);
      break;
    case face::Eyebrow:
      drawBrows(cr, g, sex, stage, n);
      break;
    case face::FHair:
      drawFrontHair(cr, g, sex, stage, n);
      break;
    case face::FaceShape:
      drawFace(cr, g, sex, stage, n);
      break;
    case face::Mouth:
      drawMouth(cr, g, sex, stage, n, looks);
      break;
    default:
      drawSp(cr, g, sex, stage, n);
      break;
  }
}

}  // namespace qq::art

namespace qq::art {

// Queues the jobs without drawing. sex and stage are kept as plain indices for the drawing code,
// which reads 0 as man and 1 as woman, and 0 to 3 as child to old, so the order in which allOf
// lists the values has to match.
void addPortraitJobs(std::vector<Job>& jobs) {
  for (int sex = 0; sex < 2; ++sex) {
    const Sex sexValue = allOf<Sex>()[static_cast<std::size_t>(sex)];
    const std::string sexName(toText(sexValue));
    for (int stage = 0; stage < 4; ++stage) {
      const Stage stageValue = allOf<Stage>()[static_cast<std::size_t>(stage)];
      const std::string_view stageName = toText(stageValue);
      for (int part = 0; part < face::kParts; ++part) {
        const std::string dir = "sprite/" + sexName + "/" + std::string(stageName) + "/" +
                                std::string(face::kPartNames[static_cast<std::size_t>(part)]) + "/";
        // Numbers start at 1, as the style functions expect, and go up to and including the count
        // for this sex and part.
        for (int n = 1; n <= face::coverMax(sexValue, part); ++n) {
          const auto add = [&](const std::string& sub, std::optional<Looks> looks) {
            // The job runs after these loops have ended, so its lambda copies sex, stage, part, n
            // and looks; references would dangle. add itself is called at once and may capture by
            // reference.
            jobs.push_back({dir + sub + std::to_string(n) + ".png", face::kPortraitW,
                            face::kPortraitH,
                            [=](Canvas& cv) { drawPart(cv, sex, stage, part, n, looks); }});
          };
          // Split parts get one file for each value of Looks, in a folder named after it. The rest
          // pass nullopt, which the eye and mouth code treats as neither good nor bad.
          if (face::splitByLooks(stageValue, part)) {
            for (const Looks looks : allOf<Looks>()) add(std::string(toText(looks)) + "/", looks);
          } else {
            add("", std::nullopt);
          }
        }
      }
    }
  }
}

}  // namespace qq::art
