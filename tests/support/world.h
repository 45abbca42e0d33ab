// What the scenario tests share: a notifier and a platform that record what the game asked of
// them, and the whole shell headless over a fresh data directory, with a fixed seed and the real
// resource tree, driven the way a player would drive it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "core/scheduler.h"
#include "core/temp_dir.h"
#include "game/game_data.h"
#include "game/services.h"
#include "game/shell.h"
#include "game/tables.h"
#include "ui/layout.h"

namespace qq {

// Slots and end codes print as their numbers in failure messages.
inline std::ostream& operator<<(std::ostream& os, Slot s) {
  return os << "slot " << slotNumber(s);
}
inline std::ostream& operator<<(std::ostream& os, EndCode e) {
  return os << "end code " << static_cast<int>(e);
}

}  // namespace qq

namespace qq::test {

// Keeps what the player would have been told.
class RecordingNotifier : public Notifier {
 public:
  void msg(const std::string& text) override { msgs.push_back(text); }
  void danmu(const std::string& text) override { notices.push_back(text); }
  std::vector<std::string> msgs;
  std::vector<std::string> notices;
};

// Keeps what the player was told and passes it on to the shell, which shows it.
class RecordingShellNotifier : public ShellNotifier {
 public:
  void msg(const std::string& text) override {
    msgs.push_back(text);
    ShellNotifier::msg(text);
  }
  void danmu(const std::string& text) override {
    notices.push_back(text);
    ShellNotifier::danmu(text);
  }
  std::vector<std::string> msgs;
  std::vector<std::string> notices;
};

// No window: keeps the addresses it was asked to open, counts the requests to quit and keeps
// the pictures of the screen it was asked for, drawing none. A test decides whether a browser
// takes the address, turns it down at once or fails later, and whether a picture counts as
// written. The date is fixed and may be changed by a test.
class RecordingPlatform : public Platform {
 public:
  enum class Browser { Opens, Missing, FailsLater };
  Browser browser = Browser::Opens;
  LocalDate date{2024, 12, 5};
  std::vector<std::string> opened;
  int quits = 0;
  std::vector<std::filesystem::path> screens;
  bool screensSaved = true;
  bool openURL(const std::string& url) override {
    opened.push_back(url);
    return browser != Browser::Missing;
  }
  bool urlFailed() override { return browser == Browser::FailsLater; }
  void quit() override { ++quits; }
  LocalDate localDate() const override { return date; }
  bool saveScreen(const std::filesystem::path& png) override {
    screens.push_back(png);
    return screensSaved;
  }
};

// The tables of the real resource tree, read once per process.
const Tables& realTables();

// A member of the household, alive, fit and of middling looks, named 名<id>; born into the clan
// unless a surname is given.
int addMember(GameData& gd, Sex sex, int age, const std::string& family, int year);

// A store file's bytes with the trailing checksum made right again after a deliberate edit, so that
// only the edit is at fault.
std::string withCrc(std::string bytes);
// The same with the first `from` spelled `to`: how a test makes a file of an earlier format.
std::string renameKey(std::string bytes, const std::string& from, const std::string& to);

// The real tables, layouts and pages over a seeded chance, silent audio and a virtual clock.
struct World {
  // `tables` may be edited by a test before the game starts. Without `saving` nothing is read or
  // written, which keeps tests that open many pages quick.
  explicit World(std::uint64_t seed = 11, Tables tables = realTables(), bool saving = true);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current page, throwing when there is none (during a fade).
  Page& page();
  // The `n`-th control named `name` of the topmost overlay that has one, else of the page shown
  // on top; nullptr when there is none.
  ui::Control* find(const std::string& name, int n = 0);
  // The same, throwing when there is none.
  ui::Control& get(const std::string& name, int n = 0);
  const std::string& text(const std::string& name) { return get(name).text; }
  bool shown(const std::string& name) { return get(name).visible; }
  // The text of the message box on top, or "" when none is open.
  std::string message();

  // Clicks the control as the window would, then lets what is due now run; false when the click
  // would not reach it (none, hidden, disabled, paused, fading).
  bool press(const std::string& name, int n = 0);
  // Moves the clock on by `seconds` in frames of 1/32 s.
  void advance(double seconds);
  // Moves the clock on until the page of `slot` is alive, at most `seconds`.
  bool until(Slot slot, double seconds = 5);
  // Clicks through the open talk; false when none was open or it would not close.
  bool closeTalk();
  // Opens a page of the chain over the current one, the way the page before it does.
  void open(Slot slot);
  // The same, throwing unless that page is the one shown afterwards (none that sends the player
  // on at once).
  void visit(Slot slot);

  TempDir dir{"qq-test-"};
  Random rng;
  Tables tables;
  RecordingShellNotifier notifier;
  GameData gd;
  SilentAudio audio;
  RecordingPlatform platform;
  ui::Layouts layouts;
  Scheduler sched;
  MainGame shell;

 private:
  std::pair<ScreenObject*, ui::Control*> locate(const std::string& name, int n);
};

}  // namespace qq::test
