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

class NewFamilyMain {
 public:
  explicit NewFamilyMain(GameData& gd) : gd_(gd) {}
  // Runs the succession; afterwards `result()` is the text the page shows.
  void startNext();
  const std::string& result() const { return result_; }

 private:
  GameData& gd_;
  std::string result_;
};

}  // namespace qq
