// A member's turn of the yearly keywords as one rule: the targets drawn and checked, the outcomes
// they applied, and what became of the member. The page only shows what it returns.
#pragma once

#include <string>
#include <vector>

#include "game/game_data.h"
#include "game/keyword_effects.h"

namespace qq::keywords {

// What the year's targets left of the member.
enum class Fate { Stays, Died, Expelled };

struct TargetResult {
  // The entry of this game's target tables that was drawn. The tables stand from the founding of
  // the game (or its load) to its end, so a turn kept while its page shows it stays good.
  const TargetEntry* target = nullptr;
  bool good = false;
  std::vector<int> outcomes;  // the outcome indices applied, one or two, in order
};

struct Turn {
  int member = kNobody;
  int age = 0;        // at the start of the turn: the age every target and outcome used
  bool head = false;  // held the headship when the turn began
  WorkingSkill work;
  std::vector<TargetResult> targets;  // two to four; fewer when a target ended the member's stay
  Fate fate = Fate::Stays;
};

// One target from the member's table. A head past thirteen draws again, nine times in ten, when
// the target would kill or expel him.
const TargetEntry& drawTarget(GameData& gd, int member, int age);

// Plays the member's whole turn: the record changes at once, the result says what happened.
Turn playTurn(GameData& gd, int member);

// The chronicle text of a finished turn: the member's name and the texts of the targets met.
std::string turnLine(const GameData& gd, const Turn& t);

}  // namespace qq::keywords
