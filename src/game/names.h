// The fixed name pools: surnames, the first characters of given names, and the second characters
// by sex. Draws are uniform over positions, so an entry that stands twice is drawn twice as often.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/random.h"
#include "game/terms.h"

namespace qq {

// The surname pool.
class SurnamePool {
 public:
  static const std::vector<std::string_view>& pool();  // 437 entries, in order
  std::string randFamily(Random& rng) const;
};

// The given-name pools.
class GivenNamePools {
 public:
  static const std::vector<std::string_view>& mid_name();    // 153 first characters
  static const std::vector<std::string_view>& woman_name();  // 149 second characters
  static const std::vector<std::string_view>& man_name();    // 131 second characters

  std::string randMid(Random& rng) const;
  // From man_name for a man, from woman_name for a woman.
  std::string randSecond(Random& rng, Sex sex) const;
};

}  // namespace qq
