#include "game/save_guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <sys/stat.h>

#include <algorithm>

#include "game/notifier.h"
#include "game/saves.h"

namespace qq {

namespace {

constexpr const char* kMsgSavingAgain = "存档恢复正常";
constexpr const char* kMsgLocked = "另一个千秋家谱正在使用这个存档文件夹，这次游戏不会存档";
constexpr const char* kLockFile = "qianqiu.lock";

// The journal is folded into a new base once it would outgrow its base (and no sooner than this):
// beyond that, loading it costs more than writing the base again.
constexpr std::size_t kLeastJournal = 64 << 10;
std::size_t foldSpan(std::size_t baseBytes) {
  return std::max(kLeastJournal, baseBytes);
}
// However often the base cannot be written, the journal stays well within what a start reads.
constexpr std::size_t kMostJournal = kMaxReadBytes / 2;

}  // namespace

const char* storeFile(StoreId s) {
  switch (s) {
    case StoreId::Save:
      return kSaveFile;
    case StoreId::Events:
      return kEventFile;
    case StoreId::History:
      return kHistoryFile;
    case StoreId::Chengjiu:
      return kChengjiuFile;
  }
  return kSaveFile;
}

SaveGuard::SaveGuard(std::filesystem::path dir, Notifier& notify)
    : writer(writeFileAtomic), appender(appendFileDurably), dir_(std::move(dir)), notify_(notify) {}

SaveGuard::~SaveGuard() {
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool SaveGuard::takeLock() {
  if (lockFd_ >= 0) ::close(lockFd_);
  // Read only: the lock needs no more, and a file open for writing would keep the folder's file
  // system from being made read-only while the game runs.
  lockFd_ = ::open((dir_ / kLockFile).c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
  // A folder the lock file cannot be made in cannot take saves either; its writes tell that.
  if (lockFd_ < 0) return true;
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) == 0) return true;
  ::close(lockFd_);
  lockFd_ = -1;
  lockedOut_ = true;
  for (State& st : stores_) st.pending.reset();
  notify_.msg(kMsgLocked);
  return false;
}

bool SaveGuard::lock() {
  if (dir_.empty()) return true;
  wantLock_ = true;
  return takeLock();
}

bool SaveGuard::held(StoreId s) const {
  return lockedOut_ || stores_[idx(s)].held;
}

void SaveGuard::noteRead(StoreId s, FileState found) {
  State& st = stores_[idx(s)];
  st.checked = true;
  st.held = found == FileState::Unreadable;
}

const std::string* SaveGuard::pending(StoreId s) const {
  const auto& p = stores_[idx(s)].pending;
  return p ? &*p : nullptr;
}

bool SaveGuard::faulty() const {
  return std::any_of(stores_.begin(), stores_.end(),
                     [](const State& st) { return st.pending.has_value(); });
}

void SaveGuard::stage(StoreId s, std::string bytes) {
  if (!lockedOut_) stores_[idx(s)].pending = std::move(bytes);
}

void SaveGuard::makeFolder() {
  std::error_code ec;
  if (std::filesystem::is_directory(dir_, ec)) return;
  if (!std::filesystem::create_directories(dir_, ec)) return;
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
  // Nothing stands in the new folder, and the files the game read are gone with the old one.
  for (State& st : stores_) st.checked = true, st.held = false;
  if (wantLock_ && !takeLock()) return;
  if (onFolderMade) onFolderMade(*this);
}

bool SaveGuard::flushOne(StoreId s) {
  State& st = stores_[idx(s)];
  const std::filesystem::path path = dir_ / storeFile(s);
  // What stands there is looked at before the first write of a run and again while held: a file
  // this run could not read may hold a clan, and a rename would replace it unseen.
  if (!st.checked || st.held) {
    const FileState now = probeFile(path);
    if (now == FileState::Unreadable) {
      st.checked = st.held = true;
      return false;
    }
    if (st.held && now == FileState::Read && setAside) setAside(s);
    st.checked = true;
    st.held = false;
  }
  if (!writer(path, *st.pending)) return false;
  ++writes_;
  bytes_ += st.pending->size();
  if (s == StoreId::Save) startJournal(*st.pending);
  st.pending.reset();
  st.told = false;
  return true;
}

namespace {

SaveGuard::FileMark markOf(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::uint64_t>(st.st_size),
          std::int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec};
}

bool markPath(const std::filesystem::path& p, SaveGuard::FileMark& out) {
  struct stat st {};
  if (::stat(p.c_str(), &st) != 0) return false;
  out = markOf(st);
  return true;
}

}  // namespace

void SaveGuard::startJournal(std::string_view base) {
  dropJournal();
  // The journal of the base just replaced names that base, so a stop before this removal leaves
  // nothing that would be read.
  ::unlink((dir_ / kJournalFile).c_str());
  if (!markPath(dir_ / storeFile(StoreId::Save), journal_.base)) return;
  journal_.live = true;
  journal_.baseCrc = saves::baseCrcOf(base);
  journal_.baseBytes = base.size();
  journal_.foldAt = foldSpan(base.size());
}

void SaveGuard::dropJournal() {
  journal_ = Journal{};
}

bool SaveGuard::journalIntact() const {
  if (!journal_.live || faulty()) return false;
  FileMark now;
  if (!markPath(dir_ / storeFile(StoreId::Save), now) || !(now == journal_.base)) return false;
  if (!journal_.made) return true;
  return markPath(dir_ / kJournalFile, now) && now == journal_.file;
}

bool SaveGuard::appendJournal(std::string_view step) {
  Journal& j = journal_;
  std::string out = j.made ? std::string() : saves::journalHeader(j.baseCrc);
  out += saves::journalRecord(j.records + 1, step);
  const std::filesystem::path path = dir_ / kJournalFile;
  if (!appender(path, out, !j.made)) return false;
  j.made = true;
  if (!markPath(path, j.file)) return false;
  j.bytes += out.size();
  ++j.records;
  ++writes_;
  bytes_ += out.size();
  return true;
}

bool SaveGuard::writeBase(const std::string& bytes) {
  if (!writer(dir_ / storeFile(StoreId::Save), bytes)) return false;
  ++writes_;
  bytes_ += bytes.size();
  startJournal(bytes);
  return true;
}

SaveOutcome SaveGuard::appendSave(std::string_view step, const std::function<std::string()>& whole,
                                  const char* failMsg) {
  if (dir_.empty()) return SaveOutcome::Saved;
  if (lockedOut_) return SaveOutcome::Held;
  std::optional<std::string> bytes;
  if (journalIntact()) {
    const std::size_t n = step.size() + 64;
    if (journal_.bytes + n > journal_.foldAt) {
      bytes = whole();
      if (writeBase(*bytes)) return SaveOutcome::Saved;
      // The new base did not fit beside the old one and its journal (a disk nearly full): the
      // step still goes to the journal, which holds the clan as well, and the base is tried
      // again when the journal has grown by a quarter of that. Nothing was lost, so nothing is
      // told.
      journal_.foldAt = journal_.bytes + foldSpan(journal_.baseBytes) / 4;
    }
    if (journal_.bytes + n <= kMostJournal && appendJournal(step)) return SaveOutcome::Saved;
  }
  // Whatever a failed append left on disk is cut off by the base written now.
  dropJournal();
  return write(StoreId::Save, bytes ? std::move(*bytes) : whole(), failMsg);
}

void SaveGuard::fold(const std::function<std::string()>& whole, const char* failMsg) {
  if (journal_.records == 0) return;
  // A journal still whole beside its base holds the clan: a base that cannot be written now
  // leaves it to be read with its journal, and is no fault.
  if (journalIntact()) {
    writeBase(whole());
    return;
  }
  write(StoreId::Save, whole(), failMsg);
}

SaveOutcome SaveGuard::write(StoreId s, std::string bytes, const char* failMsg) {
  if (dir_.empty()) return SaveOutcome::Saved;
  // Told once, when the folder was found taken.
  if (lockedOut_) return SaveOutcome::Held;
  stage(s, std::move(bytes));
  makeFolder();
  for (std::size_t i = 0; i < kStoreCount; ++i)
    if (stores_[i].pending) flushOne(static_cast<StoreId>(i));
  // One message per fault: a store newly behind tells it unless the fault is told already.
  bool untold = false;
  for (State& st : stores_) {
    if (!st.pending) continue;
    untold = untold || !st.told;
    st.told = true;
  }
  if (untold && !told_) notify_.msg(failMsg);
  told_ = told_ || untold;
  // The fault is over when every store is on disk as meant and nothing unreadable holds one any
  // more: a store held by what a read found (and told then) ends its fault with a later read that
  // finds the place clear, though nothing of it was waiting to be written.
  const bool anyHeld =
      std::any_of(stores_.begin(), stores_.end(), [](const State& st) { return st.held; });
  if (told_ && !faulty() && !anyHeld) {
    notify_.msg(kMsgSavingAgain);
    told_ = false;
  }
  if (!stores_[idx(s)].pending) return SaveOutcome::Saved;
  return held(s) ? SaveOutcome::Held : SaveOutcome::Failed;
}

}  // namespace qq
