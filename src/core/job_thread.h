// One thread of its own that runs jobs one after the other, in the order they were given, so that
// slow work (a flush to disk) never holds up the thread that gives it. Without a thread the jobs
// run at once in the caller, which keeps a program that needs no overlap simple to follow.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace qq {

class JobThread {
 public:
  JobThread() = default;
  // Runs what was given, then stops the thread.
  ~JobThread();
  JobThread(const JobThread&) = delete;
  JobThread& operator=(const JobThread&) = delete;

  // From now on jobs run on the thread (true) or at once in the caller (false); waits for the
  // jobs given before.
  void runInBackground(bool on);
  bool inBackground() const { return thread_.joinable(); }

  // Queues `job` behind the ones given before.
  void run(std::function<void()> job);
  // Returns once every job given so far has run; at once without a thread.
  void wait();

 private:
  void loop();

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::deque<std::function<void()>> jobs_;
  bool running_ = false;  // a job taken from the queue is running
  bool stop_ = false;
};

}  // namespace qq
