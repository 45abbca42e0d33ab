#include "game/succession.h"

namespace qq {

void NewFamilyMain::startNext() {
  // Stand-in until the full succession lands: the eldest living member takes over.
  const auto living = gd_.choiceNPCList(1);
  if (living.empty()) {
    gd_.FamilyData.end = 2;
    result_ = "家族后继无人";
    return;
  }
  const int heir = living.front();
  FamilyRecord& f = gd_.FamilyData;
  if (f.headId() >= 0) gd_.npc(f.headId()).identity = false;
  gd_.npc(heir).identity = true;
  f.generations += 1;
  f.treeData.set(std::to_string(f.generations), heir);
  result_ = gd_.npc(heir).name + "继承家主之位";
  gd_.create_record(result_);
}

}  // namespace qq
