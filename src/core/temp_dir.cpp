/*
 * Leans on mkdtemp to pick an unused name and create the directory in one step.
 */
#include "core/temp_dir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace qq {

TempDir::TempDir(std::string_view prefix) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  path_ = pattern;
}

TempDir::~TempDir() {
  // Errors land here and are dropped: a destructor must not throw.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace qq
