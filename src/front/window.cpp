#include "front/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "front/renderer.h"

namespace qq::front {
namespace {

// While something moves, frames come at most this often; vsync may hold them back further.
constexpr Uint32 kFrameMs = 16;
constexpr Uint64 kTicksPerSecond = 60;

struct WindowGuard {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ~WindowGuard() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

bool anyAnimating(const MainGame::Layers& l) {
  if (l.cover && l.cover->visible && l.cover->animating()) return true;
  if (l.lower && l.lower->screen.animating()) return true;
  if (l.upper && l.upper->screen.animating()) return true;
  return std::any_of(l.overlays.begin(), l.overlays.end(),
                     [](const Overlay* o) { return o->screen.animating(); });
}

}  // namespace

bool runWindow(MainGame& shell, SdlPlatform& platform, Fonts& fonts, const WindowOptions& opt,
               std::string* err) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  WindowGuard g;
  g.window =
      SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kLogicalW,
                       kLogicalH, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!g.window) {
    if (err) *err = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(g.window, kLogicalW / 4, kLogicalH / 4);
  g.renderer =
      SDL_CreateRenderer(g.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!g.renderer) g.renderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_SOFTWARE);
  if (!g.renderer) {
    if (err) *err = std::string("cannot draw into the window: ") + SDL_GetError();
    return false;
  }
  // The renderer works at the drawable's real pixels; the logical size letterboxes the 16:9 screen.
  SDL_RenderSetLogicalSize(g.renderer, kLogicalW, kLogicalH);
  Renderer renderer(g.renderer, opt.resDir, fonts);

  struct Held {
    ScreenObject* owner = nullptr;
    ui::Control* control = nullptr;
  } held;
  float mouseX = -1, mouseY = -1;
  const ui::Control* drawnHover = nullptr;
  bool dirty = true;
  bool firstFrame = true;
  Uint64 last = SDL_GetPerformanceCounter();
  Uint32 lastPresent = 0;
  const Uint64 freq = SDL_GetPerformanceFrequency();

  auto hoverNow = [&]() -> const ui::Control* {
    const MainGame::Layers l = shell.layers();
    const Hit h = hitTest(l, mouseX, mouseY);
    return h && shell.accepts(*h.owner, *h.control) ? h.control : nullptr;
  };

  auto handle = [&](const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        platform.quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_LEAVE) mouseX = mouseY = -1;
        dirty = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        renderer.cache().clear();
        dirty = true;
        break;
      case SDL_MOUSEMOTION:
        mouseX = static_cast<float>(e.motion.x);
        mouseY = static_cast<float>(e.motion.y);
        if (hoverNow() != drawnHover) dirty = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        mouseX = static_cast<float>(e.button.x);
        mouseY = static_cast<float>(e.button.y);
        if (Hit h = hitTest(shell.layers(), mouseX, mouseY);
            h && shell.accepts(*h.owner, *h.control)) {
          held = {h.owner, h.control};
        }
        dirty = true;
        break;
      case SDL_MOUSEBUTTONUP: {
        if (e.button.button != SDL_BUTTON_LEFT) break;
        mouseX = static_cast<float>(e.button.x);
        mouseY = static_cast<float>(e.button.y);
        const Held was = held;
        held = {};
        // A click is a press and a release on the same control, as the shell still allows it.
        const Hit h = hitTest(shell.layers(), mouseX, mouseY);
        if (h && h.owner == was.owner && h.control == was.control)
          shell.press(*h.owner, *h.control);
        dirty = true;
        break;
      }
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11) {
          const bool full = (SDL_GetWindowFlags(g.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          SDL_SetWindowFullscreen(g.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else if (e.key.repeat == 0) {
          switch (e.key.keysym.sym) {
            case SDLK_ESCAPE:
              shell.key(Key::Escape);
              break;
            case SDLK_SPACE:
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
              shell.key(Key::Confirm);
              break;
            default:
              break;
          }
        }
        dirty = true;
        break;
      default:
        break;
    }
  };

  while (!platform.quitting()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    // The game's clock moves in whole ticks, the part of a tick left over carried to the next
    // frame: the same few step lengths recur, so a game's recorded inputs stay small and a replay
    // steps its clock exactly as the game did.
    const Uint64 ticks = (now - last) * kTicksPerSecond / freq;
    last += ticks * freq / kTicksPerSecond;
    const double dt = static_cast<double>(ticks) / kTicksPerSecond;
    const double due = shell.nextDue();
    shell.advance(dt);
    if (due >= 0 && due <= dt) dirty = true;
    const MainGame::Layers layers = shell.layers();
    const bool moving = anyAnimating(layers);
    if (dirty || moving) {
      drawnHover = hoverNow();
      renderer.draw(layers, Renderer::Pointer{drawnHover, held.control});
      SDL_RenderPresent(g.renderer);
      lastPresent = SDL_GetTicks();
      dirty = false;
      if (firstFrame && opt.traceStartFrom) {
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                  *opt.traceStartFrom);
        std::fprintf(stderr, "qianqiu: first frame presented after %.1f ms\n", ms.count());
      }
      firstFrame = false;
    }
    if (platform.quitting()) break;

    int timeout = -1;
    if (moving) {
      const Uint32 since = SDL_GetTicks() - lastPresent;
      timeout = since >= kFrameMs ? 0 : static_cast<int>(kFrameMs - since);
    } else if (const double next = shell.nextDue(); next >= 0) {
      timeout = static_cast<int>(std::ceil(next * 1000));
    }
    SDL_Event e;
    const int got = timeout < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeout);
    if (got) {
      handle(e);
      while (SDL_PollEvent(&e)) handle(e);
    }
  }
  return true;
}

}  // namespace qq::front
