// A directory of its own under the system temp folder, removed with everything in it when the
// object goes.
#pragma once

#include <filesystem>
#include <string_view>

namespace qq {

class TempDir {
 public:
  // The directory's name is `prefix` followed by six random characters.
  explicit TempDir(std::string_view prefix);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace qq
