/*
 * Walks the chronicle from its end, matching lines to persons by index over the length both lists
 * share.
 */
#include "game/moment.h"

#include "core/text.h"

namespace qq {

std::string lastLineOf(const GameData& gd, int person) {
  const FamilyRecord& f = gd.FamilyData;
  for (std::size_t i = std::min(f.record.size(), f.recordPersons.size()); i-- > 0;)
    for (int id : f.recordPersons[i])
      if (id == person) return readableYear(f.record[i]);
  return "";
}

}  // namespace qq
