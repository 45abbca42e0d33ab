#include "app/sim_replay.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <map>
#include <memory>
#include <optional>

#include "game/record_json.h"
#include "game/saves.h"

namespace qq::sim {

namespace {

double clockOf(std::int64_t bits) {
  return std::bit_cast<double>(bits);
}

struct Snapshot {
  FamilyRecord record;
  EventTargets events;
};

}  // namespace

class Replayer {
 public:
  Replayer(Assets& assets, const FamilyRecord& saved) : assets_(assets), saved_(saved) {
    wanted_[saved.saves];
    for (const auto& e : saved.inputs)
      if (e.size() == 3 && e[0] == InputResume) wanted_[e[1]];
  }

  ReplayOutcome run() {
    ReplayOutcome out;
    out.problem = follow();
    if (out.problem.empty()) {
      auto& last = wanted_[saved_.saves];
      if (last)
        out.record = std::move(last->record);
      else
        out.problem = fmt::format("the replay never wrote save number {}", saved_.saves);
    }
    return out;
  }

  // Opens the game with the press that founded the clan; why it cannot, else empty.
  std::string start() {
    const auto& in = saved_.inputs;
    if (in.empty() || in.front().size() != 2 || in.front()[0] != InputBegin)
      return "this save keeps no inputs from its founding: it was begun before they were kept";
    next_ = 1;
    return open(0, in.front()[1], std::nullopt);
  }

  bool done() const { return next_ >= saved_.inputs.size(); }

  // The length of the clock step the next input makes, when it is one.
  std::optional<double> nextStep() const {
    const auto& e = saved_.inputs[next_];
    if (e.size() == 3 && e[0] == InputAdvance) return clockOf(e[1]);
    return std::nullopt;
  }

  // Plays the next input; of an input that steps the clock many times, the next step.
  std::string step() {
    const auto& e = saved_.inputs[next_];
    if (e.size() == 3 && e[0] == InputAdvance) {
      if (steps_ < e[2]) {
        session_->shell.advance(clockOf(e[1]));
        ++steps_;
      }
      if (steps_ >= e[2]) {
        steps_ = 0;
        ++next_;
      }
      return {};
    }
    const std::size_t i = next_++;
    if (auto bad = apply(i); !bad.empty()) return fmt::format("input {}: {}", i, bad);
    return {};
  }

  MainGame& shell() { return session_->shell; }

 private:
  std::string follow() {
    if (auto bad = start(); !bad.empty()) return bad;
    while (!done())
      if (auto bad = step(); !bad.empty()) return bad;
    return {};
  }

  // The pace entry that follows a begin or a resume: how auto mode stood when its press came.
  const InputEntry* paceAfter(std::size_t i) const {
    const auto& in = saved_.inputs;
    return i + 1 < in.size() && isPace(in[i + 1]) ? &in[i + 1] : nullptr;
  }

  static bool isPace(const InputEntry& e) {
    return e.size() == 4 && e[0] == InputPace && e[2] >= 0 && e[2] < kPaces;
  }

  void setPace(const InputEntry& e) {
    GameData& gd = session_->gd;
    gd.is_jump = e[1] != 0;
    gd.fastForward.pace = static_cast<Pace>(e[2]);
    gd.fastForward.stopOn = static_cast<std::uint32_t>(e[3]);
  }

  // The achievements the run that begins at input `at` found reached, when it looked at them.
  std::optional<Chengjiu> achievementsOf(std::size_t at) const {
    const auto& in = saved_.inputs;
    for (std::size_t i = at + 1; i < in.size() && (in[i].empty() || in[i][0] != InputResume); ++i)
      if (in[i].size() == 2 && in[i][0] == InputAchievements) {
        Chengjiu flags{};
        for (std::size_t k = 0; k < flags.size(); ++k) flags[k] = (in[i][1] >> k & 1) != 0;
        return flags;
      }
    return std::nullopt;
  }

  // A new process as far as the game can tell: a fresh state with the achievements its store
  // held, the title page with its clock where the recorded one stood, and the press that founds
  // or continues the clan (input `at`).
  std::string open(std::size_t at, std::int64_t clockBits, std::optional<std::int64_t> resumeFrom) {
    const InputEntry* pace = paceAfter(at);
    session_.reset();
    session_ = std::make_unique<Session>(assets_, 0, std::filesystem::path());
    GameData& gd = session_->gd;
    gd.onSave = [this](const GameData& g) {
      if (auto it = wanted_.find(g.FamilyData.saves); it != wanted_.end())
        it->second = Snapshot{g.FamilyData, g.events};
    };
    if (resumeFrom) {
      const auto& snap = wanted_[*resumeFrom];
      if (!snap)
        return fmt::format("the game was continued from save {}, never written", *resumeFrom);
      gd.files().preload(StoreId::Save, saves::encodeSave(snap->record));
      gd.files().preload(StoreId::Events, saves::encodeEvents(snap->events));
    } else {
      gd.nextSeed = static_cast<std::uint64_t>(saved_.seed);
    }
    if (auto flags = achievementsOf(at))
      gd.files().preload(StoreId::Chengjiu, saves::encodeChengjiu(*flags));
    session_->sched.startAt(clockOf(clockBits));
    // The run's auto mode is there before the press, as it was in the game.
    if (pace) setPace(*pace);
    MainGame& shell = session_->shell;
    shell.start();
    Page* title = shell.NowNode();
    ui::Control* yes = title ? title->screen.find("YesData") : nullptr;
    if (!yes || !shell.accepts(*title, *yes)) return "the title page takes no press to begin";
    shell.press(*title, *yes);
    return {};
  }

  std::string apply(std::size_t i) {
    const auto& e = saved_.inputs[i];
    MainGame& shell = session_->shell;
    if (e.size() == 5 && e[0] == InputPress) {
      ScreenObject* on = shell.pressTarget(static_cast<int>(e[1]), static_cast<Slot>(e[2]),
                                           static_cast<int>(e[3]));
      if (!on)
        return fmt::format("no screen of slot {} to press on (now slot {})", e[2],
                           slotNumber(shell.slot()));
      const auto idx = static_cast<std::size_t>(e[4]);
      if (e[4] < 0 || idx >= on->screen.controls.size())
        return fmt::format("slot {} has no control number {}", e[2], e[4]);
      ui::Control& c = on->screen.controls[idx];
      if (!shell.accepts(*on, c))
        return fmt::format("slot {} does not take a press on \"{}\"", e[2], c.name);
      shell.press(*on, c);
      return {};
    }
    if (e.size() == 3 && e[0] == InputResume) return open(i, e[2], e[1]);
    if (isPace(e)) {
      setPace(e);
      return {};
    }
    // Given to the run's store when it was opened.
    if (e.size() == 2 && e[0] == InputAchievements) return {};
    if (e.size() == 2 && e[0] == InputKey) {
      shell.key(static_cast<Key>(e[1]));
      return {};
    }
    if (e.size() == 2 && e[0] == InputWheel) {
      shell.wheel(static_cast<int>(e[1]));
      return {};
    }
    if (!e.empty() && (e[0] == InputText || e[0] == InputPageKey)) {
      std::string s;
      for (std::size_t i = 1; i < e.size(); ++i) s.push_back(static_cast<char>(e[i]));
      e[0] == InputText ? shell.text(s) : shell.pageKey(s);
      return {};
    }
    if (e.size() == 11 && e[0] == InputPointer) {
      ScreenObject* on = shell.pressTarget(static_cast<int>(e[1]), static_cast<Slot>(e[2]),
                                           static_cast<int>(e[3]));
      const auto idx = static_cast<std::size_t>(e[4]);
      if (!on || e[4] < 0 || idx >= on->screen.controls.size())
        return fmt::format("no canvas {} of slot {} for the pointer", e[4], e[2]);
      auto f = [&](std::size_t i) { return std::bit_cast<float>(static_cast<std::int32_t>(e[i])); };
      ui::PointerInput in;
      in.x = f(5);
      in.y = f(6);
      in.dx = f(7);
      in.dy = f(8);
      in.steps = f(9);
      in.kind = static_cast<ui::PointerInput::Kind>(e[10]);
      shell.pointer(*on, on->screen.controls[idx], in);
      return {};
    }
    return "an input of an unknown shape";
  }

  Assets& assets_;
  const FamilyRecord& saved_;
  std::unique_ptr<Session> session_;
  std::map<std::int64_t, std::optional<Snapshot>> wanted_;
  std::size_t next_ = 0;    // the input to play next
  std::int64_t steps_ = 0;  // the clock steps of that input played so far
};

namespace {

// A watch plays the clan at twice the pace it was played; after a slow frame it never hurries
// through more of the clan's clock than this (or than the next step of it) to catch up.
constexpr double kWatchPace = 2.0;
constexpr double kMostAhead = 0.25;

}  // namespace

ReplayWatch::ReplayWatch(Assets& assets, FamilyRecord saved)
    : saved_(std::move(saved)), replayer_(std::make_unique<Replayer>(assets, saved_)) {
  problem_ = replayer_->start();
}

ReplayWatch::~ReplayWatch() = default;

MainGame& ReplayWatch::shell() {
  return replayer_->shell();
}

bool ReplayWatch::play(double seconds) {
  if (!problem_.empty()) return false;
  ahead_ += seconds * kWatchPace;
  while (!replayer_->done()) {
    // A step of the clock while nothing waits on it is the player reading or thinking: the watch
    // does not sit through it.
    if (const auto dt = replayer_->nextStep(); dt && replayer_->shell().nextDue() >= 0) {
      if (*dt > ahead_) {
        // Time enough for the step still to come, and no more (a step can be longer than the
        // usual allowance: the simulator's player takes the clock a whole wait at a time).
        ahead_ = std::min(ahead_, std::max(kMostAhead, *dt));
        return true;
      }
      ahead_ -= *dt;
    }
    if (auto bad = replayer_->step(); !bad.empty()) {
      problem_ = std::move(bad);
      return false;
    }
  }
  return false;
}

ReplayOutcome replayClan(Assets& assets, const FamilyRecord& saved) {
  return Replayer(assets, saved).run();
}

std::string firstDifference(const FamilyRecord& a, const FamilyRecord& b) {
  const auto ja = toJson(a);
  const auto jb = toJson(b);
  for (const auto& [key, value] : ja.items()) {
    if (key == "savename") continue;
    if (!jb.contains(key) || jb[key] != value) return key;
  }
  return {};
}

}  // namespace qq::sim
