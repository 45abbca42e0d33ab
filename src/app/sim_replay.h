// Plays a saved clan again from its founding: the clan's own seed and the player's inputs as the
// shell saw them, restarts included. What a player's bug report is reproduced with.
#pragma once

#include <memory>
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

class Replayer;

// A saved clan played again for someone to watch: the inputs in their order, the clock's steps at
// twice the pace they were taken (the time the player sat on a page with nothing moving is not
// waited for), without reading or writing any file.
class ReplayWatch {
 public:
  ReplayWatch(Assets& assets, FamilyRecord saved);
  ~ReplayWatch();
  ReplayWatch(const ReplayWatch&) = delete;
  ReplayWatch& operator=(const ReplayWatch&) = delete;

  // The game being played: another one after each time the clan was continued after a restart.
  MainGame& shell();
  // Plays on for `seconds` of real time. False once there is nothing more to play: every input
  // is played, or one no longer fits the game (problem()).
  bool play(double seconds);
  const std::string& problem() const { return problem_; }

 private:
  FamilyRecord saved_;
  std::unique_ptr<Replayer> replayer_;
  double ahead_ = 0;  // seconds of the clan's clock the watch may still play
  std::string problem_;
};

// The first key in which the two records differ, or empty when they agree. "savename" is left
// out: it carries the date the game was begun on the player's machine.
std::string firstDifference(const FamilyRecord& a, const FamilyRecord& b);

}  // namespace qq::sim
