// The founding and year-opening tests drive the whole headless game of the shared fixture; this
// adds a clan founded without going through the pages.
#pragma once

#include <string>

#include "support/world.h"

namespace qq::test {

// A founded clan without going through the pages: the founding couple, both blessed, the founder
// as head.
inline void foundQuickly(World& w, const std::string& surname = "王") {
  w.gd._init_Game();
  w.gd.FamilyData.name = surname;
  w.gd.FamilyData.savename = surname + "氏家族";
  for (Sex sex : {Sex::Man, Sex::Woman}) {
    const int id = w.gd.create_npc(sex == Sex::Man ? surname : "李", sex, true);
    w.gd.NewName(id);
    Person& p = w.gd.npc(id);
    p.year = 1;
    p.age = 20;
    p.lover = 1 - id;
    p.look = 10;
    p.fitness_max = p.fitness = 40;
    p.identity = id == 0;
    p.bless = true;
    p.face = w.gd.CreateFace("youth", "bad", sex);
  }
  w.gd.FamilyData.treeData.set("1", 0);
  w.gd.yindao = 1;
}

}  // namespace qq::test
