// Pictures of the current screen without a display: the same renderer drawing into a software
// surface of the logical size, saved as PNG. The simulator's `shot` and the tests use it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "game/shell.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace qq::front {

class Fonts;
class Renderer;

// A software canvas of 1280x720 with its renderer, fonts and caches, reusable across frames.
class OffscreenCanvas {
 public:
  // nullptr with `err` set when the fonts or the canvas cannot be made.
  static std::unique_ptr<OffscreenCanvas> create(const std::filesystem::path& resDir,
                                                 std::string* err);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  // Draws the shell's layers as the window would; `pointer` gives the hover and pressed looks.
  void draw(MainGame& shell, const ui::Control* hover = nullptr, const ui::Control* held = nullptr);
  // The pixels of the last draw (ARGB8888).
  SDL_Surface* surface() const { return surface_; }
  Renderer& renderer() { return *renderer_; }
  bool savePng(const std::filesystem::path& png, std::string* err) const;

 private:
  OffscreenCanvas() = default;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace qq::front

namespace qq {

// Draws the shell's current screen to a PNG file, replacing an earlier one whole; false with
// `err` set on failure.
bool renderShot(MainGame& shell, const std::filesystem::path& resDir,
                const std::filesystem::path& png, std::string* err);

}  // namespace qq
