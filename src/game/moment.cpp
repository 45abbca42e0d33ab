#include "game/moment.h"

#include <fmt/format.h>

#include "core/text.h"
#include "game/succession.h"

namespace qq {

std::string noHeirReason(const GameData& gd) {
  const FamilyRecord& f = gd.FamilyData;
  const std::size_t living = gd.choiceNPCList(1).size();
  const std::string who =
      living == 0 ? std::string("族中已无一人在世")
                  : fmt::format("族中尚有 {} 人，却没有一位年不过 {} 岁的{}姓子孙可以继承家主之位",
                                living, kMaxHeirAge, f.name);
  return fmt::format("{}；从分家过继需要香火 {}，家中只有 {}。家族至此断绝。", who, adoptionCost(f),
                     f.honor);
}

std::string lastLineOf(const GameData& gd, int person) {
  const FamilyRecord& f = gd.FamilyData;
  for (std::size_t i = std::min(f.record.size(), f.recordPersons.size()); i-- > 0;)
    for (int id : f.recordPersons[i])
      if (id == person) return readableYear(f.record[i]);
  return "";
}

}  // namespace qq
