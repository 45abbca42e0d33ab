// What a finished clan achieved, read back from its record and its yearly samples: the years it
// lasted, its heads and their reigns, its peak in numbers and in rank, its inventions, its
// children of destiny and the wars of the realm it lived through. The summary page and the
// exported HTML page both show this.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/family.h"
#include "game/tables.h"

namespace qq {

struct HeadReign {
  int generation = 1;  // 1 the founder
  int id = kNobody;
  std::string name;  // surname and given name
  // The calendar year the head took the clan over; unknown for a succession that neither the
  // chronicle nor the samples date (an old save).
  std::optional<int> from;
  // The year the next head took over, or the clan's last year; unknown when the next start is.
  std::optional<int> to;
  std::string fate;  // how the head died or left, empty while alive
};

// A value the clan reached and the first year it stood there.
struct Peak {
  std::int64_t value = 0;
  std::optional<int> year;  // unknown when only the record at the end tells it
};

struct DestinyChild {
  int id = kNobody;
  std::string name;
  std::string gift;
};

struct WarYear {
  int year = 0;
  std::string text;  // the realm's event of that year
};

struct ClanSummary {
  std::string clan;  // the surname
  EndCode end = EndCode::Playing;
  int firstYear = kFoundingYear;
  int lastYear = kFoundingYear;
  int years = 0;  // years the clan lasted
  std::vector<HeadReign> heads;
  Peak members;  // the largest household
  Peak rank;     // a rank level, see rankLevel
  std::vector<std::string> inventions;
  int destinyBorn = 0;  // every child of destiny born, those who married out included
  std::vector<DestinyChild> destiny;
  std::vector<WarYear> wars;
  std::size_t samples = 0;  // yearly samples the charts can draw
};

// Reads the summary of `f`. `history` is the realm's table of yearly events: a year whose event
// brought war counts as lived through while the clan was not itself the ruling house.
ClanSummary summarize(const FamilyRecord& f, std::span<const HistoryEntry> history);

// The ending a summary is headed by, in a few characters: 传承千年, 债台高筑 ...
std::string endingTitle(EndCode end);
// A reign as a reader takes it in: "公元前 221 年 — 公元前 180 年（41 年）", a "？" for a year
// not known.
std::string reignText(const HeadReign& h);

}  // namespace qq
