#include "app/sim_session.h"

#include <cstdlib>
#include <stdexcept>

namespace qq::sim {

std::filesystem::path resourceDir(const std::string& fromArgs) {
  if (!fromArgs.empty()) return fromArgs;
  if (const char* env = std::getenv("QQ_RES"); env && *env) return env;
  return QQ_RES_DIR;
}

Assets::Assets(const std::filesystem::path& resDir)
    : res(resDir), tables(loadTables(resDir)), layouts(resDir / "ui") {}

Session::Session(Assets& assets, std::uint64_t seed, const std::filesystem::path& dataDir)
    : rng(seed),
      gd(rng, assets.tables, dataDir, notifier),
      shell(gd, audio, platform, assets.layouts, sched) {
  notifier.shell = &shell;
}

Session::~Session() {
  notifier.shell = nullptr;
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "qq-sim-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace qq::sim
