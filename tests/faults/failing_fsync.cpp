// Preloaded into the simulator by the fault runs: flushes the disk refuses. While the file named by
// QQ_FAIL_FSYNC_FLAG exists, or for the first QQ_FAIL_FSYNC_TIMES calls, fsync fails with EIO;
// otherwise it is the real one.
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
  static std::atomic<long> failsLeft = [] {
    const char* n = std::getenv("QQ_FAIL_FSYNC_TIMES");
    return n ? std::atol(n) : 0L;
  }();
  const char* flag = std::getenv("QQ_FAIL_FSYNC_FLAG");
  if ((flag && *flag && access(flag, F_OK) == 0) || failsLeft.fetch_sub(1) > 0) {
    errno = EIO;
    return -1;
  }
  return real(fd);
}
