// Ages and limits that several rules, pages and the simulator's player share. Standalone, like
// the terms, so the picture generator can use it too.
#pragma once

namespace qq {

// The year every clan is founded in, and the last year a clan plays: the game ends as it closes.
inline constexpr int kFoundingYear = -221;
inline constexpr int kFinalYear = 1600;

// From this age a member is grown: grown targets and outcomes in the yearly keywords, a youth's
// portrait, a grown member among those that rules and players choose from.
inline constexpr int kGrownAge = 13;

// The aptitude of a child of destiny, the highest there is.
inline constexpr int kDestiny = 13;

// The most members that may stay blessed when the member list is left.
inline constexpr int kMostBlessed = 5;

}  // namespace qq
