/*
 * Turns seeds into repeatable random numbers and supplies the filters, mixing and level control
 * that shape sound buffers. Mono voices enter a stereo buffer through mix_in, and the later stages
 * rewrite that buffer in place without changing its length. Filters, drifts and reverb tanks carry
 * state from one sample to the next, so samples must be fed in time order and separate signals
 * need separate objects. Where a loop flag is given, the end of the buffer counts as the neighbour
 * of its start.
 */
#include "dsp.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace soundgen {

// The forced low bit keeps the increment odd, which gives the generator its full period. The two
// calls to next() stir the seed into the state before a caller draws anything.
Rng::Rng(uint64_t seed) : inc_((seed << 1u) | 1u) {
  next();
  state_ += seed ^ 0x853c49e6748fea9bULL;
  next();
}

uint32_t Rng::next() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  // The mask matters when rot is 0: a plain 32 - rot would shift a 32-bit value by 32, which is
  // undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double Rng::uniform() {
  // Dividing by 2^32 keeps the largest draw, 4294967295, just under 1.
  return next() / 4294967296.0;
}

uint64_t seed_of(const char* name) {
  uint64_t h = 1469598103934665603ULL;  // FNV-1a
  for (const char* p = name; *p != '\0'; ++p) {
    // The unsigned cast gives bytes above 127 the same value whether char is signed or not, so a
    // name has one seed everywhere.
    h ^= static_cast<unsigned char>(*p);
    h *= 1099511628211ULL;
  }
  return h;
}

double midi_hz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}
double db_to_gain(double db) {
  return std::pow(10.0, db / 20.0);
}
double gain_to_db(double gain) {
  // The floor turns silence into -240 dB instead of minus infinity.
  return 20.0 * std::log10(std::max(gain, 1e-12));
}
long seconds_to_samples(double s) {
  return std::lround(s * kRate);
}

void mix_in(Stereo& out, const Mono& voice, long start, double gain, double pan, bool wrap) {
  // Pan -1..1 becomes an angle of 0..pi/2, so the squares of the two gains sum to gain squared. At
  // the centre each side gets 0.707 of the gain.
  const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  const auto gl = static_cast<float>(gain * std::cos(angle));
  const auto gr = static_cast<float>(gain * std::sin(angle));
  const auto n = static_cast<long>(out.size());
  for (std::size_t i = 0; i < voice.size(); ++i) {
    long at = start + static_cast<long>(i);
    if (wrap) {
      // The second modulo handles a negative start: with n = 100, at = -3 gives -3, then 97. A
      // voice longer than the loop folds over more than once and adds to itself. The buffer must
      // not be empty here, as n is the divisor.
      at = ((at % n) + n) % n;
    } else if (at < 0 || at >= n) {
      continue;
    }
    out.l[at] += gl * voice[i];
    out.r[at] += gr * voice[i];
  }
}

namespace {

enum class Shape { kLow, kBand };

// Returns b0, b1, b2, a1, a2 divided by a0, the order Biquad::make reads them in. The frequency is
// capped at 19845 Hz, below half the sample rate, and q must not be zero. The lowpass passes a
// constant signal at gain 1.
std::array<double, 5> rbj(double hz, double q, Shape shape) {
  const double w = 2.0 * kPi * std::min(hz, 0.45 * kRate) / kRate;
  const double cw = std::cos(w);
  const double alpha = std::sin(w) / (2.0 * q);
  const double a0 = 1 + alpha;
  double b0 = alpha, b1 = 0, b2 = -alpha;
  if (shape == Shape::kLow) {
    b0 = b2 = (1 - cw) / 2;
    b1 = 1 - cw;
  }
  return {b0 / a0, b1 / a0, b2 / a0, -2 * cw / a0, (1 - alpha) / a0};
}

}  // namespace

Biquad Biquad::make(const std::array<double, 5>& c) {
  Biquad b;
  b.b0_ = c[0];
  b.b1_ = c[1];
  b.b2_ = c[2];
  b.a1_ = c[3];
  b.a2_ = c[4];
  return b;
}

Biquad Biquad::lowpass(double hz, double q) {
  return make(rbj(hz, q, Shape::kLow));
}
Biquad Biquad::bandpass(double hz, double q) {
  return make(rbj(hz, q, Shape::kBand));
}

// The past inputs and outputs stay untouched, so a filter can be retuned in the middle of a signal
// without restarting from silence.
void Biquad::retune(const Biquad& other) {
  b0_ = other.b0_;
  b1_ = other.b1_;
  b2_ = other.b2_;
  a1_ = other.a1_;
  a2_ = other.a2_;
}

float Biquad::process(float x) {
  // The feedback history stays in double; only the returned value is narrowed to float.
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

// Keeps a reference to the caller's generator, which must outlive this object. Each next() takes
// one draw from it, so adding or moving a call changes everything drawn afterwards.
Drift::Drift(Rng& rng, double hz) : rng_(rng), coef_(1.0 - std::exp(-2.0 * kPi * hz / kRate)) {}

float Drift::next() {
  // Two poles keep the wobble smooth; the gain restores roughly unit spread.
  s1_ += coef_ * (rng_.symmetric() - s1_);
  s2_ += coef_ * (s1_ - s2_);
  return static_cast<float>(s2_ * std::sqrt(2.0 / coef_));
}

namespace {

class Comb {
 public:
  explicit Comb(int len) : buf_(len) {}
  float process(float x, float feedback, float damp) {
    float y = buf_[idx_];
    // A one-pole lowpass inside the feedback path: a higher damp makes high frequencies die sooner
    // on each trip round the buffer. The filter passes a constant at gain 1, so feedback must stay
    // below 1 for the tail to decay.
    filt_ = y * (1.0f - damp) + filt_ * damp;
    buf_[idx_] = x + filt_ * feedback;
    if (++idx_ == buf_.size()) idx_ = 0;
    return y;
  }

 private:
  std::vector<float> buf_;
  std::size_t idx_ = 0;
  float filt_ = 0;
};

class Allpass {
 public:
  explicit Allpass(int len) : buf_(len) {}
  float process(float x) {
    float b = buf_[idx_];
    buf_[idx_] = x + b * 0.5f;
    if (++idx_ == buf_.size()) idx_ = 0;
    return b - x;
  }

 private:
  std::vector<float> buf_;
  std::size_t idx_ = 0;
};

struct Tank {
  std::vector<Comb> combs;
  std::vector<Allpass> allpasses;
  explicit Tank(int spread) {
    // The lengths differ so that the combs' echoes do not fall together. The spread shifts each of
    // them: 1116 becomes 1139 in the right tank.
    for (int len : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617})
      combs.emplace_back(len + spread);
    for (int len : {556, 441, 341, 225}) allpasses.emplace_back(len + spread);
  }
  float process(float x, float feedback, float damp) {
    float acc = 0;
    for (auto& c : combs) acc += c.process(x, feedback, damp);
    for (auto& a : allpasses) acc = a.process(acc);
    return acc;
  }
};

}  // namespace

// Adds the room to the dry signal in place. The length stays the same, so without loop the tail is
// cut off at the end of the buffer.
void reverb(Stereo& sig, const ReverbSettings& settings, bool loop) {
  const auto n = static_cast<long>(sig.size());
  if (n == 0) return;
  Tank left(0), right(23);
  const long pre = seconds_to_samples(settings.predelay_s);
  const auto feedback = static_cast<float>(settings.room);
  const auto damp = static_cast<float>(settings.damp);
  // The tanks sum eight combs fed with left plus right, so their output is scaled down hard: wet
  // 0.25 becomes 0.005.
  const auto wet = static_cast<float>(settings.wet * 0.02);
  Stereo out(sig.size());
  // A loop first runs its last seconds through the tanks, so the head hears the end's tail.
  const long warm = std::min(n, seconds_to_samples(8.0));
  // Pass 0 only fills the delay lines and its output is dropped. The tanks are not cleared before
  // pass 1, which is how the tail reaches the head.
  for (int pass = loop ? 0 : 1; pass < 2; ++pass) {
    for (long i = pass == 0 ? n - warm : 0; i < n; ++i) {
      long src = i - pre;
      float in = 0;
      if (src >= 0 || loop) {
        // For a loop the pre-delay reads back across the seam: 0.02 s is 882 samples, so i = 0
        // reads sample n - 882. Adding n once covers a pre-delay up to the length of the loop.
        src = (src + n) % n;
        in = sig.l[src] + sig.r[src];
      }
      const float wl = left.process(in, feedback, damp);
      const float wr = right.process(in, feedback, damp);
      if (pass == 1) {
        out.l[i] = wl;
        out.r[i] = wr;
      }
    }
  }
  // The two tanks resonate on different notes and sway the image; the room adds space, so the
  // balance between the channels is kept as it was dry.
  double dl = 0, dr = 0, el = 0, er = 0;
  for (long i = 0; i < n; ++i) {
    // The dry energy has to be summed before the next lines overwrite the samples.
    dl += sig.l[i] * sig.l[i];
    dr += sig.r[i] * sig.r[i];
    sig.l[i] += wet * out.l[i];
    sig.r[i] += wet * out.r[i];
    el += sig.l[i] * sig.l[i];
    er += sig.r[i] * sig.r[i];
  }
  // A silent channel has no balance to restore and would divide by zero below, so the mix stays as
  // it is.
  if (dl <= 0 || dr <= 0 || el <= 0 || er <= 0) return;
  // Keeps the total energy of the wet mix but shares it out in the dry proportion. With dry
  // energies 4 and 1 and wet ones 6 and 4, total is 2 and the channels end at 8 and 2.
  const double total = (el + er) / (dl + dr);
  const auto gl = static_cast<float>(std::sqrt(dl * total / el));
  const auto gr = static_cast<float>(std::sqrt(dr * total / er));
  for (long i = 0; i < n; ++i) {
    sig.l[i] *= gl;
    sig.r[i] *= gr;
  }
}

double rms(const Stereo& s) {
  double acc = 0;
  for (std::size_t i = 0; i < s.size(); ++i) acc += s.l[i] * s.l[i] + s.r[i] * s.r[i];
  return s.size() == 0 ? 0.0 : std::sqrt(acc / (2.0 * s.size()));
}

double peak(const Stereo& s) {
  double p = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    p = std::max(
        {p, static_cast<double>(std::fabs(s.l[i])), static_cast<double>(std::fabs(s.r[i]))});
  }
  return p;
}

void scale(Stereo& s, double gain) {
  const auto g = static_cast<float>(gain);
  for (std::size_t i = 0; i < s.size(); ++i) {
    s.l[i] *= g;
    s.r[i] *= g;
  }
}

void remove_dc(Stereo& s) {
  for (auto* ch : {&s.l, &s.r}) {
    double mean = 0;
    for (float v : *ch) mean += v;
    mean /= std::max<std::size_t>(ch->size(), 1);
    for (float& v : *ch) v -= static_cast<float>(mean);
  }
}

// Works in four steps: the gain each sample needs, a moving minimum of it, a slow release, then a
// box average that is applied to the samples.
void limit(Stereo& s, double ceiling, bool loop) {
  const auto n = static_cast<long>(s.size());
  if (n == 0) return;
  const long w = seconds_to_samples(0.004);
  auto needed = [&](long i) -> double {
    if (loop) {
      i = ((i % n) + n) % n;
    } else if (i < 0 || i >= n) {
      return 1.0;
    }
    const double a = std::max(std::fabs(s.l[i]), std::fabs(s.r[i]));
    return a > ceiling ? ceiling / a : 1.0;
  };
  // Moving minimum over [i - w, i + w], with a monotonic queue so it stays linear.
  // A loop starts its gain history half a second before the head, from the wrapped tail, so the
  // gain at the seam matches on both sides.
  const long margin = 2 * w + (loop ? seconds_to_samples(0.5) : 0);
  // The history reaches past both ends of the signal, so the box average below never indexes
  // outside it. Entry k of held belongs to sample lo + k.
  const long lo = -margin, hi = n + 2 * w;
  std::vector<double> held(hi - lo, 1.0);
  std::deque<std::pair<long, double>> q;
  for (long j = lo; j < hi + w; ++j) {
    if (j < hi) {
      const double v = needed(j);
      while (!q.empty() && q.back().second >= v) q.pop_back();
      // Values in the queue rise from front to back, so the front is the window's minimum. The
      // newest entry never leaves the window, so the queue is not empty when front() is read.
      q.emplace_back(j, v);
    }
    const long centre = j - w;
    if (centre < lo) continue;
    while (q.front().first < centre - w) q.pop_front();
    held[centre - lo] = q.front().second;
  }
  // Release slowly, so the gain does not flutter between nearby peaks; lowering stays safe.
  const double release = 1.0 - std::exp(-1.0 / (0.08 * kRate));
  for (std::size_t k = 1; k < held.size(); ++k) {
    // Gain may fall at once but climbs back towards 1 with a time constant of 80 ms, and min keeps
    // it from exceeding what a peak needs.
    held[k] = std::min(held[k], held[k - 1] + release * (1.0 - held[k - 1]));
  }
  // A box average no wider than the minimum window can never rise above a peak's own need.
  std::vector<double> prefix(held.size() + 1, 0.0);
  for (std::size_t k = 0; k < held.size(); ++k) prefix[k + 1] = prefix[k] + held[k];
  for (long i = 0; i < n; ++i) {
    // With w = 176 the average spans 88 samples either side of i. A peak of 1.0 under a ceiling of
    // 0.5 holds the gain at 0.5 or less for 176 samples each way, so the average at the peak is
    // also at most 0.5.
    const long a = i - w / 2 - lo, b = i + w / 2 - lo + 1;
    const auto g = static_cast<float>((prefix[b] - prefix[a]) / static_cast<double>(b - a));
    s.l[i] *= g;
    s.r[i] *= g;
  }
}

void master(Stereo& s, double rms_db, double ceiling_db, bool loop) {
  remove_dc(s);
  const double ceiling = db_to_gain(ceiling_db);
  // Limiting lowers the RMS, so level and limit are repeated to close in on the target. The
  // limiter comes last: where the two goals conflict, the ceiling wins and the piece stays
  // quieter.
  for (int round = 0; round < 3; ++round) {
    scale(s, db_to_gain(rms_db) / std::max(rms(s), 1e-9));
    limit(s, ceiling, loop);
  }
}

void fade_out(Stereo& s, double seconds) {
  const long n = static_cast<long>(s.size());
  const long len = std::min(n, seconds_to_samples(seconds));
  for (long k = 0; k < len; ++k) {
    const long i = n - len + k;
    // Counting from k + 1 brings the last factor to zero: for len = 4 they are 0.85, 0.5, 0.15 and
    // 0.
    const auto g = static_cast<float>(0.5 + 0.5 * std::cos(kPi * (k + 1) / len));
    s.l[i] *= g;
    s.r[i] *= g;
  }
}

}  // namespace soundgen
