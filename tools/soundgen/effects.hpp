#pragma once

#include <string>
#include <vector>

#include "dsp.hpp"

namespace soundgen {

// The names of the effects and interface clicks, as the game asks for them.
const std::vector<std::string>& effect_names();

Stereo make_effect(const std::string& name);

}  // namespace soundgen
