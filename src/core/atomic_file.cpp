#include "core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>

namespace qq {

namespace {

// Opens `path` for reading when it is a regular file within the limit; -1 otherwise, with the
// outcome in `out`.
int openRegular(const std::filesystem::path& path, std::size_t maxBytes, FileRead& out,
                std::size_t& size) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // A path through a plain file cannot hold anything either.
    out.state = errno == ENOENT || errno == ENOTDIR ? FileState::Missing : FileState::Unreadable;
    out.error = errno;
    return -1;
  }
  struct stat st {};
  int why = 0;
  if (::fstat(fd, &st) != 0)
    why = errno;
  else if (!S_ISREG(st.st_mode))
    why = EINVAL;
  else if (static_cast<std::uint64_t>(st.st_size) > maxBytes)
    why = EFBIG;
  if (why != 0) {
    ::close(fd);
    out.state = FileState::Unreadable;
    out.error = why;
    return -1;
  }
  size = static_cast<std::size_t>(st.st_size);
  return fd;
}

}  // namespace

FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
  FileRead out;
  std::size_t size = 0;
  const int fd = openRegular(path, maxBytes, out, size);
  if (fd < 0) return out;
  // Read straight into a buffer of the file's size: a save of megabytes is read in one go, not
  // grown and copied piece by piece. One byte more tells whether it grew past its size meanwhile.
  std::string& buf = out.bytes;
  std::size_t want = std::min(size + 1, maxBytes + 1);
  std::size_t have = 0;
  for (;;) {
    if (have == buf.size()) {
      if (have > maxBytes) break;
      buf.resize(std::min(have + want, maxBytes + 1));
    }
    const ssize_t n = ::read(fd, buf.data() + have, buf.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.error = errno;
      break;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (out.error == 0 && have > maxBytes) out.error = EFBIG;
  if (out.error != 0) {
    out.state = FileState::Unreadable;
    buf.clear();
    return out;
  }
  buf.resize(have);
  out.state = FileState::Read;
  return out;
}

FileState probeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  FileRead out;
  std::size_t size = 0;
  const int fd = openRegular(path, maxBytes, out, size);
  if (fd < 0) return out.state;
  ::close(fd);
  return FileState::Read;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  FileRead r = readRegularFile(path);
  if (r.state != FileState::Read) return std::nullopt;
  return std::move(r.bytes);
}

namespace {

bool writeAll(int fd, std::string_view bytes) {
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void syncFolderOf(const std::filesystem::path& path) {
  const std::filesystem::path dir = path.has_parent_path() ? path.parent_path() : ".";
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
}

}  // namespace

bool appendFileDurably(const std::filesystem::path& path, std::string_view bytes, bool fresh) {
  const int fd =
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (fresh ? O_TRUNC : 0), 0600);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok && fresh) syncFolderOf(path);
  return ok;
}

bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path tmp = path.string() + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  bool ok = writeAll(fd, bytes);
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself is made durable by syncing the folder that holds the file.
  syncFolderOf(path);
  return true;
}

}  // namespace qq
