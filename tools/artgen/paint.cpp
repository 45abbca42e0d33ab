/*
 * Turns seeds, colours and points into pixels on a cairo surface. Rng, hashName and lattice use
 * fixed integer arithmetic, so a seed repeats its values; noise and fbm build smooth fields from
 * lattice, and hills and paperGrain read those fields. Larger shapes are built from brush and
 * fillEllipse, which replace the context's current path and leave their colour as its source. A
 * caller therefore starts a new path and sets its colour again after using them, and paints from
 * back to front.
 */
#include "paint.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace qq::art {

// The state moves by a fixed odd step and wraps modulo 2^64, so a seed of zero works as well as
// another and the state repeats after 2^64 draws. The shifts and multiplications scramble a copy,
// not the state.
std::uint64_t Rng::next() {
  std::uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53. The largest
// result is 1 - 2^-53, so 1.0 is not reached and chance(1) is true.
double Rng::uni() {
  return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::range(double a, double b) {
  return a + (b - a) * uni();
}

// Takes a remainder, so a draw of 10 with n = 4 gives 2. n must be positive: zero would divide by
// zero, and a negative n would turn into a huge unsigned divisor.
int Rng::below(int n) {
  return static_cast<int>(next() % static_cast<std::uint64_t>(n));
}

// FNV-1a over the bytes. The cast to unsigned char keeps bytes above 0x7F from being sign-extended
// where char is signed, which would change the hash and with it the pictures seeded from it.
std::uint64_t hashName(std::string_view s) {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (char c : s) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001B3ull;
  }
  return h;
}

Col hex(std::uint32_t rgb, double a) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}

Col mix(Col x, Col y, double t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
          x.a + (y.a - x.a) * t};
}

Col shade(Col c, double f) {
  if (f <= 1.0) return {c.r * f, c.g * f, c.b * f, c.a};
  const double t = std::min(1.0, f - 1.0);
  return mix(c, Col{1, 1, 1, c.a}, t);
}

Col alpha(Col c, double a) {
  return {c.r, c.g, c.b, a};
}

void setCol(cairo_t* cr, Col c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

Canvas::Canvas(int w, int h)
    : w_(w),
      h_(h),
      s_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      cr_(cairo_create(s_)) {
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(s_);
}

void Canvas::save(const std::filesystem::path& file) const {
  cairo_surface_flush(s_);
  if (cairo_surface_write_to_png(s_, file.c_str()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("cannot write " + file.string());
}

namespace {

double lattice(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

double smooth(double t) {
  return t * t * (3 - 2 * t);
}

}  // namespace

// Blends the values of the four lattice points around (x, y), first along x and then along y.
// floor, unlike a cast, puts -0.3 in cell -1 with offset 0.7, so the field has no seam at zero.
double noise(double x, double y, std::uint32_t seed) {
  const int xi = static_cast<int>(std::floor(x));
  const int yi = static_cast<int>(std::floor(y));
  const double tx = smooth(x - xi);
  const double ty = smooth(y - yi);
  const double a = lattice(xi, yi, seed), b = lattice(xi + 1, yi, seed);
  const double c = lattice(xi, yi + 1, seed), d = lattice(xi + 1, yi + 1, seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Adds octaves of half the strength and about twice the frequency, each with its own seed, then
// divides by the summed strengths to stay in [0, 1]. Four octaves weigh 0.5 + 0.25 + 0.125 +
// 0.0625 = 0.9375. octaves must be at least 1, or the division is 0 / 0.
double fbm(double x, double y, std::uint32_t seed, int octaves) {
  double sum = 0, amp = 0.5, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * noise(x, y, seed + static_cast<std::uint32_t>(i) * 7919u);
    norm += amp;
    amp *= 0.5;
    x *= 2.03;
    y *= 2.03;
  }
  return sum / norm;
}

std::vector<Pt> spline(const std::vector<Pt>& pts, int perSeg) {
  std::vector<Pt> out;
  if (pts.size() < 2) return pts;
  // Clamps the index, so the end points stand in for their missing neighbours. The index is signed
  // because the first segment asks for -1.
  const auto at = [&](std::ptrdiff_t i) {
    i = std::clamp<std::ptrdiff_t>(i, 0, static_cast<std::ptrdiff_t>(pts.size()) - 1);
    return pts[static_cast<std::size_t>(i)];
  };
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    const auto k = static_cast<std::ptrdiff_t>(i);
    const Pt p0 = at(k - 1), p1 = at(k), p2 = at(k + 1), p3 = at(k + 2);
    for (int s = 0; s < perSeg; ++s) {
      const double t = static_cast<double>(s) / perSeg, t2 = t * t, t3 = t2 * t;
      out.push_back(
          {0.5 * (2 * p1.x + (-p0.x + p2.x) * t + (2 * p0.x - 5 * p1.x + 4 * p2.x - p3.x) * t2 +
                  (-p0.x + 3 * p1.x - 3 * p2.x + p3.x) * t3),
           0.5 * (2 * p1.y + (-p0.y + p2.y) * t + (2 * p0.y - 5 * p1.y + 4 * p2.y - p3.y) * t2 +
                  (-p0.y + 3 * p1.y - 3 * p2.y + p3.y) * t3)});
    }
  }
  // t stops short of 1 in each segment, so the last point is added by hand: 4 points at 12 steps
  // give 3 * 12 + 1 = 37.
  out.push_back(pts.back());
  return out;
}

// Builds a closed outline by stepping half the width to both sides of the path and fills it. Three
// or more points are smoothed first; two points stay two samples, so the width then runs straight
// from w0 to w1 and wMid has no effect. Fewer than two draw nothing.
void brush(cairo_t* cr, const std::vector<Pt>& pts, double w0, double wMid, double w1, Col c) {
  const std::vector<Pt> p = pts.size() > 2 ? spline(pts) : pts;
  if (p.size() < 2) return;
  const std::size_t n = p.size();
  std::vector<Pt> left(n), right(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Pt a = p[i == 0 ? 0 : i - 1], b = p[i + 1 < n ? i + 1 : n - 1];
    double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::hypot(dx, dy);
    if (len > 1e-9) {
      dx /= len;
      dy /= len;
    }
    const double t = static_cast<double>(i) / static_cast<double>(n - 1);
    const double w =
        t < 0.5 ? w0 + (wMid - w0) * smooth(t * 2) : wMid + (w1 - wMid) * smooth(t * 2 - 1);
    left[i] = {p[i].x - dy * w / 2, p[i].y + dx * w / 2};
    right[i] = {p[i].x + dy * w / 2, p[i].y - dx * w / 2};
  }
  cairo_new_path(cr);
  cairo_move_to(cr, left[0].x, left[0].y);
  for (std::size_t i = 1; i < n; ++i) cairo_line_to(cr, left[i].x, left[i].y);
  for (std::size_t i = n; i-- > 0;) cairo_line_to(cr, right[i].x, right[i].y);
  cairo_close_path(cr);
  setCol(cr, c);
  cairo_fill(cr);
  // Round the ends so thick strokes do not end in a hard cut.
  if (w0 > 1.5) fillEllipse(cr, p.front().x, p.front().y, w0 / 2, w0 / 2, c);
  if (w1 > 1.5) fillEllipse(cr, p.back().x, p.back().y, w1 / 2, w1 / 2, c);
}

// Appends to the current path without painting. The unit circle is scaled while the path is built
// and the matrix is restored before the caller strokes, so the pen keeps an even width. The lower
// bound on the radii keeps the matrix invertible.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, std::max(rx, 1e-3), std::max(ry, 1e-3));
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void fillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Col c) {
  cairo_new_path(cr);
  ellipse(cr, cx, cy, rx, ry);
  setCol(cr, c);
  cairo_fill(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

// Multiplies the pixels already on the canvas by noise, so it belongs after the picture it should
// texture. Broad fbm blotches span about 22 pixels (1 / 0.045) and lattice adds a change per
// pixel; strength 0.1 keeps the factor within 0.0625 of 1.
void paperGrain(Canvas& cv, std::uint32_t seed, double strength) {
  cairo_surface_flush(cv.surface());
  unsigned char* data = cairo_image_surface_get_data(cv.surface());
  const int stride = cairo_image_surface_get_stride(cv.surface());
  for (int y = 0; y < cv.h(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < cv.w(); ++x) {
      const double n = fbm(x * 0.045, y * 0.045, seed, 4) - 0.5;
      const double fine = lattice(x, y, seed + 17) - 0.5;
      const double f = 1.0 + strength * (0.9 * n + 0.35 * fine);
      std::uint32_t px = row[x];
      const std::uint32_t a = px >> 24;
      auto ch = [&](int sh) {
        const double v = ((px >> sh) & 0xFF) * f;
        // cairo stores colours premultiplied, so a channel may not exceed its alpha: 127 * 1.05 =
        // 133 at alpha 128 is cut to 128. Transparent pixels stay empty.
        return static_cast<std::uint32_t>(std::clamp(v, 0.0, static_cast<double>(a)));
      };
      row[x] = (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
  }
  cairo_surface_mark_dirty(cv.surface());
  // Long pale fibres laid in every direction.
  Rng rng(seed * 31ull + 5);
  cairo_t* cr = cv.cr();
  const int count = cv.w() * cv.h() / 2500;
  for (int i = 0; i < count; ++i) {
    const double x = rng.range(0, cv.w()), y = rng.range(0, cv.h());
    const double ang = rng.range(0, M_PI), len = rng.range(8, 40);
    std::vector<Pt> pts;
    for (int k = 0; k < 4; ++k) {
      const double t = k / 3.0 * len;
      pts.push_back(
          {x + std::cos(ang) * t + rng.range(-2, 2), y + std::sin(ang) * t + rng.range(-2, 2)});
    }
    const bool dark = rng.chance(0.4);
    brush(cr, pts, 0.2, rng.range(0.6, 1.3), 0.2,
          dark ? Col{0.45, 0.36, 0.25, 0.06 * strength * 10} : Col{1, 1, 1, 0.10 * strength * 10});
  }
}

void sky(Canvas& cv, Col top, Col bottom) {
  cairo_t* cr = cv.cr();
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, cv.h());
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, g);
  cairo_paint(cr);
  cairo_pattern_destroy(g);
}

// ridge lies in [0, 1] and the power 1.6 flattens the low parts: 0.5 becomes 0.33 and lifts the
// edge by 0.59 * amp, with 1.8 * amp as the most. The gradient starts at the highest peak found,
// hence top, and ends at 1 - fade of the colour's alpha.
void hills(Canvas& cv, double baseY, double amp, double freq, Col c, std::uint32_t seed,
           double fade) {
  cairo_t* cr = cv.cr();
  cairo_new_path(cr);
  cairo_move_to(cr, 0, cv.h());
  double top = baseY;
  for (int x = 0; x <= cv.w(); x += 4) {
    const double ridge = fbm(x * freq, 0.5, seed, 5);
    const double peak = std::pow(ridge, 1.6);
    const double y = baseY - amp * peak * 1.8;
    top = std::min(top, y);
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, cv.w(), cv.h());
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, baseY + (cv.h() - baseY) * 0.6);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, c.a * (1 - fade));
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void glow(cairo_t* cr, double x, double y, double r, Col c) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
  cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
  cairo_set_source(cr, g);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void cloud(cairo_t* cr, double x, double y, double s, Col fill, Col line) {
  // Three lobes over a flat base, each lobe ending in an inward curl.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  cairo_new_path(cr);
  cairo_move_to(cr, -1.6, 0.4);
  cairo_curve_to(cr, -1.9, 0.0, -1.5, -0.55, -1.0, -0.4);
  cairo_curve_to(cr, -0.9, -1.0, -0.1, -1.15, 0.15, -0.6);
  cairo_curve_to(cr, 0.45, -1.0, 1.25, -0.9, 1.15, -0.3);
  cairo_curve_to(cr, 1.7, -0.35, 1.95, 0.25, 1.5, 0.4);
  cairo_close_path(cr);
  setCol(cr, fill);
  cairo_fill_preserve(cr);
  setCol(cr, line);
  cairo_set_line_width(cr, 0.08);
  cairo_stroke(cr);
  const auto curl = [&](double cx, double cy, double r, double start) {
    cairo_new_path(cr);
    for (int i = 0; i <= 40; ++i) {
      const double t = i / 40.0;
      const double a = start + t * 1.6 * M_PI;
      const double rr = r * (1 - 0.75 * t);
      const double px = cx + std::cos(a) * rr, py = cy + std::sin(a) * rr;
      if (i == 0)
        cairo_move_to(cr, px, py);
      else
        cairo_line_to(cr, px, py);
    }
    cairo_set_line_width(cr, 0.07);
    cairo_stroke(cr);
  };
  curl(-0.95, -0.05, 0.32, M_PI);
  curl(0.2, -0.3, 0.36, M_PI * 1.1);
  curl(1.2, 0.02, 0.28, M_PI * 1.2);
  cairo_restore(cr);
}

void blossom(cairo_t* cr, double x, double y, double r, double rot, Col petal, Col heart) {
  for (int i = 0; i < 5; ++i) {
    const double a = rot + i * 2 * M_PI / 5;
    cairo_save(cr);
    cairo_translate(cr, x + std::cos(a) * r * 0.55, y + std::sin(a) * r * 0.55);
    cairo_rotate(cr, a);
    cairo_new_path(cr);
    ellipse(cr, 0, 0, r * 0.55, r * 0.45);
    setCol(cr, petal);
    cairo_fill(cr);
    cairo_restore(cr);
  }
  fillEllipse(cr, x, y, r * 0.28, r * 0.28, heart);
  for (int i = 0; i < 7; ++i) {
    const double a = rot + i * 2 * M_PI / 7 + 0.3;
    fillEllipse(cr, x + std::cos(a) * r * 0.42, y + std::sin(a) * r * 0.42, r * 0.07, r * 0.07,
                shade(heart, 0.7));
  }
}

// Draws one bent stroke, then one or two thinner children from points along it, until depth runs
// out; depth 3 gives at most 1 + 2 + 4 + 8 = 15 strokes. tips may be null and receives the ends of
// parent strokes too. The calls share rng, so an extra draw changes what grows afterwards.
void branch(cairo_t* cr, Rng& rng, double x, double y, double ang, double len, double width,
            int depth, Col ink, std::vector<Pt>* tips) {
  std::vector<Pt> pts{{x, y}};
  double cx = x, cy = y, a = ang;
  const int segs = 4;
  for (int i = 0; i < segs; ++i) {
    a += rng.range(-0.35, 0.35);
    cx += std::cos(a) * len / segs;
    cy += std::sin(a) * len / segs;
    pts.push_back({cx, cy});
  }
  brush(cr, pts, width, width * 0.8, width * 0.45, ink);
  if (tips) tips->push_back({cx, cy});
  if (depth <= 0) return;
  const int kids = 1 + rng.below(2);
  for (int k = 0; k < kids; ++k) {
    // Skips index 0, so a child does not sprout from the parent's root; 4 is the parent's tip.
    const std::size_t at = 1 + static_cast<std::size_t>(rng.below(segs));
    const double side = (k % 2 == 0 ? 1 : -1) * rng.range(0.4, 0.9);
    branch(cr, rng, pts[at].x, pts[at].y, a + side, len * rng.range(0.45, 0.7), width * 0.55,
           depth - 1, ink, tips);
  }
}

// Works in hundredths of h measured up from footY. Standing, the body takes 84 and the head 16, so
// the crown is at about h and the hair knot some 5 above it; kneeling lowers the shoulders to 62.
// facing shifts the neck by 4 and the head by 6 while the feet stay put.
void figure(cairo_t* cr, double x, double footY, double h, const FigureStyle& st) {
  const double s = h / 100.0;
  const double bodyTop = footY - (st.kneel ? 62 : 84) * s;
  const double headR = 8.5 * s;
  const double headY = bodyTop - headR * 0.9;
  const double lean = st.facing * 4 * s;
  const Col line = hex(0x2b2118);
  cairo_set_line_width(cr, 1.4 * s);
  // Robe: a wide-sleeved bell shape.
  cairo_new_path(cr);
  cairo_move_to(cr, x - 6 * s + lean, bodyTop);
  cairo_curve_to(cr, x - 18 * s, bodyTop + 6 * s, x - 22 * s, footY - 30 * s,
                 x - (st.kneel ? 26 : 20) * s, footY);
  cairo_line_to(cr, x + (st.kneel ? 26 : 20) * s, footY);
  cairo_curve_to(cr, x + 22 * s, footY - 30 * s, x + 18 * s, bodyTop + 6 * s, x + 6 * s + lean,
                 bodyTop);
  cairo_close_path(cr);
  setCol(cr, st.robe);
  cairo_fill_preserve(cr);
  setCol(cr, line);
  cairo_stroke(cr);
  // Sleeves folded in front.
  cairo_new_path(cr);
  // The outline stays open at the top: filling closes it, stroking does not, so no line crosses
  // the chest.
  cairo_move_to(cr, x - 17 * s, bodyTop + 14 * s);
  cairo_curve_to(cr, x - 20 * s, bodyTop + 30 * s, x - 10 * s, bodyTop + 38 * s,
                 x + 2 * s * st.facing, bodyTop + 36 * s);
  cairo_curve_to(cr, x + 10 * s, bodyTop + 38 * s, x + 20 * s, bodyTop + 30 * s, x + 17 * s,
                 bodyTop + 14 * s);
  setCol(cr, shade(st.robe, 0.85));
  cairo_fill_preserve(cr);
  setCol(cr, line);
  cairo_stroke(cr);
  // Crossed collar.
  cairo_new_path(cr);
  cairo_move_to(cr, x - 6 * s + lean, bodyTop);
  cairo_line_to(cr, x + 3 * s + lean, bodyTop + 14 * s);
  cairo_line_to(cr, x + 6 * s + lean, bodyTop);
  setCol(cr, st.trim);
  cairo_set_line_width(cr, 2.6 * s);
  cairo_stroke(cr);
  // Belt.
  cairo_new_path(cr);
  cairo_move_to(cr, x - 14 * s, bodyTop + 24 * s);
  cairo_line_to(cr, x + 14 * s, bodyTop + 24 * s);
  cairo_set_line_width(cr, 3 * s);
  cairo_stroke(cr);
  // Head, hair and knot.
  cairo_set_line_width(cr, 1.2 * s);
  cairo_new_path(cr);
  ellipse(cr, x + lean * 1.5, headY, headR * 0.85, headR);
  setCol(cr, st.skin);
  cairo_fill_preserve(cr);
  setCol(cr, line);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, x + lean * 1.5, headY - headR * 0.1, headR * 0.92, M_PI * 1.05, M_PI * 1.95);
  cairo_close_path(cr);
  setCol(cr, st.hair);
  cairo_fill(cr);
  if (st.woman) {
    fillEllipse(cr, x + lean * 1.5 - 6 * s, headY - headR * 1.05, 4.5 * s, 4 * s, st.hair);
    fillEllipse(cr, x + lean * 1.5 + 6 * s, headY - headR * 1.05, 4.5 * s, 4 * s, st.hair);
  } else {
    fillEllipse(cr, x + lean * 1.5, headY - headR * 1.15, 3.8 * s, 3.6 * s, st.hair);
  }
}

}  // namespace qq::art
