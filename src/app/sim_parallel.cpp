#include "app/sim_parallel.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <vector>

namespace qq::sim {
namespace {

bool writeAll(int fd, const void* data, std::size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// False at the end of the stream or on an error, also in the middle of a message.
bool readAll(int fd, void* data, std::size_t n) {
  char* p = static_cast<char*>(data);
  while (n > 0) {
    const ssize_t r = ::read(fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<std::size_t>(r);
  }
  return true;
}

struct Worker {
  pid_t pid = -1;
  int jobs = -1;     // the parent writes job numbers here
  int results = -1;  // and reads each result, its length first
  int current = -1;  // the job it is working on, -1 when idle
};

// The worker's whole life: a job number in, its result out, until the parent closes the pipe.
[[noreturn]] void serve(int jobs, int results, const std::function<std::string(int)>& job) {
  for (;;) {
    std::int32_t k = -1;
    if (!readAll(jobs, &k, sizeof k) || k < 0) ::_exit(0);
    std::string r;
    try {
      r = job(k);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "job %d: %s\n", k, e.what());
      ::_exit(3);
    }
    const auto n = static_cast<std::uint32_t>(r.size());
    if (!writeAll(results, &n, sizeof n) || !writeAll(results, r.data(), n)) ::_exit(4);
  }
}

void endAll(std::vector<Worker>& ws, bool kill) {
  for (Worker& w : ws) {
    if (w.jobs >= 0) ::close(w.jobs);
    // A worker in the middle of a job would finish it first; nobody wants that result now.
    if (kill && w.pid > 0) ::kill(w.pid, SIGTERM);
  }
  for (Worker& w : ws) {
    if (w.results >= 0) ::close(w.results);
    if (w.pid > 0) {
      int status = 0;
      while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  ws.clear();
}

bool runForked(int count, int workers, const std::function<std::string(int)>& job,
               const std::function<bool(int, const std::string&)>& take, std::string* err) {
  // Whatever the parent has buffered must not be written a second time by each child.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);

  std::vector<Worker> ws;
  auto abandon = [&](const std::string& why) {
    endAll(ws, true);
    if (err) *err = why;
    return false;
  };
  for (int i = 0; i < workers; ++i) {
    int down[2], up[2];
    if (::pipe(down) != 0) return abandon("cannot make a pipe for a worker");
    if (::pipe(up) != 0) {
      ::close(down[0]);
      ::close(down[1]);
      return abandon("cannot make a pipe for a worker");
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
      for (int fd : {down[0], down[1], up[0], up[1]}) ::close(fd);
      return abandon("cannot start a worker process");
    }
    if (pid == 0) {
      // The earlier workers' pipes stay open only in the parent, so each worker sees its end.
      for (const Worker& w : ws) {
        ::close(w.jobs);
        ::close(w.results);
      }
      ::close(down[1]);
      ::close(up[0]);
      serve(down[0], up[1], job);
    }
    ::close(down[0]);
    ::close(up[1]);
    ws.push_back(Worker{pid, down[1], up[0], -1});
  }

  int next = 0;  // the next job to hand out
  auto give = [&](Worker& w) {
    if (next >= count) return true;
    const std::int32_t k = next++;
    w.current = k;
    return writeAll(w.jobs, &k, sizeof k);
  };
  for (Worker& w : ws) {
    if (!give(w)) return abandon("a worker process ended early");
  }

  std::map<int, std::string> ready;  // results that came before an earlier one
  int taken = 0;
  while (taken < count) {
    std::vector<pollfd> fds;
    std::vector<Worker*> busy;
    for (Worker& w : ws) {
      if (w.current < 0) continue;
      fds.push_back(pollfd{w.results, POLLIN, 0});
      busy.push_back(&w);
    }
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      return abandon("cannot wait for the workers");
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].revents == 0) continue;
      Worker& w = *busy[i];
      std::uint32_t n = 0;
      std::string r;
      if (readAll(w.results, &n, sizeof n)) {
        r.resize(n);
        if (!readAll(w.results, r.data(), n)) n = UINT32_MAX;
      } else {
        n = UINT32_MAX;
      }
      if (n == UINT32_MAX) {
        const int k = w.current;
        return abandon("the worker playing job " + std::to_string(k) + " ended without a result");
      }
      ready.emplace(w.current, std::move(r));
      w.current = -1;
      if (!give(w)) return abandon("a worker process ended early");
    }
    for (auto it = ready.find(taken); it != ready.end(); it = ready.find(taken)) {
      const bool more = take(taken, it->second);
      ready.erase(it);
      ++taken;
      if (!more) {
        endAll(ws, true);
        return true;
      }
    }
  }
  endAll(ws, false);
  return true;
}

}  // namespace

bool runInOrder(int count, int workers, const std::function<std::string(int)>& job,
                const std::function<bool(int, const std::string&)>& take, std::string* err) {
  if (workers <= 1 || count <= 1) {
    for (int k = 0; k < count; ++k) {
      if (!take(k, job(k))) break;
    }
    return true;
  }
  // A worker that dies must show up as a failed read, not end the parent on a write to its pipe.
  struct sigaction ignore {
  }, before{};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGPIPE, &ignore, &before);
  const bool ok = runForked(count, std::min(workers, count), job, take, err);
  ::sigaction(SIGPIPE, &before, nullptr);
  return ok;
}

}  // namespace qq::sim
