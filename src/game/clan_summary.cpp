#include "game/clan_summary.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>

#include "core/text.h"
#include "game/history.h"
#include "game/life_talent.h"

namespace qq {

namespace {

// The year a chronicle line begins with ("-180年，..."), if it begins with one.
std::optional<int> lineYear(std::string_view line) {
  int year = 0;
  const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), year);
  if (ec != std::errc{} || !std::string_view(end, line.data() + line.size()).starts_with("年"))
    return std::nullopt;
  return year;
}

// The year each head took over as the chronicle tells it: the first succession line naming them.
std::optional<int> succeededIn(const FamilyRecord& f, int id) {
  for (std::size_t i = 0; i < f.record.size() && i < f.recordPersons.size(); ++i) {
    if (lineKind(f, i) != LineKind::Succession) continue;
    const auto& named = f.recordPersons[i];
    if (std::find(named.begin(), named.end(), id) != named.end()) return lineYear(f.record[i]);
  }
  return std::nullopt;
}

// The first year the samples count `generation` heads: the year that head took over, or the year
// after, when the succession came after that year's sample.
std::optional<int> sampledFrom(const FamilyRecord& f, int generation) {
  for (const auto& s : f.yearly)
    if (s.size() == kSampleSize && s[SampleGenerations] >= generation)
      return static_cast<int>(s[SampleYear]);
  return std::nullopt;
}

// The highest value at `place` over the samples and the first year it stood there.
Peak peakOf(const FamilyRecord& f, std::size_t place) {
  Peak p;
  for (const auto& s : f.yearly) {
    if (s.size() != kSampleSize || (p.year && s[place] <= p.value)) continue;
    p.value = s[place];
    p.year = static_cast<int>(s[SampleYear]);
  }
  return p;
}

bool livingMember(const Person& p) {
  return p.is_family && !p.is_dead && !p.apart;
}

}  // namespace

ClanSummary summarize(const FamilyRecord& f, std::span<const HistoryEntry> history) {
  ClanSummary s;
  s.clan = f.name;
  s.end = f.end;
  s.lastYear = f.year;
  s.years = f.last;
  s.samples = f.yearly.size();

  for (int g = 1; g <= f.generations; ++g) {
    HeadReign h;
    h.generation = g;
    h.id = f.treeData.get(std::to_string(g));
    if (h.id >= 0 && static_cast<std::size_t>(h.id) < f.NPCData.size()) {
      const Person& p = f.NPCData[static_cast<std::size_t>(h.id)];
      h.name = p.family + p.name;
      h.fate = p.state;
    }
    h.from = g == 1 ? std::optional<int>(s.firstYear) : succeededIn(f, h.id);
    if (!h.from) h.from = sampledFrom(f, g);
    s.heads.push_back(std::move(h));
  }
  for (std::size_t i = 0; i < s.heads.size(); ++i)
    s.heads[i].to = i + 1 < s.heads.size() ? s.heads[i + 1].from : s.lastYear;

  s.members = peakOf(f, SampleLiving);
  if (!s.members.year)
    s.members.value = std::count_if(f.NPCData.begin(), f.NPCData.end(), livingMember);
  s.rank = peakOf(f, SampleRank);
  if (const int now = rankLevel(f); !s.rank.year || now > s.rank.value)
    s.rank = Peak{now, s.rank.year ? std::optional<int>(s.lastYear) : std::nullopt};
  if (s.rank.value == 0) s.rank.year.reset();  // every clan starts out common

  s.inventions = f.faming;
  s.destinyBorn = f.spnpc;
  for (std::size_t i = 0; i < f.NPCData.size(); ++i) {
    const Person& p = f.NPCData[i];
    if (p.talent.aptitude == kDestiny)
      s.destiny.push_back({static_cast<int>(i), p.family + p.name, p.talent.gift});
  }

  // A ruling house's year opens with its own court, not with the realm's event: its wars are
  // those before it took the throne.
  const int lastRealmYear =
      f.wangchao.name.empty() ? s.lastYear : s.lastYear - std::max(0, f.wangchao.years);
  std::set<int> told;  // the year opening tells the first event of a year only
  for (const HistoryEntry& e : history) {
    if (e.Year < s.firstYear || e.Year > lastRealmYear || !told.insert(e.Year).second) continue;
    if (e.war) s.wars.push_back({e.Year, e.Txt});
  }
  std::sort(s.wars.begin(), s.wars.end(),
            [](const WarYear& a, const WarYear& b) { return a.year < b.year; });
  return s;
}

std::string endingTitle(EndCode end) {
  switch (end) {
    case EndCode::FinalYear:
      return "传承千年";
    case EndCode::Bankrupt:
      return "债台高筑";
    case EndCode::NoHeir:
      return "后继无人";
    case EndCode::Overthrown:
      return "王朝倾覆";
    case EndCode::RebellionFailed:
      return "起兵败亡";
    case EndCode::RoyalDebt:
      return "国库空虚";
  }
  return "落幕";
}

std::string reignText(const HeadReign& h) {
  auto year = [](const std::optional<int>& y) { return y ? yearText(*y) : "？"; };
  std::string text = year(h.from) + " — " + year(h.to);
  if (h.from && h.to) text += "（" + std::to_string(*h.to - *h.from) + " 年）";
  return text;
}

}  // namespace qq
