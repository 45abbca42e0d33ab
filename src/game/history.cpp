/*
 * Reads eras, line kinds and rank levels out of fixed tables and the family record, and adds one
 * row to the yearly samples. The row stores rankLevel's number, so a chart can plot a rank like
 * any other value.
 */
#include "game/history.h"

#include <algorithm>
#include <array>

#include "game/life_accounts.h"

namespace qq {

namespace {

// Must stay in rising order of first year, as eraOf searches it by halves.
constexpr std::array<Era, 15> kEras = {{
    {"秦", -221},
    {"西汉", -206},
    {"新", 9},
    {"东汉", 25},
    {"三国", 220},
    {"西晋", 266},
    {"东晋", 317},
    {"南北朝", 420},
    {"隋", 581},
    {"唐", 618},
    {"五代十国", 907},
    {"北宋", 960},
    {"南宋", 1127},
    {"元", 1279},
    {"明", 1368},
}};

constexpr std::array<LineKind, 7> kFilterKinds = {
    LineKind::Succession, LineKind::Birth,     LineKind::Marriage, LineKind::Death,
    LineKind::Rank,       LineKind::Invention, LineKind::Keyword,
};

}  // namespace

std::span<const Era> eras() {
  return kEras;
}

const Era& eraOf(int year) {
  // Finds the first era that begins after `year`; the one before it holds the year. Year 8 finds 新
  // (9) and steps back to 西汉.
  const auto it = std::upper_bound(kEras.begin(), kEras.end(), year,
                                   [](int y, const Era& e) { return y < e.from; });
  return it == kEras.begin() ? kEras.front() : *(it - 1);
}

std::span<const LineKind> filterKinds() {
  return kFilterKinds;
}

LineKind lineKind(const FamilyRecord& f, std::size_t i) {
  if (i >= f.recordKind.size()) return LineKind::Unknown;
  // A stored number outside the known kinds reads as Unknown.
  const int k = f.recordKind[i];
  return k > 0 && k <= static_cast<int>(LineKind::Other) ? static_cast<LineKind>(k)
                                                         : LineKind::Unknown;
}

int rankLevel(const FamilyRecord& f) {
  if (f.royal()) return kRoyalRankLevel;
  const Rung* base = rungOf("平民");
  const Rung* r = rungOf(f.rank);
  // The distance between two rungs of one table; a rank not on the ladder counts as 0.
  return r && base ? static_cast<int>(r - base) : 0;
}

void sampleYear(GameData& gd) {
  const FamilyRecord& f = gd.FamilyData;
  std::vector<std::int64_t> s(kSampleSize);
  s[SampleYear] = f.year;
  s[SampleLiving] = gd.memberCount();
  s[SampleMoney] = f.money;
  for (std::size_t i = 0; i < 4; ++i) s[SampleRenown0 + i] = f.renown[i];
  s[SampleHonor] = f.honor;
  s[SampleRank] = rankLevel(f);
  s[SampleGenerations] = f.generations;
  gd.FamilyData.yearly.push_back(std::move(s));
}

}  // namespace qq
