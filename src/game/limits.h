// Ages and limits that several rules, pages and the simulator's player share. Standalone, like
// the terms, so the picture generator can use it too.
#pragma once

#include <algorithm>
#include <cstdint>

namespace qq {

// The year every clan is founded in, and the last year a clan plays: the game ends as it closes.
inline constexpr int kFoundingYear = -221;
inline constexpr int kFinalYear = 1600;

// From this age a member is grown: grown targets and outcomes in the yearly keywords, a youth's
// portrait, a grown member among those that rules and players choose from.
inline constexpr int kGrownAge = 13;

// The coming-of-age ceremony, from which a member's gift shows: 及笄 for a woman, 成人礼 for a man.
inline constexpr int kWomanComesOfAge = 15;
inline constexpr int kManComesOfAge = 20;

// A member marries when older than the first and at most the second; a woman bears children when
// older than the first and younger than the second.
inline constexpr int kMarriageAgeLow = 15;
inline constexpr int kMarriageAgeHigh = 40;

// From this age a portrait shows middle age.
inline constexpr int kMiddleAge = 35;

// From this age a member is old: a portrait shows old age, a head steps down, and each year past
// it a member may die of old age.
inline constexpr int kOldAge = 50;

// The aptitude of a child of destiny, the highest there is.
inline constexpr int kDestiny = 13;

// The most members that may stay blessed when the member list is left.
inline constexpr int kMostBlessed = 5;

// The most incense a clan keeps.
inline constexpr std::int64_t kHonorMax = 99999;

// The least and the most a family-record value may hold.
struct ValueRange {
  std::int64_t least;
  std::int64_t most;
};

// The ranges of the family record's values that no other limit bounds: a repaired save is brought
// within them, and a well-formed record holds nothing outside them.
struct RecordRanges {
  ValueRange skill, honor, luck, stability, weather;
};
inline constexpr RecordRanges kRecordRanges{.skill = {0, 100},
                                            .honor = {0, kHonorMax},
                                            .luck = {0, 100},
                                            .stability = {0, 100},
                                            .weather = {1, 9}};

// A value brought within its range.
inline constexpr int within(ValueRange r, int value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, r.least, r.most));
}

}  // namespace qq
