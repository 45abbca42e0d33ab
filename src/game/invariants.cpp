#include "game/invariants.h"

#include <fmt/format.h>
#include <charconv>
#include <map>

namespace qq {

namespace {

constexpr int kLastItem = 71;

class Report {
 public:
  explicit Report(std::vector<std::string>& out) : out_(out) {}
  template <class... A>
  void operator()(bool ok, fmt::format_string<A...> f, A&&... a) {
    if (!ok) out_.push_back(fmt::format(f, std::forward<A>(a)...));
  }

 private:
  std::vector<std::string>& out_;
};

bool within(long long v, long long lo, long long hi) {
  return v >= lo && v <= hi;
}

// The calendar year a chronicle line starts with, when it starts with one followed by "年，".
bool lineYear(const std::string& line, int& year) {
  const char* end = line.data() + line.size();
  auto [p, ec] = std::from_chars(line.data(), end, year);
  return ec == std::errc() &&
         std::string_view(p, static_cast<std::size_t>(end - p)).starts_with("年，");
}

}  // namespace

std::vector<std::string> checkInvariants(const GameData& gd) {
  std::vector<std::string> out;
  Report check(out);
  const FamilyRecord& f = gd.FamilyData;
  const auto& people = f.NPCData;
  auto known = [&](int id) { return id == kNobody || gd.exists(id); };

  // Before the founders exist the clan has no head yet, and counts its first generation.
  const int heads = f.treeData.entries.empty() ? 1 : static_cast<int>(f.treeData.entries.size());
  check(f.generations == heads, "generations {} but treeData holds {} heads", f.generations,
        f.treeData.entries.size());
  for (std::size_t i = 0; i < f.treeData.entries.size(); ++i) {
    const auto& [key, id] = f.treeData.entries[i];
    check(key == std::to_string(i + 1), "treeData entry {} has key \"{}\"", i, key);
    check(gd.exists(id), "treeData \"{}\" names person {}, who does not exist", key, id);
  }

  for (std::size_t i = 0; i < f.skill.size(); ++i)
    check(within(f.skill[i], 0, 100), "skill[{}] is {}", i, f.skill[i]);
  check(within(f.honor, 0, 99999), "honor is {}", f.honor);
  check(within(f.luck, 0, 100), "luck is {}", f.luck);
  check(within(f.stability, 0, 100), "stability is {}", f.stability);
  const int end = static_cast<int>(f.end);
  check(within(end, 0, 5), "end is {}", end);
  check(within(f.weather, 1, 9), "weather is {}", f.weather);
  check(within(f.year, -221, 1600), "year is {}", f.year);
  check(f.last >= 0 && f.last <= f.year + 221, "last is {} in year {}", f.last, f.year);
  check(!f.royal() || !f.wangchao.name.empty(), "a ruling clan without a dynasty name");
  check(f.wangchao.years >= 0, "the dynasty has lasted {} years", f.wangchao.years);
  for (int id : f.item) check(within(id, 0, kLastItem), "item id {}", id);

  int previous = -221;
  for (std::size_t i = 0; i < f.record.size(); ++i) {
    int year = 0;
    if (!lineYear(f.record[i], year)) {
      check(false, "chronicle line {} does not begin with a year and \"年，\": {}", i, f.record[i]);
      continue;
    }
    check(year <= f.year, "chronicle line {} is dated {}, after the year {}", i, year, f.year);
    check(year >= previous, "chronicle line {} is dated {}, before the line above ({})", i, year,
          previous);
    previous = year;
  }

  int flagged = 0;
  for (std::size_t i = 0; i < people.size(); ++i) {
    const Person& p = people[i];
    check(known(p.father), "person {} has father {}", i, p.father);
    check(known(p.mother), "person {} has mother {}", i, p.mother);
    check(known(p.lover), "person {} has lover {}", i, p.lover);
    check(p.lover != static_cast<int>(i), "person {} is married to themself", i);
    check(within(p.fitness_max, 0, 100), "person {} has fitness_max {}", i, p.fitness_max);
    check(within(p.fitness, 0, p.fitness_max), "person {} has fitness {} of {}", i, p.fitness,
          p.fitness_max);
    check(within(p.look, 0, 100), "person {} has looks {}", i, p.look);
    check(within(p.talent.aptitude, 0, kDestiny), "person {} has aptitude {}", i,
          p.talent.aptitude);
    check(p.age >= 0, "person {} is {} years old", i, p.age);
    if (p.identity && !p.is_dead && p.is_family && !p.apart) ++flagged;
  }
  check(flagged <= 1, "{} living members carry the head flag", flagged);
  return out;
}

std::vector<std::string> checkIndex(const FamilyRecord& f) {
  std::vector<std::string> out;
  Report check(out);
  const PersonStore& people = f.NPCData;
  std::vector<int> members;
  std::map<int, std::vector<int>> children, partners;
  for (std::size_t i = 0; i < people.size(); ++i) {
    const Person& p = people[i];
    const int id = static_cast<int>(i);
    if (p.is_family && !p.apart && !p.is_dead) members.push_back(id);
    for (int parent : {p.father, p.mother})
      if (parent >= 0 && (children[parent].empty() || children[parent].back() != id))
        children[parent].push_back(id);
    if (p.lover >= 0) partners[p.lover].push_back(id);
  }
  check(f.index.members(people) == members, "the index holds {} members, a walk finds {}",
        f.index.members(people).size(), members.size());
  // Every person is asked too, so that a list the walk finds empty is held to that.
  for (std::size_t i = 0; i < people.size(); ++i) {
    children.try_emplace(static_cast<int>(i));
    partners.try_emplace(static_cast<int>(i));
  }
  for (const auto& [id, walked] : children)
    check(f.index.children(people, id) == walked, "the index finds {} children of {}, a walk {}",
          f.index.children(people, id).size(), id, walked.size());
  for (const auto& [id, walked] : partners)
    check(f.index.partners(people, id) == walked, "the index finds {} partners of {}, a walk {}",
          f.index.partners(people, id).size(), id, walked.size());
  return out;
}

}  // namespace qq
