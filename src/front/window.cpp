#include "front/window.h"

#include <SDL.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "core/text.h"
#include "front/renderer.h"
#include "game/face_widget.h"
#include "game/names.h"
#include "ui/layout.h"

namespace qq::front {
namespace {

// The game's clock moves in whole ticks of this length.
constexpr Uint64 kTicksPerSecond = 60;
// How long an instant fast-forward computes before it draws a frame.
constexpr Uint64 kRaceMilliseconds = 12;
// The frame rate when the display does not tell its own.
constexpr int kDefaultHz = 60;

// Seconds between two refreshes of the display the window is on.
double framePeriod(SDL_Window* w) {
  SDL_DisplayMode mode{};
  const int display = SDL_GetWindowDisplayIndex(w);
  const int hz =
      display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
          ? mode.refresh_rate
          : kDefaultHz;
  return 1.0 / hz;
}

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

// The pictures the page of `slot` shows as its layout stands, its paper included.
std::vector<std::string> picturesOf(MainGame& shell, Slot slot) {
  std::vector<std::string> out;
  PageFactory make;
  try {
    make = SlotRegistry::pageFor(slot);
  } catch (const std::logic_error&) {
    return out;  // a slot without a page of its own has nothing to prepare
  }
  const std::unique_ptr<Page> page = make(shell);
  for (const ui::Control& c : page->screen.controls) {
    if (!c.picture.empty()) out.push_back(c.picture);
    if (c.kind == ui::Kind::Panel && c.style == "paper") out.push_back("sprite/ui/paper.png");
  }
  return out;
}

}  // namespace

std::vector<std::string> picturesToKeep(MainGame& shell, const std::filesystem::path& resDir) {
  std::vector<std::string> out = keptPictures(resDir);
  for (Slot before : {Slot::Agreement, Slot::Opening, Slot::Title}) {
    // Their own pictures only: the paper and the skin they share with the game stay.
    const std::unique_ptr<Page> page = SlotRegistry::pageFor(before)(shell);
    for (const ui::Control& c : page->screen.controls) std::erase(out, c.picture);
  }
  return out;
}

namespace {

// The keys of `uses` (what, how often), the most used first and, among as used, in key order.
template <class Key>
std::vector<Key> mostUsedFirst(const std::map<Key, std::size_t>& uses) {
  std::vector<std::pair<std::size_t, Key>> order;
  for (const auto& [key, n] : uses) order.emplace_back(n, key);
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<Key> out;
  out.reserve(order.size());
  for (const auto& [n, key] : order) out.push_back(key);
  return out;
}

}  // namespace

Looks gameLooks(const std::filesystem::path& resDir) {
  Looks looks;
  std::map<std::uint32_t, std::size_t> uses;
  auto count = [&](std::string_view text, std::size_t times = 1) {
    for (std::size_t i = 0; i < text.size();) {
      const auto d = utf8At(text, i);
      if (!d) {
        ++i;
        continue;
      }
      if (d->first >= 0x20 && d->first != 0x7F) uses[d->first] += times;
      i += d->second;
    }
  };
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_string()) {
      count(j.get_ref<const std::string&>());
    } else if (j.is_structured()) {
      for (const auto& v : j) walk(v);
    }
  };
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(resDir / "sc", ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (it->path().extension() != ".json") continue;
    std::ifstream in(it->path());
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_discarded()) walk(j);
  }
  // The names' characters come after those of the texts: thousands of names would otherwise
  // put rare characters before the common ones, and the household's own names are made first
  // anyway (Renderer::aheadText).
  for (const auto* pool : {&SurnamePool::pool(), &GivenNamePools::mid_name(),
                           &GivenNamePools::woman_name(), &GivenNamePools::man_name()}) {
    for (std::string_view name : *pool) count(name, 0);
  }

  std::map<std::pair<int, bool>, std::size_t> fonts;
  std::set<std::tuple<ui::Kind, std::string, float, float>> frames;
  // The pages a year goes through and what its clicks open over them, in about the order a
  // year shows them; then every other layout by name.
  std::vector<std::string> names = {
      "year_opening", "yearly_keywords", "moment_card", "life_events", "year_close",
      "year_advance", "worship",         "game_end",    "talk",        "msg",
      "confirm",      "person_card",     "danmu"};
  const std::size_t year = names.size();
  std::vector<std::string> others;
  for (const auto& e : std::filesystem::directory_iterator(resDir / "ui", ec)) {
    const std::string name = e.path().stem().string();
    if (e.path().extension() == ".json" &&
        std::find(names.begin(), names.end(), name) == names.end())
      others.push_back(name);
  }
  std::sort(others.begin(), others.end());
  names.insert(names.end(), others.begin(), others.end());
  ui::Layouts layouts(resDir / "ui");
  for (std::size_t i = 0; i < names.size(); ++i) {
    ui::Screen screen;
    try {
      screen = layouts.make(names[i]);
    } catch (const std::runtime_error&) {
      continue;  // not a layout
    }
    for (const ui::Control& c : screen.controls) {
      // The glyphs made ahead are those of a year's fonts: made at every font of every page, the
      // same budget would reach not even the most used characters at the ones a year sets.
      if (i < year) {
        ++fonts[{c.fontSize, c.bold}];
        // Rich text sets its bold words at the same size.
        if (c.kind == ui::Kind::RichLabel) ++fonts[{c.fontSize, true}];
      }
      count(c.text);
      if (frames.emplace(c.kind, c.style, c.w, c.h).second) looks.frames.push_back(c);
      // A flat panel over the whole screen that lets the page show through.
      const bool veil = c.kind == ui::Kind::Panel && c.style == "plain" && c.visible &&
                        c.x + c.dx <= 0 && c.y + c.dy <= 0 && c.x + c.dx + c.w >= kLogicalW &&
                        c.y + c.dy + c.h >= kLogicalH && c.alpha > 0 && c.color.a > 0 &&
                        c.color.a < 255;
      if (i < year && veil && !looks.veil) looks.veil = c;
    }
  }
  // Printable ASCII first: the digits of every year, age and sum, and the commas of the texts.
  std::size_t most = 0;
  for (const auto& [c, n] : uses) most = std::max(most, n);
  for (std::uint32_t c = 0x20; c < 0x7F; ++c) uses[c] += most + 1;
  looks.characters = mostUsedFirst(uses);
  looks.fonts = mostUsedFirst(fonts);
  return looks;
}

namespace {

// The household, member by member as the year's keyword page shows them: the blessed first.
std::vector<int> household(const GameData& gd) {
  std::vector<int> order, others;
  for (int id : gd.choiceNPCList(1)) (gd.npc(id).bless ? order : others).push_back(id);
  order.insert(order.end(), others.begin(), others.end());
  return order;
}

}  // namespace

std::vector<std::string> householdNames(const GameData& gd) {
  std::vector<std::string> out;
  for (int id : household(gd)) out.push_back(gd.npc(id).family + gd.npc(id).name);
  return out;
}

std::vector<std::string> householdPortraits(const GameData& gd) {
  const std::vector<int> order = household(gd);
  ui::Screen scratch;
  Face face(scratch, "", 0, 0, 0, 0);
  std::vector<std::string> out;
  std::unordered_set<std::string> seen;
  for (int id : order) {
    face.changeFace(gd, id);
    for (const ui::Control& c : scratch.controls) {
      if (seen.insert(c.picture).second) out.push_back(c.picture);
    }
  }
  return out;
}

namespace {

// The keys a page may answer, by the names pages know them by; "" for any other.
const char* keyName(SDL_Keycode k) {
  switch (k) {
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
      return "+";
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
      return "-";
    case SDLK_LEFT:
      return "left";
    case SDLK_RIGHT:
      return "right";
    case SDLK_UP:
      return "up";
    case SDLK_DOWN:
      return "down";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "enter";
    case SDLK_BACKSPACE:
      return "backspace";
    case SDLK_HOME:
      return "home";
    case SDLK_END:
      return "end";
    case SDLK_PAGEUP:
      return "pageup";
    case SDLK_PAGEDOWN:
      return "pagedown";
    default:
      return "";
  }
}

// A press that moves further than this is a drag, not a click.
constexpr float kDragSlop = 4;

// How often a watch moves on and draws while it plays.
constexpr int kWatchFrameMs = 16;

// Plays a watch over the game until the player leaves it (Esc or a click) or the window closes;
// once it has played everything its last screen stands. The title tells how to leave.
void runWatch(WindowGuard& g, Renderer& renderer, SdlPlatform& platform, Watch& watch,
              const std::string& title) {
  const std::string playing = title + " · 重看中（Esc 或点击返回）";
  const std::string over = title + " · 重看结束（Esc 或点击返回）";
  SDL_SetWindowTitle(g.window, playing.c_str());
  const Uint64 freq = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  bool on = true;
  bool dirty = true;
  while (!platform.quitting()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (on) {
      on = watch.play(static_cast<double>(now - last) / static_cast<double>(freq));
      if (!on) SDL_SetWindowTitle(g.window, over.c_str());
      dirty = true;
    }
    last = now;
    if (dirty) {
      renderer.draw(watch.shell().layers(), Renderer::Pointer{});
      SDL_RenderPresent(g.renderer);
      dirty = false;
    }
    SDL_Event e;
    if (!(on ? SDL_WaitEventTimeout(&e, kWatchFrameMs) : SDL_WaitEvent(&e))) continue;
    do {
      switch (e.type) {
        case SDL_QUIT:
          platform.quit();
          break;
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_ESCAPE) return SDL_SetWindowTitle(g.window, title.c_str());
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT)
            return SDL_SetWindowTitle(g.window, title.c_str());
          break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
          renderer.forget();
          [[fallthrough]];
        case SDL_WINDOWEVENT:
          dirty = true;
          break;
        default:
          break;
      }
    } while (SDL_PollEvent(&e));
  }
}

// The pixels of every texture (a picture, a stretched frame, a paragraph of text) are allocated by
// the renderer's driver from the C heap, and the texture cache drops and makes them all through
// play. glibc gives a block of its own mapping only above a threshold that it raises, by default,
// to the size of the largest such block freed: once the first full-screen picture has been dropped,
// every picture up to that size is carved from the heap instead, whose holes stay resident after
// the texture is gone (under a GL driver the heap then grew by 30 MB in ten minutes of play while
// the pixels alive stayed the same). A fixed threshold keeps each large block in a mapping that
// goes back to the system when the texture is destroyed.
void keepLargeBlocksMapped() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

bool runWindow(MainGame& shell, SdlPlatform& platform, Fonts& fonts, const WindowOptions& opt,
               std::string* err) {
  keepLargeBlocksMapped();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Where the software renderer draws, it presents its frame through the window's own surface.
  // Left to itself SDL would copy that surface through a GL texture each frame, loading a whole GL
  // driver for it (over 60 MB resident under X, half the game's memory).
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
  // Reading every text and layout for the looks made ahead takes a frame's time (13 ms): it is
  // read on a thread of its own from the start, and is there when a game's first page shows.
  std::future<Looks> looks = std::async(std::launch::async, gameLooks, opt.resDir);

  struct Held {
    ScreenObject* owner = nullptr;
    ui::Control* control = nullptr;
  } held;
  bool dragging = false;
  float downX = 0, downY = 0;
  float mouseX = -1, mouseY = -1;
  auto onCanvas = [&](const Hit& h) {
    return h && h.control->kind == ui::Kind::Canvas && shell.accepts(*h.owner, *h.control);
  };
  const ui::Control* drawnHover = nullptr;
  bool dirty = true;
  bool firstFrame = true;
  Uint64 last = SDL_GetPerformanceCounter();
  const Uint64 freq = SDL_GetPerformanceFrequency();
  auto seconds = [freq](Uint64 count) {
    return static_cast<double>(count) / static_cast<double>(freq);
  };
  // While something moves, frames keep to the display's refresh: with a vsync that really waits,
  // the present itself holds each frame to the next refresh; otherwise each frame is due one
  // period after the one before it (not a fixed sleep after a present, which would drift by the
  // drawing time), and a late frame starts the beat anew rather than hurrying to catch up.
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(g.renderer, &info);
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  double period = framePeriod(g.window);
  double nextFrame = 0;       // when the next frame is due, in seconds of the counter
  bool presentWaits = false;  // the last present blocked for the refresh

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
        if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) period = framePeriod(g.window);
        dirty = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        renderer.forget();
        dirty = true;
        break;
      case SDL_MOUSEMOTION: {
        const float lastX = mouseX, lastY = mouseY;
        mouseX = static_cast<float>(e.motion.x);
        mouseY = static_cast<float>(e.motion.y);
        if (hoverNow() != drawnHover) dirty = true;
        if (!held.control || !(e.motion.state & SDL_BUTTON_LMASK)) break;
        const Hit h = hitTest(shell.layers(), mouseX, mouseY);
        // Only while the pointer stays over the canvas it went down on: the control is alive.
        if (!onCanvas(h) || h.control != held.control) break;
        if (!dragging && std::hypot(mouseX - downX, mouseY - downY) > kDragSlop) {
          dragging = true;
          shell.pointer(*h.owner, *h.control,
                        ui::PointerInput{ui::PointerInput::Drag, mouseX - h.control->x,
                                         mouseY - h.control->y, mouseX - downX, mouseY - downY});
        } else if (dragging) {
          shell.pointer(*h.owner, *h.control,
                        ui::PointerInput{ui::PointerInput::Drag, mouseX - h.control->x,
                                         mouseY - h.control->y, mouseX - lastX, mouseY - lastY});
        }
        dirty = true;
        break;
      }
      case SDL_MOUSEWHEEL: {
        const Hit h = hitTest(shell.layers(), mouseX, mouseY);
        if (!onCanvas(h)) {
          // Elsewhere the wheel reads the page on: pulled back (towards the reader), further.
          shell.wheel(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? e.wheel.y : -e.wheel.y);
          dirty = true;
          break;
        }
        float steps = e.wheel.preciseY;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
        ui::PointerInput in{ui::PointerInput::Wheel, mouseX - h.control->x, mouseY - h.control->y};
        in.steps = steps;
        shell.pointer(*h.owner, *h.control, in);
        dirty = true;
        break;
      }
      case SDL_TEXTINPUT:
        shell.text(e.text.text);
        dirty = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) break;
        mouseX = static_cast<float>(e.button.x);
        mouseY = static_cast<float>(e.button.y);
        if (Hit h = hitTest(shell.layers(), mouseX, mouseY);
            h && shell.accepts(*h.owner, *h.control)) {
          held = {h.owner, h.control};
        }
        dragging = false;
        downX = mouseX;
        downY = mouseY;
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
        const bool same = h && h.owner == was.owner && h.control == was.control;
        if (same && h.control->kind == ui::Kind::Canvas) {
          if (!dragging)
            shell.pointer(*h.owner, *h.control,
                          ui::PointerInput{ui::PointerInput::Click, mouseX - h.control->x,
                                           mouseY - h.control->y});
        } else if (same) {
          shell.press(*h.owner, *h.control);
        }
        dragging = false;
        dirty = true;
        break;
      }
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11) {
          const bool full = (SDL_GetWindowFlags(g.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
          SDL_SetWindowFullscreen(g.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
          // A page's own keys first: Enter searches on the register before it presses a next.
          if (const char* name = keyName(e.key.keysym.sym); *name) shell.pageKey(name);
          if (e.key.repeat == 0) {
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
        }
        dirty = true;
        break;
      default:
        break;
    }
  };

  Slot prepared = Slot::None;  // the slot whose pictures were last asked for
  Slot aheadFor = Slot::None;  // the page shown when the portraits were last asked for
  bool keeping = false;        // the game's pictures asked for, to be kept for the run
  while (!platform.quitting()) {
    if (std::unique_ptr<Watch> watch = platform.takeWatch()) {
      // Textures drawn for one game's screens are not the other's: each starts afresh.
      renderer.forget();
      runWatch(g, renderer, platform, *watch, opt.title);
      renderer.forget();
      held = {};
      dragging = false;
      // The game stood still while the other one played.
      last = SDL_GetPerformanceCounter();
      dirty = true;
    }
    if (const Slot coming = shell.comingSlot(); coming != prepared) {
      prepared = coming;
      if (coming != Slot::None) renderer.prefetch(picturesOf(shell, coming));
    }
    // A new page shows: the faces the next ones may show are made while the player reads it.
    if (const Slot shown = shell.slot(); shown != aheadFor) {
      aheadFor = shown;
      // Kept from the first page of a game on: the pages before one show few of them, and a
      // window standing at the title is no bigger than it was before they were kept.
      if (!keeping && shown != Slot::None && shown != Slot::Agreement && shown != Slot::Opening &&
          shown != Slot::Title) {
        renderer.keep(picturesToKeep(shell, opt.resDir));
        renderer.aheadLooks(looks.get());
        keeping = true;
      }
      renderer.ahead(householdPortraits(shell.gd()));
      renderer.aheadText(householdNames(shell.gd()));
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    // The game's clock moves in whole ticks, the part of a tick left over carried to the next
    // frame: the same few step lengths recur, so a game's recorded inputs stay small and a replay
    // steps its clock exactly as the game did.
    if (shell.racing()) {
      // Instant fast-forward: ticks as fast as they run, for a frame's share of the time, then a
      // frame drawn; the real clock is not followed meanwhile.
      const Uint64 until = now + freq * kRaceMilliseconds / 1000;
      do {
        shell.advance(1.0 / kTicksPerSecond);
      } while (shell.racing() && SDL_GetPerformanceCounter() < until);
      last = SDL_GetPerformanceCounter();
      dirty = true;
    } else {
      const Uint64 ticks = (now - last) * kTicksPerSecond / freq;
      last += ticks * freq / kTicksPerSecond;
      const double dt = static_cast<double>(ticks) / kTicksPerSecond;
      const double due = shell.nextDue();
      shell.advance(dt);
      if (due >= 0 && due <= dt) dirty = true;
    }
    const MainGame::Layers layers = shell.layers();
    const bool moving = anyAnimating(layers);
    // An event in the middle of a beat does not bring the next moving frame forward; a change it
    // made is drawn at once.
    const bool beat = presentWaits || seconds(now) >= nextFrame - 0.001;
    if (dirty || (moving && beat)) {
      drawnHover = hoverNow();
      renderer.draw(layers, Renderer::Pointer{drawnHover, held.control});
      const Uint64 before = SDL_GetPerformanceCounter();
      SDL_RenderPresent(g.renderer);
      const double presented = seconds(SDL_GetPerformanceCounter());
      presentWaits = vsync && presented - seconds(before) >= period / 4;
      nextFrame = nextFrame + period > presented ? nextFrame + period : presented + period;
      dirty = false;
      if (firstFrame && opt.traceStartFrom) {
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                                  *opt.traceStartFrom);
        std::fprintf(stderr, "qianqiu: first frame presented after %.1f ms\n", ms.count());
      }
      firstFrame = false;
    }
    if (platform.quitting()) break;
    if (opt.player && opt.player()) dirty = true;

    int timeout = -1;
    if (shell.racing()) {
      timeout = 0;
    } else if (moving) {
      const double wait = nextFrame - seconds(SDL_GetPerformanceCounter());
      timeout = presentWaits || wait <= 0 ? 0 : static_cast<int>(wait * 1000);
    } else if (const double next = shell.nextDue(); next >= 0) {
      timeout = static_cast<int>(std::ceil(next * 1000));
    }
    if (opt.player) {
      const int every = static_cast<int>(opt.playerEverySeconds * 1000);
      if (timeout < 0 || timeout > every) timeout = every;
    }
    // Pictures decoded on the side become textures while nothing else is to be done: between
    // frames, one at a time, input and a frame due first.
    if (timeout != 0) {
      const Uint64 idle = SDL_GetPerformanceCounter();
      for (;;) {
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || !renderer.settle()) break;
        if (timeout > 0 && seconds(SDL_GetPerformanceCounter() - idle) * 1000 + 4 >= timeout) break;
      }
      if (timeout > 0) {
        const int spent = static_cast<int>(seconds(SDL_GetPerformanceCounter() - idle) * 1000);
        timeout = std::max(0, timeout - spent);
      }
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
