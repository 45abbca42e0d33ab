// The files that hold a clan's game in the data folder: the four stores (the family record with the
// journal of its steps, the event targets, the hall of fame, the achievements) and the closing
// saves kept for replays. They are read and written from the state they are handed; the one copy
// of the game kept here is the record as the files hold it, which the next step is told from.
//
// Every write goes through the guard (save_guard.h), so a fault is told once and survived, and a
// file that does not decode is set aside rather than overwritten. The saves of the game in progress
// are written by a thread of their own in the window and at once elsewhere; either way a step is on
// disk before the next one is saved, before any store is read or written, and before the fold.
#pragma once

#include <array>
#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "core/job_thread.h"
#include "game/achievements.h"
#include "game/family.h"
#include "game/notifier.h"
#include "game/save_guard.h"
#include "game/stored_state.h"

namespace qq {

// Beside the stores: the chronicle written out for the player, and the closing save of each clan of
// the hall of fame, as <clanid>.dat, for replays.
inline constexpr const char* kExportFile = "MYHistory.txt";
inline constexpr const char* kReplayDir = "replays";

class ClanFiles {
 public:
  // `dataDir` empty means nothing is ever written or read (the simulator's --no-save).
  ClanFiles(std::filesystem::path dataDir, Notifier& notify);

  const std::filesystem::path& dataDir() const { return dataDir_; }
  // Waits for the save in flight, so the guard is the main thread's to read and use.
  SaveGuard& saveGuard() {
    disk_.wait();
    return guard_;
  }
  // True while a store is not written because something unreadable stands at its place: it stays
  // held until that thing is gone or becomes a readable file (which is then moved aside first).
  bool held(StoreId s) {
    disk_.wait();
    return guard_.held(s);
  }
  // Returns once the save in flight is on disk: until the next save, the saves' thread touches
  // nothing the game holds.
  void wait() { disk_.wait(); }
  // The event targets and the achievements the game holds: a data folder removed during play took
  // their files with it, so they go back with the save that makes the folder again. The saves'
  // thread reads them then; the game changes them only after wait().
  void restoreFrom(const EventTargets& events, const Chengjiu& flags);

  // The saves of the game in progress are written and flushed by a thread of their own, so that no
  // frame waits for the disk (the window), or at once (the simulator and the tests).
  void writeInBackground(bool on);
  // Tells the player what the saves' thread found (a fault, the stores whole again); the shell
  // calls it every frame. Without the thread, everything is told at once.
  void deliverSaveNews();

  // --- the game in progress. The operations tell the player of a failure themselves, once per
  // fault (see SaveGuard); the outcome is for callers that follow the state of saving across steps.
  // Saves the record as one step of the journal, or whole when no base of this run is on disk. The
  // save that closes an ended clan of `hall` is kept for its replay.
  SaveOutcome writeSave(const FamilyRecord& record, const HallOfFame& hall);
  // The game in progress in one file again, when steps were added to its journal: at the end of a
  // run, so that the next start reads the base alone.
  void foldSave();
  // Reads the game in progress, its journal played onto its base, into `record`, and the persons
  // stored without "state" into `stateless`; how many impossible values that put right, or nothing
  // when there is no game to read (both are then untouched). A save that does not decode is told
  // and set aside, a journal broken before its end told and moved aside.
  std::optional<int> readSave(FamilyRecord& record, std::vector<int>& stateless);
  // Tells the player once, after a load, how many impossible values it put right.
  void tellRepaired(int repaired) const;

  // --- the event targets
  SaveOutcome writeEvents(const EventTargets& events);
  void readEvents(EventTargets& events);
  // The targets of the game a new one replaces are of no more use, but bytes that do not decode are
  // kept for a look, like every other damaged store; nothing is lost, so nothing is told.
  void setAsideDamagedEvents();

  // --- the hall of fame
  SaveOutcome writeHistory(const HallOfFame& hall);
  void readHistory(HallOfFame& hall);
  // Enters a finished clan once: the stored list is read into `hall` first, so entries of earlier
  // runs are kept, and a clan whose mark the list holds already is not entered again.
  SaveOutcome enterHall(HallOfFame& hall, HallEntry entry);
  // Whether the stored hall of fame holds the clan of mark `clanid` (read quietly; an older save
  // without a mark is never found).
  bool inHallOfFame(const std::string& clanid);
  // Where the closing save of a clan of the hall of fame is kept; empty without a data folder or a
  // mark.
  std::filesystem::path replayOf(const HallEntry& e) const;

  // --- the achievements
  SaveOutcome writeChengjiu(const Chengjiu& flags);
  // Reads the stored flags into `flags`. Flags that cannot be read are kept as they are and told
  // once; when there is no file or it does not decode, the flags held start a new one.
  void readChengjiu(Chengjiu& flags);

  // The next read of that store file gets these bytes instead of the disk's, with or without a
  // data directory (a replay continuing a game in memory).
  void preload(StoreId s, std::string bytes) {
    preloaded_[static_cast<std::size_t>(s)] = std::move(bytes);
  }

 private:
  // Reads a store file. A file that is there but cannot be read holds the store (see held), is
  // left where it is and comes back Unreadable; the caller tells the player.
  FileRead readStore(StoreId s);
  // `failMsg`: what the player is told when this write starts a save fault.
  SaveOutcome writeStore(StoreId s, std::string bytes, const char* failMsg);
  // Tells the player with `badMsg` (none when empty) and moves a file that does not decode aside
  // as NAME.bad, so it is never overwritten unseen.
  void setAside(StoreId s, const std::string& badMsg) const;
  // What keeps the closing save of the clan `mark` in kReplayDir, given its bytes, and removes the
  // copies of clans no longer on `hall`; none when the clan is not on it. It holds the list as it
  // is now, so the saves' thread can run it.
  std::function<void(const std::string&)> replayKeeper(const HallOfFame& hall,
                                                       const std::string& mark) const;
  static void moveAside(const std::filesystem::path& from);

  std::filesystem::path dataDir_;
  Notifier& notify_;
  // What the guard tells the player: passed on at once, or kept while the saves' thread runs
  // until the main thread delivers it.
  class SaveNews : public Notifier {
   public:
    explicit SaveNews(Notifier& to) : to_(to) {}
    void msg(const std::string& text) override;
    void danmu(const std::string& text) override;
    void hold(bool on) { holding_ = on; }
    void deliver();

   private:
    Notifier& to_;
    std::mutex mutex_;
    std::vector<std::string> held_;
    std::atomic<bool> holding_ = false;
  };
  SaveNews news_;
  SaveGuard guard_;
  FamilyRecord onDisk_;  // the record as the save files hold it, which the next step is told from
  JobThread disk_;       // last: it finishes the save in flight before anything it uses goes
  std::array<std::optional<std::string>, kStoreCount> preloaded_;  // by StoreId
};

}  // namespace qq
