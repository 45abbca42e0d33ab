// Event pictures: small ink-and-colour scenes behind the year pages' texts.
#include <cmath>
#include <string>
#include <utility>

#include "jobs.h"
#include "paint.h"
#include "scene_parts.h"

namespace qq::art {
namespace {

// The scenes place things by literal coordinates meant for this size, such as 320 for the middle.
// A new size here would change the canvas asked for in addSceneJobs() but would not rescale the
// pictures.
constexpr int kW = 640, kH = 400;

// Like the other scenes, this paints from far to near, since later strokes cover earlier ones. The
// generator is seeded from a fixed name, not the clock, and its draws form one sequence: an extra
// draw for the willow would also move the peach blossoms and the petals.
void spring(Canvas& cv) {
  cairo_t* cr = cv.cr();
  Rng rng(hashName("chun"));
  sky(cv, hex(0xF4EFE2), hex(0xE6EEDD));
  glow(cr, 470, 90, 120, hex(0xFFF6D8, 0.8));
  hills(cv, 230, 70, 0.006, hex(0xA9C2B8, 0.55), 11);
  hills(cv, 275, 55, 0.009, hex(0x86A893, 0.7), 12);
  mist(cv, 260, 40, hex(0xF4F1E6, 0.7));
  hills(cv, 330, 40, 0.012, hex(0x6C9276, 0.85), 13);
  // River bank and water.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 345);
  cairo_curve_to(cr, 200, 330, 420, 360, kW, 340);
  cairo_line_to(cr, kW, kH);
  cairo_line_to(cr, 0, kH);
  setCol(cr, hex(0xBFD8D4, 0.9));
  cairo_fill(cr);
  ripples(cr, rng, 0, 350, kW, 50, hex(0xFFFFFF, 0.6));
  // Willow strands from the top right.
  for (int i = 0; i < 26; ++i) {
    // Strands start 8 pixels apart, from 430 to 630 before the jitter, so they hang over the right
    // third of the picture.
    const double x = 430 + i * 8 + rng.range(-4, 4), len = rng.range(120, 260);
    std::vector<Pt> pts;
    // Six points run from just above the top edge down to len - 10. The sine sways each strand by
    // up to 6 pixels, with i as phase so that neighbours differ, and k * 4 pulls the lower end 20
    // pixels to the left.
    for (int k = 0; k <= 5; ++k)
      pts.push_back({x + std::sin(k * 0.7 + i) * 6 - k * 4, -10 + len * k / 5.0});
    brush(cr, pts, 1.2, 1.6, 0.4, hex(0x7FA04A, 0.8));
    // Eleven leaves share the six points through integer division: k = 1 gives index 0, k = 5
    // gives 2 and k = 11 gives 4, so the index stays inside pts. The extra k * len / 60 spreads
    // leaves that land on the same point; with a length of 120 the last one drops 22 pixels.
    for (int k = 1; k < 12; ++k) {
      const Pt p = pts[static_cast<std::size_t>(k * 5 / 12)];
      leaf(cr, p.x + rng.range(-3, 3), p.y + k * len / 60, 2.2, 7, 0.4 + rng.range(-0.5, 0.5),
           hex(0x9BBE58, 0.9));
    }
  }
  // A blossoming peach branch from the left.
  std::vector<Pt> tips;
  // The branch reports its twig ends through tips, so it has to be drawn before the loop that
  // hangs blossoms on them. That order also puts the flowers on top of the wood.
  branch(cr, rng, -10, 60, 0.25, 260, 13, 3, hex(0x3E2E24), &tips);
  for (const Pt& t : tips) {
    for (int k = 0; k < 3; ++k)
      blossom(cr, t.x + rng.range(-14, 14), t.y + rng.range(-12, 12), rng.range(7, 11),
              rng.range(0, 6), hex(0xF6A9BA), hex(0xD94A6A));
    fillEllipse(cr, t.x + rng.range(-6, 6), t.y + rng.range(-6, 6), 3.5, 3.5, hex(0xE0607E));
  }
  // Swallows and drifting petals.
  swallow(cr, 330, 110, 1.0);
  swallow(cr, 380, 140, 0.7);
  for (int i = 0; i < 30; ++i)
    fillEllipse(cr, rng.range(60, 620), rng.range(80, 390), 2.5, 1.6, hex(0xF6A9BA, 0.8));
  // The grain goes on last so that it covers everything painted before it. Each picture passes its
  // own number here, from 101 to 116, which keeps one scene's setting apart from the next.
  paperGrain(cv, 101, 0.05);
}

void summer(Canvas& cv) {
  cairo_t* cr = cv.cr();
  Rng rng(hashName("xia"));
  sky(cv, hex(0xFAF1D6), hex(0xE3EFE6));
  fillEllipse(cr, 520, 80, 36, 36, hex(0xE9573F, 0.85));
  hills(cv, 170, 40, 0.008, hex(0x9DBFB3, 0.6), 21);
  // The pond.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 170, 0, kH);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.8, 0.9, 0.88);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.66, 0.64);
  // Cairo takes its own reference to the pattern here, which is why it can be destroyed right
  // after the fill. The gradient runs from 170 to the bottom edge, the same span as the rectangle,
  // so the full colour range shows on the water.
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 170, kW, kH - 170);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  ripples(cr, rng, 0, 180, kW, 220, hex(0xFFFFFF, 0.5));
  // Leaves from far to near, flowers rising among them.
  const double leaves[][3] = {{90, 230, 40},  {250, 215, 34}, {560, 240, 42}, {420, 270, 50},
                              {160, 320, 62}, {520, 345, 70}, {320, 370, 60}};
  // Each entry is x, y and radius. The leaves are painted in table order, so a new near leaf
  // belongs towards the end, where it overlaps the far ones.
  for (const auto& l : leaves) lotusLeaf(cr, l[0], l[1], l[2], rng);
  lotusFlower(cr, 220, 220, 34, true);
  lotusFlower(cr, 430, 190, 42, true);
  lotusFlower(cr, 600, 280, 26, false);
  // Dragonfly.
  cairo_save(cr);
  // From here to the restore, coordinates are relative to the dragonfly's own centre, so moving or
  // tilting it takes one number. Without the restore the paper grain would be drawn shifted and
  // turned as well.
  cairo_translate(cr, 330, 120);
  cairo_rotate(cr, -0.2);
  // The sign mirrors one pair of wings to the other side. The body follows the loop so that it
  // covers the wing roots.
  for (double s : {-1.0, 1.0}) {
    fillEllipse(cr, s * 14, -4, 14, 4, hex(0xCFE3EA, 0.7));
    fillEllipse(cr, s * 12, 4, 12, 3.5, hex(0xCFE3EA, 0.7));
  }
  brush(cr, {{0, -8}, {0, 10}, {1, 34}}, 4, 3, 1.5, hex(0x2F5B6B));
  cairo_restore(cr);
  paperGrain(cv, 102, 0.05);
}

void autumn(Canvas& cv) {
  cairo_t* cr = cv.cr();
  Rng rng(hashName("qiu"));
  sky(cv, hex(0xF8E3B6), hex(0xF0C487));
  fillEllipse(cr, 470, 95, 44, 44, hex(0xFFF4DA, 0.9));
  hills(cv, 220, 60, 0.007, hex(0xC49A6C, 0.6), 31);
  hills(cv, 260, 40, 0.01, hex(0xA8784C, 0.75), 32);
  // Golden fields in rows with sheaves of rice.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 260, 0, kH);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.9, 0.74, 0.36);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.56, 0.22);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 262, kW, kH - 262);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // The furrows lie 22 pixels apart, starting at about 275 and ending at about 385, just above the
  // lower edge.
  for (int r = 0; r < 6; ++r) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 275 + r * 22);
    cairo_curve_to(cr, 200, 270 + r * 22, 400, 280 + r * 22, kW, 272 + r * 22);
    setCol(cr, hex(0x9A6A2A, 0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
  const double sheaves[][2] = {{120, 300}, {200, 320}, {300, 296},
                               {380, 340}, {500, 310}, {580, 350}};
  // Sheaves grow as they come nearer: one at y = 296 gets a scale of 1.05, one at y = 350 gets
  // 1.5. The table holds doubles, so the division keeps its fraction.
  for (const auto& s : sheaves) sheaf(cr, s[0], s[1], 1.0 + (s[1] - 290) / 120);
  // Wild geese.
  for (int i = 0; i < 7; ++i) {
    // d runs from -3 to 3 and forms a wedge: the leader flies at (300, 70), and the outermost
    // birds at x = 246 and 354 are 30 pixels lower.
    const double d = i - 3;
    goose(cr, 300 + d * 18, 70 + std::abs(d) * 10, 0.8);
  }
  // A maple branch across the top left.
  std::vector<Pt> tips;
  branch(cr, rng, -10, 20, 0.45, 220, 10, 3, hex(0x3A2A20), &tips);
  // The bound in rng.below(4) stands for the length of this array, in both loops below. Adding or
  // removing a colour means changing both calls.
  const Col reds[] = {hex(0xC8322C), hex(0xE05A2A), hex(0xE8942E), hex(0xB8262A)};
  for (const Pt& t : tips)
    for (int k = 0; k < 3; ++k)
      mapleLeaf(cr, t.x + rng.range(-16, 16), t.y + rng.range(-10, 14), rng.range(10, 16),
                rng.range(-0.6, 0.6), reds[rng.below(4)]);
  for (int i = 0; i < 8; ++i)
    mapleLeaf(cr, rng.range(220, 620), rng.range(150, 390), rng.range(6, 9), rng.range(0, 6),
              reds[rng.below(4)]);
  paperGrain(cv, 103, 0.05);
}

void winter(Canvas& cv) {
  cairo_t* cr = cv.cr();
  Rng rng(hashName("dong"));
  sky(cv, hex(0xD5DDE4), hex(0xF3F2EE));
  hills(cv, 220, 90, 0.006, hex(0xB9C6D0, 0.8), 41);
  // The arguments repeat those of the hills() call above, seed included, because the snow has to
  // follow the same outline. Each ridge gets its snow before the next, nearer one is painted over
  // it.
  snowRidges(cv, 220, 90, 0.006, 41);
  hills(cv, 290, 50, 0.011, hex(0x9FAFBC, 0.8), 42);
  snowRidges(cv, 290, 50, 0.011, 42);
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 320, kW, 80);
  setCol(cr, hex(0xF7F7F4));
  cairo_fill(cr);
  // A hut under snow.
  hut(cr, 430, 322, 1.0);
  // Pines.
  pine(cr, 540, 330, 150, true);
  pine(cr, 600, 340, 110, true);
  pine(cr, 380, 326, 80, true);
  // A red plum branch in the foreground.
  std::vector<Pt> tips;
  branch(cr, rng, -10, 300, -0.55, 230, 12, 3, hex(0x2E2420), &tips);
  for (const Pt& t : tips)
    for (int k = 0; k < 3; ++k)
      blossom(cr, t.x + rng.range(-12, 12), t.y + rng.range(-10, 10), rng.range(6, 9),
              rng.range(0, 6), hex(0xD8283A), hex(0xF5D060));
  // The flakes come after the plum branch so that snow also falls in front of it. The radius is
  // drawn once and used for both axes; two separate draws would make ovals.
  for (int i = 0; i < 160; ++i) {
    const double r = rng.range(1, 3.2);
    fillEllipse(cr, rng.range(0, kW), rng.range(0, kH), r, r, hex(0xFFFFFF, 0.9));
  }
  paperGrain(cv, 104, 0.04);
}

void disaster(Canvas& cv) {
  cairo_t* cr = cv.cr();
  Rng rng(hashName("zaihai"));
  sky(cv, hex(0x2E2F38), hex(0x6C6258));
  for (int i = 0; i < 9; ++i)
    cloud(cr, rng.range(0, kW), rng.range(20, 130), rng.range(40, 70), hex(0x4A4A54, 0.85),
          hex(0x24242C, 0.6));
  // Lightning.
  std::vector<Pt> bolt{{420, 60}};
  // Each step goes down exactly 28 pixels from the last point and sideways by a random amount, so
  // six steps take the bolt from y = 60 to y = 228.
  for (int i = 0; i < 6; ++i)
    bolt.push_back({bolt.back().x + rng.range(-22, 18), bolt.back().y + 28});
  glow(cr, 420, 60, 120, hex(0xFFF2C0, 0.25));
  cairo_new_path(cr);
  // After cairo_new_path there is no current point, so the first cairo_line_to acts as a move and
  // the bolt needs no special case for its start.
  for (const Pt& p : bolt) cairo_line_to(cr, p.x, p.y);
  setCol(cr, hex(0xFFF6D0));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  hills(cv, 240, 40, 0.01, hex(0x3D3A36, 0.8), 51);
  // The flood: churning bands of ink waves, a drowned village and a bent tree above them.
  waveBand(cr, rng, 262, 22, hex(0x6B6A5A), hex(0xE8E4D6, 0.8));
  roofInFlood(cr, 170, 282, 1.1);
  roofInFlood(cr, 340, 290, 0.75);
  brush(cr, {{520, 300}, {530, 240}, {560, 200}, {600, 190}}, 8, 6, 2, hex(0x2A2622));
  brush(cr, {{545, 225}, {520, 205}, {500, 200}}, 4, 3, 1, hex(0x2A2622));
  // These four bands follow the roofs and the tree so that the near water covers their feet. They
  // sit at y = 316, 342, 368 and 394, with the swell rising from 28 to 40. Dividing by 4.0 keeps
  // the colour step fractional; an integer division would give 0 for the first three.
  for (int b = 1; b < 5; ++b) {
    const double y = 290 + b * 26;
    waveBand(cr, rng, y, 24 + b * 4, mix(hex(0x6B6A5A), hex(0x4A4436), b / 4.0),
             hex(0xE8E4D6, 0.8));
  }
  // Rain.
  for (int i = 0; i < 120; ++i) {
    const double x = rng.range(-40, kW), y = rng.range(0, kH);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 8, y + 26);
    setCol(cr, hex(0xD8DCE0, 0.35));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  paperGrain(cv, 105, 0.05);
}

// Nothing here is random, so no generator is needed. The tablets at x = 200 to 440, the candles at
// 120 and 520 and the two figures are all placed evenly about the middle, x = 320.
void succession(Canvas& cv) {
  cairo_t* cr = cv.cr();
  hallInterior(cv, hex(0x5A2A20), hex(0x3A1A14));
  // Ancestral tablets on the altar shelf.
  for (int i = 0; i < 5; ++i) tablet(cr, 200 + i * 60, 70, 0.8);
  candle(cr, 120, 240, 1.1, hex(0xC8322C));
  candle(cr, 520, 240, 1.1, hex(0xC8322C));
  // The elder hands the family seal to the heir.
  figure(cr, 200, 350, 190,
         {hex(0x5E5A70), hex(0xE9E2D0), hex(0xF2D6BE), hex(0xE8E6E0), false, false, 0.6});
  figure(cr, 440, 350, 150,
         {hex(0x2F4A6A), hex(0xE9E2D0), hex(0xF2D6BE), hex(0x1E1A18), true, false, -0.6});
  // Red cloth and the seal between them.
  cairo_new_path(cr);
  // The cloth is 116 wide from x = 262, so its centre is 320, the same x as the seal. It is
  // painted first so that the seal rests on it, and the faint glow then lies over both.
  roundRect(cr, 262, 262, 116, 26, 6);
  setCol(cr, hex(0xB8262A));
  cairo_fill(cr);
  familySeal(cr, 320, 250, 1.3);
  glow(cr, 320, 250, 90, hex(0xFFE3A0, 0.25));
  paperGrain(cv, 106, 0.05);
}

void firstBirthday(Canvas& cv) {
  cairo_t* cr = cv.cr();
  Rng rng(hashName("zhuazhou"));
  woodFloor(cv, hex(0xB88A5A));
  // The round red mat seen from above.
  fillEllipse(cr, 320, 210, 250, 170, hex(0x8E1E22));
  // The smaller ellipse leaves a dark rim of 12 pixels at the sides and 10 at top and bottom.
  fillEllipse(cr, 320, 210, 238, 160, hex(0xC8322C));
  cairo_new_path(cr);
  ellipse(cr, 320, 210, 222, 148);
  setCol(cr, hex(0xE8B64C));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (int i = 0; i < 16; ++i) {
    // Sixteen steps of 22.5 degrees go once round the mat. The radii 230 and 154 lie between the
    // gold line (222 and 148) and the rim (238 and 160), so a change to the mat has to move all
    // three together. For i = 4 the blossom lands at the bottom, (320, 364).
    const double a = i * M_PI / 8;
    blossom(cr, 320 + std::cos(a) * 230, 210 + std::sin(a) * 154, 5, a, hex(0xE8B64C),
            hex(0xC8322C));
  }
  // The objects laid around the child.
  book(cr, 160, 130, -0.3);
  writingBrush(cr, 470, 120, 0.5);
  abacus(cr, 150, 290, 0.15);
  coinString(cr, 480, 300);
  familySeal(cr, 330, 345, 0.8);
  woodenSword(cr, 520, 210, -1.2);
  // The baby in the middle, reaching for the brush.
  baby(cr, 320, 205, 1.0, true);
  paperGrain(cv, 107, 0.04);
}

// Both coming-of-age pictures share this layout. The flag picks the screen, the two figures, the
// object held over the younger one, the tray and the grain number, so all of them switch together.
void ceremony(Canvas& cv, bool woman) {
  cairo_t* cr = cv.cr();
  sky(cv, hex(0xEFE4CC), hex(0xD9C7A4));
  foldingScreen(cv, woman);
  // The mat.
  cairo_new_path(cr);
  cairo_move_to(cr, 90, 330);
  cairo_line_to(cr, 560, 330);
  cairo_line_to(cr, 620, 400);
  cairo_line_to(cr, 30, 400);
  cairo_close_path(cr);
  setCol(cr, hex(0xC9A86A));
  cairo_fill(cr);
  // Each line is 7 pixels lower and 6 pixels longer at both ends than the one before, the same
  // slope as the mat's sides (60 across for 70 down), so the weave stays inside the edges.
  for (int i = 0; i < 10; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, 90 - i * 6, 336 + i * 7);
    cairo_line_to(cr, 560 + i * 6, 336 + i * 7);
    setCol(cr, hex(0xA88848, 0.5));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  const Col skin = hex(0xF2D6BE);
  if (woman) {
    // In both branches the younger figure stands on the left at 150 and the elder on the right at
    // 190, with opposite signs in the last field. The object held between them is drawn after
    // both, or the figures would cover it.
    figure(cr, 250, 350, 150, {hex(0xE3849A), hex(0xF6EEDC), skin, hex(0x1E1A18), true, true, 0.7});
    figure(cr, 360, 350, 190,
           {hex(0x6A4A7A), hex(0xE9E2D0), skin, hex(0x8A8680), false, true, -0.7});
    // The golden hairpin held over the girl's knot.
    hairpinLarge(cr, 262, 214, -0.5, 0.75);
  } else {
    figure(cr, 250, 350, 150,
           {hex(0x3F6A8A), hex(0xF6EEDC), skin, hex(0x1E1A18), true, false, 0.7});
    figure(cr, 360, 350, 190,
           {hex(0x4A3A2E), hex(0xE9E2D0), skin, hex(0xB8B4AE), false, false, -0.7});
    // The cap raised over the young man's head.
    capOfAge(cr, 252, 214, 0.75);
  }
  // A tray with the ceremony's things.
  trayWithGifts(cr, 500, 330, woman);
  paperGrain(cv, woman ? 108 : 109, 0.05);
}

void birth(Canvas& cv) {
  cairo_t* cr = cv.cr();
  Rng rng(hashName("chusheng"));
  sky(cv, hex(0xF7E6C8), hex(0xEFD2A8));
  glow(cr, 320, 180, 260, hex(0xFFF3D8, 0.9));
  for (int i = 0; i < 5; ++i)
    cloud(cr, 80 + i * 120, 60 + (i % 2) * 30, 26, hex(0xF8E9C8, 0.9), hex(0xD8A860, 0.8));
  lantern(cr, 80, 40, 0.9);
  lantern(cr, 560, 40, 0.9);
  // A bamboo cradle.
  cairo_new_path(cr);
  cairo_move_to(cr, 150, 250);
  cairo_curve_to(cr, 170, 370, 470, 370, 490, 250);
  cairo_close_path(cr);
  setCol(cr, hex(0xC8A25E));
  // The fill keeps the path, so the outline below strokes exactly the same shape without building
  // it again.
  cairo_fill_preserve(cr);
  setCol(cr, hex(0x6A4A24));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // The slats start 42 pixels apart at the rim and end 38 apart at the bottom, so they draw
  // together as the cradle narrows.
  for (int i = 1; i < 8; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, 150 + i * 42, 250);
    cairo_curve_to(cr, 152 + i * 42, 300, 158 + i * 40, 330, 170 + i * 38, 345);
    setCol(cr, hex(0x8A6A34, 0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // The swaddled newborn.
  baby(cr, 320, 230, 1.1, false);
  // Red eggs for the good news.
  for (int i = 0; i < 5; ++i) {
    // The eggs stack three below and two above: i = 4 is column 1, row 1, at (546, 310). The rows
    // are 20 pixels apart while an egg is 30 tall, so the upper ones overlap the lower.
    fillEllipse(cr, 520 + (i % 3) * 26, 330 - (i / 3) * 20, 12, 15, hex(0xD8302C));
    fillEllipse(cr, 516 + (i % 3) * 26, 324 - (i / 3) * 20, 3, 4, hex(0xFFFFFF, 0.5));
  }
  paperGrain(cv, 110, 0.04);
}

void wedding(Canvas& cv) {
  cairo_t* cr = cv.cr();
  sky(cv, hex(0xB8161E), hex(0x7A0C12));
  glow(cr, 320, 190, 260, hex(0xFF6A4A, 0.35));
  paperCutBorder(cr, kW, kH, hex(0xE8B64C));
  doubleHappiness(cr, 320, 190, 200, hex(0xF2C55A), hex(0x8A5A14));
  // Candles and lanterns stand in pairs at x = 110 and 530, each 210 pixels from the centre line
  // that the big character sits on.
  candle(cr, 110, 300, 1.3, hex(0xD8282E));
  candle(cr, 530, 300, 1.3, hex(0xD8282E));
  lantern(cr, 110, 20, 0.8);
  lantern(cr, 530, 20, 0.8);
  paperGrain(cv, 111, 0.05);
}

void accounts(Canvas& cv) {
  cairo_t* cr = cv.cr();
  Rng rng(hashName("zongjie"));
  woodFloor(cv, hex(0x8A5A36));
  glow(cr, 560, 60, 220, hex(0xFFE0A0, 0.45));
  ledger(cr, 250, 200, rng);
  abacus(cr, 500, 150, -0.2);
  inkStone(cr, 90, 300);
  writingBrush(cr, 120, 220, -0.9);
  // Each coin is 6 pixels further right and 7 higher than the last. With a radius of 20 they
  // overlap and read as a leaning pile.
  for (int i = 0; i < 5; ++i) coin(cr, 470 + i * 6, 320 - i * 7, 20);
  ingot(cr, 560, 330, 1.0);
  ingot(cr, 410, 350, 0.8);
  paperGrain(cv, 112, 0.05);
}

void ennoblement(Canvas& cv) {
  cairo_t* cr = cv.cr();
  Rng rng(hashName("huofeng"));
  sky(cv, hex(0x8A1A1E), hex(0x5A0E12));
  for (int i = 0; i < 8; ++i)
    cloud(cr, rng.range(0, kW), rng.range(0, kH), rng.range(20, 34), hex(0xA8282A, 0.6),
          hex(0xE8B64C, 0.5));
  // The edict comes after the scattered clouds so that none of them can drift across it.
  edict(cr, 320, 200, rng);
  officialHat(cr, 540, 330, 0.9);
  paperGrain(cv, 113, 0.05);
}

void rebellion(Canvas& cv) {
  cairo_t* cr = cv.cr();
  Rng rng(hashName("moufan"));
  sky(cv, hex(0x5A1A14), hex(0xE07A3A));
  fillEllipse(cr, 470, 210, 60, 60, hex(0xF8C070, 0.8));
  // The smoke rises from y = 260, the base line of the hills painted next, which hide where the
  // columns begin.
  for (int i = 0; i < 6; ++i) smoke(cr, rng, rng.range(60, 600), 260, rng.range(80, 160));
  hills(cv, 260, 60, 0.008, hex(0x2A1A16, 0.95), 61);
  army(cr, rng, 290, 250);
  // A great banner in front.
  banner(cr, 150, 120, 1.4, hex(0xC8322C));
  banner(cr, 520, 160, 0.9, hex(0x2A2A2A));
  // The arrows share one slope, 26 across and 9 up, so that they read as a single volley; only
  // their positions vary.
  for (int i = 0; i < 18; ++i) {
    const double x = rng.range(0, kW), y = rng.range(30, 200);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + 26, y - 9);
    setCol(cr, hex(0x1A1210, 0.8));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
  }
  paperGrain(cv, 114, 0.05);
}

void goodOmen(Canvas& cv) {
  cairo_t* cr = cv.cr();
  Rng rng(hashName("good"));
  sky(cv, hex(0xFFF4D8), hex(0xF4D9A0));
  sunRays(cr, 320, 150, 520, hex(0xFFFFFF, 0.35));
  glow(cr, 320, 150, 150, hex(0xFFF8E0, 0.9));
  const double clouds[][3] = {{120, 260, 46}, {520, 250, 52}, {320, 320, 60}, {200, 120, 30},
                              {470, 110, 34}, {60, 340, 36},  {600, 350, 40}};
  // Each entry is x, y and size. The crane is drawn after the loop so that it flies in front of
  // the clouds.
  for (const auto& c : clouds) cloud(cr, c[0], c[1], c[2], hex(0xFFF8E8), hex(0xD89A3A));
  crane(cr, 330, 160, 1.1);
  paperGrain(cv, 115, 0.04);
}

void badOmen(Canvas& cv) {
  cairo_t* cr = cv.cr();
  Rng rng(hashName("bad"));
  sky(cv, hex(0x1C1622), hex(0x4A3440));
  // The glow goes under the disc, so the red halo shows only around its edge.
  glow(cr, 450, 120, 110, hex(0xC83A2A, 0.45));
  fillEllipse(cr, 450, 120, 46, 46, hex(0xB83226));
  for (int i = 0; i < 8; ++i)
    cloud(cr, rng.range(0, kW), rng.range(60, 260), rng.range(36, 60), hex(0x2A2230, 0.9),
          hex(0x6A4A5A, 0.7));
  hills(cv, 330, 40, 0.01, hex(0x100C12), 71);
  // A dead tree with a crow.
  std::vector<Pt> tips;
  brush(cr, {{140, 400}, {150, 320}, {140, 250}, {160, 200}}, 18, 12, 6, hex(0x0C0A0E));
  // The three branches start at or close to points of the trunk above. The last leaves (150, 300)
  // at -0.3 for a length of 90, which ends near (236, 273), just where the crow sits; moving that
  // branch means moving the bird.
  branch(cr, rng, 160, 200, -1.2, 90, 6, 2, hex(0x0C0A0E), &tips);
  branch(cr, rng, 148, 260, -2.6, 80, 5, 2, hex(0x0C0A0E), &tips);
  branch(cr, rng, 150, 300, -0.3, 90, 5, 2, hex(0x0C0A0E), &tips);
  crow(cr, 235, 282, 1.0);
  paperGrain(cv, 116, 0.05);
}

// The table is built on the first call and then shared, so the reference stays valid for the whole
// run. Each key becomes a file name in addSceneJobs() and is read back by the contact sheet, so a
// new scene needs just one entry. The ceremony lambdas capture nothing, which is what lets them
// convert to plain function pointers.
const std::vector<std::pair<std::string, void (*)(Canvas&)>>& scenes() {
  static const std::vector<std::pair<std::string, void (*)(Canvas&)>> k = {
      {"chun", spring},
      {"xia", summer},
      {"qiu", autumn},
      {"dong", winter},
      {"zaihai", disaster},
      {"chuancheng", succession},
      {"zhuazhou", firstBirthday},
      {"jizhen", [](Canvas& cv) { ceremony(cv, true); }},
      {"chengnian", [](Canvas& cv) { ceremony(cv, false); }},
      {"chusheng", birth},
      {"hunli", wedding},
      {"zongjie", accounts},
      {"huofeng", ennoblement},
      {"moufan", rebellion},
      {"good", goodOmen},
      {"bad", badOmen},
  };
  return k;
}

}  // namespace

// Names come back in table order, which is also the order of the cells on the event contact sheet.
std::vector<std::string> eventNames() {
  std::vector<std::string> names;
  for (const auto& s : scenes()) names.push_back(s.first);
  return names;
}

// Only queues work: each job carries the path, the size and the scene's function, and nothing is
// painted here. The folder and extension must match those eventSheet() loads.
void addSceneJobs(std::vector<Job>& jobs) {
  for (const auto& s : scenes())
    jobs.push_back({"sprite/event/" + s.first + ".png", kW, kH, s.second});
}

}  // namespace qq::art
