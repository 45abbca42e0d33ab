// The family record as JSON, for the simulator's `record` and `set` commands and for tests: the
// save's keys in the save's order, with "NPCData" and "record" as objects keyed by decimal text.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/family.h"

namespace qq {

nlohmann::ordered_json toJson(const FamilyRecord& rec);

// Fills `rec` from `j`. A key the record does not have or a value of the wrong kind is an error:
// `rec` is then untouched and `err` (when given) names the place, as a JSON pointer. Missing keys
// keep the values of a new game.
bool fromJson(const nlohmann::ordered_json& j, FamilyRecord& rec, std::string* err);

}  // namespace qq
