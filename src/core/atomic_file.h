// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file beside the
// target, is flushed to disk, and replaces the target by rename, so a crash at any moment leaves
// either the old file or the new one, never a mix.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qq {

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

// False when any step failed; the target then keeps its old contents.
bool writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);

}  // namespace qq
