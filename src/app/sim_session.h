// One headless game: the state object, the shell and its services, wired as the program wires
// them, with a seeded chance and a virtual clock. The simulator, its tests and the benchmarks
// build their games from this.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/random.h"
#include "core/scheduler.h"
#include "game/game_data.h"
#include "game/services.h"
#include "game/shell.h"
#include "game/tables.h"
#include "ui/layout.h"

namespace qq::sim {

// The resource tree: `--res` when given, else $QQ_RES, else the build's own tree.
std::filesystem::path resourceDir(const std::string& fromArgs);

// A platform with no browser, no window and a fixed date. Pictures of the screen are drawn
// offscreen from `res` once it knows its `shell`.
class FakePlatform : public Platform {
 public:
  bool quitAsked = false;
  std::string lastURL;
  MainGame* shell = nullptr;
  std::filesystem::path res;
  bool openURL(const std::string& url) override {
    lastURL = url;
    return false;
  }
  void quit() override { quitAsked = true; }
  LocalDate localDate() const override { return {}; }
  bool saveScreen(const std::filesystem::path& png) override;
  // There is no window to watch a clan in; the save asked for is kept for the tests.
  std::filesystem::path watched;
  bool watch(const std::filesystem::path& save) override {
    watched = save;
    return false;
  }
};

// What every game of a process shares: the tables and the parsed layouts.
struct Assets {
  explicit Assets(const std::filesystem::path& resDir);
  std::filesystem::path res;
  Tables tables;
  ui::Layouts layouts;
};

struct Session {
  // `dataDir` empty: nothing is read or written.
  Session(Assets& assets, std::uint64_t seed, const std::filesystem::path& dataDir);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Random rng;
  ShellNotifier notifier;
  GameData gd;
  SilentAudio audio;
  FakePlatform platform;
  Scheduler sched;
  MainGame shell;
};

}  // namespace qq::sim
