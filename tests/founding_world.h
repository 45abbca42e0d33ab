// A whole headless game for the founding and year-opening tests: the real tables and layouts, a
// seeded chance, an empty data directory, silent audio, a fixed date and a virtual clock, with
// helpers to press buttons by name the way a player would.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/random.h"
#include "core/scheduler.h"
#include "game/game_data.h"
#include "game/services.h"
#include "game/shell.h"
#include "game/tables.h"
#include "ui/layout.h"

namespace qq::test {

class FoundingTempDir {
 public:
  FoundingTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qq-founding-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~FoundingTempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  FoundingTempDir(const FoundingTempDir&) = delete;
  FoundingTempDir& operator=(const FoundingTempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class DatedPlatform : public Platform {
 public:
  LocalDate date{2024, 12, 5};
  void openURL(const std::string&) override {}
  void quit() override {}
  LocalDate localDate() const override { return date; }
};

inline const Tables& realTables() {
  static const Tables t = loadTables(QQ_RES_DIR);
  return t;
}

struct World {
  // `tables` may be edited by a test before the game starts.
  // Without `saving` nothing is written, which keeps tests that open many pages quick.
  explicit World(std::uint64_t seed = 11, Tables t = realTables(), bool saving = true)
      : rng(seed),
        tables(std::move(t)),
        gd(rng, tables, saving ? dir.path() : std::filesystem::path(), notifier),
        layouts(QQ_RES_DIR "/ui"),
        shell(gd, audio, platform, layouts, sched) {
    notifier.shell = &shell;
  }

  // The named control of the current page, or of the topmost overlay that has it.
  ui::Control* find(const std::string& name, int n = 0) {
    auto l = shell.layers();
    for (auto it = l.overlays.rbegin(); it != l.overlays.rend(); ++it)
      if (ui::Control* c = (*it)->screen.find(name, n)) return c;
    if (Page* p = shell.NowNode())
      if (ui::Control* c = p->screen.find(name, n)) return c;
    return nullptr;
  }
  ui::Control& get(const std::string& name, int n = 0) {
    ui::Control* c = find(name, n);
    if (!c) throw std::logic_error("no control " + name);
    return *c;
  }

  // Presses like a click: false when the click would not reach the button (hidden, paused, fade).
  bool press(const std::string& name, int n = 0) {
    auto l = shell.layers();
    for (auto it = l.overlays.rbegin(); it != l.overlays.rend(); ++it)
      if (ui::Control* c = (*it)->screen.find(name, n)) {
        if (!shell.accepts(**it, *c)) return false;
        shell.press(**it, *c);
        return true;
      }
    Page* p = shell.NowNode();
    if (!p) return false;
    ui::Control* c = p->screen.find(name, n);
    if (!c || !shell.accepts(*p, *c)) return false;
    shell.press(*p, *c);
    return true;
  }

  void advance(double seconds) {
    const double step = 0.05;
    for (double t = 0; t < seconds - 1e-9; t += step) shell.advance(step);
  }

  // Clicks through the open talk; false when none is open.
  bool closeTalk() {
    if (!shell.Talk()) return false;
    for (int i = 0; i < 200 && shell.Talk(); ++i) press("talkBT");
    shell.advance(0);
    return !shell.Talk();
  }

  // Moves time on until the shell shows `slot` with a current page, at most `seconds`.
  bool until(int slot, double seconds = 5) {
    for (double t = 0; t < seconds; t += 0.05) {
      if (shell.slot() == slot && shell.NowNode()) return true;
      shell.advance(0.05);
    }
    return shell.slot() == slot && shell.NowNode();
  }

  FoundingTempDir dir;
  Random rng;
  Tables tables;
  ShellNotifier notifier;
  GameData gd;
  SilentAudio audio;
  DatedPlatform platform;
  ui::Layouts layouts;
  Scheduler sched;
  MainGame shell;
};

// A founded clan without going through the pages: the founding couple, both blessed, the founder
// as head.
inline void foundQuickly(World& w, const std::string& surname = "王") {
  w.gd._init_Game();
  w.gd.FamilyData.name = surname;
  w.gd.FamilyData.savename = surname + "氏家族";
  for (const char* sex : {"man", "woman"}) {
    const int id = w.gd.create_npc(sex[0] == 'm' ? surname : "李", sex, true);
    w.gd.NewName(id);
    Person& p = w.gd.npc(id);
    p.year = 1;
    p.age = 20;
    p.lover = 1 - id;
    p.look = 10;
    p.fitness_max = p.fitness = 40;
    p.identity = id == 0;
    p.bless = true;
    p.face = w.gd.CreateFace("youth", "bad", sex);
  }
  w.gd.FamilyData.treeData.set("1", 0);
  w.gd.yindao = 1;
}

}  // namespace qq::test
