// What a member's turn on the life-events page brought, as the rules decide it: the kind of the
// event and the persons and amounts it concerns. The words are made from it here, for the
// chronicle and the page alike; the page adds its own picture and sound.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "game/game_data.h"

namespace qq {

struct LifeEvent {
  enum class Kind {
    FrailDeath,        // fitness spent: an illness kills
    FirstBirthday,     // the first-year ceremony
    NewAptitude,       // ... at which an aptitude comes to light
    DestinyShown,      // ... of a child of destiny
    ComingOfAge,       // a woman's ceremony at 15, a man's at 20
    NewGift,           // ... at which a gift is received
    LegendShown,       // ... of a child of destiny, whose legend's soul shows
    Birth,             // a wife bears a child
    MarriedOut,        // a daughter of the clan marries out
    Remarried,         // a wife who married in leaves and remarries
    HusbandMarriedIn,  // a woman of the clan takes a husband who marries in
    WifeMarriedIn,     // a man of the clan takes a wife
    OldAge,            // death of old age
    SteppedDown,       // the head hands the headship over
    HouseholdSplit,    // the head splits the household
    Invention,         // a child of destiny invents
  };
  LifeEvent() = default;
  LifeEvent(Kind k, int who, int whom = kNobody, std::string what = {})
      : kind(k), person(who), other(whom), name(std::move(what)) {}

  Kind kind = Kind::FirstBirthday;
  int person = kNobody;                 // the member whose turn it was
  int other = kNobody;                  // the child born, or the spouse who married in
  std::string name;                     // the spouse's full name at a wedding, the invention's name
  std::int64_t paid = 0, received = 0;  // a wedding's money: given and got
  bool operator==(const LifeEvent&) const = default;
};

// The words of the event, as the chronicle keeps them and the page tells them. Made at once after
// the event: they read the persons as they are then.
std::string lifeEventText(const GameData& gd, const LifeEvent& e);

}  // namespace qq
