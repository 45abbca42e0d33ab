#include "game/life_talent.h"

namespace qq {

Legends::Legends(const Tables& t) {
  for (const SpNameEntry& e : t.spName)
    for (int c = Shi; c <= Yin; ++c) {
      // The first entry to name a legend gives its calling; emplace keeps it.
      Callings& found = byName_.try_emplace(legendOf(e, c), Callings{c, 0}).first->second;
      found.all = static_cast<std::uint8_t>(found.all | 1u << c);
    }
}

std::optional<int> Legends::callingOf(const std::string& gift) const {
  const auto it = byName_.find(gift);
  if (it == byName_.end()) return std::nullopt;
  return it->second.first;
}

std::uint8_t Legends::callingsOf(const std::string& gift) const {
  const auto it = byName_.find(gift);
  return it == byName_.end() ? 0 : it->second.all;
}

}  // namespace qq
