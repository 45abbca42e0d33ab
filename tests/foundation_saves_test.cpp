// The four store files: what goes in comes back, through the game or the files alone, failures
// are told with the right message, a damaged file is set aside and never crashes, and a save
// killed half-way leaves a whole file.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <fstream>
#include <functional>

#include "core/atomic_file.h"
#include "foundation_support.h"
#include "game/clan_files.h"
#include "game/record_json.h"
#include "game/saves.h"

namespace qq {
namespace {

using test::RecordingNotifier;
using test::StateWorld;

// A record that uses every kind of value, keys out of numeric order and texts of every width.
FamilyRecord richRecord(int persons = 6) {
  FamilyRecord f;
  f.name = "欧阳";
  f.savename = "欧阳氏";
  f.year = -3;
  f.last = 218;
  f.generations = 3;
  f.treeData.set("1", 0);
  f.treeData.set("2", 4);
  f.treeData.set("10", 5);
  f.treeData.set("3", 2);
  f.money = -9'000'000'000'123LL;
  f.field = 12;
  f.shop = 3;
  f.renown = {0, -5, 1LL << 40, 77};
  f.skill = {0, 100, 50, 1, 99, 42, 7};
  f.rank = "郡公";
  f.identity = FamilyStanding::Royal;
  f.honor = 99999;
  f.luck = 100;
  f.wangchao = {"大欧", 15};
  f.end = EndCode::RebellionFailed;
  f.makeDream = false;
  f.item = {3, 1, 3};
  f.faming = {"造纸术", "", "指南针"};
  f.zi = {"思", "国"};
  f.apartTime = 11;
  f.pic = 12;
  f.Family_cloth_color = 5;
  f.recordKind = {static_cast<int>(LineKind::Unknown), static_cast<int>(LineKind::Marriage)};
  f.recordPersons = {{}, {4, 5}};
  f.yearly = {{-4, 6, -200, 0, -5, 1LL << 40, 77, 9, 6, 3}};
  f.seed = static_cast<std::int64_t>(0xfedcba9876543210ULL);
  f.inputs = {{InputBegin, 4}, {InputAdvance, std::bit_cast<std::int64_t>(1.0 / 60), 1000}};
  for (int i = 0; i < persons; ++i) {
    Person p;
    p.name = i == 2 ? "" : "思远" + std::to_string(i);
    p.family = i % 3 ? "欧阳" : "钱";
    p.is_family = i % 4 != 3;
    p.identity = i == 5;
    p.year = i / 2;
    p.father = i > 1 ? i - 2 : kNobody;
    p.mother = i > 1 ? i - 1 : kNobody;
    p.lover = i % 2 ? i - 1 : kNobody;
    p.sex = i % 2 ? Sex::Woman : Sex::Man;
    p.age = 3 * (i % 40);
    p.look = 100 - i % 100;
    p.state = i == 1 ? "寿终正寝" : "";
    p.apart = i == 4;
    p.talent = {i % 14, i == 0 ? "无" : "过目不忘"};
    p.fitness_max = 80;
    p.fitness = 80 - i % 80;
    p.is_marry = i == 3;
    p.bless = i == 1;
    p.is_dead = i == 0;
    p.face = {i, 2, 3, 4, 5, 6, 7, 8, 9, i % 7};
    f.NPCData.push_back(p);
  }
  f.record = {"-221年，立族", "", "-3年，\"引号\",逗号\n换行"};
  return f;
}

void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

using test::renameKey;
using test::withCrc;

TEST(FoundationSaves, RecordComesBackWholeWithKindsAndOrder) {
  StateWorld a;
  a.gd.FamilyData = richRecord();
  a.gd._savedata();
  EXPECT_TRUE(a.notifier.msgs.empty());

  RecordingNotifier notes;
  GameData b(a.rng, a.tables, a.dir.path(), notes);
  b._loaddata();
  EXPECT_TRUE(notes.msgs.empty());
  // A save numbers itself and notes how far the stream of chance had run.
  FamilyRecord want = richRecord();
  want.saves = 1;
  want.draws = static_cast<std::int64_t>(a.rng.draws());
  EXPECT_EQ(b.FamilyData, want);
  // treeData keeps its text keys in insertion order, not sorted as numbers or as texts.
  ASSERT_EQ(b.FamilyData.treeData.entries.size(), 4u);
  EXPECT_EQ(b.FamilyData.treeData.entries[2].first, "10");
  EXPECT_EQ(b.FamilyData.headId(), 2);
  // The name index follows the loaded record.
  EXPECT_TRUE(b.repeatName("思远3"));
}

TEST(FoundationSaves, PersonWithoutStateAndRecordWithoutWangchaoTakeDefaults) {
  FamilyRecord f = richRecord();
  // Renaming a key makes it unknown (skipped) and the real one missing, in every person at once:
  // the key is spelled once in the file and referred to after.
  const std::string bytes =
      renameKey(renameKey(saves::encodeSave(f), "wangchao", "wangchaX"), "state", "statX");
  FamilyRecord got;
  std::vector<int> stateless;
  ASSERT_TRUE(saves::decodeSave(bytes, got, &stateless));
  EXPECT_EQ(got.wangchao, Wangchao{});
  // Every person lacked the key, and each is listed for the person record page to repair.
  std::vector<int> everyone(f.NPCData.size());
  for (std::size_t i = 0; i < everyone.size(); ++i) everyone[i] = static_cast<int>(i);
  EXPECT_EQ(stateless, everyone);
  FamilyRecord whole;
  std::vector<int> none;
  ASSERT_TRUE(saves::decodeSave(saves::encodeSave(f), whole, &none));
  EXPECT_TRUE(none.empty());
  for (Person& p : f.NPCData.toChange()) p.state.clear();
  f.wangchao = {};
  EXPECT_EQ(got, f);
}

TEST(FoundationSaves, EventsHistoryAndAchievementsComeBack) {
  StateWorld a;
  a.gd._init_Game();
  a.gd.history[0].show = "赵氏，延续9年，最高地位：平民";
  a.gd.history[0].last = 9;
  a.gd.files().writeHistory(a.gd.history);
  a.gd.AddChengjiu("npcnum", "人丁兴旺");

  RecordingNotifier notes;
  GameData b(a.rng, a.tables, a.dir.path(), notes);
  b.files().readEvents(b.events);
  b.files().readHistory(b.history);
  b.LoadChengjiu();
  EXPECT_TRUE(notes.msgs.empty());
  EXPECT_EQ(b.events, a.gd.events);
  EXPECT_EQ(b.events.MYTargetData.front().doVerb, "去");
  EXPECT_EQ(b.history, a.gd.history);
  EXPECT_TRUE(b.chengjiuSet("npcnum"));
  EXPECT_FALSE(b.chengjiuSet("royal"));
}

// The files alone, without a game: what they are handed is written, a later copy of them on the
// same folder reads all of it back (the record's second step from the journal), and a damaged save
// is set aside with its journal while the record it would have replaced stays as it was.
TEST(ClanFiles, KeepTheStateTheyAreHandedWithoutAGame) {
  TempDir dir("qq-files-");
  RecordingNotifier notes;
  FamilyRecord record = richRecord();
  EventTargets events;
  events.MYTargetData = test::makeTargets("t", 3);
  for (TargetEntry& e : events.MYTargetData) e.value = 40;
  HallOfFame hall;
  hall[0].last = 50;
  hall[0].clanid = "00000000000000aa";
  Chengjiu flags{};
  flags[2] = true;
  {
    ClanFiles files(dir.path(), notes);
    ASSERT_EQ(files.writeSave(record, hall), SaveOutcome::Saved);
    const auto base = readWholeFile(dir.path() / kSaveFile);
    record.money += 7;
    record.NPCData[1].age += 1;
    ASSERT_EQ(files.writeSave(record, hall), SaveOutcome::Saved);
    EXPECT_EQ(readWholeFile(dir.path() / kSaveFile), base) << "the step went to the journal";
    EXPECT_EQ(files.writeEvents(events), SaveOutcome::Saved);
    EXPECT_EQ(files.writeHistory(hall), SaveOutcome::Saved);
    EXPECT_EQ(files.writeChengjiu(flags), SaveOutcome::Saved);
  }

  ClanFiles later(dir.path(), notes);
  FamilyRecord gotRecord;
  std::vector<int> stateless = {99};
  EXPECT_EQ(later.readSave(gotRecord, stateless), std::optional<int>(0));
  EXPECT_EQ(gotRecord, record);
  EXPECT_TRUE(stateless.empty());
  EventTargets gotEvents;
  later.readEvents(gotEvents);
  EXPECT_EQ(gotEvents, events);
  HallOfFame gotHall;
  later.readHistory(gotHall);
  EXPECT_EQ(gotHall, hall);
  EXPECT_TRUE(later.inHallOfFame("00000000000000aa"));
  EXPECT_FALSE(later.inHallOfFame("00000000000000bb"));
  Chengjiu gotFlags{};
  later.readChengjiu(gotFlags);
  EXPECT_EQ(gotFlags, flags);
  EXPECT_TRUE(notes.msgs.empty());

  const std::string journal = readWholeFile(dir.path() / kJournalFile).value_or("");
  ASSERT_FALSE(journal.empty());
  writeBytes(dir.path() / kSaveFile, "not a save");
  const FamilyRecord held = gotRecord;
  EXPECT_EQ(later.readSave(gotRecord, stateless), std::nullopt);
  EXPECT_EQ(gotRecord, held);
  EXPECT_EQ(notes.msgs, std::vector<std::string>{"存档出错"});
  EXPECT_EQ(readWholeFile(dir.path() / (std::string(kSaveFile) + ".bad")), "not a save");
  EXPECT_EQ(readWholeFile(dir.path() / (std::string(kJournalFile) + ".bad")), journal);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / kSaveFile));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / kJournalFile));
}

// Files an earlier build of the game wrote, kept as they were: however the record is held in
// memory, each loads whole and is written back byte for byte.
TEST(FoundationSaves, FilesOfAnEarlierBuildLoadAndAreWrittenBackUnchanged) {
  const auto kept = [](const char* name) {
    const auto bytes = readWholeFile(std::filesystem::path(QQ_SOURCE_DIR) / "tests/stores" / name);
    EXPECT_TRUE(bytes) << name;
    return bytes.value_or("");
  };
  const std::string save = kept(kSaveFile);
  FamilyRecord rec;
  int repaired = -1;
  ASSERT_TRUE(saves::decodeSave(save, rec, nullptr, &repaired));
  EXPECT_EQ(repaired, 0);
  EXPECT_GT(rec.NPCData.size(), 10u) << "a clan some years on";
  EXPECT_EQ(saves::encodeSave(rec), save);

  const std::string events = kept(kEventFile);
  EventTargets targets;
  ASSERT_TRUE(saves::decodeEvents(events, targets));
  EXPECT_EQ(saves::encodeEvents(targets), events);

  const std::string hall = kept(kHistoryFile);
  HallOfFame list;
  ASSERT_TRUE(saves::decodeHistory(hall, list));
  EXPECT_EQ(saves::encodeHistory(list), hall);

  const std::string flags = kept(kChengjiuFile);
  Chengjiu got{};
  ASSERT_TRUE(saves::decodeChengjiu(flags, got));
  EXPECT_EQ(saves::encodeChengjiu(got), flags);
}

TEST(FoundationSaves, AchievementsFileIsCreatedAndEachGrantIsAnnounced) {
  StateWorld w;
  w.gd.LoadChengjiu();
  ASSERT_TRUE(std::filesystem::exists(w.file(kChengjiuFile)));
  Chengjiu stored{};
  stored[3] = true;
  ASSERT_TRUE(saves::decodeChengjiu(*readWholeFile(w.file(kChengjiuFile)), stored));
  EXPECT_EQ(stored, Chengjiu{});
  w.gd.AddChengjiu("royal", "问鼎天下");
  EXPECT_EQ(w.notifier.notices, std::vector<std::string>{"家族达成新成就：问鼎天下"});
  EXPECT_TRUE(w.notifier.msgs.empty());
}

// A clan named 赵 that lasted `last` years ends and enters the hall of fame.
void endAsZhao(GameData& gd, int last) {
  FamilyRecord& f = gd.FamilyData;
  f.name = "赵";
  f.last = last;
  f.rank = "县侯";
  f.identity = FamilyStanding::Gentry;
  f.faming = {"a", "b"};
  gd.AddHistory();
}

TEST(FoundationSaves, FinishedGameTakesTheTenthPlaceAndSorts) {
  struct Case {
    int last;
    std::size_t place;
  };
  for (const Case c : {Case{550, 5}, Case{5, 9}, Case{2000, 0}}) {
    StateWorld w;
    // Ten entries that lasted 1000, 900, ... 100 years, left by an earlier run.
    HallOfFame earlier;
    for (std::size_t i = 0; i < earlier.size(); ++i) {
      earlier[i].last = 1000 - 100 * static_cast<int>(i);
      earlier[i].name = "旧" + std::to_string(i);
    }
    w.storeHallOfFame(earlier);
    endAsZhao(w.gd, c.last);
    const auto& list = w.gd.history;
    const HallEntry& e = list[c.place];
    EXPECT_EQ(e.last, c.last);
    EXPECT_EQ(e.show, "赵氏，延续" + std::to_string(c.last) + "年，最高地位：县侯");
    EXPECT_EQ(e.faming, 2);
    EXPECT_EQ(e.identity, "世家");
    for (std::size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1].last, list[i].last);
    // The stored entries were read first: only the lowest of them dropped out.
    for (const HallEntry& x : list) EXPECT_NE(x.name, "旧9");
    EXPECT_EQ(list[c.place == 0 ? 1 : 0].name, "旧0");
    // And the new list is on disk.
    HallOfFame disk;
    ASSERT_TRUE(saves::decodeHistory(*readWholeFile(w.file(kHistoryFile)), disk));
    EXPECT_EQ(disk, list);
  }
}

TEST(FoundationSaves, AClanIsEnteredOnceByItsMark) {
  struct Case {
    const char* what;
    std::string first, second;  // the marks of the two games entered
    int entries;
  };
  const std::vector<Case> cases = {
      {"the same clan twice", "00000000000000aa", "00000000000000aa", 1},
      {"two clans alike in every figure", "00000000000000aa", "00000000000000bb", 2},
      {"saves of an older version carry no mark", "", "", 2},
  };
  for (const Case& c : cases) {
    StateWorld w;
    w.gd.FamilyData.name = "赵";
    w.gd.FamilyData.last = 30;
    w.gd.FamilyData.clanid = c.first;
    w.gd.AddHistory();
    w.gd.FamilyData.clanid = c.second;
    w.gd.AddHistory();
    HallOfFame disk;
    ASSERT_TRUE(saves::decodeHistory(*readWholeFile(w.file(kHistoryFile)), disk)) << c.what;
    EXPECT_EQ(
        std::count_if(disk.begin(), disk.end(), [](const HallEntry& e) { return e.last == 30; }),
        c.entries)
        << c.what;
    EXPECT_EQ(disk[0].clanid, c.first) << c.what;
  }
}

TEST(FoundationSaves, HallOfFameWithNoFileStartsFromPlaceholders) {
  StateWorld w;
  w.gd.files().readHistory(w.gd.history);
  EXPECT_EQ(w.notifier.msgs, std::vector<std::string>{"还没有任何家族历史，快去创造历史吧"});
  w.notifier.msgs.clear();
  w.gd.FamilyData.last = 3;
  w.gd.AddHistory();
  EXPECT_TRUE(w.notifier.msgs.empty());
  EXPECT_EQ(w.gd.history[0].last, 3);
  EXPECT_EQ(w.gd.history[1], HallEntry{});
}

TEST(FoundationSaves, EveryOperationTellsItsFailureWhenTheFolderCannotBeWritten) {
  struct Case {
    const char* what;
    std::function<void(GameData&)> op;
    std::vector<std::string> msgs;
  };
  const std::vector<Case> cases = {
      {"_savedata", [](GameData& g) { g._savedata(); }, {"存档出错"}},
      {"_loaddata", [](GameData& g) { g._loaddata(); }, {}},
      {"writeEvents", [](GameData& g) { g.files().writeEvents(g.events); }, {"记录出错"}},
      {"readEvents", [](GameData& g) { g.files().readEvents(g.events); }, {"还未生成任何事件"}},
      {"writeHistory", [](GameData& g) { g.files().writeHistory(g.history); }, {"存档出错"}},
      {"readHistory",
       [](GameData& g) { g.files().readHistory(g.history); },
       {"还没有任何家族历史，快去创造历史吧"}},
      {"AddHistory", [](GameData& g) { g.AddHistory(); }, {"存档出错"}},
      {"AddChengjiu", [](GameData& g) { g.AddChengjiu("royal", "问鼎"); }, {"存档出错"}},
      {"LoadChengjiu", [](GameData& g) { g.LoadChengjiu(); }, {"存档出错"}},
  };
  TempDir dir("qq-found-");
  // A folder below a plain file can be neither read nor written, not even by root.
  writeBytes(dir.path() / "plain", "x");
  Random rng(1);
  const Tables tables = test::smallTables();
  for (const Case& c : cases) {
    RecordingNotifier notes;
    GameData g(rng, tables, dir.path() / "plain" / "data", notes);
    g.FamilyData.last = 40;
    c.op(g);
    EXPECT_EQ(notes.msgs, c.msgs) << c.what;
    EXPECT_TRUE(notes.notices.empty()) << c.what;
    if (std::string(c.what) == "AddChengjiu") {
      EXPECT_TRUE(g.chengjiuSet("royal")) << "the flag stays set in memory";
    }
    if (std::string(c.what) == "AddHistory") {
      EXPECT_EQ(g.history[0].last, 40) << "the list stays in memory";
    }
  }
}

TEST(FoundationSaves, FailedSaveKeepsTheOldFileWhole) {
  StateWorld w;
  w.gd.FamilyData = richRecord();
  w.gd._savedata();
  const auto before = readWholeFile(w.file(kSaveFile));
  // Folders where the journal and the temporary file must go make the step's append fail, and
  // the whole save written in its place fail half-way.
  std::filesystem::create_directory(w.file(kJournalFile));
  std::filesystem::create_directory(w.dir.path() / (std::string(kSaveFile) + ".tmp"));
  w.gd.FamilyData.money = 1;
  w.gd._savedata();
  EXPECT_EQ(w.notifier.msgs, std::vector<std::string>{"存档出错"});
  EXPECT_EQ(readWholeFile(w.file(kSaveFile)), before);
}

TEST(FoundationSaves, WithoutADataFolderWritesSucceedSilentlyAndReadsFindNothing) {
  StateWorld w(7, false);
  w.gd.FamilyData = richRecord();
  w.gd._savedata();
  w.gd._init_Game();
  w.gd.LoadChengjiu();
  w.gd.AddChengjiu("royal", "问鼎");
  w.gd._loaddata();
  EXPECT_TRUE(w.notifier.msgs.empty());
  EXPECT_EQ(w.notifier.notices, std::vector<std::string>{"家族达成新成就：问鼎"});
  EXPECT_TRUE(w.gd.FamilyData.NPCData.empty()) << "nothing was read back";
  w.gd.files().readHistory(w.gd.history);
  EXPECT_EQ(w.notifier.msgs, std::vector<std::string>{"还没有任何家族历史，快去创造历史吧"});
  EXPECT_TRUE(std::filesystem::is_empty(w.dir.path()));
}

// --- damaged files

struct StoreCase {
  const char* file;
  const char* topKey;
  std::function<std::string()> valid;
  std::function<void(GameData&)> load;
  const char* msg;
};

std::vector<StoreCase> storeCases() {
  return {
      {kSaveFile, "SavaData", [] { return saves::encodeSave(richRecord()); },
       [](GameData& g) { g._loaddata(); }, "存档出错"},
      {kEventFile, "MYEventData",
       [] {
         EventTargets ev;
         ev.MYTargetData = test::makeTargets("t", 4);
         ev.MYTargetData_child = test::makeTargets("c", 2);
         ev.MYTargetData_wang = test::makeTargets("w", 3);
         return saves::encodeEvents(ev);
       },
       [](GameData& g) { g.files().readEvents(g.events); }, "还未生成任何事件"},
      {kHistoryFile, "history",
       [] {
         HallOfFame h;
         h[0].last = 30;
         return saves::encodeHistory(h);
       },
       [](GameData& g) { g.files().readHistory(g.history); }, "还没有任何家族历史，快去创造历史吧"},
      {kChengjiuFile, "chengjiu",
       [] {
         Chengjiu c{};
         c[0] = true;
         return saves::encodeChengjiu(c);
       },
       [](GameData& g) { g.LoadChengjiu(); }, "存档出错"},
  };
}

std::vector<std::pair<std::string, std::string>> damaged(const StoreCase& s) {
  const std::string good = s.valid();
  std::vector<std::pair<std::string, std::string>> out = {
      {"empty", ""},
      {"cut after 1", good.substr(0, 1)},
      {"cut after header", good.substr(0, 6)},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"cut before CRC", good.substr(0, good.size() - 4)},
      {"last byte missing", good.substr(0, good.size() - 1)},
      {"one byte more", good + "x"},
      {"wrong top-level key", renameKey(good, s.topKey, std::string(s.topKey).replace(0, 1, "Z"))},
      {"newer version",
       [&] {
         std::string b = good;
         b[4] = static_cast<char>(saves::kFormatVersion + 1);
         return withCrc(b);
       }()},
      {"flipped bit",
       [&] {
         std::string b = good;
         b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x10);
         return b;
       }()},
      {"another store's file", std::string(s.file) == kSaveFile ? saves::encodeChengjiu({})
                                                                : saves::encodeSave(richRecord())},
  };
  Random rng(99);
  for (int i = 0; i < 6; ++i) {
    std::string noise(static_cast<std::size_t>(rng.random(1, 3000)), '\0');
    for (char& c : noise) c = static_cast<char>(rng.random(0, 256));
    out.emplace_back("random bytes " + std::to_string(i), noise);
    // The same noise behind a whole frame with a correct CRC reaches the decoder itself.
    out.emplace_back("random body " + std::to_string(i),
                     withCrc(good.substr(0, 6) + noise.substr(0, noise.size() / 2) + "0000"));
  }
  return out;
}

struct Snapshot {
  FamilyRecord rec;
  EventTargets events;
  std::array<HallEntry, 10> history;
  Chengjiu chengjiu;
  explicit Snapshot(const GameData& g)
      : rec(g.FamilyData), events(g.events), history(g.history), chengjiu(g.chengjiu) {}
  bool operator==(const Snapshot&) const = default;
};

TEST(FoundationSaves, DamagedFilesAreToldSetAsideAndLeaveMemoryAlone) {
  for (const StoreCase& s : storeCases()) {
    for (const auto& [what, bytes] : damaged(s)) {
      SCOPED_TRACE(std::string(s.file) + ": " + what);
      StateWorld w;
      w.gd._init_Game();
      w.gd.FamilyData.money = 4321;
      w.gd.history[3].last = 8;
      w.gd.chengjiu[5] = true;
      w.notifier.msgs.clear();
      const Snapshot before(w.gd);
      writeBytes(w.file(s.file), bytes);

      s.load(w.gd);
      EXPECT_EQ(w.notifier.msgs, std::vector<std::string>{s.msg});
      EXPECT_EQ(Snapshot(w.gd), before);
      const auto aside = w.dir.path() / (std::string(s.file) + ".bad");
      EXPECT_EQ(readWholeFile(aside), bytes);
      if (std::string(s.file) == kChengjiuFile) {
        // The flags in memory start a new file in its place.
        Chengjiu disk{};
        ASSERT_TRUE(saves::decodeChengjiu(*readWholeFile(w.file(s.file)), disk));
        EXPECT_EQ(disk, before.chengjiu);
      } else {
        EXPECT_FALSE(std::filesystem::exists(w.file(s.file)));
      }
    }
  }
}

TEST(FoundationSaves, ASecondBadFileDoesNotReplaceTheFirst) {
  StateWorld w;
  writeBytes(w.file(kSaveFile), "first");
  w.gd._loaddata();
  writeBytes(w.file(kSaveFile), "second");
  w.gd._loaddata();
  EXPECT_EQ(readWholeFile(w.dir.path() / "MYsave.dat.bad"), "first");
  EXPECT_EQ(readWholeFile(w.dir.path() / "MYsave.dat.bad.2"), "second");
}

TEST(FoundationSaves, ValidFilesDecodeOnlyAsTheirOwnStore) {
  const std::string save = saves::encodeSave(richRecord());
  HallOfFame h;
  EventTargets ev;
  Chengjiu c{};
  EXPECT_FALSE(saves::decodeHistory(save, h));
  EXPECT_FALSE(saves::decodeEvents(save, ev));
  EXPECT_FALSE(saves::decodeChengjiu(save, c));
  FamilyRecord f;
  EXPECT_TRUE(saves::decodeSave(save, f));
}

// --- things at a store's place that are not a readable file

// Something that stands where a store file belongs and cannot be read as one. Tests run as root
// here, so a file without read permission would still read: these stand in for it.
struct Obstacle {
  const char* what;
  std::function<void(const std::filesystem::path&)> place;
};

std::vector<Obstacle> obstacles() {
  return {
      {"folder",
       [](const std::filesystem::path& p) {
         std::filesystem::create_directory(p);
         writeBytes(p / "inside", "x");
       }},
      {"named pipe",
       [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"link to an endless device",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"link to an empty device",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/null", p); }},
      {"link to itself",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink(p, p); }},
      {"file beyond any save's size",
       [](const std::filesystem::path& p) {
         writeBytes(p, "QQSV");
         std::filesystem::resize_file(p, kMaxReadBytes + 1);
       }},
  };
}

struct HeldCase {
  StoreId store;
  std::function<void(GameData&)> load;
  const char* loadMsg;
  std::function<SaveOutcome(GameData&)> save;
  const char* saveMsg;
};

std::vector<HeldCase> heldCases() {
  const auto chengjiuSave = [](GameData& g) {
    g.AddChengjiu("royal", "问鼎");
    return g.files().held(StoreId::Chengjiu) ? SaveOutcome::Held : SaveOutcome::Saved;
  };
  return {
      // A load that said "存档出错" told the fault its saves then meet: they say nothing more.
      {StoreId::Save, [](GameData& g) { g._loaddata(); }, "存档出错",
       [](GameData& g) { return g._savedata(); }, nullptr},
      {StoreId::Events, [](GameData& g) { g.files().readEvents(g.events); }, "还未生成任何事件",
       [](GameData& g) { return g.files().writeEvents(g.events); }, "记录出错"},
      {StoreId::History, [](GameData& g) { g.files().readHistory(g.history); },
       "还没有任何家族历史，快去创造历史吧",
       [](GameData& g) { return g.files().writeHistory(g.history); }, "存档出错"},
      {StoreId::Chengjiu, [](GameData& g) { g.LoadChengjiu(); }, "存档出错", chengjiuSave, nullptr},
  };
}

std::filesystem::file_type typeAt(const std::filesystem::path& p) {
  return std::filesystem::symlink_status(p).type();
}

TEST(FoundationSaves, UnreadableStoreIsToldLeftInPlaceAndNotWrittenUntilItIsGone) {
  for (const HeldCase& c : heldCases()) {
    for (const Obstacle& o : obstacles()) {
      SCOPED_TRACE(std::string(storeFile(c.store)) + ": " + o.what);
      StateWorld w;
      const auto path = w.file(storeFile(c.store));
      o.place(path);
      const auto type = typeAt(path);
      w.gd.FamilyData = richRecord();
      w.gd.chengjiu[2] = true;
      const Snapshot before(w.gd);

      c.load(w.gd);
      EXPECT_EQ(w.notifier.msgs, std::vector<std::string>{c.loadMsg});
      EXPECT_EQ(Snapshot(w.gd), before) << "the game goes on with what it holds";
      EXPECT_TRUE(w.gd.files().held(c.store));

      w.notifier.msgs.clear();
      EXPECT_EQ(c.save(w.gd), SaveOutcome::Held);
      EXPECT_EQ(w.notifier.msgs,
                c.saveMsg ? std::vector<std::string>{c.saveMsg} : std::vector<std::string>{});
      EXPECT_TRUE(w.notifier.notices.empty());
      EXPECT_EQ(typeAt(path), type) << "left where it is";
      EXPECT_FALSE(std::filesystem::exists(path.string() + ".bad"));

      // Once it is gone, saving works again, and the player hears so.
      std::filesystem::remove_all(path);
      w.notifier.msgs.clear();
      EXPECT_EQ(c.save(w.gd), SaveOutcome::Saved);
      EXPECT_EQ(w.notifier.msgs, std::vector<std::string>{"存档恢复正常"});
      EXPECT_FALSE(w.gd.files().held(c.store));
      EXPECT_EQ(typeAt(path), std::filesystem::file_type::regular);
    }
  }
}

TEST(FoundationSaves, FirstWriteOfARunDoesNotReplaceWhatItCouldNotRead) {
  // A new game is set up without reading the targets file first; the hall of fame is entered
  // after a read that is refused: neither may replace what stands there.
  for (const Obstacle& o : obstacles()) {
    SCOPED_TRACE(o.what);
    StateWorld w;
    o.place(w.file(kEventFile));
    o.place(w.file(kHistoryFile));
    const auto type = typeAt(w.file(kEventFile));
    w.gd._init_Game();
    w.gd.FamilyData.last = 12;
    w.gd.AddHistory();
    // Both refusals are one fault, told once.
    EXPECT_EQ(w.notifier.msgs, std::vector<std::string>{"记录出错"});
    EXPECT_EQ(typeAt(w.file(kEventFile)), type);
    EXPECT_EQ(typeAt(w.file(kHistoryFile)), type);
    EXPECT_EQ(w.gd.history[0].last, 12) << "the list plays on in memory";
  }
}

TEST(FoundationSaves, HeldStoreThatBecomesReadableIsMovedAsideBeforeItIsReplaced) {
  StateWorld w;
  const auto path = w.file(kSaveFile);
  std::filesystem::create_directory(path);
  w.gd._loaddata();
  ASSERT_TRUE(w.gd.files().held(StoreId::Save));
  // Whatever is there now was never read by this run: it may be the clan the player lost sight of.
  std::filesystem::remove(path);
  const std::string earlier = saves::encodeSave(richRecord());
  writeBytes(path, earlier);
  w.gd.FamilyData = richRecord();
  w.gd.FamilyData.money = 5;
  EXPECT_EQ(w.gd._savedata(), SaveOutcome::Saved);
  EXPECT_EQ(readWholeFile(path.string() + ".bad"), earlier);
  FamilyRecord disk;
  ASSERT_TRUE(saves::decodeSave(*readWholeFile(path), disk));
  EXPECT_EQ(disk, w.gd.FamilyData) << "the record as it was saved, numbered";
}

TEST(FoundationSaves, NewGameSetsADamagedTargetsFileAsideBeforeReplacingIt) {
  StateWorld w;
  writeBytes(w.file(kEventFile), "not a targets file");
  w.gd._init_Game();
  EXPECT_TRUE(w.notifier.msgs.empty()) << "the game it belonged to is being replaced";
  EXPECT_EQ(readWholeFile(w.file(kEventFile) += ".bad"), "not a targets file");
  EventTargets disk;
  ASSERT_TRUE(saves::decodeEvents(*readWholeFile(w.file(kEventFile)), disk));
  EXPECT_EQ(disk, w.gd.events);
  // A whole file of the game before is simply replaced.
  w.gd._init_Game();
  EXPECT_FALSE(std::filesystem::exists(w.file(kEventFile) += ".bad.2"));
}

// --- a save killed at any moment

TEST(FoundationSaves, SaveKilledAtAnyMomentLeavesAWholeFile) {
  StateWorld w;
  constexpr int kPersons = 4000;
  w.gd.FamilyData = richRecord(kPersons);
  for (int i = 0; i < kPersons; ++i)
    w.gd.FamilyData.record.push_back("-221年，第" + std::to_string(i));
  w.gd._savedata();
  const auto tmp = w.dir.path() / (std::string(kSaveFile) + ".tmp");
  Random chance(2024);
  constexpr int kRounds = 40;
  int struckMidWrite = 0;
  for (int round = 0; round < kRounds; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      for (std::int64_t i = 1;; ++i) {
        w.gd.FamilyData.money = round * 1'000'000 + i;
        w.gd._savedata();
        const char one = 1;
        if (::write(ready[1], &one, 1) != 1) ::_exit(1);
      }
    }
    ::close(ready[1]);
    // Let a random number of saves complete, then strike while the next one is under way: either
    // as soon as its temporary file appears, or after a random stretch of work.
    char got;
    const int completed = chance.random(1, 4);
    for (int k = completed; k > 0; --k) ASSERT_EQ(::read(ready[0], &got, 1), 1);
    if (round % 2) {
      while (!std::filesystem::exists(tmp)) {
      }
    } else {
      volatile std::uint64_t spin = 0;
      for (int k = chance.random(0, 2'000'000); k > 0; --k) spin = spin + 1;
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(ready[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    if (std::filesystem::exists(tmp)) ++struckMidWrite;

    RecordingNotifier notes;
    GameData g(w.rng, w.tables, w.dir.path(), notes);
    g._loaddata();
    ASSERT_TRUE(notes.msgs.empty()) << "round " << round;
    ASSERT_EQ(g.FamilyData.NPCData.size(), static_cast<std::size_t>(kPersons));
    ASSERT_EQ(g.FamilyData.record.size(), w.gd.FamilyData.record.size());
    // At least `completed` saves of this round finished before the kill, so the file holds one
    // of them or a later one: never an older round, never a mix.
    const std::int64_t money = g.FamilyData.money;
    EXPECT_EQ(money / 1'000'000, round);
    EXPECT_GE(money % 1'000'000, completed);
    EXPECT_EQ(g.FamilyData.NPCData.back(), w.gd.FamilyData.NPCData.back());
  }
  // The strikes did land inside writes, not only between them.
  EXPECT_GT(struckMidWrite, 0);
}

// --- the JSON view

TEST(FoundationRecordJson, RoundTripsInSaveOrderWithDecimalKeys) {
  const FamilyRecord f = richRecord();
  const nlohmann::ordered_json j = toJson(f);
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  std::vector<std::string> order;
  visitFamily(f, [&](const char* k, const auto&) { order.emplace_back(k); });
  EXPECT_EQ(keys, order);
  EXPECT_EQ(j["NPCData"]["1"]["state"], "寿终正寝");
  EXPECT_EQ(j["NPCData"]["1"]["sex"], "woman");
  EXPECT_EQ(j["NPCData"]["2"]["sex"], "man");
  EXPECT_EQ(j["identity"], "王族");
  EXPECT_EQ(j["record"]["0"], "-221年，立族");
  EXPECT_EQ(j["treeData"].begin().key(), "1");
  EXPECT_EQ(j["NPCData"]["3"]["talent"], nlohmann::ordered_json::array({3, "过目不忘"}));

  FamilyRecord back;
  std::string err;
  ASSERT_TRUE(fromJson(j, back, &err)) << err;
  EXPECT_EQ(back, f);
}

TEST(FoundationRecordJson, ErrorsNameThePlaceAndLeaveTheRecord) {
  struct Case {
    const char* pointer;
    nlohmann::ordered_json value;
    const char* errStarts;
  };
  const std::vector<Case> cases = {
      {"/money", "多", "/money"},
      {"/mony", 5, "/mony"},
      {"/skill", nlohmann::ordered_json::array({1, 2}), "/skill"},
      {"/NPCData/1/is_dead", 1, "/NPCData/1/is_dead"},
      {"/NPCData/1/talent", nlohmann::ordered_json::array({1}), "/NPCData/1/talent"},
      {"/record/7", "x", "/record/7"},
      {"/rankLV", 1LL << 40, "/rankLV"},
      {"/NPCData/1/sex", "女", "/NPCData/1/sex 应是 \"man\"、\"woman\" 之一"},
      {"/NPCData/1/sex", 1, "/NPCData/1/sex"},
      {"/identity", "皇帝", "/identity"},
  };
  for (const Case& c : cases) {
    nlohmann::ordered_json j = toJson(richRecord());
    j[nlohmann::ordered_json::json_pointer(c.pointer)] = c.value;
    FamilyRecord rec = richRecord();
    std::string err;
    EXPECT_FALSE(fromJson(j, rec, &err)) << c.pointer;
    EXPECT_EQ(err.rfind(c.errStarts, 0), 0u) << err;
    EXPECT_EQ(rec, richRecord());
  }
  // Setting a value the way the simulator does.
  nlohmann::ordered_json j = toJson(richRecord());
  j[nlohmann::ordered_json::json_pointer("/money")] = 5000;
  j.erase("wangchao");
  FamilyRecord rec;
  ASSERT_TRUE(fromJson(j, rec, nullptr));
  EXPECT_EQ(rec.money, 5000);
  EXPECT_EQ(rec.wangchao, Wangchao{});
}

}  // namespace
}  // namespace qq
