#include "game/fast_forward.h"

#include "game/game_data.h"

namespace qq {

std::string_view paceName(Pace p) {
  static constexpr std::array<std::string_view, kPaces> names = {"一倍", "两倍", "四倍", "瞬间"};
  return names[static_cast<std::size_t>(p)];
}

std::string_view happeningName(Happening h) {
  static constexpr std::array<std::string_view, kHappenings> names = {
      "家主去世", "家主继任", "祭祖之年", "起兵之机", "战乱", "钱财见底"};
  return names[static_cast<std::size_t>(h)];
}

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
  if (ff.head >= 0 && gd.exists(ff.head) && gd.npc(ff.head).is_dead)
    now |= bitOf(Happening::HeadDies);
  const bool inDebt = gd.FamilyData.money < 0;
  if (inDebt && !ff.inDebt) now |= bitOf(Happening::MoneyBelowZero);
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
