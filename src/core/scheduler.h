// Virtual time and the waits that run on it. Nothing here reads a wall clock: the front end feeds
// real elapsed time, tests and the simulator advance by hand. A wait belongs to an owner (a page,
// an overlay) and dies with it, so a page freed while its auto-advance second counts never resumes.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace qq {

class Scheduler {
 public:
  using Callback = std::function<void()>;
  using OwnerId = std::uint64_t;

  double now() const { return now_; }
  // Sets the clock while nothing waits: a replay starts where the recorded game's clock stood, so
  // every due time it computes rounds exactly as the original's did.
  void startAt(double t) {
    if (timers_.empty()) now_ = t;
  }

  // Runs `fn` once, `seconds` from now, unless its owner is cancelled first. Waits due at the same
  // moment run in the order they were asked for.
  void after(OwnerId owner, double seconds, Callback fn);

  // Drops every pending wait of the owner.
  void cancel(OwnerId owner);

  // Moves the clock forward, running every wait that falls due, in time order. A callback may add
  // or cancel waits; waits it adds that fall within the step run in the same call.
  void advance(double seconds);

  // Time until the next wait is due, or a negative number when none is pending.
  double nextDue() const;

  bool idle() const { return timers_.empty(); }

  OwnerId newOwner() { return ++lastOwner_; }

 private:
  struct Timer {
    double due;
    std::uint64_t order;
    OwnerId owner;
    Callback fn;
  };
  std::vector<Timer> timers_;
  double now_ = 0;
  std::uint64_t order_ = 0;
  OwnerId lastOwner_ = 0;
};

// An owner identity tied to an object's life: every wait made through it is cancelled when the
// object goes. Not copyable, so two objects never share waits by accident.
class Waits {
 public:
  explicit Waits(Scheduler& s) : sched_(&s), id_(s.newOwner()) {}
  ~Waits() { sched_->cancel(id_); }
  Waits(const Waits&) = delete;
  Waits& operator=(const Waits&) = delete;

  void after(double seconds, Scheduler::Callback fn) { sched_->after(id_, seconds, std::move(fn)); }
  void cancelAll() { sched_->cancel(id_); }
  Scheduler& scheduler() const { return *sched_; }
  Scheduler::OwnerId id() const { return id_; }

 private:
  Scheduler* sched_;
  Scheduler::OwnerId id_;
};

}  // namespace qq
