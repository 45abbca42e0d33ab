// Drawing helpers shared by every picture of the generator: a private PRNG (so the output bytes
// never depend on the standard library's engines), colours, PNG output, value noise and a few
// brush primitives that give the flat ink-and-colour look.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace qq::art {

// splitmix64: tiny, fast and the same on every platform.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed) {}
  std::uint64_t next();
  double uni();                      // [0, 1)
  double range(double a, double b);  // [a, b)
  int below(int n);                  // 0 .. n-1
  bool chance(double p) { return uni() < p; }

 private:
  std::uint64_t s_;
};

std::uint64_t hashName(std::string_view s);

struct Col {
  double r, g, b, a = 1.0;
};

Col hex(std::uint32_t rgb, double a = 1.0);
Col mix(Col x, Col y, double t);
Col shade(Col c, double f);  // f < 1 darkens, f > 1 lightens toward white
Col alpha(Col c, double a);
void setCol(cairo_t* cr, Col c);

// An ARGB surface with its context; the surface starts fully transparent.
class Canvas {
 public:
  Canvas(int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return s_; }
  int w() const { return w_; }
  int h() const { return h_; }
  // Throws std::runtime_error when the file cannot be written.
  void save(const std::filesystem::path& file) const;

 private:
  int w_, h_;
  cairo_surface_t* s_;
  cairo_t* cr_;
};

// Smooth value noise in [0, 1] and its fractal sum.
double noise(double x, double y, std::uint32_t seed);
double fbm(double x, double y, std::uint32_t seed, int octaves);

struct Pt {
  double x, y;
};

// A Catmull-Rom curve through the points, sampled densely.
std::vector<Pt> spline(const std::vector<Pt>& pts, int perSeg = 12);

// A brush stroke along the points whose width runs from w0 through wMid to w1, filled.
void brush(cairo_t* cr, const std::vector<Pt>& pts, double w0, double wMid, double w1, Col c);

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void fillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Col c);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Rice-paper grain and fibres over the whole surface.
void paperGrain(Canvas& cv, std::uint32_t seed, double strength);
// A vertical sky gradient across the canvas.
void sky(Canvas& cv, Col top, Col bottom);
// A layer of ink-wash hills: a noisy ridge filled down to the bottom, fading downward.
void hills(Canvas& cv, double baseY, double amp, double freq, Col c, std::uint32_t seed,
           double fade = 0.55);
// A soft radial glow.
void glow(cairo_t* cr, double x, double y, double r, Col c);
// A curled auspicious cloud centred at (x, y).
void cloud(cairo_t* cr, double x, double y, double s, Col fill, Col line);
// A five-petal blossom.
void blossom(cairo_t* cr, double x, double y, double r, double rot, Col petal, Col heart);
// A gnarled branch grown from (x, y) in direction ang; its twig ends are appended to tips.
void branch(cairo_t* cr, Rng& rng, double x, double y, double ang, double len, double width,
            int depth, Col ink, std::vector<Pt>* tips);
// A stylised person seen from the front or the side: robe, head and hair knot.
struct FigureStyle {
  Col robe, trim, skin, hair;
  bool kneel = false;
  bool woman = false;
  double facing = 0;  // -1 left, 0 front, 1 right
};
void figure(cairo_t* cr, double x, double footY, double h, const FigureStyle& st);

}  // namespace qq::art
