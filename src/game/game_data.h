// The one game-state object: the family record with every person, the values that live only for a
// run, the event targets of the game, the hall of fame and the achievements, and the services every
// rule uses (persons, chronicle lines, items, chance, member selection, saving).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/atomic_file.h"
#include "core/job_thread.h"
#include "core/random.h"
#include "game/achievements.h"
#include "game/family.h"
#include "game/fast_forward.h"
#include "game/names.h"
#include "game/save_guard.h"
#include "game/tables.h"

namespace qq {

// What the state object needs from the shell: a message box and a floating notice.
class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void msg(const std::string& text) = 0;
  virtual void danmu(const std::string& text) = 0;
};

struct HallEntry {
  std::string show = "虚位以待";
  std::string name;
  int last = 0;
  int year = 0;
  int generations = 0;
  std::string rank = "平民";
  std::string identity = "平民";
  int spnpc = 0;
  int faming = 0;
  std::string clanid;  // the clan's mark (FamilyRecord::clanid); empty in placeholders
  bool operator==(const HallEntry&) const = default;
};

template <class H, class V>
void visitFields(H& h, V&& v) requires std::is_same_v<std::remove_const_t<H>, HallEntry> {
  v("show", h.show);
  v("name", h.name);
  v("last", h.last);
  v("year", h.year);
  v("generations", h.generations);
  v("rank", h.rank);
  v("identity", h.identity);
  v("spnpc", h.spnpc);
  v("faming", h.faming);
  v("clanid", h.clanid);
}

struct EventTargets {
  TargetTable MYTargetData, MYTargetData_wang, MYTargetData_child;
  bool operator==(const EventTargets&) const = default;
};

// File names inside the user data directory.
inline constexpr const char* kSaveFile = "MYsave.dat";
inline constexpr const char* kEventFile = "MYEventData.dat";
inline constexpr const char* kHistoryFile = "MYHistory.dat";
inline constexpr const char* kChengjiuFile = "MYChengjiu.dat";
inline constexpr const char* kExportFile = "MYHistory.txt";
// Beside the hall of fame: the closing save of each clan on it, as <clanid>.dat, for replays.
inline constexpr const char* kReplayDir = "replays";

class GameData {
 public:
  // `dataDir` empty means nothing is ever written or read (the simulator's --no-save).
  GameData(Random& rng, const Tables& tables, std::filesystem::path dataDir, Notifier& notify);

  // --- the family record and the run values
  FamilyRecord FamilyData = FamilyRecord::startValues();
  EventTargets events;
  std::array<HallEntry, 10> history;
  Chengjiu chengjiu{};
  std::pair<int, int> dream_value = {0, 0};
  bool is_jump = false;
  FastForward fastForward;  // the pace of auto mode and what ends a fast one; for the run
  int yindao = 0;
  int time = 0;

  const Tables& tables() const { return tables_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  Notifier& notifier() { return notify_; }
  // Waits for the save in flight, so the guard is the main thread's to read and use.
  SaveGuard& saveGuard() {
    disk_.wait();
    return guard_;
  }

  Person& npc(int id) { return FamilyData.NPCData.at(static_cast<std::size_t>(id)); }
  const Person& npc(int id) const { return FamilyData.NPCData.at(static_cast<std::size_t>(id)); }
  bool exists(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < FamilyData.NPCData.size();
  }

  // --- services
  int create_npc(const std::string& Familyname, Sex sex, bool is_family);
  // A chronicle line: the text exactly as the rule writes it, and beside it what it tells of and
  // the persons it names.
  void create_record(const std::string& txt, LineKind kind, std::vector<int> persons);
  const std::string& LoadRecord(int id) const {
    return FamilyData.record.at(static_cast<std::size_t>(id));
  }
  void AddItem(int id);
  void DelItem(int id);
  int random(int num1, int num2) { return rng_.random(num1, num2); }
  Random& rng() { return rng_; }
  std::vector<int> choiceNPCList(int type) const;
  void _init_Game();

  // --- names
  Family FamilyNames;  // the surname pool
  NPCName NPCNameData;
  std::optional<std::string> randName(Sex sex, bool is_family, int father);
  std::string randName2(Sex sex);
  bool repeatName(const std::string& newname) const;
  void NewName(int npcid);
  // Every given name is written through here so the used-name index stays whole.
  void setName(int npcid, const std::string& name);
  void rebuildNameIndex();

  // --- portraits
  std::array<int, 10> CreateFace(Stage age, Looks type, Sex sex);

  // --- files
  // The save operations tell the player of a failure themselves, once per fault (see SaveGuard);
  // the outcome is for callers that follow the state of saving across steps.
  SaveOutcome _savedata();
  // The record changed: it is saved once, when the step that changed it ends, however many rules
  // of that step asked (a year step used to write the whole record twice).
  void requestSave() { saveWanted_ = true; }
  // The end of a player step (the shell calls it after every input): the step's one save, when
  // anything asked for it.
  void finishStep() {
    if (saveWanted_) _savedata();
  }
  bool saveWanted() const { return saveWanted_; }
  // The game in progress in one file again, when steps were added to its journal: at the end of a
  // run, so that the next start reads the base alone.
  void foldSave();
  // The saves of the game in progress are written and flushed by a thread of their own, so that no
  // frame waits for the disk (the window), or at once (the simulator and the tests). A step is on
  // disk before the next one is saved, before any store is read or written, and before foldSave.
  void writeInBackground(bool on);
  // Tells the player what the saves' thread found (a fault, the stores whole again); the shell
  // calls it every frame. Without the thread, everything is told at once.
  void deliverSaveNews();
  void _loaddata();
  SaveOutcome SaveEventData();
  void LoadEventData();
  SaveOutcome SaveHistory();
  void LoadHistory();
  // Enters the finished clan once: a clan whose mark the list holds already is not entered again.
  SaveOutcome AddHistory();
  // Whether the stored hall of fame holds the clan of the family record (read quietly; an older
  // save without a mark is never found).
  bool inHallOfFame();
  // Where the closing save of a clan of the hall of fame is kept (kReplayDir); empty without a
  // data folder or a mark.
  std::filesystem::path replayOf(const HallEntry& e) const;
  void AddChengjiu(const std::string& id, const std::string& msg);
  // Reads the stored achievements; the first read of a recorded run is logged for its replay.
  void LoadChengjiu();
  bool chengjiuSet(const std::string& id) const;
  // True while a store is not written because something unreadable stands at its place: it stays
  // held until that thing is gone or becomes a readable file (which is then moved aside first).
  bool held(StoreId s) {
    disk_.wait();
    return guard_.held(s);
  }
  // True once for a person the loaded save held without "state": the record is repaired now and
  // the caller saves it.
  bool repairState(int id);

  // The event table drawn for a new game: a fresh copy of the data table with new targets.
  TargetTable openData(const TargetTable& table);

  // --- the clan's replay record (the record's "seed", "draws", "saves" and "inputs")
  // A clan being founded: its own stream from a seed drawn now (or `nextSeed`), its inputs
  // recorded from here on. `clock` is the virtual time of the press that began it.
  void beginClan(double clock);
  // A saved clan continued: its stream where that save left it, its inputs going on after a mark.
  // A clan saved before inputs were kept goes on unrecorded.
  void resumeClan(double clock);
  bool recording() const { return recording_; }
  void logAdvance(double seconds);
  void logPress(int layer, int slot, int nth, int control);
  // The mode and pace auto mode has right now: a clan begun or continued in a run that had them
  // set plays on with them.
  void logPace();
  // The rules tell a fast-forward what happened (fast_forward.h).
  void happened(Happening h) { fastForward.seen |= bitOf(h); }
  // Any other input, as its InputTag entry.
  void logInput(std::vector<std::int64_t> entry) {
    if (recording_) FamilyData.inputs.push_back(std::move(entry));
  }
  // The next clan founded takes this seed instead of drawing one (a replay).
  std::optional<std::uint64_t> nextSeed;
  // Runs after every save of the record has set its draw count and number, written or not.
  std::function<void(const GameData&)> onSave;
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
  // What keeps the closing save of the clan of the record in kReplayDir, given its bytes, and
  // removes the copies of clans no longer on the hall of fame; none when the clan is not on it.
  // It holds the list as it is now, so the saves' thread can run it.
  std::function<void(const std::string&)> replayKeeper() const;
  static void moveAside(const std::filesystem::path& from);
  void setAsideDamagedEvents();
  void readChengjiu();
  // Tells the player once, after a load, how many impossible values it put right.
  void tellRepaired(int repaired) const;

  Random& rng_;
  const Tables& tables_;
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
  std::unordered_map<std::string, int> usedNames_;
  std::vector<int> stateless_;  // persons of the loaded save still waiting for their "state"
  bool recording_ = false;
  bool achievementsLogged_ = false;  // this run's first look at the achievements is in the inputs
  bool saveWanted_ = false;
  FamilyRecord onDisk_;  // the record as the save files hold it, which the next step is told from
  JobThread disk_;       // last: it finishes the save in flight before anything it uses goes
  std::array<std::optional<std::string>, 4> preloaded_;  // by StoreId
};

}  // namespace qq
