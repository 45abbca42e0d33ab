// A year of life for one member: the steps tried in order on the life-events page, of which the
// first that happens ends the member's turn.
#pragma once

#include <optional>

#include "game/game_data.h"
#include "game/marriage.h"

namespace qq {

inline constexpr int kSplitHousehold = 60;  // members from which the head splits the household

// Runs the member's turn; the event, or nothing when the year passed quietly.
std::optional<LifeEvent> lifeTurn(GameData& gd, int npcid);

// The household split of a head: everybody outside the head's own two generations is split off.
void splitHousehold(GameData& gd, int head);

// The first invention within reach of a child of destiny, or nothing.
std::optional<std::string> inventionFor(const GameData& gd, int npcid);

}  // namespace qq
