// Shared ground of the worship, dream and shop tests: a clan on the real data tables with a fixed
// seed, and the real shell over it, saving into a temporary directory.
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

namespace qq::test {

inline const Tables& worshipTables() {
  static const Tables t = loadTables(QQ_RES_DIR);
  return t;
}

class WorshipDir {
 public:
  WorshipDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qq-worship-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~WorshipDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  WorshipDir(const WorshipDir&) = delete;
  WorshipDir& operator=(const WorshipDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class FixedPlatform : public Platform {
 public:
  void openURL(const std::string&) override {}
  void quit() override {}
  LocalDate localDate() const override { return {}; }
};

// A clan named 王 in year -100 with a head (id 0), his wife (1) and a son (2); the real shell
// over it.
struct Hall {
  explicit Hall(std::uint64_t seed = 11)
      : rng(seed),
        gd(rng, worshipTables(), dir.path(), notifier),
        layouts(QQ_RES_DIR "/ui"),
        shell(gd, audio, platform, layouts, sched) {
    notifier.shell = &shell;
    FamilyRecord& f = gd.FamilyData;
    f = FamilyRecord{};
    f.name = "王";
    f.savename = "王氏";
    f.year = -100;
    f.skill = {50, 50, 50, 50, 50, 50, 50};
    const int head = add("man", 40);
    const int wife = add("woman", 38, "李");
    add("man", 16);
    gd.npc(head).lover = wife;
    gd.npc(wife).lover = head;
    gd.npc(2).father = head;
    gd.npc(2).mother = wife;
    gd.npc(head).identity = true;
    f.treeData.set("1", head);
    f.person = 3;
  }

  int add(const std::string& sex, int age, const std::string& family = "") {
    const int id = gd.create_npc(family.empty() ? gd.FamilyData.name : family, sex, true);
    Person& p = gd.npc(id);
    p.age = age;
    p.year = 1;
    p.look = 50;
    p.fitness_max = p.fitness = 40;
    p.face = gd.CreateFace(age < 13 ? "child" : "youth", "good", sex);
    gd.setName(id, "名" + std::to_string(id));
    return id;
  }

  Page& page() {
    Page* p = shell.NowNode();
    if (!p) throw std::logic_error("no current page");
    return *p;
  }
  ui::Control& get(const std::string& name) { return page().screen.get(name); }
  const std::string& text(const std::string& name) { return get(name).text; }
  bool shown(const std::string& name) { return get(name).visible; }
  // Presses the named button the way a click would; false when the click would not reach it.
  bool press(const std::string& name) {
    Page& p = page();
    ui::Control* c = p.screen.find(name);
    if (!c || !shell.accepts(p, *c)) return false;
    shell.press(p, *c);
    shell.advance(0);
    return true;
  }
  void advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.25) shell.advance(0.25);
  }
  void open(int slot) {
    shell.TurnTO(slot);
    shell.advance(0);
  }

  WorshipDir dir;
  Random rng;
  ShellNotifier notifier;
  GameData gd;
  SilentAudio audio;
  FixedPlatform platform;
  ui::Layouts layouts;
  Scheduler sched;
  MainGame shell;
};

}  // namespace qq::test
