/*
 * Renders four looping pieces from numbered scores, each by its own function that compose picks by
 * name. The Arranger parses melody and roots, checks that their lengths agree and sizes one stereo
 * mix to the loop. The melody, accompaniment and percussion calls then add rendered voices to that
 * mix, all drawing on one random generator, so the order of calls affects the result. finish comes
 * last: it applies reverb and mastering and gives the mix away.
 */
#include "music.hpp"

#include <cmath>
#include <stdexcept>

#include "instruments.hpp"
#include "score.hpp"

namespace soundgen {

namespace {

struct Sheet {
  int tonic;  // MIDI note of degree 1
  double bpm;
  int beats_per_bar;
  const char* melody;
  const char* roots;
};

// A pattern is one bar of accompaniment; a piece cycles through its bars.
struct Hit {
  double beat;
  int step;     // scale steps above the bar's root
  double hold;  // beats
  double vel;
};
using Pattern = std::vector<std::vector<Hit>>;

enum class Voice { kGuqin, kPipa };

struct FluteStyle {
  double brightness, breath, vibrato_cents, attack_s, buzz;
};
constexpr FluteStyle kXiao{0.25, 0.13, 13, 0.1, 0};
constexpr FluteStyle kDizi{0.85, 0.07, 18, 0.05, 0.6};

class Arranger {
 public:
  // The end of the last note gives the loop length, and it must equal one bar per root: 16 roots
  // of 4 beats need 64 beats of melody. Either parser may throw before this check is reached.
  Arranger(const Sheet& sheet, const std::string& name)
      : sheet_(sheet),
        notes_(parse_score(sheet.melody, sheet.beats_per_bar)),
        roots_(parse_roots(sheet.roots)),
        rng_(seed_of(name.c_str())) {
    const double beats = notes_.back().beat + notes_.back().beats;
    if (std::fabs(beats - static_cast<double>(roots_.size()) * sheet.beats_per_bar) > 1e-9) {
      throw std::invalid_argument(name + ": the roots do not cover the melody");
    }
    mix_ = Stereo(static_cast<std::size_t>(samples(beats)));
  }

  double beat_s() const { return 60.0 / sheet_.bpm; }
  long samples(double beat) const { return seconds_to_samples(beat * beat_s()); }
  double hz(int step) const { return midi_hz(sheet_.tonic + semitones(step)); }
  int bars() const { return static_cast<int>(roots_.size()); }
  Rng& rng() { return rng_; }

  // Places a voice on the loop with a touch of human timing. Players only ever lag the beat, so
  // no attack on the first beat is pulled across the loop point.
  void add(const Mono& voice, double beat, double gain, double pan, double lag_s = 0.01) {
    // The lag is a random part of lag_s, in seconds whatever the tempo. Passing 0 puts the voice
    // exactly on the beat but still takes one draw.
    const long at = samples(beat) + seconds_to_samples(rng_.uniform() * lag_s);
    mix_in(mix_, voice, at, gain, pan, true);
  }

  void melody(const FluteStyle& style, double gain, double pan) {
    const double phrase = 4.0 * sheet_.beats_per_bar;
    for (const auto& n : notes_) {
      if (n.rest) continue;
      // Each four-bar phrase swells towards its middle and settles at its end.
      const double shape = 0.8 + 0.25 * std::sin(kPi * std::fmod(n.beat, phrase) / phrase);
      Flute f;
      f.hz = hz(n.step);
      f.hold_s = n.beats * beat_s() * 0.96;
      f.brightness = style.brightness;
      f.breath = style.breath;
      // Notes under 1.5 beats keep 30% of the vibrato, so kXiao drops from 13 to 3.9 cents.
      f.vibrato_cents = n.beats >= 1.5 ? style.vibrato_cents : style.vibrato_cents * 0.3;
      f.attack_s = style.attack_s;
      f.buzz = style.buzz;
      // One draw decides between both ornaments. Notes of two beats or more scoop below 0.35 and
      // take a grace note from 0.35 up to 0.65; notes from 1.5 to under 2 beats take a grace note
      // anywhere below 0.65.
      const double ornament = rng_.uniform();
      if (n.beats >= 2 && ornament < 0.35) {
        f.scoop_semitones = 1;
      } else if (n.beats >= 1.5 && ornament < 0.65) {
        // A grace note from the step above, just before the beat.
        Flute g = f;
        g.hz = hz(n.step + 1);
        g.hold_s = 0.07;
        g.release_s = 0.06;
        g.vibrato_cents = 0;
        // Dividing by beat_s turns 90 ms into beats. Hold and release add up to 130 ms, so the
        // grace note overlaps the main one slightly. Before a note on beat 0 the position is
        // negative.
        add(flute(g, rng_), n.beat - 0.09 / beat_s(), gain * shape * 0.7, pan);
      }
      add(flute(f, rng_), n.beat, gain * shape * rng_.range(0.92, 1.05), pan);
    }
  }

  // The pattern must hold at least one bar, since its size is the divisor that picks the bar.
  void accompany(const Pattern& pattern, Voice voice, int octave_steps, double gain, double pan) {
    for (int bar = 0; bar < bars(); ++bar) {
      for (const auto& h : pattern[bar % pattern.size()]) {
        // Root, octave shift and hit are summed as scale steps before the change to pitch, which
        // keeps every note in the scale. Root 5, is -2; with -5 and a hit of 3 that makes -4, or
        // 10 semitones below the tonic.
        const double f = hz(roots_[bar] + octave_steps + h.step);
        const double hold = h.hold * beat_s();
        add(pluck(voice == Voice::kGuqin ? guqin(f, hold * 1.5) : pipa(f, hold), rng_),
            bar * sheet_.beats_per_bar + h.beat, gain * h.vel * rng_.range(0.88, 1.06), pan);
      }
    }
  }

  static Pluck guqin(double hz, double hold_s) {
    Pluck p;
    p.hz = hz;
    p.hold_s = hold_s;
    // Higher strings die away sooner: 4 at 110 Hz, about 3.25 at 220 Hz.
    p.t60 = 4.0 * std::pow(110.0 / hz, 0.3);
    p.brightness = 0.35;
    p.position = 0.13;
    p.body_hz = {95, 190, 340, 720};
    p.body_mix = 0.35;
    // accompany has already stretched hold_s by 1.5, so vibrato starts for written holds longer
    // than one second.
    p.vibrato_cents = hold_s > 1.5 ? 7 : 0;
    return p;
  }

  static Pluck pipa(double hz, double hold_s) {
    Pluck p;
    p.hz = hz;
    // The floor lets short hits ring: half a beat at 96 bpm is only 0.31 s.
    p.hold_s = std::max(hold_s, 0.6);
    p.t60 = 1.1;
    p.brightness = 0.8;
    p.position = 0.22;
    p.body_hz = {230, 480, 1100, 2600};
    p.body_mix = 0.25;
    return p;
  }

  // Reverb runs first so that mastering works on the sound with its tail. The mix is moved out, so
  // nothing can be added afterwards.
  Stereo finish(const ReverbSettings& room) {
    reverb(mix_, room, true);
    master(mix_, -18.0, -2.5, true);
    return std::move(mix_);
  }

 private:
  Sheet sheet_;
  std::vector<Note> notes_;
  std::vector<int> roots_;
  // One stream serves timing, ornaments, levels and the instruments, so an extra draw anywhere
  // shifts all later ones.
  Rng rng_;
  Stereo mix_;
};

// Title music: an unhurried vertical flute over a guqin, in the gong mode on D.
Stereo bgm() {
  const Sheet sheet{62, 66, 4,
                    "3 5 6_ 1'_ 6 | 5 3_ 2_ 3 - | 2 3_ 5_ 3 2_ 1_ | 2 - - - |"
                    "3 5 6_ 1'_ 6 | 5 6_ 1'_ 2' - | 1' 6_ 5_ 3 5_ 6_ | 5 - - - |"
                    "6 1'_ 2'_ 3' 2'_ 1'_ | 6 - 5 - | 3 5_ 6_ 1' 6_ 5_ | 3 - 2 - |"
                    "3 5 6_ 1'_ 6 | 5 3_ 2_ 1 2_ 3_ | 2 3_ 5_ 2 1_ 6,_ | 1 - - - |",
                    "1 6, 2 5, | 1 5, 1 5, | 6, 2 6, 5, | 1 6, 2 1"};
  Arranger a(sheet, "bgm");
  // Above roots 1, 2, 5 and 6, three steps are a fifth (7 semitones) and five an octave. Root 3
  // would give 8 semitones instead. The two bars alternate.
  const Pattern calm = {{{0, 0, 3.6, 1.0}, {1.5, 3, 2.4, 0.45}, {2, 5, 2, 0.5}, {3, 3, 1, 0.35}},
                        {{0, 0, 2, 0.9}, {1, 5, 1, 0.4}, {2, 3, 2, 0.55}, {3, 5, 1, 0.35}}};
  a.melody(kXiao, 0.55, 0.0);
  a.accompany(calm, Voice::kGuqin, -5, 0.5, -0.3);
  return a.finish({0.82, 0.35, 0.28, 0.02});
}

// The founding of a clan: a bright transverse flute, a pipa rippling in eighths, guqin bass and a
// light clapper, in the gong mode on G.
Stereo start() {
  const Sheet sheet{67, 96, 4,
                    "1 2_ 3_ 5 3_ 5_ | 6 5_ 3_ 5 - | 6 1'_ 6_ 5 3_ 2_ | 3 - - - |"
                    "1 2_ 3_ 5 3_ 5_ | 6 5_ 6_ 1' - | 2' 1'_ 6_ 5 6_ 1'_ | 5 - - - |"
                    "6 6_ 1'_ 2' 1'_ 6_ | 5 3_ 5_ 6 - | 1' 6_ 5_ 3 5_ 3_ | 2 - - - |"
                    "3 3_ 5_ 6 5_ 3_ | 2 1_ 2_ 3 - | 5 3_ 2_ 1 2_ 3_ | 5 - - - |"
                    "1 2_ 3_ 5 3_ 5_ | 6 5_ 6_ 1' 2'_ 3'_ | 2' 1'_ 6_ 5 3_ 2_ | 1 - - - |",
                    "1 5, 6, 1 | 1 6, 2 5, | 6, 5, 6, 2 | 6, 2 1 5, | 1 6, 2 1"};
  Arranger a(sheet, "start");
  const Pattern ripple = {{{0, 0, 0.5, 0.8},
                           {0.5, 3, 0.5, 0.45},
                           {1, 5, 0.5, 0.55},
                           {1.5, 3, 0.5, 0.45},
                           {2, 7, 0.5, 0.7},
                           {2.5, 5, 0.5, 0.45},
                           {3, 3, 0.5, 0.55},
                           {3.5, 5, 0.5, 0.45}}};
  // Step -5 on top of the -5 passed to accompany puts the bass two octaves below the written root;
  // -2 is the fifth above that low note.
  const Pattern bass = {{{0, -5, 2, 0.9}, {2, -2, 2, 0.6}}};
  a.melody(kDizi, 0.5, 0.0);
  a.accompany(ripple, Voice::kPipa, -5, 0.3, 0.35);
  a.accompany(bass, Voice::kGuqin, -5, 0.45, -0.3);
  for (int bar = 0; bar < a.bars(); ++bar) {
    for (double beat : {0.0, 2.0}) {
      // The 4 repeats the sheet's beats_per_bar and has to change with it.
      a.add(wood_knock(1500, 0.15, 0.1, a.rng()), bar * 4 + beat, beat == 0 ? 0.12 : 0.08, -0.1);
    }
  }
  return a.finish({0.78, 0.4, 0.2, 0.015});
}

// Ancestor worship: low and slow in the yu mode on D, the temple bell opening every phrase and
// the wooden fish keeping the steps of the rite.
Stereo sp() {
  // The tonic is F (65), but the tune rests on degree 6 below it, three semitones down, which is D
  // (62).
  const Sheet sheet{65, 52, 4,
                    "6, - 1 2 | 3 - 2_ 1_ 6, | 1 2_ 1_ 6, 5, | 6, - - - |"
                    "3 - 5 6_ 5_ | 3 2_ 1_ 2 - | 1 - 6, 1 | 2 - - - |"
                    "6, - 1 2 | 3 5_ 3_ 2 1 | 2 1_ 6,_ 5, 3, | 6, - - - |",
                    "6, 1 5, 6, | 1 5, 6, 2 | 6, 1 5, 6,"};
  Arranger a(sheet, "sp");
  // The hit at 0.02 follows the low note by 23 ms, more than the 10 ms lag limit, so the low
  // string still sounds first.
  const Pattern rite = {{{0, -5, 4, 1.0}, {0.02, 0, 4, 0.5}, {2, 3, 2, 0.5}},
                        {{0, -5, 3, 1.0}, {2, -2, 2, 0.55}, {3, 0, 1, 0.4}}};
  a.melody(kXiao, 0.6, 0.0);
  a.accompany(rite, Voice::kGuqin, -5, 0.5, -0.25);
  for (int bar = 0; bar < a.bars(); ++bar) {
    // Bars 0, 4 and 8 open the phrases, and zero lag keeps the bell exactly on the beat.
    if (bar % 4 == 0) a.add(temple_bell(midi_hz(50), 12, a.rng()), bar * 4, 0.45, 0.0, 0);
    if (bar % 4 == 3) a.add(small_bell(midi_hz(86), 3, 1.6, a.rng()), bar * 4 + 2, 0.06, 0.35);
    for (int beat = 0; beat < 4; ++beat) {
      a.add(wood_knock(540, 0.3, 0.8, a.rng()), bar * 4 + beat, beat % 2 == 0 ? 0.2 : 0.12, -0.2);
    }
  }
  return a.finish({0.88, 0.3, 0.38, 0.03});
}

// The end of a line: a lament in the yu mode on A, sparse guqin, a distant bell.
Stereo gamend() {
  const Sheet sheet{72, 58, 4,
                    "3 - 5_ 3_ 2_ 1_ | 2 - 6, - | 1 2_ 3_ 2 1_ 6,_ | 5, - - - |"
                    "3 - 5_ 3_ 2_ 1_ | 2 - 3 5 | 6 5_ 3_ 2 3_ 1_ | 2 - - - |"
                    "6 - 1'_ 6_ 5 | 3 5_ 6_ 5 - | 3 2_ 1_ 2 3 | 6, - - - |"
                    "3 - 5_ 3_ 2_ 1_ | 2 - 6, - | 1 2_ 1_ 6, 5, | 6, - - - |",
                    "6, 2 6, 5, | 6, 2 6, 2 | 2 1 5, 6, | 6, 2 1 6,"};
  Arranger a(sheet, "gamend");
  const Pattern lament = {{{0, 0, 2, 0.9}, {1, 3, 1, 0.4}, {2, 5, 2, 0.5}, {3, 3, 1, 0.35}},
                          {{0, 0, 4, 0.9}, {2, 3, 2, 0.5}, {2.03, 5, 2, 0.45}}};
  a.melody(kXiao, 0.55, 0.0);
  a.accompany(lament, Voice::kGuqin, -10, 0.55, -0.3);
  // Bars 0 and 8 begin the two halves of the 16-bar piece.
  for (int bar : {0, 8}) a.add(temple_bell(midi_hz(57), 10, a.rng()), bar * 4, 0.22, -0.1, 0);
  return a.finish({0.86, 0.3, 0.33, 0.025});
}

}  // namespace

const std::vector<std::string>& music_names() {
  // Each name here needs a matching branch in compose, which throws for any other.
  static const std::vector<std::string> names = {"bgm", "start", "sp", "gamend"};
  return names;
}

Stereo compose(const std::string& name) {
  if (name == "bgm") return bgm();
  if (name == "start") return start();
  if (name == "sp") return sp();
  if (name == "gamend") return gamend();
  throw std::invalid_argument("no such piece: " + name);
}

}  // namespace soundgen
