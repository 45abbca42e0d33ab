// What the life-events page puts up for each event of the year: its words, its picture and the
// sound it makes (may be empty).
#pragma once

#include <string>

#include "game/life_event.h"
#include "game/succession.h"
#include "ui/word.h"

namespace qq {

struct LifeShow {
  std::string text;
  ui::Word picture;
  std::string sound;
  bool operator==(const LifeShow&) const = default;
};

LifeShow lifeShow(const GameData& gd, const LifeEvent& e);
// A succession at the end of the life events is shown as a passing of the headship.
LifeShow lifeShow(const GameData& gd, const Succession& s);

}  // namespace qq
