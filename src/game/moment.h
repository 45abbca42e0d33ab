// The turns of a clan's fortunes the game stops at with a card of their own, so that a death or
// the end of the line is felt rather than read in passing on the next page.
#pragma once

#include <string>

#include "game/game_data.h"
#include "game/succession.h"

namespace qq {

enum class MomentKind {
  Died,      // a member died
  Expelled,  // a member was driven out of the clan
  NoHeir,    // the head is gone and nobody can take the headship
};

struct Moment {
  MomentKind kind = MomentKind::Died;
  int person = kNobody;   // who died or left; with NoHeir, the head the clan lost
  bool head = false;      // the person led the clan when it happened
  bool sounded = false;   // the page beneath has played the sound of it already
  Succession succession;  // with NoHeir, the succession that found nobody
  bool operator==(const Moment&) const = default;
};

// The newest chronicle line that names the person, as the player reads its year; empty if none.
std::string lastLineOf(const GameData& gd, int person);

}  // namespace qq
