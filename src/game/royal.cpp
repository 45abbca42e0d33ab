/*
 * Decides when a clan may rise, draws the rising, and governs its years on the throne.
 * drawRebellion looks up the dynasty for the record's year in kReigns and only draws; it changes
 * nothing in the record. foundDynasty makes the clan royal, after which rebellionOffered is false,
 * and dynastyYear may end the reign through f.end.
 */
#include "game/royal.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "game/limits.h"

namespace qq {

namespace {

struct Reign {
  int lastYear;  // the last calendar year of the reign
  Dynasty dynasty;
};

// In calendar order; the last reign has no end.
constexpr std::array<Reign, 14> kReigns = {{
    {-206, {"秦朝", 0, 0}},
    {-202, {"西楚", 20000, 40000}},
    {25, {"西汉", 70000, 100000}},
    {220, {"东汉", 50000, 70000}},
    {265, {"三国争霸", 100000, 150000}},
    {317, {"西晋", 100000, 130000}},
    {420, {"东晋", 50000, 70000}},
    {581, {"南北朝", 20000, 50000}},
    {618, {"隋朝", 30000, 60000}},
    {907, {"唐朝", 200000, 300000}},
    {960, {"五代十国", 30000, 60000}},
    {1279, {"宋朝", 10000, 20000}},
    {1368, {"元朝", 400000, 500000}},
    {0, {"明朝", 200000, 300000}},
}};

}  // namespace

bool rebellionOffered(const FamilyRecord& f) {
  const std::int64_t total = std::accumulate(f.renown.begin(), f.renown.end(), std::int64_t{0});
  return !f.royal() && total >= kRebellionRenown && f.luck >= kRebellionLuck;
}

const Dynasty& rulingDynasty(int year) {
  // The last entry is left out of the search, so its lastYear of 0 is never compared. Year 220
  // still gives 东汉, 221 gives 三国争霸, and anything after 1368 falls through to 明朝.
  for (std::size_t i = 0; i + 1 < kReigns.size(); ++i)
    if (year <= kReigns[i].lastYear) return kReigns[i].dynasty;
  return kReigns.back().dynasty;
}

Rebellion drawRebellion(GameData& gd) {
  const FamilyRecord& f = gd.FamilyData;
  const Dynasty& d = rulingDynasty(f.year);
  Rebellion r;
  r.dynasty = d.name;
  r.army = d.armyHi > d.armyLo ? gd.random(d.armyLo, d.armyHi) : 0;
  constexpr std::array<int, 4> kMostTimes = {2, 4, 2, 4};
  // The 1 added makes the listed multiple reachable: martial renown of 3000 gives 3000, 6000, 9000
  // or 12000.
  for (std::size_t i = 0; i < 4; ++i) r.support[i] = f.renown[i] * gd.random(1, kMostTimes[i] + 1);
  return r;
}

DynastyYear dynastyYear(GameData& gd) {
  FamilyRecord& f = gd.FamilyData;
  if (f.money < 0) {
    f.end = EndCode::RoyalDebt;
    return DynastyYear::FallenToDebt;
  }
  // Stability 80 with luck 30 differs by exactly 50 and is steady; luck 29 makes it 51 and leads
  // to the draw.
  if (f.stability - f.luck <= 50 && f.stability >= 10) return DynastyYear::Steady;
  if (gd.random(1, 3) == 1) {
    f.end = EndCode::Overthrown;
    return DynastyYear::Overthrown;
  }
  for (int& s : f.skill) s = within(kRecordRanges.skill, s - 10);
  return DynastyYear::Unrest;
}

std::string dynastyName(const std::string& surname) {
  return surname + "氏王朝";
}

void foundDynasty(FamilyRecord& f, const std::string& surname) {
  f.identity = FamilyStanding::Royal;
  f.luck = 100;
  f.stability = 100;
  f.rank = "王室";
  f.rankLV = 10;
  f.field = 10000;
  f.shop = 10000;
  f.money = 99999999;
  f.wangchao = Wangchao{dynastyName(surname), 0};
}

}  // namespace qq
