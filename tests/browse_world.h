// A founded clan for the browsing and end-of-game tests: the whole shell with the real layouts,
// and a way to add relatives with chosen names, so that a test reads like a family tree.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/clan.h"
#include "support/world.h"

namespace qq::test {

struct Clan {
  // The founder 王创 (id 0, head of the first generation) and his wife 李婉 (id 1).
  explicit Clan(std::uint64_t seed = 5) : w(seed) {
    foundQuickly(w.gd, "王");
    w.gd.setName(0, "创");
    w.gd.setName(1, "婉");
    w.gd.FamilyData.savename = "王氏家族";
  }

  // A person of the household unless `family` is false.
  int add(const std::string& surname, const std::string& given, Sex sex, int father = kNobody,
          int mother = kNobody, bool family = true) {
    const int id = w.gd.create_npc(surname, sex, family);
    w.gd.setName(id, given);
    Person& p = w.gd.npc(id);
    p.father = father;
    p.mother = mother;
    p.age = 20;
    p.fitness = p.fitness_max = 40;
    p.face = w.gd.CreateFace(Stage::Youth, Looks::Bad, sex);
    return id;
  }
  Person& npc(int id) { return w.gd.npc(id); }

  // Makes `id` the head of generation `g` and the current head.
  void head(int id, int g) {
    for (Person& p : w.gd.FamilyData.NPCData) p.identity = false;
    w.gd.FamilyData.generations = g;
    makeHead(w.gd, id);
  }

  void open(Slot slot) {
    w.open(slot);
    ASSERT_EQ(w.shell.slot(), slot);
  }

  // The text of the message box on top, or "" when none is open.
  std::string message() {
    ui::Control* t = w.find("msgText");
    return t ? t->text : "";
  }

  World w;
};

}  // namespace qq::test
