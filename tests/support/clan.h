// The clan the scenario tests play: the whole headless game over a record that begins in one of a
// few ways, with helpers that put a member, a named relative, a marriage or a head in one line, so
// that a test reads like a family tree. The benchmarks found their clans with the same helper.
#pragma once

#include <cstdint>
#include <string>

#include "game/game_data.h"
#include "game/saves.h"
#include "support/world.h"

namespace qq::test {

// A clan as the founding pages leave it: the founding couple (the founder id 0, his wife id 1),
// both blessed, the founder head of the first generation.
void foundQuickly(GameData& gd, const std::string& surname = "王");

// How a test's clan begins. Every clan but the unplayed one is named 王.
enum class Begin {
  // The record as the game state makes it, before any game.
  Unplayed,
  // Year -220 (so births are left to chance), nobody in it yet.
  Empty,
  // The founding couple of foundQuickly, named 王创 and 李婉, in year -221.
  Founded,
  // Year -100, every skill at 50: a head of 40 (id 0), his wife of 38 née 李 (1) and their son of
  // 16 (2), all three of the first generation.
  Household,
};

// Whether the game reads and writes its files (in a fresh directory of its own) or none, which
// keeps a test that makes many clans quick.
enum class Files { None, Kept };

struct Clan : World {
  explicit Clan(std::uint64_t seed = 7, Begin begin = Begin::Empty, Files files = Files::None,
                Tables tables = realTables());

  // A member of the household of the generation after the head's, so one who may succeed him;
  // born into the clan unless a surname is given. Named 名<id>, alive, fit, of middling looks.
  int add(Sex sex, int age, const std::string& family = "");
  // A relative of 20 with a chosen name and parents, of the household unless `family` is false.
  int relative(const std::string& surname, const std::string& given, Sex sex, int father = kNobody,
               int mother = kNobody, bool family = true);
  void marry(int a, int b);
  // Makes `id` the head of the current generation.
  void head(int id);
  // Makes `id` the only head, of generation `g`, which becomes the current one.
  void head(int id, int g);

  // Writes the hall-of-fame file as an earlier run left it, for the game to read when it next
  // needs the list; throws when it cannot be written.
  void storeHallOfFame(const HallOfFame& list);

  Person& npc(int id) { return gd.npc(id); }
};

}  // namespace qq::test
