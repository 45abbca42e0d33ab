/*
 * Checks that the family record keeps its rules and that the person index answers as a plain walk
 * over the persons would, returning a line of text for each breach found. checkInvariants and
 * checkIndex look at everything from scratch. InvariantWatch does both on its first call, then
 * keeps every person's ties, the counts drawn from them and its place in the chronicle, so that
 * later calls recheck just the new lines and the index answers that may have changed. It falls
 * back to the whole check at intervals and when the record looks like another one.
 */
#include "game/invariants.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <map>

#include "game/kinship.h"

namespace qq {

namespace {

constexpr int kLastItem = 71;

// Writes into the caller's list, which must outlive it. The text is formatted for a failed check
// alone, but the arguments are evaluated either way, so they must be valid to compute even when
// the rule holds.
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

// Both ends belong to the range.
bool within(long long v, long long lo, long long hi) {
  return v >= lo && v <= hi;
}

bool within(long long v, ValueRange range) {
  return within(v, range.least, range.most);
}

// The calendar year a chronicle line starts with, when it starts with one followed by "年，".
bool lineYear(std::string_view line, int& year) {
  // from_chars takes a leading minus, so "-221年，" gives -221. `year` may be set even when the
  // result is false, as for a number without "年，" after it, so it counts only on true.
  const char* end = line.data() + line.size();
  auto [p, ec] = std::from_chars(line.data(), end, year);
  return ec == std::errc() &&
         std::string_view(p, static_cast<std::size_t>(end - p)).starts_with("年，");
}

// Everything of the record but its persons and its chronicle.
void checkFields(Report& check, const GameData& gd) {
  const FamilyRecord& f = gd.FamilyData;
  // Before the founders exist the clan has no head yet, and counts its first generation.
  const int heads = f.treeData.entries.empty() ? 1 : static_cast<int>(f.treeData.entries.size());
  check(f.generations == heads, "generations {} but treeData holds {} heads", f.generations,
        f.treeData.entries.size());
  for (std::size_t i = 0; i < f.treeData.entries.size(); ++i) {
    // Keys are the generation numbers from 1 without gaps: the entry at position 0 must have the
    // key "1".
    const auto& [key, id] = f.treeData.entries[i];
    check(key == std::to_string(i + 1), "treeData entry {} has key \"{}\"", i, key);
    check(gd.exists(id), "treeData \"{}\" names person {}, who does not exist", key, id);
  }

  for (std::size_t i = 0; i < f.skill.size(); ++i)
    check(within(f.skill[i], kRecordRanges.skill), "skill[{}] is {}", i, f.skill[i]);
  check(within(f.honor, kRecordRanges.honor), "honor is {}", f.honor);
  check(within(f.luck, kRecordRanges.luck), "luck is {}", f.luck);
  check(within(f.stability, kRecordRanges.stability), "stability is {}", f.stability);
  const int end = static_cast<int>(f.end);
  check(within(end, static_cast<int>(EndCode::Playing), static_cast<int>(EndCode::RoyalDebt)),
        "end is {}", end);
  check(within(f.weather, kRecordRanges.weather), "weather is {}", f.weather);
  check(within(f.year, kFoundingYear, kFinalYear), "year is {}", f.year);
  // The clan cannot have lasted longer than the time since kFoundingYear.
  check(f.last >= 0 && f.last <= f.year - kFoundingYear, "last is {} in year {}", f.last, f.year);
  check(!f.royal() || !f.wangchao.name.empty(), "a ruling clan without a dynasty name");
  check(f.wangchao.years >= 0, "the dynasty has lasted {} years", f.wangchao.years);
  for (int id : f.item) check(within(id, 0, kLastItem), "item id {}", id);
}

// The chronicle from line `from` on, where `previous` is the year of the last well-formed line
// before it; returns the year of the last well-formed line checked, or `previous`.
int checkLines(Report& check, const FamilyRecord& f, std::size_t from, int previous) {
  // A malformed line is reported and leaves `previous` as it was. A line dated too early is
  // reported and then becomes the new measure, so one slip gives one message: after 100, 90, 95
  // only the 90 is told.
  for (std::size_t i = from; i < f.record.size(); ++i) {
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
  return previous;
}

void checkPerson(Report& check, const GameData& gd, std::size_t i, const Person& p) {
  // A relative may be missing, but an id that is given must name a person of the record.
  auto known = [&](int id) { return id == kNobody || gd.exists(id); };
  check(known(p.father), "person {} has father {}", i, p.father);
  check(known(p.mother), "person {} has mother {}", i, p.mother);
  check(known(p.lover), "person {} has lover {}", i, p.lover);
  check(p.lover != static_cast<int>(i), "person {} is married to themself", i);
  check(within(p.fitness_max, 0, 100), "person {} has fitness_max {}", i, p.fitness_max);
  // The person's own maximum is the upper bound, which is why that maximum is checked first.
  check(within(p.fitness, 0, p.fitness_max), "person {} has fitness {} of {}", i, p.fitness,
        p.fitness_max);
  check(within(p.look, 0, 100), "person {} has looks {}", i, p.look);
  check(within(p.talent.aptitude, 0, kDestiny), "person {} has aptitude {}", i, p.talent.aptitude);
  check(p.age >= 0, "person {} is {} years old", i, p.age);
}

// The flag counts for living members of the household alone, so a dead head who still carries it
// does not clash with the successor.
bool flagsHead(const Person& p) {
  return p.identity && !p.is_dead && p.is_family && !p.apart;
}

// The same test as checkIndex makes in its walk; if the rule of who is a member changes, both must
// change with it.
bool inHousehold(const Person& p) {
  return p.is_family && !p.apart && !p.is_dead;
}

// Whether an index answer is the walk's: `walked` persons, each of them `belongs`, in id order.
template <class Belongs>
bool walkAnswer(const PersonStore& people, const std::vector<int>& listed, int walked,
                Belongs&& belongs) {
  // A list of the walked length whose ids strictly rise, and so hold no duplicate, and who all
  // belong can leave nobody out. That makes a count enough to compare with, without building a
  // second list.
  if (listed.size() != static_cast<std::size_t>(walked)) return false;
  int before = -1;
  for (int id : listed) {
    if (id <= before || static_cast<std::size_t>(id) >= people.size() ||
        !belongs(people[static_cast<std::size_t>(id)]))
      return false;
    before = id;
  }
  return true;
}

int countOf(const std::unordered_map<int, int>& counts, int id) {
  const auto it = counts.find(id);
  // count() erases an entry that falls to 0, so a missing one means none.
  return it == counts.end() ? 0 : it->second;
}

}  // namespace

std::vector<std::string> checkInvariants(const GameData& gd) {
  std::vector<std::string> out;
  Report check(out);
  const FamilyRecord& f = gd.FamilyData;
  checkFields(check, gd);
  // Starting from kFoundingYear also reports a first line dated before it.
  checkLines(check, f, 0, kFoundingYear);
  int flagged = 0;
  for (std::size_t i = 0; i < f.NPCData.size(); ++i) {
    checkPerson(check, gd, i, f.NPCData[i]);
    if (flagsHead(f.NPCData[i])) ++flagged;
  }
  // None at all is allowed; two would leave the head in doubt.
  check(flagged <= 1, "{} living members carry the head flag", flagged);
  return out;
}

// Builds the members, children and partners anew from the persons' own fields and compares them
// with the index, list against list. The walk goes in id order, so the index has to list ids in
// that order too.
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
    // Ids only rise during the walk, so looking at the last entry is enough to keep a person whose
    // father and mother are the same id from being listed twice.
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

// The parts of a person that the three kinds of index answer depend on. While they stay equal, no
// count has to move.
InvariantWatch::Ties InvariantWatch::tiesOf(const Person& p) {
  return {p.father, p.mother, p.lover, inHousehold(p)};
}

// Adds a person's ties to the counts with `by` 1 and takes them out with -1; what is taken out
// must be exactly what was put in, or the counts drift. A father and mother with the same id count
// as one parent, as in checkIndex, and negative ids name nobody.
void InvariantWatch::count(const Ties& t, int by) {
  auto add = [by](std::unordered_map<int, int>& counts, int id) {
    if (id < 0) return;
    if ((counts[id] += by) == 0) counts.erase(id);
  };
  add(children_, t.father);
  if (t.mother != t.father) add(children_, t.mother);
  add(partners_, t.lover);
  if (t.household) members_ += by;
}

// A record in progress only gains persons, lines and years, so fewer of any, or another text where
// the last known line stood, means a different one. The size test comes before the line is read,
// which keeps that index in range.
bool InvariantWatch::replaced(const FamilyRecord& f) const {
  return f.NPCData.size() < ties_.size() || f.record.size() < lines_ || f.year < year_ ||
         (lines_ > 0 && f.record[lines_ - 1] != lastLine_);
}

void InvariantWatch::keepLines(const FamilyRecord& f, int lineYear) {
  lines_ = f.record.size();
  lineYear_ = lineYear;
  // Kept as a copy of its own, to compare with the record at a later step.
  lastLine_ = lines_ > 0 ? std::string(f.record.back()) : std::string();
  year_ = f.year;
}

std::vector<std::string> InvariantWatch::checkWhole(const GameData& gd) {
  const FamilyRecord& f = gd.FamilyData;
  std::vector<std::string> out = checkInvariants(gd);
  for (std::string& line : checkIndex(f)) out.push_back(std::move(line));

  // The old counts must go first, or every person would be counted on top of them.
  ties_.clear();
  children_.clear();
  partners_.clear();
  members_ = 0;
  for (const Person& p : f.NPCData) {
    ties_.push_back(tiesOf(p));
    count(ties_.back(), 1);
  }
  // The last well-formed line is where the next step's order of years goes on from.
  int last = kFoundingYear;
  // Searched from the end, so it stops at the newest line that has a date; with none,
  // kFoundingYear stands.
  for (std::size_t i = f.record.size(); i-- > 0;)
    if (int year = 0; lineYear(f.record[i], year)) {
      last = year;
      break;
    }
  keepLines(f, last);
  sinceWhole_ = 0;
  started_ = true;
  return out;
}

std::vector<std::string> InvariantWatch::check(const GameData& gd) {
  const FamilyRecord& f = gd.FamilyData;
  // The counter goes back to 0 with each whole check: with wholeEvery_ at 3, two short checks
  // follow and the third call is whole again. The short path needs the ties of an earlier call,
  // hence the test of started_.
  if (!started_ || ++sinceWhole_ >= wholeEvery_ || replaced(f)) return checkWhole(gd);
  std::vector<std::string> out;
  Report check(out);
  checkFields(check, gd);
  // checkLines gets the old lines_ and lineYear_ as its arguments before keepLines moves them on,
  // so just the lines added since the last call are read.
  keepLines(f, checkLines(check, f, lines_, lineYear_));

  // Every person is walked for the rules of one person, and their ties against the last step's:
  // the ids a changed or new person names, named before, or is, may have another answer now.
  const PersonStore& people = f.NPCData;
  std::vector<int> touched;
  int flagged = 0;
  // The walk waits on memory, not on the rules: each person is asked for a few persons ahead.
  constexpr std::size_t kAhead = 8;
  for (std::size_t i = 0; i < people.size(); ++i) {
    if (i + kAhead < people.size()) {
      // A hint to the processor with no effect on the result; the bound above keeps it inside the
      // store.
      __builtin_prefetch(&people[i + kAhead].father);
      __builtin_prefetch(&people[i + kAhead].fitness_max);
    }
    const Person& p = people[i];
    checkPerson(check, gd, i, p);
    if (flagsHead(p)) ++flagged;
    const Ties now = tiesOf(p);
    if (i < ties_.size()) {
      Ties& was = ties_[i];
      // The rules of the person and the head flag are dealt with above, so an unchanged person can
      // be left here.
      if (was == now) continue;
      // The old ties leave the counts and their ids are noted before they are overwritten. If
      // person 12's lover changes from 5 to 8, the count of 5 drops, that of 8 rises, and 5, 8 and
      // 12 are all asked about below.
      count(was, -1);
      touched.insert(touched.end(), {was.father, was.mother, was.lover});
      was = now;
    } else {
      // ties_ runs parallel to the persons: new ones come after the known ones in id order, so the
      // entry lands at position i.
      ties_.push_back(now);
    }
    count(now, 1);
    touched.insert(touched.end(), {static_cast<int>(i), now.father, now.mother, now.lover});
  }
  check(flagged <= 1, "{} living members carry the head flag", flagged);

  const PersonIndex& index = f.index;
  const std::vector<int>& members = index.members(people);
  // The household is compared on every call, since it is one list; children and partners are asked
  // for the touched ids alone.
  check(walkAnswer(people, members, members_, inHousehold),
        "the index holds {} members ({}), a walk finds {}", members.size(), fmt::join(members, " "),
        members_);
  // Siblings name the same parents, so ids repeat; after this each is asked about once.
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  for (int id : touched) {
    // Relatives who are not known come in as negative ids.
    if (id < 0) continue;
    const std::vector<int>& kids = index.children(people, id);
    const int walkedKids = countOf(children_, id);
    check(walkAnswer(people, kids, walkedKids, [id](const Person& p) { return isChildOf(p, id); }),
          "the index finds {} children of {} ({}), a walk {}", kids.size(), id,
          fmt::join(kids, " "), walkedKids);
    const std::vector<int>& mates = index.partners(people, id);
    const int walkedMates = countOf(partners_, id);
    check(walkAnswer(people, mates, walkedMates,
                     [id](const Person& p) { return isPartnerOf(p, id); }),
          "the index finds {} partners of {} ({}), a walk {}", mates.size(), id,
          fmt::join(mates, " "), walkedMates);
  }
  return out;
}

}  // namespace qq
