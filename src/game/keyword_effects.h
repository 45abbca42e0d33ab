// The rules of the yearly keywords that need no screen: a member's working attributes after the
// talent shifts, the target check, and the 55 outcomes a result can apply.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/game_data.h"
#include "game/limits.h"

namespace qq::keywords {

inline constexpr int kOutcomes = 55;

// Applies outcome `index` to member `p` of the record at once. `ev` is the target that led to it;
// its text goes into the fate of a member who dies or is expelled.
void applyOutcome(GameData& gd, Person& p, int index, const TargetEntry& ev);

// The label an outcome shows, and whether it kills or expels the member.
std::string_view outcomeLabel(int index);
bool removesMember(int index);

// Draws the outcome index for a result: the base range of the clan's standing, the member's
// aptitude and the result, then the deadly pick for a grown member, then the expelling pick for a
// grown member who is not blessed. `age` is the member's age at the start of the turn.
int chooseOutcome(GameData& gd, const Person& p, int age, bool good, const TargetEntry& ev);

// A member's view of the clan's family-style attributes: shifted by the gift, then by the aptitude,
// each shifted value kept within 0..99.
struct WorkingSkill {
  std::array<int, 7> skill{};
  int aptitude = 0;             // the aptitude that shifted attributes (1..4); 0 when none did
  std::optional<int> giftAttr;  // the attribute the gift lowered by 5, if it lowers one
};
WorkingSkill workingSkill(const std::array<int, 7>& clan, const Talent& talent);

bool targetSucceeds(const TargetEntry& ev, const std::array<int, 7>& skill);
// The verb and the text for a grown member, the text alone for a child; the chronicle keeps it.
// In its two parts, the verb empty for a child, for a line put together from views.
inline std::array<std::string_view, 2> targetTextParts(const TargetEntry& ev, int age) {
  return {age >= kGrownAge ? std::string_view(ev.doVerb) : std::string_view(), ev.Txt};
}
std::string targetText(const TargetEntry& ev, int age);
// The same text, added to the end of `out`.
void appendTargetText(std::string& out, const TargetEntry& ev, int age);

}  // namespace qq::keywords
