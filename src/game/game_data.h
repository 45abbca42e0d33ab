// The one game-state object: the family record with every person, the values that live only for a
// run, the event targets of the game, the hall of fame and the achievements, and the services every
// rule uses (persons, chronicle lines, items, chance, names, member selection). The files that hold
// the state are its ClanFiles (clan_files.h); a rule asks for the record to be saved, and the step
// that ran it saves it once when it ends.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/random.h"
#include "game/achievements.h"
#include "game/clan_files.h"
#include "game/family.h"
#include "game/fast_forward.h"
#include "game/life_talent.h"
#include "game/names.h"
#include "game/notifier.h"
#include "game/stored_state.h"
#include "game/tables.h"

namespace qq {

class GameData {
 public:
  // `dataDir`, the folder of its files, empty means nothing is ever written or read (the
  // simulator's --no-save).
  GameData(Random& rng, const Tables& tables, std::filesystem::path dataDir, Notifier& notify);

  // --- the family record and the run values
  FamilyRecord FamilyData = FamilyRecord::startValues();
  EventTargets events;
  HallOfFame history;
  Chengjiu chengjiu{};
  std::pair<int, int> dream_value = {0, 0};
  bool is_jump = false;
  FastForward fastForward;  // the pace of auto mode and what ends a fast one; for the run
  int yindao = 0;
  int time = 0;

  const Tables& tables() const { return tables_; }
  const Legends& legends() const { return legends_; }
  Notifier& notifier() { return notify_; }
  ClanFiles& files() { return files_; }
  const ClanFiles& files() const { return files_; }

  // Every caller names a person of the record (exists(id) holds for it). The rules of a year look
  // members up many times a turn, so only the builds with assertions check that here. The
  // non-const npc hands the person out for change, for the step's save to compare (PersonStore):
  // what only reads asks a const GameData.
  Person& npc(int id) { return FamilyData.NPCData[checkedIndex(id)]; }
  const Person& npc(int id) const { return FamilyData.NPCData[checkedIndex(id)]; }
  bool exists(int id) const {
    return id >= 0 && static_cast<std::size_t>(id) < FamilyData.NPCData.size();
  }

  // --- services
  int create_npc(const std::string& Familyname, Sex sex, bool is_family);
  // A chronicle line: the text exactly as the rule writes it, and beside it what it tells of and
  // the persons it names. The stored line is the year and the text, added to the chronicle's one
  // buffer: a long clan keeps tens of thousands of them.
  void create_record(std::string_view txt, LineKind kind, LinePersons persons);
  // The same line of a text in parts, one after the other.
  void create_record(std::span<const std::string_view> parts, LineKind kind, LinePersons persons);
  std::string_view LoadRecord(int id) const {
    return FamilyData.record.at(static_cast<std::size_t>(id));
  }
  void AddItem(int id);
  void DelItem(int id);
  int random(int num1, int num2) { return rng_.random(num1, num2); }
  Random& rng() { return rng_; }
  std::vector<int> choiceNPCList(int type) const;
  // The household as choiceNPCList(1) lists it, without a copy: good until the household is asked
  // about again, so a loop over it must not ask (nor call choiceNPCList) in between.
  const std::vector<int>& members() const { return FamilyData.index.members(FamilyData.NPCData); }
  int memberCount() const { return static_cast<int>(members().size()); }
  void _init_Game();

  // --- names
  SurnamePool FamilyNames;
  GivenNamePools NPCNameData;
  std::optional<std::string> randName(Sex sex, bool is_family, int father);
  std::string randName2(Sex sex);
  bool repeatName(const std::string& newname) const;
  void NewName(int npcid);
  // Every given name is written through here so the used-name index stays whole.
  void setName(int npcid, const std::string& name);
  void rebuildNameIndex();

  // --- portraits
  FaceParts CreateFace(Stage age, Looks type, Sex sex);

  // --- saving
  // The record's save: its draw count and number set, then written by the files. It tells the
  // player of a failure itself, once per fault (see SaveGuard); the outcome is for callers that
  // follow the state of saving across steps.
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
  // The game in progress read into the record, as it stands after the step in progress is saved;
  // items the table no longer holds are dropped.
  void _loaddata();
  // Enters the finished clan in the hall of fame once (ClanFiles::enterHall).
  SaveOutcome AddHistory();
  void AddChengjiu(const std::string& id, const std::string& msg);
  // Reads the stored achievements; the first read of a recorded run is logged for its replay.
  void LoadChengjiu();
  bool chengjiuSet(const std::string& id) const;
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
    if (recording_) FamilyData.inputs.push_back(InputEntry(entry.begin(), entry.end()));
  }
  // The next clan founded takes this seed instead of drawing one (a replay).
  std::optional<std::uint64_t> nextSeed;
  // Runs after every save of the record has set its draw count and number, written or not.
  std::function<void(const GameData&)> onSave;

 private:
  std::size_t checkedIndex(int id) const {
#ifndef NDEBUG
    if (!exists(id)) throw std::out_of_range("no person " + std::to_string(id));
#endif
    return static_cast<std::size_t>(id);
  }

  Random& rng_;
  const Tables& tables_;
  Legends legends_{tables_};
  Notifier& notify_;
  std::unordered_map<std::string, int> usedNames_;
  std::vector<int> stateless_;  // persons of the loaded save still waiting for their "state"
  bool recording_ = false;
  bool achievementsLogged_ = false;  // this run's first look at the achievements is in the inputs
  bool saveWanted_ = false;
  ClanFiles files_;  // last: its saves' thread reads the targets and the achievements above
};

}  // namespace qq
