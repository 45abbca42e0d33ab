/*
 * Draws a frame of the shell into a surface in memory and writes that surface out as PNG. Creation
 * goes in order of dependence: SDL_ttf, the game font, the surface, a software renderer on it,
 * then the fonts and the Renderer that uses them. A draw leaves its pixels in the surface, where
 * savePng reads them, so a save shows the last frame drawn. renderShot goes down the whole path
 * once with a canvas of its own.
 */
#include "front/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "front/fonts.h"
#include "front/renderer.h"

namespace qq::front {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(const std::filesystem::path& resDir,
                                                         std::string* err) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    if (err) *err = std::string("SDL_ttf: ") + TTF_GetError();
    return nullptr;
  }
  IMG_Init(IMG_INIT_PNG);
  auto font = findGameFont(err);
  if (!font) return nullptr;
  // From here an early return leaves cleanup to the destructor, which passes over members still
  // null.
  std::unique_ptr<OffscreenCanvas> c(new OffscreenCanvas);
  c->surface_ =
      SDL_CreateRGBSurfaceWithFormat(0, kLogicalW, kLogicalH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (c->surface_) c->sdl_ = SDL_CreateSoftwareRenderer(c->surface_);
  // Catches both failures: without a surface sdl_ was never set.
  if (!c->sdl_) {
    if (err) *err = std::string("software renderer: ") + SDL_GetError();
    return nullptr;
  }
  // SDL reads this hint when a texture is created, so it comes before the Renderer can make one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  c->fonts_ = std::make_unique<Fonts>(std::move(*font));
  c->renderer_ = std::make_unique<Renderer>(c->sdl_, resDir, *c->fonts_);
  return c;
}

OffscreenCanvas::~OffscreenCanvas() {
  // Textures belong to the renderer: the caches go before it.
  renderer_.reset();
  fonts_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenCanvas::draw(MainGame& shell, const ui::Control* hover, const ui::Control* held) {
  renderer_->draw(shell.layers(), Renderer::Pointer{hover, held});
  // Flushes the commands SDL has batched, so that the surface holds the whole frame before it is
  // read.
  SDL_RenderPresent(sdl_);
}

bool OffscreenCanvas::savePng(const std::filesystem::path& png, std::string* err) const {
  if (IMG_SavePNG(surface_, png.string().c_str()) != 0) {
    if (err) *err = png.string() + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace qq::front

namespace qq {

bool renderShot(MainGame& shell, const std::filesystem::path& resDir,
                const std::filesystem::path& png, std::string* err) {
  auto canvas = front::OffscreenCanvas::create(resDir, err);
  if (!canvas) return false;
  canvas->draw(shell);
  // Beside the file first, so that a failed write leaves an earlier picture whole.
  std::filesystem::path part = png;
  // Appends to the name: shot.png is written as shot.png.part in the same folder.
  part += ".part";
  std::error_code ec;
  if (!canvas->savePng(part, err)) {
    std::filesystem::remove(part, ec);
    return false;
  }
  std::filesystem::rename(part, png, ec);
  if (ec) {
    if (err) *err = png.string() + ": " + ec.message();
    // The message is copied first, because remove overwrites ec.
    std::filesystem::remove(part, ec);
    return false;
  }
  return true;
}

}  // namespace qq
