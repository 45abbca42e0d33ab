// The incense counter shown at the top right of the year pages, the worship page and the shops: a
// caption "xianghuo" and the number "value", both placed by the page's layout.
#pragma once

#include <cstdint>

#include "game/game_data.h"
#include "ui/control.h"

namespace qq {

class Xianghuo {
 public:
  explicit Xianghuo(ui::Screen& screen) : screen_(screen) {}

  // Shows the clan's current incense.
  void showxianghuo(const GameData& gd) { show(gd.FamilyData.honor); }
  // Shows a count of the page's own (the shops keep theirs until the player leaves).
  void show(std::int64_t value);

 private:
  ui::Screen& screen_;
};

}  // namespace qq
