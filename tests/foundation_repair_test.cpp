// Store files whose checksum is right but whose values are impossible: each value with one sound
// repair comes back repaired and told once; anything else sets the file aside. A count in a file
// never makes the decoder allocate beyond what the file can really hold.
#include <atomic>
#include <cstdlib>
#include <functional>
#include <limits>
#include <new>

#include "core/atomic_file.h"
#include "foundation_support.h"
#include "game/life_accounts.h"
#include "game/save_repair.h"
#include "game/saves.h"

namespace {
// The largest single allocation since the last reset: the decoder's reserves show here.
std::atomic<std::size_t> largestAllocation{0};

// GCC sees malloc and free behind the replaced operators and takes them for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* counted(std::size_t n) noexcept {
  std::size_t seen = largestAllocation.load(std::memory_order_relaxed);
  while (n > seen && !largestAllocation.compare_exchange_weak(seen, n)) {
  }
  return std::malloc(n == 0 ? 1 : n);
}
void* countedOrThrow(std::size_t n) {
  if (void* p = counted(n)) return p;
  throw std::bad_alloc();
}
}  // namespace

// Every plain form is replaced, so each allocation and its release meet in malloc and free.
void* operator new(std::size_t n) {
  return countedOrThrow(n);
}
void* operator new[](std::size_t n) {
  return countedOrThrow(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  return counted(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  return counted(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
#pragma GCC diagnostic pop

namespace qq {
namespace {

using test::StateWorld;

// A small clan that breaks no rule: two founders and their son, the father the head.
FamilyRecord soundClan() {
  FamilyRecord f;
  f.savename = "诸葛氏";
  f.year = -200;
  f.last = 21;
  f.treeData.set("1", 0);
  for (int i = 0; i < 3; ++i) {
    Person p;
    p.name = "名" + std::to_string(i);
    p.family = "诸葛";
    p.is_family = true;
    p.sex = i == 1 ? Sex::Woman : Sex::Man;
    p.age = i == 2 ? 3 : 40;
    p.fitness_max = p.fitness = 70;
    p.look = 50;
    f.NPCData.push_back(p);
  }
  f.NPCData[0].lover = 1;
  f.NPCData[1].lover = 0;
  f.NPCData[2].father = 0;
  f.NPCData[2].mother = 1;
  f.item = {1, 2};
  return f;
}

// A stored text as the file holds it: its tag (4), its length, its bytes.
std::string storedText(std::string_view t) {
  return std::string{'\x04', static_cast<char>(t.size())} + std::string(t);
}

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kLimit = kAmountLimit;

TEST(FoundationRepair, ImpossibleValuesComeBackRepairedAndAreToldOnce) {
  struct Case {
    const char* what;
    std::function<void(FamilyRecord&)> damage;  // what the file holds
    std::function<void(FamilyRecord&)> repair;  // what the loaded record must hold instead
  };
  const Case cases[] = {
      {"a father who is nobody", [](FamilyRecord& f) { f.NPCData[2].father = 3; },
       [](FamilyRecord& f) { f.NPCData[2].father = kNobody; }},
      {"a negative mother", [](FamilyRecord& f) { f.NPCData[2].mother = -5; },
       [](FamilyRecord& f) { f.NPCData[2].mother = kNobody; }},
      {"a partner far beyond the clan", [](FamilyRecord& f) { f.NPCData[0].lover = 1 << 30; },
       [](FamilyRecord& f) { f.NPCData[0].lover = kNobody; }},
      {"married to oneself", [](FamilyRecord& f) { f.NPCData[1].lover = 1; },
       [](FamilyRecord& f) { f.NPCData[1].lover = kNobody; }},
      {"a head who is nobody", [](FamilyRecord& f) { f.treeData.set("1", 40); },
       [](FamilyRecord& f) { f.treeData.set("1", kNobody); }},
      {"money at the top", [](FamilyRecord& f) { f.money = kMax; },
       [](FamilyRecord& f) { f.money = kLimit; }},
      {"renown at the bottom", [](FamilyRecord& f) { f.renown[2] = kMin; },
       [](FamilyRecord& f) { f.renown[2] = -kLimit; }},
      {"fields below nothing", [](FamilyRecord& f) { f.field = -3; },
       [](FamilyRecord& f) { f.field = 0; }},
      {"shops at the top", [](FamilyRecord& f) { f.shop = kMax; },
       [](FamilyRecord& f) { f.shop = kLimit; }},
      {"incense beyond its counter", [](FamilyRecord& f) { f.honor = 1LL << 40; },
       [](FamilyRecord& f) { f.honor = 99999; }},
      {"an attribute beyond 100", [](FamilyRecord& f) { f.skill[3] = 250; },
       [](FamilyRecord& f) { f.skill[3] = 100; }},
      {"an end code beyond the endings", [](FamilyRecord& f) { f.end = static_cast<EndCode>(9); },
       [](FamilyRecord& f) { f.end = EndCode::RoyalDebt; }},
      {"a year past the last", [](FamilyRecord& f) { f.year = 5000; },
       [](FamilyRecord& f) { f.year = 1600; }},
      {"an age at the integer's end",
       [](FamilyRecord& f) { f.NPCData[0].age = std::numeric_limits<int>::max(); },
       [](FamilyRecord& f) { f.NPCData[0].age = 1821; }},
      {"fitness above its most", [](FamilyRecord& f) { f.NPCData[0].fitness = 90; },
       [](FamilyRecord& f) { f.NPCData[0].fitness = 70; }},
      {"an aptitude beyond destiny", [](FamilyRecord& f) { f.NPCData[2].talent.aptitude = 40; },
       [](FamilyRecord& f) { f.NPCData[2].talent.aptitude = 13; }},
      {"an item the table does not hold",
       [](FamilyRecord& f) {
         f.item = {1, 99, 2};
       },
       [](FamilyRecord& f) {
         f.item = {1, 2};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StateWorld w;
    FamilyRecord stored = soundClan();
    c.damage(stored);
    ASSERT_TRUE(writeFileAtomic(w.file(kSaveFile), saves::encodeSave(stored)));
    w.gd._loaddata();
    FamilyRecord want = soundClan();
    c.repair(want);
    EXPECT_EQ(w.gd.FamilyData, want);
    EXPECT_EQ(w.notifier.msgs, std::vector<std::string>{"存档中有1处数值不合常理，已修正后继续"});
    EXPECT_FALSE(std::filesystem::exists(w.file(kSaveFile) += ".bad"));
  }
}

TEST(FoundationRepair, SoundRecordLoadsSilentlyAndUnrepairableOneIsSetAside) {
  {
    StateWorld w;
    ASSERT_TRUE(writeFileAtomic(w.file(kSaveFile), saves::encodeSave(soundClan())));
    w.gd._loaddata();
    EXPECT_EQ(w.gd.FamilyData, soundClan());
    EXPECT_TRUE(w.notifier.msgs.empty());
  }
  // Words the game never writes where only a few words can stand, and persons without a sex.
  const std::pair<std::string, std::string> unrepairable[] = {
      {storedText("woman"), storedText("女")},
      {storedText("寒门"), storedText("皇帝")},
      {"sex", "sez"},
  };
  for (const auto& [from, to] : unrepairable) {
    SCOPED_TRACE(to);
    StateWorld w;
    const std::string bytes = test::renameKey(saves::encodeSave(soundClan()), from, to);
    ASSERT_TRUE(writeFileAtomic(w.file(kSaveFile), bytes));
    w.gd._loaddata();
    EXPECT_EQ(w.notifier.msgs, std::vector<std::string>{"存档出错"});
    EXPECT_TRUE(w.gd.FamilyData.savename.empty()) << "no game in progress";
    EXPECT_EQ(readWholeFile(w.file(kSaveFile) += ".bad"), bytes);
  }
}

TEST(FoundationRepair, EventTargetsOutOfTheirRangesAreClampedAndTold) {
  StateWorld w;
  w.gd._init_Game();
  EventTargets stored = w.gd.events;
  stored.MYTargetData[0].type = 9;
  stored.MYTargetData_child[1].type = -1;
  stored.MYTargetData_wang[2].count = 7;
  stored.MYTargetData[3].value = std::numeric_limits<int>::min();
  stored.MYTargetData[4].die = 3;
  ASSERT_TRUE(writeFileAtomic(w.file(kEventFile), saves::encodeEvents(stored)));
  w.gd.files().readEvents(w.gd.events);
  const EventTargets& got = w.gd.events;
  EXPECT_EQ(got.MYTargetData[0].type, 6);
  EXPECT_EQ(got.MYTargetData_child[1].type, 0);
  EXPECT_EQ(got.MYTargetData_wang[2].count, 1);
  EXPECT_EQ(got.MYTargetData[3].value, 15);
  EXPECT_EQ(got.MYTargetData[4].die, 1);
  EXPECT_EQ(w.notifier.msgs, std::vector<std::string>{"存档中有5处数值不合常理，已修正后继续"});
}

TEST(FoundationRepair, AmountsAtTheIntegerLimitsSurviveYearsOfAccounts) {
  StateWorld w;
  FamilyRecord stored = soundClan();
  stored.money = kMax;
  stored.field = kMax;
  stored.shop = kMax;
  stored.renown = {kMax, kMax, kMin, kMax};
  ASSERT_TRUE(writeFileAtomic(w.file(kSaveFile), saves::encodeSave(stored)));
  w.gd._loaddata();
  FamilyRecord& f = w.gd.FamilyData;
  for (int year = 0; year < 30; ++year) {
    renownBonus(w.gd);
    royalTaxes(w.gd);
    war(w.gd);
    promotion(w.gd);
    // Shops at the limit may ruin the clan or make it rich; either way the sums stay exact (the
    // sanitizer build stops at any overflow) and the amount within its limit.
    moneyAccount(w.gd);
    EXPECT_GE(f.money, -kLimit) << "year " << year;
    EXPECT_LE(f.money, kLimit) << "year " << year;
  }
  EXPECT_LE(totalRenown(f), 4 * kLimit);
}

// --- counts

void varint(std::string& out, std::uint64_t v) {
  for (; v >= 0x80; v >>= 7) out += static_cast<char>(v | 0x80);
  out += static_cast<char>(v);
}

// A save frame around a family record holding only "NPCData": `claimed` persons announced and
// `real` empty person maps following.
std::string personsFile(std::uint64_t claimed, std::uint64_t real) {
  std::string b = "QQSV";
  varint(b, saves::kFormatVersion);
  b += static_cast<char>(saves::Store::Save);
  const auto textMap = [&](std::uint64_t n) {
    b += '\x07';
    varint(b, n);
  };
  const auto key = [&](const std::string& k) {
    varint(b, k.size() * 4);
    b += k;
  };
  textMap(1);
  key("SavaData");
  textMap(1);
  key("NPCData");
  b += '\x06';
  varint(b, claimed);
  for (std::uint64_t i = 0; i < real; ++i) {
    varint(b, i * 2);
    textMap(0);
  }
  return test::withCrc(b + "0000");
}

TEST(FoundationRepair, ACountInTheFileNeverReservesMoreThanTheFileCanHold) {
  struct Case {
    const char* what;
    std::uint64_t claimed, real;
  };
  // A megabyte of file claiming a person a byte, and many small persons with nothing in them.
  for (const Case c : {Case{"claimed", 1'000'000, 0}, Case{"empty persons", 300'000, 300'000}}) {
    SCOPED_TRACE(c.what);
    std::string bytes = personsFile(c.claimed, c.real);
    if (bytes.size() < c.claimed) bytes.insert(bytes.size() - 4, c.claimed - bytes.size(), '\0');
    const std::string file = test::withCrc(bytes);
    FamilyRecord out;
    largestAllocation = 0;
    EXPECT_FALSE(saves::decodeSave(file, out));
    EXPECT_LT(largestAllocation.load(), std::size_t{16} << 20);
  }
}

}  // namespace
}  // namespace qq
