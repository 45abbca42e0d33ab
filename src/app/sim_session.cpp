#include "app/sim_session.h"

#include <cstdlib>
#include <stdexcept>

#include "front/offscreen.h"

namespace qq::sim {

std::filesystem::path resourceDir(const std::string& fromArgs) {
  if (!fromArgs.empty()) return fromArgs;
  if (const char* env = std::getenv("QQ_RES"); env && *env) return env;
  return QQ_RES_DIR;
}

bool FakePlatform::saveScreen(const std::filesystem::path& png) {
  return shell && renderShot(*shell, res, png, nullptr);
}

Assets::Assets(const std::filesystem::path& resDir)
    : res(resDir), tables(loadTables(resDir)), layouts(resDir / "ui") {
  // A broken layout stops the driver before the first game, as it stops the game at start-up.
  Random rng(0);
  ShellNotifier notifier;
  GameData gd(rng, tables, {}, notifier);
  SilentAudio audio;
  FakePlatform platform;
  std::string problems;
  for (const std::string& p : checkScreens(gd, audio, platform, layouts)) problems += "\n" + p;
  if (!problems.empty())
    throw std::runtime_error("the layouts do not fit their screens:" + problems);
}

Session::Session(Assets& assets, std::uint64_t seed, const std::filesystem::path& dataDir)
    : rng(seed),
      gd(rng, assets.tables, dataDir, notifier),
      shell(gd, audio, platform, assets.layouts, sched) {
  notifier.shell = &shell;
  platform.shell = &shell;
  platform.res = assets.res;
}

Session::~Session() {
  notifier.shell = nullptr;
  // A game left in its folder is read back from one file.
  gd.files().foldSave();
}

}  // namespace qq::sim
