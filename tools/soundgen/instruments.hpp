#pragma once

#include <vector>

#include "dsp.hpp"

namespace soundgen {

// A plucked string (Karplus-Strong with a tuned loop filter) through a few body resonances:
// low wide resonances for a guqin, higher tighter ones for a pipa.
struct Pluck {
  double hz = 220;
  double hold_s = 2;        // the string is damped after this; long holds let it ring out
  double t60 = 3;           // ring time at the fundamental
  double brightness = 0.5;  // 0 dark .. 1 bright
  double position = 0.2;    // pluck point as a fraction of the string
  std::vector<double> body_hz;
  double body_mix = 0.3;
  double vibrato_cents = 0;  // the slow left-hand sway on long notes
};
Mono pluck(const Pluck& p, Rng& rng);

// A blown pipe: a few harmonics, breath noise, delayed vibrato. Dark and breathy for a
// vertical flute, bright with the buzzing membrane for a transverse one.
struct Flute {
  double hz = 440;
  double hold_s = 1;
  double brightness = 0.5;
  double breath = 0.1;
  double vibrato_cents = 15;
  double attack_s = 0.08;
  double release_s = 0.18;
  double scoop_semitones = 0;  // the note starts below and slides up
  double buzz = 0;
};
Mono flute(const Flute& f, Rng& rng);

// A large bronze temple bell: inharmonic partials with slow beating, hum note an octave below.
Mono temple_bell(double hz, double seconds, Rng& rng);

// A small bright bell or chime bar.
Mono small_bell(double hz, double seconds, double decay_s, Rng& rng);

// A hollow wooden knock: the wooden fish of the temple, or a small wood block.
Mono wood_knock(double hz, double seconds, double hollowness, Rng& rng);

}  // namespace soundgen
