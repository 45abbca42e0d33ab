// The family record and the person records: everything a saved game consists of. Each struct has
// one member per record key; `visitFields` is the single place that ties a member to its key, and
// every reader and writer of a record (the save file, the driver's JSON view, the invariant
// checker) walks it, so a key is spelled exactly once.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/append_log.h"
#include "core/inline_vector.h"
#include "core/text_log.h"
#include "game/limits.h"
#include "game/terms.h"

namespace qq {

inline constexpr int kNobody = -99;

// Money, fields, shops and renown are kept within ±this (10^15), far beyond anything play
// reaches, so that no sum or product the rules make of them can overflow.
inline constexpr std::int64_t kAmountLimit = 1'000'000'000'000'000;

// How a game ended. The record holds 0 while the game runs, and 0 is also the ending of a clan
// that lasts to the final year: the year close moves to the end page itself then.
enum class EndCode : int {
  Playing = 0,
  FinalYear = 0,
  Bankrupt = 1,         // the year's accounts fell below the debt limit
  NoHeir = 2,           // nobody could succeed, or nobody is left
  Overthrown = 3,       // the clan's own dynasty was overthrown
  RebellionFailed = 4,  // the clan rose against the dynasty and was wiped out
  RoyalDebt = 5,        // a ruling clan's money fell below 0
};

enum Attr : int { Tan, Chen, Chi, Hen, Ai, E, Yu };
inline constexpr std::array<const char*, 7> kAttrNames = {"贪", "嗔", "痴", "恨", "爱", "恶", "欲"};
enum Calling : int { Shi, Wu, Shang, Yin };  // 仕途 武道 商道 隐者

// What a chronicle line tells of. Stored as its number beside the line; lines of saves written
// before kinds were kept are Unknown and pass every filter but "all" unseen.
enum class LineKind : int {
  Unknown = 0,
  Succession,
  Birth,
  Marriage,
  Death,
  Rank,
  Invention,
  Keyword,
  Other,
};

// The places of one yearly sample, "yearly" in the save: the state at the close of that year.
enum YearSample : std::size_t {
  SampleYear,     // calendar year
  SampleLiving,   // members of the household
  SampleMoney,    // in 两
  SampleRenown0,  // 仕途, then 武道, 商道, 隐者 in the next three places
  SampleHonor = SampleRenown0 + 4,
  SampleRank,         // 0 平民, then the ladder's rungs upwards, the top for a ruling clan
  SampleGenerations,  // number of heads so far: a change between two years is a succession
  kSampleSize,
};

// One input of the player as the shell saw it, "inputs" in the save. The first number says which:
enum InputTag : std::int64_t {
  InputBegin = 0,    // {tag, clock bits}: a clan is founded; the clock stood there
  InputAdvance = 1,  // {tag, step bits, times}: the clock moved by that step, that many times
  InputPress = 2,    // {tag, layer, slot, nth, control}: a click on that control of that screen
  InputResume = 3,   // {tag, save number, clock bits}: the game was continued from that save
  InputKey = 4,      // {tag, key}: a key of the shell's Key
  InputWheel = 5,    // {tag, steps}: the wheel turned over the current page
  InputText = 6,     // {tag, UTF-8 bytes...}: text typed on the current page
  InputPageKey = 7,  // {tag, UTF-8 bytes of its name...}: one of the current page's own keys
  // {tag, layer, slot, nth, control, x, y, dx, dy, steps (float bits), kind}: pointer input over
  // a canvas control, named as a press names its control
  InputPointer = 8,
  InputPace = 9,  // {tag, auto mode 0/1, Pace, stop bits}: how auto mode stood at a begin or resume
  // {tag, flag bits (bit i: kChengjiuIds[i])}: the achievements a run found already reached, at its
  // first look at them. A clan founded after another reached some plays differently: no notice
  // (and none of its draws) for a goal reached before.
  InputAchievements = 10,
};
// One entry of the inputs: every entry but typed text and a pointer move fits in place.
using InputEntry = InlineVector<std::int64_t, 5>;
// The persons a chronicle line names: one or two for every line the rules write, kept in place.
using LinePersons = InlineVector<int, 2>;

struct Talent {
  int aptitude = 0;  // 0 none yet .. kDestiny
  std::string gift = "无";
  bool operator==(const Talent&) const = default;
};

// A portrait: a picture number for each of the nine parts in the face table's order, then the
// hair colour.
using FaceParts = std::array<int, 10>;

struct Person {
  std::string name;
  std::string family;
  bool is_family = false;
  bool identity = false;  // the head flag
  int year = 0;           // generation number, not a calendar year
  int father = kNobody;
  int mother = kNobody;
  int lover = kNobody;
  Sex sex = Sex::Man;
  int age = 0;
  int look = 0;
  std::string state;
  bool apart = false;
  Talent talent;
  int fitness_max = 0;
  int fitness = 0;
  bool is_marry = false;
  bool bless = false;
  bool is_dead = false;
  FaceParts face = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0};

  bool operator==(const Person&) const = default;
};

// Every person ever recorded; the person id is the index, ids are dense and never removed. Adding a
// person never moves the others, so a reference to a person stays good while the clan grows. The
// persons are kept in blocks of a fixed count, each block's room taken whole when it begins, so a
// lookup is a shift and a mask (the rules look members up many times a turn).
//
// A person can be changed only through the store's non-const access (operator[], front, back,
// toChange and what adds or removes persons), and that access marks the person. A store made equal
// to another (a copy of it, or one told madeEqualTo) can then ask which of the other's persons may
// have changed since: a step's save compares the persons the step reached, not every person of a
// long clan. Reading through the non-const access marks as well, so code that only reads goes
// through a const store; iterating marks only through toChange(). A reference must not be written
// through after a save that followed its handing out: that save's copy would not see the change
// (the builds with assertions catch it at the next save).
class PersonStore {
  static constexpr std::size_t kShift = 8;
  static constexpr std::size_t kMask = (std::size_t{1} << kShift) - 1;

 public:
  static constexpr std::size_t kBlock = std::size_t{1} << kShift;

  template <class S, class P>
  class Iter {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Person;
    using difference_type = std::ptrdiff_t;
    using pointer = P*;
    using reference = P&;

    Iter() = default;
    Iter(S* s, std::size_t i) : s_(s), i_(i) {}

    reference operator*() const { return (*s_)[i_]; }
    pointer operator->() const { return &(*s_)[i_]; }
    reference operator[](difference_type n) const {
      return (*s_)[i_ + static_cast<std::size_t>(n)];
    }
    Iter& operator++() {
      ++i_;
      return *this;
    }
    Iter operator++(int) { return {s_, i_++}; }
    Iter& operator--() {
      --i_;
      return *this;
    }
    Iter operator--(int) { return {s_, i_--}; }
    Iter& operator+=(difference_type n) {
      i_ += static_cast<std::size_t>(n);
      return *this;
    }
    Iter& operator-=(difference_type n) {
      i_ -= static_cast<std::size_t>(n);
      return *this;
    }
    friend Iter operator+(Iter a, difference_type n) { return a += n; }
    friend Iter operator+(difference_type n, Iter a) { return a += n; }
    friend Iter operator-(Iter a, difference_type n) { return a -= n; }
    friend difference_type operator-(const Iter& a, const Iter& b) {
      return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
    }
    friend bool operator==(const Iter& a, const Iter& b) { return a.i_ == b.i_; }
    friend auto operator<=>(const Iter& a, const Iter& b) { return a.i_ <=> b.i_; }

   private:
    S* s_ = nullptr;
    std::size_t i_ = 0;
  };
  using const_iterator = Iter<const PersonStore, const Person>;
  using iterator = const_iterator;
  // Every person in id order, each handed out for change (marked) as it is reached.
  struct ToChange {
    PersonStore* s;
    Iter<PersonStore, Person> begin() const { return {s, 0}; }
    Iter<PersonStore, Person> end() const { return {s, s->size()}; }
  };

  using value_type = Person;
  using size_type = std::size_t;

  PersonStore() = default;
  PersonStore(std::initializer_list<Person> persons) {
    for (const Person& p : persons) push_back(p);
  }
  // The copy is equal to its original: it knows which of the original's persons change after.
  PersonStore(const PersonStore& o) : size_(o.size_), sameAs_(o.lineage_), sameAt_(o.mark_) {
    blocks_.reserve(o.blocks_.size());
    for (const Block& b : o.blocks_) {
      Block& mine = blocks_.emplace_back();
      mine.persons.reserve(kBlock);
      mine.persons = b.persons;
    }
  }
  PersonStore(PersonStore&& o) noexcept { take(o); }
  PersonStore& operator=(const PersonStore& o) {
    if (this != &o) {
      PersonStore copy(o);
      take(copy);
    }
    return *this;
  }
  PersonStore& operator=(PersonStore&& o) noexcept {
    if (this != &o) take(o);
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Person& operator[](std::size_t i) { return changing(i); }
  const Person& operator[](std::size_t i) const { return blocks_[i >> kShift].persons[i & kMask]; }
  Person& back() { return (*this)[size_ - 1]; }
  const Person& back() const { return (*this)[size_ - 1]; }
  Person& front() { return (*this)[0]; }
  const Person& front() const { return (*this)[0]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }
  ToChange toChange() { return {this}; }

  template <class... A>
  Person& emplace_back(A&&... a) {
    if ((size_ & kMask) == 0) blocks_.emplace_back().persons.reserve(kBlock);
    blocks_.back().persons.emplace_back(std::forward<A>(a)...);
    return changing(size_++);
  }
  void push_back(const Person& p) { emplace_back(p); }
  void push_back(Person&& p) { emplace_back(std::move(p)); }
  void resize(std::size_t n) {
    while (size_ > n) pop_back();
    while (size_ < n) emplace_back();
  }
  void clear() {
    blocks_.clear();
    size_ = 0;
    sameAs_ = 0;
  }
  bool operator==(const PersonStore& o) const {
    return size_ == o.size_ && std::equal(begin(), end(), o.begin());
  }

  // Whether person `i` may differ from person `i` of `copy`: false only when `copy` was made
  // equal to this store and the person was not handed out for change since. blockMayDiffer is the
  // same for any person of block `b` (ids b * kBlock onwards).
  bool mayDiffer(const PersonStore& copy, std::size_t i) const {
    return copy.sameAs_ != lineage_ || blocks_[i >> kShift].marks[i & kMask] >= copy.sameAt_;
  }
  bool blockMayDiffer(const PersonStore& copy, std::size_t b) const {
    return copy.sameAs_ != lineage_ || blocks_[b].mark >= copy.sameAt_;
  }
  // This store now holds exactly the persons of `now` (the caller made it so): from here on
  // now.mayDiffer(*this, i) tells of what changes after this.
  void madeEqualTo(const PersonStore& now) {
    sameAs_ = now.lineage_;
    sameAt_ = ++now.mark_;
  }

 private:
  struct Block {
    std::vector<Person> persons;
    // The store's mark when the block, and each of its persons, was last handed out for change.
    std::uint64_t mark = 0;
    std::array<std::uint64_t, kBlock> marks{};
  };

  // Person `i` handed out for change: marked in this store, and this store no longer equal to the
  // one it was made equal to.
  Person& changing(std::size_t i) {
    sameAs_ = 0;
    Block& block = blocks_[i >> kShift];
    block.mark = mark_;
    block.marks[i & kMask] = mark_;
    return block.persons[i & kMask];
  }
  void pop_back() {
    changing(--size_);
    blocks_.back().persons.pop_back();
    if (blocks_.back().persons.empty()) blocks_.pop_back();
  }
  // Becomes `o`, persons, marks and all; `o` is left empty, a store of its own.
  void take(PersonStore& o) {
    blocks_ = std::move(o.blocks_);
    size_ = o.size_;
    lineage_ = o.lineage_;
    mark_ = o.mark_;
    sameAs_ = o.sameAs_;
    sameAt_ = o.sameAt_;
    o.blocks_.clear();
    o.size_ = 0;
    o.lineage_ = newLineage();
    o.sameAs_ = 0;
  }
  static std::uint64_t newLineage() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
  }

  std::vector<Block> blocks_;
  std::size_t size_ = 0;
  // This store's history of marks: a number no other store has, kept by a move.
  std::uint64_t lineage_ = newLineage();
  // The mark a person handed out gets. madeEqualTo moves it on, so that the store made equal sees
  // as changed only what is handed out from then on; it does so through a const reference (to the
  // record in play), hence mutable.
  mutable std::uint64_t mark_ = 1;
  // The store this one was last made equal to, and that store's mark then; none (0) once a
  // person of this one was handed out for change.
  std::uint64_t sameAs_ = 0;
  std::uint64_t sameAt_ = 0;
};

// Who lives in the household and who names whom as parent or partner, so that the rules of a year
// ask about the living and one person's kin without walking every person ever recorded. It is made
// from the persons alone and never saved: a store decoded, copied or grown person by person is
// caught up at the next question. Taking a person out (a death, a daughter married away, a tie
// undone) needs no word, since every answer is checked against the persons it names; making a tie
// or taking someone (back) into the household on a person already recorded needs note().
class PersonIndex {
 public:
  // The members of the household (of the family, not apart, alive), in id order. Good until the
  // next question.
  const std::vector<int>& members(const PersonStore& s) const;
  // The persons who name `id` as father or mother, in id order. Good until the next question.
  const std::vector<int>& children(const PersonStore& s, int id) const;
  // The persons who name `id` as partner, in id order. Good until the next question.
  const std::vector<int>& partners(const PersonStore& s, int id) const;
  // Person `id` has a new tie or is in the household again.
  void note(const PersonStore& s, int id);

  // Derived from the persons, so two records with the same persons are the same whatever either
  // index has seen so far.
  bool operator==(const PersonIndex&) const { return true; }

 private:
  // Lists of ids by the id they name; an id beyond the store (only in a damaged or hand-made
  // record) has its list aside until a person of that id is recorded.
  struct ByNamed {
    std::vector<std::vector<int>> within;
    std::vector<std::pair<int, std::vector<int>>> beyond;
    std::vector<int>& of(int named);
    std::vector<int>* find(int named);
    void grow(std::size_t persons);
  };
  // Takes in the persons recorded since the last question; returns the first id it took in.
  // Asked at every question, and mostly with nobody new, so that case is answered inline.
  std::size_t catchUp(const PersonStore& s) const { return s.size() == seen_ ? seen_ : takeIn(s); }
  std::size_t takeIn(const PersonStore& s) const;
  void add(const PersonStore& s, int id) const;

  mutable std::size_t seen_ = 0;
  mutable std::vector<int> members_;
  mutable ByNamed children_, partners_;
};

// A map from text key to person id that keeps the order of insertion, as the record does.
struct TreeData {
  std::vector<std::pair<std::string, int>> entries;

  // The id under `key`, or kNobody when there is no such entry. Keys are unique; the one asked
  // for most, the current generation's, was entered last, so the search runs from the end.
  int get(const std::string& key) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (it->first == key) return it->second;
    return kNobody;
  }
  void set(const std::string& key, int id) {
    for (auto& [k, v] : entries)
      if (k == key) {
        v = id;
        return;
      }
    entries.emplace_back(key, id);
  }
  bool operator==(const TreeData&) const = default;
};

struct Wangchao {
  std::string name;  // empty while the clan has no dynasty
  int years = 0;
  bool operator==(const Wangchao&) const = default;
};

struct FamilyRecord {
  std::string name = "诸葛";
  std::string savename;
  int year = kFoundingYear;
  int last = 0;
  int generations = 1;
  TreeData treeData;
  PersonStore NPCData;
  int person = 2;
  std::int64_t money = 1000;
  std::int64_t field = 1;
  std::int64_t shop = 0;
  std::array<std::int64_t, 4> renown = {0, 0, 0, 0};
  std::array<int, 7> skill = {0, 0, 0, 0, 0, 0, 0};
  std::string rank = "平民";
  int rankLV = 1;
  FamilyStanding identity = FamilyStanding::Humble;
  std::int64_t honor = 0;
  int luck = 0;
  int stability = 0;
  int weather = 9;
  std::string yearState = "战乱";
  Wangchao wangchao;
  EndCode end = EndCode::Playing;
  bool makeDream = true;
  std::vector<int> item;
  std::vector<std::string> faming;
  int spnpc = 0;
  std::vector<std::string> zi;
  int apartTime = 0;
  int pic = 0;
  int Family_cloth_color = 0;
  TextLog record;  // the chronicle: line number is the index
  // Marks this clan apart from every other one, in its save and in its hall-of-fame entry, so a
  // game that stopped between entering the hall and closing its save is known as finished.
  // Empty in saves of older versions.
  std::string clanid;

  // Beside the rules' own keys. Older saves lack them and load with these empty values.
  AppendLog<int> recordKind;                    // LineKind of each line, by line number
  AppendLog<LinePersons> recordPersons;         // the persons each line names, by line number
  AppendLog<std::vector<std::int64_t>> yearly;  // one YearSample a year, from the first kept
  // The clan's own stream of chance and everything the player did since the founding: enough to
  // play the clan again exactly. `seed` holds the 64 bits of the unsigned seed.
  std::int64_t seed = 0;
  std::int64_t draws = 0;  // numbers drawn from the stream when this save was written
  std::int64_t saves = 0;  // saves of this clan written so far, this one included
  AppendLog<InputEntry> inputs;
  // Not a record key: made from NPCData, it travels with the persons it was made from.
  PersonIndex index;
  bool operator==(const FamilyRecord&) const = default;

  // The record before any game is loaded or begun: like a new game, but with no standing, nobody
  // living and no money, so the title page finds no game in progress.
  static FamilyRecord startValues() {
    FamilyRecord f;
    f.identity = FamilyStanding::None;
    f.person = 0;
    f.money = 0;
    f.field = 0;
    return f;
  }

  // The id of the current head as "treeData" records it, or kNobody.
  int headId() const { return treeData.get(std::to_string(generations)); }
  bool royal() const { return identity == FamilyStanding::Royal; }
  // Whether an ending other than the final year has been decided.
  bool ended() const { return end != EndCode::Playing; }
};

// Calls v(key, member) for every field of a person, in the record's order.
template <class P, class V>
void visitFields(P& p, V&& v) requires std::is_same_v<std::remove_const_t<P>, Person> {
  v("name", p.name);
  v("family", p.family);
  v("is_family", p.is_family);
  v("identity", p.identity);
  v("year", p.year);
  v("father", p.father);
  v("mother", p.mother);
  v("lover", p.lover);
  v("sex", p.sex);
  v("age", p.age);
  v("look", p.look);
  v("state", p.state);
  v("apart", p.apart);
  v("talent", p.talent);
  v("fitness_max", p.fitness_max);
  v("fitness", p.fitness);
  v("is_marry", p.is_marry);
  v("bless", p.bless);
  v("is_dead", p.is_dead);
  v("face", p.face);
}

// Calls v(key, member) for every key of the family record, in the record's order.
template <class F, class V>
void visitFamily(F& f, V&& v) {
  v("name", f.name);
  v("savename", f.savename);
  v("year", f.year);
  v("last", f.last);
  v("generations", f.generations);
  v("treeData", f.treeData);
  v("NPCData", f.NPCData);
  v("person", f.person);
  v("money", f.money);
  v("field", f.field);
  v("shop", f.shop);
  v("renown", f.renown);
  v("skill", f.skill);
  v("rank", f.rank);
  v("rankLV", f.rankLV);
  v("identity", f.identity);
  v("honor", f.honor);
  v("luck", f.luck);
  v("stability", f.stability);
  v("weather", f.weather);
  v("yearState", f.yearState);
  v("wangchao", f.wangchao);
  v("end", f.end);
  v("makeDream", f.makeDream);
  v("item", f.item);
  v("faming", f.faming);
  v("spnpc", f.spnpc);
  v("zi", f.zi);
  v("apartTime", f.apartTime);
  v("pic", f.pic);
  v("Family_cloth_color", f.Family_cloth_color);
  v("record", f.record);
  v("clanid", f.clanid);
  v("recordKind", f.recordKind);
  v("recordPersons", f.recordPersons);
  v("yearly", f.yearly);
  v("seed", f.seed);
  v("draws", f.draws);
  v("saves", f.saves);
  v("inputs", f.inputs);
}

}  // namespace qq
