// The game-state object: chance, persons, chronicle, items, member selection, new games.
#include <algorithm>
#include <functional>
#include <iterator>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation_support.h"
#include "game/invariants.h"
#include "game/kinship.h"

namespace qq {
namespace {

using test::StateWorld;

TEST(FoundationRandom, UpperBoundIsNeverDrawnAndEveryValueBelowIs) {
  struct Case {
    int lo, hi;
  };
  Random rng(1);
  for (const Case c : {Case{1, 5}, Case{0, 7}, Case{0, 2}, Case{-5, 5}, Case{15, 85}}) {
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
      const int v = rng.random(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LT(v, c.hi);
      seen.insert(v);
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo)) << c.lo << ".." << c.hi;
  }
}

TEST(FoundationRandom, QuickRunsOfDrawsDoNotRepeatEachOther) {
  // Ten draws for a face, made back to back, must not come out as the same run twice.
  Random rng(Random::freshSeed());
  std::set<std::vector<int>> runs;
  for (int r = 0; r < 50; ++r) {
    std::vector<int> run;
    for (int i = 0; i < 10; ++i) run.push_back(rng.random(0, 1000));
    runs.insert(run);
  }
  EXPECT_EQ(runs.size(), 50u);
}

TEST(FoundationState, NewGameDrawsEveryTargetAndDrawsThemAnew) {
  StateWorld w(11);
  w.gd._init_Game();
  const EventTargets first = w.gd.events;
  for (const TargetTable* t :
       {&first.MYTargetData, &first.MYTargetData_wang, &first.MYTargetData_child}) {
    ASSERT_FALSE(t->empty());
    for (const TargetEntry& e : *t) {
      EXPECT_GE(e.type, 0);
      EXPECT_LE(e.type, 6);
      EXPECT_TRUE(e.count == 0 || e.count == 1);
      EXPECT_GE(e.value, 15);
      EXPECT_LE(e.value, 84);
    }
  }
  // Texts and keys are the table's, in table order.
  ASSERT_EQ(first.MYTargetData.size(), w.tables.TargetData.size());
  for (std::size_t i = 0; i < first.MYTargetData.size(); ++i) {
    EXPECT_EQ(first.MYTargetData[i].key, w.tables.TargetData[i].key);
    EXPECT_EQ(first.MYTargetData[i].Txt, w.tables.TargetData[i].Txt);
  }
  w.gd._init_Game();
  EXPECT_NE(w.gd.events, first);
}

TEST(FoundationState, NewGameDrawsTypeCountValueInThatOrderTableByTable) {
  StateWorld w(5);
  Random replay(5);
  w.gd._init_Game();
  for (const TargetTable* t :
       {&w.gd.events.MYTargetData, &w.gd.events.MYTargetData_wang, &w.gd.events.MYTargetData_child})
    for (const TargetEntry& e : *t) {
      EXPECT_EQ(e.type, replay.random(0, 7));
      EXPECT_EQ(e.count, replay.random(0, 2));
      EXPECT_EQ(e.value, replay.random(15, 85));
    }
}

TEST(FoundationState, NewGameResetsTheRecordButKeepsAutoModeAndSkill) {
  StateWorld w;
  FamilyRecord& f = w.gd.FamilyData;
  EXPECT_EQ(f.savename, "");
  EXPECT_EQ(f.identity, FamilyStanding::None);
  EXPECT_EQ(f.money, 0);
  f.skill = {10, 20, 30, 40, 50, 60, 70};
  f.money = 77;
  f.zi = {"子"};
  f.item = {3};
  w.gd.create_npc("赵", Sex::Man, true);
  w.gd.create_record("旧事", LineKind::Other, {});
  w.gd.is_jump = true;
  w.gd.time = 3;
  w.gd.yindao = 1;
  w.gd.dream_value = {4, -9};

  w.gd._init_Game();
  FamilyRecord expected;
  expected.skill = {10, 20, 30, 40, 50, 60, 70};
  EXPECT_EQ(f.clanid.size(), 16u) << "each new clan gets its mark";
  expected.clanid = f.clanid;
  EXPECT_EQ(f, expected);
  EXPECT_EQ(f.name, "诸葛");
  EXPECT_EQ(f.year, -221);
  EXPECT_EQ(f.money, 1000);
  EXPECT_EQ(f.identity, FamilyStanding::Humble);
  EXPECT_EQ(f.yearState, "战乱");
  EXPECT_TRUE(w.gd.is_jump);
  EXPECT_EQ(w.gd.time, 0);
  EXPECT_EQ(w.gd.yindao, 0);
  EXPECT_EQ(w.gd.dream_value, std::make_pair(0, 0));
  // The event tables are on disk at once; the record is not written until the founders' page.
  EXPECT_TRUE(std::filesystem::exists(w.file(kEventFile)));
  EXPECT_FALSE(std::filesystem::exists(w.file(kSaveFile)));
}

TEST(FoundationState, IdsAreDenseInCreationOrderAndSurviveDeathAndDeparture) {
  StateWorld w;
  w.gd._init_Game();
  EXPECT_EQ(w.gd.create_npc("赵", Sex::Man, true), 0);
  EXPECT_EQ(w.gd.create_npc("钱", Sex::Woman, true), 1);
  w.gd.npc(0).is_dead = true;
  w.gd.npc(1).is_family = false;
  EXPECT_EQ(w.gd.create_npc("赵", Sex::Man, true), 2);
  const Person& p = w.gd.npc(1);
  EXPECT_EQ(p.family, "钱");
  EXPECT_EQ(p.sex, Sex::Woman);
  EXPECT_EQ(p.father, kNobody);
  EXPECT_EQ(p.lover, kNobody);
  EXPECT_EQ(p.talent, (Talent{0, "无"}));
  EXPECT_EQ(p.face, (FaceParts{1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
}

TEST(FoundationState, APersonHeldStaysTheSamePersonWhileTheClanGrows) {
  StateWorld w;
  w.gd._init_Game();
  const int first = test::addPerson(w.gd, "始");
  Person& held = w.gd.npc(first);
  // Enough new persons that a contiguous store would have moved its contents several times.
  for (int i = 0; i < 5000; ++i) w.gd.create_npc("赵", Sex::Woman, true);
  EXPECT_EQ(&held, &w.gd.npc(first));
  held.age = 33;
  EXPECT_EQ(w.gd.npc(first).age, 33);
  EXPECT_EQ(w.gd.npc(first).name, "始");
}

// A store copied (as a record is) keeps its persons put as it grows too, apart from its original;
// cut and grown again, it holds what it held up to the cut and new persons after it.
TEST(FoundationState, ACopiedStoreIsWholeAndKeepsItsPersonsPut) {
  PersonStore s;
  for (int i = 0; i < 600; ++i) s.emplace_back().age = i;
  PersonStore copy = s;
  EXPECT_EQ(copy, s);
  Person& held = copy[599];
  for (int i = 0; i < 300; ++i) copy.emplace_back();
  EXPECT_EQ(&held, &copy[599]);
  EXPECT_EQ(held.age, 599);
  EXPECT_EQ(s.size(), 600u);
  EXPECT_FALSE(copy == s);
  copy.resize(600);
  EXPECT_EQ(copy, s);
  copy.resize(255);
  ASSERT_EQ(copy.size(), 255u);
  EXPECT_EQ(copy.back().age, 254);
  copy.resize(258);
  EXPECT_EQ(copy[254].age, 254);
  EXPECT_EQ(copy[257].age, 0);
  const PersonStore moved = std::move(copy);
  EXPECT_EQ(moved.size(), 258u);
  EXPECT_EQ(std::count_if(moved.begin(), moved.end(), [](const Person& p) { return p.age > 0; }),
            254);
}

// Which accesses hand a person out for change: reading a store, even a non-const one through its
// iterators or a const view, marks nothing; each way of reaching a person to change it marks that
// person and no other, so a step's save compares no more than what the step reached.
TEST(FoundationState, AStoreMarksOnlyThePersonsHandedOutForChange) {
  struct Case {
    const char* what;
    std::function<void(PersonStore&)> use;
    std::vector<std::size_t> marked;
  };
  std::vector<std::size_t> everyone(600);
  std::iota(everyone.begin(), everyone.end(), std::size_t{0});
  const std::vector<Case> cases = {
      {"reads",
       [](PersonStore& s) {
         int sum = std::as_const(s)[3].age + std::as_const(s).back().age;
         for (const Person& p : s) sum += p.age;
         sum += static_cast<int>(
             std::count_if(s.begin(), s.end(), [](const Person& p) { return p.is_dead; }));
         EXPECT_GT(sum, 0);
       },
       {}},
      {"an old person by index", [](PersonStore& s) { s[3].age += 1; }, {3}},
      {"the first and the last",
       [](PersonStore& s) { s.front().age = s.back().age = 1; },
       {0, 599}},
      {"every person",
       [](PersonStore& s) {
         for (Person& p : s.toChange()) p.apart = true;
       },
       everyone},
      {"a person added", [](PersonStore& s) { s.emplace_back().age = 1; }, {600}},
      {"the last two cut", [](PersonStore& s) { s.resize(598); }, {598, 599}},
  };
  PersonStore start;
  for (int i = 0; i < 600; ++i) start.emplace_back().age = i + 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PersonStore live = start;
    PersonStore disk = live;
    c.use(live);
    // Beyond the shorter store every person counts as changed anyway.
    const std::size_t common = std::min(live.size(), disk.size());
    std::vector<std::size_t> marked, want;
    for (std::size_t i = 0; i < common; ++i)
      if (live.mayDiffer(disk, i)) marked.push_back(i);
    std::copy_if(c.marked.begin(), c.marked.end(), std::back_inserter(want),
                 [&](std::size_t i) { return i < common; });
    EXPECT_EQ(marked, want);
    for (std::size_t b = 0; b * PersonStore::kBlock < common; ++b) {
      const bool any = std::any_of(c.marked.begin(), c.marked.end(),
                                   [&](std::size_t i) { return i / PersonStore::kBlock == b; });
      EXPECT_EQ(live.blockMayDiffer(disk, b), any) << "block " << b;
    }
  }
}

// Stores copied, moved, assigned, grown, cut, changed and made equal in any order: whatever a
// store says has not changed since another was made equal to it is really the same in both.
TEST(FoundationState, AStoreClaimsUnchangedOnlyWhatReallyIs) {
  std::mt19937 rng(11);
  const auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  std::vector<PersonStore> stores(4);
  for (int i = 0; i < 300; ++i) stores[0].emplace_back().age = i;
  int next = 1000;
  std::size_t claims = 0;
  for (int op = 0; op < 20'000; ++op) {
    PersonStore& a = stores[pick(stores.size())];
    PersonStore& b = stores[pick(stores.size())];
    switch (pick(9)) {
      case 0:
        if (&a != &b) a = b;
        break;
      case 1:
        if (&a != &b) a = std::move(b);
        break;
      case 2:
        if (!a.empty()) a[pick(a.size())].age = next++;
        break;
      case 3:
        if (!a.empty()) (pick(2) ? a.front() : a.back()).age = next++;
        break;
      case 4:
        for (int k = 0; k < 40; ++k) a.emplace_back().age = next++;
        break;
      case 5:
        a.resize(a.empty() ? 0 : pick(a.size()));
        break;
      case 6:
        if (pick(20) == 0) a.clear();
        break;
      case 7:
        // What a step's save does to the files' copy.
        if (&a != &b) {
          a = PersonStore(b);
          a.madeEqualTo(b);
        }
        break;
      case 8: {
        const std::size_t from = a.empty() ? 0 : pick(a.size());
        std::size_t k = 0;
        for (Person& p : a.toChange())
          if (k++ >= from) p.age = next++;
        break;
      }
    }
    for (const PersonStore& copy : stores)
      for (const PersonStore& now : stores) {
        const std::size_t n = std::min(copy.size(), now.size());
        for (std::size_t i = 0; i < n; ++i) {
          if (now.blockMayDiffer(copy, i / PersonStore::kBlock) && now.mayDiffer(copy, i)) continue;
          ++claims;
          ASSERT_EQ(now[i], copy[i]) << "op " << op << ", person " << i;
        }
      }
  }
  EXPECT_GT(claims, 100'000u) << "the stores claim enough to test";
}

// A small clan with every kind of tie: a man with two wives, children by each and by both, a
// grandchild, and a stranger who names the man as partner without being named back.
TEST(FoundationState, KinshipWalksFindEveryTieFromTheOtherSide) {
  FamilyRecord f;
  auto add = [&](Sex sex, int father, int mother, int lover) {
    Person& p = f.NPCData.emplace_back();
    p.sex = sex;
    p.father = father;
    p.mother = mother;
    p.lover = lover;
    return static_cast<int>(f.NPCData.size()) - 1;
  };
  const int man = add(Sex::Man, kNobody, kNobody, kNobody);
  const int wifeA = add(Sex::Woman, kNobody, kNobody, man);
  const int wifeB = add(Sex::Woman, kNobody, kNobody, man);
  const int both = add(Sex::Man, man, wifeA, kNobody);
  const int fromB = add(Sex::Woman, man, wifeB, kNobody);
  const int motherOnly = add(Sex::Woman, kNobody, wifeA, kNobody);
  const int grandchild = add(Sex::Man, both, kNobody, kNobody);
  const int stranger = add(Sex::Woman, kNobody, kNobody, man);
  f.NPCData[static_cast<std::size_t>(man)].lover = wifeA;

  EXPECT_EQ(childrenOf(f, man), (std::vector<int>{both, fromB}));
  EXPECT_EQ(childrenOf(f, wifeA), (std::vector<int>{both, motherOnly}));
  EXPECT_EQ(childrenOf(f, both), (std::vector<int>{grandchild}));
  EXPECT_TRUE(childrenOf(f, grandchild).empty());
  EXPECT_EQ(partnersOf(f, man), (std::vector<int>{wifeA, wifeB, stranger}));
  EXPECT_EQ(partnersOf(f, wifeA), (std::vector<int>{man}));
  EXPECT_TRUE(partnersOf(f, kNobody).empty()) << "nobody is not a person to be kin to";
  EXPECT_EQ(countChildrenAs(f, kNobody, Parent::Father), 0);
  EXPECT_EQ(countChildren(f, man), 2);
  EXPECT_EQ(countPartners(f, man), 3);

  struct Side {
    int id;
    Parent side;
    int limit, expected;
  };
  for (const Side c : {Side{man, Parent::Father, 10, 2}, Side{man, Parent::Mother, 10, 0},
                       Side{wifeA, Parent::Mother, 10, 2}, Side{wifeA, Parent::Mother, 1, 1},
                       Side{wifeB, Parent::Father, 10, 0}}) {
    EXPECT_EQ(countChildrenAs(f, c.id, c.side, c.limit), c.expected)
        << "person " << c.id << " limit " << c.limit;
  }
  EXPECT_EQ(sideOf(f.NPCData[static_cast<std::size_t>(wifeB)]), Parent::Mother);
  EXPECT_EQ(sideOf(f.NPCData[static_cast<std::size_t>(man)]), Parent::Father);
}

// The record's index against a walk over every person, through the changes play makes to a
// record: persons added with their ties (some naming an id nobody holds yet), deaths, daughters
// married away, ties undone, new ties and members taken back on persons already asked about (told
// with reindexPerson), the record copied and the copy changed, the persons cleared and recorded
// anew. Every list is asked between two changes, so none is caught up only at the end.
TEST(FoundationState, ThePersonIndexAnswersWhatAWalkOverEveryPersonAnswers) {
  for (const unsigned seed : {1u, 2u, 3u}) {
    std::mt19937 rng(seed);
    auto roll = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    FamilyRecord f;
    auto size = [&] { return static_cast<int>(f.NPCData.size()); };
    // An id of the record, nobody, or an id beyond the last person.
    auto anyone = [&]() -> int {
      const int r = roll(8);
      if (r == 0 || size() == 0) return kNobody;
      return r == 1 ? size() + roll(3) : roll(size());
    };
    FamilyRecord earlier;  // a copy that must keep its own answers while `f` changes
    for (int step = 0; step < 1200; ++step) {
      const int id = size() > 0 ? roll(size()) : kNobody;
      Person* p = id == kNobody ? nullptr : &f.NPCData[static_cast<std::size_t>(id)];
      switch (roll(20)) {
        case 0:
          earlier = f;
          break;
        case 1:
          if (roll(10) == 0) f.NPCData.clear();
          break;
        case 2:
        case 3:
          if (p) p->is_dead = true;
          break;
        case 4:
          if (p) {
            p->is_family = false;
            p->apart = true;
          }
          break;
        case 5:
          if (p) (roll(2) ? p->father : p->lover) = kNobody;
          break;
        case 6:
        case 7:
          if (p) {
            (roll(3) == 0 ? p->mother : p->lover) = anyone();
            reindexPerson(f, id);
          }
          break;
        case 8:
          if (p) {
            p->apart = false;
            p->is_family = true;
            p->is_dead = false;
            reindexPerson(f, id);
          }
          break;
        default: {
          Person& born = f.NPCData.emplace_back();
          born.father = anyone();
          born.mother = roll(4) == 0 ? born.father : anyone();
          born.lover = anyone();
          born.is_family = roll(5) != 0;
          born.apart = roll(6) == 0;
          born.is_dead = roll(8) == 0;
        }
      }
      ASSERT_EQ(checkIndex(f), std::vector<std::string>{}) << "seed " << seed << " step " << step;
      ASSERT_EQ(checkIndex(earlier), std::vector<std::string>{})
          << "the copy, seed " << seed << " step " << step;
    }
  }
}

TEST(FoundationState, MemberSelections) {
  StateWorld w;
  struct Who {
    int age;
    bool head, dead, out, apart;
  };
  // ids:        0 head 40   1 child 5  2 child 6  3 child 12  4 youth 13  5 dead  6 married out
  //             7 split off 8 child 9
  const std::vector<Who> people = {
      {40, true, false, false, false},  {5, false, false, false, false},
      {6, false, false, false, false},  {12, false, false, false, false},
      {13, false, false, false, false}, {30, false, true, false, false},
      {20, false, false, true, false},  {25, false, false, false, true},
      {9, false, false, false, false}};
  for (const Who& h : people) {
    Person& p = w.gd.npc(w.gd.create_npc("赵", Sex::Man, true));
    p.age = h.age;
    p.identity = h.head;
    p.is_dead = h.dead;
    p.is_family = !h.out;
    p.apart = h.apart;
  }
  EXPECT_EQ(w.gd.choiceNPCList(1), (std::vector<int>{0, 1, 2, 3, 4, 8}));
  EXPECT_EQ(w.gd.choiceNPCList(2), (std::vector<int>{1, 2, 3, 4, 8}));
  EXPECT_EQ(w.gd.choiceNPCList(3), (std::vector<int>{2, 3, 8}));
  EXPECT_EQ(w.gd.choiceNPCList(4), (std::vector<int>{0, 4}));
  EXPECT_TRUE(w.gd.choiceNPCList(0).empty());
  EXPECT_TRUE(w.gd.choiceNPCList(5).empty());
  for (int id : w.gd.choiceNPCList(1)) w.gd.npc(id).is_dead = true;
  EXPECT_TRUE(w.gd.choiceNPCList(1).empty());
}

TEST(FoundationState, ItemsAppendUnsortedAndDeletingSortsEvenWhenAbsent) {
  StateWorld w;
  for (int id : {5, 2, 9, 2}) w.gd.AddItem(id);
  EXPECT_EQ(w.gd.FamilyData.item, (std::vector<int>{5, 2, 9, 2}));
  w.gd.DelItem(7);
  EXPECT_EQ(w.gd.FamilyData.item, (std::vector<int>{2, 2, 5, 9}));
  w.gd.DelItem(2);
  EXPECT_EQ(w.gd.FamilyData.item, (std::vector<int>{2, 5, 9}));
  w.gd.AddItem(1);
  EXPECT_EQ(w.gd.FamilyData.item, (std::vector<int>{2, 5, 9, 1}));
}

TEST(FoundationState, ChronicleLinesStartWithTheSignedYear) {
  StateWorld w;
  w.gd._init_Game();
  w.gd.create_record("立族", LineKind::Other, {});
  w.gd.FamilyData.year = 5;
  w.gd.create_record("迁居", LineKind::Other, {});
  w.gd.FamilyData.year = 0;
  w.gd.create_record("元", LineKind::Other, {});
  EXPECT_EQ(w.gd.LoadRecord(0), "-221年，立族");
  EXPECT_EQ(w.gd.LoadRecord(1), "5年，迁居");
  EXPECT_EQ(w.gd.LoadRecord(2), "0年，元");
}

TEST(FoundationState, LoadedContainersAreTheStoredOnes) {
  StateWorld w;
  w.gd._init_Game();
  auto& renown = w.gd.FamilyData.renown;
  renown[2] += 30;
  const int id = w.gd.create_npc("赵", Sex::Man, true);
  auto& face = w.gd.npc(id).face;
  face[3] = 4;
  EXPECT_EQ(w.gd.FamilyData.renown[2], 30);
  EXPECT_EQ(w.gd.npc(id).face[3], 4);
}

}  // namespace
}  // namespace qq
