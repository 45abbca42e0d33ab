#include "game/clan_files.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "game/saves.h"

namespace qq {

namespace {
constexpr const char* kMsgSaveFailed = "存档出错";
constexpr const char* kMsgEventsFailed = "记录出错";
constexpr const char* kMsgNoEvents = "还未生成任何事件";
constexpr const char* kMsgNoHistory = "还没有任何家族历史，快去创造历史吧";
}  // namespace

ClanFiles::ClanFiles(std::filesystem::path dataDir, Notifier& notify)
    : dataDir_(std::move(dataDir)), notify_(notify), news_(notify), guard_(dataDir_, news_) {
  guard_.setAside = [this](StoreId s) { setAside(s, ""); };
}

void ClanFiles::restoreFrom(const EventTargets& events, const Chengjiu& flags) {
  guard_.onFolderMade = [&events, &flags](SaveGuard& g) {
    if (!events.MYTargetData.empty() || !events.MYTargetData_wang.empty() ||
        !events.MYTargetData_child.empty())
      g.stage(StoreId::Events, saves::encodeEvents(events));
    g.stage(StoreId::Chengjiu, saves::encodeChengjiu(flags));
  };
}

FileRead ClanFiles::readStore(StoreId s) {
  disk_.wait();
  deliverSaveNews();
  if (std::optional<std::string>& pre = preloaded_[static_cast<std::size_t>(s)]) {
    FileRead r;
    r.state = FileState::Read;
    r.bytes = std::move(*pre);
    pre.reset();
    return r;
  }
  if (dataDir_.empty()) return {};
  if (const std::string* mine = guard_.pending(s)) return {FileState::Read, *mine, 0};
  FileRead r = readRegularFile(dataDir_ / storeFile(s));
  guard_.noteRead(s, r.state);
  return r;
}

SaveOutcome ClanFiles::writeStore(StoreId s, std::string bytes, const char* failMsg) {
  disk_.wait();
  const SaveOutcome out = guard_.write(s, std::move(bytes), failMsg);
  deliverSaveNews();
  return out;
}

void ClanFiles::moveAside(const std::filesystem::path& from) {
  // An earlier bad file keeps its place; the new one takes the next free name.
  std::filesystem::path to = from.string() + ".bad";
  std::error_code ec;
  for (int i = 2; std::filesystem::exists(to, ec) && i < 100; ++i)
    to = fmt::format("{}.bad.{}", from.string(), i);
  std::filesystem::rename(from, to, ec);
}

void ClanFiles::setAside(StoreId s, const std::string& badMsg) const {
  if (!badMsg.empty()) notify_.msg(badMsg);
  if (dataDir_.empty()) return;
  moveAside(dataDir_ / storeFile(s));
  // The journal goes with its base: it means nothing without it.
  std::error_code ec;
  if (s == StoreId::Save && std::filesystem::exists(dataDir_ / kJournalFile, ec))
    moveAside(dataDir_ / kJournalFile);
}

void ClanFiles::setAsideDamagedEvents() {
  const FileRead r = readStore(StoreId::Events);
  EventTargets scratch;
  if (r.state == FileState::Read && !saves::decodeEvents(r.bytes, scratch))
    setAside(StoreId::Events, "");
}

SaveOutcome ClanFiles::writeSave(const FamilyRecord& record, const HallOfFame& hall) {
  if (dataDir_.empty()) return SaveOutcome::Saved;
  // The step before is on disk before this one is taken; the files then hold `onDisk_` and the
  // saves' thread touches it only while it writes this step.
  disk_.wait();
  deliverSaveNews();
  // The save that closes an ended clan (the end page clears its name once the clan is in the hall
  // of fame) is the one a replay plays up to.
  std::function<void(const std::string&)> keep;
  if (record.ended() && record.savename.empty()) keep = replayKeeper(hall, record.clanid);
  auto outcome = std::make_shared<SaveOutcome>(SaveOutcome::Queued);
  if (!guard_.journalLive()) {
    // No base of this run on disk: the step is the whole record.
    onDisk_ = record;
    disk_.run([this, outcome, keep] {
      const std::string bytes = saves::encodeSave(onDisk_);
      *outcome = guard_.write(StoreId::Save, bytes, kMsgSaveFailed);
      if (keep && *outcome == SaveOutcome::Saved) keep(bytes);
    });
  } else {
    disk_.run([this, outcome, keep, step = saves::journalStep(onDisk_, record)] {
      *outcome = guard_.appendSave(
          step, [this] { return saves::encodeSave(onDisk_); }, kMsgSaveFailed);
      if (keep && *outcome == SaveOutcome::Saved) keep(saves::encodeSave(onDisk_));
    });
  }
  return disk_.inBackground() ? SaveOutcome::Queued : *outcome;
}

void ClanFiles::foldSave() {
  disk_.wait();
  guard_.fold([this] { return saves::encodeSave(onDisk_); }, kMsgSaveFailed);
  deliverSaveNews();
}

void ClanFiles::writeInBackground(bool on) {
  disk_.wait();
  deliverSaveNews();
  news_.hold(on);
  disk_.runInBackground(on);
}

void ClanFiles::deliverSaveNews() {
  news_.deliver();
}

void ClanFiles::SaveNews::msg(const std::string& text) {
  if (!holding_) return to_.msg(text);
  std::lock_guard lock(mutex_);
  held_.push_back(text);
}

void ClanFiles::SaveNews::danmu(const std::string& text) {
  to_.danmu(text);
}

void ClanFiles::SaveNews::deliver() {
  std::vector<std::string> told;
  {
    std::lock_guard lock(mutex_);
    told.swap(held_);
  }
  for (const std::string& t : told) to_.msg(t);
}

std::filesystem::path ClanFiles::replayOf(const HallEntry& e) const {
  if (dataDir_.empty() || e.clanid.empty()) return {};
  return dataDir_ / kReplayDir / (e.clanid + ".dat");
}

std::function<void(const std::string&)> ClanFiles::replayKeeper(const HallOfFame& hall,
                                                                const std::string& mark) const {
  std::vector<std::string> listed;
  for (const HallEntry& h : hall)
    if (!h.clanid.empty()) listed.push_back(h.clanid);
  if (std::find(listed.begin(), listed.end(), mark) == listed.end()) return {};
  return [dir = dataDir_ / kReplayDir, mark = mark, listed](const std::string& bytes) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A replay that cannot be written costs only the chance to watch that clan again.
    writeFileAtomic(dir / (mark + ".dat"), bytes);
    // Clans that fell off the list take their replays with them, so the folder stays as small.
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
      if (entry.path().extension() == ".dat" &&
          std::find(listed.begin(), listed.end(), entry.path().stem().string()) == listed.end())
        stale.push_back(entry.path());
    for (const auto& p : stale) std::filesystem::remove(p, ec);
  };
}

std::optional<int> ClanFiles::readSave(FamilyRecord& record, std::vector<int>& stateless) {
  disk_.wait();
  const bool wasHeld = guard_.held(StoreId::Save);
  const bool fromDisk = !dataDir_.empty() && !preloaded_[static_cast<std::size_t>(StoreId::Save)] &&
                        !guard_.pending(StoreId::Save);
  const FileRead r = readStore(StoreId::Save);
  // A damaged or unreadable game is told, unlike a missing one: the player would otherwise find it
  // gone. The title reads it when it opens and again when the player starts: told once.
  if (r.state == FileState::Unreadable) {
    guard_.toldHeld(StoreId::Save);
    if (!wasHeld) notify_.msg(kMsgSaveFailed);
    return std::nullopt;
  }
  if (r.state == FileState::Missing) return std::nullopt;
  // The journal belongs to the base on disk; bytes the game kept back from a failed write are
  // its whole record already.
  const FileRead journal = fromDisk ? readRegularFile(dataDir_ / kJournalFile) : FileRead{};
  int repaired = 0;
  saves::JournalRead read;
  if (!saves::decodeSaveFiles(r.bytes, journal.bytes, record, &read, &stateless, &repaired)) {
    setAside(StoreId::Save, kMsgSaveFailed);
    return std::nullopt;
  }
  // A journal that breaks off before its end lost steps the player saw saved: told, and kept
  // aside for a look. A torn last step is the one a stop cut short, which was never saved.
  if (read.state == saves::JournalState::Damaged || journal.state == FileState::Unreadable) {
    notify_.msg(kMsgSaveFailed);
    moveAside(dataDir_ / kJournalFile);
  }
  return repaired;
}

void ClanFiles::tellRepaired(int repaired) const {
  if (repaired > 0) notify_.msg(fmt::format("存档中有{}处数值不合常理，已修正后继续", repaired));
}

SaveOutcome ClanFiles::writeEvents(const EventTargets& events) {
  return writeStore(StoreId::Events, saves::encodeEvents(events), kMsgEventsFailed);
}

void ClanFiles::readEvents(EventTargets& events) {
  const FileRead r = readStore(StoreId::Events);
  if (r.state != FileState::Read) return notify_.msg(kMsgNoEvents);
  int repaired = 0;
  if (!saves::decodeEvents(r.bytes, events, &repaired))
    return setAside(StoreId::Events, kMsgNoEvents);
  tellRepaired(repaired);
}

SaveOutcome ClanFiles::writeHistory(const HallOfFame& hall) {
  return writeStore(StoreId::History, saves::encodeHistory(hall), kMsgSaveFailed);
}

void ClanFiles::readHistory(HallOfFame& hall) {
  const FileRead r = readStore(StoreId::History);
  if (r.state != FileState::Read) return notify_.msg(kMsgNoHistory);
  if (!saves::decodeHistory(r.bytes, hall)) setAside(StoreId::History, kMsgNoHistory);
}

bool ClanFiles::inHallOfFame(const std::string& clanid) {
  if (clanid.empty()) return false;
  const FileRead r = readStore(StoreId::History);
  HallOfFame stored;
  if (r.state != FileState::Read || !saves::decodeHistory(r.bytes, stored)) return false;
  return std::any_of(stored.begin(), stored.end(),
                     [&](const HallEntry& e) { return e.clanid == clanid; });
}

SaveOutcome ClanFiles::enterHall(HallOfFame& hall, HallEntry entry) {
  // The stored list comes first, so entries of earlier runs are kept even when the hall of fame
  // was never opened in this one. An unreadable list is held, and the save below says so.
  if (const FileRead r = readStore(StoreId::History);
      r.state == FileState::Read && !saves::decodeHistory(r.bytes, hall))
    setAside(StoreId::History, kMsgSaveFailed);
  const bool entered = !entry.clanid.empty() &&
                       std::any_of(hall.begin(), hall.end(),
                                   [&](const HallEntry& h) { return h.clanid == entry.clanid; });
  if (entered) return writeHistory(hall);
  hall.back() = std::move(entry);
  std::stable_sort(hall.begin(), hall.end(),
                   [](const HallEntry& a, const HallEntry& b) { return a.last > b.last; });
  return writeHistory(hall);
}

SaveOutcome ClanFiles::writeChengjiu(const Chengjiu& flags) {
  return writeStore(StoreId::Chengjiu, saves::encodeChengjiu(flags), kMsgSaveFailed);
}

void ClanFiles::readChengjiu(Chengjiu& flags) {
  disk_.wait();
  const bool wasHeld = guard_.held(StoreId::Chengjiu);
  const FileRead r = readStore(StoreId::Chengjiu);
  // Flags that are there but cannot be read are kept, not replaced by a file of all false. Every
  // year opening reads them: told when first found so, not every year.
  if (r.state == FileState::Unreadable) {
    guard_.toldHeld(StoreId::Chengjiu);
    if (!wasHeld) notify_.msg(kMsgSaveFailed);
    return;
  }
  if (r.state == FileState::Read) {
    if (saves::decodeChengjiu(r.bytes, flags)) return;
    // Told once; the flags held in memory then start a new file in its place.
    setAside(StoreId::Chengjiu, kMsgSaveFailed);
    writeChengjiu(flags);
    return;
  }
  writeChengjiu(flags);
}

}  // namespace qq
