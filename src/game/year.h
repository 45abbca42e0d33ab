// The year's opening and its advance, shared by the pages of the year chain and the worship
// offering.
#pragma once

#include "game/game_data.h"
#include "game/royal.h"

namespace qq {

// What a year opens on. A clan that does not rule reads the realm's history for the year (the
// first entry of the year; a year of war is marked so); a ruling clan meets the state of its own
// dynasty instead. Run again on every return to the year's first page.
struct YearOpening {
  enum class Kind { Quiet, History, Dynasty };
  Kind kind = Kind::Quiet;
  const HistoryEntry* history = nullptr;      // for History
  DynastyYear dynasty = DynastyYear::Steady;  // for Dynasty
};
YearOpening openYear(GameData& gd);

// The closing year's sample, then the next calendar year: "year" and "last" + 1, the dynasty's
// years, the new weather, the dream made available again, then a save.
void yearAdvance(GameData& gd);

}  // namespace qq
