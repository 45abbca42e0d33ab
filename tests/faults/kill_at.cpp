// Preloaded into the game by the kill runs. It watches the game's crash-safe writes (a temporary
// file flushed, then renamed over the store) and
// - with QQ_RENAME_LOG set, appends to that file a line before and after each rename:
//   "begin NAME HASH" and "done NAME HASH", NAME the target's file name and HASH the FNV-1a 64 of
//   the bytes renamed into place (16 hex digits). A line survives a SIGKILL right after it (the
//   kernel has it), so the log says which bytes the folder must hold after any kill;
// - with QQ_KILL_FILE set, ends the process with SIGKILL at one moment of the writes of that
//   file: QQ_KILL_POINT "fsync" (the temporary file written, not yet flushed), "rename" (flushed,
//   not yet renamed) or "renamed" (in place, its folder not yet flushed), at the QQ_KILL_NTH such
//   moment (1 unless given), counted only after a rename onto QQ_KILL_ARM when that is set;
// - with QQ_STOP_UNLINK and QQ_STOP_FLAG set, stops the process (SIGSTOP) right after it removes
//   a file of the name QQ_STOP_UNLINK while the file QQ_STOP_FLAG exists, and removes the flag:
//   whoever made the flag finds the game stopped at that moment, and it stops there only once.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string baseName(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::uint64_t fnv1a(const char* path) {
  std::uint64_t h = 1469598103934665603ULL;
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return h;
  char buf[65536];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
    for (ssize_t i = 0; i < n; ++i) {
      h ^= static_cast<unsigned char>(buf[i]);
      h *= 1099511628211ULL;
    }
  ::close(fd);
  return h;
}

void logLine(const char* what, const std::string& name, std::uint64_t hash) {
  static const std::string path = env("QQ_RENAME_LOG");
  if (path.empty()) return;
  char line[512];
  const int n = std::snprintf(line, sizeof line, "%s %s %016llx\n", what, name.c_str(),
                              static_cast<unsigned long long>(hash));
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (n > 0) (void)!::write(fd, line, static_cast<std::size_t>(n));
  ::close(fd);
}

struct Plan {
  std::string file = env("QQ_KILL_FILE"), point = env("QQ_KILL_POINT"), arm = env("QQ_KILL_ARM");
  long nth = env("QQ_KILL_NTH").empty() ? 1 : std::atol(env("QQ_KILL_NTH").c_str());
  bool armed = arm.empty();
};

Plan& plan() {
  static Plan p;
  return p;
}

// Called at every moment of a write of `name`; ends the process at the planned one.
void moment(const std::string& name, const char* point) {
  Plan& p = plan();
  if (!p.armed || p.file.empty() || name != p.file || p.point != point) return;
  if (--p.nth == 0) ::kill(::getpid(), SIGKILL);
}

}  // namespace

extern "C" int fsync(int fd) {
  using Fsync = int (*)(int);
  static Fsync real = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
  char link[64], target[4096];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  if (n > 0) {
    target[n] = '\0';
    std::string name = baseName(target);
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0)
      moment(name.substr(0, name.size() - 4), "fsync");
  }
  return real(fd);
}

extern "C" int unlink(const char* path) {
  using Unlink = int (*)(const char*);
  static Unlink real = reinterpret_cast<Unlink>(dlsym(RTLD_NEXT, "unlink"));
  // Plain pointers: an unlink at exit may come after the destructors of function statics ran.
  static const char* const name = std::getenv("QQ_STOP_UNLINK");
  static const char* const flag = std::getenv("QQ_STOP_FLAG");
  const int r = real(path);
  if (!name || !flag || baseName(path) != name) return r;
  // The caller reads errno of its own unlink, not of the flag's.
  const int err = errno;
  if (real(flag) == 0) ::kill(::getpid(), SIGSTOP);
  errno = err;
  return r;
}

extern "C" int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  static Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
  const std::string name = baseName(to);
  const std::uint64_t hash = env("QQ_RENAME_LOG").empty() ? 0 : fnv1a(from);
  moment(name, "rename");
  logLine("begin", name, hash);
  const int r = real(from, to);
  if (r != 0) return r;
  logLine("done", name, hash);
  moment(name, "renamed");
  if (!plan().armed && name == plan().arm) plan().armed = true;
  return r;
}
