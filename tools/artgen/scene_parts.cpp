/*
 * Paints the reusable pieces of landscape and ceremonial scenes with cairo: weather, plants,
 * birds, buildings and objects. A piece builds a path around the position it is given, fills it
 * and usually outlines it through the small helpers at the top. Later shapes cover earlier ones,
 * so the order of statements inside a function is its depth order. Pieces keep nothing between
 * calls, but they leave the last colour and line width set in the cairo context. Random detail
 * comes either from a caller's Rng, which moves on with each draw and so ties the picture to the
 * order of calls, or from a fixed seed.
 */
#include "scene_parts.h"

#include <algorithm>
#include <cmath>

namespace qq::art {
namespace {

// Shared by the hut's walls, door and window, the crane's wings and the book cover; the other
// pieces pass their own outline colours.
const Col kInkLine = hex(0x2B2118);

// cairo_stroke consumes the path, so a caller that wants a second line along the same shape has to
// build it again. The width is measured in the units in force at the call, so inside a cairo_scale
// it grows or shrinks with the drawing.
void stroke(cairo_t* cr, Col c, double w) {
  setCol(cr, c);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

// The fill must keep the path, because the outline is stroked along the same one. The stroke is
// centred on the edge and comes second, so half its width covers the fill.
void fillLine(cairo_t* cr, Col fill, Col ln, double w) {
  setCol(cr, fill);
  cairo_fill_preserve(cr);
  stroke(cr, ln, w);
}

// Fills the path with a gradient running from a at the first point to b at the second; beyond
// those points the end colours continue. The path is kept, so callers either stroke the same shape
// next or begin a new path. For a gradient across x, both y values just have to be equal, which is
// why some callers pass 0 for them.
void linearFill(cairo_t* cr, double x0, double y0, double x1, double y1, Col a, Col b) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, a.r, a.g, a.b, a.a);
  cairo_pattern_add_color_stop_rgba(g, 1, b.r, b.g, b.b, b.a);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the source pattern, so this releases just the one taken
  // at creation.
  cairo_pattern_destroy(g);
}

}  // namespace

// Lays a band across the full canvas width, 2h tall and centred on y. With y = 200 and h = 40 it
// covers 160 to 240, reaches c.a at 200 and has half of that at 180 and 220. The clear stops
// repeat c's red, green and blue so that just the opacity changes along the fade.
void mist(Canvas& cv, double y, double h, Col c) {
  cairo_t* cr = cv.cr();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - h, 0, y + h);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, 0);
  cairo_pattern_add_color_stop_rgba(g, 0.5, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, y - h, cv.w(), 2 * h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void ripples(cairo_t* cr, Rng& rng, double x, double y, double w, double h, Col c) {
  // One ripple for every 900 square units: a 300 by 60 patch gets 20, and a patch smaller than 900
  // gets none.
  const int n = static_cast<int>(w * h / 900);
  for (int i = 0; i < n; ++i) {
    const double px = x + rng.range(0, w), py = y + rng.range(0, h);
    // The factor rises from 0.5 at the top of the patch to 1.5 at the bottom, so ripples nearer
    // the viewer are longer. The ripple runs right from px, so it can extend past x + w.
    const double len = rng.range(10, 30) * (0.5 + (py - y) / h);
    cairo_new_path(cr);
    cairo_move_to(cr, px, py);
    // One control point lies above the line and the other below, which bends the ripple into a
    // shallow S.
    cairo_curve_to(cr, px + len * 0.3, py - 1.5, px + len * 0.7, py + 1.5, px + len, py);
    stroke(cr, c, 1.0);
  }
}

// The leaf starts at (x, y) and grows along its local +y axis, so ang = 0 hangs straight down and
// ang = pi/2 points left. w places the control points and is not the width itself: a curve with
// both controls at w bulges to 0.75w, so w = 4 gives a leaf 6 units across.
void leaf(cairo_t* cr, double x, double y, double w, double len, double ang, Col c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, ang);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, w, len * 0.3, w, len * 0.7, 0, len);
  cairo_curve_to(cr, -w, len * 0.7, -w, len * 0.3, 0, 0);
  setCol(cr, c);
  cairo_fill(cr);
  cairo_restore(cr);
}

void snowRidges(Canvas& cv, double baseY, double amp, double freq, std::uint32_t seed) {
  // Snow caps: the same ridge as hills(), filled white a little way down, with ink crevices.
  cairo_t* cr = cv.cr();
  // The ridge is kept because it is used three times: as the top edge of the snow, as the base of
  // its lower edge and as the anchor for the crevices.
  std::vector<Pt> ridge;
  for (int x = 0; x <= cv.w(); x += 4) {
    // The power flattens low ground and leaves peaks standing: a noise value of 0.5 becomes about
    // 0.33, so with amp = 100 the ridge rises about 59 above baseY. The noise must not be
    // negative, since pow with a fractional exponent would then give NaN.
    const double peak = std::pow(fbm(x * freq, 0.5, seed, 5), 1.6);
    ridge.push_back({static_cast<double>(x), baseY - amp * peak * 1.8});
  }
  cairo_new_path(cr);
  for (const Pt& p : ridge) cairo_line_to(cr, p.x, p.y);
  // Walks the ridge backwards, lowering every point by an uneven drop, so the two passes enclose a
  // strip of snow. The test comes before the decrement, so the unsigned index visits size - 1 down
  // to 0 and an empty ridge skips the loop.
  for (std::size_t i = ridge.size(); i-- > 0;) {
    const double drop = 10 + 14 * noise(ridge[i].x * 0.05, 3.0, seed + 9);
    cairo_line_to(cr, ridge[i].x, ridge[i].y + drop);
  }
  cairo_close_path(cr);
  setCol(cr, hex(0xFBFBFA, 0.95));
  cairo_fill(cr);
  // Seeded from the same value as the ridge, so a given seed repeats its crevices too.
  Rng rng(seed);
  // Samples are 4 units apart, so candidates come every 36 units and stay clear of both ends.
  // Writing the limit as i + 6 < size avoids subtracting from an unsigned size. A canvas 640 wide
  // has 161 samples and 17 candidates, of which about half are drawn.
  for (std::size_t i = 6; i + 6 < ridge.size(); i += 9) {
    if (!rng.chance(0.5)) continue;
    const Pt p = ridge[i];
    brush(cr,
          {{p.x, p.y + 4}, {p.x + rng.range(-6, 6), p.y + 20}, {p.x + rng.range(-8, 8), p.y + 36}},
          0.5, 1.6, 0.3, hex(0x6A7884, 0.5));
  }
}

// Grows upward from footY. The trunk goes first so that the branch tiers cover it, and it leans
// slightly right halfway up and slightly left at the top to avoid a ruled look.
void pine(cairo_t* cr, double x, double footY, double h, bool snow) {
  brush(cr, {{x, footY}, {x + h * 0.02, footY - h * 0.5}, {x - h * 0.01, footY - h}}, h * 0.06,
        h * 0.045, h * 0.02, hex(0x3A2A20));
  const int tiers = 5;
  for (int t = 0; t < tiers; ++t) {
    // For h = 100 the tiers sit 30, 45, 60, 75 and 90 above the foot, and their half-widths shrink
    // from 42 to 14.
    const double y = footY - h * (0.3 + 0.15 * t);
    const double w = h * (0.42 - 0.07 * t);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w, y + h * 0.05);
    cairo_curve_to(cr, x - w * 0.5, y - h * 0.06, x + w * 0.5, y - h * 0.06, x + w, y + h * 0.05);
    // The return curve also passes above the tips, so a tier is a crescent whose ends hang down,
    // about 0.06h thick in the middle.
    cairo_curve_to(cr, x + w * 0.4, y + h * 0.02, x - w * 0.4, y + h * 0.02, x - w, y + h * 0.05);
    setCol(cr, hex(0x2E4A3A));
    cairo_fill(cr);
    if (snow) {
      // The snow is a narrower crescent that must follow the green fill. In the middle it reaches
      // 0.0375h above y against 0.0325h for the green, so it stands slightly proud, and it stops
      // at y, leaving the lower green visible.
      cairo_new_path(cr);
      cairo_move_to(cr, x - w * 0.85, y + h * 0.03);
      cairo_curve_to(cr, x - w * 0.45, y - h * 0.06, x + w * 0.45, y - h * 0.06, x + w * 0.85,
                     y + h * 0.03);
      cairo_curve_to(cr, x + w * 0.4, y - h * 0.01, x - w * 0.4, y - h * 0.01, x - w * 0.85,
                     y + h * 0.03);
      setCol(cr, hex(0xFBFBFA));
      cairo_fill(cr);
    }
  }
}

// groundY is the foot of the walls. At s = 1 they are 88 wide and 40 high, while the roof is 124
// wide and 70 high at the peak. Line widths are not multiplied by s, so a small hut keeps outlines
// of the same weight.
void hut(cairo_t* cr, double x, double groundY, double s) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x - 44 * s, groundY - 40 * s, 88 * s, 40 * s);
  fillLine(cr, hex(0x8A6A4A), kInkLine, 1.5);
  cairo_new_path(cr);
  cairo_rectangle(cr, x - 10 * s, groundY - 28 * s, 20 * s, 28 * s);
  fillLine(cr, hex(0x3A2A20), kInkLine, 1.2);
  cairo_new_path(cr);
  cairo_rectangle(cr, x + 18 * s, groundY - 30 * s, 16 * s, 12 * s);
  fillLine(cr, hex(0xF0C060), kInkLine, 1.2);
  cairo_new_path(cr);
  // The roof comes last because its eaves lie 36s above the ground, below the wall top at 40s, and
  // must hide that edge. close_path draws the straight line along the eaves.
  cairo_move_to(cr, x - 62 * s, groundY - 36 * s);
  cairo_curve_to(cr, x - 30 * s, groundY - 50 * s, x - 20 * s, groundY - 68 * s, x,
                 groundY - 70 * s);
  cairo_curve_to(cr, x + 20 * s, groundY - 68 * s, x + 30 * s, groundY - 50 * s, x + 62 * s,
                 groundY - 36 * s);
  cairo_close_path(cr);
  fillLine(cr, hex(0xFAFAF8), hex(0x8A96A0), 1.5);
}

// Draws just the part above the waterline: the outline starts and ends on waterY and closes along
// it, so the caller's water meets a flat edge.
void roofInFlood(cairo_t* cr, double x, double waterY, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - 70 * s, waterY);
  cairo_curve_to(cr, x - 40 * s, waterY - 14 * s, x - 20 * s, waterY - 40 * s, x, waterY - 42 * s);
  cairo_curve_to(cr, x + 20 * s, waterY - 40 * s, x + 40 * s, waterY - 14 * s, x + 70 * s, waterY);
  cairo_close_path(cr);
  fillLine(cr, hex(0x3A3430), hex(0x1A1614), 1.5);
  for (int i = -5; i <= 5; ++i) {
    cairo_new_path(cr);
    // Tile ribs start closer together than they end, 10s apart against 12s, and follow the roof's
    // fall. At s = 1 the middle rib begins 40 above the water and the outermost, i = 5 or -5,
    // begins 20 above it.
    cairo_move_to(cr, x + i * 10 * s, waterY - 40 * s + std::abs(i) * 4 * s);
    cairo_line_to(cr, x + i * 12 * s, waterY);
    stroke(cr, hex(0x5A524A), 1);
  }
}

// Sized for a scene 640 wide whose bottom lies no lower than y = 420. The body starts and ends at
// that depth and 10 units beyond either side, which keeps its side edges out of view.
void waveBand(cairo_t* cr, Rng& rng, double y, double amp, Col body, Col foam) {
  const double w = 640;
  cairo_new_path(cr);
  cairo_move_to(cr, -10, 420);
  // Crest heights are random and are needed again for the foam. The foam cannot be drawn in the
  // building loop, because a stroke there would consume the half-built body path, and the body's
  // fill would cover it.
  std::vector<Pt> crest;
  for (double x = -10; x <= w + 10; x += 80) {
    const double h = amp * rng.range(0.6, 1.1);
    crest.push_back({x, y - h});
    // Waves start at -10, 70 and so on up to 630, which makes nine; the last one ends at 710, past
    // the right edge. The steep rise followed by a long fall makes them lean. The height y - h
    // belongs to the control point, so the drawn curve peaks below it.
    cairo_curve_to(cr, x + 20, y - h, x + 48, y - h * 0.2, x + 80, y);
  }
  cairo_line_to(cr, w + 10, 420);
  cairo_close_path(cr);
  setCol(cr, body);
  cairo_fill(cr);
  // Curling foam lines at each crest.
  for (const Pt& c : crest) {
    cairo_new_path(cr);
    // Angles grow clockwise on screen, since y points down: the arc runs from the left over the
    // top and 36 degrees past the right, leaving an open curl. The smaller arc inside it suggests
    // the roll.
    cairo_arc(cr, c.x + 14, c.y + 12, 12, M_PI * 1.0, M_PI * 2.2);
    stroke(cr, foam, 2.5);
    cairo_new_path(cr);
    cairo_arc(cr, c.x + 14, c.y + 12, 6, M_PI * 1.1, M_PI * 2.0);
    stroke(cr, foam, 1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, c.x + 30, c.y + 6);
    cairo_curve_to(cr, c.x + 44, c.y + 14, c.x + 56, c.y + 22, c.x + 78, c.y + 26);
    stroke(cr, alpha(foam, foam.a * 0.6), 1.2);
  }
}

// Stacks eight overlapping translucent puffs. From first to last they climb by h, drift 40 to the
// right and double in size from 30 to 60. Using x as the phase of the sway keeps columns at
// different places from bending alike.
void smoke(cairo_t* cr, Rng& rng, double x, double y, double h) {
  for (int i = 0; i < 8; ++i) {
    const double t = i / 7.0;
    glow(cr, x + std::sin(t * 4 + x) * 20 + t * 40 + rng.range(-8, 8), y - t * h, 30 + t * 30,
         hex(0x2A1A18, 0.25));
  }
}

// Draws 24 wedges, one every 15 degrees, each 0.1 radian wide and all meeting at the centre.
// Filling them one by one leaves clear gaps, so the background shows between the rays.
void sunRays(cairo_t* cr, double x, double y, double r, Col c) {
  for (int i = 0; i < 24; ++i) {
    const double a = i * M_PI / 12;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a - 0.05) * r, y + std::sin(a - 0.05) * r);
    cairo_line_to(cr, x + std::cos(a + 0.05) * r, y + std::sin(a + 0.05) * r);
    cairo_close_path(cr);
    setCol(cr, c);
    cairo_fill(cr);
  }
}

void woodFloor(Canvas& cv, Col c) {
  cairo_t* cr = cv.cr();
  setCol(cr, c);
  cairo_paint(cr);
  const double plank = 50;
  // Runs until a plank would start at or below the bottom edge: a canvas 400 high gets 8 planks,
  // and one 410 high gets a ninth that is cut off.
  for (int i = 0; i * plank < cv.h(); ++i) {
    const double y = i * plank;
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, y, cv.w(), plank);
    setCol(cr, shade(c, i % 2 ? 0.94 : 1.03));
    cairo_fill(cr);
    for (int k = 0; k < 6; ++k) {
      cairo_new_path(cr);
      // Grain lines rest 6 to 41 below the plank's top and wave by 2.5, so they stay between 3.5
      // and 43.5 and never cross into the next 50-unit plank. The phase mixes i and k so that
      // neighbouring lines do not run in step.
      const double gy = y + 6 + k * 7;
      cairo_move_to(cr, 0, gy);
      for (int x = 0; x <= cv.w(); x += 20)
        cairo_line_to(cr, x, gy + 2.5 * std::sin(x * 0.013 + i * 3 + k));
      stroke(cr, alpha(shade(c, 0.75), 0.25), 1);
    }
    // The seam is drawn on the plank's upper edge, after both planks that meet there have been
    // filled. On the lower edge, the next plank's fill would cover half of it.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, cv.w(), y);
    stroke(cr, alpha(shade(c, 0.5), 0.6), 1.5);
  }
}

void lotusLeaf(cairo_t* cr, double x, double y, double r, Rng& rng) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // Only the path is built under the squash. cairo keeps the path through cairo_restore, so
  // filling and stroking after it give a flattened leaf whose rim is equally thick all round.
  cairo_scale(cr, 1, 0.45);
  cairo_new_path(cr);
  // The arc leaves out 0.3 radian on the right, and the line to the centre turns that gap into the
  // leaf's notch.
  cairo_arc(cr, 0, 0, r, 0.15, 2 * M_PI - 0.15);
  cairo_line_to(cr, 0, 0);
  cairo_close_path(cr);
  cairo_restore(cr);
  setCol(cr, hex(0x4E8A56));
  cairo_fill_preserve(cr);
  stroke(cr, hex(0x2E5A36), 1.4);
  fillEllipse(cr, x - r * 0.15, y - r * 0.08, r * 0.55, r * 0.2, hex(0x6FAA6A, 0.6));
  for (int i = 0; i < 9; ++i) {
    // The nine veins span 0.3 to 2*pi - 0.3, so even with the 0.05 jitter they stay out of the
    // notch, whose edges are at 0.15. The end factors, 0.9 across and 0.42 down, keep them inside
    // the rim at 1 and 0.45.
    const double a = 0.3 + i * (2 * M_PI - 0.6) / 8 + rng.range(-0.05, 0.05);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + std::cos(a) * r * 0.9, y + std::sin(a) * r * 0.42);
    stroke(cr, hex(0x2E5A36, 0.5), 1);
  }
}

// The stem runs from 0.4r to 3r below y and is drawn first, so the petals hide its top. An open
// flower has seven petals and a bud has three.
void lotusFlower(cairo_t* cr, double x, double y, double r, bool open) {
  brush(cr, {{x, y + r * 0.4}, {x + 3, y + r * 1.6}, {x - 2, y + r * 3}}, 3, 3, 3, hex(0x3E7A46));
  const Col petal = hex(0xF4A8B8), tip = hex(0xD8506E);
  const int n = open ? 7 : 3;
  for (int i = 0; i < n; ++i) {
    // An angle of -pi/2 points straight up. Open petals fan out 0.42 radian apart, to about 72
    // degrees either side; bud petals stay within about 17 degrees.
    const double a = open ? -M_PI / 2 + (i - (n - 1) / 2.0) * 0.42 : -M_PI / 2 + (i - 1) * 0.3;
    // In an open flower the middle petal, i = 3, has full length and the others 0.9 of it. Petals
    // are drawn left to right, so each overlaps the one before.
    const double len = r * (open ? (i == n / 2 ? 1.0 : 0.9) : 0.9);
    cairo_save(cr);
    cairo_translate(cr, x, y + r * 0.3);
    // The petal is modelled pointing up its local -y axis, so adding pi/2 makes the upright angle
    // -pi/2 a rotation of zero. The gradient below is set in the same frame and runs from pale
    // base to dark tip on every petal.
    cairo_rotate(cr, a + M_PI / 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.42, -len * 0.3, len * 0.3, -len * 0.8, 0, -len);
    cairo_curve_to(cr, -len * 0.3, -len * 0.8, -len * 0.42, -len * 0.3, 0, 0);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, -len);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.96, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 0.55, petal.r, petal.g, petal.b);
    cairo_pattern_add_color_stop_rgb(g, 1, tip.r, tip.g, tip.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    stroke(cr, hex(0xB84A62, 0.7), 1);
    cairo_restore(cr);
  }
  if (open) fillEllipse(cr, x, y + r * 0.1, r * 0.22, r * 0.12, hex(0xF2C84A));
}

// Builds one outline of five lobes fanned around straight up at ang = 0. Each lobe adds notch,
// shoulder, tip, shoulder, notch at 0.42r, 0.8r, r, 0.8r and 0.42r.
void mapleLeaf(cairo_t* cr, double x, double y, double r, double ang, Col c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, ang);
  cairo_new_path(cr);
  for (int i = 0; i < 5; ++i) {
    const double a = -M_PI / 2 + (i - 2) * 0.72;
    // Lobes are 0.72 apart and their notches lie 0.36 to either side, so one lobe's last point is
    // the next one's first and no gap opens. The first cairo_line_to acts as a move, since the
    // path is empty.
    const double a0 = a - 0.36, a1 = a + 0.36;
    cairo_line_to(cr, std::cos(a0) * r * 0.42, std::sin(a0) * r * 0.42);
    cairo_line_to(cr, std::cos(a - 0.12) * r * 0.8, std::sin(a - 0.12) * r * 0.8);
    cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
    cairo_line_to(cr, std::cos(a + 0.12) * r * 0.8, std::sin(a + 0.12) * r * 0.8);
    cairo_line_to(cr, std::cos(a1) * r * 0.42, std::sin(a1) * r * 0.42);
  }
  // The lobes leave the underside open; this point just below the centre closes it in a blunt
  // wedge, from which the midrib drawn next sticks out as a stalk.
  cairo_line_to(cr, 0, r * 0.2);
  cairo_close_path(cr);
  setCol(cr, c);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, r * 0.5);
  cairo_line_to(cr, 0, -r * 0.6);
  stroke(cr, shade(c, 0.6), 0.8);
  cairo_restore(cr);
}

void sheaf(cairo_t* cr, double x, double y, double s) {
  // A stook of rice: stalks bound at the waist, splayed at the foot, heads drooping on top.
  cairo_new_path(cr);
  // Relative to y, the foot is 30s below, the waist 8s above and the top 36s above. The left side
  // is traced upward and the right side mirrors it back down.
  cairo_move_to(cr, x - 22 * s, y + 30 * s);
  cairo_curve_to(cr, x - 12 * s, y + 10 * s, x - 5 * s, y, x - 6 * s, y - 8 * s);
  cairo_curve_to(cr, x - 16 * s, y - 18 * s, x - 8 * s, y - 34 * s, x, y - 36 * s);
  cairo_curve_to(cr, x + 8 * s, y - 34 * s, x + 16 * s, y - 18 * s, x + 6 * s, y - 8 * s);
  cairo_curve_to(cr, x + 5 * s, y, x + 12 * s, y + 10 * s, x + 22 * s, y + 30 * s);
  cairo_close_path(cr);
  setCol(cr, hex(0xD8A840));
  cairo_fill_preserve(cr);
  stroke(cr, hex(0x7A5A20), 1.2);
  for (int i = -4; i <= 4; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, x + i * 4.5 * s, y + 30 * s);
    // Stalks are 4.5s apart at the foot, squeeze together towards the waist and open to 2.5s apart
    // above it. The outermost feet are at 18s, inside the outline's 22s.
    cairo_curve_to(cr, x + i * 1.5 * s, y + 10 * s, x + i * 0.8 * s, y - 6 * s, x + i * 2.5 * s,
                   y - 28 * s);
    stroke(cr, hex(0xA87A28, 0.7), 1);
  }
  for (int i = -3; i <= 3; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, x + i * 2 * s, y - 34 * s);
    // The heads rise a little and then fall outward: the outermost, i = 3, ends 30s to the side
    // and 24s above y.
    cairo_curve_to(cr, x + i * 6 * s, y - 40 * s, x + i * 9 * s, y - 34 * s, x + i * 10 * s,
                   y - 24 * s);
    stroke(cr, hex(0xE8C050), 2 * s);
  }
  // The binding is drawn last so that it crosses over all the stalks.
  cairo_new_path(cr);
  cairo_move_to(cr, x - 8 * s, y - 6 * s);
  cairo_curve_to(cr, x - 3 * s, y - 3 * s, x + 3 * s, y - 3 * s, x + 8 * s, y - 6 * s);
  stroke(cr, hex(0x6A4A18), 3 * s);
}

// One closed silhouette: left wing tip, back, right wing tip, belly, then the two points of the
// forked tail. The wings differ on purpose of shape, the left tip 6s above y and the right 14s, so
// the bird appears to bank.
void swallow(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - 24 * s, y - 6 * s);
  cairo_curve_to(cr, x - 12 * s, y - 4 * s, x - 4 * s, y, x, y + 2 * s);
  cairo_curve_to(cr, x + 4 * s, y, x + 12 * s, y - 10 * s, x + 22 * s, y - 14 * s);
  cairo_curve_to(cr, x + 12 * s, y - 4 * s, x + 6 * s, y + 4 * s, x + 2 * s, y + 6 * s);
  cairo_line_to(cr, x + 8 * s, y + 18 * s);
  cairo_line_to(cr, x, y + 9 * s);
  cairo_line_to(cr, x - 6 * s, y + 16 * s);
  cairo_line_to(cr, x - 2 * s, y + 5 * s);
  cairo_curve_to(cr, x - 6 * s, y + 2 * s, x - 14 * s, y - 3 * s, x - 24 * s, y - 6 * s);
  setCol(cr, hex(0x1E1E28));
  cairo_fill(cr);
}

// A distant bird reduced to one open stroke: the wing tips lie 6s above the middle, which gives a
// flat V. The line width scales with s, so a smaller bird is also a finer line.
void goose(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - 12 * s, y - 4 * s);
  cairo_curve_to(cr, x - 6 * s, y - 2 * s, x - 2 * s, y, x, y + 2 * s);
  cairo_curve_to(cr, x + 2 * s, y, x + 6 * s, y - 2 * s, x + 12 * s, y - 4 * s);
  stroke(cr, hex(0x3A2A20), 2 * s);
}

// Works in a scaled frame, so outlines shrink along with the bird. The head points left and the
// legs trail right. Wings come first, so that the body covers the place where they join.
void crane(cairo_t* cr, double x, double y, double s) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  // Wings spread: white with black flight feathers.
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, side * 30, -30, side * 70, -40, side * 110, -30);
    cairo_curve_to(cr, side * 80, -10, side * 50, 4, 0, 10);
    cairo_close_path(cr);
    fillLine(cr, hex(0xFBFAF6), kInkLine, 1.4);
    // The dark feathers are laid over the outer part of the finished white wing, with one edge
    // running close to its rear edge; drawn earlier, they would vanish under the white.
    cairo_new_path(cr);
    cairo_move_to(cr, side * 110, -30);
    cairo_curve_to(cr, side * 95, -18, side * 80, -10, side * 66, -4);
    cairo_line_to(cr, side * 72, -26);
    cairo_close_path(cr);
    setCol(cr, hex(0x1A1A1E));
    cairo_fill(cr);
  }
  // Body, neck, head with the red crown.
  fillEllipse(cr, 0, 6, 16, 9, hex(0xFBFAF6));
  brush(cr, {{-6, 2}, {-30, -6}, {-50, -4}}, 5, 4, 3, hex(0x1A1A1E));
  fillEllipse(cr, -52, -4, 5, 4, hex(0xFBFAF6));
  fillEllipse(cr, -53, -7, 2.5, 2, hex(0xD8282E));
  brush(cr, {{-56, -4}, {-70, -1}}, 2, 1.5, 0.5, hex(0x8A7A4A));
  // Both legs are separate lines in one path, so a single stroke draws them.
  cairo_new_path(cr);
  cairo_move_to(cr, 14, 8);
  cairo_line_to(cr, 60, 18);
  cairo_move_to(cr, 14, 10);
  cairo_line_to(cr, 58, 22);
  stroke(cr, hex(0x3A3A3A), 1.5);
  cairo_restore(cr);
}

// Faces right, with its tail low on the left. The feet end 18 units below the origin, so to perch
// the crow on a line, y has to be 18s above it.
void crow(cairo_t* cr, double x, double y, double s) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  cairo_new_path(cr);
  cairo_move_to(cr, -20, 0);
  cairo_curve_to(cr, -14, -14, 4, -16, 14, -10);
  cairo_line_to(cr, 24, -8);
  cairo_line_to(cr, 16, -4);
  cairo_curve_to(cr, 14, 8, 0, 12, -12, 10);
  cairo_line_to(cr, -34, 16);
  cairo_close_path(cr);
  setCol(cr, hex(0x08060A));
  cairo_fill(cr);
  fillEllipse(cr, 10, -9, 1.6, 1.6, hex(0xE04A2A));
  cairo_new_path(cr);
  cairo_move_to(cr, -2, 10);
  cairo_line_to(cr, -4, 18);
  cairo_move_to(cr, 4, 10);
  cairo_line_to(cr, 4, 18);
  stroke(cr, hex(0x08060A), 1.4);
  cairo_restore(cr);
}

// Builds the stalk upward from footY in six equal segments; with h = 240 each is 40 tall. Each
// segment stops 3 short of the next joint, and the dark ring is drawn in that break.
void bamboo(cairo_t* cr, Rng& rng, double x, double footY, double h, Col c) {
  const int joints = 6;
  double cy = footY;
  for (int j = 0; j < joints; ++j) {
    const double seg = h / joints;
    brush(cr, {{x, cy}, {x + 1, cy - seg + 3}}, 7, 6.5, 7, c);
    cy -= seg;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 5, cy + 2);
    cairo_line_to(cr, x + 5, cy + 2);
    stroke(cr, shade(c, 0.5), 1.8);
    // Leaves grow from the upper three joints only. The test on j comes first, so the lower joints
    // draw no random number; swapping the two conditions would change everything drawn later with
    // this Rng.
    if (j > 2 && rng.chance(0.7)) {
      // One draw sets the sign for the whole tuft, so its three leaves turn the same way, with
      // base angles of 1.8, 2.15 and 2.5.
      const double d = rng.chance(0.5) ? 1 : -1;
      for (int k = 0; k < 3; ++k)
        leaf(cr, x + d * 4, cy, 4, rng.range(26, 40), d * (1.8 + k * 0.35) + rng.range(-0.2, 0.2),
             c);
    }
  }
}

// Paints the room from back to front: wall, lattice, pillars, beam, floor, table. Everything is
// placed as a share of the canvas, so the layout follows its size, though line widths stay fixed.
void hallInterior(Canvas& cv, Col wall, Col dark) {
  cairo_t* cr = cv.cr();
  const double w = cv.w(), h = cv.h();
  sky(cv, wall, dark);
  // Lattice panels across the back wall.
  const double cell = h / 18;
  // Lines start one cell in and repeat every two cells. With h = 360 a cell is 20, so they fall at
  // 20, 60, 100 and so on; the lattice stops at 0.62h, behind the altar table's top.
  for (double x = cell; x < w; x += cell * 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, h * 0.62);
    stroke(cr, alpha(shade(wall, 0.6), 0.5), 2);
  }
  for (double y = cell; y < h * 0.62; y += cell * 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y);
    cairo_line_to(cr, w, y);
    stroke(cr, alpha(shade(wall, 0.6), 0.5), 2);
  }
  // Pillars, beam and floor.
  for (double px : {w * 0.06, w * 0.94}) {
    // linearFill keeps its path, so each pillar needs a fresh one. Otherwise the second pass would
    // also refill the first pillar, in the flat start colour that the second gradient has to its
    // left.
    cairo_new_path(cr);
    cairo_rectangle(cr, px - w * 0.03, 0, w * 0.06, h);
    linearFill(cr, px - w * 0.03, 0, px + w * 0.03, 0, hex(0x7A1A16), hex(0xB8302A));
    cairo_new_path(cr);
  }
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, w, h * 0.07);
  linearFill(cr, 0, 0, 0, h * 0.07, hex(0x3A1A12), hex(0x6A2A1E));
  cairo_new_path(cr);
  for (double x = w * 0.1; x < w * 0.9; x += w * 0.08) {
    cairo_new_path(cr);
    cairo_arc(cr, x, h * 0.035, h * 0.018, 0, 2 * M_PI);
    stroke(cr, hex(0xD8A848, 0.8), 1.5);
  }
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, h * 0.78, w, h * 0.22);
  linearFill(cr, 0, h * 0.78, 0, h, hex(0x4A2A1E), hex(0x2A160E));
  cairo_new_path(cr);
  // The altar table.
  cairo_new_path(cr);
  cairo_rectangle(cr, w * 0.18, h * 0.6, w * 0.64, h * 0.05);
  fillLine(cr, hex(0x3A1A12), hex(0x1A0A08), 1.5);
  cairo_new_path(cr);
  // The cloth runs from 0.65h to 0.79h and the floor begins at 0.78h, so the table overlaps the
  // floor slightly and appears to stand on it.
  cairo_rectangle(cr, w * 0.2, h * 0.65, w * 0.6, h * 0.14);
  fillLine(cr, hex(0xA8262A), hex(0x5A1010), 1.5);
  cairo_new_path(cr);
  cairo_rectangle(cr, w * 0.2, h * 0.65, w * 0.6, h * 0.025);
  setCol(cr, hex(0xE0B050));
  cairo_fill(cr);
}

// y is near the top and the base ends at y + 124s. Here the line widths also scale with s, so the
// gold edging keeps its proportion.
void tablet(cairo_t* cr, double x, double y, double s) {
  // An ancestral tablet: a tall plaque on a base with a rounded top.
  cairo_new_path(cr);
  cairo_move_to(cr, x - 18 * s, y + 110 * s);
  cairo_line_to(cr, x - 18 * s, y + 14 * s);
  // Both control points lie at y, so the rounded top peaks at about y + 3.5s and not at y itself.
  cairo_curve_to(cr, x - 18 * s, y, x + 18 * s, y, x + 18 * s, y + 14 * s);
  cairo_line_to(cr, x + 18 * s, y + 110 * s);
  cairo_close_path(cr);
  fillLine(cr, hex(0x2A1A14), hex(0xD8A848), 2 * s);
  cairo_new_path(cr);
  cairo_rectangle(cr, x - 9 * s, y + 22 * s, 18 * s, 78 * s);
  setCol(cr, hex(0xD8A848, 0.85));
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    cairo_new_path(cr);
    // The five marks start 28 to 84 below y and the last ends at 92, inside the gold panel that
    // spans 22 to 100 (all times s).
    cairo_rectangle(cr, x - 5 * s, y + (28 + i * 14) * s, 10 * s, 8 * s);
    setCol(cr, hex(0x2A1A14, 0.85));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_rectangle(cr, x - 26 * s, y + 110 * s, 52 * s, 14 * s);
  fillLine(cr, hex(0x4A2A1A), hex(0xD8A848), 1.5 * s);
}

// Measured upward from footY: the dish fills 10s, the wax reaches 80s, and the flame runs from 84s
// to 112s.
void candle(cairo_t* cr, double x, double footY, double s, Col wax) {
  cairo_new_path(cr);
  cairo_rectangle(cr, x - 18 * s, footY - 10 * s, 36 * s, 10 * s);
  fillLine(cr, hex(0xC89A3A), hex(0x6A4A14), 1.2);
  cairo_new_path(cr);
  cairo_rectangle(cr, x - 8 * s, footY - 80 * s, 16 * s, 70 * s);
  linearFill(cr, x - 8 * s, 0, x + 8 * s, 0, shade(wax, 0.8), shade(wax, 1.15));
  stroke(cr, shade(wax, 0.5), 1);
  // The glow is laid before the flame so that the flame keeps a sharp edge against it.
  glow(cr, x, footY - 96 * s, 46 * s, hex(0xFFD88A, 0.55));
  cairo_new_path(cr);
  cairo_move_to(cr, x, footY - 112 * s);
  cairo_curve_to(cr, x + 7 * s, footY - 98 * s, x + 6 * s, footY - 86 * s, x, footY - 84 * s);
  cairo_curve_to(cr, x - 6 * s, footY - 86 * s, x - 7 * s, footY - 98 * s, x, footY - 112 * s);
  setCol(cr, hex(0xFFB838));
  cairo_fill(cr);
  fillEllipse(cr, x, footY - 91 * s, 2.5 * s, 5 * s, hex(0xFFF6D8));
}

// The body's centre is 48s below topY. The cord starts 40s above topY and the tassels end 108s
// below it, which is the space the lantern needs.
void lantern(cairo_t* cr, double x, double topY, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, x, topY - 40 * s);
  cairo_line_to(cr, x, topY + 10 * s);
  stroke(cr, hex(0x3A2A20), 2 * s);
  const double cy = topY + 48 * s;
  glow(cr, x, cy, 70 * s, hex(0xFF8A4A, 0.3));
  cairo_new_path(cr);
  ellipse(cr, x, cy, 36 * s, 32 * s);
  // The gradient's inner circle is moved up and to the left of the centre, which makes the body
  // look round and lit from within.
  cairo_pattern_t* g = cairo_pattern_create_radial(x - 8 * s, cy - 6 * s, 4 * s, x, cy, 38 * s);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.45, 0.3);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.7, 0.08, 0.08);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  stroke(cr, hex(0x5A0A0A), 1.2);
  for (int i = -2; i <= 2; ++i) {
    cairo_new_path(cr);
    // The ribs are ellipses of equal height whose half-width grows by 12s a step, like meridians
    // on a globe. The + 1 keeps the middle one from having no width.
    ellipse(cr, x, cy, std::abs(i) * 12 * s + 1, 32 * s);
    stroke(cr, hex(0x8A1414, 0.6), 1);
  }
  for (double yy : {cy - 32 * s, cy + 28 * s}) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 16 * s, yy, 32 * s, 6 * s);
    setCol(cr, hex(0xE0B050));
    cairo_fill(cr);
  }
  for (int i = -3; i <= 3; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, x + i * 3 * s, cy + 34 * s);
    cairo_line_to(cr, x + i * 3.5 * s, cy + 60 * s);
    stroke(cr, hex(0xE0B050), 1.3 * s);
  }
}

void familySeal(cairo_t* cr, double x, double y, double s) {
  // A square seal with a crouching beast for a knob, its red face turned toward us.
  cairo_new_path(cr);
  // The block spans y - 8s to y + 18s. The knob stands on its upper edge and the red strip lies
  // directly under it.
  cairo_rectangle(cr, x - 26 * s, y - 8 * s, 52 * s, 26 * s);
  linearFill(cr, x - 26 * s, 0, x + 26 * s, 0, hex(0x9ACAB0), hex(0x5A9A7E));
  stroke(cr, hex(0x2A4A3A), 1.5);
  cairo_new_path(cr);
  cairo_move_to(cr, x - 20 * s, y - 8 * s);
  cairo_curve_to(cr, x - 22 * s, y - 30 * s, x - 4 * s, y - 40 * s, x + 6 * s, y - 34 * s);
  cairo_curve_to(cr, x + 16 * s, y - 40 * s, x + 24 * s, y - 24 * s, x + 20 * s, y - 8 * s);
  cairo_close_path(cr);
  // The path left by linearFill is the one the next stroke outlines; a new path between them would
  // lose the outline.
  linearFill(cr, x - 20 * s, 0, x + 20 * s, 0, hex(0xA8D8BE), hex(0x6AAA8C));
  stroke(cr, hex(0x2A4A3A), 1.5);
  fillEllipse(cr, x + 8 * s, y - 28 * s, 2 * s, 2 * s, hex(0x2A4A3A));
  cairo_new_path(cr);
  cairo_move_to(cr, x - 12 * s, y - 16 * s);
  cairo_curve_to(cr, x - 4 * s, y - 22 * s, x + 6 * s, y - 20 * s, x + 12 * s, y - 14 * s);
  stroke(cr, hex(0x2A4A3A, 0.6), 1.2);
  cairo_new_path(cr);
  cairo_rectangle(cr, x - 24 * s, y + 18 * s, 48 * s, 6 * s);
  setCol(cr, hex(0xC8322C));
  cairo_fill(cr);
  // Red tassel.
  brush(cr, {{x + 24 * s, y - 2 * s}, {x + 36 * s, y + 10 * s}, {x + 34 * s, y + 30 * s}}, 2 * s,
        2 * s, 5 * s, hex(0xC8322C));
}

// Has a fixed size of 60 by 80, centred on (x, y), so ang turns it about its middle. The title
// slip is on the right and the four binding stitches are on the left edge.
void book(cairo_t* cr, double x, double y, double ang) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, ang);
  cairo_new_path(cr);
  cairo_rectangle(cr, -30, -40, 60, 80);
  fillLine(cr, hex(0x2E4A7A), kInkLine, 1.5);
  cairo_new_path(cr);
  cairo_rectangle(cr, 8, -32, 12, 40);
  setCol(cr, hex(0xF4ECD8));
  cairo_fill(cr);
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, -30, -30 + i * 20);
    cairo_line_to(cr, -22, -30 + i * 20);
    stroke(cr, hex(0xF4ECD8), 1.5);
  }
  cairo_restore(cr);
}

// Lies along its local x axis with the hair at +64 and the red loop at -58, so ang = 0 points the
// tip right. The gradient is set in the rotated frame, so the shading across the shaft turns with
// it.
void writingBrush(cairo_t* cr, double x, double y, double ang) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, ang);
  cairo_new_path(cr);
  cairo_rectangle(cr, -50, -4, 84, 8);
  linearFill(cr, 0, -4, 0, 4, hex(0xD8B878), hex(0x9A7838));
  stroke(cr, hex(0x5A4018), 1);
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, -30 + i * 26, -4);
    cairo_line_to(cr, -30 + i * 26, 4);
    stroke(cr, hex(0x7A5A28), 1.2);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, 34, -5);
  cairo_curve_to(cr, 48, -6, 56, -2, 64, 0);
  cairo_curve_to(cr, 56, 2, 48, 6, 34, 5);
  cairo_close_path(cr);
  setCol(cr, hex(0x1A1614));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, -54, 0, 4, 0, 2 * M_PI);
  stroke(cr, hex(0xC8322C), 1.5);
  cairo_restore(cr);
}

// The bar at -12 divides the frame into a shallow upper deck with one bead on each rod and a
// deeper lower deck with four. Rods are drawn before their beads, so the beads look threaded.
void abacus(cairo_t* cr, double x, double y, double ang) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, ang);
  cairo_new_path(cr);
  cairo_rectangle(cr, -70, -34, 140, 68);
  setCol(cr, hex(0x5A3018));
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, -70, -12);
  cairo_line_to(cr, 70, -12);
  stroke(cr, hex(0x5A3018), 5);
  for (int r = 0; r < 9; ++r) {
    const double rx = -60 + r * 15;
    cairo_new_path(cr);
    cairo_move_to(cr, rx, -32);
    cairo_line_to(cr, rx, 32);
    stroke(cr, hex(0x8A6A3A), 1.2);
    // Fixed arithmetic scatters the beads without an Rng, so the abacus looks the same each time.
    // Rod 0 gives up = 1 and down = 2; rod 1 gives up = 0 and down = 4.
    const int up = (r * 3 + 1) % 2, down = (r * 7 + 2) % 5;
    fillEllipse(cr, rx, up ? -18 : -26, 6.5, 4, hex(0x2A1A12));
    for (int b = 0; b < 4; ++b) {
      // The first `down` beads are pushed up against the bar and the rest lie at the bottom of the
      // frame. With down = 2 the beads sit at -5, 3, 20 and 26, which leaves the visible gap.
      const double by = b < down ? -5 + b * 8 : 8 + b * 6;
      fillEllipse(cr, rx, by, 6.5, 3.6, hex(0x2A1A12));
    }
  }
  cairo_restore(cr);
}

// A round coin seen at a slant, so its height is 0.55 of its width. The square hole is squashed by
// the same factor to lie in the same plane: with r = 11 it is about 6.2 by 3.4.
void coin(cairo_t* cr, double x, double y, double r) {
  cairo_new_path(cr);
  ellipse(cr, x, y, r, r * 0.55);
  linearFill(cr, x - r, y, x + r, y, hex(0xC89A3A), hex(0x8A6420));
  stroke(cr, hex(0x5A3E12), 1.2);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1, 0.55);
  // The rectangle is added while the squash is in force and keeps that shape after the restore,
  // because cairo's saved state does not include the path.
  cairo_rectangle(cr, -r * 0.28, -r * 0.28, r * 0.56, r * 0.56);
  cairo_restore(cr);
  setCol(cr, hex(0x3A2A12));
  cairo_fill(cr);
}

// The cord goes first so that the coins cover it.
void coinString(cairo_t* cr, double x, double y) {
  brush(cr, {{x - 60, y - 20}, {x - 20, y}, {x + 30, y - 6}, {x + 70, y + 16}}, 2, 2, 2,
        hex(0xC8322C));
  // Coins are 18 apart but 22 wide, so each overlaps the one before. The square term is 0 for the
  // middle coin and 8.1 at the ends, which lays the row in a gentle arch.
  for (int i = 0; i < 7; ++i) coin(cr, x - 50 + i * 18, y - 12 + (i - 3) * (i - 3) * 0.9, 11);
}

// A boat shape: the ends rise to y - 18s, the bottom lies at y + 16s, and the upper edge dips to
// about y - 9s. The dome is drawn last and covers the middle of that dip.
void ingot(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - 40 * s, y - 18 * s);
  cairo_curve_to(cr, x - 30 * s, y + 2 * s, x - 20 * s, y + 16 * s, x, y + 16 * s);
  cairo_curve_to(cr, x + 20 * s, y + 16 * s, x + 30 * s, y + 2 * s, x + 40 * s, y - 18 * s);
  cairo_curve_to(cr, x + 20 * s, y - 6 * s, x - 20 * s, y - 6 * s, x - 40 * s, y - 18 * s);
  cairo_close_path(cr);
  linearFill(cr, x, y - 18 * s, x, y + 16 * s, hex(0xF4F2EE), hex(0x9A9A9E));
  stroke(cr, hex(0x4A4A50), 1.3);
  fillEllipse(cr, x, y - 8 * s, 16 * s, 9 * s, hex(0xDADAE0));
  fillEllipse(cr, x - 4 * s, y - 11 * s, 6 * s, 3 * s, hex(0xFFFFFF, 0.8));
}

// The blade points along +x and the handle reaches back to -88, so (x, y) lies within the blade
// and ang turns the sword about that point.
void woodenSword(cairo_t* cr, double x, double y, double ang) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, ang);
  cairo_new_path(cr);
  cairo_move_to(cr, -60, -5);
  cairo_line_to(cr, 40, -5);
  cairo_line_to(cr, 52, 0);
  cairo_line_to(cr, 40, 5);
  cairo_line_to(cr, -60, 5);
  cairo_close_path(cr);
  fillLine(cr, hex(0xC89A5A), hex(0x5A3A18), 1.3);
  cairo_new_path(cr);
  cairo_rectangle(cr, -64, -12, 6, 24);
  fillLine(cr, hex(0x7A4A20), hex(0x3A2010), 1.2);
  cairo_new_path(cr);
  cairo_rectangle(cr, -88, -3.5, 24, 7);
  fillLine(cr, hex(0x3A2A20), hex(0x1A1010), 1);
  brush(cr, {{-88, 0}, {-98, 10}, {-96, 22}}, 2, 2, 4, hex(0xC8322C));
  cairo_restore(cr);
}

// awake chooses the whole pose. Awake, the child sits with its head at (x, y) and its body below;
// asleep, it lies wrapped, with the head 66s left and 8s down. The head is drawn after the body in
// both cases.
void baby(cairo_t* cr, double x, double y, double s, bool awake) {
  const Col skin = hex(0xF8DEC8), ink = hex(0x3B2A20);
  if (awake) {
    // Sitting up: round body in a red bib, arms reaching forward.
    fillEllipse(cr, x, y + 40 * s, 40 * s, 34 * s, skin);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 26 * s, y + 18 * s);
    cairo_line_to(cr, x + 26 * s, y + 18 * s);
    cairo_curve_to(cr, x + 30 * s, y + 50 * s, x + 14 * s, y + 70 * s, x, y + 72 * s);
    cairo_curve_to(cr, x - 14 * s, y + 70 * s, x - 30 * s, y + 50 * s, x - 26 * s, y + 18 * s);
    fillLine(cr, hex(0xD8302C), hex(0x7A1010), 1.5);
    blossom(cr, x, y + 42 * s, 8 * s, 0, hex(0xF2C84A), hex(0xD8302C));
    // Each arm is brushed twice along the same points, first in ink and then 3s narrower in skin,
    // so the ink left showing becomes the outline. The skin pass has to come second.
    brush(cr, {{x + 24 * s, y + 26 * s}, {x + 50 * s, y + 10 * s}, {x + 70 * s, y - 10 * s}},
          13 * s, 11 * s, 9 * s, ink);
    brush(cr, {{x + 24 * s, y + 26 * s}, {x + 50 * s, y + 10 * s}, {x + 70 * s, y - 10 * s}},
          10 * s, 8 * s, 6 * s, skin);
    brush(cr, {{x - 24 * s, y + 26 * s}, {x - 44 * s, y + 40 * s}, {x - 40 * s, y + 60 * s}},
          13 * s, 11 * s, 9 * s, ink);
    brush(cr, {{x - 24 * s, y + 26 * s}, {x - 44 * s, y + 40 * s}, {x - 40 * s, y + 60 * s}},
          10 * s, 8 * s, 6 * s, skin);
  } else {
    // Swaddled in red cloth with a golden border.
    cairo_new_path(cr);
    ellipse(cr, x, y + 40 * s, 110 * s, 46 * s);
    fillLine(cr, hex(0xD8302C), hex(0x7A1010), 2);
    cairo_new_path(cr);
    ellipse(cr, x, y + 40 * s, 96 * s, 36 * s);
    stroke(cr, hex(0xF2C84A), 3 * s);
    for (int i = -2; i <= 2; ++i)
      blossom(cr, x + i * 32 * s, y + 52 * s, 7 * s, i, hex(0xF2C84A), hex(0xD8302C));
    cairo_new_path(cr);
    cairo_move_to(cr, x - 110 * s, y + 40 * s);
    // A corner of the cloth folded up beside the head. The path is not closed, so the fill joins
    // its ends but the outline leaves the bottom edge undrawn.
    cairo_curve_to(cr, x - 60 * s, y + 10 * s, x - 50 * s, y - 20 * s, x - 70 * s, y - 30 * s);
    cairo_curve_to(cr, x - 40 * s, y - 20 * s, x - 20 * s, y, x - 30 * s, y + 40 * s);
    fillLine(cr, hex(0xE8463E), hex(0x7A1010), 1.5);
  }
  // Head.
  const double hy = awake ? y : y + 8 * s, hx = awake ? x : x - 66 * s;
  cairo_new_path(cr);
  ellipse(cr, hx, hy, 30 * s, 28 * s);
  fillLine(cr, skin, ink, 2);
  glow(cr, hx - 16 * s, hy + 8 * s, 9 * s, hex(0xF09A94, 0.5));
  glow(cr, hx + 16 * s, hy + 8 * s, 9 * s, hex(0xF09A94, 0.5));
  if (awake) {
    fillEllipse(cr, hx - 10 * s, hy, 3.5 * s, 4 * s, ink);
    fillEllipse(cr, hx + 10 * s, hy, 3.5 * s, 4 * s, ink);
    fillEllipse(cr, hx - 9 * s, hy - 1.5 * s, 1.2 * s, 1.2 * s, hex(0xFFFFFF));
    fillEllipse(cr, hx + 11 * s, hy - 1.5 * s, 1.2 * s, 1.2 * s, hex(0xFFFFFF));
    cairo_new_path(cr);
    cairo_arc(cr, hx, hy + 10 * s, 6 * s, 0.2, M_PI - 0.2);
    stroke(cr, ink, 1.8);
    // A single tuft on top.
    brush(cr, {{hx, hy - 26 * s}, {hx + 4 * s, hy - 36 * s}, {hx + 10 * s, hy - 38 * s}}, 5 * s,
          3 * s, 1, ink);
  } else {
    for (double side : {-1.0, 1.0}) {
      cairo_new_path(cr);
      // With y pointing down, 0.3 to pi - 0.3 is the lower part of the circle, so the closed lids
      // curve downward.
      cairo_arc(cr, hx + side * 10 * s, hy - 2 * s, 5 * s, 0.3, M_PI - 0.3);
      stroke(cr, ink, 1.8);
    }
    cairo_new_path(cr);
    cairo_arc(cr, hx, hy + 10 * s, 3 * s, 0.2, M_PI - 0.2);
    stroke(cr, ink, 1.5);
    // The cloth's hood around the head.
    cairo_new_path(cr);
    // Runs from just left of the chin, over the top of the head, to just right of the chin,
    // leaving 18 degrees open below.
    cairo_arc(cr, hx, hy, 36 * s, M_PI * 0.55, M_PI * 2.45);
    stroke(cr, hex(0xD8302C), 8 * s);
  }
}

void foldingScreen(Canvas& cv, bool plum) {
  cairo_t* cr = cv.cr();
  // Fixed seeds, one for each design, make each screen come out the same on every call.
  Rng rng(plum ? 81 : 82);
  // The layout is fixed: four panels of 130 by 300 starting at (60, 30), so the screen ends at
  // (580, 330) whatever the canvas size.
  const double x0 = 60, y0 = 30, pw = 130, ph = 300;
  for (int i = 0; i < 4; ++i) {
    const double x = x0 + i * pw;
    cairo_new_path(cr);
    cairo_rectangle(cr, x, y0, pw, ph);
    setCol(cr, hex(0xF4ECD8));
    cairo_fill_preserve(cr);
    stroke(cr, hex(0x5A2A1A), 8);
  }
  // The picture runs across all four panels and must not spill over the frame. The clip is set in
  // by 4, half the width of the 8-unit frame stroke, and the save and restore keep it from
  // affecting later drawing.
  cairo_save(cr);
  cairo_rectangle(cr, x0 + 4, y0 + 4, pw * 4 - 8, ph - 8);
  cairo_clip(cr);
  // Three misty ranges from far to near: each one starts 0.12 of the height lower and is more
  // opaque, from 0.25 to 0.55.
  for (int k = 0; k < 3; ++k) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0 + ph);
    for (double x = x0; x <= x0 + pw * 4; x += 6)
      cairo_line_to(cr, x,
                    y0 + ph * (0.55 + k * 0.12) - 60 * std::pow(fbm(x * 0.01, k, 90 + k, 4), 2));
    cairo_line_to(cr, x0 + pw * 4, y0 + ph);
    cairo_close_path(cr);
    setCol(cr, hex(0x8A9A9A, 0.25 + k * 0.15));
    cairo_fill(cr);
  }
  // branch() fills this list, and the blossoms wait until it returns so that they lie on top of
  // the finished wood.
  std::vector<Pt> tips;
  if (plum) {
    branch(cr, rng, x0 + pw * 4, y0 + 40, 2.6, 220, 9, 3, hex(0x3A2A20), &tips);
    for (const Pt& t : tips) blossom(cr, t.x, t.y, 7, t.x, hex(0xF0A0B0), hex(0xC8404A));
  } else {
    for (int k = 0; k < 5; ++k)
      bamboo(cr, rng, x0 + 330 + k * 34, y0 + ph, 260 - k * 20, hex(0x4A6A4A, 0.9));
  }
  cairo_restore(cr);
  // The folds come after the painting, which would otherwise run over them, and after the restore,
  // so the clip no longer applies.
  for (int i = 1; i < 4; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0 + i * pw, y0);
    cairo_line_to(cr, x0 + i * pw, y0 + ph);
    stroke(cr, hex(0x5A2A1A), 6);
  }
}

void hairpinLarge(cairo_t* cr, double x, double y, double ang, double s) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, ang);
  cairo_scale(cr, s, s);
  glow(cr, 0, 0, 40, hex(0xFFE8A0, 0.5));
  cairo_new_path(cr);
  cairo_move_to(cr, -6, 0);
  cairo_line_to(cr, 60, 0);
  stroke(cr, hex(0x7A5520), 4);
  cairo_new_path(cr);
  cairo_move_to(cr, -6, 0);
  cairo_line_to(cr, 60, 0);
  stroke(cr, hex(0xE8B64C), 2.4);
  blossom(cr, -8, 0, 12, 0.3, hex(0xE8B64C), hex(0xC8322C));
  for (int k = -1; k <= 1; ++k) {
    cairo_new_path(cr);
    cairo_move_to(cr, -8 + k * 6, 6);
    // The middle pendant ends at 22 and the outer two at 26; each bead is centred 3 below its own
    // thread.
    cairo_line_to(cr, -8 + k * 7, 22 + std::abs(k) * 4);
    stroke(cr, hex(0xE8B64C), 1.2);
    fillEllipse(cr, -8 + k * 7, 25 + std::abs(k) * 4, 3, 3, hex(0xF7F2EA));
  }
  cairo_restore(cr);
}

// Works in a scaled frame, so the outline, pin and cords thin out with the cap when trayWithGifts
// draws it at 0.6. The gold band goes on after the crown to cover its lower edge.
void capOfAge(cairo_t* cr, double x, double y, double s) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  glow(cr, 0, 0, 44, hex(0xFFE8A0, 0.45));
  cairo_new_path(cr);
  cairo_move_to(cr, -20, 10);
  cairo_line_to(cr, -16, -14);
  cairo_curve_to(cr, -8, -22, 8, -22, 16, -14);
  cairo_line_to(cr, 20, 10);
  cairo_close_path(cr);
  fillLine(cr, hex(0x1E1C22), hex(0x0A0A0C), 1.5);
  cairo_new_path(cr);
  cairo_rectangle(cr, -22, 6, 44, 6);
  setCol(cr, hex(0xE8B64C));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, -36, -4);
  cairo_line_to(cr, 36, -4);
  stroke(cr, hex(0xE8B64C), 2.5);
  brush(cr, {{-22, 10}, {-28, 26}, {-24, 42}}, 2, 2, 2, hex(0xC8322C));
  brush(cr, {{22, 10}, {28, 26}, {24, 42}}, 2, 2, 2, hex(0xC8322C));
  cairo_restore(cr);
}

// The tray and its red lining come first, and the lining is raised by 4 to suggest depth. The flag
// picks what lies on it: three hairpins, or the cap with a single pin.
void trayWithGifts(cairo_t* cr, double x, double y, bool hairpins) {
  cairo_new_path(cr);
  ellipse(cr, x, y, 60, 16);
  fillLine(cr, hex(0x7A1A16), hex(0x3A0A08), 1.5);
  cairo_new_path(cr);
  ellipse(cr, x, y - 4, 52, 12);
  setCol(cr, hex(0xD8302C));
  cairo_fill(cr);
  if (hairpins) {
    for (int k = -1; k <= 1; ++k) {
      cairo_new_path(cr);
      cairo_move_to(cr, x - 34 + k * 4, y - 6 + k * 3);
      cairo_line_to(cr, x + 30 + k * 4, y - 10 + k * 3);
      stroke(cr, hex(0xE8B64C), 2);
      // The middle pin, k = 0, gets a green flower between two gold ones.
      blossom(cr, x - 36 + k * 4, y - 6 + k * 3, 5, k, k == 0 ? hex(0x74BFA0) : hex(0xE8B64C),
              hex(0xC8322C));
    }
  } else {
    // At 0.6 the cap's cords end about 7 below y, still within the tray's half-height of 16.
    capOfAge(cr, x - 14, y - 18, 0.6);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 10, y - 6);
    cairo_line_to(cr, x + 46, y - 12);
    stroke(cr, hex(0xE8B64C), 2.5);
  }
}

// Draws two rules 16 and 24 in from the edge. For 640 by 400 the outer frame is 608 by 368 and the
// inner one 592 by 352.
void paperCutBorder(cairo_t* cr, double w, double h, Col c) {
  const double m = 16;
  cairo_new_path(cr);
  cairo_rectangle(cr, m, m, w - 2 * m, h - 2 * m);
  stroke(cr, c, 3);
  cairo_new_path(cr);
  cairo_rectangle(cr, m + 8, m + 8, w - 2 * m - 16, h - 2 * m - 16);
  stroke(cr, c, 1.2);
  // Key-fret corners.
  for (int cx = 0; cx < 2; ++cx)
    for (int cy = 0; cy < 2; ++cy) {
      cairo_save(cr);
      cairo_translate(cr, cx ? w - m : m, cy ? h - m : m);
      // One corner motif serves all four: the origin moves to the corner and a scale of -1 mirrors
      // the axes so that the pattern always grows inward. Mirroring does not change the line
      // width.
      cairo_scale(cr, cx ? -1 : 1, cy ? -1 : 1);
      cairo_new_path(cr);
      cairo_move_to(cr, 0, 40);
      cairo_line_to(cr, 28, 40);
      cairo_line_to(cr, 28, 16);
      cairo_line_to(cr, 16, 16);
      cairo_line_to(cr, 16, 28);
      stroke(cr, c, 3);
      cairo_new_path(cr);
      cairo_move_to(cr, 40, 0);
      cairo_line_to(cr, 40, 28);
      stroke(cr, c, 3);
      cairo_restore(cr);
    }
}

void doubleHappiness(cairo_t* cr, double x, double y, double size, Col c, Col rim) {
  // The double-happiness sign built from strokes: two "joy" glyphs side by side sharing their
  // horizontal bars.
  const double u = size / 20;
  cairo_save(cr);
  cairo_translate(cr, x - 10 * u, y - 10 * u);
  // All the bars of both glyphs go into one path. They are wound the same way, so under cairo's
  // default fill rule their overlaps stay solid.
  cairo_new_path(cr);
  for (int g = 0; g < 2; ++g) {
    const double ox = g * 10.2 * u;
    // Top cross.
    cairo_rectangle(cr, ox + 4.3 * u, 0, 1.4 * u, 3.4 * u);
    cairo_rectangle(cr, ox + 1.2 * u, 1.6 * u, 7.6 * u, 1.2 * u);
    // First mouth.
    cairo_rectangle(cr, ox + 2.2 * u, 3.6 * u, 5.6 * u, 1.1 * u);
    cairo_rectangle(cr, ox + 2.2 * u, 3.6 * u, 1.1 * u, 3.3 * u);
    cairo_rectangle(cr, ox + 6.7 * u, 3.6 * u, 1.1 * u, 3.3 * u);
    cairo_rectangle(cr, ox + 2.2 * u, 5.8 * u, 5.6 * u, 1.1 * u);
    // Two little feet and the long bar.
    cairo_rectangle(cr, ox + 3.0 * u, 7.4 * u, 1.1 * u, 1.4 * u);
    cairo_rectangle(cr, ox + 5.9 * u, 7.4 * u, 1.1 * u, 1.4 * u);
    cairo_rectangle(cr, ox + 0.2 * u, 8.8 * u, 9.6 * u, 1.3 * u);
    // Second mouth.
    cairo_rectangle(cr, ox + 2.0 * u, 11.2 * u, 6.0 * u, 1.2 * u);
    cairo_rectangle(cr, ox + 2.0 * u, 11.2 * u, 1.2 * u, 7.6 * u);
    cairo_rectangle(cr, ox + 6.8 * u, 11.2 * u, 1.2 * u, 7.6 * u);
    cairo_rectangle(cr, ox + 2.0 * u, 17.6 * u, 6.0 * u, 1.2 * u);
    cairo_rectangle(cr, ox + 3.6 * u, 13.6 * u, 2.8 * u, 2.4 * u);
  }
  // The rim must be stroked before the fill. It outlines every single bar, including edges that
  // lie inside another one, and the fill then hides those and the inner half of the line, leaving
  // 0.3u of rim outside. The long bars of the two glyphs are 0.6u apart, so their rims meet.
  setCol(cr, rim);
  cairo_set_line_width(cr, u * 0.6);
  cairo_stroke_preserve(cr);
  setCol(cr, c);
  cairo_fill(cr);
  cairo_restore(cr);
}

// An open book with its spine at x: each page is 150 wide and reaches from 100 above y to 110
// below. The writing is random dashes, so the number of Rng draws varies with their lengths.
void ledger(cairo_t* cr, double x, double y, Rng& rng) {
  for (int side = 0; side < 2; ++side) {
    const double px = side ? x : x - 150;
    cairo_new_path(cr);
    cairo_move_to(cr, px, y - 100);
    cairo_line_to(cr, px + 150, y - 100 + (side ? 6 : -6) * 0);
    cairo_line_to(cr, px + 150, y + 110);
    cairo_line_to(cr, px, y + 110);
    cairo_close_path(cr);
    fillLine(cr, hex(0xF6EEDA), hex(0x8A7A5A), 1.2);
    for (int col = 0; col < 8; ++col) {
      const double cx = px + 14 + col * 17;
      cairo_new_path(cr);
      cairo_move_to(cr, cx + 8, y - 90);
      cairo_line_to(cr, cx + 8, y + 100);
      stroke(cr, hex(0xC8322C, 0.35), 0.8);
      double cy = y - 86;
      // Each turn moves down by at least 7, so the loop ends. A dash starts above y + 90 and is at
      // most 9 long, so it stays on the page, which ends at y + 110.
      while (cy < y + 90) {
        const double len = rng.range(4, 9);
        cairo_new_path(cr);
        cairo_move_to(cr, cx + rng.range(-1, 1), cy);
        cairo_line_to(cr, cx + rng.range(-1, 1), cy + len);
        stroke(cr, hex(0x2A2220, 0.85), rng.range(1.4, 2.6));
        cy += len + rng.range(3, 7);
      }
    }
  }
  // The spine is drawn after both pages so that it covers the edges where they meet.
  cairo_new_path(cr);
  cairo_move_to(cr, x, y - 100);
  cairo_line_to(cr, x, y + 110);
  stroke(cr, hex(0x8A7A5A), 2);
}

void inkStone(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  // The stone is 88 by 60 around (x, y). The dark well sits slightly off centre, and a faint
  // highlight over its edge makes the ink look wet.
  roundRect(cr, x - 44, y - 30, 88, 60, 10);
  fillLine(cr, hex(0x3A3A40), hex(0x1A1A1E), 1.5);
  cairo_new_path(cr);
  ellipse(cr, x + 6, y + 2, 28, 18);
  setCol(cr, hex(0x0E0E12));
  cairo_fill(cr);
  fillEllipse(cr, x - 2, y - 4, 8, 3, hex(0xFFFFFF, 0.15));
}

// The silk has a fixed size of 440 by 200 centred on (x, y), but the rollers and their knobs reach
// beyond it, so the caller has to leave room on all sides.
void edict(cairo_t* cr, double x, double y, Rng& rng) {
  const double w = 440, h = 200;
  // Silk in imperial yellow with a cloud-and-dragon border.
  cairo_new_path(cr);
  cairo_rectangle(cr, x - w / 2, y - h / 2, w, h);
  linearFill(cr, 0, y - h / 2, 0, y + h / 2, hex(0xF8DC7A), hex(0xE8B848));
  stroke(cr, hex(0x8A5A14), 2);
  cairo_new_path(cr);
  cairo_rectangle(cr, x - w / 2 + 14, y - h / 2 + 14, w - 28, h - 28);
  stroke(cr, hex(0xB8802A), 1.5);
  for (int i = 0; i < 10; ++i) {
    // Places the ten clouds at the middle of ten equal parts, from 5 to 95 percent of the inner
    // width, so none falls on a corner.
    const double t = (i + 0.5) / 10;
    cloud(cr, x - w / 2 + 14 + t * (w - 28), y - h / 2 + 8, 5, hex(0xF8DC7A), hex(0xB8802A));
    cloud(cr, x - w / 2 + 14 + t * (w - 28), y + h / 2 - 8, 5, hex(0xF8DC7A), hex(0xB8802A));
  }
  // Columns of writing read top to bottom, right to left.
  for (int col = 0; col < 12; ++col) {
    // Columns step left by 26, from x + 170 to x - 116. The seal ends at x - 128, so even the
    // cross strokes, which reach 5 further left, do not touch it.
    const double cx = x + w / 2 - 50 - col * 26;
    double cy = y - h / 2 + 30;
    while (cy < y + h / 2 - 34) {
      const double len = rng.range(4, 10);
      cairo_new_path(cr);
      cairo_move_to(cr, cx + rng.range(-2, 2), cy);
      cairo_line_to(cr, cx + rng.range(-2, 2), cy + len);
      stroke(cr, hex(0x2A1A10, 0.85), rng.range(1.6, 3.0));
      // In about four of ten marks a bar crosses the middle of the dash, which makes the column
      // read as characters and not as a broken line.
      if (rng.chance(0.4)) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - 5, cy + len / 2);
        cairo_line_to(cr, cx + 5, cy + len / 2);
        stroke(cr, hex(0x2A1A10, 0.85), 1.6);
      }
      cy += len + rng.range(4, 8);
    }
  }
  // The imperial seal in red.
  cairo_new_path(cr);
  cairo_rectangle(cr, x - w / 2 + 40, y + 10, 52, 52);
  setCol(cr, hex(0xC8201E, 0.9));
  cairo_fill(cr);
  for (int k = 0; k < 4; ++k) {
    cairo_new_path(cr);
    // k % 2 gives the column and the whole-number division k / 2 the row, so k = 0 to 3 fills a
    // grid of two by two.
    cairo_rectangle(cr, x - w / 2 + 46 + (k % 2) * 22, y + 16 + (k / 2) * 22, 18, 18);
    stroke(cr, hex(0xF8DC7A, 0.9), 2);
  }
  // Rollers at both ends.
  for (double side : {-1.0, 1.0}) {
    // The roller is 18 wide and centred 8 beyond the silk, so it overlaps the edge by 1 and leaves
    // no gap.
    const double rx = x + side * (w / 2 + 8);
    cairo_new_path(cr);
    roundRect(cr, rx - 9, y - h / 2 - 14, 18, h + 28, 8);
    linearFill(cr, rx - 9, 0, rx + 9, 0, hex(0x3A2010), hex(0x7A4A24));
    stroke(cr, hex(0x1A0A04), 1.2);
    fillEllipse(cr, rx, y - h / 2 - 16, 10, 6, hex(0x74BFA0));
    fillEllipse(cr, rx, y + h / 2 + 16, 10, 6, hex(0x74BFA0));
  }
}

// The side wings reach from 28 to 96 on either side. They are drawn before the crown, whose edge
// at that height lies at about 30, so their inner ends are tucked under it.
void officialHat(cairo_t* cr, double x, double y, double s) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  const Col black = hex(0x1E1C22);
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    ellipse(cr, side * 62, -8, 34, 9);
    fillLine(cr, black, hex(0x4A4852), 1.2);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, -34, 20);
  cairo_line_to(cr, -30, -10);
  cairo_curve_to(cr, -30, -24, -18, -26, -14, -22);
  cairo_curve_to(cr, -10, -40, 10, -40, 14, -22);
  cairo_curve_to(cr, 18, -26, 30, -24, 30, -10);
  cairo_line_to(cr, 34, 20);
  cairo_close_path(cr);
  fillLine(cr, black, hex(0x4A4852), 1.4);
  cairo_new_path(cr);
  cairo_move_to(cr, -32, 4);
  cairo_line_to(cr, 32, 4);
  stroke(cr, hex(0x4A4852), 1.2);
  cairo_restore(cr);
}

// count is cut to a whole number, so 12.9 draws 12 figures and anything below 1 draws none.
// Figures spread over a width of 640, whatever the surface.
void army(cairo_t* cr, Rng& rng, double ridgeY, double count) {
  const Col ink = hex(0x140C0A);
  for (int i = 0; i < static_cast<int>(count); ++i) {
    const double x = rng.range(0, 640), y = ridgeY + rng.range(-10, 60);
    // Size follows height on the page: a figure 10 above the ridge line gets a scale of about
    // 0.42, and one 60 below it gets 1.0, so lower figures look nearer.
    const double s = 0.5 + (y - ridgeY) / 120;
    fillEllipse(cr, x, y - 22 * s, 4 * s, 4 * s, ink);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 6 * s, y);
    cairo_line_to(cr, x - 3 * s, y - 18 * s);
    cairo_line_to(cr, x + 3 * s, y - 18 * s);
    cairo_line_to(cr, x + 6 * s, y);
    cairo_close_path(cr);
    setCol(cr, ink);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 5 * s, y - 4 * s);
    cairo_line_to(cr, x + 9 * s + rng.range(-3, 3), y - 58 * s);
    stroke(cr, ink, 1.2 * s);
    // About one spear in seven carries a pennant. Its colour is drawn from the Rng just for those
    // figures, so a change to this chance also moves all the figures that follow.
    if (rng.chance(0.15)) {
      cairo_new_path(cr);
      const double fx = x + 9 * s, fy = y - 58 * s;
      cairo_move_to(cr, fx, fy);
      cairo_curve_to(cr, fx + 10 * s, fy + 2 * s, fx + 16 * s, fy - 4 * s, fx + 24 * s, fy);
      cairo_line_to(cr, fx + 22 * s, fy + 12 * s);
      cairo_curve_to(cr, fx + 14 * s, fy + 10 * s, fx + 8 * s, fy + 16 * s, fx, fy + 14 * s);
      cairo_close_path(cr);
      setCol(cr, rng.chance(0.5) ? hex(0xA8201C) : ink);
      cairo_fill(cr);
    }
  }
}

// The origin is near the top of the pole, whose foot is 220s below it. The cloth flies to the
// right, out to 110s.
void banner(cairo_t* cr, double x, double y, double s, Col c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, -20);
  cairo_line_to(cr, 0, 220);
  stroke(cr, hex(0x2A1A10), 4);
  fillEllipse(cr, 0, -22, 4, 6, hex(0xE8B64C));
  cairo_new_path(cr);
  cairo_move_to(cr, 2, -10);
  cairo_curve_to(cr, 40, -20, 70, 0, 110, -12);
  cairo_curve_to(cr, 100, 20, 104, 50, 96, 80);
  cairo_curve_to(cr, 60, 88, 40, 70, 2, 80);
  cairo_close_path(cr);
  // The cloth is darker beside the pole and reaches the full colour c at its free end, as if the
  // folds were shaded.
  linearFill(cr, 0, 0, 110, 0, shade(c, 0.8), c);
  stroke(cr, shade(c, 0.4), 1.5);
  // A ring emblem and the ragged trailing edge.
  cairo_new_path(cr);
  cairo_arc(cr, 52, 34, 22, 0, 2 * M_PI);
  stroke(cr, hex(0xE8B64C), 3);
  cairo_new_path(cr);
  cairo_arc(cr, 52, 34, 12, 0, 2 * M_PI);
  setCol(cr, hex(0xE8B64C));
  cairo_fill(cr);
  cairo_restore(cr);
}

// The sticks and their smoke are drawn before the bowl, so the rim covers their lower ends and
// they seem to stand in the ash.
void incenseBurner(cairo_t* cr, double x, double y, double s, Rng& rng) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  for (int k = 0; k < 3; ++k) {
    const double sx = (k - 1) * 10;
    // Each wisp starts at the glowing tip at -40 and climbs six steps of 26 to -196. Adding k to
    // the phase makes the three wisps sway differently, and the jitter adds six Rng draws for
    // each.
    std::vector<Pt> pts{{sx, -40}};
    for (int i = 1; i < 7; ++i)
      pts.push_back({sx + std::sin(i * 0.9 + k) * 10 + rng.range(-3, 3), -40.0 - i * 26});
    brush(cr, pts, 2.5, 3.5, 0.5, hex(0xE8E4DC, 0.45));
    cairo_new_path(cr);
    cairo_move_to(cr, sx, -10);
    cairo_line_to(cr, sx, -40);
    stroke(cr, hex(0xA8401C), 2);
    fillEllipse(cr, sx, -40, 2, 2, hex(0xFF8A2A));
  }
  cairo_new_path(cr);
  cairo_move_to(cr, -40, -14);
  cairo_curve_to(cr, -40, 20, 40, 20, 40, -14);
  cairo_close_path(cr);
  linearFill(cr, -40, 0, 40, 0, hex(0x8A6424), hex(0xD8A848));
  stroke(cr, hex(0x3A2A10), 1.5);
  cairo_new_path(cr);
  // The rim is slightly wider than the bowl, 42 against 40, and hides the straight line that
  // closes the bowl's top.
  ellipse(cr, 0, -14, 42, 7);
  fillLine(cr, hex(0xC8983A), hex(0x3A2A10), 1.5);
  for (double side : {-1.0, 1.0}) {
    cairo_new_path(cr);
    cairo_move_to(cr, side * 20, 8);
    cairo_line_to(cr, side * 26, 30);
    stroke(cr, hex(0x6A4A18), 5);
  }
  cairo_restore(cr);
}

}  // namespace qq::art
