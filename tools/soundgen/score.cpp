/*
 * Turns numbered notation into timed notes, chord roots and semitone offsets. Text is first cut
 * into tokens, and both parsers read pitches through the same helper, so melody and roots share
 * one step numbering. Malformed input throws std::invalid_argument rather than being repaired.
 */
#include "score.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace soundgen {

namespace {

// Bar lines separate tokens even without spaces, so a score can be split over string literals.
std::vector<std::string_view> tokens(std::string_view text) {
  // The views point into the caller's text, which must outlive them. No token is empty, so
  // read_pitch can look at the first character.
  std::vector<std::string_view> out;
  auto blank = [](char c) { return c == ' ' || c == '\n'; };
  std::size_t i = 0;
  while (i < text.size()) {
    if (blank(text[i])) {
      ++i;
      continue;
    }
    std::size_t j = i + 1;
    if (text[i] != '|') {
      while (j < text.size() && !blank(text[j]) && text[j] != '|') ++j;
    }
    out.push_back(text.substr(i, j - i));
    i = j;
  }
  return out;
}

// Reads the degree and octave marks at the front of a token; returns the characters consumed.
std::size_t read_pitch(std::string_view tok, int& step, bool& rest) {
  // Indexed by degree: 4 and 7 are outside the scale and marked -1, and slot 0 is only filler for
  // the rest.
  static constexpr int kStepOfDegree[] = {0, 0, 1, 2, -1, 3, 4, -1};
  const char d = tok[0];
  if (d < '0' || d > '7') throw std::invalid_argument("bad note: " + std::string(tok));
  rest = d == '0';
  step = rest ? 0 : kStepOfDegree[d - '0'];
  // This test has to come before the octave marks, because they make negative steps valid: 6, is 4
  // - 5 = -1.
  if (step < 0) throw std::invalid_argument("not in the five-tone scale: " + std::string(tok));
  std::size_t i = 1;
  for (; i < tok.size() && (tok[i] == '\'' || tok[i] == ','); ++i) step += tok[i] == '\'' ? 5 : -5;
  return i;
}

}  // namespace

std::vector<Note> parse_score(std::string_view text, int beats_per_bar) {
  std::vector<Note> notes;
  double beat = 0;
  double bar_start = 0;
  for (auto tok : tokens(text)) {
    if (tok == "|") {
      // Every bar line closes a full bar, so a short pickup bar or a doubled bar line throws.
      if (std::fabs(beat - bar_start - beats_per_bar) > 1e-9) {
        throw std::invalid_argument("bar ending at beat " + std::to_string(beat) +
                                    " has the wrong length");
      }
      bar_start = beat;
      continue;
    }
    if (tok == "-") {
      if (notes.empty()) throw std::invalid_argument("a hold with no note before it");
      // The hold lengthens the latest entry, even a rest or a note from before a bar line.
      notes.back().beats += 1;
      beat += 1;
      continue;
    }
    Note n;
    n.beat = beat;
    std::size_t i = read_pitch(tok, n.step, n.rest);
    // Duration marks multiply in turn: _ gives 0.5, __ gives 0.25 and _. gives 0.75.
    for (; i < tok.size(); ++i) {
      if (tok[i] == '_') {
        n.beats *= 0.5;
      } else if (tok[i] == '.') {
        n.beats *= 1.5;
      } else {
        throw std::invalid_argument("bad duration: " + std::string(tok));
      }
    }
    beat += n.beats;
    notes.push_back(n);
  }
  // The closing bar line is optional: the distance is 0 with it and one full bar without it.
  if (std::fabs(beat - bar_start) > 1e-9 && std::fabs(beat - bar_start - beats_per_bar) > 1e-9) {
    throw std::invalid_argument("the last bar has the wrong length");
  }
  return notes;
}

std::vector<int> parse_roots(std::string_view text) {
  std::vector<int> roots;
  for (auto tok : tokens(text)) {
    if (tok == "|") continue;
    int step = 0;
    bool rest = false;
    // Leftover characters mean a duration mark, which a root may not have; rests are refused too.
    if (read_pitch(tok, step, rest) != tok.size() || rest) {
      throw std::invalid_argument("bad root: " + std::string(tok));
    }
    roots.push_back(step);
  }
  return roots;
}

int semitones(int step) {
  static constexpr int kSemis[] = {0, 2, 4, 7, 9};
  // Rounds down for negative steps, where plain division would round towards zero. Step -1 gives
  // octave -1 and index 4, so 9 - 12 = -3; step -5 gives index 0 and -12.
  const int octave = step >= 0 ? step / 5 : -((-step + 4) / 5);
  return 12 * octave + kSemis[step - 5 * octave];
}

}  // namespace soundgen
