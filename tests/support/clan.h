// Clans made without the pages, as the tests and the benchmarks start them: one just founded, one
// empty for a test to fill member by member, and the mark of a head.
#pragma once

#include <string>

#include "game/game_data.h"

namespace qq::test {

// A clan as the founding pages leave it: the founding couple (the founder id 0, his wife id 1),
// both blessed, the founder head of the first generation.
inline void foundQuickly(GameData& gd, const std::string& surname = "王") {
  gd._init_Game();
  gd.FamilyData.name = surname;
  gd.FamilyData.savename = surname + "氏家族";
  for (Sex sex : {Sex::Man, Sex::Woman}) {
    const int id = gd.create_npc(sex == Sex::Man ? surname : "李", sex, true);
    gd.NewName(id);
    Person& p = gd.npc(id);
    p.year = 1;
    p.age = 20;
    p.lover = 1 - id;
    p.look = 10;
    p.fitness_max = p.fitness = 40;
    p.identity = id == 0;
    p.bless = true;
    p.face = gd.CreateFace(Stage::Youth, Looks::Bad, sex);
  }
  gd.FamilyData.treeData.set("1", 0);
  gd.yindao = 1;
}

// A fresh record for a clan in year -220 (so births are left to chance), nobody in it yet.
inline void freshClan(GameData& gd, const std::string& surname) {
  gd.FamilyData = FamilyRecord{};
  gd.FamilyData.name = surname;
  gd.FamilyData.year = -220;
  gd.FamilyData.yearState = "";
}

// Makes `id` the head of the current generation.
inline void makeHead(GameData& gd, int id) {
  gd.npc(id).identity = true;
  gd.FamilyData.treeData.set(std::to_string(gd.FamilyData.generations), id);
}

}  // namespace qq::test
