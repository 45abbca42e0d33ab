#include "game/life_talent.h"

namespace qq {

const std::string& legendOf(const SpNameEntry& e, int calling) {
  switch (calling) {
    case Shi:
      return e.shi;
    case Wu:
      return e.wu;
    case Shang:
      return e.shang;
    default:
      return e.yin;
  }
}

std::optional<int> callingOf(const Tables& t, const std::string& gift) {
  for (const SpNameEntry& e : t.spName)
    for (int c = Shi; c <= Yin; ++c)
      if (legendOf(e, c) == gift) return c;
  return std::nullopt;
}

}  // namespace qq
