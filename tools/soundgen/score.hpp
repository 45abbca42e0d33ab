#pragma once

#include <string_view>
#include <vector>

namespace soundgen {

// Scores are written in numbered notation over the five-tone scale: 1 2 3 5 6 are gong shang
// jue zhi yu; ' raises an octave, , lowers one; _ halves a note, . adds half, - holds one more
// beat, 0 rests, | checks the bar. A note's `step` counts scale steps from the tonic (5 per
// octave), so harmony can be built by step arithmetic and stay inside the scale.
struct Note {
  double beat = 0;
  double beats = 1;
  int step = 0;
  bool rest = false;
};

// Throws std::invalid_argument on a bar of the wrong length or a note outside the scale.
std::vector<Note> parse_score(std::string_view text, int beats_per_bar);

// One root per bar, written as single notes ("1 6, 2 5").
std::vector<int> parse_roots(std::string_view text);

// Semitones above the tonic of a scale step.
int semitones(int step);

}  // namespace soundgen
