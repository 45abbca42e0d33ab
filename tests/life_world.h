// Shared ground of the life-event, succession and year-close tests: a game state on the real data
// tables with a fixed seed and no save directory, helpers that make clan members in one line, and
// a headless shell for the page scenarios.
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

inline const Tables& lifeTables() {
  static const Tables t = loadTables(QQ_RES_DIR);
  return t;
}

class QuietNotifier : public Notifier {
 public:
  void msg(const std::string& text) override { msgs.push_back(text); }
  void danmu(const std::string&) override {}
  std::vector<std::string> msgs;
};

// A member of the household, alive, fit and of middling looks; born into the clan unless a
// surname is given.
inline int addMember(GameData& gd, const std::string& sex, int age, const std::string& family) {
  const int id = gd.create_npc(family.empty() ? gd.FamilyData.name : family, sex, true);
  Person& p = gd.npc(id);
  p.age = age;
  p.year = 2;
  p.look = 50;
  p.fitness_max = p.fitness = 40;
  p.face = gd.CreateFace(age < 13 ? "child" : "youth", "good", sex);
  gd.setName(id, "名" + std::to_string(id));
  return id;
}

// Makes `id` the head of the current generation.
inline void makeHead(GameData& gd, int id) {
  gd.npc(id).identity = true;
  gd.FamilyData.treeData.set(std::to_string(gd.FamilyData.generations), id);
}

// A fresh record for a clan in year -220 (so births are left to chance), nobody in it yet.
inline void freshClan(GameData& gd, const std::string& surname) {
  gd.FamilyData = FamilyRecord{};
  gd.FamilyData.name = surname;
  gd.FamilyData.year = -220;
  gd.FamilyData.yearState = "";
}

// A clan in year -220 (so births are left to chance) with the given surname, nobody in it yet.
struct Clan {
  explicit Clan(std::uint64_t seed = 7, const std::string& surname = "王")
      : rng(seed), gd(rng, lifeTables(), {}, notifier) {
    freshClan(gd, surname);
  }

  int add(const std::string& sex, int age, const std::string& family = "") {
    return addMember(gd, sex, age, family);
  }
  void head(int id) { makeHead(gd, id); }
  void marry(int a, int b) {
    gd.npc(a).lover = b;
    gd.npc(b).lover = a;
  }

  QuietNotifier notifier;
  Random rng;
  GameData gd;
};

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qq-life-XXXXXX").string();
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

class StillPlatform : public Platform {
 public:
  void openURL(const std::string&) override {}
  void quit() override {}
  LocalDate localDate() const override { return {}; }
};

// The real shell over a clan, saving into a temporary directory.
struct Game {
  explicit Game(std::uint64_t seed = 7, const std::string& surname = "王")
      : rng(seed),
        gd(rng, lifeTables(), dir.path(), notifier),
        layouts(QQ_RES_DIR "/ui"),
        shell(gd, audio, platform, layouts, sched) {
    notifier.shell = &shell;
    freshClan(gd, surname);
  }

  int add(const std::string& sex, int age, const std::string& family = "") {
    return addMember(gd, sex, age, family);
  }
  void head(int id) { makeHead(gd, id); }

  ui::Control& get(const std::string& name) {
    Page* p = shell.NowNode();
    if (!p) throw std::logic_error("no current page");
    return p->screen.get(name);
  }
  // Presses the named button of the current page the way a click would; false when it would not
  // reach it.
  bool press(const std::string& name) {
    Page* p = shell.NowNode();
    if (!p) return false;
    ui::Control* c = p->screen.find(name);
    if (!c || !shell.accepts(*p, *c)) return false;
    shell.press(*p, *c);
    shell.advance(0);
    return true;
  }
  void advance(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.05) shell.advance(0.05);
  }
  // Opens a page of the chain the way the page before it does.
  void open(int slot) {
    shell.TurnTO(slot);
    shell.advance(0);
  }

  TempDir dir;
  Random rng;
  ShellNotifier notifier;
  GameData gd;
  SilentAudio audio;
  StillPlatform platform;
  ui::Layouts layouts;
  Scheduler sched;
  MainGame shell;
};

}  // namespace qq::test
