// Plays a saved clan again from its founding: the clan's own seed and the player's inputs as the
// shell saw them, restarts included. What a player's bug report is reproduced with.
#pragma once

#include <string>

#include "app/sim_session.h"
#include "game/family.h"

namespace qq::sim {

struct ReplayOutcome {
  std::string problem;  // why the replay could not follow the inputs; empty when it did
  FamilyRecord record;  // the replayed record as its save numbered like `saved` wrote it
  bool ok() const { return problem.empty(); }
};

// Replays `saved` without reading or writing any file.
ReplayOutcome replayClan(Assets& assets, const FamilyRecord& saved);

// The first key in which the two records differ, or empty when they agree. "savename" is left
// out: it carries the date the game was begun on the player's machine.
std::string firstDifference(const FamilyRecord& a, const FamilyRecord& b);

}  // namespace qq::sim
