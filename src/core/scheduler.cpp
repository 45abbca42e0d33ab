#include "core/scheduler.h"

#include <algorithm>

namespace qq {

void Scheduler::after(OwnerId owner, double seconds, Callback fn) {
  timers_.push_back({now_ + std::max(0.0, seconds), ++order_, owner, std::move(fn)});
}

void Scheduler::cancel(OwnerId owner) {
  std::erase_if(timers_, [owner](const Timer& t) { return t.owner == owner; });
}

double Scheduler::nextDue() const {
  if (timers_.empty()) return -1;
  double best = timers_.front().due;
  for (const Timer& t : timers_) best = std::min(best, t.due);
  return std::max(0.0, best - now_);
}

void Scheduler::advance(double seconds) {
  const double end = now_ + std::max(0.0, seconds);
  for (;;) {
    // Take the earliest due timer out of the list before running it: the callback may cancel
    // others, add new ones, or free the object that owned it.
    auto it = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (it == timers_.end() || it->due > end) break;
    Timer t = std::move(*it);
    timers_.erase(it);
    now_ = std::max(now_, t.due);
    t.fn();
  }
  now_ = end;
}

}  // namespace qq
