#include "effects.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "instruments.hpp"
#include "score.hpp"

namespace soundgen {

namespace {

Stereo centred(const Mono& m) {
  Stereo s(m.size());
  mix_in(s, m, 0, 1.0, 0.0, false);
  return s;
}

// Peak level, no offset, and a fade so the last sample is silent.
Stereo finish(Stereo s, double peak_db, double fade_s) {
  remove_dc(s);
  fade_out(s, fade_s);
  scale(s, db_to_gain(peak_db) / std::max(peak(s), 1e-9));
  return s;
}

// A soft wood-block tick.
Stereo zhi(Rng& rng) {
  return finish(centred(wood_knock(1250, 0.12, 0.15, rng)), -6, 0.03);
}

// The dry tick of a fingertip on paper: two crisp noise flicks and a faint tap under them.
Stereo zhi2(Rng& rng) {
  Mono m(seconds_to_samples(0.09), 0.0f);
  Biquad crisp = Biquad::bandpass(3800, 0.9);
  Biquad tap = Biquad::lowpass(700, 0.8);
  for (std::size_t n = 0; n < m.size(); ++n) {
    const double t = static_cast<double>(n) / kRate;
    const double flick = std::exp(-t / 0.005) + 0.45 * (t > 0.014) * std::exp(-(t - 0.014) / 0.004);
    const double noise = rng.symmetric();
    m[n] = static_cast<float>(flick * (crisp.process(static_cast<float>(noise)) +
                                       0.5 * tap.process(static_cast<float>(noise))));
  }
  return finish(centred(m), -7, 0.02);
}

// A small bell: a high, clean ting.
Stereo zhi3(Rng& rng) {
  return finish(centred(small_bell(2350, 0.24, 0.16, rng)), -7, 0.05);
}

// A bright pipa strum upwards through a major pentatonic chord.
Stereo effect1(Rng& rng) {
  Stereo s(seconds_to_samples(1.6));
  const int tonic = 67;
  int k = 0;
  for (int step : {0, 3, 5, 7, 8, 10}) {
    Pluck p;
    p.hz = midi_hz(tonic + semitones(step));
    p.hold_s = 1.5;
    p.t60 = 1.2;
    p.brightness = 0.9;
    p.position = 0.2;
    p.body_hz = {230, 480, 1100, 2600};
    p.body_mix = 0.25;
    const double pan = -0.4 + 0.16 * k;
    mix_in(s, pluck(p, rng), seconds_to_samples(0.028 * k), 0.8 + 0.05 * k, pan, false);
    ++k;
  }
  reverb(s, {0.7, 0.4, 0.2, 0.01}, false);
  return finish(s, -3, 0.3);
}

// A notice: three small bells rising sol - do - mi, with a little room around them.
Stereo effect2(Rng& rng) {
  Stereo s(seconds_to_samples(1.8));
  const double notes[] = {79, 84, 88};
  for (int k = 0; k < 3; ++k) {
    mix_in(s, small_bell(midi_hz(notes[k]), 1.5, 0.9, rng), seconds_to_samples(0.11 * k),
           1.0 - 0.1 * k, -0.2 + 0.2 * k, false);
  }
  reverb(s, {0.8, 0.3, 0.3, 0.015}, false);
  return finish(s, -3, 0.35);
}

// The whoosh of a turning page: air swept up then down through a resonant band, left to right.
Stereo effect3(Rng& rng) {
  const double len = 0.8;
  Stereo s(seconds_to_samples(len));
  Biquad band = Biquad::bandpass(500, 1.4);
  Biquad band_r = band;
  for (std::size_t n = 0; n < s.size(); ++n) {
    const double x = static_cast<double>(n) / s.size();
    if (n % 64 == 0) {
      const double centre = 400.0 * std::pow(6.0, std::sin(kPi * std::pow(x, 0.8)));
      const Biquad next = Biquad::bandpass(centre, 1.4);
      band.retune(next);
      band_r.retune(next);
    }
    const double env = std::pow(std::sin(kPi * std::pow(x, 0.7)), 2.0);
    const double pan = std::clamp(2.0 * x - 1.0, -1.0, 1.0);
    const double angle = (pan + 1.0) * kPi / 4.0;
    s.l[n] = static_cast<float>(env * std::cos(angle)) * band.process(rng.symmetric());
    s.r[n] = static_cast<float>(env * std::sin(angle)) * band_r.process(rng.symmetric());
  }
  return finish(s, -4, 0.05);
}

// A book opening: the soft knock of the cover, the rustle of leaves, and pages settling.
Stereo book_open(Rng& rng) {
  Stereo s(seconds_to_samples(1.1));
  mix_in(s, wood_knock(190, 0.25, 0.5, rng), 0, 0.35, -0.1, false);
  for (int g = 0; g < 70; ++g) {
    // Grains crowd towards the middle, where the pages fan over.
    const double t = 0.06 + 0.8 * std::pow(rng.uniform(), 1.3);
    Mono grain(seconds_to_samples(rng.range(0.004, 0.02)));
    Biquad colour = Biquad::bandpass(rng.range(1800, 6500), rng.range(0.7, 2.0));
    for (std::size_t n = 0; n < grain.size(); ++n) {
      const double x = static_cast<double>(n) / grain.size();
      grain[n] = static_cast<float>(std::sin(kPi * x)) * colour.process(rng.symmetric());
    }
    mix_in(s, grain, seconds_to_samples(t), rng.range(0.2, 1.0), rng.range(-0.5, 0.5), false);
  }
  Mono settle(seconds_to_samples(0.2));
  Biquad soft = Biquad::lowpass(500, 0.7);
  for (std::size_t n = 0; n < settle.size(); ++n) {
    const double t = static_cast<double>(n) / kRate;
    settle[n] = static_cast<float>((1.0 - std::exp(-t / 0.005)) * std::exp(-t / 0.04)) *
                soft.process(rng.symmetric());
  }
  mix_in(s, settle, seconds_to_samples(0.78), 1.2, 0.0, false);
  return finish(s, -4, 0.12);
}

}  // namespace

const std::vector<std::string>& effect_names() {
  static const std::vector<std::string> names = {"zhi",     "zhi2",    "zhi3",    "effect1",
                                                 "effect2", "effect3", "BookOpen"};
  return names;
}

Stereo make_effect(const std::string& name) {
  Rng rng(seed_of(name.c_str()));
  if (name == "zhi") return zhi(rng);
  if (name == "zhi2") return zhi2(rng);
  if (name == "zhi3") return zhi3(rng);
  if (name == "effect1") return effect1(rng);
  if (name == "effect2") return effect2(rng);
  if (name == "effect3") return effect3(rng);
  if (name == "BookOpen") return book_open(rng);
  throw std::invalid_argument("no such effect: " + name);
}

}  // namespace soundgen
