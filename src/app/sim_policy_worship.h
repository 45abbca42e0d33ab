// The simulator's moves on the worship page, the incense shops and the two dream pages, for both
// styles of play. The active player also sends a dream every year, so it plays the year chain
// without auto mode: the dream button shows only then.
#pragma once

#include <map>
#include <memory>

#include "app/sim_bot.h"

namespace qq::sim {

// Sets the policies of slots 11, 12, 15, 17 and 22 for the style; for the active style also those
// of the year chain (10, 16, 18, 19, 21), which it plays by hand.
void addWorshipPolicies(std::map<int, std::unique_ptr<SlotPolicy>>& policies, Style style);

}  // namespace qq::sim
