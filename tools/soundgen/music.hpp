#pragma once

#include <string>
#include <vector>

#include "dsp.hpp"

namespace soundgen {

// The names of the four pieces, as the game asks for them.
const std::vector<std::string>& music_names();

// Renders one piece as a seamless loop: whatever rings past the end sounds over the head.
Stereo compose(const std::string& name);

}  // namespace soundgen
