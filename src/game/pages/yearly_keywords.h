// The words the yearly-keywords page puts up for a member's turn: the title and the talent lines
// under the member's name, and each target row's condition and outcomes.
#pragma once

#include <array>
#include <string>

#include "game/keyword_turn.h"

namespace qq::keywords {

// The title under a member's name: "家主", "天命之子", both, or nothing.
std::string memberTitle(const Person& p);

// The two talent lines under the member's name: what the aptitude and the gift shifted, or one line
// on the attributes when neither shifted anything.
std::array<std::string, 2> talentLines(const WorkingSkill& w);

// "贪 >=40  (37)": attribute, blank, operator and threshold, two blanks, the member's value.
std::string conditionText(const TargetEntry& ev, const std::array<int, 7>& skill);
// The same, put at the end of `out`.
void appendConditionText(std::string& out, const TargetEntry& ev, const std::array<int, 7>& skill);

// The outcome text of a target's row, in place of what `out` held: the first label, a blank, the
// second label. A death or an expulsion drawn twice is one fate, so the row names it once.
void writeOutcomeText(std::string& out, const TargetResult& r);

}  // namespace qq::keywords
