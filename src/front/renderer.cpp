#include "front/renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

#include "core/text.h"
#include "front/rich_text.h"
#include "ui/canvas.h"

namespace qq::front {
namespace {

// Corner sizes of the skin's nine-slice frames, in source pixels (tools/artgen draws them so).
constexpr int kButtonBorder = 14;
constexpr int kPanelBorder = 24;
constexpr int kCardBorder = 24;
// Rasterised text and decoded pictures kept at most: a few screens' worth.
constexpr std::size_t kCacheBudget = 24u << 20;
// The stretched frames kept at most, apart from the rest: a frame is drawn again year after year,
// but a cache shared with the texts of each year would drop the frames made ahead for it before
// their first use (a chronicle's lines are each drawn once and are always the newest).
constexpr std::size_t kFrameBudget = 16u << 20;
// The glyphs that lines are set from: the game's few thousand characters at the sizes of its
// running text.
constexpr std::size_t kGlyphBudget = 24u << 20;
// The rows of the page's veil that one pass between frames blends (about a millisecond's work).
constexpr int kVeilRows = 180;

constexpr ui::Color kWhite{255, 255, 255, 255};

SDL_Color sdl(ui::Color c) {
  return SDL_Color{c.r, c.g, c.b, c.a};
}

Uint8 alphaOf(ui::Color c, float alpha) {
  return static_cast<Uint8>(std::clamp(std::lround(c.a * alpha), 0L, 255L));
}

bool inside(const ui::Control& c, float x, float y) {
  const float left = c.x + c.dx, top = c.y + c.dy;
  return x >= left && x < left + c.w && y >= top && y < top + c.h;
}

ui::Color shade(ui::Color c, float f) {
  auto ch = [f](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v * f), 0L, 255L));
  };
  return {ch(c.r), ch(c.g), ch(c.b), c.a};
}

enum class State { Normal, Hover, Pressed, Disabled };

const char* stateName(State s) {
  switch (s) {
    case State::Hover:
      return "hover";
    case State::Pressed:
      return "pressed";
    case State::Disabled:
      return "disabled";
    case State::Normal:
      break;
  }
  return "normal";
}

// Where the texture of a picture drawn at x, y in w x h goes (its own size where w or h is 0).
SDL_FRect placed(const CachedTexture& t, float x, float y, float w, float h) {
  if (t.wholeW == 0)
    return SDL_FRect{x, y, w > 0 ? w : static_cast<float>(t.w),
                     h > 0 ? h : static_cast<float>(t.h)};
  const float sx = w > 0 ? w / static_cast<float>(t.wholeW) : 1;
  const float sy = h > 0 ? h / static_cast<float>(t.wholeH) : 1;
  return SDL_FRect{x + static_cast<float>(t.left) * sx, y + static_cast<float>(t.top) * sy,
                   static_cast<float>(t.w) * sx, static_cast<float>(t.h) * sy};
}

State stateOf(const ui::Control& c, const Renderer::Pointer& p) {
  if (c.disabled) return State::Disabled;
  if (c.pressed || p.held == &c) return State::Pressed;
  if (p.hover == &c) return State::Hover;
  return State::Normal;
}

// The picture and corner size of the stretched frame a panel or a button in its normal look is
// drawn with; none for the controls drawn without one.
struct Skin {
  const char* path;
  int border;
};
std::optional<Skin> skinOf(const ui::Control& c) {
  if (c.kind == ui::Kind::Panel && (c.style == "panel" || c.style == "card"))
    return c.style == "card" ? Skin{"sprite/ui/card.png", kCardBorder}
                             : Skin{"sprite/ui/panel.png", kPanelBorder};
  if ((c.kind == ui::Kind::Button || c.kind == ui::Kind::Toggle) && c.style != "hotspot" &&
      c.style != "seal" && c.style != "plain")
    return Skin{"sprite/ui/button_normal.png", kButtonBorder};
  return std::nullopt;
}

}  // namespace

Hit hitTest(const MainGame::Layers& layers, float x, float y) {
  std::vector<ScreenObject*> order;  // top first
  for (auto it = layers.overlays.rbegin(); it != layers.overlays.rend(); ++it) order.push_back(*it);
  if (layers.upper && layers.upperShown) order.push_back(layers.upper);
  if (layers.lower) order.push_back(layers.lower);
  for (ScreenObject* owner : order) {
    ui::Screen& s = owner->screen;
    if (!s.visible) continue;
    for (auto it = s.controls.rbegin(); it != s.controls.rend(); ++it) {
      ui::Control& c = *it;
      if (!c.visible || c.alpha <= 0 || !inside(c, x, y)) continue;
      if (c.clickable()) return Hit{owner, &c};
      if (c.kind == ui::Kind::Panel) return Hit{};
    }
  }
  return Hit{};
}

std::vector<std::string> keptPictures(const std::filesystem::path& resDir) {
  std::vector<std::string> out;
  for (const char* folder : {"sprite/ui", "sprite/event", "sprite/jh"}) {
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(resDir / folder, ec)) {
      if (e.path().extension() == ".png")
        out.push_back(std::string(folder) + "/" + e.path().filename().string());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

Renderer::Renderer(SDL_Renderer* r, std::filesystem::path resDir, Fonts& fonts)
    : r_(r),
      res_(resDir),
      fonts_(fonts),
      glyphs_(fonts, kGlyphBudget),
      cache_(kCacheBudget),
      frames_(kFrameBudget),
      decoder_(std::move(resDir)) {}

void Renderer::SurfaceFree::operator()(SDL_Surface* s) const {
  SDL_FreeSurface(s);
}

Renderer::~Renderer() {
  for (const Picture* p : {&base_, &veiled_}) {
    if (p->texture) SDL_DestroyTexture(p->texture);
  }
  for (auto& [path, t] : kept_) {
    if (t.texture) SDL_DestroyTexture(t.texture);
  }
}

void Renderer::forget() {
  cache_.clear();
  frames_.clear();
  for (auto& [path, t] : kept_) {
    if (t.texture) SDL_DestroyTexture(t.texture);
  }
  kept_.clear();
  // Made again on the side, as at the start.
  decoder_.keep({keptPaths_.begin(), keptPaths_.end()});
  for (Picture* p : {&base_, &veiled_}) {
    if (p->texture) SDL_DestroyTexture(p->texture);
    *p = Picture{};
  }
  lastStill_.clear();
  shownKey_.clear();
  shown_.clear();
  veilStep_ = -1;
}

namespace {

// The bytes of everything that decides how a control looks, so that two frames are compared
// exactly rather than through a hash that could collide.
void describe(std::string& out, const ui::Control& c, float alpha, int state) {
  auto pod = [&out](const auto& v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); };
  auto str = [&](const std::string& v) {
    pod(v.size());
    out += v;
  };
  pod(c.kind);
  pod(c.x + c.dx);
  pod(c.y + c.dy);
  pod(c.w);
  pod(c.h);
  pod(c.color);
  pod(alpha);
  pod(c.disabled);
  pod(c.pressed);
  pod(state);
  pod(c.fontSize);
  pod(c.align);
  pod(c.bold);
  pod(c.lineWidth);
  str(c.text);
  str(c.picture);
  str(c.style);
  pod(c.points.size());
  for (const ui::Point& p : c.points) pod(p);
}

bool whole(float v) {
  return v == std::floor(v) && std::abs(v) < 1e6f;
}

// The rectangle in whole logical pixels; empty unless its edges are whole pixels.
SDL_Rect wholeRect(float x, float y, float w, float h) {
  if (!whole(x) || !whole(y) || !whole(w) || !whole(h) || w <= 0 || h <= 0) return {};
  return SDL_Rect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                  static_cast<int>(h)};
}

SDL_Rect wholeBox(const ui::Control& c) {
  return wholeRect(c.x + c.dx, c.y + c.dy, c.w, c.h);
}

bool overlaps(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

void Renderer::draw(const MainGame::Layers& layers, Pointer pointer) {
  float sx = 1, sy = 1;
  SDL_RenderGetScale(r_, &sx, &sy);
  scale_ = std::max(0.05f, std::min(sx, sy));

  struct Entry {
    Drawn d;
    bool moving;  // its screen animates
    SDL_FRect box;
  };
  std::vector<Entry> all;
  auto add = [&](const ui::Screen& s) {
    if (!s.visible || s.alpha <= 0) return;
    const bool moving = s.animating();
    for (const ui::Control& c : s.controls) {
      if (!c.visible || c.alpha <= 0) continue;
      // Filtering may reach a pixel past a control's edge.
      all.push_back(
          {{&c, c.alpha * s.alpha}, moving, {c.x + c.dx - 2, c.y + c.dy - 2, c.w + 4, c.h + 4}});
    }
  };
  if (layers.lower) add(layers.lower->screen);
  if (layers.upper && layers.upperShown) add(layers.upper->screen);
  if (layers.cover && layers.cover->visible) add(*layers.cover);
  for (const Overlay* o : layers.overlays) add(o->screen);

  // A button the pointer can reach changes its look under the pointer, so it stays live; one that
  // a panel drawn later covers whole (the veil under a message box) cannot be reached.
  std::vector<bool> live(all.size());
  std::vector<SDL_FRect> covers;
  for (std::size_t i = all.size(); i-- > 0;) {
    const Entry& e = all[i];
    const ui::Control& c = *e.d.c;
    const bool covered = std::any_of(covers.begin(), covers.end(), [&](const SDL_FRect& p) {
      return p.x <= c.x + c.dx && p.y <= c.y + c.dy && c.x + c.dx + c.w <= p.x + p.w &&
             c.y + c.dy + c.h <= p.y + p.h;
    });
    live[i] = e.moving || (c.clickable() && !covered);
    if (c.kind == ui::Kind::Panel) covers.push_back({c.x + c.dx, c.y + c.dy, c.w, c.h});
  }
  // The still controls go into the base picture. One drawn after a live control joins it only
  // where it does not touch that control, so the order of drawing never shows.
  std::vector<Drawn> still, moving;
  std::vector<SDL_FRect> liveBoxes;
  std::string key(reinterpret_cast<const char*>(&scale_), sizeof scale_);
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Entry& e = all[i];
    const bool free = std::none_of(liveBoxes.begin(), liveBoxes.end(),
                                   [&](const SDL_FRect& b) { return overlaps(e.box, b); });
    if (!live[i] && free) {
      still.push_back(e.d);
      describe(key, *e.d.c, e.d.alpha, static_cast<int>(stateOf(*e.d.c, pointer)));
    } else {
      moving.push_back(e.d);
      liveBoxes.push_back(e.box);
    }
  }

  // What a frame where nothing moves shows is the page that a veil may come over next.
  if (veil_ && std::none_of(all.begin(), all.end(), [](const Entry& e) { return e.moving; })) {
    std::vector<Drawn> shown;
    shown.reserve(all.size());
    for (const Entry& e : all) shown.push_back(e.d);
    noteShown(shown);
  }

  // A picture made earlier that shows the first of the still controls: the base of a frame whose
  // still controls were these and some less, or the page under the veil that now covers it.
  const Picture* from = nullptr;
  for (const Picture* p : {&base_, &veiled_}) {
    if (p->texture && !p->key.empty() && p->count <= still.size() &&
        (!from || p->count > from->count) && key.compare(0, p->key.size(), p->key) == 0)
      from = p;
  }
  clear();
  // A base is made only once the same still controls come a second frame in a row: a screen that
  // changes every frame would pay for the extra copy and gain nothing.
  const bool steady = !still.empty() && key == lastStill_;
  if (steady && base_.key != key) compose(still, key, pointer, from);
  if (steady && base_.texture && base_.key == key) {
    copy(base_);
  } else if (from) {
    copy(*from);
    drawAll({still.begin() + static_cast<std::ptrdiff_t>(from->count), still.end()}, pointer);
  } else {
    drawAll(still, pointer);
  }
  lastStill_ = std::move(key);
  drawAll(moving, pointer);
}

void Renderer::clear() {
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0x1E, 0x18, 0x12, 0xFF);
  SDL_RenderClear(r_);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

void Renderer::copy(const Picture& p) {
  SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_NONE);
  const SDL_FRect screen{0, 0, static_cast<float>(kLogicalW), static_cast<float>(kLogicalH)};
  SDL_RenderCopyF(r_, p.texture, nullptr, &screen);
}

SDL_Texture* Renderer::drawInto(Picture& p) {
  const int w = std::max(1, static_cast<int>(std::lround(kLogicalW * scale_)));
  const int h = std::max(1, static_cast<int>(std::lround(kLogicalH * scale_)));
  if (p.texture && (p.w != w || p.h != h)) {
    SDL_DestroyTexture(p.texture);
    p = Picture{};
  }
  if (!p.texture) {
    p.texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!p.texture) return nullptr;
    p.w = w;
    p.h = h;
  }
  p.key.clear();
  if (SDL_SetRenderTarget(r_, p.texture) != 0) return nullptr;
  SDL_RenderSetScale(r_, scale_, scale_);
  return p.texture;
}

void Renderer::compose(const std::vector<Drawn>& still, const std::string& key, Pointer pointer,
                       const Picture* from) {
  SDL_Texture* before = SDL_GetRenderTarget(r_);
  SDL_Texture* had = base_.texture;
  if (!drawInto(base_)) {
    SDL_SetRenderTarget(r_, before);
    return;
  }
  // A base that shows the first of these controls has them drawn already; another picture that
  // does is copied in.
  std::size_t drawn = 0;
  if (from == &base_ && base_.texture == had) {
    drawn = from->count;
  } else if (from && from != &base_ && from->w == base_.w && from->h == base_.h) {
    copy(*from);
    drawn = from->count;
  } else {
    clear();
  }
  drawAll({still.begin() + static_cast<std::ptrdiff_t>(drawn), still.end()}, pointer);
  SDL_SetRenderTarget(r_, before);
  base_.key = key;
  base_.count = still.size();
}

void Renderer::noteShown(const std::vector<Drawn>& shown) {
  std::string key(reinterpret_cast<const char*>(&scale_), sizeof scale_);
  std::string one;
  for (const Drawn& d : shown) {
    // A canvas looks like more than its description says; a page under the veil has it already.
    if (d.c->kind == ui::Kind::Canvas) return;
    one.clear();
    describe(one, *d.c, d.alpha, static_cast<int>(stateOf(*d.c, Pointer{})));
    if (one == veilLook_) return;
    key += one;
  }
  if (key == shownKey_) return;
  shownKey_ = std::move(key);
  shown_.clear();
  for (const Drawn& d : shown) shown_.emplace_back(*d.c, d.alpha);
  veilStep_ = 0;
}

bool Renderer::makeVeiled() {
  if (veilStep_ < 0 || !veil_) return false;
  SDL_Texture* before = SDL_GetRenderTarget(r_);
  bool done = false;
  if (veilStep_ == 0) {
    if (drawInto(veiled_)) {
      clear();
      std::vector<Drawn> page;
      for (const auto& [c, alpha] : shown_) page.push_back({&c, alpha});
      drawAll(page, Pointer{});
    } else {
      veilStep_ = -1;
    }
  } else if (SDL_SetRenderTarget(r_, veiled_.texture) == 0) {
    SDL_RenderSetScale(r_, scale_, scale_);
    // In bands of rows where the output's pixels are the logical ones: each pixel is blended
    // alone, so the bands put the same pixels as one fill, and no step keeps an input waiting long.
    const SDL_Rect box = wholeBox(*veil_);
    if (scale_ == 1 && !SDL_RectEmpty(&box)) {
      const int top = box.y + (veilStep_ - 1) * kVeilRows;
      const int rows = std::min(kVeilRows, box.y + box.h - top);
      fill(static_cast<float>(box.x), static_cast<float>(top), static_cast<float>(box.w),
           static_cast<float>(rows), veil_->color, veil_->alpha);
      done = top + rows >= box.y + box.h;
    } else {
      drawAll({Drawn{&*veil_, veil_->alpha}}, Pointer{});
      done = true;
    }
  } else {
    veilStep_ = -1;
  }
  SDL_SetRenderTarget(r_, before);
  if (veilStep_ < 0) return true;
  if (!done) {
    ++veilStep_;
    return true;
  }
  veiled_.key = shownKey_ + veilLook_;
  veiled_.count = shown_.size() + 1;
  shown_.clear();
  veilStep_ = -1;
  return true;
}

namespace {

bool flat(const ui::Control& c) {
  return c.kind == ui::Kind::Panel && c.style != "paper" && c.style != "panel" && c.style != "card";
}

}  // namespace

SDL_Rect Renderer::solidPart(const Drawn& d) {
  const ui::Control& c = *d.c;
  if (c.kind != ui::Kind::Panel || (c.style != "panel" && c.style != "card") || d.alpha < 1 ||
      !(c.color == kWhite))
    return {};
  const SDL_Rect box = wholeBox(c);
  if (SDL_RectEmpty(&box)) return {};
  const bool card = c.style == "card";
  const CachedTexture& face = nineFace(card ? "sprite/ui/card.png" : "sprite/ui/panel.png",
                                       card ? kCardBorder : kPanelBorder, c.w, c.h);
  if (!face.texture || face.solidInset < 0 || face.w != box.w || face.h != box.h) return {};
  return SDL_Rect{box.x + face.solidInset, box.y + face.solidInset, box.w - 2 * face.solidInset,
                  box.h - 2 * face.solidInset};
}

bool Renderer::keepsItsPixels(const ui::Control& c) {
  const auto unscaled = [&](const std::string& path, float w, float h) {
    const CachedTexture& t = picture(path);
    if (!t.texture) return true;  // draws nothing
    const SDL_FRect dst = placed(t, c.x + c.dx, c.y + c.dy, w, h);
    return dst.w == static_cast<float>(t.w) && dst.h == static_cast<float>(t.h);
  };
  const bool frameFits = whole(c.w) && whole(c.h);
  switch (c.kind) {
    case ui::Kind::Label:
    case ui::Kind::RichLabel:
      return true;
    case ui::Kind::Button:
    case ui::Kind::Toggle:
      return frameFits || c.style == "seal" || c.style == "plain" || c.style == "hotspot";
    case ui::Kind::ImageButton:
      return c.picture.empty() ? frameFits : unscaled(c.picture, c.w, c.h);
    case ui::Kind::Picture:
      return unscaled(c.picture, c.w, c.h);
    case ui::Kind::Panel:
      if (c.style == "paper") return unscaled("sprite/ui/paper.png", c.w, c.h);
      return frameFits || (c.style != "panel" && c.style != "card");
    case ui::Kind::Lines:
    case ui::Kind::Canvas:
      break;
  }
  return false;
}

void Renderer::drawAll(const std::vector<Drawn>& list, Pointer pointer) {
  float sx = 0, sy = 0;
  SDL_RenderGetScale(r_, &sx, &sy);
  const bool exact = sx == 1 && sy == 1 && scale_ == 1;
  // The opaque middles of the frames of the list, each with its place in it.
  std::vector<std::pair<std::size_t, SDL_Rect>> solids;
  for (std::size_t i = 0; exact && i < list.size(); ++i) {
    if (const SDL_Rect solid = solidPart(list[i]); !SDL_RectEmpty(&solid))
      solids.emplace_back(i, solid);
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const ui::Control& c = *list[i].c;
    // The largest part of the control that a frame drawn after it hides.
    SDL_Rect hidden{};
    if (!solids.empty() && solids.back().first > i) {
      const SDL_Rect box = flat(c) ? wholeBox(c)
                                   : SDL_Rect{static_cast<int>(std::floor(c.x + c.dx)) - 2,
                                              static_cast<int>(std::floor(c.y + c.dy)) - 2,
                                              static_cast<int>(std::ceil(c.w)) + 4,
                                              static_cast<int>(std::ceil(c.h)) + 4};
      for (const auto& [j, solid] : solids) {
        SDL_Rect cut{};
        if (j > i && SDL_IntersectRect(&box, &solid, &cut) && cut.w * cut.h > hidden.w * hidden.h)
          hidden = cut;
      }
    }
    if (SDL_RectEmpty(&hidden) || !(flat(c) || keepsItsPixels(c))) {
      drawControl(c, list[i].alpha, pointer);
      continue;
    }
    if (flat(c)) {
      // What is left of the fill around the hidden part: above, below, left and right of it.
      const SDL_Rect box = wholeBox(c);
      const SDL_Rect parts[4] = {
          {box.x, box.y, box.w, hidden.y - box.y},
          {box.x, hidden.y + hidden.h, box.w, box.y + box.h - hidden.y - hidden.h},
          {box.x, hidden.y, hidden.x - box.x, hidden.h},
          {hidden.x + hidden.w, hidden.y, box.x + box.w - hidden.x - hidden.w, hidden.h}};
      for (const SDL_Rect& p : parts) {
        if (p.w > 0 && p.h > 0)
          fill(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.w),
               static_cast<float>(p.h), c.color, list[i].alpha);
      }
      continue;
    }
    // Drawn through the screen around the hidden part, which may hold text that overflows its
    // box: a copy at its own pixels puts the same pixels wherever the clip lets it.
    const SDL_Rect around[4] = {
        {0, 0, kLogicalW, hidden.y},
        {0, hidden.y + hidden.h, kLogicalW, kLogicalH - hidden.y - hidden.h},
        {0, hidden.y, hidden.x, hidden.h},
        {hidden.x + hidden.w, hidden.y, kLogicalW - hidden.x - hidden.w, hidden.h}};
    for (const SDL_Rect& p : around) {
      if (p.w <= 0 || p.h <= 0) continue;
      SDL_RenderSetClipRect(r_, &p);
      drawControl(c, list[i].alpha, pointer);
    }
    SDL_RenderSetClipRect(r_, nullptr);
  }
}

void Renderer::drawControl(const ui::Control& c, float alpha, Pointer pointer) {
  switch (c.kind) {
    case ui::Kind::Panel:
      return drawPanel(c, alpha);
    case ui::Kind::Button:
    case ui::Kind::Toggle:
      return drawButton(c, alpha, pointer);
    case ui::Kind::ImageButton:
      return drawImageButton(c, alpha, pointer);
    case ui::Kind::Label:
      return drawText(c, c.text, c.color, false, alpha, true);
    case ui::Kind::RichLabel:
      return drawText(c, c.text, c.color, true, alpha, false);
    case ui::Kind::Picture:
      return drawPicture(c.picture, c.x + c.dx, c.y + c.dy, c.w, c.h, c.color, alpha);
    case ui::Kind::Lines:
      return drawLines(c, alpha);
    case ui::Kind::Canvas:
      return drawCanvas(c, alpha);
  }
}

void Renderer::drawPanel(const ui::Control& c, float alpha) {
  const float x = c.x + c.dx, y = c.y + c.dy;
  if (c.style == "paper") {
    const CachedTexture& t = picture("sprite/ui/paper.png");
    if (t.texture) return drawPicture("sprite/ui/paper.png", x, y, c.w, c.h, c.color, alpha);
    return fill(x, y, c.w, c.h, kPaper, alpha);
  }
  if (c.style == "panel" || c.style == "card") {
    const bool card = c.style == "card";
    const std::string path = card ? "sprite/ui/card.png" : "sprite/ui/panel.png";
    if (nineSlice(path, card ? kCardBorder : kPanelBorder, x, y, c.w, c.h, c.color, alpha)) return;
    fill(x, y, c.w, c.h, card ? ui::palette::kCard : ui::palette::kPanel, alpha);
    frame(x, y, c.w, c.h, kMuted, alpha, 2);
    return frame(x + 6, y + 6, c.w - 12, c.h - 12, shade(kMuted, 1.3f), alpha * 0.6f, 1);
  }
  // "plain" and anything else: a flat area in the control's colour (veils, separators).
  fill(x, y, c.w, c.h, c.color, alpha);
}

void Renderer::drawButton(const ui::Control& c, float alpha, Pointer pointer) {
  // A hotspot is a clickable area over a picture, with no look of its own.
  if (c.style == "hotspot") return;
  const State st = stateOf(c, pointer);
  const float x = c.x + c.dx, y = c.y + c.dy;
  // The skin picks the ink unless the layout asked for a colour of its own.
  ui::Color ink = c.color == kWhite ? kInk : c.color;
  if (c.style == "seal") {
    const ui::Color base = st == State::Disabled  ? ui::palette::kAshPale
                           : st == State::Pressed ? shade(kSeal, 0.8f)
                           : st == State::Hover   ? shade(kSeal, 1.15f)
                                                  : kSeal;
    fill(x, y, c.w, c.h, base, alpha);
    frame(x + 4, y + 4, c.w - 8, c.h - 8, kPaper, alpha * 0.7f, 1.5f);
    ink = c.color == kWhite ? kPaper : c.color;
  } else if (c.style == "plain") {
    if (st == State::Hover || st == State::Pressed) ink = kSeal;
    if (st == State::Hover) fill(x + 8, y + c.h - 4, c.w - 16, 2, kSeal, alpha * 0.8f);
  } else if (!nineSlice(std::string("sprite/ui/button_") + stateName(st) + ".png", kButtonBorder, x,
                        y, c.w, c.h, kWhite, alpha)) {
    const ui::Color face = st == State::Disabled  ? ui::Color{0xDE, 0xD6, 0xC6, 0xFF}
                           : st == State::Pressed ? ui::Color{0xD6, 0xC4, 0x9E, 0xFF}
                           : st == State::Hover   ? ui::Color{0xF6, 0xEC, 0xD2, 0xFF}
                                                  : ui::Color{0xEA, 0xDC, 0xBC, 0xFF};
    fill(x, y, c.w, c.h, face, alpha);
    frame(x, y, c.w, c.h, st == State::Hover ? kSeal : kMuted, alpha, 2);
  }
  if (st == State::Disabled) ink = kMuted;
  ui::Control shifted = c;
  if (st == State::Pressed) shifted.dy += 1;
  drawText(shifted, c.text, ink, false, alpha, true);
}

void Renderer::drawImageButton(const ui::Control& c, float alpha, Pointer pointer) {
  if (c.picture.empty()) return drawButton(c, alpha, pointer);
  const State st = stateOf(c, pointer);
  const float x = c.x + c.dx, y = c.y + c.dy;
  const float a = st == State::Disabled ? alpha * 0.45f : alpha;
  const ui::Color tint = st == State::Pressed ? shade(c.color, 0.8f) : c.color;
  drawPicture(c.picture, x, y, c.w, c.h, tint, a);
  if (st == State::Hover) {
    const CachedTexture& t = picture(c.picture);
    if (t.texture) {
      // A soft additive pass lights the picture without changing its shape.
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_ADD);
      SDL_SetTextureAlphaMod(t.texture, alphaOf(kWhite, a * 0.25f));
      const SDL_FRect dst = placed(t, x, y, c.w, c.h);
      SDL_RenderCopyF(r_, t.texture, nullptr, &dst);
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    }
  }
  if (!c.text.empty()) drawText(c, c.text, c.color == kWhite ? kInk : c.color, false, a, true);
}

void Renderer::drawPicture(const std::string& path, float x, float y, float w, float h,
                           ui::Color tint, float alpha) {
  if (path.empty()) return;
  const CachedTexture& t = picture(path);
  if (!t.texture) return;
  SDL_SetTextureColorMod(t.texture, tint.r, tint.g, tint.b);
  const Uint8 a = alphaOf(tint, alpha);
  SDL_SetTextureAlphaMod(t.texture, a);
  // Full-screen backgrounds are opaque: copying them straight is several times cheaper.
  SDL_SetTextureBlendMode(t.texture,
                          t.opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const SDL_FRect dst = placed(t, x, y, w, h);
  SDL_RenderCopyF(r_, t.texture, nullptr, &dst);
}

bool Renderer::nineSlice(const std::string& path, int border, float x, float y, float w, float h,
                         ui::Color tint, float alpha) {
  const CachedTexture& t = nineFace(path, border, w, h);
  if (!t.texture) return false;
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(t.texture, tint.r, tint.g, tint.b);
  const Uint8 a = alphaOf(tint, alpha);
  SDL_SetTextureAlphaMod(t.texture, a);
  float sx = 0, sy = 0;
  SDL_RenderGetScale(r_, &sx, &sy);
  const SDL_Rect box = wholeRect(x, y, w, h);
  const int in = t.solidInset;
  if (in < 0 || a != 255 || !(tint == kWhite) || sx != 1 || sy != 1 || scale_ != 1 ||
      box.w != t.w || box.h != t.h) {
    const SDL_FRect dst{x, y, w, h};
    SDL_RenderCopyF(r_, t.texture, nullptr, &dst);
    return true;
  }
  // Blending an opaque pixel puts that pixel: the middle is copied as it is, and only the edges
  // are blended, the same pixels for a fraction of the work.
  const SDL_Rect ring[4] = {{0, 0, t.w, in},
                            {0, t.h - in, t.w, in},
                            {0, in, in, t.h - 2 * in},
                            {t.w - in, in, in, t.h - 2 * in}};
  for (const SDL_Rect& from : ring) {
    if (from.w <= 0 || from.h <= 0) continue;
    const SDL_Rect to{box.x + from.x, box.y + from.y, from.w, from.h};
    SDL_RenderCopy(r_, t.texture, &from, &to);
  }
  const SDL_Rect middle{in, in, t.w - 2 * in, t.h - 2 * in};
  if (middle.w > 0 && middle.h > 0) {
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_NONE);
    const SDL_Rect to{box.x + in, box.y + in, middle.w, middle.h};
    SDL_RenderCopy(r_, t.texture, &middle, &to);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  }
  return true;
}

std::string Renderer::nineKey(const std::string& path, int border, float w, float h) const {
  return fmt::format("N|{}|{}|{}|{}", border,
                     std::max(1, static_cast<int>(std::lround(w * scale_))),
                     std::max(1, static_cast<int>(std::lround(h * scale_))), path);
}

const CachedTexture& Renderer::nineFace(const std::string& path, int border, float w, float h) {
  const int pw = std::max(1, static_cast<int>(std::lround(w * scale_)));
  const int ph = std::max(1, static_cast<int>(std::lround(h * scale_)));
  const std::string key = nineKey(path, border, w, h);
  if (const CachedTexture* t = frames_.find(key)) return *t;
  return frames_.put(key, stretchNine(path, border, pw, ph));
}

CachedTexture Renderer::stretchNine(const std::string& path, int border, int pw, int ph) {
  CachedTexture face;
  // The skin's frames are small pictures that every new size of frame stretches again: decoded
  // once.
  SurfacePtr& argb = nineSources_[path];
  if (!argb) {
    SurfacePtr src(IMG_Load((res_ / path).string().c_str()));
    if (!src) return face;
    argb.reset(SDL_ConvertSurfaceFormat(src.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  }
  SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!argb || !out) return face;
  const int sw = argb->w, sh = argb->h;
  const int b = std::min({border, sw / 2, sh / 2});
  // The corners keep their size at the output's pixel scale; a frame smaller than its corners
  // shrinks them rather than overlapping them.
  const int db =
      std::min({static_cast<int>(std::lround(static_cast<float>(b) * scale_)), pw / 2, ph / 2});
  const int sxs[4] = {0, b, sw - b, sw};
  const int sys[4] = {0, b, sh - b, sh};
  const int dxs[4] = {0, db, pw - db, pw};
  const int dys[4] = {0, db, ph - db, ph};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      SDL_Rect from{sxs[col], sys[row], sxs[col + 1] - sxs[col], sys[row + 1] - sys[row]};
      SDL_Rect to{dxs[col], dys[row], dxs[col + 1] - dxs[col], dys[row + 1] - dys[row]};
      if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) continue;
      // The slices never overlap: copied straight they keep the picture's own alpha.
      if (from.w == to.w && from.h == to.h) {
        SDL_SetSurfaceBlendMode(argb.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(argb.get(), &from, out.get(), &to);
      } else {
        SDL_SoftStretchLinear(argb.get(), &from, out.get(), &to);
      }
    }
  }
  // Whether the middle, and with it all but the corners' and edges' own width, hides what is
  // under the frame.
  bool solid = db * 2 < pw && db * 2 < ph;
  for (int y = db; solid && y < ph - db; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(out->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * out->pitch);
    for (int x = db; x < pw - db; ++x) {
      if ((row[x] & out->format->Amask) != out->format->Amask) {
        solid = false;
        break;
      }
    }
  }
  if (solid) face.solidInset = db;
  // A texture made from pixels (not drawn into) is the kind the software renderer blends fastest.
  face.texture = SDL_CreateTextureFromSurface(r_, out.get());
  if (face.texture) {
    face.w = pw;
    face.h = ph;
  }
  return face;
}

void Renderer::drawLines(const ui::Control& c, float alpha) {
  if (c.points.size() < 2) return;
  const SDL_Color col{c.color.r, c.color.g, c.color.b, alphaOf(c.color, alpha)};
  const float half = std::max(0.5f, c.lineWidth / 2);
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  for (std::size_t i = 0; i + 1 < c.points.size(); ++i) {
    const ui::Point a{c.points[i].x + c.dx, c.points[i].y + c.dy};
    const ui::Point b{c.points[i + 1].x + c.dx, c.points[i + 1].y + c.dy};
    const float len = std::hypot(b.x - a.x, b.y - a.y);
    if (len <= 0) continue;
    // Each segment is a quad; extending it by half the width closes the joints.
    const float ux = (b.x - a.x) / len * half, uy = (b.y - a.y) / len * half;
    const float nx = -uy, ny = ux;
    const int base = static_cast<int>(v.size());
    for (auto [px, py] :
         {std::pair{a.x - ux + nx, a.y - uy + ny}, std::pair{a.x - ux - nx, a.y - uy - ny},
          std::pair{b.x + ux - nx, b.y + uy - ny}, std::pair{b.x + ux + nx, b.y + uy + ny}}) {
      v.push_back(SDL_Vertex{SDL_FPoint{px, py}, col, SDL_FPoint{0, 0}});
    }
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  }
  if (!v.empty()) {
    SDL_RenderGeometry(r_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
  }
}

namespace {

// Filled rectangles gathered by colour, so a frame of thousands costs a few calls.
class RectBatch {
 public:
  void add(ui::Color c, float x, float y, float w, float h) {
    if (w <= 0 || h <= 0 || c.a == 0) return;
    for (auto& [colour, rects] : runs_) {
      if (colour == c) {
        rects.push_back(SDL_FRect{x, y, w, h});
        return;
      }
    }
    runs_.push_back({c, {SDL_FRect{x, y, w, h}}});
  }
  void draw(SDL_Renderer* r, float alpha) {
    for (auto& [c, rects] : runs_) {
      SDL_SetRenderDrawColor(r, c.r, c.g, c.b, alphaOf(c, alpha));
      SDL_RenderFillRectsF(r, rects.data(), static_cast<int>(rects.size()));
    }
    runs_.clear();
  }

 private:
  std::vector<std::pair<ui::Color, std::vector<SDL_FRect>>> runs_;
};

// A line as a quad: straight lines of the tree are rectangles, slanted ones triangles.
void lineQuad(std::vector<SDL_Vertex>& v, std::vector<int>& idx, RectBatch& rects, float x1,
              float y1, float x2, float y2, float width, ui::Color c, float alpha) {
  const float half = std::max(0.5f, width / 2);
  if (x1 == x2 || y1 == y2) {
    return rects.add(c, std::min(x1, x2) - half, std::min(y1, y2) - half,
                     std::abs(x2 - x1) + 2 * half, std::abs(y2 - y1) + 2 * half);
  }
  const float len = std::hypot(x2 - x1, y2 - y1);
  const float ux = (x2 - x1) / len * half, uy = (y2 - y1) / len * half;
  const SDL_Color col{c.r, c.g, c.b, alphaOf(c, alpha)};
  const int base = static_cast<int>(v.size());
  for (auto [px, py] : {std::pair{x1 - uy, y1 + ux}, std::pair{x1 + uy, y1 - ux},
                        std::pair{x2 + uy, y2 - ux}, std::pair{x2 - uy, y2 + ux}})
    v.push_back(SDL_Vertex{SDL_FPoint{px, py}, col, SDL_FPoint{0, 0}});
  for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
}

}  // namespace

void Renderer::drawCanvas(const ui::Control& c, float alpha) {
  if (!c.canvas) return;
  const ui::Canvas& cv = *c.canvas;
  const ui::CanvasView& view = cv.view;
  const float z = std::max(view.zoom, 0.001f);
  const float ox = c.x + c.dx, oy = c.y + c.dy;
  const auto sx = [&](float x) { return ox + (x - view.x) * z; };
  const auto sy = [&](float y) { return oy + (y - view.y) * z; };
  const SDL_Rect clip{static_cast<int>(std::floor(ox)), static_cast<int>(std::floor(oy)),
                      static_cast<int>(std::ceil(c.w)), static_cast<int>(std::ceil(c.h))};
  SDL_RenderSetClipRect(r_, &clip);
  cv.query(view.x, view.y, view.x + c.w / z, view.y + c.h / z, shownBoxes_, shownLines_);

  RectBatch rects;
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  for (std::uint32_t i : shownLines_) {
    const ui::CanvasLine& l = cv.lines[i];
    lineQuad(verts, idx, rects, sx(l.x1), sy(l.y1), sx(l.x2), sy(l.y2), l.width * z, l.color,
             alpha);
  }
  const auto box = [&](const ui::CanvasBox& b, float x, float y, float w, float h) {
    const float bw = b.borderWidth * z;
    if (bw >= 0.5f && w > 2 * bw && h > 2 * bw) {
      rects.add(b.border, x, y, w, bw);
      rects.add(b.border, x, y + h - bw, w, bw);
      rects.add(b.border, x, y + bw, bw, h - 2 * bw);
      rects.add(b.border, x + w - bw, y + bw, bw, h - 2 * bw);
      rects.add(b.fill, x + bw, y + bw, w - 2 * bw, h - 2 * bw);
    } else {
      // Too small for a frame: the frame's colour tells the kinds apart better than the fill.
      rects.add(b.borderWidth > 0 ? b.border : b.fill, x, y, w, h);
    }
  };
  // Batching by colour reorders the rectangles, so boxes drawn over others get a batch after.
  for (bool over : {false, true}) {
    for (std::uint32_t i : shownBoxes_) {
      const ui::CanvasBox& b = cv.boxes[i];
      if (b.over == over) box(b, sx(b.x), sy(b.y), b.w * z, b.h * z);
    }
    rects.draw(r_, alpha);
  }
  if (!verts.empty())
    SDL_RenderGeometry(r_, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));

  for (std::uint32_t i : shownBoxes_) {
    const ui::CanvasBox& b = cv.boxes[i];
    const int px = static_cast<int>(std::lround(b.fontSize * z * scale_));
    if (b.text.empty() || px < cv.minTextPx * scale_) continue;
    canvasText(b.text, px, b.bold, b.ink, alpha, sx(b.x), sy(b.y), b.w * z, b.h * z);
  }

  verts.clear();
  idx.clear();
  for (const ui::CanvasLine& l : cv.marks)
    lineQuad(verts, idx, rects, sx(l.x1), sy(l.y1), sx(l.x2), sy(l.y2), std::max(2.f, l.width * z),
             l.color, alpha);
  for (std::uint32_t i : cv.rings) {
    if (i >= cv.boxes.size()) continue;
    const ui::CanvasBox& b = cv.boxes[i];
    const float x = sx(b.x) - 4, y = sy(b.y) - 4, w = b.w * z + 8, h = b.h * z + 8;
    rects.add(cv.ringColor, x, y, w, 3);
    rects.add(cv.ringColor, x, y + h - 3, w, 3);
    rects.add(cv.ringColor, x, y + 3, 3, h - 6);
    rects.add(cv.ringColor, x + w - 3, y + 3, 3, h - 6);
  }
  rects.draw(r_, alpha);
  if (!verts.empty())
    SDL_RenderGeometry(r_, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));

  // Captions keep to the left edge and follow the rows; they shrink with the view, down to a
  // size still read at a glance.
  const float pz = std::clamp(z, 0.5f, 1.f);
  for (const ui::CanvasBox& b : cv.pinned) {
    const float y = sy(b.y), h = b.h * z;
    if (y + h < oy || y > oy + c.h || z < 0.3f) continue;
    box(ui::CanvasBox{b}, ox + b.x, y, b.w * pz, std::max(h, b.h * pz));
    rects.draw(r_, alpha);
    const int px = static_cast<int>(std::lround(b.fontSize * pz * scale_));
    canvasText(b.text, px, b.bold, b.ink, alpha, ox + b.x, y, b.w * pz, std::max(h, b.h * pz));
  }
  SDL_RenderSetClipRect(r_, nullptr);
}

void Renderer::canvasText(const std::string& str, int px, bool bold, ui::Color ink, float alpha,
                          float x, float y, float w, float h) {
  std::vector<std::pair<const CachedTexture*, float>> glyphs;
  float total = 0;
  for (std::size_t i = 0; i < str.size();) {
    const auto lead = static_cast<unsigned char>(str[i]);
    const std::size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const CachedTexture& t = glyph(str.substr(i, len), px, bold);
    i += len;
    if (!t.texture) continue;
    const float gw = t.w / scale_;
    glyphs.emplace_back(&t, gw);
    total += gw;
  }
  if (glyphs.empty()) return;
  float gx = x + std::max(0.f, (w - total) / 2);
  const float gh = glyphs.front().first->h / scale_;
  const float gy = std::round((y + (h - gh) / 2) * scale_) / scale_;
  for (const auto& [t, gw] : glyphs) {
    if (gx + gw > x + w + 0.5f) break;  // a name wider than its box is cut, not spilled
    SDL_SetTextureColorMod(t->texture, ink.r, ink.g, ink.b);
    SDL_SetTextureAlphaMod(t->texture, alphaOf(ink, alpha));
    const SDL_FRect dst{std::round(gx * scale_) / scale_, gy, gw, t->h / scale_};
    SDL_RenderCopyF(r_, t->texture, nullptr, &dst);
    gx += gw;
  }
}

void Renderer::drawText(const ui::Control& c, const std::string& str, ui::Color color, bool rich,
                        float alpha, bool centreVertically) {
  if (str.empty()) return;
  const int px = std::max(1, static_cast<int>(std::lround(c.fontSize * scale_)));
  const bool framed =
      c.kind == ui::Kind::Button || c.kind == ui::Kind::Toggle || c.kind == ui::Kind::ImageButton;
  const float pad = framed && c.align != ui::Align::Center ? 14.f : 0.f;
  const float boxW = std::max(1.f, c.w - 2 * pad);
  const int wrapPx = std::max(1, static_cast<int>(std::floor(boxW * scale_)));
  const CachedTexture& t = text(str, px, c.bold, color, wrapPx, c.align, rich);
  if (!t.texture) return;
  const float w = t.w / scale_, h = t.h / scale_;
  const float left = c.x + c.dx + pad;
  float x = left;
  if (c.align == ui::Align::Center) x = left + (boxW - w) / 2;
  if (c.align == ui::Align::Right) x = left + boxW - w;
  float y = c.y + c.dy;
  // One line sits in the middle of its box; a paragraph starts at the top.
  if (framed || (centreVertically && h < 2 * c.fontSize)) y += (c.h - h) / 2;
  SDL_SetTextureAlphaMod(t.texture, alphaOf(color, alpha));
  const SDL_FRect dst{std::round(x * scale_) / scale_, std::round(y * scale_) / scale_, w, h};
  SDL_RenderCopyF(r_, t.texture, nullptr, &dst);
}

void Renderer::fill(float x, float y, float w, float h, ui::Color c, float alpha) {
  SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, alphaOf(c, alpha));
  const SDL_FRect rect{x, y, w, h};
  SDL_RenderFillRectF(r_, &rect);
}

void Renderer::frame(float x, float y, float w, float h, ui::Color c, float alpha, float width) {
  fill(x, y, w, width, c, alpha);
  fill(x, y + h - width, w, width, c, alpha);
  fill(x, y + width, width, h - 2 * width, c, alpha);
  fill(x + w - width, y + width, width, h - 2 * width, c, alpha);
}

void Renderer::prefetch(const std::vector<std::string>& paths) {
  std::vector<std::string> wanted;
  for (const std::string& p : paths) {
    if (!p.empty() && !keptPaths_.count(p) && !cache_.contains("P|" + p)) wanted.push_back(p);
  }
  decoder_.want(wanted);
}

void Renderer::keep(const std::vector<std::string>& paths) {
  std::vector<std::string> wanted;
  for (const std::string& p : paths) {
    if (!p.empty() && keptPaths_.insert(p).second) wanted.push_back(p);
  }
  decoder_.keep(wanted);
}

void Renderer::ahead(std::vector<std::string> paths) {
  ahead_.assign(std::make_move_iterator(paths.begin()), std::make_move_iterator(paths.end()));
  aheadBytes_ = 0;
}

bool Renderer::settle() {
  auto [path, surface] = decoder_.takeKept();
  if (SurfacePtr s(surface); s) {
    if (!kept_.count(path)) kept_[path] = textureOf(s.get(), false);
    return true;
  }
  // The page under the veil before anything else: the click that the player is reading it for
  // may open a card over it.
  if (makeVeiled()) return true;
  while (!ahead_.empty() && aheadBytes_ < kCacheBudget / 2) {
    const std::string next = std::move(ahead_.front());
    ahead_.pop_front();
    if (next.empty() || keptPaths_.count(next) || cache_.contains("P|" + next)) continue;
    const CachedTexture& t = picture(next);
    aheadBytes_ += TextureCache::cost(t.w, t.h);
    return true;
  }
  while (!aheadFrames_.empty()) {
    const ui::Control c = std::move(aheadFrames_.back());
    aheadFrames_.pop_back();
    if (makeFrame(c)) return true;
  }
  if (glyphs_.settle()) return true;
  // Nothing more to make: the font files' pages that making glyphs read go back.
  if (glyphs_.made() != releasedAt_) {
    fonts_.releasePages();
    releasedAt_ = glyphs_.made();
  }
  return false;
}

void Renderer::aheadText(const std::vector<std::string>& texts) {
  std::vector<std::uint32_t> characters;
  std::unordered_set<std::uint32_t> seen;
  for (const std::string& text : texts) {
    for (std::size_t i = 0; i < text.size();) {
      const auto d = utf8At(text, i);
      if (!d) {
        ++i;
        continue;
      }
      if (seen.insert(d->first).second) characters.push_back(d->first);
      i += d->second;
    }
  }
  glyphs_.prefer(std::move(characters));
}

void Renderer::aheadLooks(Looks looks) {
  veil_ = std::move(looks.veil);
  veilLook_.clear();
  if (veil_)
    describe(veilLook_, *veil_, veil_->alpha, static_cast<int>(stateOf(*veil_, Pointer{})));
  std::vector<std::pair<int, bool>> faces;
  for (const auto& [size, bold] : looks.fonts)
    faces.emplace_back(std::max(1, static_cast<int>(std::lround(size * scale_))), bold);
  glyphs_.ahead(std::move(looks.characters), faces);
  // In the order given (the pages of a year and what opens over them first), to three quarters of
  // the frames' budget, the rest left to the frames of other sizes.
  aheadFrames_.clear();
  std::size_t bytes = 0;
  for (ui::Control& c : looks.frames) {
    if (!skinOf(c)) continue;
    bytes += TextureCache::cost(static_cast<int>(std::lround(c.w * scale_)),
                                static_cast<int>(std::lround(c.h * scale_)));
    if (bytes > kFrameBudget / 4 * 3) break;
    aheadFrames_.push_back(std::move(c));
  }
  // Taken from the back.
  std::reverse(aheadFrames_.begin(), aheadFrames_.end());
}

bool Renderer::makeFrame(const ui::Control& c) {
  const std::optional<Skin> skin = skinOf(c);
  if (!skin || frames_.contains(nineKey(skin->path, skin->border, c.w, c.h))) return false;
  nineFace(skin->path, skin->border, c.w, c.h);
  return true;
}

namespace {

// The smallest rectangle outside of which every pixel is transparent, with a transparent pixel
// around it where the picture has one (so that a scaled copy filters its edge as the whole
// picture's would); the whole picture unless it has 32-bit pixels with alpha.
SDL_Rect visiblePart(SDL_Surface* s) {
  SDL_Rect whole{0, 0, s->w, s->h};
  const SDL_PixelFormat* f = s->format;
  if (f->BytesPerPixel != 4 || f->Amask == 0 || SDL_MUSTLOCK(s)) return whole;
  int left = s->w, right = -1, top = s->h, bottom = -1;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                      static_cast<std::ptrdiff_t>(y) * s->pitch);
    int first = 0;
    while (first < s->w && (row[first] & f->Amask) == 0) ++first;
    if (first == s->w) continue;
    int last = s->w - 1;
    while ((row[last] & f->Amask) == 0) --last;
    left = std::min(left, first);
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  if (right < 0) return SDL_Rect{0, 0, 1, 1};  // nothing shows: one transparent pixel stands in
  left = std::max(0, left - 1);
  top = std::max(0, top - 1);
  right = std::min(s->w - 1, right + 1);
  bottom = std::min(s->h - 1, bottom + 1);
  return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

CachedTexture Renderer::textureOf(SDL_Surface* s, bool trim) {
  CachedTexture t;
  if (!s) return t;
  const SDL_Rect part = trim ? visiblePart(s) : SDL_Rect{0, 0, s->w, s->h};
  const bool opaque =
      s->format->Amask == 0 && !SDL_ISPIXELFORMAT_INDEXED(s->format->format) && !SDL_HasColorKey(s);
  if (opaque) {
    // Held in the screen's own format, with every pixel's alpha full: a stretched copy then
    // scales straight into the screen instead of through a converted picture of its own size
    // made and freed in every frame, and a copy at its size is a copy of rows.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
    if (argb) t.texture = SDL_CreateTextureFromSurface(r_, argb.get());
  } else if (part.w == s->w && part.h == s->h) {
    t.texture = SDL_CreateTextureFromSurface(r_, s);
  } else {
    // The part in place, without copying: the texture converts its pixels as it would the whole.
    SurfacePtr view(SDL_CreateRGBSurfaceWithFormatFrom(
        static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(part.y) * s->pitch +
            static_cast<std::ptrdiff_t>(part.x) * 4,
        part.w, part.h, 32, s->pitch, s->format->format));
    if (view) t.texture = SDL_CreateTextureFromSurface(r_, view.get());
    t.left = part.x;
    t.top = part.y;
    t.wholeW = s->w;
    t.wholeH = s->h;
  }
  if (t.texture) {
    Uint32 format = 0;
    SDL_QueryTexture(t.texture, &format, nullptr, &t.w, &t.h);
    t.opaque = opaque || !SDL_ISPIXELFORMAT_ALPHA(format);
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  }
  return t;
}

const CachedTexture& Renderer::picture(const std::string& path) {
  if (auto k = kept_.find(path); k != kept_.end()) return k->second;
  const std::string key = "P|" + path;
  if (const CachedTexture* t = cache_.find(key)) return *t;
  SurfacePtr s(decoder_.take(path));
  if (!s) s.reset(IMG_Load((res_ / path).string().c_str()));
  if (keptPaths_.count(path)) return kept_[path] = textureOf(s.get(), false);
  // The layers of a portrait are mostly transparent: held without their margins, a portrait
  // costs the cache and each frame's copies a ninth of its pixels.
  return cache_.put(key, textureOf(s.get(), true));
}

const CachedTexture& Renderer::glyph(const std::string& ch, int px, bool bold) {
  const std::string key = fmt::format("G|{}|{}|{}", px, bold ? 1 : 0, ch);
  if (const CachedTexture* t = cache_.find(key)) return *t;
  CachedTexture t;
  if (TTF_Font* font = fonts_.get(px, bold)) {
    SurfacePtr s(TTF_RenderUTF8_Blended(font, ch.c_str(), sdl(kWhite)));
    if (s) {
      t.texture = SDL_CreateTextureFromSurface(r_, s.get());
      t.w = s->w;
      t.h = s->h;
      if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    }
  }
  return cache_.put(key, t);
}

const CachedTexture& Renderer::text(const std::string& str, int px, bool bold, ui::Color color,
                                    int wrapPx, ui::Align align, bool rich) {
  const std::string key =
      fmt::format("T|{}|{}|{}|{:02x}{:02x}{:02x}|{}|{}|{}", px, bold ? 1 : 0, rich ? 1 : 0, color.r,
                  color.g, color.b, wrapPx, static_cast<int>(align), str);
  if (const CachedTexture* t = cache_.find(key)) return *t;
  CachedTexture t;
  SurfacePtr s(rasterise(str, px, bold, color, wrapPx, align, rich));
  if (s) {
    t.texture = SDL_CreateTextureFromSurface(r_, s.get());
    t.w = s->w;
    t.h = s->h;
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  }
  return cache_.put(key, t);
}

SDL_Surface* Renderer::rasterise(const std::string& str, int px, bool bold, ui::Color color,
                                 int wrapPx, ui::Align align, bool rich) {
  TTF_Font* regular = fonts_.get(px, bold);
  TTF_Font* heavy = fonts_.get(px, true);
  if (!regular || !heavy) return nullptr;
  color.a = 255;  // the control's opacity is applied when drawing
  std::vector<RichRun> runs =
      rich ? parseRich(str, color) : std::vector<RichRun>{RichRun{str, false, color}};
  if (bold) {
    for (RichRun& run : runs) run.bold = true;
  }
  const std::vector<RichLine> lines = breakLines(
      runs, wrapPx, [&](std::string_view ch, bool b) { return glyphs_.width(px, b, ch); });

  struct Piece {
    SurfacePtr s;
  };
  std::vector<std::vector<Piece>> rendered(lines.size());
  std::vector<int> widths(lines.size(), 0);
  int maxW = 1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (const RichRun& piece : lines[i].pieces) {
      SDL_Surface* s = glyphs_.render(px, piece.bold, piece.text, sdl(piece.color));
      if (!s) continue;
      widths[i] += s->w;
      rendered[i].push_back(Piece{SurfacePtr(s)});
    }
    maxW = std::max(maxW, widths[i]);
  }
  const int skip = TTF_FontLineSkip(regular);
  const int height = std::max(1, skip * static_cast<int>(lines.size()));
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, maxW, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, color.r, color.g, color.b, 0));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    int x = 0;
    if (align == ui::Align::Center) x = (maxW - widths[i]) / 2;
    if (align == ui::Align::Right) x = maxW - widths[i];
    for (Piece& p : rendered[i]) {
      // Pieces never overlap, so a straight copy keeps their edges exact.
      SDL_SetSurfaceBlendMode(p.s.get(), SDL_BLENDMODE_NONE);
      SDL_Rect dst{x, static_cast<int>(i) * skip, p.s->w, p.s->h};
      SDL_BlitSurface(p.s.get(), nullptr, out, &dst);
      x += p.s->w;
    }
  }
  return out;
}

}  // namespace qq::front
