// The turns of a clan's fortunes the game stops at with a card of their own, so that a death or
// the end of the line is felt rather than read in passing on the next page.
#pragma once

#include <string>

#include "game/game_data.h"

namespace qq {

enum class MomentKind {
  Died,      // a member died
  Expelled,  // a member was driven out of the clan
  NoHeir,    // the head is gone and nobody can take the headship
};

struct Moment {
  MomentKind kind = MomentKind::Died;
  int person = kNobody;  // who died or left; with NoHeir, the head the clan lost
  bool head = false;     // the person led the clan when it happened
  bool sounded = false;  // the page beneath has played the sound of it already
  bool operator==(const Moment&) const = default;
};

// Why nobody can succeed: who is left, and the incense an adoption would cost against what the
// clan holds.
std::string noHeirReason(const GameData& gd);

// The newest chronicle line that names the person, as the player reads its year; empty if none.
std::string lastLineOf(const GameData& gd, int person);

}  // namespace qq
