// The clan's history as the history pages read it: the era of a calendar year, the yearly
// samples of the clan's fortunes, and the kinds of chronicle lines with their names.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "game/game_data.h"

namespace qq {

// A dynasty of the realm's history and the first calendar year it holds; each lasts until the
// next one begins.
struct Era {
  std::string_view name;
  int from;
};

// Every era from the founding year on, in order.
std::span<const Era> eras();
// The era that holds `year`; years before the first take the first.
const Era& eraOf(int year);

// The line kinds a reader can filter by, in the order the chronicle page offers them.
std::span<const LineKind> filterKinds();
// The kind stored beside line `i`, Unknown for a line kept before kinds were.
LineKind lineKind(const FamilyRecord& f, std::size_t i);

// 0 平民, then each rung of the ladder upwards; a ruling clan stands one above the top rung.
int rankLevel(const FamilyRecord& f);
inline constexpr int kRoyalRankLevel = 6;

// Adds the sample of the year now closing: members, money, renown, incense, rank, heads.
void sampleYear(GameData& gd);

}  // namespace qq
