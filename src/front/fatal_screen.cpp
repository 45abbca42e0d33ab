/*
 * Draws a closing message with SDL's software renderer in a window of its own, then either saves
 * it as a PNG or waits for the player. showFatalScreen() starts the video and font libraries if
 * needed, and draw() paints the whole picture from scratch, so the event loop can call it again at
 * will. Missing fonts cost only the words: the paper and the rules still appear.
 */
#include "front/fatal_screen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <memory>

#include "front/fonts.h"
#include "front/renderer.h"

namespace qq::front {

namespace {

constexpr SDL_Color kPaper{0xEC, 0xDF, 0xC3, 0xFF};
constexpr SDL_Color kInk{0x3A, 0x2A, 0x1A, 0xFF};
constexpr SDL_Color kSeal{0xA8, 0x32, 0x2D, 0xFF};
constexpr const char* kHowToClose = "点击或按任意键关闭";

// Destroys the renderer before the window it draws into, on every way out of showFatalScreen().
struct Guard {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~Guard() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

// Draws `text` wrapped to `width` with its top left at (x, y); returns the height drawn.
int drawText(SDL_Renderer* r, TTF_Font* font, const std::string& text, SDL_Color color, int x,
             int y, int width) {
  if (!font || text.empty()) return 0;
  SDL_Surface* s =
      TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, static_cast<Uint32>(width));
  if (!s) return 0;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  const SDL_Rect at{x, y, s->w, s->h};
  if (t) SDL_RenderCopy(r, t, nullptr, &at);
  const int h = s->h;
  if (t) SDL_DestroyTexture(t);
  SDL_FreeSurface(s);
  return h;
}

void draw(SDL_Renderer* r, const std::string& text, Fonts* fonts) {
  SDL_SetRenderDrawColor(r, kPaper.r, kPaper.g, kPaper.b, kPaper.a);
  SDL_RenderClear(r);
  // A seal-red rule above and below the text, as the game's cards have.
  SDL_SetRenderDrawColor(r, kSeal.r, kSeal.g, kSeal.b, kSeal.a);
  // Both rules are inset 120 on each side. The message starts 40 further in and 40 below the top
  // rule, and the closing hint sits 30 below the bottom one.
  const SDL_Rect top{120, 120, kLogicalW - 240, 3},
      bottom{120, kLogicalH - 150, kLogicalW - 240, 3};
  SDL_RenderFillRect(r, &top);
  SDL_RenderFillRect(r, &bottom);
  if (!fonts) return;
  drawText(r, fonts->get(30, false), text, kInk, 160, 160, kLogicalW - 320);
  drawText(r, fonts->get(24, false), kHowToClose, kSeal, 160, kLogicalH - 120, kLogicalW - 320);
}

// Must run before SDL_RenderPresent(), after which the back buffer's contents can no longer be
// relied on.
bool savePng(SDL_Renderer* r, const std::filesystem::path& png) {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s(
      SDL_CreateRGBSurfaceWithFormat(0, kLogicalW, kLogicalH, 32, SDL_PIXELFORMAT_ARGB8888),
      SDL_FreeSurface);
  if (!s) return false;
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0)
    return false;
  return IMG_SavePNG(s.get(), png.string().c_str()) == 0;
}

}  // namespace

bool showFatalScreen(const std::string& title, const std::string& text, Fonts* fonts,
                     const std::optional<std::filesystem::path>& shot) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  std::unique_ptr<Fonts> own;
  // SDL_ttf is started only when the caller brought no fonts and it is not already running. If no
  // font is found, own stays empty and fonts stays null, which draw() accepts.
  if (!fonts && (TTF_WasInit() || TTF_Init() == 0)) {
    std::string err;
    if (auto choice = findGameFont(&err)) own = std::make_unique<Fonts>(std::move(*choice));
    fonts = own.get();
  }
  // The software renderer presents through the window's own surface, not through a GL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Declared after own, so on a normal return the renderer and window go before the fonts opened
  // here.
  Guard g;
  g.window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kLogicalW,
                       kLogicalH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!g.window) return false;
  // The software renderer: whatever broke the game may be the graphics driver.
  g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_SOFTWARE);
  if (!g.renderer) return false;
  // Drawing keeps to fixed logical coordinates; SDL scales them to the window's real size after a
  // resize or on a high-density display.
  SDL_RenderSetLogicalSize(g.renderer, kLogicalW, kLogicalH);
  draw(g.renderer, text, fonts);
  if (shot) {
    // Here the result tells whether the PNG was written, so false can also come after a window did
    // open.
    const bool ok = savePng(g.renderer, *shot);
    // Fonts opened here close before SDL_ttf does.
    own.reset();
    return ok;
  }
  SDL_RenderPresent(g.renderer);
  // SDL_WaitEvent() returns 0 on an error, which ends the wait just as a click or key does.
  for (SDL_Event e; SDL_WaitEvent(&e);) {
    if (e.type == SDL_QUIT || e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONUP) break;
    // Exposing or resizing the window can lose what was shown, so any window event repaints it.
    if (e.type == SDL_WINDOWEVENT) {
      draw(g.renderer, text, fonts);
      SDL_RenderPresent(g.renderer);
    }
  }
  return true;
}

}  // namespace qq::front
