// The descendants' petitions at the ancestor worship: which one is heard, the two attribute checks
// that settle it and what success or failure does to the clan. The worship page stages the checks
// one second apart and tells them in its own words; the draws and the outcomes are here,
// page-free.
#pragma once

#include <array>
#include <cstdint>

#include "game/game_data.h"

namespace qq {

inline constexpr std::int64_t kPetitionPrice = 200;  // incense paid to hear a petition

// Incense kept within 0 .. kHonorMax.
std::int64_t clampHonor(std::int64_t honor);

// Petitions 1..4 are the four callings, 5 the geomancy of the old house; 6..8 are heard only by a
// royal clan (a tour of the realm, a war on the neighbours, the sacrifice to heaven). A clan not
// royal brings one of 1..5; a royal one one of 6..8, each alike.
int drawPetition(GameData& gd);

// One row of the check panel: the family-style attribute tested, the condition and its threshold,
// and the adjustment the answer gave.
struct PetitionCheck {
  int attr = 0;
  int threshold = 0;
  bool below = false;  // "<" when true, ">=" otherwise
  int adjust = 0;      // signed: positive after a yes, negative after a no

  // Whether the attribute's value with the adjustment meets the condition.
  bool passes(const std::array<int, 7>& skill) const;
};

// The first row tests one of 贪 嗔 痴 恨, the second one of 爱 恶 欲; thresholds 30..79.
std::array<PetitionCheck, 2> drawChecks(GameData& gd);
// Adjustments of 5..19 for each row, raising the value after a yes and lowering it after a no.
void drawAdjustments(GameData& gd, std::array<PetitionCheck, 2>& rows, bool yes);
// Both rows passed: success; both failed: failure; one each: a coin decides.
bool petitionSucceeds(GameData& gd, bool first, bool second);

// What a heard petition did: which one, whether it succeeded, and for a calling's petition (1..4)
// whether it fell on the calling's renown instead of the rank, fitness, shops or fields.
struct PetitionOutcome {
  int event = 0;
  bool success = false;
  bool renown = false;
  bool operator==(const PetitionOutcome&) const = default;
};
// Applies the outcome of a petition to the clan. Nothing is saved here.
PetitionOutcome petitionOutcome(GameData& gd, int event, bool success);

}  // namespace qq
