/*
 * Callers and the worker meet at one queue under one mutex: run pushes and wakes, loop pops and
 * runs, wait sleeps until nothing is queued or running.
 */
#include "core/job_thread.h"

#include <utility>

namespace qq {

JobThread::~JobThread() {
  runInBackground(false);
}

void JobThread::runInBackground(bool on) {
  if (on == inBackground()) return;
  if (on) {
    // An earlier stop left this set, and loop would quit at its first empty queue.
    stop_ = false;
    thread_ = std::thread([this] { loop(); });
    return;
  }
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void JobThread::run(std::function<void()> job) {
  if (!inBackground()) return job();
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void JobThread::wait() {
  if (!inBackground()) return;
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

void JobThread::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    // The jobs given before the stop still run.
    if (jobs_.empty()) return;
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    running_ = true;
    // Unlocked so that callers can queue more meanwhile; running_ keeps wait from returning early.
    lock.unlock();
    job();
    lock.lock();
    running_ = false;
    if (jobs_.empty()) done_.notify_all();
  }
}

}  // namespace qq
