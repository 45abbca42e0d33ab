// Save faults that last: told once, survived, and told again only when saving works once more.
// The faults are real ones: a folder standing where a store's temporary file must go makes every
// write of that store fail, even for root, and removing it mends the fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "foundation_support.h"
#include "game/saves.h"

namespace qq {
namespace {

using test::StateWorld;
namespace fs = std::filesystem;

const std::string kFailed = "存档出错";
const std::string kAgain = "存档恢复正常";

// The suffix joins the file name itself, so the path lies beside the store; joining with / would
// point inside it.
fs::path tmpOf(const StateWorld& w, const char* file) {
  return w.file(file) += ".tmp";
}

// One way to make a store write, with the message its failure must give. The step number lets
// repeated calls hand over different content.
struct StoreCase {
  const char* what;
  const char* file;
  std::function<void(GameData&, int step)> write;
  std::string failMsg;
};

std::vector<StoreCase> storeCases() {
  return {
      {"save", kSaveFile,
       [](GameData& g, int step) {
         g.FamilyData.money = step;
         g._savedata();
       },
       kFailed},
      {"event targets", kEventFile,
       [](GameData& g, int step) {
         // The list is one longer at each step, from 1 entry at step 0 to 8 at step 7.
         g.events.MYTargetData.resize(static_cast<std::size_t>(step + 1));
         g.files().writeEvents(g.events);
       },
       "记录出错"},
      {"hall of fame", kHistoryFile,
       [](GameData& g, int step) {
         g.history[0].last = step;
         g.files().writeHistory(g.history);
       },
       kFailed},
      {"achievements", kChengjiuFile,
       [](GameData& g, int step) {
         // Each step wins a different achievement, so the id table needs at least eight entries
         // for steps 0 to 7.
         g.AddChengjiu(kChengjiuIds[static_cast<std::size_t>(step)], "成");
       },
       kFailed},
  };
}

// Each store gets a world of its own, so its messages start from none. Six failing writes must
// give one message, the first sound write adds the second, and the next adds nothing.
TEST(SaveFaults, APersistentFaultIsToldOnceAndItsEndIsToldToo) {
  for (const StoreCase& c : storeCases()) {
    StateWorld w;
    w.gd._init_Game();
    // Made after _init_Game, so the fault meets only the writes of the steps below.
    fs::create_directory(tmpOf(w, c.file));
    for (int step = 0; step < 6; ++step) c.write(w.gd, step);
    EXPECT_EQ(w.notifier.msgs, std::vector<std::string>{c.failMsg}) << c.what;

    fs::remove(tmpOf(w, c.file));
    c.write(w.gd, 6);
    EXPECT_EQ(w.notifier.msgs, (std::vector<std::string>{c.failMsg, kAgain})) << c.what;
    c.write(w.gd, 7);
    EXPECT_EQ(w.notifier.msgs.size(), 2u) << c.what << ": a sound write says nothing";
    // Silence alone could also mean that nothing was written, so the store itself must be there as
    // a file.
    ASSERT_TRUE(fs::is_regular_file(w.file(c.file))) << c.what;
  }
}

// The achievements are read at every year opening but written only when one is won: a folder at
// their place is told by the read, and the read that finds the place clear again ends the fault.
TEST(SaveFaults, AStoreHeldByAReadEndsItsFaultWhenAReadFindsItClear) {
  StateWorld w;
  w.gd._init_Game();
  w.gd._savedata();
  // The folder stands at the store's own place, not at its .tmp, because here it is the read that
  // must meet it.
  fs::create_directory(w.file(kChengjiuFile));
  for (int year = 0; year < 3; ++year) {
    w.gd.LoadChengjiu();
    // The save of the game between two reads must not end the achievements' fault; if it did, the
    // messages would alternate instead of staying at one.
    w.gd._savedata();
  }
  EXPECT_EQ(w.notifier.msgs, std::vector<std::string>{kFailed});

  fs::remove(w.file(kChengjiuFile));
  w.gd.LoadChengjiu();
  w.gd._savedata();
  EXPECT_EQ(w.notifier.msgs, (std::vector<std::string>{kFailed, kAgain}));
  w.gd.LoadChengjiu();
  w.gd._savedata();
  EXPECT_EQ(w.notifier.msgs.size(), 2u) << "a sound year says nothing";
}

// Two achievements won during the fault share one message and give no notice. The third, won once
// the folder is gone, gives only its own notice; the earlier two are not announced late.
TEST(SaveFaults, AnAchievementNoticeWaitsForTheFlagToBeStored) {
  StateWorld w;
  fs::create_directory(tmpOf(w, kChengjiuFile));
  w.gd.AddChengjiu("royal", "问鼎");
  w.gd.AddChengjiu("npcnum", "人丁兴旺");
  EXPECT_TRUE(w.notifier.notices.empty());
  EXPECT_EQ(w.notifier.msgs, std::vector<std::string>{kFailed});
  fs::remove(tmpOf(w, kChengjiuFile));
  w.gd.AddChengjiu("faming1", "发明");
  EXPECT_EQ(w.notifier.notices, std::vector<std::string>{"家族达成新成就：发明"});
}

TEST(SaveFaults, WhatAFailedWriteMeantIsWrittenWithTheNextSaveAndReadMeanwhile) {
  StateWorld w;
  w.gd.FamilyData.name = "王";
  w.gd.FamilyData.last = 120;
  fs::create_directory(tmpOf(w, kHistoryFile));
  w.gd.AddHistory();
  ASSERT_EQ(w.notifier.msgs, std::vector<std::string>{kFailed});

  // The hall of fame as the game meant it is what a reader sees while the file lags behind.
  w.gd.history = {};
  w.gd.files().readHistory(w.gd.history);
  EXPECT_EQ(w.gd.history[0].last, 120);

  fs::remove(tmpOf(w, kHistoryFile));
  // No call writes the hall of fame here: an ordinary save has to carry the write still owed, and
  // its success ends the fault.
  w.gd._savedata();
  EXPECT_EQ(w.notifier.msgs, (std::vector<std::string>{kFailed, kAgain}));
  // Decoded straight from the file's bytes, since readHistory has just been shown to answer with
  // content the file lacks.
  std::array<HallEntry, 10> disk{};
  const auto bytes = readWholeFile(w.file(kHistoryFile));
  ASSERT_TRUE(bytes);
  ASSERT_TRUE(saves::decodeHistory(*bytes, disk));
  EXPECT_EQ(disk[0].name, "王");
  EXPECT_EQ(disk[0].last, 120);
}

TEST(SaveFaults, ADataFolderRemovedDuringPlayIsMadeAgainWithWhatItHeld) {
  StateWorld w;
  w.gd._init_Game();
  w.gd.LoadChengjiu();
  w.gd.AddChengjiu("royal", "问鼎");
  w.gd._savedata();
  // Copied before the folder goes, to compare with the file made again later.
  const EventTargets events = w.gd.events;
  fs::remove_all(w.dir.path());

  w.gd.FamilyData.money = 4321;
  // Only the money changed, yet this one save must bring back all three stores checked below, the
  // events and achievements included.
  w.gd._savedata();
  EXPECT_TRUE(w.notifier.msgs.empty()) << "nothing failed";
  FamilyRecord saved;
  ASSERT_TRUE(saves::decodeSave(*readWholeFile(w.file(kSaveFile)), saved, nullptr));
  EXPECT_EQ(saved.money, 4321);
  EventTargets onDisk;
  ASSERT_TRUE(saves::decodeEvents(*readWholeFile(w.file(kEventFile)), onDisk));
  EXPECT_EQ(onDisk, events);
  Chengjiu flags{};
  ASSERT_TRUE(saves::decodeChengjiu(*readWholeFile(w.file(kChengjiuFile)), flags));
  EXPECT_EQ(flags, w.gd.chengjiu);
  EXPECT_TRUE(w.gd.chengjiuSet("royal"));
}

// The first copy holds the lock and has saved only the game. The second is refused it, tells so
// once, and from then on its saves, hall of fame and achievements all leave the folder as it was,
// without further messages.
TEST(SaveFaults, ASecondCopyOnTheSameFolderSaysSoAndWritesNothing) {
  StateWorld w;
  ASSERT_TRUE(w.gd.files().saveGuard().lock());
  w.gd._savedata();
  const auto before = readWholeFile(w.file(kSaveFile));

  test::RecordingNotifier notes;
  {
    // Both copies live in one process, so the lock must tell GameData objects apart, not just
    // processes.
    GameData second(w.rng, w.tables, w.dir.path(), notes);
    EXPECT_FALSE(second.files().saveGuard().lock());
    ASSERT_EQ(notes.msgs.size(), 1u);
    EXPECT_NE(notes.msgs[0].find("另一个千秋家谱"), std::string::npos) << notes.msgs[0];
    second.FamilyData.money = 99;
    second._savedata();
    second.files().writeHistory(second.history);
    second.LoadChengjiu();
    second.AddChengjiu("royal", "问鼎");
    EXPECT_EQ(notes.msgs.size(), 1u) << "told once, at the start";
    // The flag was never stored, so the achievement is not announced either.
    EXPECT_TRUE(notes.notices.empty());
  }
  EXPECT_EQ(readWholeFile(w.file(kSaveFile)), before);
  // The first copy never wrote these two stores, so finding either would mean the second had.
  EXPECT_FALSE(fs::exists(w.file(kHistoryFile)));
  EXPECT_FALSE(fs::exists(w.file(kChengjiuFile)));
}

TEST(SaveFaults, TheLockIsFreeOnceTheCopyHoldingItIsGone) {
  StateWorld w;
  test::RecordingNotifier notes;
  {
    GameData first(w.rng, w.tables, w.dir.path(), notes);
    ASSERT_TRUE(first.files().saveGuard().lock());
  }
  // The first copy's lock ends with its scope. This world's own GameData already existed then
  // without hindering it, as the lock is taken by lock() and not by construction.
  EXPECT_TRUE(w.gd.files().saveGuard().lock());
  EXPECT_TRUE(notes.msgs.empty());
  EXPECT_TRUE(w.notifier.msgs.empty());
}

}  // namespace
}  // namespace qq
