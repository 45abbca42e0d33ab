/*
 * Brings the numbers and person ids of decoded records back into range, in place. Each call makes
 * its own Repair, passes the fields through it and returns its tally. Some bounds are read from
 * fields repaired a moment earlier, so the order of the calls matters. No person is added or
 * removed, so the size taken at the start stays the limit for ids.
 */
#include "game/save_repair.h"

#include <algorithm>
#include <limits>
#include <type_traits>

namespace qq::saves {

namespace {

class Repair {
 public:
  template <class T>
  void clamp(T& v, std::int64_t lo, std::int64_t hi) {
    // An enum goes round again as its underlying integer, and that inner call does the counting.
    if constexpr (std::is_enum_v<T>) {
      auto u = static_cast<std::underlying_type_t<T>>(v);
      clamp(u, lo, hi);
      v = static_cast<T>(u);
    } else {
      // The comparison is made in 64 bits, so lo and hi must fit T for the cast back to keep them.
      const auto c = static_cast<T>(std::clamp<std::int64_t>(v, lo, hi));
      if (c != v) {
        v = c;
        ++count;
      }
    }
  }
  template <class T>
  void clamp(T& v, ValueRange range) {
    clamp(v, range.least, range.most);
  }
  // A person id that names nobody becomes kNobody.
  void relative(int& id, std::size_t persons) {
    // With 3 persons, ids 0 to 2 and kNobody stay; 3 is replaced.
    if (id == kNobody || (id >= 0 && static_cast<std::size_t>(id) < persons)) return;
    id = kNobody;
    ++count;
  }
  int count = 0;
};

// Counts that only ever grow by one a year or a generation: anything beyond this is damage, and
// it keeps `+ 1` far from the integer's end.
constexpr int kCountLimit = 1 << 24;

}  // namespace

int repairRecord(FamilyRecord& f) {
  Repair r;
  const std::size_t persons = f.NPCData.size();
  r.clamp(f.year, kFoundingYear, kFinalYear);
  // Needs the repaired year: one before kFoundingYear would put the upper bound below 0, which
  // std::clamp does not allow.
  r.clamp(f.last, 0, f.year - kFoundingYear);
  r.clamp(f.generations, 1, kCountLimit);
  for (auto& [key, id] : f.treeData.entries) r.relative(id, persons);
  r.clamp(f.person, 0, kCountLimit);
  r.clamp(f.money, -kAmountLimit, kAmountLimit);
  r.clamp(f.field, 0, kAmountLimit);
  r.clamp(f.shop, 0, kAmountLimit);
  for (std::int64_t& v : f.renown) r.clamp(v, -kAmountLimit, kAmountLimit);
  for (int& s : f.skill) r.clamp(s, kRecordRanges.skill);
  r.clamp(f.rankLV, 0, kCountLimit);
  r.clamp(f.honor, kRecordRanges.honor);
  r.clamp(f.luck, kRecordRanges.luck);
  r.clamp(f.stability, kRecordRanges.stability);
  r.clamp(f.weather, kRecordRanges.weather);
  r.clamp(f.wangchao.years, 0, kFinalYear - kFoundingYear);
  r.clamp(f.end, static_cast<int>(EndCode::Playing), static_cast<int>(EndCode::RoyalDebt));
  r.clamp(f.spnpc, 0, kCountLimit);
  r.clamp(f.apartTime, 0, kCountLimit);
  r.clamp(f.Family_cloth_color, 0, 6);
  for (std::size_t i = 0; i < persons; ++i) {
    Person& p = f.NPCData[i];
    r.relative(p.father, persons);
    r.relative(p.mother, persons);
    r.relative(p.lover, persons);
    // An id can name an existing person and still be wrong here: person 4 with lover 4 ends with
    // nobody.
    if (p.lover == static_cast<int>(i)) {
      p.lover = kNobody;
      ++r.count;
    }
    r.clamp(p.year, 0, kCountLimit);
    r.clamp(p.age, 0, kFinalYear - kFoundingYear);
    r.clamp(p.look, 0, 100);
    r.clamp(p.talent.aptitude, 0, kDestiny);
    r.clamp(p.fitness_max, 0, 100);
    // A stored maximum of 130 with fitness 120 becomes 100 and 100, counted as two repairs.
    r.clamp(p.fitness, 0, p.fitness_max);
  }
  return r.count;
}

int repairTargets(EventTargets& ev) {
  Repair r;
  // Pointers, so that the repairs reach the caller's tables and not copies.
  for (TargetTable* t : {&ev.MYTargetData, &ev.MYTargetData_wang, &ev.MYTargetData_child})
    for (TargetEntry& e : *t) {
      r.clamp(e.die, 0, 1);
      r.clamp(e.del, 0, 1);
      r.clamp(e.type, 0, 6);
      r.clamp(e.count, 0, 1);
      r.clamp(e.value, 15, 84);
    }
  return r.count;
}

}  // namespace qq::saves
