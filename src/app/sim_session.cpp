#include "app/sim_session.h"

#include <cstdlib>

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

}  // namespace qq::sim
