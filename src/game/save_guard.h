// Every write of the four store files goes through here, so that a fault is told once and
// survived: the first failed write of a fault tells the player, later failures stay quiet while
// every save keeps trying, and the player is told when the stores are whole on disk again. What a
// failed write meant to store is kept, read back by the game meanwhile, and written again with the
// next save of any store, so a hall-of-fame entry or an achievement is not lost to a passing fault.
//
// A store is held while something this run could not read stands at its place (it may hold a
// clan the player lost sight of), and all of them while another copy of the game uses the folder:
// a held store is never written, and its writes count as failed ones.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/atomic_file.h"

namespace qq {

class Notifier;

enum class StoreId : std::uint8_t { Save, Events, History, Chengjiu };
inline constexpr std::size_t kStoreCount = 4;

// File names inside the user data directory.
inline constexpr const char* kSaveFile = "MYsave.dat";
inline constexpr const char* kEventFile = "MYEventData.dat";
inline constexpr const char* kHistoryFile = "MYHistory.dat";
inline constexpr const char* kChengjiuFile = "MYChengjiu.dat";
const char* storeFile(StoreId s);
// The journal of the game in progress beside its save file, named as the save and this.
inline constexpr const char* kJournalSuffix = ".journal";
inline constexpr const char* kJournalFile = "MYsave.dat.journal";

// What became of one write of a store file.
enum class SaveOutcome : std::uint8_t {
  Saved,   // written, or nothing is ever written (no data folder)
  Held,    // not written: what stands at the file's place is kept (see above)
  Failed,  // the write failed; the file keeps its old contents
  Queued,  // handed to the saves' thread, which tells a failure when it meets one
};

class SaveGuard {
 public:
  using Writer = std::function<bool(const std::filesystem::path&, std::string_view)>;

  // `dir` empty: nothing is written and every write succeeds (the simulator's --no-save).
  SaveGuard(std::filesystem::path dir, Notifier& notify);
  ~SaveGuard();
  SaveGuard(const SaveGuard&) = delete;
  SaveGuard& operator=(const SaveGuard&) = delete;

  // Claims the data folder for this copy of the game until the guard goes. When another copy has
  // it, the player is told so and nothing is ever written: false.
  bool lock();

  // Writes `bytes` as the whole store, and again every store a fault left behind. `failMsg` is
  // what the player is told when this write starts a fault. A whole save of the game in progress
  // is the base of a new journal.
  SaveOutcome write(StoreId s, std::string bytes, const char* failMsg);

  // Adds one step (saves::journalStep) of the game in progress to the journal beside its base.
  // The whole save `whole` makes is written instead when the journal has grown as large as its
  // base; when that base cannot be written, the step still goes to the journal, which may grow on
  // to a bound. The whole save is written, and a failure told, when the journal cannot take the
  // step: no base of this run on disk, a fault, a file changed by someone else, the journal at its
  // bound, or the append itself failing.
  SaveOutcome appendSave(std::string_view step, const std::function<std::string()>& whole,
                         const char* failMsg);
  // Rewrites the base when the journal holds any step, so the next start reads one file. A base
  // that cannot be written beside a whole journal is no fault: the next start reads both.
  void fold(const std::function<std::string()>& whole, const char* failMsg);
  // A base of this run is on disk, and steps may follow it in the journal.
  bool journalLive() const { return journal_.live; }
  // Bytes in the journal so far.
  std::size_t journalBytes() const { return journal_.bytes; }
  // Files written whole or appended to, and their bytes, since the guard was made.
  std::uint64_t writesMade() const { return writes_; }
  std::uint64_t bytesWritten() const { return bytes_; }

  // The bytes last meant for the store while they are not on disk: a read of the store takes
  // these, so the game never sees an older state than it wrote.
  const std::string* pending(StoreId s) const;

  // What a read of the store found: something unreadable holds it; anything else is known now.
  void noteRead(StoreId s, FileState found);
  // The reader of a held store told the player it cannot be read and saved: its writes then add
  // nothing new to tell.
  void toldHeld(StoreId s) {
    stores_[idx(s)].told = true;
    told_ = true;
  }
  bool held(StoreId s) const;

  // Some store is not on disk as the game last meant it.
  bool faulty() const;

  // Asked to stage (with `stage`) what the game holds in memory for other stores when the data
  // folder had to be made again during play: its files went with it.
  std::function<void(SaveGuard&)> onFolderMade;
  // Stages bytes for a store, to be written with the write in progress.
  void stage(StoreId s, std::string bytes);
  // Moves a file aside that the game is about to replace without having read it.
  std::function<void(StoreId)> setAside;

  // How a file is written whole, and how the journal is added to; tests put failing ones here.
  Writer writer;
  using Appender = std::function<bool(const std::filesystem::path&, std::string_view, bool fresh)>;
  Appender appender;

  // Where the base or the journal stood after it was written, to see that nobody else has replaced
  // it since.
  struct FileMark {
    std::uint64_t dev = 0, ino = 0, size = 0;
    std::int64_t mtimeNs = 0;
    bool operator==(const FileMark&) const = default;
  };

 private:
  struct State {
    std::optional<std::string> pending;
    bool checked = false;  // read or written this run: what stands there is known
    bool held = false;
    bool told = false;  // the player knows this store is not on disk as meant
  };
  struct Journal {
    bool live = false;  // the base on disk is this run's last whole save; appends may follow it
    bool made = false;  // the journal of this base was begun
    std::uint32_t baseCrc = 0;
    std::size_t baseBytes = 0;
    std::size_t foldAt = 0;  // the journal's size at which the base is written again
    std::size_t bytes = 0;
    std::uint64_t records = 0;
    FileMark base, file;
  };
  static std::size_t idx(StoreId s) { return static_cast<std::size_t>(s); }
  void makeFolder();
  bool flushOne(StoreId s);
  bool takeLock();
  void startJournal(std::string_view base);
  void dropJournal();
  // The base on disk is this run's, its journal as this run left it, and no store is behind.
  bool journalIntact() const;
  // Writes the whole save as the base of a new journal, without telling a failure.
  bool writeBase(const std::string& bytes);
  bool appendJournal(std::string_view step);

  std::filesystem::path dir_;
  Notifier& notify_;
  std::array<State, kStoreCount> stores_{};
  int lockFd_ = -1;
  bool wantLock_ = false;
  bool lockedOut_ = false;  // another copy of the game has the folder
  bool told_ = false;       // the player knows of the fault in progress
  Journal journal_;
  std::uint64_t writes_ = 0;
  std::uint64_t bytes_ = 0;
};

}  // namespace qq
