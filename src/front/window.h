// The game's window and main loop: draws only when something changed or moves, and otherwise
// sleeps in the event queue until the next input or the shell's next due wait.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "front/fonts.h"
#include "front/platform_sdl.h"
#include "front/renderer.h"
#include "game/shell.h"

namespace qq::front {

struct WindowOptions {
  std::string title;
  std::filesystem::path resDir;
  // When set, the time from this moment to the first presented frame goes to stderr.
  std::optional<std::chrono::steady_clock::time_point> traceStartFrom;
  // When set, called on every pass of the loop, at least every `playerEverySeconds`: a player
  // that is not a person (the long-play and kill proofs drive the real window through it).
  // Returns whether it pressed something.
  std::function<bool()> player;
  double playerEverySeconds = 0.25;
};

// The pictures the window keeps for the run from the first page of a game on (`keptPictures`),
// less those of the pages before a game (the agreement, the opening and the title: shown once, or
// between games), which the cache holds while they show.
std::vector<std::string> picturesToKeep(MainGame& shell, const std::filesystem::path& resDir);

// The layers of the household's portraits, each once, member by member in the order the year's
// keyword page shows them (the blessed first): what the pages of a year show next.
std::vector<std::string> householdPortraits(const GameData& gd);
// The household's names (clan and given name), in the same order.
std::vector<std::string> householdNames(const GameData& gd);

// What the game's pages draw with (Looks): the characters of the texts under `resDir`/sc, of the
// name pools and printable ASCII; the fonts and skinned frames of the layouts under `resDir`/ui.
Looks gameLooks(const std::filesystem::path& resDir);

// Opens the window (SDL video must be initialised) and runs until the platform is told to quit or
// the window is closed. Returns false with `err` set when no window or renderer can be made.
bool runWindow(MainGame& shell, SdlPlatform& platform, Fonts& fonts, const WindowOptions& opt,
               std::string* err);

}  // namespace qq::front
