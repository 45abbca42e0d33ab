// Shared pieces of the foundation tests: a fresh data directory per test, a notifier that records
// what the player would see, and small hand-made event tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "game/game_data.h"

namespace qq::test {

class RecordingNotifier : public Notifier {
 public:
  void msg(const std::string& text) override { msgs.push_back(text); }
  void danmu(const std::string& text) override { notices.push_back(text); }
  std::vector<std::string> msgs;
  std::vector<std::string> notices;
};

// A directory of its own under the system temp folder, removed with the object.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qq-found-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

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
  return t;
}

// A game-state object over a fresh directory (or none, for the no-save mode).
struct World {
  explicit World(std::uint64_t seed = 7, bool withDir = true)
      : rng(seed), tables(smallTables()), gd(rng, tables, withDir ? dir.path() : "", notes) {}
  std::filesystem::path file(const char* name) const { return dir.path() / name; }

  TempDir dir;
  Random rng;
  Tables tables;
  RecordingNotifier notes;
  GameData gd;
};

// Adds a named person and returns the id.
inline int addPerson(GameData& gd, const std::string& name, const std::string& sex = "man",
                     bool is_family = true) {
  const int id = gd.create_npc(gd.FamilyData.name, sex, is_family);
  gd.setName(id, name);
  return id;
}

}  // namespace qq::test
