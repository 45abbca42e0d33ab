// The simulator's script mode: one command a line against a live headless game.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <nlohmann/json.hpp>

#include "app/sim_session.h"

namespace qq::sim {

// The screen as JSON: slot, page, pause, the overlays and every control of the page alive.
nlohmann::ordered_json dumpScreen(MainGame& shell);

// Runs the script; the result is the exit code. Errors name the line and go to `err`.
int runScript(std::istream& in, Session& s, const std::filesystem::path& resDir, std::ostream& out,
              std::ostream& err);

}  // namespace qq::sim
