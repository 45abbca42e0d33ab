// The simulator's moves on the worship page, the incense shops and the two dream pages, for every
// style of play. The active and careful players also choose the precepts, bless members and send
// dreams, so they play the year chain without auto mode: the dream and family buttons show only
// then.
#pragma once

#include <array>
#include <map>
#include <memory>

#include "app/sim_bot.h"

namespace qq::sim {

// What each level 0..100 of the seven family-style attributes is worth to the clan this game: every
// target a member may draw counts for the level when it succeeds there and is harmless, and
// heavily against it when it succeeds there and kills or expels. A failed perilous target costs
// nothing, so the best level of an attribute is one that its deadly targets miss.
class AttributeValue {
 public:
  // `perilWeight`: what one lost member counts against one good outcome.
  explicit AttributeValue(const GameData& gd, double perilWeight = 6);
  double at(int attr, int level) const;
  double of(const std::array<int, 7>& skill) const;
  // The expected gain of sending the dream of `itemId` (0 = the free dream) now.
  double dreamGain(const std::array<int, 7>& skill, int itemId) const;

 private:
  void add(const TargetTable& table, double weight, double perilWeight);
  std::array<std::array<double, 101>, 7> value_{};
};

// The share of the table's harmless targets that the attributes `skill` win as they stand.
double successShare(const TargetTable& table, const std::array<int, 7>& skill);

// The chance that a rising in the family's current year beats the army, over every draw of the
// four support multiples and of the army.
double winChance(const FamilyRecord& f);

// Sets the policies of slots 11, 12, 15, 17 and 22 for the style; for the active and careful styles
// also those of the precepts (5), the year chain (10, 16, 18, 19, 21), which they play by hand, and
// the family information and member list (14, 28), where they bless. With `rising` false every
// rising is declined.
void addWorshipPolicies(std::map<Slot, std::unique_ptr<SlotPolicy>>& policies, Style style,
                        bool rising);

}  // namespace qq::sim
