// The last word of a game that cannot go on, drawn in a window of its own when the platform cannot
// show a message box (no dialog helper, no display server that offers one): the player sees why
// the game closes instead of a window that vanishes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qq::front {

class Fonts;

// Shows `text` on the game's paper with a line that says how to close it, and waits for a click,
// a key or the window's close button. `fonts` may be null: the game's font is looked for then, and
// without one the window shows only its title. With `shot` set, the screen is written there as a
// PNG and the call returns at once (tests). False when no window could be opened at all.
bool showFatalScreen(const std::string& title, const std::string& text, Fonts* fonts,
                     const std::optional<std::filesystem::path>& shot);

}  // namespace qq::front
