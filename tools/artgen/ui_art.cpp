// The big screens (hall, title, opening, end, agreement), the clan emblems and the interface
// skin. Border widths of the stretchable frames are listed in README.md beside this file.
#include <cmath>
#include <string>

#include "game/face_table.h"
#include "jobs.h"
#include "paint.h"
#include "scene_parts.h"

namespace qq::art {
namespace {

// The coordinates in the screen functions are written for this size, with 640 as the middle column
// and 720 as the bottom edge, so changing these two numbers alone would not rescale the pictures.
constexpr int kScreenW = 1280, kScreenH = 720;

const Col kPaper = hex(0xF3EAD6);
// The same red is written out again as 0xB8262A in agreementScreen, panelSkin and buttonSkin, so a
// new value here does not reach those lines.
const Col kSealRed = hex(0xB8262A);
const Col kCream = hex(0xF6EDD8);
const Col kLacquer = hex(0x5A1E16);
const Col kGilt = hex(0xD8A848);

// Strokes the current path and clears it, so a shape that needs both must be filled first with
// cairo_fill_preserve. The width is measured under the transform in force at the call: inside a
// scaled block the line scales too. The colour and width stay set on the context afterwards.
void stroke(cairo_t* cr, Col c, double w) {
  setCol(cr, c);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}

// --------------------------------------------------------------------------------------------
// Screens.

void ancestralHall(Canvas& cv) {
  cairo_t* cr = cv.cr();
  // The seed comes from a fixed name, not the clock, so the random details repeat from run to run.
  // Here the incense burner takes the generator.
  Rng rng(hashName("citang"));
  hallInterior(cv, hex(0x6A2E22), hex(0x2E120C));
  // Yellow drapes at the top corners.
  for (double side : {0.0, 1.0}) {
    cairo_save(cr);
    if (side > 0) {
      // Mirrors the right-hand drape: with the origin moved to the right edge and x negated, the
      // point at x = 300 lands at 980. The restore at the end of the pass keeps the plaque and
      // everything after it from being mirrored too.
      cairo_translate(cr, kScreenW, 0);
      cairo_scale(cr, -1, 1);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 50);
    cairo_line_to(cr, 300, 50);
    cairo_curve_to(cr, 220, 110, 120, 200, 110, 420);
    cairo_curve_to(cr, 80, 300, 40, 200, 0, 170);
    cairo_close_path(cr);
    setCol(cr, hex(0xD8A040));
    cairo_fill_preserve(cr);
    stroke(cr, hex(0x7A5018), 2);
    for (int k = 1; k < 5; ++k) {
      cairo_new_path(cr);
      cairo_move_to(cr, k * 56, 50);
      // Folds start at x = 56, 112, 168 and 224 and lengthen with k: the first ends at (86, 240),
      // the last at (104, 360), gathering toward the drape's tip at (110, 420).
      cairo_curve_to(cr, k * 44, 120, k * 30 + 40, 220, 110 - (5 - k) * 6, 400 - (5 - k) * 40);
      stroke(cr, hex(0xA8701E, 0.5), 1.5);
    }
    cairo_restore(cr);
  }
  // The plaque above the shrine.
  cairo_new_path(cr);
  roundRect(cr, 440, 64, 400, 86, 6);
  setCol(cr, hex(0x1A100C));
  cairo_fill_preserve(cr);
  stroke(cr, kGilt, 6);
  cairo_new_path(cr);
  roundRect(cr, 454, 76, 372, 62, 4);
  stroke(cr, kGilt, 1.5);
  for (int i = 0; i < 4; ++i) cloud(cr, 500 + i * 93, 110, 14, hex(0x1A100C), kGilt);
  // Tiers of tablets.
  for (int tier = 0; tier < 3; ++tier) {
    // The rows hold 7, 5 and 3 tablets at y = 180, 250 and 320. The count is a double so that
    // (count - 1) / 2 centres a row without integer division: seven tablets run from x = 370 to
    // 910 on a shelf from 305 to 975.
    const double y = 180 + tier * 70, count = 7 - tier * 2;
    cairo_new_path(cr);
    cairo_rectangle(cr, 640 - count * 45 - 20, y + 96, count * 90 + 40, 14);
    setCol(cr, hex(0x3A1A10));
    cairo_fill(cr);
    for (int i = 0; i < static_cast<int>(count); ++i)
      tablet(cr, 640 + (i - (count - 1) / 2) * 90, y, 0.75);
  }
  candle(cr, 380, 432, 1.3, hex(0xC8322C));
  candle(cr, 900, 432, 1.3, hex(0xC8322C));
  incenseBurner(cr, 640, 430, 1.4, rng);
  lantern(cr, 150, 60, 1.2);
  lantern(cr, 1130, 60, 1.2);
  // The glow tints everything drawn so far, and the grain goes over that, so both must stay after
  // the furniture.
  glow(cr, 640, 360, 520, hex(0xFFC070, 0.12));
  paperGrain(cv, 201, 0.04);
}

void titleScreen(Canvas& cv) {
  cairo_t* cr = cv.cr();
  Rng rng(hashName("title"));
  sky(cv, hex(0xF6EEDC), hex(0xEED9B4));
  glow(cr, 900, 250, 260, hex(0xFFE8C0, 0.8));
  fillEllipse(cr, 900, 250, 70, 70, hex(0xE0503A, 0.85));
  // Painted from far to near: each ridge is darker and more opaque than the one before (0.5, 0.7,
  // 0.9), and a band of mist lies between one ridge and the next. Reordering these calls would let
  // far hills cover near ones.
  hills(cv, 430, 150, 0.0035, hex(0x9AAAAA, 0.5), 301);
  mist(cv, 420, 60, hex(0xF4EDDD, 0.8));
  hills(cv, 500, 120, 0.005, hex(0x6E8682, 0.7), 302);
  mist(cv, 500, 50, hex(0xF4EDDD, 0.7));
  hills(cv, 600, 90, 0.007, hex(0x3E524E, 0.9), 303);
  // A pagoda on the middle ridge.
  const double px = 330, py = 470;
  for (int i = 0; i < 5; ++i) {
    // Five storeys narrow from 34 to 14 wide and rise 24 at a time, from y = 470 to 374. A wall is
    // 18 high and its roof spans y - 14 to y - 26, so the roof closes the gap and reaches 2 units
    // into the storey above.
    const double w = 34 - i * 5, y = py - i * 24;
    cairo_new_path(cr);
    cairo_rectangle(cr, px - w * 0.5, y - 18, w, 18);
    setCol(cr, hex(0x3A2A22, 0.85));
    cairo_fill(cr);
    // The roof keeps the colour set for the wall, since cairo_fill clears the path but leaves the
    // source in place.
    cairo_new_path(cr);
    cairo_move_to(cr, px - w - 8, y - 14);
    cairo_curve_to(cr, px - w * 0.5, y - 20, px + w * 0.5, y - 20, px + w + 8, y - 14);
    cairo_line_to(cr, px + w * 0.4, y - 26);
    cairo_line_to(cr, px - w * 0.4, y - 26);
    cairo_close_path(cr);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  // The top storey stands at y = 374 and its roof ends at 348, so a spire starting at 350 joins it
  // without a gap.
  cairo_move_to(cr, px, py - 120);
  cairo_line_to(cr, px, py - 146);
  stroke(cr, hex(0x3A2A22), 2);
  // River and a boat.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 640);
  cairo_curve_to(cr, 400, 600, 800, 660, kScreenW, 620);
  cairo_line_to(cr, kScreenW, kScreenH);
  // No line back to the start is needed, because cairo_fill closes an open outline by itself.
  cairo_line_to(cr, 0, kScreenH);
  setCol(cr, hex(0xC8D4CC, 0.9));
  cairo_fill(cr);
  ripples(cr, rng, 0, 640, kScreenW, 80, hex(0xFFFFFF, 0.5));
  pine(cr, 110, 720, 360, false);
  pine(cr, 1190, 720, 260, false);
  crane(cr, 700, 180, 0.6);
  crane(cr, 800, 140, 0.45);
  crane(cr, 600, 220, 0.35);
  paperGrain(cv, 202, 0.05);
}

void openingScreen(Canvas& cv) {
  cairo_t* cr = cv.cr();
  Rng rng(hashName("opening"));
  setCol(cr, kPaper);
  cairo_paint(cr);
  // A great brush circle, wet at the start and dry at the end.
  std::vector<Pt> ring;
  for (int i = 0; i <= 40; ++i) {
    // Forty-one points cover 1.85 pi of a circle of radius 230. With y pointing down the angle
    // runs clockwise, from -0.4 pi near (711, 111) to 1.45 pi near (604, 103), which leaves an
    // opening of 0.15 pi at the top.
    const double a = -M_PI * 0.4 + i * (1.85 * M_PI / 40);
    ring.push_back({640 + std::cos(a) * 230, 330 + std::sin(a) * 230});
  }
  brush(cr, ring, 30, 24, 3, hex(0x1E1A18, 0.88));
  for (int k = 0; k < 14; ++k) {
    // Spatter falls from 1.2 pi to 1.85 pi past the start, the last third or so of the stroke, and
    // within 12 units of its centre line. These draws come before the bamboo takes the same
    // generator, so another number of drops can change the stalks as well.
    const double a = -M_PI * 0.4 + rng.range(1.2, 1.85) * M_PI;
    const double r = 230 + rng.range(-12, 12);
    fillEllipse(cr, 640 + std::cos(a) * r, 330 + std::sin(a) * r, rng.range(1, 3), rng.range(1, 3),
                hex(0x1E1A18, 0.6));
  }
  glow(cr, 640, 330, 200, hex(0xFFFFFF, 0.35));
  // The stalks step right by 46 from x = 1000 while their size argument drops from 520 to 340 and
  // their opacity from 0.8 to 0.44, so they recede toward the edge.
  for (int k = 0; k < 4; ++k)
    bamboo(cr, rng, 1000 + k * 46, 720, 520 - k * 60, hex(0x2E3A30, 0.8 - k * 0.12));
  hills(cv, 700, 60, 0.004, hex(0x8A9A96, 0.4), 401);
  // A red seal low on the circle.
  cairo_new_path(cr);
  // The seal's middle, (818, 498), is about 245 from the circle's centre, which puts it on the
  // brush stroke of radius 230.
  roundRect(cr, 790, 470, 56, 56, 6);
  setCol(cr, kSealRed);
  cairo_fill(cr);
  cairo_new_path(cr);
  roundRect(cr, 796, 476, 44, 44, 4);
  stroke(cr, kCream, 2.5);
  cloud(cr, 818, 500, 8, kSealRed, kCream);
  paperGrain(cv, 203, 0.06);
}

void endScreen(Canvas& cv) {
  cairo_t* cr = cv.cr();
  Rng rng(hashName("end"));
  sky(cv, hex(0xE8B88A), hex(0x8A5A4A));
  glow(cr, 640, 430, 300, hex(0xFFD8A0, 0.7));
  fillEllipse(cr, 640, 430, 80, 80, hex(0xE06A3A, 0.9));
  hills(cv, 430, 120, 0.004, hex(0x6A4A48, 0.6), 501);
  hills(cv, 470, 80, 0.006, hex(0x3A2A2E, 0.85), 502);
  cairo_new_path(cr);
  // The water is opaque and comes after the sun and hills, so it hides whatever of them reaches
  // below y = 470. The gradient spans the same 470 to 720 as the rectangle.
  cairo_rectangle(cr, 0, 470, kScreenW, 250);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 470, 0, kScreenH);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 0.6, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.35, 0.25, 0.25);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // This drops only the function's own reference. The context holds another for as long as the
  // pattern is its source.
  cairo_pattern_destroy(g);
  // The sun's path on the water.
  for (int i = 0; i < 26; ++i) {
    // Going down from y = 480 to 705 the half-width grows from 60 to 210 and the opacity fades
    // from 0.5 to 0.125. More than 33 lines would push the opacity below zero. Each end lies at
    // least 0.3 of w from the middle, so every line crosses x = 640.
    const double y = 480 + i * 9, w = 60 + i * 6;
    cairo_new_path(cr);
    cairo_move_to(cr, 640 - w * rng.range(0.3, 1), y);
    cairo_line_to(cr, 640 + w * rng.range(0.3, 1), y);
    stroke(cr, hex(0xFFD8A0, 0.5 - i * 0.015), 2);
  }
  // A lone boat with a fisherman.
  cairo_new_path(cr);
  cairo_move_to(cr, 840, 560);
  cairo_curve_to(cr, 880, 580, 980, 580, 1020, 556);
  cairo_line_to(cr, 840, 560);
  setCol(cr, hex(0x1E1416));
  cairo_fill(cr);
  fillEllipse(cr, 930, 536, 8, 8, hex(0x1E1416));
  cairo_new_path(cr);
  cairo_move_to(cr, 912, 558);
  cairo_line_to(cr, 930, 542);
  cairo_line_to(cr, 948, 558);
  setCol(cr, hex(0x1E1416));
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 940, 540);
  cairo_line_to(cr, 1010, 470);
  stroke(cr, hex(0x1E1416), 2);
  // The leaves are placed from y = 0 to 460, which keeps their centres above the waterline at 470.
  for (int i = 0; i < 20; ++i)
    mapleLeaf(cr, rng.range(0, kScreenW), rng.range(0, 460), rng.range(6, 11), rng.range(0, 6),
              mix(hex(0xB8302A), hex(0xE8942E), rng.uni()));
  paperGrain(cv, 204, 0.05);
}

void agreementScreen(Canvas& cv) {
  cairo_t* cr = cv.cr();
  setCol(cr, hex(0x5A4A3E));
  cairo_paint(cr);
  // Grain is applied before the scroll is drawn, so it textures the background alone. The other
  // screens add it at the end, over the whole picture.
  paperGrain(cv, 205, 0.08);
  // An unrolled scroll.
  const double x = 160, y = 70, w = 960, h = 580;
  cairo_new_path(cr);
  cairo_rectangle(cr, x, y, w, h);
  setCol(cr, hex(0x7A5A3A));
  cairo_fill(cr);
  cairo_new_path(cr);
  // The scroll is centred, with 160 left at the sides and 70 above and below. Its paper is inset
  // by 26 and 20, and the red line runs 14 inside the paper on all four sides.
  cairo_rectangle(cr, x + 26, y + 20, w - 52, h - 40);
  setCol(cr, kPaper);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, x + 40, y + 34, w - 80, h - 68);
  stroke(cr, hex(0xB8262A, 0.6), 1.5);
  for (double side : {-1.0, 1.0}) {
    // The rollers centre on x = 152 and 1128 and are 28 wide, so each overlaps the scroll's edge
    // by 6 and leaves no seam. The gradient uses canvas coordinates, so each roller needs its own;
    // dark, light, dark across the width makes it look round.
    const double rx = side < 0 ? x - 8 : x + w + 8;
    cairo_new_path(cr);
    roundRect(cr, rx - 14, y - 26, 28, h + 52, 12);
    cairo_pattern_t* g = cairo_pattern_create_linear(rx - 14, 0, rx + 14, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.2, 0.1, 0.05);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.5, 0.3, 0.15);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.2, 0.1, 0.05);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    fillEllipse(cr, rx, y - 28, 16, 8, kGilt);
    fillEllipse(cr, rx, y + h + 28, 16, 8, kGilt);
  }
  // The two clouds, at (250, 150) and (1030, 570), mirror each other through the centre of the
  // screen.
  cloud(cr, x + 90, y + 80, 18, kPaper, hex(0xB8262A, 0.5));
  cloud(cr, x + w - 90, y + h - 80, 18, kPaper, hex(0xB8262A, 0.5));
}

// --------------------------------------------------------------------------------------------
// Skin.

void paperSkin(Canvas& cv) {
  cairo_t* cr = cv.cr();
  setCol(cr, kPaper);
  cairo_paint(cr);
  paperGrain(cv, 301, 0.07);
  // Faint warm shading toward the edges, like an old sheet.
  cairo_pattern_t* g = cairo_pattern_create_radial(cv.w() / 2.0, cv.h() / 2.0, cv.h() * 0.4,
                                                   cv.w() / 2.0, cv.h() / 2.0, cv.w() * 0.7);
  // Both stops share one colour, so only the opacity changes. On the 1280 x 720 sheet it is zero
  // up to a radius of 288 and would reach 0.16 at 896; the corners, 734 from the centre, get about
  // 0.12.
  cairo_pattern_add_color_stop_rgba(g, 0, 0.6, 0.45, 0.25, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.6, 0.45, 0.25, 0.16);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

// Corner ornament: a key-fret hook inside the corner square of a frame.
void fret(cairo_t* cr, double x, double y, double s, int fx, int fy, Col c) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // fx and fy are 1 or -1 and turn the one hook so that it opens toward the inside of whichever
  // corner (x, y) lies in. s is the size of one unit; the hook is 10 units long each way.
  cairo_scale(cr, fx * s, fy * s);
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 10);
  cairo_line_to(cr, 0, 0);
  cairo_line_to(cr, 10, 0);
  cairo_move_to(cr, 3, 8);
  cairo_line_to(cr, 3, 3);
  cairo_line_to(cr, 8, 3);
  cairo_line_to(cr, 8, 8);
  cairo_line_to(cr, 5.5, 8);
  cairo_line_to(cr, 5.5, 5.5);
  // Restoring before the stroke is deliberate. The path is not part of the state cairo saves, so
  // it keeps its scaled shape, while the line is drawn 1.6 wide at any s. Stroked inside the block
  // at s = 0.5 it would be 0.8.
  cairo_restore(cr);
  stroke(cr, c, 1.6);
}

// A frame for 9-slice stretching: everything along the edges runs straight, so stretched edges
// stay clean; ornaments sit only in the corner squares (border b).
void frame(Canvas& cv, double b, Col fill, Col outer, Col inner, double radius, bool frets) {
  cairo_t* cr = cv.cr();
  const double w = cv.w(), h = cv.h();
  cairo_new_path(cr);
  // Half of the 3-wide outline falls outside the path, so an inset of 1.5 brings its outer edge
  // exactly to the canvas border.
  roundRect(cr, 1.5, 1.5, w - 3, h - 3, radius);
  setCol(cr, fill);
  cairo_fill_preserve(cr);
  stroke(cr, outer, 3);
  cairo_new_path(cr);
  // The inner corner radius shrinks with the inset but is held at 1 or more: for the card, 6 - 24
  // * 0.3 would be -1.2.
  roundRect(cr, b * 0.32, b * 0.32, w - b * 0.64, h - b * 0.64, std::max(1.0, radius - b * 0.3));
  stroke(cr, inner, 1.5);
  if (frets) {
    // Offset and scale both follow b, so the hook stays within the corner square. With b = 24 it
    // starts at 11.5 and ends near 20.1, or 20.9 with half the line width, short of the 24 where
    // the stretched part begins.
    const double o = b * 0.48, s = b / 28;
    fret(cr, o, o, s, 1, 1, outer);
    fret(cr, w - o, o, s, -1, 1, outer);
    fret(cr, o, h - o, s, 1, -1, outer);
    fret(cr, w - o, h - o, s, -1, -1, outer);
  }
}

void panelSkin(Canvas& cv) {
  cairo_t* cr = cv.cr();
  const double w = cv.w(), h = cv.h();
  // Dark lacquer rim with a gilt line, rice paper inside.
  cairo_new_path(cr);
  // Painted from the outside in, each layer covering the middle of the last: lacquer from 1, the
  // gilt line at 4, paper from 10. The paper therefore has to come after the rim.
  roundRect(cr, 1, 1, w - 2, h - 2, 8);
  setCol(cr, kLacquer);
  cairo_fill(cr);
  cairo_new_path(cr);
  roundRect(cr, 4, 4, w - 8, h - 8, 6);
  stroke(cr, kGilt, 1.5);
  cairo_new_path(cr);
  cairo_rectangle(cr, 10, 10, w - 20, h - 20);
  setCol(cr, hex(0xF6EEDC));
  cairo_fill(cr);
  cairo_new_path(cr);
  // The half-pixel inset makes the 1-wide line cover the pixels between 14 and 15 exactly instead
  // of blurring over two rows.
  cairo_rectangle(cr, 14.5, 14.5, w - 29, h - 29);
  stroke(cr, hex(0xB8262A, 0.55), 1);
  // At this scale a hook set at 4 reaches 9, or 9.8 with its line width, and so stays on the
  // lacquer rim, which is 10 wide.
  const double s = 0.5;
  fret(cr, 4, 4, s, 1, 1, kGilt);
  fret(cr, w - 4, 4, s, -1, 1, kGilt);
  fret(cr, 4, h - 4, s, 1, -1, kGilt);
  fret(cr, w - 4, h - 4, s, -1, -1, kGilt);
}

void buttonSkin(Canvas& cv, int state) {
  // 0 normal, 1 hover, 2 pressed, 3 disabled.
  cairo_t* cr = cv.cr();
  const double w = cv.w(), h = cv.h();
  // These tables are indexed by state, which must be 0 to 3. Pressed reverses the shading: its top
  // colour is darker than its bottom one, while the other three states run from light to dark.
  const Col top[] = {hex(0xF8EEDA), hex(0xFFF6E4), hex(0xE2D0AE), hex(0xDEDAD2)};
  const Col bottom[] = {hex(0xE6D4B0), hex(0xF0DEBA), hex(0xEEDFC0), hex(0xCFCAC2)};
  const Col rim[] = {hex(0x7A2A1E), hex(0xB8262A), hex(0x5A1A12), hex(0x9A948C)};
  cairo_new_path(cr);
  roundRect(cr, 1.5, 1.5, w - 3, h - 3, 10);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, top[state].r, top[state].g, top[state].b);
  cairo_pattern_add_color_stop_rgb(g, 1, bottom[state].r, bottom[state].g, bottom[state].b);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  stroke(cr, rim[state], 2.5);
  cairo_new_path(cr);
  roundRect(cr, 5, 5, w - 10, h - 10, 7);
  stroke(cr, state == 3 ? hex(0xB8B4AC) : alpha(kGilt, 0.9), 1.2);
  if (state == 2) {
    // Pressed: a shadow along the top inside edge.
    cairo_new_path(cr);
    // The line runs straight and stops 8 short of both sides, clear of the rounded corners.
    cairo_move_to(cr, 8, 4.5);
    cairo_line_to(cr, w - 8, 4.5);
    stroke(cr, hex(0x5A3A20, 0.35), 3);
  }
  if (state == 1) {
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 3.5);
    cairo_line_to(cr, w - 10, 3.5);
    stroke(cr, hex(0xFFFFFF, 0.8), 1.5);
  }
}

void cardSkin(Canvas& cv) {
  // The 24 is the border from which frame derives the inset line and the hooks. On the 96-pixel
  // card it leaves a 48-pixel middle to stretch.
  frame(cv, 24, hex(0xFAF3E2), kSealRed, alpha(kSealRed, 0.7), 6, true);
}

void sealAccent(Canvas& cv) {
  cairo_t* cr = cv.cr();
  Rng rng(hashName("seal"));
  const double w = cv.w();
  cairo_new_path(cr);
  // Only the width is read, for both directions, so the canvas has to be square.
  roundRect(cr, 3, 3, w - 6, w - 6, 6);
  setCol(cr, kSealRed);
  cairo_fill(cr);
  cairo_new_path(cr);
  roundRect(cr, 8, 8, w - 16, w - 16, 4);
  stroke(cr, kCream, 2.5);
  cloud(cr, w / 2, w / 2 + 4, w / 7, kSealRed, kCream);
  for (int i = 0; i < 24; ++i)
    fillEllipse(cr, rng.range(3, w - 3), rng.range(3, w - 3), rng.range(0.4, 1.2),
                rng.range(0.4, 1.2), alpha(kCream, 0.7));
}

void divider(Canvas& cv) {
  cairo_t* cr = cv.cr();
  const double w = cv.w(), h = cv.h();
  // On the 12-high strip the stroke wavers between y = 5.5 and 7, enough to look drawn by hand.
  // The red diamond comes afterwards and covers its middle.
  brush(cr, {{6, h / 2 + 1}, {w * 0.3, h / 2 - 0.5}, {w * 0.7, h / 2 + 0.5}, {w - 6, h / 2}}, 0.5,
        3.2, 0.5, hex(0x2B2118, 0.85));
  cairo_new_path(cr);
  cairo_move_to(cr, w / 2, 1);
  cairo_line_to(cr, w / 2 + 5, h / 2);
  cairo_line_to(cr, w / 2, h - 1);
  cairo_line_to(cr, w / 2 - 5, h / 2);
  cairo_close_path(cr);
  setCol(cr, kSealRed);
  cairo_fill(cr);
}

// --------------------------------------------------------------------------------------------
// Clan emblems: twelve seals, round ones with the motif left in paper colour, square ones with
// the motif in red. Every motif is drawn in a frame of about -50..50 around the seal centre.

void motif(cairo_t* cr, int n, Col fg, Col bg) {
  // Fills and clears the current path. Throughout the switch, bg must be the colour of the seal's
  // ground: details drawn in it over fg look cut out, so they have to follow the shape they cut.
  const auto fill = [&](Col c) {
    setCol(cr, c);
    cairo_fill(cr);
  };
  switch (n) {
    case 1:  // cloud
      cloud(cr, -4, 10, 26, fg, bg);
      cloud(cr, 18, -24, 13, fg, bg);
      break;
    case 2: {  // crane in flight
      for (double side : {-1.0, 1.0}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        // Multiplying x by side gives the second wing as a mirror image without touching the
        // transform. The body is drawn after both wings and covers the place where they meet.
        cairo_curve_to(cr, side * 14, -22, side * 30, -34, side * 48, -36);
        cairo_curve_to(cr, side * 36, -16, side * 24, 0, 4 * side, 8);
        cairo_close_path(cr);
        fill(fg);
        for (int k = 0; k < 3; ++k) {
          cairo_new_path(cr);
          cairo_move_to(cr, side * (26 + k * 7), -30 + k * 4);
          cairo_line_to(cr, side * (18 + k * 6), -12 + k * 3);
          stroke(cr, bg, 1.4);
        }
      }
      brush(cr, {{0, 2}, {-16, 10}, {-32, 6}, {-42, 12}}, 7, 4, 3, fg);
      fillEllipse(cr, -43, 12, 5, 4, fg);
      brush(cr, {{-47, 13}, {-56, 18}}, 2, 1.5, 0.5, fg);
      fillEllipse(cr, 6, 6, 12, 7, fg);
      cairo_new_path(cr);
      cairo_move_to(cr, 14, 8);
      cairo_line_to(cr, 44, 24);
      cairo_move_to(cr, 14, 11);
      cairo_line_to(cr, 42, 29);
      stroke(cr, fg, 2);
      break;
    }
    case 3: {  // bamboo
      for (double x : {-14.0, 12.0}) {
        const double top = x < 0 ? -48 : -40;
        cairo_new_path(cr);
        // The height depends on the top: a stalk from -48 is 94.8 high and ends at 46.8, one from
        // -40 is 94 high and ends at 54. The joints are cut every 24 units below the top.
        cairo_rectangle(cr, x - 5, top, 10, 90 + top * -0.1);
        fill(fg);
        for (int k = 1; k < 4; ++k) {
          cairo_new_path(cr);
          cairo_move_to(cr, x - 6, top + k * 24);
          cairo_line_to(cr, x + 6, top + k * 24);
          stroke(cr, bg, 2);
        }
      }
      for (int k = 0; k < 4; ++k) leaf(cr, 16, -16, 5, 30, -2.1 + k * 0.35, fg);
      for (int k = 0; k < 3; ++k) leaf(cr, -18, 2, 5, 28, 2.0 + k * 0.4, fg);
      break;
    }
    case 4:  // plum blossom
      // The branch comes first so that the blossoms lie over it.
      brush(cr, {{-48, 40}, {-20, 20}, {0, 14}, {30, -20}, {44, -40}}, 8, 6, 2, fg);
      blossom(cr, -2, 6, 26, -0.3, fg, bg);
      blossom(cr, 34, -30, 12, 0.4, fg, bg);
      blossom(cr, -34, 30, 9, 0.1, fg, bg);
      break;
    case 5: {  // dragon: a coiling body with a spiny back chasing a pearl
      std::vector<Pt> body{{40, -30}, {20, -36}, {-8, -22}, {-10, 2},
                           {14, 16},  {20, 34},  {-6, 44},  {-36, 34}};
      brush(cr, body, 16, 13, 3, fg);
      const std::vector<Pt> sp = spline(body);
      // Sets a spine at every seventh point of the smoothed curve, leaving out the first eight and
      // the last few, near head and tail. Writing the bound as i + 6 < size also keeps sp[i + 1]
      // in range and avoids unsigned wrap-around on a short curve.
      for (std::size_t i = 8; i + 6 < sp.size(); i += 7) {
        const Pt a = sp[i], b = sp[i + 1];
        // (dx, dy) / l is the unit direction of the body and (-dy, dx) / l points out sideways, so
        // neighbouring points must differ. For a body running right through (0, 0) the spine has
        // its base at (0, 6) and (6, 6) and its tip at (2, 13), leaning along the body.
        const double dx = b.x - a.x, dy = b.y - a.y, l = std::hypot(dx, dy);
        cairo_new_path(cr);
        cairo_move_to(cr, a.x - dy / l * 6, a.y + dx / l * 6);
        cairo_line_to(cr, a.x - dy / l * 13 + dx / l * 2, a.y + dx / l * 13 + dy / l * 2);
        cairo_line_to(cr, a.x - dy / l * 6 + dx / l * 6, a.y + dx / l * 6 + dy / l * 6);
        cairo_close_path(cr);
        fill(fg);
      }
      fillEllipse(cr, 42, -30, 12, 10, fg);
      brush(cr, {{46, -38}, {52, -48}, {46, -54}}, 3, 2, 1, fg);
      brush(cr, {{38, -38}, {36, -50}, {28, -54}}, 3, 2, 1, fg);
      fillEllipse(cr, 44, -32, 2.5, 2.5, bg);
      brush(cr, {{52, -24}, {60, -16}, {56, -6}}, 2, 1.5, 0.5, fg);
      // Without a new path, cairo_arc would draw a line from the current point to the start of the
      // arc.
      cairo_new_path(cr);
      cairo_arc(cr, -30, -30, 10, 0, 2 * M_PI);
      stroke(cr, fg, 3);
      fillEllipse(cr, -30, -30, 4, 4, fg);
      break;
    }
    case 6: {  // phoenix with flowing tail plumes
      fillEllipse(cr, -8, -6, 18, 12, fg);
      brush(cr, {{-20, -10}, {-30, -26}, {-24, -38}}, 8, 6, 4, fg);
      fillEllipse(cr, -22, -40, 7, 6, fg);
      fillEllipse(cr, -20, -41, 1.8, 1.8, bg);
      for (int k = 0; k < 3; ++k)
        brush(cr, {{-24, -44}, {-20.0 + k * 4, -54.0 + k}, {-12.0 + k * 6, -56.0 + k * 2}}, 2, 1.5,
              0.5, fg);
      brush(cr, {{-28, -40}, {-36, -36}}, 3, 2, 0.5, fg);
      cairo_new_path(cr);
      cairo_move_to(cr, -8, -10);
      cairo_curve_to(cr, 10, -40, 30, -44, 46, -40);
      cairo_curve_to(cr, 30, -24, 14, -12, 0, -2);
      cairo_close_path(cr);
      fill(fg);
      for (int k = 0; k < 3; ++k) {
        // The three plumes share their root and last two points and differ in the bends between:
        // the third point drops from y = 30 to 38.4 and 46.8. Each is thinner than the one before,
        // and its eye spot moves down by 4.2.
        const double dy = k * 14;
        brush(cr, {{6, 0}, {26, 10 + dy}, {40, 30 + dy * 0.6}, {30, 44}, {18, 40}}, 6, 5 - k, 2,
              fg);
        fillEllipse(cr, 32, 34 + dy * 0.3, 3, 3, bg);
      }
      break;
    }
    case 7: {  // pine
      brush(cr, {{-6, 48}, {0, 20}, {-8, -6}, {4, -30}}, 10, 8, 4, fg);
      brush(cr, {{-4, 10}, {-24, 0}, {-40, 4}}, 5, 4, 2, fg);
      // Each row gives a foliage pad's centre x, centre y and horizontal size; the vertical size
      // is 9 for all. The needle cuts are spaced by the same horizontal size, so they spread with
      // the pad.
      const double tiers[][3] = {{10, -36, 26}, {-26, -6, 24}, {22, -6, 26}, {-2, 18, 30}};
      for (const auto& t : tiers) {
        cairo_new_path(cr);
        ellipse(cr, t[0], t[1], t[2], 9);
        fill(fg);
        for (int k = -2; k <= 2; ++k) {
          cairo_new_path(cr);
          cairo_move_to(cr, t[0] + k * t[2] * 0.35, t[1] - 4);
          cairo_line_to(cr, t[0] + k * t[2] * 0.4, t[1] + 4);
          stroke(cr, bg, 1.3);
        }
      }
      break;
    }
    case 8: {  // lotus
      for (int i = 0; i < 5; ++i) {
        // The petals turn about (0, 14) by -1, -0.5, 0, 0.5 and 1 radian. The middle one is 44
        // long, its neighbours 38 and the outer ones 32. Each gets an outline in the ground
        // colour, which keeps it apart from the petal it overlaps.
        const double a = (i - 2) * 0.5;
        cairo_save(cr);
        cairo_translate(cr, 0, 14);
        cairo_rotate(cr, a);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, 16, -12, 12, -34, 0, -44 + std::abs(i - 2) * 6);
        cairo_curve_to(cr, -12, -34, -16, -12, 0, 0);
        setCol(cr, fg);
        cairo_fill_preserve(cr);
        stroke(cr, bg, 1.6);
        cairo_restore(cr);
      }
      cairo_new_path(cr);
      cairo_move_to(cr, -44, 26);
      cairo_curve_to(cr, -20, 36, 20, 36, 44, 26);
      cairo_curve_to(cr, 20, 46, -20, 46, -44, 26);
      fill(fg);
      break;
    }
    case 9: {  // tiger's head with the king mark on its brow
      cairo_new_path(cr);
      ellipse(cr, 0, 4, 40, 36);
      fill(fg);
      for (double side : {-1.0, 1.0}) {
        fillEllipse(cr, side * 30, -28, 11, 10, fg);
        fillEllipse(cr, side * 30, -28, 5, 4.5, bg);
        fillEllipse(cr, side * 15, 0, 6, 4, bg);
        fillEllipse(cr, side * 15, 0, 2.5, 3, fg);
        for (int k = 0; k < 3; ++k) {
          cairo_new_path(cr);
          cairo_move_to(cr, side * 40, -4 + k * 10);
          cairo_line_to(cr, side * 26, -1 + k * 11);
          stroke(cr, bg, 2.5);
        }
      }
      // Three bars at y = -26, -20 and -14, joined by the upright that follows, make up the mark.
      for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, -9, -26 + k * 6);
        cairo_line_to(cr, 9, -26 + k * 6);
        stroke(cr, bg, 2.4);
      }
      cairo_new_path(cr);
      cairo_move_to(cr, 0, -26);
      cairo_line_to(cr, 0, -14);
      stroke(cr, bg, 2.4);
      cairo_new_path(cr);
      cairo_move_to(cr, -6, 12);
      cairo_line_to(cr, 6, 12);
      cairo_line_to(cr, 0, 18);
      cairo_close_path(cr);
      fill(bg);
      cairo_new_path(cr);
      cairo_move_to(cr, -12, 26);
      cairo_curve_to(cr, -6, 30, -2, 28, 0, 22);
      cairo_curve_to(cr, 2, 28, 6, 30, 12, 26);
      stroke(cr, bg, 2);
      break;
    }
    case 10: {  // leaping carp
      cairo_new_path(cr);
      cairo_move_to(cr, -40, 10);
      cairo_curve_to(cr, -30, -20, 10, -30, 30, -10);
      cairo_curve_to(cr, 14, 10, -14, 20, -40, 10);
      fill(fg);
      cairo_new_path(cr);
      cairo_move_to(cr, 26, -10);
      cairo_line_to(cr, 48, -32);
      cairo_curve_to(cr, 44, -14, 46, 0, 50, 10);
      cairo_close_path(cr);
      fill(fg);
      fillEllipse(cr, -28, 0, 3, 3, bg);
      for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 4; ++k) {
          cairo_new_path(cr);
          // Each scale is a right-hand half circle, bulging toward the tail since the eye is on
          // the left. The rows start at x = -14 and step by 10.
          cairo_arc(cr, -14 + k * 10, -6 + r * 8, 5, -0.5 * M_PI, 0.5 * M_PI);
          stroke(cr, bg, 1.2);
        }
      for (int k = 0; k < 2; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, -46, 30 + k * 12);
        // Every relative curve ends 16 further right at the same height, so six of them carry a
        // wave from x = -46 to 50.
        for (int i = 0; i < 6; ++i) cairo_rel_curve_to(cr, 4, -6, 12, -6, 16, 0);
        stroke(cr, fg, 3);
      }
      break;
    }
    case 11: {  // mountains over water
      cairo_new_path(cr);
      cairo_move_to(cr, -48, 22);
      cairo_line_to(cr, -26, -14);
      cairo_line_to(cr, -14, 0);
      cairo_line_to(cr, 4, -40);
      cairo_line_to(cr, 24, -6);
      cairo_line_to(cr, 32, -18);
      cairo_line_to(cr, 48, 22);
      cairo_close_path(cr);
      fill(fg);
      cairo_new_path(cr);
      // The crease lines start on two peaks of the outline, (4, -40) and (-26, -14), so those
      // points must move together with the silhouette.
      cairo_move_to(cr, 4, -40);
      cairo_line_to(cr, 0, -18);
      cairo_line_to(cr, 8, 0);
      cairo_move_to(cr, -26, -14);
      cairo_line_to(cr, -30, 4);
      stroke(cr, bg, 2);
      for (int k = 0; k < 2; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, -40 + k * 8, 32 + k * 10);
        cairo_line_to(cr, 40 - k * 8, 32 + k * 10);
        stroke(cr, fg, 3);
      }
      break;
    }
    // Number 12 has no case of its own and lands here, as would any number outside 1 to 11. The
    // twelve rays start at 28, leaving a ring of ground around the disc of radius 22.
    default: {  // sun over clouds
      cairo_new_path(cr);
      cairo_arc(cr, 0, -10, 22, 0, 2 * M_PI);
      fill(fg);
      for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_new_path(cr);
        cairo_move_to(cr, std::cos(a) * 28, -10 + std::sin(a) * 28);
        cairo_line_to(cr, std::cos(a) * 38, -10 + std::sin(a) * 38);
        stroke(cr, fg, 3);
      }
      cloud(cr, 0, 30, 16, fg, bg);
      break;
    }
  }
}

// Draws the ground, then the motif, then the wear. Odd numbers give a round red seal with a cream
// motif, even ones a square cream seal with a red motif. Adding n to the seed gives each emblem
// its own wear.
void emblem(Canvas& cv, int n) {
  cairo_t* cr = cv.cr();
  Rng rng(hashName("jh") + static_cast<std::uint64_t>(n));
  const double c = cv.w() / 2.0, r = cv.w() / 2.0 - 6;
  const bool round = n % 2 == 1;
  Col fg, bg;
  if (round) {
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    setCol(cr, kSealRed);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r - 8, 0, 2 * M_PI);
    stroke(cr, kCream, 3);
    fg = kCream;
    bg = kSealRed;
  } else {
    cairo_new_path(cr);
    roundRect(cr, 8, 8, cv.w() - 16, cv.h() - 16, 10);
    setCol(cr, kCream);
    cairo_fill_preserve(cr);
    stroke(cr, kSealRed, 9);
    cairo_new_path(cr);
    roundRect(cr, 20, 20, cv.w() - 40, cv.h() - 40, 5);
    stroke(cr, kSealRed, 2);
    fg = kSealRed;
    bg = kCream;
  }
  cairo_save(cr);
  cairo_translate(cr, c, c);
  // Fits the motif's frame to the seal: on a 160-pixel canvas r is 74 and s is 58 / 56, about
  // 1.04, so 50 units become 52 pixels, inside the inner ring at 66. Line widths within the motif
  // grow by the same factor.
  const double s = (r - 16) / 56;
  cairo_scale(cr, s, s);
  motif(cr, n, fg, bg);
  cairo_restore(cr);
  // Worn patches, as on a seal pressed many times.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, c, c, r + 6, 0, 2 * M_PI);
  cairo_clip(cr);
  for (int i = 0; i < 40; ++i) {
    // The distance is drawn evenly from 0 to r, not by area, so the specks crowd toward the
    // centre. They use the motif's colour at partial opacity and fall on ground and motif alike.
    const double a = rng.range(0, 2 * M_PI), d = rng.range(0, r);
    fillEllipse(cr, c + std::cos(a) * d, c + std::sin(a) * d, rng.range(0.5, 1.6),
                rng.range(0.5, 1.6), alpha(round ? kCream : kSealRed, 0.55));
  }
  // Also lifts the clip, which later cairo_clip calls could only narrow further.
  cairo_restore(cr);
}

}  // namespace

// Queues the jobs without painting anything: each holds an output path, a canvas size and the
// function that will paint it. The sizes belong with the painters, several of which use fixed
// coordinates.
void addUiJobs(std::vector<Job>& jobs) {
  jobs.push_back({"sprite/ui/citang.png", kScreenW, kScreenH, ancestralHall});
  jobs.push_back({"sprite/ui/title.png", kScreenW, kScreenH, titleScreen});
  jobs.push_back({"sprite/ui/opening.png", kScreenW, kScreenH, openingScreen});
  jobs.push_back({"sprite/ui/end.png", kScreenW, kScreenH, endScreen});
  jobs.push_back({"sprite/ui/agreement.png", kScreenW, kScreenH, agreementScreen});
  jobs.push_back({"sprite/ui/paper.png", kScreenW, kScreenH, paperSkin});
  jobs.push_back({"sprite/ui/panel.png", 96, 96, panelSkin});
  // The order must match the state numbers buttonSkin uses for its colour tables. The lambda
  // copies s, because it is called later, when the loop variable is gone.
  const char* states[] = {"normal", "hover", "pressed", "disabled"};
  for (int s = 0; s < 4; ++s)
    jobs.push_back({std::string("sprite/ui/button_") + states[s] + ".png", 64, 64,
                    [s](Canvas& cv) { buttonSkin(cv, s); }});
  jobs.push_back({"sprite/ui/card.png", 96, 96, cardSkin});
  jobs.push_back({"sprite/ui/seal.png", 64, 64, sealAccent});
  jobs.push_back({"sprite/ui/divider.png", 480, 12, divider});
  // The count comes from the game's own table and numbering starts at 1. A count above twelve
  // would repeat the sun motif under the further numbers.
  for (int n = 1; n <= face::kEmblems; ++n)
    jobs.push_back(
        {"sprite/jh/" + std::to_string(n) + ".png", 160, 160, [n](Canvas& cv) { emblem(cv, n); }});
}

}  // namespace qq::art
