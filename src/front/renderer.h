// Draws the shell's layers onto an SDL renderer at the fixed logical screen of 1280x720 and finds
// the control under the pointer. Text is rasterised at the output's real pixel size, so it stays
// sharp in a large or HiDPI window; every texture is cached until it changes.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "front/fonts.h"
#include "front/glyph_cache.h"
#include "front/picture_decoder.h"
#include "front/texture_cache.h"
#include "game/shell.h"
#include "ui/control.h"
#include "ui/palette.h"

struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct _TTF_Font;

namespace qq::front {

inline constexpr int kLogicalW = 1280;
inline constexpr int kLogicalH = 720;

using ui::palette::kInk;
using ui::palette::kMuted;
using ui::palette::kPaper;
using ui::palette::kSeal;

// The control a click would reach, and the screen that holds it.
struct Hit {
  ScreenObject* owner = nullptr;
  ui::Control* control = nullptr;
  explicit operator bool() const { return control != nullptr; }
};

// Topmost clickable control under the logical point, searching the overlays from the top, then the
// shown page layers. A panel lying over the point hides what is under it.
Hit hitTest(const MainGame::Layers& layers, float x, float y);

// The pictures of the scenes, the skin and the clan emblems under `resDir` (resource paths): a
// few dozen, each drawn whole on page after page.
std::vector<std::string> keptPictures(const std::filesystem::path& resDir);

// What the game's pages draw with, made between frames before a page first needs it.
struct Looks {
  std::vector<std::uint32_t> characters;    // of the game's texts, most used first
  std::vector<std::pair<int, bool>> fonts;  // logical sizes and boldness, most used first
  // The layouts' skinned panels and buttons, those that a year's clicks show first.
  std::vector<ui::Control> frames;
  // The veil that the first of a year's overlays to have one lays over the whole page.
  std::optional<ui::Control> veil;
};

class Renderer {
 public:
  Renderer(SDL_Renderer* r, std::filesystem::path resDir, Fonts& fonts);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // What the pointer is over and what it holds down, for the hover and pressed looks.
  struct Pointer {
    const ui::Control* hover = nullptr;
    const ui::Control* held = nullptr;
  };

  // Clears and draws every layer; the caller presents (or reads the pixels first).
  void draw(const MainGame::Layers& layers, Pointer pointer);

  TextureCache& cache() { return cache_; }
  // The stretched frames of panels and buttons, kept apart from the rest.
  TextureCache& frames() { return frames_; }
  // Decodes these pictures on the side, those not made into textures yet, so that the frame
  // that first shows one does not wait for its file (the next page's, while a fade plays).
  void prefetch(const std::vector<std::string>& paths);
  // Decodes these pictures on the side and keeps their textures for the run, outside the cache's
  // budget: the scenes and the skin that page after page draws whole, which take longest to
  // decode (a full-screen picture 20-50 ms) and would otherwise be decoded again whenever the
  // cache had dropped them.
  void keep(const std::vector<std::string>& paths);
  // Pictures that pages to come may show (the household's portraits), first ones first, to be
  // made into textures of the cache between frames; replaces what was asked before and is not
  // made yet. Made at most to half the cache's budget, so they do not drop one another.
  void ahead(std::vector<std::string> paths);
  // The glyphs of the characters of these texts, before those of aheadLooks, at every font text
  // is set in (GlyphCache::prefer): the household's names, which the next card may show.
  void aheadText(const std::vector<std::string>& texts);
  // The glyphs of these characters at these fonts (GlyphCache::ahead), and these frames
  // stretched to their sizes, at the output's present scale; and the looks' veil laid over each
  // page that stands still, so that an overlay opening over it copies the veiled page.
  void aheadLooks(Looks looks);
  // Makes a texture of one kept picture decoded meanwhile, or else a part of the picture of the
  // shown page under the veil, or else one picture asked ahead, or else one frame or glyph asked
  // ahead; false when none waits. The window calls it between frames, so that no frame makes
  // them.
  bool settle();
  // Waits until the pictures asked for are decoded.
  void awaitPrefetch() { decoder_.finish(); }
  // Drops every texture made so far (the device lost them, or a benchmark wants a cold frame).
  void forget();

 private:
  struct Drawn {
    const ui::Control* c;
    float alpha;  // the control's times its screen's
  };
  // Still controls drawn once, at the output's pixels over the background.
  struct Picture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::string key;        // the description of what it shows; empty while it is being made
    std::size_t count = 0;  // the controls it shows, a frame's first still ones
  };
  void clear();
  // Copies the picture over the whole screen.
  void copy(const Picture& p);
  // Makes the picture's texture the target, of the output's size; nullptr when it cannot.
  SDL_Texture* drawInto(Picture& p);
  // Draws the still controls into the base picture, which then stands for them under `key`;
  // `from`, a picture of the first of them, saves drawing those.
  void compose(const std::vector<Drawn>& still, const std::string& key, Pointer pointer,
               const Picture* from);
  // Keeps a copy of the controls of a frame where nothing moves, for the veiled picture of them.
  void noteShown(const std::vector<Drawn>& shown);
  // One step of the picture of the shown controls under the veil: the page, or rows of the veil;
  // false when there is none to take.
  bool makeVeiled();
  // Draws the controls in order. A control that a frame drawn later in the list covers in part
  // with opaque pixels leaves out what that frame hides (a veil, the page and the portraits
  // under a card: half the screen's blending), where the output's pixels are the logical ones and
  // the control draws only copies at their own size and fills, so that the frame is the same to
  // the pixel.
  void drawAll(const std::vector<Drawn>& list, Pointer pointer);
  // Whether every pixel the control draws at the logical scale is one that a clip leaves as it
  // is: fills and copies at their own size, no scaled copies and no shapes.
  bool keepsItsPixels(const ui::Control& c);
  // The part of a control that is drawn opaque whatever lies under it, in whole logical pixels;
  // empty when none is known.
  SDL_Rect solidPart(const Drawn& d);
  void drawControl(const ui::Control& c, float alpha, Pointer pointer);
  void drawPanel(const ui::Control& c, float alpha);
  void drawButton(const ui::Control& c, float alpha, Pointer pointer);
  // The stretched frame that a panel or a button in its normal look is drawn with, made now;
  // false when it draws none.
  bool makeFrame(const ui::Control& c);
  void drawImageButton(const ui::Control& c, float alpha, Pointer pointer);
  void drawPicture(const std::string& path, float x, float y, float w, float h, ui::Color tint,
                   float alpha);
  void drawLines(const ui::Control& c, float alpha);
  // Only what the view shows: rectangles batched by colour, text set glyph by glyph.
  void drawCanvas(const ui::Control& c, float alpha);
  void canvasText(const std::string& text, int px, bool bold, ui::Color ink, float alpha, float x,
                  float y, float w, float h);
  // Text in a box: wrapped to the box width, aligned; single lines centred vertically.
  void drawText(const ui::Control& c, const std::string& text, ui::Color color, bool rich,
                float alpha, bool centreVertically);
  void fill(float x, float y, float w, float h, ui::Color c, float alpha);
  void frame(float x, float y, float w, float h, ui::Color c, float alpha, float width);
  // Draws `path` stretched by nine slices whose corners are `border` source pixels wide; false
  // when the picture is missing.
  bool nineSlice(const std::string& path, int border, float x, float y, float w, float h,
                 ui::Color tint, float alpha);

  const CachedTexture& picture(const std::string& path);
  // `trim`: leaves the picture's transparent margins out of the texture.
  CachedTexture textureOf(SDL_Surface* s, bool trim);
  // The nine slices of `path` stretched once to a frame of w x h logical pixels, at the output's
  // pixels, so that each frame draws a frame with one unscaled copy.
  const CachedTexture& nineFace(const std::string& path, int border, float w, float h);
  std::string nineKey(const std::string& path, int border, float w, float h) const;
  CachedTexture stretchNine(const std::string& path, int border, int pw, int ph);
  // One character in white at that pixel size; tinted when drawn.
  const CachedTexture& glyph(const std::string& ch, int px, bool bold);
  const CachedTexture& text(const std::string& text, int px, bool bold, ui::Color color, int wrapPx,
                            ui::Align align, bool rich);
  SDL_Surface* rasterise(const std::string& text, int px, bool bold, ui::Color color, int wrapPx,
                         ui::Align align, bool rich);

  struct SurfaceFree {
    void operator()(SDL_Surface* s) const;
  };
  using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

  SDL_Renderer* r_;
  std::filesystem::path res_;
  Fonts& fonts_;
  GlyphCache glyphs_;
  TextureCache cache_;
  TextureCache frames_;
  PictureDecoder decoder_;
  std::unordered_set<std::string> keptPaths_;                // what keep asked for
  std::unordered_map<std::string, CachedTexture> kept_;      // made of them so far
  std::unordered_map<std::string, SurfacePtr> nineSources_;  // the frames' pictures, decoded
  std::deque<std::string> ahead_;                            // asked ahead, not made yet
  std::vector<ui::Control> aheadFrames_;                     // frames asked ahead, not made yet
  std::size_t aheadBytes_ = 0;                               // made of them since asked
  std::size_t releasedAt_ = 0;  // glyphs made when the font files' pages were last given back
  float scale_ = 1;             // output pixels per logical pixel
  Picture base_;                // the still controls of the shown pages
  std::string lastStill_;       // what the previous frame's still controls were
  // The last frame where nothing moved: its controls as described with no pointer over them, and
  // while the veiled picture of them is being made, their copies.
  std::string shownKey_;
  std::vector<std::pair<ui::Control, float>> shown_;
  std::optional<ui::Control> veil_;  // from the looks
  std::string veilLook_;             // its description
  Picture veiled_;                   // the shown controls and the veil over them
  int veilStep_ = -1;                // the next step of making it: 0 the page, then the veil's rows
  std::vector<std::uint32_t> shownBoxes_, shownLines_;  // reused by every canvas frame
};

}  // namespace qq::front
