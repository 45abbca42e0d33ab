// The clan's rise against the ruling dynasty and the rules that hold once it rules itself. The
// worship page puts the question and stages the reveal; the draws and the change of standing live
// here so that they can be checked without a page.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "game/game_data.h"

namespace qq {

inline constexpr std::int64_t kRebellionRenown =
    10000;                                 // total renown from which the clan may rise
inline constexpr int kRebellionLuck = 90;  // dragon luck from which it may rise

// Whether the worship page offers the rising instead of the offering: a clan not yet royal with
// renown 10000 or more in all and dragon luck 90 or more.
bool rebellionOffered(const FamilyRecord& f);

// The dynasty that rules in a calendar year and the bounds of its army (army = random(lo, hi);
// both 0 when the realm has no army to send).
struct Dynasty {
  const char* name;
  int armyLo;
  int armyHi;
};
const Dynasty& rulingDynasty(int year);

// One rising: the dynasty faced, its army and the clan's four supports (officialdom, martial,
// commerce, recluse), in the order they are revealed.
struct Rebellion {
  std::string dynasty;
  std::int64_t army = 0;
  std::array<std::int64_t, 4> support = {0, 0, 0, 0};

  std::int64_t totalSupport() const { return support[0] + support[1] + support[2] + support[3]; }
  // A tie goes to the clan.
  bool succeeds() const { return army <= totalSupport(); }
};

// Draws the army of the year's dynasty, then each kind of support: officialdom and commerce count
// their renown once or twice, martial and recluse one to four times.
Rebellion drawRebellion(GameData& gd);

// The clan takes the throne: royal standing, full luck and stability, the realm's fields, shops
// and treasury, and a dynasty of the head's surname that has lasted 0 years.
void foundDynasty(FamilyRecord& f, const std::string& surname);

// What a year opens on for a clan that rules: a treasury in debt brings the dynasty down; a
// stability far above the dragon luck (by more than 50), or below 10, brings a rising that
// overthrows it one time in two and otherwise costs every family-style attribute 10.
enum class DynastyYear { Steady, FallenToDebt, Overthrown, Unrest };
DynastyYear dynastyYear(GameData& gd);

// The dynasty's name for a surname: "<surname>氏王朝".
std::string dynastyName(const std::string& surname);

}  // namespace qq
