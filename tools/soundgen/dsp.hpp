#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// PCG32: small and identical on every platform, so the generated assets are byte-stable.
class Rng {
 public:
  explicit Rng(uint64_t seed);
  uint32_t next();
  double uniform();  // [0, 1)
  double symmetric() { return 2.0 * uniform() - 1.0; }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

// Seeds derived from a name keep each sound independent of the order they are made in.
uint64_t seed_of(const char* name);

using Mono = std::vector<float>;

struct Stereo {
  std::vector<float> l, r;
  Stereo() = default;
  explicit Stereo(std::size_t n) : l(n), r(n) {}
  std::size_t size() const { return l.size(); }
};

double midi_hz(double midi);
double db_to_gain(double db);
double gain_to_db(double gain);
long seconds_to_samples(double s);

// Adds a mono voice at `start` with constant-power panning (-1 left .. 1 right). When `wrap` is
// set the buffer is a loop and samples past either end fold back onto the other.
void mix_in(Stereo& out, const Mono& voice, long start, double gain, double pan, bool wrap);

class Biquad {
 public:
  static Biquad lowpass(double hz, double q);
  static Biquad bandpass(double hz, double q);  // unity gain at the centre
  float process(float x);
  // Takes the coefficients of `other` but keeps this filter's state, for smooth sweeps.
  void retune(const Biquad& other);

 private:
  static Biquad make(const std::array<double, 5>& c);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Smooth random wobble for breath and bow irregularities: noise through a very low lowpass.
class Drift {
 public:
  Drift(Rng& rng, double hz);
  float next();

 private:
  Rng& rng_;
  double coef_;
  double s1_ = 0, s2_ = 0;
};

// A Schroeder/Moorer room: parallel damped combs into series allpasses, tuned differently per
// channel for width. For a loop the input is run twice so the tail of the end lands on the head.
struct ReverbSettings {
  double room = 0.8;  // comb feedback
  double damp = 0.3;  // high-frequency loss inside the combs
  double wet = 0.25;
  double predelay_s = 0.02;
};
void reverb(Stereo& sig, const ReverbSettings& settings, bool loop);

double rms(const Stereo& s);
double peak(const Stereo& s);
void scale(Stereo& s, double gain);
void remove_dc(Stereo& s);

// Look-ahead peak limiter; gain reduction is smoothed so the limiting itself is inaudible.
void limit(Stereo& s, double ceiling, bool loop);

// Brings a piece to `rms_db` with its peaks at or under `ceiling_db`.
void master(Stereo& s, double rms_db, double ceiling_db, bool loop);

// Fades the last `seconds` to silence with a raised-cosine curve.
void fade_out(Stereo& s, double seconds);

}  // namespace soundgen
