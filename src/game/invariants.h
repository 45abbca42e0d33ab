// What must hold of a family record at every moment between two steps of the game. The simulator
// checks it after every page change; an empty list means the record is sound.
#pragma once

#include <string>
#include <vector>

#include "game/game_data.h"

namespace qq {

// One readable line per broken rule.
std::vector<std::string> checkInvariants(const GameData& gd);

// Whether the record's index answers what a walk over every person answers: the members of the
// household and, for every id any person names, the children and the partners. One line per
// difference.
std::vector<std::string> checkIndex(const FamilyRecord& f);

}  // namespace qq
