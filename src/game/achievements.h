// The twelve achievements of every game so far: their ids, what grants them and their notices.
// The year opening examines them and the achievements page shows them in the order of
// kAchievements; the flags file lists them in an order of its own, kChengjiuIds.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string_view>

#include "game/family.h"

namespace qq {

struct Achievement {
  const char* id;    // the key in the flags file
  const char* text;  // the notice, and the caption of the achievements page's row
  bool (*reached)(const FamilyRecord&);
};

inline constexpr std::array<Achievement, 12> kAchievements = {{
    {"lastyear1", "家族传承超过100年", [](const FamilyRecord& f) { return f.last >= 100; }},
    {"lastyear2", "家族传承超过300年", [](const FamilyRecord& f) { return f.last >= 300; }},
    {"lastyear3", "家族传承超过500年", [](const FamilyRecord& f) { return f.last >= 500; }},
    {"lastyear4", "家族传承超过1000年", [](const FamilyRecord& f) { return f.last >= 1000; }},
    {"faming1", "族人发明超过10个", [](const FamilyRecord& f) { return f.faming.size() >= 10; }},
    {"faming2", "族人发明超过25个", [](const FamilyRecord& f) { return f.faming.size() >= 25; }},
    {"royal", "建立家族的王朝", [](const FamilyRecord& f) { return f.royal(); }},
    {"royalyear1", "王朝持续时间超过100年",
     [](const FamilyRecord& f) { return f.wangchao.years >= 100; }},
    {"royalyear2", "王朝持续时间超过500年",
     [](const FamilyRecord& f) { return f.wangchao.years >= 500; }},
    {"npcnum", "家族人口达到50人", [](const FamilyRecord& f) { return f.person >= 50; }},
    {"spnpcnum", "诞生过超过50个天命之子", [](const FamilyRecord& f) { return f.spnpc >= 50; }},
    {"renown", "家族声望总值达到20万",
     [](const FamilyRecord& f) {
       return std::accumulate(f.renown.begin(), f.renown.end(), std::int64_t{0}) >= 200000;
     }},
}};

// The flags file's order, which keeps "npcnum" before the dynasty's two.
inline constexpr std::array<const char*, 12> kChengjiuIds = {
    "lastyear1", "lastyear2", "lastyear3",  "lastyear4",  "faming1",  "faming2",
    "royal",     "npcnum",    "royalyear1", "royalyear2", "spnpcnum", "renown"};
using Chengjiu = std::array<bool, 12>;  // in kChengjiuIds order

namespace detail {
constexpr bool sameAchievements() {
  for (const Achievement& a : kAchievements)
    if (std::count_if(kChengjiuIds.begin(), kChengjiuIds.end(),
                      [&](const char* id) { return std::string_view(id) == a.id; }) != 1)
      return false;
  return true;
}
}  // namespace detail
static_assert(detail::sameAchievements(), "the flags file must list each achievement once");

// Where each of kAchievements stands among the flags (kChengjiuIds), so that a year's opening finds
// a reached goal's flag without comparing names.
inline constexpr std::array<std::size_t, kAchievements.size()> kAchievementFlags = [] {
  std::array<std::size_t, kAchievements.size()> at{};
  for (std::size_t i = 0; i < kAchievements.size(); ++i)
    for (std::size_t j = 0; j < kChengjiuIds.size(); ++j)
      if (std::string_view(kChengjiuIds[j]) == kAchievements[i].id) at[i] = j;
  return at;
}();

}  // namespace qq
