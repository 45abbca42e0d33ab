// Saves written by a thread of their own, as the window has them: a step is handed over at once,
// the steps reach the disk in order and each before the next is taken, what the thread finds is
// told on the main thread once, and nothing handed over is lost when the game goes.
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/atomic_file.h"
#include "foundation_support.h"
#include "game/saves.h"

namespace qq {
namespace {

using test::addMember;
using test::StateWorld;

// Holds each journal append until the test lets it go, and logs where appends begin and end.
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  int entered = 0, allowed = 0;
  std::vector<std::string> log;

  SaveGuard::Appender appender() {
    return [this](const std::filesystem::path& p, std::string_view bytes, bool fresh) {
      std::unique_lock lock(m);
      const int n = ++entered;
      log.push_back("begin " + std::to_string(n));
      cv.notify_all();
      cv.wait(lock, [&] { return allowed >= n; });
      log.push_back("end " + std::to_string(n));
      lock.unlock();
      return appendFileDurably(p, bytes, fresh);
    };
  }
  void awaitEntered(int n) {
    std::unique_lock lock(m);
    cv.wait(lock, [&] { return entered >= n; });
  }
  void allow(int n) {
    std::lock_guard lock(m);
    allowed = n;
    cv.notify_all();
  }
};

TEST(BackgroundSaves, AStepIsHandedOverAtOnceAndOnDiskBeforeTheNextIsTaken) {
  Gate gate;
  StateWorld w;
  w.gd.FamilyData.savename = "王氏";
  addMember(w.gd, Sex::Man, 30, "王", 1);
  w.gd.files().writeInBackground(true);
  w.gd._savedata();  // the base
  w.gd.files().saveGuard().appender = gate.appender();

  w.gd.FamilyData.money = 1;
  EXPECT_EQ(w.gd._savedata(), SaveOutcome::Queued);
  const FamilyRecord first = w.gd.FamilyData;
  gate.awaitEntered(1);
  // The thread is in the middle of the write: the game goes on meanwhile.
  w.gd.FamilyData.money = 2;
  EXPECT_NE(recordOnDisk(w).money, 1);
  gate.allow(1);
  w.gd._savedata();  // waits for the first step, then hands over the second
  const FamilyRecord second = w.gd.FamilyData;
  gate.awaitEntered(2);
  EXPECT_EQ(recordOnDisk(w), first) << "the first step is on disk before the second is taken";
  gate.allow(2);
  w.gd.files().saveGuard();  // waits for the second
  EXPECT_EQ(recordOnDisk(w), second);
  EXPECT_EQ(gate.log, (std::vector<std::string>{"begin 1", "end 1", "begin 2", "end 2"}));
  EXPECT_TRUE(w.notifier.msgs.empty());
}

// Records which thread the player was told on.
class ThreadNotes : public test::RecordingNotifier {
 public:
  void msg(const std::string& text) override {
    threads.push_back(std::this_thread::get_id());
    RecordingNotifier::msg(text);
  }
  std::vector<std::thread::id> threads;
};

TEST(BackgroundSaves, AFaultTheThreadMeetsIsToldOnceOnTheMainThread) {
  test::StateWorld base;
  ThreadNotes notes;
  GameData gd(base.rng, base.tables, base.dir.path(), notes);
  gd.files().writeInBackground(true);
  gd._savedata();
  SaveGuard& guard = gd.files().saveGuard();
  guard.appender = [](const std::filesystem::path&, std::string_view, bool) { return false; };
  guard.writer = [](const std::filesystem::path&, std::string_view) { return false; };
  gd.FamilyData.money = 1;
  gd._savedata();
  gd.files().saveGuard();
  EXPECT_TRUE(notes.msgs.empty()) << "kept until the main thread takes it";
  gd.files().deliverSaveNews();
  EXPECT_EQ(notes.msgs, std::vector<std::string>{"存档出错"});
  for (int i = 2; i < 5; ++i) {
    gd.FamilyData.money = i;
    gd._savedata();
  }
  gd.files().saveGuard();
  gd.files().deliverSaveNews();
  EXPECT_EQ(notes.msgs, std::vector<std::string>{"存档出错"}) << "told once";
  EXPECT_EQ(notes.threads, std::vector<std::thread::id>{std::this_thread::get_id()});

  guard.appender = appendFileDurably;
  guard.writer = writeFileAtomic;
  gd._savedata();
  gd.files().foldSave();  // waits, and tells what the write found
  EXPECT_EQ(notes.msgs, (std::vector<std::string>{"存档出错", "存档恢复正常"}));
}

TEST(BackgroundSaves, AStepHandedOverIsWrittenWhenTheGameGoes) {
  StateWorld w;
  FamilyRecord last;
  Gate gate;
  {
    GameData gd(w.rng, w.tables, w.dir.path(), w.notifier);
    gd.files().writeInBackground(true);
    gd._savedata();
    gd.files().saveGuard().appender = gate.appender();
    gd.FamilyData.money = 77;
    gd._savedata();
    last = gd.FamilyData;
    gate.awaitEntered(1);
    gate.allow(1);
  }
  EXPECT_EQ(recordOnDisk(w), last);
  EXPECT_EQ(gate.log, (std::vector<std::string>{"begin 1", "end 1"}));
}

}  // namespace
}  // namespace qq
