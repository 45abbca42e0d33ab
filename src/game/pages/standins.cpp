// Plain pages for the slots of the year chain, so that a game runs year after year before (and
// without) the full pages. They register at priority 0: the real page of a slot replaces its
// stand-in by registering at the default priority.
#include <string>

#include "game/shell.h"
#include "game/succession.h"
#include "game/year.h"

namespace qq {
namespace {

// A chain page that shows a title, stops once for the player (or one second in auto mode) and
// then moves on.
class ChainStandin : public Page {
 public:
  ChainStandin(MainGame& g, std::string title) : Page(g, "standin"), title_(std::move(title)) {}

  void open() override {
    screen.get("skip").visible = true;
    Page::open();
    screen.get("title").text = title_;
    arrive();
    if (shell_.NowNode() == this) jump_check();
  }

 protected:
  // Runs when the page opens, before the auto-mode wait.
  virtual void arrive() {}
  bool ended() const { return gd_.FamilyData.end != 0; }

 private:
  std::string title_;
};

class YearOpening : public ChainStandin {
 public:
  explicit YearOpening(MainGame& g) : ChainStandin(g, "年初") {}
  void arrive() override { screen.get("story").text = std::to_string(gd_.FamilyData.year) + "年"; }
  void next() override { shell_.TurnTO(ended() ? 20 : 19); }
};

class YearlyKeywords : public ChainStandin {
 public:
  explicit YearlyKeywords(MainGame& g) : ChainStandin(g, "年度关键词") {}
  void next() override {
    shell_.save();
    shell_.TurnTO(21);
  }
};

class LifeEvents : public ChainStandin {
 public:
  explicit LifeEvents(MainGame& g) : ChainStandin(g, "家族事件") {}
  void next() override {
    if (ended()) return shell_.TurnTO(20);
    const int head = gd_.FamilyData.headId();
    if (!gd_.exists(head) || gd_.npc(head).is_dead || !gd_.npc(head).is_family ||
        !gd_.npc(head).identity) {
      NewFamilyMain worker(gd_);
      worker.startNext();
      screen.get("story").text = worker.result();
      return jump_check();
    }
    gd_.FamilyData.person = static_cast<int>(gd_.choiceNPCList(1).size());
    shell_.save();
    shell_.TurnTO(16);
  }
};

class YearClose : public ChainStandin {
 public:
  explicit YearClose(MainGame& g) : ChainStandin(g, "岁末结算") {}
  void arrive() override {
    FamilyRecord& f = gd_.FamilyData;
    if (f.year == 1600) {
      f.end = 0;
      return shell_.TurnTO(20);
    }
    if (ended()) return shell_.TurnTO(20);
    if (gd_.choiceNPCList(1).empty()) {
      f.end = 2;
      return shell_.TurnTO(20);
    }
  }
  void next() override { shell_.TurnTO(18); }
};

// The worship page waits for the player; its offering makes the year advance.
class Worship : public Page {
 public:
  explicit Worship(MainGame& g) : Page(g, "standin") {}
  void open() override {
    Page::open();
    screen.get("title").text = "祭祖";
  }
  void next() override {
    yearAdvance(gd_);
    shell_.TurnTO(10);
  }
};

class GameEnd : public Page {
 public:
  explicit GameEnd(MainGame& g) : Page(g, "standin") {}
  void open() override {
    Page::open();
    screen.get("title").text = "家族终结";
    screen.get("story").text = "结局 " + std::to_string(gd_.FamilyData.end);
    gd_.FamilyData.savename.clear();
    shell_.save();
  }
  void next() override { shell_.PageNext(2); }
};

// The title: continues the saved game, or founds a small clan in code and starts its first year.
class Title : public Page {
 public:
  explicit Title(MainGame& g) : Page(g, "standin") {}
  void open() override {
    Page::open();
    screen.get("title").text = "千秋家谱";
    screen.get("next").visible = false;
    screen.get("YesData").visible = true;
  }
  void op(std::string_view behaviour, ui::Control&) override {
    if (behaviour != "YesData") return;
    gd_._loaddata();
    if (!gd_.FamilyData.savename.empty()) {
      gd_.LoadEventData();
      shell_.audio().playBGM("start");
      return shell_.PageNext(10);
    }
    found();
    shell_.PageNext(10);
  }

 private:
  void found() {
    gd_._init_Game();
    FamilyRecord& f = gd_.FamilyData;
    f.name = gd_.FamilyNames.randFamily(gd_.rng());
    f.savename = f.name + "氏";
    for (int& s : f.skill) s = gd_.random(20, 61);
    const int man = founder(f.name, "man");
    const int woman = founder(gd_.FamilyNames.randFamily(gd_.rng()), "woman");
    gd_.npc(man).identity = true;
    gd_.npc(man).lover = woman;
    gd_.npc(woman).lover = man;
    f.treeData.set("1", man);
    shell_.save();
  }

  int founder(const std::string& surname, const std::string& sex) {
    const int id = gd_.create_npc(surname, sex, true);
    gd_.NewName(id);
    Person& p = gd_.npc(id);
    p.year = 1;
    p.age = gd_.random(16, 25);
    p.look = gd_.random(1, 30);
    p.fitness_max = gd_.random(30, 60);
    p.fitness = p.fitness_max;
    p.face = gd_.CreateFace("youth", "bad", sex);
    return id;
  }
};

template <class T>
void standin(int slot) {
  SlotRegistry::page(
      slot, [](MainGame& g) -> std::unique_ptr<Page> { return std::make_unique<T>(g); }, 0);
}

const bool registered = [] {
  standin<Title>(2);
  standin<YearOpening>(10);
  standin<YearClose>(16);
  standin<Worship>(17);
  standin<YearlyKeywords>(19);
  standin<GameEnd>(20);
  standin<LifeEvents>(21);
  return true;
}();

}  // namespace
}  // namespace qq
