// What the dream's result page puts up for a dream's effect: the story's second text, the picture
// of how the clan took it and the effect line.
#pragma once

#include <string>

#include "game/dream.h"

namespace qq {

struct DreamShow {
  std::string story;
  std::string picture;  // empty: no picture (the dream changed nothing)
  std::string effect;
  bool operator==(const DreamShow&) const = default;
};

// By the change the dream asked for, before the attribute was clamped.
DreamShow dreamShow(const DreamEffect& e);

}  // namespace qq
