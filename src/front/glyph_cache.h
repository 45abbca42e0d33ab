// Lines of text set from glyphs rendered once per font. SDL_ttf keeps 256 glyphs a font, one per
// low byte of the glyph's index, so Chinese text renders almost every glyph again for every new
// line (a paragraph 2-10 ms). Here each glyph is rendered once by SDL_ttf itself, alone, and a
// line is put together from those pictures at the places SDL_ttf's own shaping gives, with its
// sizes and its way of joining the pixels: the result is SDL_ttf's to the byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "front/fonts.h"

struct SDL_Color;
struct SDL_Surface;
struct hb_buffer_t;

namespace qq::front {

class GlyphCache {
 public:
  // `budgetBytes`: what the glyphs may take before the faces least recently set in are dropped.
  GlyphCache(Fonts& fonts, std::size_t budgetBytes);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // The width of one character alone in that font, as TTF_SizeUTF8 gives it.
  int width(int px, bool bold, std::string_view ch);
  // The line as TTF_RenderUTF8_Blended(fonts.get(px, bold), text, color) makes it, or nullptr
  // where that fails. A line whose shaping joins, splits or moves glyphs off their line is left
  // to SDL_ttf whole.
  SDL_Surface* render(int px, bool bold, const std::string& text, const SDL_Color& color);

  // Characters to make ahead, most used first, at `faces` (pixel size and boldness) and at
  // every face lines are set in, so that a page's new text finds its glyphs made: the next
  // character always at the face whose glyphs made ahead cost least, so that each face is given
  // about the same bytes. Made while the cache is under two thirds of its budget, leaving the
  // rest to what lines ask for.
  void ahead(std::vector<std::uint32_t> characters, const std::vector<std::pair<int, bool>>& faces);
  // Characters to make before those asked ahead, at every face lines are set in or asked ahead
  // (the names of the household, which the next card may show at any size); replaces those asked
  // before. Made while the cache is under three quarters of its budget (what a drop leaves).
  void prefer(std::vector<std::uint32_t> characters);
  // Makes one glyph asked ahead; false when none waits.
  bool settle();

  std::size_t bytes() const { return bytes_; }
  // Glyphs made since the start.
  std::size_t made() const { return made_; }
  // Lines left to SDL_ttf since the start.
  std::size_t fallbacks() const { return fallbacks_; }

 private:
  // One character rendered alone in white: its coverage, cropped to where it is not zero, and
  // where that lies from the pen's origin at the font's ascent. `usable` is false where the
  // character alone does not shape to its plain glyph.
  struct Glyph {
    bool usable = false;
    unsigned index = 0;                          // in the face
    int left = 0, top = 0, width = 0, rows = 0;  // SDL_ttf's box of the glyph
    int alone = 0;                               // TTF_SizeUTF8's width of it alone
    int dx = 0, dy = 0, w = 0, h = 0;            // the coverage, from the origin
    std::vector<std::uint8_t> coverage;
  };
  struct Face {
    std::unordered_map<std::uint32_t, Glyph> glyphs;
    std::size_t asked = 0;       // glyphs made because a line wanted them
    bool declared = false;       // asked ahead before any line was set in it
    std::size_t ahead = 0;       // how far down the characters asked ahead it has come
    std::size_t preferred = 0;   // how far down the preferred characters
    std::size_t bytes = 0;       // what its glyphs cost
    std::size_t aheadBytes = 0;  // what those made ahead cost
    std::uint64_t used = 0;      // when a line was last set in it
  };
  const Glyph& glyph(int px, bool bold, std::uint32_t codepoint);
  // Drops the faces least recently set in, all but `keep`, down to three quarters of the budget.
  void drop(std::pair<int, bool> keep);
  SDL_Surface* fallback(int px, bool bold, const std::string& text, const SDL_Color& color);

  Fonts& fonts_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::uint64_t uses_ = 0;  // lines set so far
  std::size_t fallbacks_ = 0;
  std::size_t made_ = 0;
  std::map<std::pair<int, bool>, Face> faces_;
  std::vector<std::uint32_t> ahead_;
  std::vector<std::uint32_t> preferred_;
  bool settling_ = false;  // the glyph being made was asked ahead
  hb_buffer_t* buffer_;
};

}  // namespace qq::front
