#include "game/year.h"

#include "game/history.h"

namespace qq {

void yearAdvance(GameData& gd) {
  sampleYear(gd);
  FamilyRecord& f = gd.FamilyData;
  f.year += 1;  // the calendar runs through 0
  f.last += 1;
  if (!f.wangchao.name.empty()) f.wangchao.years += 1;
  // One year in four brings a disaster, each of the eight alike.
  f.weather = gd.random(1, 5) == 1 ? gd.random(1, 9) : 9;
  f.makeDream = true;
  gd._savedata();
}

}  // namespace qq
