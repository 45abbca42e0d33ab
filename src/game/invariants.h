// What must hold of a family record at every moment between two steps of the game. The simulator
// checks it after every page change; an empty list means the record is sound.
#pragma once

#include <string>
#include <vector>

#include "game/game_data.h"

namespace qq {

// One readable line per broken rule.
std::vector<std::string> checkInvariants(const GameData& gd);

}  // namespace qq
