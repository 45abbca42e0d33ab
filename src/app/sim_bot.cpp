#include "app/sim_bot.h"

#include "app/sim_policy_worship.h"

#include <fmt/format.h>
#include <chrono>
#include <optional>

#include "game/invariants.h"

namespace qq::sim {

bool tryPress(MainGame& shell, ScreenObject& on, std::string_view name, int n) {
  ui::Control* c = on.screen.find(name, n);
  return c && tryPress(shell, on, *c);
}

bool tryPress(MainGame& shell, ScreenObject& on, ui::Control& c) {
  if (!shell.accepts(on, c)) return false;
  shell.press(on, c);
  return true;
}

namespace {

// Presses the first of these buttons the page offers.
bool pressAny(MainGame& shell, Page& page, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (tryPress(shell, page, n)) return true;
  return false;
}

class Buttons : public SlotPolicy {
 public:
  Buttons(std::initializer_list<const char*> names) : names_(names) {}
  bool act(MainGame& shell, Page& page) override {
    for (const char* n : names_)
      if (tryPress(shell, page, n)) return true;
    return false;
  }

 private:
  std::vector<const char*> names_;
};

// The pages with the auto-mode wait: switch auto mode on once; after that they run themselves.
class Chain : public SlotPolicy {
 public:
  bool act(MainGame& shell, Page& page) override {
    if (!shell.gd().is_jump && tryPress(shell, page, "skip")) return true;
    return pressAny(shell, page, {"next"});
  }
};

// The surname page: take the first name offered, then confirm it.
class Surname : public SlotPolicy {
 public:
  bool act(MainGame& shell, Page& page) override {
    const ui::Control* first = page.screen.find("NameBT");
    if (first && !first->pressed && tryPress(shell, page, "NameBT")) return true;
    return pressAny(shell, page, {"yes_choice_family"});
  }
};

}  // namespace

std::map<Slot, std::unique_ptr<SlotPolicy>> makePolicies(Style style, bool rising) {
  std::map<Slot, std::unique_ptr<SlotPolicy>> p;
  p[Slot::Agreement] = std::make_unique<Buttons>(std::initializer_list<const char*>{"yes"});
  p[Slot::Opening] = std::make_unique<Buttons>(std::initializer_list<const char*>{"GameStartBT"});
  p[Slot::Title] = std::make_unique<Buttons>(std::initializer_list<const char*>{"YesData"});
  p[Slot::Surname] = std::make_unique<Surname>();
  p[Slot::Precepts] = std::make_unique<Buttons>(std::initializer_list<const char*>{"yes_precepts"});
  p[Slot::FoundersLooks] = std::make_unique<Buttons>(std::initializer_list<const char*>{"YesData"});
  for (Slot slot : kYearChain) p[slot] = std::make_unique<Chain>();
  // Only a player that goes on past one game reaches it: the next clan begins from the title.
  p[Slot::GameEnd] = std::make_unique<Buttons>(std::initializer_list<const char*>{"GameRest"});
  p[Slot::HistorySummary] =
      std::make_unique<Buttons>(std::initializer_list<const char*>{"GameRest"});
  addWorshipPolicies(p, style, rising);
  return p;
}

namespace {

// Closes the topmost open message box or card of `l`, the shell's layers, as a player would: the
// ones under it come next. The shell's own handle names only the newest, and an older one would
// keep the game paused. `read` keeps the texts of the message boxes closed (a card has none).
bool closeTopBox(MainGame& shell, const MainGame::Layers& l,
                 std::vector<std::string>* read = nullptr) {
  for (auto it = l.overlays.rbegin(); it != l.overlays.rend(); ++it) {
    ui::Control* button = (*it)->screen.find("msgBT");
    if (!button || !shell.accepts(**it, *button)) continue;
    // The press closes the box: what it said is read before.
    if (const ui::Control* text = (*it)->screen.find("msgText"); read && text)
      read->push_back(text->text);
    shell.press(**it, *button);
    return true;
  }
  return false;
}

Page* alivePage(const MainGame::Layers& l) {
  return l.upper ? l.upper : l.lower;
}

void finish(GameResult& r, const GameData& gd) {
  const FamilyRecord& f = gd.FamilyData;
  r.end = f.end;
  r.last = f.last;
  r.year = f.year;
  r.generations = f.generations;
  r.persons = static_cast<int>(f.NPCData.size());
  r.faming = static_cast<int>(f.faming.size());
  r.spnpc = f.spnpc;
  r.royal_years = f.wangchao.years;
  r.renown = f.renown;
  r.rank = f.rank;
  r.identity = toText(f.identity);
}

}  // namespace

bool playerMove(MainGame& shell, const std::map<Slot, std::unique_ptr<SlotPolicy>>& policies) {
  if (Overlay* talk = shell.Talk(); talk && tryPress(shell, *talk, "talkBT")) return true;
  const MainGame::Layers l = shell.layers();
  if (closeTopBox(shell, l)) return true;
  if (shell.fading() || shell.nextDue() >= 0) return false;
  Page* page = alivePage(l);
  const auto it = policies.find(shell.slot());
  return page && it != policies.end() && it->second->act(shell, *page);
}

GameResult playGame(Session& s, std::uint64_t seed, const GameOptions& opt) {
  using Clock = std::chrono::steady_clock;
  const auto t0 = Clock::now();
  GameResult r;
  r.seed = seed;
  auto policies = makePolicies(opt.style, opt.rising);
  MainGame& shell = s.shell;

  bool stop = false;
  InvariantWatch invariants;
  shell.onPageChange = [&](Slot slot) {
    if (stop) return;
    // Counted as each year opens (and at the end): the household as the last year left it.
    if (slot == Slot::YearOpening || slot == Slot::GameEnd)
      r.max_members =
          std::max(r.max_members,
                   static_cast<int>(s.gd.FamilyData.index.members(s.gd.FamilyData.NPCData).size()));
    stop = slot == Slot::GameEnd || (opt.watch && !opt.watch(shell, slot));
    if (opt.check) {
      // The last page of a game gets the whole check, whatever the steps before it left unasked.
      auto broken = stop ? invariants.checkWhole(s.gd) : invariants.check(s.gd);
      if (!broken.empty()) {
        r.problem = fmt::format("invariant broken in year {} on the way to slot {}: {}",
                                s.gd.FamilyData.year, slotNumber(slot), fmt::join(broken, "; "));
        stop = true;
      }
    }
  };
  if (opt.fromTitle) shell.start();
  std::uint64_t serial = shell.pageSerial();
  double changedAt = s.sched.now();
  long stepsSinceChange = 0;
  // The policy of the slot last played: a slot is played for many moves in a row.
  std::optional<Slot> policySlot;
  SlotPolicy* policy = nullptr;
  while (!stop) {
    if (shell.pageSerial() != serial) {
      serial = shell.pageSerial();
      changedAt = s.sched.now();
      stepsSinceChange = 0;
    }
    if (s.sched.now() - changedAt > opt.hangSeconds || ++stepsSinceChange > 1'000'000) {
      r.problem =
          fmt::format("hang: no page change for {:.0f} s at slot {} in year {}",
                      s.sched.now() - changedAt, slotNumber(shell.slot()), s.gd.FamilyData.year);
      break;
    }
    // Talks are clicked through and message boxes closed before anything else.
    if (Overlay* talk = shell.Talk(); talk && tryPress(shell, *talk, "talkBT")) {
      shell.advance(0);
      continue;
    }
    // Nothing below moves a layer before the policy acts: the layers are asked once a move.
    const MainGame::Layers l = shell.layers();
    if (closeTopBox(shell, l, &r.messages)) {
      shell.advance(0);
      continue;
    }
    const double due = shell.nextDue();
    if (due >= 0) {
      shell.advance(due);
      continue;
    }
    Page* page = alivePage(l);
    if (shell.slot() != policySlot) {
      policySlot = shell.slot();
      const auto it = policies.find(*policySlot);
      policy = it == policies.end() ? nullptr : it->second.get();
    }
    if (!page || !policy || !policy->act(shell, *page)) {
      r.problem =
          fmt::format("stuck: slot {} waits for the player in year {} and the bot has no move",
                      slotNumber(shell.slot()), s.gd.FamilyData.year);
      break;
    }
    shell.advance(0);
  }
  shell.onPageChange = nullptr;
  finish(r, s.gd);
  r.wall_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  return r;
}

}  // namespace qq::sim
