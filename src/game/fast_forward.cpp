/*
 * Sets how long an auto-mode step lasts and ends a fast-forward by comparing the clan with the
 * snapshot the previous look left.
 */
#include "game/fast_forward.h"

#include "game/game_data.h"

namespace qq {

double FastForward::step() const {
  switch (pace) {
    case Pace::Normal:
      break;
    case Pace::Double:
      return 0.5;
    case Pace::Quadruple:
      return 0.25;
    case Pace::Instant:
      return kTick;
  }
  return 1.0;
}

namespace {

int livingHead(const GameData& gd) {
  const int id = gd.FamilyData.headId();
  return gd.exists(id) && !gd.npc(id).is_dead ? id : -1;
}

}  // namespace

bool fastForwardEnds(GameData& gd) {
  FastForward& ff = gd.fastForward;
  std::uint32_t now = ff.seen;
  // Tests the head watched earlier, since headId may already name a living heir.
  if (ff.head >= 0 && gd.exists(ff.head) && gd.npc(ff.head).is_dead)
    now |= bitOf(Happening::HeadDies);
  const bool inDebt = gd.FamilyData.money < 0;
  // Money going from 5 to -3 counts; staying at -3 does not.
  if (inDebt && !ff.inDebt) now |= bitOf(Happening::MoneyBelowZero);
  // Resets `seen`, which is why `now` copied it first.
  watchFrom(gd);
  return (now & ff.stopOn) != 0;
}

void watchFrom(GameData& gd) {
  FastForward& ff = gd.fastForward;
  ff.seen = 0;
  ff.head = livingHead(gd);
  ff.inDebt = gd.FamilyData.money < 0;
}

}  // namespace qq
