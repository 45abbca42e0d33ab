// Aptitude and gift names, and the calling a legendary gift belongs to.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "game/family.h"
#include "game/limits.h"
#include "game/tables.h"

namespace qq {

// Index 0..4 aptitudes (5 is never given), 6..12 gifts, 13 the child of destiny.
inline constexpr std::array<const char*, 14> kTalentNames = {
    "平平", "才高", "盖世", "锦鲤", "风华", "平庸", "无私",
    "平和", "清明", "仁爱", "公平", "善良", "满足", "天命之子"};

// The legendary name of a calling in one table entry (0 shi, 1 wu, 2 shang, 3 yin).
inline const std::string& legendOf(const SpNameEntry& e, int calling) {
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

// The legends of the table by name. Every year the accounts, the renown and the inventions ask
// after the gift of each child of destiny, so the table is gone through once, not at each question.
class Legends {
 public:
  explicit Legends(const Tables& t);

  // The calling of a gift: the first match in table order, keys in calling order; none when the
  // gift is no legendary name.
  std::optional<int> callingOf(const std::string& gift) const;
  // Every calling under which some entry of the table names the gift: bit c for calling c.
  std::uint8_t callingsOf(const std::string& gift) const;

 private:
  struct Callings {
    int first = 0;
    std::uint8_t all = 0;
  };
  std::unordered_map<std::string, Callings> byName_;
};

}  // namespace qq
