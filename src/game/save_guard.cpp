#include "game/save_guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>

#include "game/game_data.h"

namespace qq {

namespace {

constexpr const char* kMsgSavingAgain = "存档恢复正常";
constexpr const char* kMsgLocked = "另一个千秋家谱正在使用这个存档文件夹，这次游戏不会存档";
constexpr const char* kLockFile = "qianqiu.lock";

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
    : writer(writeFileAtomic), dir_(std::move(dir)), notify_(notify) {}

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
  st.pending.reset();
  st.told = false;
  return true;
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
