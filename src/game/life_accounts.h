// The year's accounts of the year-close page: the renown bonus or the royal taxes, disasters, war,
// the noble-rank ladder and the money account. Each step returns the text it shows, or nothing
// when it has nothing to show this year.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/game_data.h"

namespace qq {

inline constexpr int kFinalYear = 1600;
inline constexpr std::int64_t kBankruptcy = -10000;

struct Rung {
  std::string_view rank;
  std::int64_t threshold;    // total renown that reaches it from the rung below
  int figure;                // the per-person cost named in the promotion text
  int stipendLo, stipendHi;  // the yearly stipend, drawn lo .. hi-1 (none when both are 0)
  int costPerLevel;          // per-person base cost for each rank level
};

// The rung of a rank text, or nullptr for a rank off the ladder (the royal one).
const Rung* rungOf(std::string_view rank);
std::int64_t totalRenown(const FamilyRecord& f);

std::string renownBonus(GameData& gd);
std::string royalTaxes(GameData& gd);
std::optional<std::string> disasters(GameData& gd);
std::optional<std::string> war(GameData& gd);
std::optional<std::string> promotion(GameData& gd);
std::optional<std::string> rankLoss(GameData& gd);

struct Account {
  bool bankrupt = false;  // the new amount was not stored
  std::string text;
};
Account moneyAccount(GameData& gd);

}  // namespace qq
