/*
 * Synthesises single notes and strikes as mono buffers, each at its own natural level, for the
 * caller to place and mix. The string runs noise round a tuned delay line, the pipe sums harmonics
 * and filtered breath, and the bells and the knock add up decaying sines with a short noise burst
 * or a pair-wise beat. The voices end with short ramps that hide steps at the edges. Random draws
 * come from the caller's generator in a fixed order, so adding, removing or moving a draw changes
 * this voice and those made after it.
 */
#include "instruments.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>

namespace soundgen {

namespace {

// Has zero slope at both ends, so ramps built on it start and stop without a corner. The clamp
// lets callers pass times before the start or after the end: below 0 gives 0, above 1 gives 1, and
// 0.25 gives 0.156.
double smoothstep(double x) {
  x = std::clamp(x, 0.0, 1.0);
  return x * x * (3.0 - 2.0 * x);
}

// A raised-cosine fade over the last `seconds`, so no voice ends on a step.
void tail_fade(Mono& v, double seconds) {
  const long n = static_cast<long>(v.size());
  const long len = std::min(n, seconds_to_samples(seconds));
  // A zero len skips the loop, and with it the division by len.
  for (long k = 0; k < len; ++k) {
    v[n - len + k] *= static_cast<float>(0.5 + 0.5 * std::cos(kPi * (k + 1) / len));
  }
}

void head_ramp(Mono& v, double seconds) {
  const long len = std::min(static_cast<long>(v.size()), seconds_to_samples(seconds));
  for (long k = 0; k < len; ++k) v[k] *= static_cast<float>(smoothstep((k + 1.0) / len));
}

// The ratio multiplies the base frequency, and t60 is the time in seconds for the partial to fall
// by 60 dB.
struct Partial {
  double ratio, amp, t60;
};

// Each partial is a pair of slightly detuned sines: real bells are never perfectly round.
Mono modal(double hz, double seconds, const std::vector<Partial>& partials, double beat_hz,
           Rng& rng) {
  Mono out(seconds_to_samples(seconds), 0.0f);
  for (const auto& p : partials) {
    const double f = hz * p.ratio;
    // Partials too close to half the sample rate would alias. A skipped one takes no random draws
    // either, so the pitch also decides which draws the later partials get.
    if (f > 0.45 * kRate) continue;
    for (int side : {-1, 1}) {
      // One sine sits above f and one below, each by half to all of beat_hz, so the pair beats at
      // between one and two times beat_hz.
      const double w = 2.0 * kPi * (f + side * beat_hz * rng.range(0.5, 1.0)) / kRate;
      // exp(-6.9078) is 0.001, or -60 dB, reached after t60 * kRate samples.
      const double decay = std::exp(-6.9078 / (p.t60 * kRate));
      std::complex<double> rot(std::cos(w), std::sin(w));
      // Half the amplitude each, so the pair peaks at amp when in step. Rotating and shrinking z
      // gives the decaying sine with one complex multiply per sample.
      std::complex<double> z = std::polar(p.amp * 0.5, rng.range(0, 2 * kPi));
      for (auto& s : out) {
        s += static_cast<float>(z.imag());
        z *= rot * decay;
      }
    }
  }
  return out;
}

}  // namespace

Mono pluck(const Pluck& p, Rng& rng) {
  const double period = kRate / p.hz;
  // A string that has rung past 1.3 times its t60 is nearly silent, so long holds are cut there. A
  // hold of 1.5 s with t60 1.2 stays at 1.5 s, and damp_s brings the buffer to 1.62 s.
  const double ring = std::min(p.hold_s, p.t60 * 1.3);
  const double damp_s = 0.12;
  Mono out(seconds_to_samples(ring + damp_s), 0.0f);

  // The weight of the previous sample in the loop's two-point average: 0.5 for the darkest string,
  // 0.08 for the brightest. More weight dulls the tone faster.
  const double s = 0.5 - 0.42 * std::clamp(p.brightness, 0.0, 1.0);
  const double w0 = 2.0 * kPi / period;
  const double filter_gain = std::abs(std::complex<double>(1.0 - s, 0) + s * std::polar(1.0, -w0));
  // The string makes hz * t60 round trips in t60, so each one loses its share of 60 dB: 220 Hz and
  // 3 s give 0.9896. Dividing by the filter's own loss at the fundamental keeps the ring time
  // independent of brightness. The cap keeps the loop gain below 1, so the string always decays.
  const double loss = std::min(0.99995, std::pow(10.0, -3.0 / (p.hz * p.t60)) / filter_gain);

  // Excitation: one period of noise, darkened, with a comb notch from the pluck point.
  const auto exc_len = static_cast<std::size_t>(period);
  Mono exc(exc_len);
  double lp = 0;
  const double lp_coef = 0.15 + 0.8 * p.brightness;
  for (auto& e : exc) {
    lp += lp_coef * (rng.symmetric() - lp);
    e = static_cast<float>(lp);
  }
  const auto notch = static_cast<std::size_t>(std::max(1.0, p.position * period));
  // Runs from the back so that exc[i - notch] is still unchanged when it is subtracted. At 220 Hz
  // and position 0.2 the notch is 40 samples, which weakens about every fifth harmonic.
  for (std::size_t i = exc_len; i-- > notch;) exc[i] -= exc[i - notch];
  double mean = 0;
  for (float e : exc) mean += e;
  // The loop filter passes a constant at full gain, so an offset left in the noise would circulate
  // for a long time.
  mean /= std::max<std::size_t>(exc_len, 1);
  for (auto& e : exc) e -= static_cast<float>(mean);

  // The spare samples leave room for vibrato to stretch the delay, which must never exceed the
  // length of the line.
  std::vector<double> line(static_cast<std::size_t>(period) + 8, 0.0);
  const auto len = static_cast<long>(line.size());
  long write = 0;
  double prev = 0;
  // Drawn even without vibrato, so later draws do not depend on that setting.
  const double phase = rng.range(0, 2 * kPi);
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kRate;
    // The loop filter itself delays low frequencies by about s samples; without this correction
    // the note would sound flat.
    double delay = period - s;
    if (p.vibrato_cents > 0) {
      // The sway starts after 0.35 s and is full at 0.95 s. A shorter delay means a higher pitch,
      // hence the division.
      const double depth = p.vibrato_cents * smoothstep((t - 0.35) / 0.6);
      delay /= std::exp2(depth * std::sin(2.0 * kPi * 4.5 * t + phase) / 1200.0);
    }
    const double pos = static_cast<double>(write) - delay;
    const double base = std::floor(pos);
    const double frac = pos - base;
    // The read position falls between samples and may be negative. With write = 10, delay = 200.3
    // and len = 208, pos is -190.3, so i0 is 17, i1 is 18 and frac is 0.7.
    const long i0 = ((static_cast<long>(base) % len) + len) % len;
    const long i1 = (i0 + 1) % len;
    const double r = line[i0] * (1.0 - frac) + line[i1] * frac;
    const double y = (n < exc_len ? exc[n] : 0.0) + loss * ((1.0 - s) * r + s * prev);
    prev = r;
    line[write] = y;
    write = (write + 1) % len;
    out[n] = static_cast<float>(y);
  }

  if (!p.body_hz.empty()) {
    std::vector<Biquad> body;
    for (double hz : p.body_hz) body.push_back(Biquad::bandpass(hz, 9.0));
    for (auto& v : out) {
      float b = 0;
      for (auto& f : body) b += f.process(v);
      // Added only after all resonances have read the dry sample, so they act in parallel.
      v += static_cast<float>(p.body_mix * 2.0) * b;
    }
  }
  head_ramp(out, 0.0015);
  // The fade covers exactly the damp_s added after the ring and acts as the damping of the string.
  tail_fade(out, damp_s);
  return out;
}

Mono flute(const Flute& f, Rng& rng) {
  Mono out(seconds_to_samples(f.hold_s + f.release_s), 0.0f);
  std::array<double, 10> harm{};
  const double b = std::clamp(f.brightness, 0.0, 1.0);
  harm[0] = 1.0;
  harm[1] = 0.12 + 0.3 * b;
  harm[2] = 0.03 + 0.2 * b;
  harm[3] = 0.08 * b;
  harm[4] = 0.04 * b;
  for (std::size_t k = 5; k < harm.size(); ++k) harm[k] = f.buzz * 0.05 / (k - 3.0);

  // Counts the harmonics that stay below 19845 Hz: 7 for a note at 2500 Hz. The fundamental is
  // always kept.
  std::size_t harmonics = 1;
  while (harmonics < harm.size() && f.hz * (harmonics + 1) < 0.45 * kRate) ++harmonics;

  Biquad breath_band = Biquad::bandpass(std::min(f.hz * 2.0, 6000.0), 1.2);
  Biquad breath_air = Biquad::bandpass(5000, 0.8);
  Drift flutter(rng, 3.0);
  Drift wander(rng, 1.5);
  const double vib_rate = rng.range(4.8, 5.6);
  const double vib_phase = rng.range(0, 2 * kPi);
  double phase = rng.range(0, 2 * kPi);
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double t = static_cast<double>(n) / kRate;
    // After the attack the level sags by 12% over the hold, then the release brings it to zero at
    // the end of the buffer.
    double env = smoothstep(t / f.attack_s) * (1.0 - 0.12 * std::min(t / f.hold_s, 1.0));
    if (t > f.hold_s)
      env *= 0.5 + 0.5 * std::cos(kPi * std::min((t - f.hold_s) / f.release_s, 1.0));
    env *= 1.0 + 0.03 * flutter.next();

    const double vib = f.vibrato_cents * smoothstep((t - 0.25) / 0.45) *
                       std::sin(2.0 * kPi * vib_rate * t + vib_phase);
    // A scoop of 2 semitones starts 200 cents low, is 100 low after 45 ms and is gone at 90 ms.
    const double bend = -f.scoop_semitones * 100.0 * (1.0 - smoothstep(t / 0.09));
    const double cents = vib + bend + 2.0 * wander.next();
    // Accumulating the phase keeps the wave continuous while the pitch moves.
    phase += 2.0 * kPi * f.hz * std::exp2(cents / 1200.0) / kRate;
    if (phase > 2.0 * kPi) phase -= 2.0 * kPi;

    // Upper harmonics bloom as the breath pressure builds; sines of multiples by recurrence.
    const double bloom_step = std::sqrt(env);
    const double c1 = 2.0 * std::cos(phase);
    double bloom = 1.0, sk = std::sin(phase), sk_prev = 0.0, tone = 0.0;
    for (std::size_t k = 0; k < harmonics; ++k) {
      tone += harm[k] * bloom * sk;
      bloom *= bloom_step;
      // Uses sin((k+1)x) = 2 cos(x) sin(kx) - sin((k-1)x), so only one sine and one cosine are
      // computed per sample.
      const double next = c1 * sk - sk_prev;
      sk_prev = sk;
      sk = next;
    }
    // The breath burst is not scaled by env, so it is heard while the tone is still rising. It
    // starts at full strength, and head_ramp below softens that edge.
    const double chiff = std::exp(-t / 0.035) * 1.5;
    const double noise = rng.symmetric();
    const double air = breath_band.process(static_cast<float>(noise)) * 1.6 +
                       breath_air.process(static_cast<float>(noise)) * 0.3;
    out[n] = static_cast<float>(env * tone * 0.5 + f.breath * (env + chiff * (t < 0.2)) * air);
  }
  head_ramp(out, 0.004);
  return out;
}

Mono temple_bell(double hz, double seconds, Rng& rng) {
  const std::vector<Partial> partials = {
      {0.5, 0.55, 11}, {1.0, 1.0, 8},     {1.19, 0.45, 6}, {1.5, 0.3, 5},     {2.0, 0.4, 4},
      {2.51, 0.22, 3}, {2.66, 0.18, 2.6}, {3.01, 0.14, 2}, {4.16, 0.09, 1.3}, {5.43, 0.05, 0.8}};
  Mono out = modal(hz, seconds, partials, 0.35, rng);
  // The wooden beam strikes with a dull thud before the bronze blooms.
  Biquad thud = Biquad::lowpass(900, 0.7);
  // The thud lasts 50 ms at most, by when it has decayed to under 2%; min protects buffers shorter
  // than that.
  for (std::size_t n = 0; n < std::min<std::size_t>(out.size(), kRate / 20); ++n) {
    const double t = static_cast<double>(n) / kRate;
    out[n] += static_cast<float>(1.2 * std::exp(-t / 0.012)) * thud.process(rng.symmetric());
  }
  head_ramp(out, 0.003);
  tail_fade(out, std::min(1.0, seconds / 3));
  return out;
}

// Higher partials die sooner, in proportion to decay_s. At 2350 Hz the 8.93 partial would lie at
// 20986 Hz, so modal drops it.
Mono small_bell(double hz, double seconds, double decay_s, Rng& rng) {
  const std::vector<Partial> partials = {{1.0, 1.0, decay_s},
                                         {2.76, 0.42, decay_s * 0.55},
                                         {5.40, 0.18, decay_s * 0.3},
                                         {8.93, 0.08, decay_s * 0.18}};
  Mono out = modal(hz, seconds, partials, 1.5, rng);
  head_ramp(out, 0.0008);
  tail_fade(out, std::min(0.05, seconds / 4));
  return out;
}

Mono wood_knock(double hz, double seconds, double hollowness, Rng& rng) {
  Mono out(seconds_to_samples(seconds), 0.0f);
  // Hollowness lengthens only the lowest mode: 0.5 gives it a t60 of 0.15 s.
  const std::array<Partial, 3> modes = {
      {{1.0, 1.0, 0.05 + 0.2 * hollowness}, {2.05, 0.35, 0.05}, {3.3, 0.15, 0.03}}};
  for (const auto& m : modes) {
    double phase = 0;
    for (std::size_t n = 0; n < out.size(); ++n) {
      const double t = static_cast<double>(n) / kRate;
      // The pitch sags a little as the struck wood relaxes.
      const double f = hz * m.ratio * (1.0 + 0.04 * std::exp(-t / 0.01));
      // The frequency starts 4% high and settles within some tens of milliseconds, so the phase is
      // summed step by step instead of computed from t.
      phase += 2.0 * kPi * f / kRate;
      out[n] += static_cast<float>(m.amp * std::exp(-6.9078 * t / m.t60) * std::sin(phase));
    }
  }
  Biquad click = Biquad::bandpass(2600, 1.5);
  for (std::size_t n = 0; n < std::min<std::size_t>(out.size(), kRate / 100); ++n) {
    const double t = static_cast<double>(n) / kRate;
    out[n] += static_cast<float>(0.8 * std::exp(-t / 0.0015)) * click.process(rng.symmetric());
  }
  head_ramp(out, 0.0008);
  tail_fade(out, std::min(0.03, seconds / 4));
  return out;
}

}  // namespace soundgen
