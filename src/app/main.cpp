// qianqiu: the game in its window. Finds the resource tree, the tables and the font, opens the
// window and the sound, and runs the shell from the agreement screen until the player quits.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/sim_bot.h"
#include "app/sim_replay.h"
#include "core/atomic_file.h"
#include "core/random.h"
#include "core/scheduler.h"
#include "front/audio_sdl.h"
#include "front/fatal_screen.h"
#include "front/fonts.h"
#include "front/platform_sdl.h"
#include "front/window.h"
#include "game/game_data.h"
#include "game/saves.h"
#include "game/shell.h"
#include "game/sound_settings.h"
#include "game/tables.h"
#include "ui/layout.h"

namespace {

// Failures that stop the game go to stderr and to a message box (the player may have no
// terminal); where the platform cannot show one, the game draws the message in a window itself.
// QQ_FATAL_SHOT=FILE.png writes that drawn screen to a file instead of waiting for the player.
int fail(const std::string& why, qq::front::Fonts* fonts = nullptr) {
  std::fprintf(stderr, "qianqiu: %s\n", why.c_str());
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "千秋家谱", why.c_str(), nullptr) == 0)
    return 1;
  std::optional<std::filesystem::path> shot;
  if (const char* to = std::getenv("QQ_FATAL_SHOT"); to && *to) shot = to;
  if (!qq::front::showFatalScreen("千秋家谱", why, fonts, shot))
    std::fprintf(stderr, "qianqiu: no window to show this in either: %s\n", SDL_GetError());
  return 1;
}

std::filesystem::path resourceDir(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) == "--res") return argv[i + 1];
  }
  if (const char* env = std::getenv("QQ_RES"); env && *env) return env;
  return QQ_RES_DIR;
}

std::filesystem::path userDataDir() {
  char* pref = SDL_GetPrefPath("", "qianqiu");
  if (!pref) return {};
  std::filesystem::path dir = pref;
  SDL_free(pref);
  return dir;
}

// A kept save played again in the window, in a game of its own that reads and writes nothing.
class ReplayWatch : public qq::front::Watch {
 public:
  ReplayWatch(qq::sim::Assets& assets, qq::FamilyRecord saved)
      : replay_(assets, std::move(saved)) {}
  qq::MainGame& shell() override { return replay_.shell(); }
  bool play(double seconds) override { return replay_.play(seconds); }
  bool fits() const { return replay_.problem().empty(); }

 private:
  qq::sim::ReplayWatch replay_;
};

struct SdlSession {
  ~SdlSession() {
    IMG_Quit();
    if (TTF_WasInit()) TTF_Quit();
    SDL_Quit();
  }
};

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  const std::filesystem::path res = resourceDir(argc, argv);

  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "qianqiu: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  SdlSession session;
  if (TTF_Init() != 0) return fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  IMG_Init(IMG_INIT_PNG);

  // The font first: every later failure can then be drawn in it.
  std::string err;
  auto font = qq::front::findGameFont(&err);
  if (!font) return fail(err);
  qq::front::Fonts fonts(std::move(*font));

  qq::Tables tables;
  try {
    tables = qq::loadTables(res);
  } catch (const std::exception& e) {
    return fail(std::string("The game's data cannot be read (resource folder ") + res.string() +
                    "):\n" + e.what(),
                &fonts);
  }

  const std::filesystem::path dataDir = userDataDir();
  if (dataDir.empty())
    return fail(std::string("no folder for the saves: ") + SDL_GetError(), &fonts);

  qq::front::SdlAudio audio(res);
  qq::front::SdlPlatform platform(res);
  qq::Random rng(qq::Random::freshSeed());
  qq::ShellNotifier notifier;
  qq::GameData gd(rng, tables, dataDir, notifier);
  qq::ui::Layouts layouts(res / "ui");
  qq::Scheduler sched;
  qq::SoundSettings(audio, dataDir).restore();

  std::string broken;
  for (const std::string& p : qq::checkScreens(gd, audio, platform, layouts)) broken += "\n" + p;
  if (!broken.empty())
    return fail("The game's layouts do not fit its pages (resource folder " + res.string() +
                "):" + broken);

  try {
    qq::MainGame shell(gd, audio, platform, layouts, sched);
    notifier.shell = &shell;
    platform.drawing(&shell);
    shell.boot();
    // A second copy of the game on the same folder would overwrite the first one's clan.
    gd.files().saveGuard().lock();
    // No frame waits for the disk.
    gd.files().writeInBackground(true);
    qq::front::WindowOptions opt;
    opt.title = tables.texts.window_title;
    opt.resDir = res;
    if (std::getenv("QQ_TRACE_START")) opt.traceStartFrom = started;
    // QQ_AUTOPLAY=passive|active: the simulator's player plays in the window, one move at most
    // every quarter second, game after game (the long-play and kill proofs).
    std::map<qq::Slot, std::unique_ptr<qq::sim::SlotPolicy>> policies;
    if (const char* style = std::getenv("QQ_AUTOPLAY"); style && *style) {
      policies = qq::sim::makePolicies(std::string(style) == "active" ? qq::sim::Style::Active
                                                                      : qq::sim::Style::Passive);
      opt.player = [&, last = Uint32{0}]() mutable {
        if (SDL_GetTicks() - last < 250) return false;
        if (!qq::sim::playerMove(shell, policies)) return false;
        last = SDL_GetTicks();
        return true;
      };
    }
    // The tables and layouts of the watched games are read once, when the first is asked for.
    std::unique_ptr<qq::sim::Assets> watchAssets;
    platform.offerWatch(
        [&](const std::filesystem::path& save) -> std::unique_ptr<qq::front::Watch> {
          const std::optional<std::string> bytes = qq::readWholeFile(save);
          qq::FamilyRecord record;
          if (!bytes || !qq::saves::decodeSave(*bytes, record)) return nullptr;
          if (!watchAssets) watchAssets = std::make_unique<qq::sim::Assets>(res);
          auto watch = std::make_unique<ReplayWatch>(*watchAssets, std::move(record));
          if (!watch->fits()) return nullptr;
          return watch;
        });
    if (!qq::front::runWindow(shell, platform, fonts, opt, &err)) return fail(err, &fonts);
    // The next start reads the game in progress from one file.
    gd.files().foldSave();
    notifier.shell = nullptr;
    platform.drawing(nullptr);
  } catch (const std::exception& e) {
    // A layout template that does not parse: a broken installation, said plainly.
    return fail(e.what(), &fonts);
  }
  return 0;
}
