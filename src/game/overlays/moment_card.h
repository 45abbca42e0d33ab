// What the card of a moment says when the line of heads breaks.
#pragma once

#include <string>

#include "game/succession.h"

namespace qq {

// Why nobody could succeed, from the succession that found nobody: who is left, and the incense
// an adoption would cost against what the clan held.
std::string noHeirReason(const Succession& s, const std::string& clan);

}  // namespace qq
