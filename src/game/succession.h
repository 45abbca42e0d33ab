// Finding a new head when the old one is dead or gone: blessed members first, then the other
// candidates, then adoption paid with incense. Writes the chronicle line, changes the head and
// sets end code 2 when nobody can succeed.
#pragma once

#include <cstdint>
#include <string>

#include "game/game_data.h"

namespace qq {

inline constexpr int kMaxHeirAge = 40;  // the oldest member who may take the headship

// The incense an adoption from a branch family costs now: it grows with every household split.
std::int64_t adoptionCost(const FamilyRecord& f);

// Whether the clan needs a new head: the head of the current generation is missing, dead, gone
// from the household or has handed the headship over.
bool needsNewHead(const GameData& gd);

// How a succession went and who it concerns.
struct Succession {
  enum class Kind {
    Blessed,  // a candidate the ancestors favour
    Ablest,   // no favoured candidate: the ablest of the others
    Adopted,  // no candidate at all: an heir from a branch family, paid with incense
    NoHeir,   // not even the incense for that: the line ends
  };
  Kind kind = Kind::NoHeir;
  int heir = kNobody;
  std::int64_t cost = 0;  // the incense an adoption costs (or would have cost)
  // With NoHeir, why: the members left alive, none of them of the clan's name and young enough,
  // and the incense the clan held against the cost.
  int living = 0;
  std::int64_t honor = 0;
  bool operator==(const Succession&) const = default;
};

// Runs the succession.
Succession succeed(GameData& gd);

// The words of a succession, as the chronicle keeps them and the pages tell them.
std::string successionText(const GameData& gd, const Succession& s);

}  // namespace qq
