// The year advance shared by the succession page and the worship offering.
#pragma once

#include "game/game_data.h"

namespace qq {

// The closing year's sample, then the next calendar year: "year" and "last" + 1, the dynasty's
// years, the new weather, the dream made available again, then a save.
void yearAdvance(GameData& gd);

}  // namespace qq
