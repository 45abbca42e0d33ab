#include "game/life_talent.h"

namespace qq {

std::optional<int> callingOf(const Tables& t, const std::string& gift) {
  for (const SpNameEntry& e : t.spName)
    for (int c = Shi; c <= Yin; ++c)
      if (legendOf(e, c) == gift) return c;
  return std::nullopt;
}

}  // namespace qq
