// What must hold of a family record at every moment between two steps of the game. The simulator
// checks it after every page change; an empty list means the record is sound.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/game_data.h"

namespace qq {

// One readable line per broken rule.
std::vector<std::string> checkInvariants(const GameData& gd);

// Whether the record's index answers what a walk over every person answers: the members of the
// household and, for every id any person names, the children and the partners. One line per
// difference.
std::vector<std::string> checkIndex(const FamilyRecord& f);

// The two checks above after every step of one game, at the cost of what changed since the last
// step rather than of the whole record, which outgrows the game itself in a clan of many centuries.
// Each step walks the record's own fields and every person as the whole check does, but only the
// chronicle lines written since the last step, and asks the index only about the ids whose
// children, partners or own entry the changed and new persons touch (and about the members).
// A line already checked is never changed by play, only appended to, and an index answer only
// changes with the ties of the persons it names; so the rest stands as it was last checked. The
// whole check runs on the first step, every `wholeEvery`-th, whenever the record looks replaced
// (fewer persons or lines than before, the year gone back, the last line checked changed) and at
// checkWhole().
class InvariantWatch {
 public:
  explicit InvariantWatch(int wholeEvery = 256) : wholeEvery_(wholeEvery) {}

  // One readable line per broken rule, as checkInvariants and checkIndex word them.
  std::vector<std::string> check(const GameData& gd);
  // Both whole checks; the next steps count their changes from here.
  std::vector<std::string> checkWhole(const GameData& gd);

 private:
  // What the index lists of a person: whom they name and whether they live in the household.
  struct Ties {
    int father, mother, lover;
    bool household;
    bool operator==(const Ties&) const = default;
  };
  static Ties tiesOf(const Person& p);
  void count(const Ties& t, int by);
  bool replaced(const FamilyRecord& f) const;
  void keepLines(const FamilyRecord& f, int lineYear);

  int wholeEvery_;
  int sinceWhole_ = 0;
  bool started_ = false;
  std::vector<Ties> ties_;                 // by person id, as of the last step
  std::unordered_map<int, int> children_;  // how many persons name each id as a parent
  std::unordered_map<int, int> partners_;  // how many persons name each id as partner
  int members_ = 0;
  std::size_t lines_ = 0;  // chronicle lines checked
  int lineYear_ = 0;       // the year of the last well-formed line among them
  std::string lastLine_;
  int year_ = 0;
};

}  // namespace qq
