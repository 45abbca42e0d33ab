// The game in progress as a base and a journal of steps: each step goes to the journal and comes
// back, a step cut short by a stop is dropped quietly, a journal damaged before its end is told and
// set aside, and the base is written whole again when the journal would cost more than it.
#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/append_log.h"
#include "core/atomic_file.h"
#include "core/text_log.h"
#include "foundation_support.h"
#include "game/saves.h"

namespace qq {
namespace {

using saves::JournalState;
using test::addMember;
using test::RecordingNotifier;
using test::StateWorld;

void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A clan of forty saved once whole, then three steps that each change a value, add a person, change
// one and add a chronicle line; with the record after each save and where each step's record ends
// in the journal.
struct Steps {
  StateWorld w;
  std::vector<FamilyRecord> after;  // after the base, then after each step
  std::vector<std::size_t> endsAt;  // journal bytes after each step
  std::string base, journal;

  Steps() {
    FamilyRecord& f = w.gd.FamilyData;
    f.name = "欧阳";
    f.savename = "欧阳氏";
    for (int i = 0; i < 40; ++i) addMember(w.gd, i % 2 ? Sex::Woman : Sex::Man, 20 + i, "", 1);
    save();
    for (int step = 1; step <= 3; ++step) {
      f.money += 100 * step;
      addMember(w.gd, Sex::Man, 0, "", 2);
      w.gd.npc(step - 1).age += 1;
      w.gd.create_record(std::to_string(f.year) + "年，第" + std::to_string(step) + "步",
                         LineKind::Other, {step - 1});
      save();
    }
    base = *readWholeFile(file(kSaveFile));
    journal = readWholeFile(file(kJournalFile)).value_or("");
  }
  void save() {
    w.gd._savedata();
    after.push_back(w.gd.FamilyData);
    endsAt.push_back(w.gd.files().saveGuard().journalBytes());
  }
  std::filesystem::path file(const char* name) const { return w.dir.path() / name; }
};

TEST(FoundationJournal, StepsGoToTheJournalBesideTheBaseAndComeBack) {
  Steps s;
  ASSERT_EQ(s.after.size(), 4u);
  // The base is the first save; each step only added to the journal, a small part of the clan.
  FamilyRecord base;
  ASSERT_TRUE(saves::decodeSave(s.base, base));
  EXPECT_EQ(base, s.after[0]);
  for (std::size_t i = 1; i < 4; ++i)
    EXPECT_LT(s.endsAt[i] - s.endsAt[i - 1], s.base.size() / 8) << "step " << i;

  saves::JournalRead read;
  FamilyRecord got;
  ASSERT_TRUE(saves::decodeSaveFiles(s.base, s.journal, got, &read));
  EXPECT_EQ(got, s.after[3]);
  EXPECT_EQ(read.state, JournalState::Whole);
  EXPECT_EQ(read.steps, 3u);

  RecordingNotifier notes;
  GameData later(s.w.rng, s.w.tables, s.w.dir.path(), notes);
  later._loaddata();
  EXPECT_EQ(later.FamilyData, s.after[3]);
  EXPECT_TRUE(notes.msgs.empty());
  EXPECT_TRUE(later.repeatName("名42")) << "the name index follows the journal's persons";
}

// Copies of a log taken, grown, edited, rewritten and caught up in any order: whatever a log claims
// to share with another without looking is really the same in both. The chronicle's list of texts
// keeps the same promises with a storage of its own.
template <class Log, class Element>
void checkClaims(Element (*element)(std::size_t)) {
  std::mt19937 rng(7);
  const auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
  };
  std::vector<Log> logs(4);
  for (int op = 0; op < 20'000; ++op) {
    Log& a = logs[pick(logs.size())];
    const Log& b = logs[pick(logs.size())];
    switch (pick(7)) {
      case 0:
        a = Log(b);
        break;
      case 1:
      case 2:
        a.push_back(element(pick(3)));
        break;
      case 3:
        if constexpr (requires { a.editBack([](auto&) {}); })
          if (!a.empty()) a.editBack([&](auto& v) { v = element(pick(3)); });
        break;
      case 4:
        if (!a.empty()) a.rewrite([&](auto& v) { v[pick(v.size())] = element(pick(3)); });
        break;
      case 5:
        a.resize(pick(a.size() + 2));
        break;
      case 6: {
        const std::size_t n = std::min(a.size(), b.size());
        std::size_t same = 0;
        while (same < n && a[same] == b[same]) ++same;
        a.catchUp(b, same);
        EXPECT_EQ(a, b);
        break;
      }
    }
    for (const Log& x : logs)
      for (const Log& y : logs) {
        const std::size_t claimed = x.agreedWith(y);
        ASSERT_LE(claimed, std::min(x.size(), y.size()));
        ASSERT_TRUE(
            std::equal(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(claimed), y.begin()))
            << "operation " << op;
      }
  }
}

TEST(FoundationJournal, ALogClaimsToShareOnlyWhatItsCopiesReallyHold) {
  checkClaims<AppendLog<int>>(+[](std::size_t n) { return static_cast<int>(n); });
  checkClaims<TextLog>(+[](std::size_t n) { return std::string(n, '-') + "年"; });

  AppendLog<int> live = {1, 2, 3};
  const AppendLog<int> disk = live;
  for (int i = 0; i < 5; ++i) live.push_back(i);
  live.editBack([](int& v) { v = 9; });
  EXPECT_EQ(disk.agreedWith(live), 2u) << "all but the last element the copy holds";

  TextLog lines = {"甲", "乙", "丙"};
  const TextLog kept = lines;
  lines.push_back("丁");
  EXPECT_EQ(kept.agreedWith(lines), 2u) << "a copy that only fell behind shares all but its last";
  lines.resize(2);
  EXPECT_EQ(kept.agreedWith(lines), 0u) << "a cut list starts a history of its own";
  EXPECT_EQ(lines, (TextLog{"甲", "乙"}));
}

// An entry of up to five numbers is kept in place and a longer one on the heap: either way it holds
// what was put in, in order, through copies, clearing and growing again across the border.
TEST(FoundationJournal, AnInputEntryHoldsItsNumbersInPlaceOrOnTheHeap) {
  for (std::size_t n : {0u, 1u, 4u, 5u, 6u, 11u}) {
    SCOPED_TRACE(n);
    std::vector<std::int64_t> want;
    InputEntry grown;
    for (std::size_t i = 0; i < n; ++i) {
      want.push_back(static_cast<std::int64_t>(i * i) - 7);
      grown.push_back(want.back());
    }
    const InputEntry made(want.begin(), want.end());
    EXPECT_TRUE(std::equal(grown.begin(), grown.end(), want.begin(), want.end()));
    EXPECT_EQ(grown, made);
    InputEntry copy = made;
    EXPECT_EQ(copy, made);
    if (n > 0) {
      copy.back() += 1;
      EXPECT_FALSE(copy == made) << "a copy changed apart from its original";
      EXPECT_FALSE(made == InputEntry(want.begin(), want.end() - 1)) << "one shorter";
    }
    copy.clear();
    EXPECT_TRUE(copy.empty());
    for (std::int64_t v : want) copy.push_back(v);
    EXPECT_EQ(copy, made) << "grown again after clearing";
    InputEntry moved = std::move(copy);
    EXPECT_EQ(moved, made);
    EXPECT_TRUE(copy.empty()) << "a list moved from is empty";
    for (std::int64_t v : want) copy.push_back(v);
    EXPECT_EQ(copy, made) << "grown again after the move";
  }
}

// A line put together from parts of every length up to past the longest copied without a call:
// each is the parts one after the other, and the lines before it stay as they were.
TEST(FoundationJournal, AChronicleLineInPartsIsItsPartsOneAfterTheOther) {
  std::string alphabet;
  for (int i = 0; i < 40; ++i) alphabet.push_back(static_cast<char>('A' + i));
  TextLog log;
  std::vector<std::string> expected;
  for (std::size_t a = 0; a <= 20; ++a)
    for (std::size_t b = 0; b <= 20; ++b) {
      const std::string head = alphabet.substr(0, a);
      const std::array<std::string_view, 2> parts = {std::string_view(alphabet).substr(b, b),
                                                     std::string_view(alphabet).substr(1, a)};
      log.pushJoined(head, parts);
      expected.push_back(head + std::string(parts[0]) + std::string(parts[1]));
    }
  ASSERT_EQ(log.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(log[i], expected[i]) << "line " << i;
  EXPECT_EQ(log, TextLog(expected));
}

// The record as the files hold it and the record in play, one step apart: whatever the step did to
// the lists that only grow in play, the journal's step brings the files' record to the one in play,
// and a step that only added sends only what it added.
TEST(FoundationJournal, AStepCarriesWhateverChangedInTheListsThatGrow) {
  FamilyRecord start;
  for (int i = 0; i < 200; ++i) {
    start.record.push_back("-221年，往事之第" + std::to_string(i) + "件，记于族谱之中");
    start.recordKind.push_back(static_cast<int>(LineKind::Other));
    start.recordPersons.push_back({i % 7});
    start.inputs.push_back({InputAdvance, 4, i});
  }
  const std::string base = saves::encodeSave(start);
  // The files: the base above, the record they hold and the journal so far.
  struct Files {
    FamilyRecord disk;
    std::string journal;
    std::uint64_t steps = 0;
    std::size_t save(const FamilyRecord& live) {
      const std::string step = saves::journalStep(disk, live);
      journal += saves::journalRecord(++steps, step);
      return step.size();
    }
  };
  struct Case {
    const char* what;
    std::function<void(FamilyRecord&, Files&)> step;
    bool small;  // the step holds only a few lines' worth
  };
  const auto line = [](FamilyRecord& f, std::string text) {
    f.record.push_back(std::move(text));
    f.recordKind.push_back(static_cast<int>(LineKind::Birth));
    f.recordPersons.push_back({3});
  };
  const std::vector<Case> cases = {
      {"lines added",
       [&](FamilyRecord& f, Files&) { line(f, "-220年，新事"), line(f, "-220年，又一事"); }, true},
      {"the last input counted on",
       [](FamilyRecord& f, Files&) { f.inputs.editBack([](auto& e) { e[2] += 5; }); }, true},
      {"inputs too long to be kept in place, one grown past it by an edit",
       [](FamilyRecord& f, Files&) {
         f.inputs.push_back({InputText, 0xE7, 0x8E, 0x8B, 0xE7, 0x8E, 0x8B});
         f.inputs.push_back({InputPress, 1, 2, 3, 4});
         f.inputs.editBack([](auto& e) {
           e[0] = InputPointer;
           for (std::int64_t v = 5; v <= 10; ++v) e.push_back(v);
         });
       },
       true},
      {"a line rewritten in the middle",
       [](FamilyRecord& f, Files&) { f.record.rewrite([](auto& v) { v[50] = "-221年，改写"; }); },
       false},
      {"a line rewritten and one added",
       [&](FamilyRecord& f, Files&) {
         f.recordPersons.rewrite([](auto& v) { v[10] = {1, 2}; });
         line(f, "-220年，新事");
       },
       false},
      {"lines cut and others added in their place",
       [&](FamilyRecord& f, Files&) {
         f.record.resize(150);
         f.recordKind.resize(150);
         f.recordPersons.resize(150);
         for (int i = 0; i < 50; ++i) line(f, "-220年，另一事");
       },
       false},
      {"the inputs begun again",
       [](FamilyRecord& f, Files&) {
         const std::size_t n = f.inputs.size();
         f.inputs.clear();
         for (std::size_t i = 0; i < n; ++i) f.inputs.push_back({InputPress, 1, 2, 3, 4});
       },
       false},
      {"a copy from before the last save put back and grown otherwise",
       [&](FamilyRecord& f, Files& files) {
         const FamilyRecord older = f;
         for (int i = 0; i < 3; ++i) line(f, "-220年，存过之事");
         files.save(f);
         f = older;
         for (int i = 0; i < 4; ++i) line(f, "-220年，另写之事");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Files files;
    files.disk = start;  // a copy, as the files' record is of the one in play
    FamilyRecord live = start;
    c.step(live, files);
    const std::size_t bytes = files.save(live);
    EXPECT_EQ(files.disk, live);
    if (c.small) {
      EXPECT_LT(bytes, 200u);
    }
    FamilyRecord got;
    const std::string journal = saves::journalHeader(saves::baseCrcOf(base)) + files.journal;
    ASSERT_TRUE(saves::decodeSaveFiles(base, journal, got));
    EXPECT_EQ(got, live);
    // The next step is told from the caught-up copy alone.
    line(live, "-219年，其后之事");
    EXPECT_LT(files.save(live), 200u);
    EXPECT_EQ(files.disk, live);
  }
}

// A clan of 700 persons (three blocks of the store) saved whole, then steps that change persons
// of the old blocks in every way the game reaches them, the record replaced whole among them: each
// step's save brings the files to the record in play, carrying only the persons it changed.
TEST(FoundationJournal, EveryPersonAStepChangedReachesTheFilesWhereverItStands) {
  StateWorld w;
  GameData& gd = w.gd;
  gd.FamilyData.savename = "欧阳氏";
  for (int i = 0; i < 700; ++i) addMember(gd, i % 2 ? Sex::Woman : Sex::Man, i % 90, "", 1);
  gd._savedata();
  struct Case {
    const char* what;
    std::function<void()> step;
    std::size_t persons;  // at most this many persons' worth of bytes in the step
  };
  const std::vector<Case> cases = {
      {"an old person", [&] { gd.npc(5).age += 1; }, 1},
      {"the same person the next step", [&] { gd.npc(5).age += 1; }, 1},
      {"the same person changed back", [&] { gd.npc(5).age -= 2; }, 1},
      {"one in each block",
       [&] {
         gd.FamilyData.NPCData[300].state = "病重";
         gd.FamilyData.NPCData.back().is_marry = true;
         gd.npc(0).bless = true;
       },
       3},
      {"an old person renamed", [&] { gd.setName(17, "新名"); }, 1},
      {"a person reached but left as it was", [&] { gd.npc(40).age = gd.npc(40).age; }, 0},
      {"persons added after an old one changed",
       [&] {
         gd.npc(2).fitness = 1;
         for (int i = 0; i < 300; ++i) addMember(gd, Sex::Man, 0, "", 2);
       },
       301},
      {"a copy of the record changed and put in its place",
       [&] {
         FamilyRecord rec = gd.FamilyData;
         rec.NPCData[7].age = 99;
         gd.FamilyData = std::move(rec);
       },
       1},
      {"a copy from before the last save put back",
       [&] {
         const FamilyRecord older = gd.FamilyData;
         gd.npc(9).age = 1;
         gd.npc(600).age = 1;
         gd._savedata();
         gd.FamilyData = older;
       },
       2},
      {"the record read back from the files, then an old person changed",
       [&] {
         gd._loaddata();
         gd.npc(11).look = 1;
       },
       1},
      {"every person",
       [&] {
         for (Person& p : gd.FamilyData.NPCData.toChange()) ++p.age;
       },
       1000},
  };
  const std::size_t personBytes = saves::encodeSave(gd.FamilyData).size() / 700;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.step();
    const std::size_t before = gd.files().saveGuard().journalBytes();
    gd._savedata();
    const std::size_t after = gd.files().saveGuard().journalBytes();
    if (after > before)
      EXPECT_LE(after - before, 200 + c.persons * personBytes);
    else
      EXPECT_GE(c.persons, 300u) << "only a large step has the base written again";
    EXPECT_EQ(recordOnDisk(w), gd.FamilyData);
  }
  EXPECT_TRUE(w.notifier.msgs.empty());
}

// A person written through a reference kept from before a save has gone past the store's access:
// the builds with assertions compare every person at each save and say so.
TEST(FoundationJournal, APersonChangedPastTheStoresAccessIsCaughtWhereAssertionsAre) {
#ifdef NDEBUG
  GTEST_SKIP() << "only the builds with assertions compare every person";
#endif
  StateWorld w;
  for (int i = 0; i < 300; ++i) addMember(w.gd, Sex::Man, 20, "", 1);
  w.gd._savedata();
  Person& kept = w.gd.npc(3);
  w.gd._savedata();
  kept.age = 77;
  EXPECT_THROW(w.gd._savedata(), std::logic_error);
}

TEST(FoundationJournal, ABrokenJournalKeepsTheStepsBeforeTheBreak) {
  const Steps s;
  const std::string& j = s.journal;
  ASSERT_EQ(s.endsAt[0], 0u) << "no journal before the first step";
  ASSERT_EQ(s.endsAt[3], j.size());
  const std::size_t first = saves::journalHeader(0).size();
  const std::size_t rec2 = s.endsAt[1];
  const std::size_t rec3 = s.endsAt[2];
  auto flip = [&](std::size_t at) {
    std::string b = j;
    b[at] = static_cast<char>(b[at] ^ 0x20);
    return b;
  };
  struct Case {
    const char* what;
    std::string journal;
    std::size_t steps;
    JournalState state;
  };
  std::vector<Case> cases = {
      {"whole", j, 3, JournalState::Whole},
      {"none, as an older version saved", "", 0, JournalState::Whole},
      {"room given to the file but never written", j + std::string(4096, '\0'), 3,
       JournalState::Torn},
      {"header cut short", j.substr(0, first - 3), 0, JournalState::Torn},
      {"header damaged", flip(1), 0, JournalState::Damaged},
      {"header of another base",
       saves::journalHeader(saves::baseCrcOf(s.base) + 1) + j.substr(first), 0,
       JournalState::Stale},
      {"a byte changed in the middle step", flip(rec2 + (rec3 - rec2) / 2), 1,
       JournalState::Damaged},
      {"the last two steps swapped",
       j.substr(0, rec2) + j.substr(rec3) + j.substr(rec2, rec3 - rec2), 1, JournalState::Damaged},
  };
  // Cut anywhere inside the last step, at a frame's edge included.
  for (std::size_t cut = rec3 + 1; cut < j.size(); ++cut)
    cases.push_back({"last step cut short", j.substr(0, cut), 2, JournalState::Torn});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FamilyRecord got;
    saves::JournalRead read;
    ASSERT_TRUE(saves::decodeSaveFiles(s.base, c.journal, got, &read));
    EXPECT_EQ(read.state, c.state);
    EXPECT_EQ(read.steps, c.steps);
    EXPECT_EQ(got, s.after[c.steps]);
  }
}

TEST(FoundationJournal, OnlyADamagedJournalIsToldAndSetAside) {
  struct Case {
    const char* what;
    bool damage;  // else torn
  };
  for (const Case c : {Case{"torn", false}, Case{"damaged", true}}) {
    SCOPED_TRACE(c.what);
    Steps s;
    std::string j = s.journal;
    if (c.damage)
      j[s.endsAt[1] - 3] ^= 0x01;  // inside the first step
    else
      j.resize(j.size() - 2);
    writeBytes(s.file(kJournalFile), j);

    RecordingNotifier notes;
    GameData later(s.w.rng, s.w.tables, s.w.dir.path(), notes);
    later._loaddata();
    EXPECT_EQ(later.FamilyData, s.after[c.damage ? 0 : 2]);
    EXPECT_EQ(notes.msgs,
              c.damage ? std::vector<std::string>{"存档出错"} : std::vector<std::string>{});
    const auto aside = s.w.dir.path() / (std::string(kJournalFile) + ".bad");
    EXPECT_EQ(readWholeFile(aside), c.damage ? std::optional(j) : std::nullopt);

    // The game goes on from there with a new base of its own.
    later.FamilyData.money = 7;
    later._savedata();
    FamilyRecord base;
    ASSERT_TRUE(saves::decodeSave(*readWholeFile(s.file(kSaveFile)), base));
    EXPECT_EQ(base, later.FamilyData);
    EXPECT_FALSE(std::filesystem::exists(s.file(kJournalFile)));
  }
}

TEST(FoundationJournal, AJournalWithoutItsBaseIsNoGameAndADamagedBaseTakesItsJournalAside) {
  {
    Steps s;
    std::filesystem::remove(s.file(kSaveFile));
    RecordingNotifier notes;
    GameData later(s.w.rng, s.w.tables, s.w.dir.path(), notes);
    later._loaddata();
    EXPECT_TRUE(later.FamilyData.savename.empty());
    EXPECT_TRUE(notes.msgs.empty()) << "a missing game is silent";
  }
  Steps s;
  std::string bad = s.base;
  bad[bad.size() / 2] ^= 0x01;
  writeBytes(s.file(kSaveFile), bad);
  RecordingNotifier notes;
  GameData later(s.w.rng, s.w.tables, s.w.dir.path(), notes);
  later._loaddata();
  EXPECT_TRUE(later.FamilyData.savename.empty());
  EXPECT_EQ(notes.msgs, std::vector<std::string>{"存档出错"});
  EXPECT_EQ(readWholeFile(s.w.dir.path() / "MYsave.dat.bad"), bad);
  EXPECT_EQ(readWholeFile(s.w.dir.path() / (std::string(kJournalFile) + ".bad")), s.journal);
}

TEST(FoundationJournal, TheBaseIsWrittenAgainWhenTheJournalWouldOutgrowItOrItsFilesChanged) {
  Steps s;
  GameData& gd = s.w.gd;
  // A long chronicle: the journal never grows past the size of its base, folded as it would.
  std::size_t folds = 0;
  for (int i = 0; i < 400; ++i) {
    gd.create_record("0年，" + std::string(300, 'x') + std::to_string(i), LineKind::Other, {});
    const std::size_t before = gd.files().saveGuard().journalBytes();
    gd._savedata();
    if (gd.files().saveGuard().journalBytes() < before) ++folds;
    const auto baseNow = std::filesystem::file_size(s.file(kSaveFile));
    EXPECT_LE(gd.files().saveGuard().journalBytes(), std::max<std::size_t>(64 << 10, baseNow));
  }
  EXPECT_GE(folds, 1u);
  EXPECT_EQ(recordOnDisk(s.w), gd.FamilyData);

  // Files put back or taken away behind the game's back: the next save writes the whole clan.
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  const std::string oldBase = s.base;
  const Case cases[] = {
      {"an old base put back", [&] { writeBytes(s.file(kSaveFile), oldBase); }},
      {"the journal removed", [&] { std::filesystem::remove(s.file(kJournalFile)); }},
      {"the base removed", [&] { std::filesystem::remove(s.file(kSaveFile)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gd.FamilyData.money += 1;
    gd._savedata();  // a step into the journal
    ASSERT_TRUE(std::filesystem::exists(s.file(kJournalFile)));
    c.change();
    gd.FamilyData.money += 1;
    gd._savedata();
    FamilyRecord base;
    ASSERT_TRUE(saves::decodeSave(readWholeFile(s.file(kSaveFile)).value_or(""), base));
    EXPECT_EQ(base, gd.FamilyData);
    EXPECT_EQ(recordOnDisk(s.w), gd.FamilyData);
  }
  EXPECT_TRUE(s.w.notifier.msgs.empty());
}

// A disk nearly full: the new base does not fit beside the old one and its journal, a few KB of a
// step still do. The steps go on into the journal, which holds the clan as well as a base would,
// and nothing is told; the base is written again once it fits. Only when the journal cannot take
// a step either is the fault told, once, and its end once.
TEST(FoundationJournal, ABaseThatDoesNotFitIsNoFaultWhileTheJournalTakesTheSteps) {
  Steps s;
  GameData& gd = s.w.gd;
  SaveGuard& guard = gd.files().saveGuard();
  bool baseFits = false, stepFits = true;
  guard.writer = [&](const std::filesystem::path& p, std::string_view bytes) {
    return (baseFits || p.filename() != kSaveFile) && writeFileAtomic(p, bytes);
  };
  guard.appender = [&](const std::filesystem::path& p, std::string_view bytes, bool fresh) {
    return stepFits && appendFileDurably(p, bytes, fresh);
  };
  const auto baseBytes = std::filesystem::file_size(s.file(kSaveFile));
  const auto step = [&](int i) {
    gd.create_record("0年，" + std::string(300, 'x') + std::to_string(i), LineKind::Other, {});
    gd._savedata();
    EXPECT_EQ(recordOnDisk(s.w), gd.FamilyData) << "step " << i;
  };
  const std::size_t twiceTheFold = 2 * std::max<std::size_t>(64 << 10, baseBytes);
  int i = 0;
  while (i < 2000 && guard.journalBytes() < twiceTheFold) step(i++);
  ASSERT_GE(guard.journalBytes(), twiceTheFold) << "the steps stopped going to the journal";
  gd.files().foldSave();
  EXPECT_EQ(recordOnDisk(s.w), gd.FamilyData);
  EXPECT_EQ(std::filesystem::file_size(s.file(kSaveFile)), baseBytes) << "the old base stays";
  EXPECT_TRUE(s.w.notifier.msgs.empty());

  // Room again: within a quarter of the base's size more, the journal is folded into a new base.
  baseFits = true;
  const std::size_t grown = guard.journalBytes();
  for (int k = 0; k < 100 && guard.journalBytes() >= grown; ++k) step(i++);
  EXPECT_LT(guard.journalBytes(), grown);
  FamilyRecord base;
  ASSERT_TRUE(saves::decodeSave(readWholeFile(s.file(kSaveFile)).value_or(""), base));
  EXPECT_EQ(base, gd.FamilyData);
  EXPECT_FALSE(std::filesystem::exists(s.file(kJournalFile)));
  EXPECT_TRUE(s.w.notifier.msgs.empty());

  // Neither fits: the step is lost to the disk and told once, however many saves fail after it,
  // and the first save that is whole on disk again says so.
  baseFits = stepFits = false;
  for (int k = 0; k < 5; ++k) {
    gd.FamilyData.money += 1;
    gd._savedata();
  }
  baseFits = stepFits = true;
  step(i++);
  step(i++);
  EXPECT_EQ(s.w.notifier.msgs, (std::vector<std::string>{"存档出错", "存档恢复正常"}));
}

TEST(FoundationJournal, FoldingPutsTheJournalIntoTheBaseOnce) {
  Steps s;
  GameData& gd = s.w.gd;
  gd.FamilyData.money = 1;  // a change never saved is not the files' to hold
  gd.files().foldSave();
  EXPECT_FALSE(std::filesystem::exists(s.file(kJournalFile)));
  FamilyRecord base;
  ASSERT_TRUE(saves::decodeSave(*readWholeFile(s.file(kSaveFile)), base));
  EXPECT_EQ(base, s.after[3]);
  const std::uint64_t writes = gd.files().saveGuard().writesMade();
  gd.files().foldSave();
  EXPECT_EQ(gd.files().saveGuard().writesMade(), writes) << "nothing more to fold";
}

}  // namespace
}  // namespace qq
