#include "game/year.h"

#include <algorithm>

#include "game/history.h"

namespace qq {

YearOpening openYear(GameData& gd) {
  FamilyRecord& f = gd.FamilyData;
  f.yearState = "正常";
  if (f.royal()) return {YearOpening::Kind::Dynasty, nullptr, dynastyYear(gd)};
  const auto& history = gd.tables().History;
  auto it = std::find_if(history.begin(), history.end(),
                         [&f](const HistoryEntry& h) { return h.Year == f.year; });
  if (it == history.end()) return {};
  if (it->war) f.yearState = "战乱";
  return {YearOpening::Kind::History, &*it};
}

void yearAdvance(GameData& gd) {
  sampleYear(gd);
  FamilyRecord& f = gd.FamilyData;
  f.year += 1;  // the calendar runs through 0
  f.last += 1;
  if (!f.wangchao.name.empty()) f.wangchao.years += 1;
  // One year in four brings a disaster, each of the eight alike.
  f.weather = gd.random(1, 5) == 1 ? gd.random(1, 9) : 9;
  f.makeDream = true;
  gd.requestSave();
}

}  // namespace qq
