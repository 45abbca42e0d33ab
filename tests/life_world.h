// Shared ground of the life-event, succession and year-close tests: a game state on the real data
// tables with a fixed seed and no save directory, helpers that make clan members in one line, and
// the shared headless shell for the page scenarios.
#pragma once

#include <cstdint>
#include <string>

#include "core/random.h"
#include "game/game_data.h"
#include "support/clan.h"
#include "support/world.h"

namespace qq::test {

// A clan in year -220 (so births are left to chance) with the given surname, nobody in it yet.
// `tables` must outlive the clan.
struct Clan {
  explicit Clan(std::uint64_t seed = 7, const std::string& surname = "王",
                const Tables& tables = realTables())
      : rng(seed), gd(rng, tables, {}, notifier) {
    freshClan(gd, surname);
  }

  int add(Sex sex, int age, const std::string& family = "") {
    return addMember(gd, sex, age, family, 2);
  }
  void head(int id) { makeHead(gd, id); }
  void marry(int a, int b) {
    gd.npc(a).lover = b;
    gd.npc(b).lover = a;
  }

  RecordingNotifier notifier;
  Random rng;
  GameData gd;
};

// The real shell over a clan, saving into a temporary directory.
struct Game : World {
  explicit Game(std::uint64_t seed = 7, const std::string& surname = "王") : World(seed) {
    freshClan(gd, surname);
  }

  int add(Sex sex, int age, const std::string& family = "") {
    return addMember(gd, sex, age, family, 2);
  }
  void head(int id) { makeHead(gd, id); }
};

}  // namespace qq::test
