// Shared pieces of the foundation tests: small hand-made event tables and the game state over them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/atomic_file.h"
#include "game/game_data.h"
#include "game/saves.h"
#include "support/clan.h"

namespace qq::test {

inline TargetTable makeTargets(const std::string& prefix, int n) {
  TargetTable t;
  for (int i = 0; i < n; ++i) {
    TargetEntry e;
    e.key = prefix + std::to_string(i);
    e.EventID = 100 + i;
    e.Txt = "读书" + std::to_string(i);
    e.doVerb = "去";
    e.die = i % 5 == 4;
    e.del = i % 7 == 6;
    t.push_back(e);
  }
  return t;
}

inline Tables smallTables() {
  Tables t;
  t.TargetData = makeTargets("t", 12);
  t.TargetData_wang = makeTargets("w", 5);
  t.TargetData_child = makeTargets("c", 7);
  for (int id = 0; id < 5; ++id)
    t.items.push_back({std::to_string(id), "宝物" + std::to_string(id), "", 10 * id});
  return t;
}

// The game state as it starts, over the small tables and a fresh directory of its own (or none,
// for the no-save mode).
struct StateWorld : Clan {
  explicit StateWorld(std::uint64_t seed = 7, bool withDir = true)
      : Clan(seed, Begin::Unplayed, withDir ? Files::Kept : Files::None, smallTables()) {}
  std::filesystem::path file(const char* name) const { return dir.path() / name; }
};

// Adds a named person and returns the id.
inline int addPerson(GameData& gd, const std::string& name, Sex sex = Sex::Man,
                     bool is_family = true) {
  const int id = gd.create_npc(gd.FamilyData.name, sex, is_family);
  gd.setName(id, name);
  return id;
}

// The record as a new start would read it from the base and its journal.
inline FamilyRecord recordOnDisk(const StateWorld& w) {
  FamilyRecord f;
  EXPECT_TRUE(saves::decodeSaveFiles(readWholeFile(w.file(kSaveFile)).value_or(""),
                                     readWholeFile(w.file(kJournalFile)).value_or(""), f));
  return f;
}

}  // namespace qq::test
