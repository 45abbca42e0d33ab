// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file beside the
// target, is flushed to disk, and replaces the target by rename, so a crash at any moment leaves
// either the old file or the new one, never a mix.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qq {

// Several times any file the game writes (a clan of 20,000 persons saves in 3.5 MB), and small
// enough that a runaway file cannot exhaust memory.
inline constexpr std::size_t kMaxReadBytes = std::size_t{16} << 20;

enum class FileState {
  Read,        // a regular file, read whole
  Missing,     // nothing at that path
  Unreadable,  // something is there, but not a regular file that opens and reads within the limit
};

struct FileRead {
  FileState state = FileState::Missing;
  std::string bytes;  // only when Read
  int error = 0;      // the errno behind Unreadable (EFBIG when over the limit, EINVAL when not a
                      // regular file)
};

// Reads a regular file whole. Opening never blocks (a named pipe is refused, not waited on) and a
// device or a file beyond `maxBytes` is refused without reading it.
FileRead readRegularFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadBytes);

// Whether a read would find a file, nothing, or something unreadable, without reading it.
FileState probeFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxReadBytes);

// The file's bytes, or nothing when it is missing or unreadable as above.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// False when any step failed; the target then keeps its old contents.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);

// Adds `bytes` to the end of the file and flushes it to disk; `fresh` makes the file anew (empty)
// first and its name durable. False when any step failed: the file may then end in part of them.
bool appendFileDurably(const std::filesystem::path& path, std::string_view bytes, bool fresh);

}  // namespace qq
