// Shared ground of the worship, dream and shop tests: a clan on the real data tables with a fixed
// seed, and the shared headless shell over it, saving into a temporary directory.
#pragma once

#include <cstdint>
#include <string>

#include "support/clan.h"
#include "support/world.h"

namespace qq::test {

// A clan named 王 in year -100 with a head (id 0), his wife (1) and a son (2); the real shell
// over it.
struct Hall : World {
  explicit Hall(std::uint64_t seed = 11, Tables tables = realTables())
      : World(seed, std::move(tables)) {
    FamilyRecord& f = gd.FamilyData;
    f = FamilyRecord{};
    f.name = "王";
    f.savename = "王氏";
    f.year = -100;
    f.skill = {50, 50, 50, 50, 50, 50, 50};
    const int head = add(Sex::Man, 40);
    const int wife = add(Sex::Woman, 38, "李");
    add(Sex::Man, 16);
    gd.npc(head).lover = wife;
    gd.npc(wife).lover = head;
    gd.npc(2).father = head;
    gd.npc(2).mother = wife;
    makeHead(gd, head);
    f.person = 3;
  }

  // A member of the first generation.
  int add(Sex sex, int age, const std::string& family = "") {
    return addMember(gd, sex, age, family, 1);
  }
};

}  // namespace qq::test
