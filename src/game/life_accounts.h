// The year's accounts of the year-close page: the renown bonus or the royal taxes, disasters, war,
// the noble-rank ladder and the money account. Each step changes the clan and returns what it
// did, or nothing when it has nothing to show this year; the page tells it in its own words.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/game_data.h"

namespace qq {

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

// A year's renown bonus: the calling of the clan's child of destiny and the renown it brought;
// no calling in an ordinary year.
struct RenownBonus {
  std::optional<int> calling;
  std::int64_t renown = 0;
  bool operator==(const RenownBonus&) const = default;
};
RenownBonus renownBonus(GameData& gd);

// A ruling clan's year instead of the bonus: the taxes of its fields and shops (a loss when
// negative); its stability shakes by -3 .. 2.
struct RoyalTaxes {
  std::int64_t tax = 0;
  bool operator==(const RoyalTaxes&) const = default;
};
RoyalTaxes royalTaxes(GameData& gd);

// A year that is not calm wears the household's fitness down by 1 .. 3 each; `worn` counts the
// members whose fitness fell (one already at nothing has none to lose).
struct Disasters {
  int worn = 0;
  bool operator==(const Disasters&) const = default;
};
std::optional<Disasters> disasters(GameData& gd);

// A year of war costs money; the clan may instead have spent it on the front (martial renown) or
// on the refugees (renown of the secluded).
struct War {
  enum class Kind { Losses, FundedTheFront, FedTheRefugees };
  Kind kind = Kind::Losses;
  std::int64_t loss = 0;    // money spent, whichever way
  std::int64_t renown = 0;  // gained, when it went to the front or the refugees
  bool operator==(const War&) const = default;
};
std::optional<War> war(GameData& gd);

// The title the clan's renown reached, one rung a year at most, and the per-person cost its
// words name.
struct Promotion {
  std::string_view rank;
  int figure = 0;
  bool operator==(const Promotion&) const = default;
};
std::optional<Promotion> promotion(GameData& gd);

// The chronicle line of a lost title, which the year close shows as it is.
inline constexpr const char* kRankLossLine = "因为家族名望大幅下降，爵位被朝廷夺了…………";

// A title taken away when the renown fell below zero.
struct RankLoss {
  std::string rank;
  bool operator==(const RankLoss&) const = default;
};
std::optional<RankLoss> rankLoss(GameData& gd);

// The household's money for the year. A child of destiny of officialdom or of the martial calling
// brings money of its own; one of commerce or of seclusion draws the shops' or the fields' yield
// again, richer.
struct Account {
  bool bankrupt = false;          // the new amount fell past the bankruptcy line and was not stored
  std::array<bool, 4> destiny{};  // by calling: a child of destiny stands for it
  std::int64_t official = 0, martial = 0, shops = 0, rent = 0, stipend = 0;
  std::int64_t cost = 0;   // what the household spent
  std::int64_t money = 0;  // the clan's money after the year
  bool operator==(const Account&) const = default;
};
Account moneyAccount(GameData& gd);

}  // namespace qq
