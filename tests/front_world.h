// The real shell, pages and layouts without a window, for the start-up screens and the renderer
// tests: seeded chance, a throw-away data directory, silent audio that remembers what it was
// asked, a platform that records its calls, and the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/scheduler.h"
#include "game/game_data.h"
#include "game/services.h"
#include "game/shell.h"
#include "game/tables.h"
#include "ui/layout.h"

namespace qq::fronttest {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qq-front-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class RecordingPlatform : public Platform {
 public:
  std::vector<std::string> opened;
  int quits = 0;
  void openURL(const std::string& url) override { opened.push_back(url); }
  void quit() override { ++quits; }
  LocalDate localDate() const override { return LocalDate{2025, 3, 9}; }
};

inline const Tables& tables() {
  static const Tables t = loadTables(QQ_RES_DIR);
  return t;
}

struct World {
  // `dataDir` empty: a fresh temporary directory of the world's own.
  explicit World(std::filesystem::path dataDir = {})
      : rng(5),
        data(dataDir.empty() ? dir.path() : dataDir),
        gd(rng, tables(), data, notifier),
        layouts(QQ_RES_DIR "/ui"),
        shell(gd, audio, platform, layouts, sched) {
    notifier.shell = &shell;
  }
  ~World() { notifier.shell = nullptr; }

  // The named control of the topmost overlay that has it, else of the shown page.
  std::pair<ScreenObject*, ui::Control*> locate(const std::string& name) {
    auto l = shell.layers();
    for (auto it = l.overlays.rbegin(); it != l.overlays.rend(); ++it)
      if (ui::Control* c = (*it)->screen.find(name)) return {*it, c};
    for (Page* p : {l.upperShown ? l.upper : nullptr, l.lower})
      if (p)
        if (ui::Control* c = p->screen.find(name)) return {p, c};
    return {nullptr, nullptr};
  }
  ui::Control& get(const std::string& name) {
    auto [owner, c] = locate(name);
    if (!c) throw std::logic_error("no control " + name);
    return *c;
  }
  // A click as the window makes it: false when the shell would not let it through.
  bool press(const std::string& name) {
    auto [owner, c] = locate(name);
    if (!c || !shell.accepts(*owner, *c)) return false;
    shell.press(*owner, *c);
    return true;
  }
  void advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.05) shell.advance(0.05);
  }
  // Moves time on until `slot` is shown, at most `seconds`.
  bool until(int slot, double seconds = 3) {
    for (double t = 0; t < seconds && shell.slot() != slot; t += 0.05) shell.advance(0.05);
    return shell.slot() == slot;
  }
  void closeTalk() {
    for (int i = 0; i < 200 && shell.Talk(); ++i) press("talkBT");
    shell.advance(0);
  }

  TempDir dir;
  Random rng;
  std::filesystem::path data;
  ShellNotifier notifier;
  GameData gd;
  SilentAudio audio;
  RecordingPlatform platform;
  ui::Layouts layouts;
  Scheduler sched;
  MainGame shell;
};

}  // namespace qq::fronttest
