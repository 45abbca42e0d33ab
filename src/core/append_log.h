// A list that, in play, only grows: elements are added at its end, the last one may still be
// changed, and anything else must say so. That lets a save tell what is new in a list of 45,000
// chronicle lines from its length alone, without comparing the lines it already holds.
//
// Every log belongs to a history, shared by its copies. Any two logs of one history agree on every
// element before the last one of the shorter, whatever was done to each:
// - a copy stays in its original's history;
// - adding to a log that is as long as its history has been keeps it in the history; adding to a
//   shorter one (a copy left behind while another went on) starts a history of its own;
// - editBack changes only the last element, which the promise above leaves out;
// - rewrite, clear, assigning a whole list and reading one from a file start a fresh history.
// A log made elementwise equal to another (catchUp) joins that one's history.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace qq {

// The history a log shares with its copies, for any storage of its elements: the most elements a
// log of the history has held, since only a log that long may add and stay in it.
class LogHistory {
 public:
  // A history of its own, for a log of `n` elements.
  void fresh(std::size_t n) { shared_ = std::make_shared<Longest>(n); }
  // The log has grown to `n` elements by one.
  void grew(std::size_t n) {
    std::size_t was = n - 1;
    if (!shared_ || !shared_->longest.compare_exchange_strong(was, n)) fresh(n);
  }
  // The leading elements a log of `mine` elements shares for certain with `other` of `theirs`.
  std::size_t agreed(std::size_t mine, const LogHistory& other, std::size_t theirs) const {
    const std::size_t shorter = std::min(mine, theirs);
    return shared_ && shared_ == other.shared_ && shorter > 0 ? shorter - 1 : 0;
  }
  void join(const LogHistory& other) { shared_ = other.shared_; }

 private:
  struct Longest {
    explicit Longest(std::size_t n) : longest(n) {}
    std::atomic<std::size_t> longest;
  };
  std::shared_ptr<Longest> shared_;  // none while a log made empty was never added to
};

template <class T>
class AppendLog {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;

  AppendLog() = default;
  AppendLog(std::vector<T> items) : items_(std::move(items)) { fresh(); }
  AppendLog(std::initializer_list<T> items) : items_(items) { fresh(); }
  AppendLog& operator=(std::vector<T> items) {
    items_ = std::move(items);
    fresh();
    return *this;
  }
  AppendLog& operator=(std::initializer_list<T> items) { return *this = std::vector<T>(items); }

  const std::vector<T>& items() const { return items_; }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  const T& operator[](std::size_t i) const { return items_[i]; }
  const T& at(std::size_t i) const { return items_.at(i); }
  const T& front() const { return items_.front(); }
  const T& back() const { return items_.back(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }

  void push_back(T v) {
    items_.push_back(std::move(v));
    grew();
  }
  template <class... A>
  void emplace_back(A&&... a) {
    items_.emplace_back(std::forward<A>(a)...);
    grew();
  }
  // Adds copies of `v` up to `n` elements; cutting a longer log to `n` is a rewrite.
  void resize(std::size_t n, const T& v = T{}) {
    if (n < items_.size()) rewrite([n](std::vector<T>& all) { all.resize(n); });
    while (items_.size() < n) push_back(v);
  }
  // Calls f(last element); the log must not be empty.
  template <class F>
  void editBack(F&& f) {
    f(items_.back());
  }
  // Calls f(the whole list) to change it in any way.
  template <class F>
  void rewrite(F&& f) {
    f(items_);
    fresh();
  }
  void clear() {
    rewrite([](std::vector<T>& v) { v.clear(); });
  }

  // How many leading elements this log and `other` share for certain, without looking at any:
  // within one history all but the last of the shorter one, else none.
  std::size_t agreedWith(const AppendLog& other) const {
    return history_.agreed(items_.size(), other.history_, other.items_.size());
  }
  // Becomes equal to `now` and joins its history, given that the first `keep` elements are
  // `now`'s already: only the rest is copied.
  void catchUp(const AppendLog& now, std::size_t keep) {
    items_.resize(keep);
    items_.insert(items_.end(), now.items_.begin() + static_cast<std::ptrdiff_t>(keep),
                  now.items_.end());
    history_.join(now.history_);
  }

  // The elements alone: the history says nothing about what a log holds.
  bool operator==(const AppendLog& o) const { return items_ == o.items_; }

 private:
  void fresh() { history_.fresh(items_.size()); }
  void grew() { history_.grew(items_.size()); }

  std::vector<T> items_;
  LogHistory history_;
};

template <class T>
inline constexpr bool kIsAppendLog = false;
template <class T>
inline constexpr bool kIsAppendLog<AppendLog<T>> = true;

}  // namespace qq
