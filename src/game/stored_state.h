// The plain state the store files hold beside the family record (family.h) and the achievement
// flags (achievements.h): the event targets drawn for a game and the hall of fame.
#pragma once

#include <array>
#include <string>
#include <type_traits>

#include "game/tables.h"

namespace qq {

struct HallEntry {
  std::string show = "虚位以待";
  std::string name;
  int last = 0;
  int year = 0;
  int generations = 0;
  std::string rank = "平民";
  std::string identity = "平民";
  int spnpc = 0;
  int faming = 0;
  std::string clanid;  // the clan's mark (FamilyRecord::clanid); empty in placeholders
  bool operator==(const HallEntry&) const = default;
};

template <class H, class V>
void visitFields(H& h, V&& v) requires std::is_same_v<std::remove_const_t<H>, HallEntry> {
  v("show", h.show);
  v("name", h.name);
  v("last", h.last);
  v("year", h.year);
  v("generations", h.generations);
  v("rank", h.rank);
  v("identity", h.identity);
  v("spnpc", h.spnpc);
  v("faming", h.faming);
  v("clanid", h.clanid);
}

// The hall of fame: its places from the first down, placeholders where no clan stands yet.
using HallOfFame = std::array<HallEntry, 10>;

struct EventTargets {
  TargetTable MYTargetData, MYTargetData_wang, MYTargetData_child;
  bool operator==(const EventTargets&) const = default;
};

}  // namespace qq
