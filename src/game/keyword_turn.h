// A member's turn of the yearly keywords as one rule: the targets drawn and checked, the outcomes
// they applied, and what became of the member. The page only shows what it returns.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "game/game_data.h"
#include "game/keyword_effects.h"

namespace qq::keywords {

// What the year's targets left of the member.
enum class Fate { Stays, Died, Expelled };

// Every member plays a turn every year, so a turn keeps its targets and outcomes in place rather
// than on the heap.
inline constexpr std::size_t kMostTargets = 4;
inline constexpr std::size_t kMostOutcomes = 2;

struct TargetResult {
  // The entry of this game's target tables that was drawn. The tables stand from the founding of
  // the game (or its load) to its end, so a turn kept while its page shows it stays good.
  const TargetEntry* target = nullptr;
  bool good = false;
  std::array<int, kMostOutcomes> applied{};  // the outcome indices applied, in order
  std::size_t count = 0;                     // of them: one or two
};

struct Turn {
  int member = kNobody;
  int age = 0;        // at the start of the turn: the age every target and outcome used
  bool head = false;  // held the headship when the turn began
  WorkingSkill work;
  std::array<TargetResult, kMostTargets> drawn{};
  std::size_t met = 0;
  Fate fate = Fate::Stays;
  // Two to four; fewer when a target ended the member's stay.
  std::span<const TargetResult> targets() const { return {drawn.data(), met}; }
};

// One target from the member's table. A head past thirteen draws again, nine times in ten, when
// the target would kill or expel him.
const TargetEntry& drawTarget(GameData& gd, const Person& member, int age);

// Plays the member's whole turn: the record changes at once, the result says what happened.
Turn playTurn(GameData& gd, int member);

// The chronicle text of a finished turn in its parts, one after the other: the member's surname and
// name, the caption, and the verb and the text of each target met. Every member writes one a year:
// the parts are views of the member's record and of the target tables, which the chronicle copies
// once, into the line's own storage.
struct TurnLine {
  std::array<std::string_view, 3 + 2 * kMostTargets> parts;
  std::size_t count = 0;
  // Of a line kept by name: a view of a temporary's parts would outlive them in a loop over it.
  std::span<const std::string_view> view() const& { return {parts.data(), count}; }
  std::span<const std::string_view> view() const&& = delete;
};
TurnLine turnLine(const GameData& gd, const Turn& t);

}  // namespace qq::keywords
