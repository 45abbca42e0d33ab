#include "front/glyph_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <hb.h>

#include <algorithm>

#include "core/text.h"

namespace qq::front {
namespace {

// A whole pixel at or left of a 26.6 position, as SDL_ttf rounds it.
int floor26(int v) {
  return (v & -64) / 64;
}

// Shapes `text` as SDL_ttf does: left to right, in no particular script or language.
void shape(hb_font_t* font, hb_buffer_t* buffer, const char* text) {
  hb_buffer_reset(buffer);
  hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  hb_buffer_set_script(buffer, HB_SCRIPT_UNKNOWN);
  hb_buffer_add_utf8(buffer, text, -1, 0, -1);
  hb_shape(font, buffer, nullptr, 0);
}

// What a glyph's entry costs beside its pixels: itself, its node in the map and its bucket.
constexpr std::size_t kPerGlyph = 160;

}  // namespace

GlyphCache::GlyphCache(Fonts& fonts, std::size_t budgetBytes)
    : fonts_(fonts), budget_(budgetBytes), buffer_(hb_buffer_create()) {}

GlyphCache::~GlyphCache() {
  hb_buffer_destroy(buffer_);
}

const GlyphCache::Glyph& GlyphCache::glyph(int px, bool bold, std::uint32_t codepoint) {
  Face& face = faces_[{px, bold}];
  if (auto it = face.glyphs.find(codepoint); it != face.glyphs.end()) return it->second;
  Glyph& g = face.glyphs[codepoint];
  auto charge = [&](std::size_t n) {
    bytes_ += n;
    face.bytes += n;
  };
  charge(kPerGlyph);
  ++made_;
  if (!settling_) ++face.asked;
  TTF_Font* font = fonts_.get(px, bold);
  hb_font_t* shaper = fonts_.shaper(px, bold);
  if (!font) return g;
  const std::string text = utf8Of(codepoint);
  SDL_Surface* alone = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (alone) {
    g.alone = alone->w;
  } else {
    TTF_SizeUTF8(font, text.c_str(), &g.alone, nullptr);
  }
  int minx = 0, maxx = 0, miny = 0, maxy = 0;
  hb_codepoint_t index = 0;
  // The shaper must find the glyph SDL_ttf measures.
  if (shaper && TTF_GlyphMetrics32(font, codepoint, &minx, &maxx, &miny, &maxy, nullptr) == 0 &&
      hb_font_get_nominal_glyph(shaper, codepoint, &index) &&
      static_cast<hb_codepoint_t>(TTF_GlyphIsProvided32(font, codepoint)) == index) {
    shape(shaper, buffer_, text.c_str());
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
    g.usable = count == 1 && info[0].codepoint == index && pos[0].x_offset == 0 &&
               pos[0].y_offset == 0 && pos[0].y_advance == 0;
    g.index = index;
    g.left = minx;
    g.width = maxx - minx;
    g.top = maxy;
    g.rows = maxy - miny;
  }
  if (!alone) return g;
  if (alone->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(alone)) {
    // Where the pen stood in the picture of the glyph alone: SDL_ttf shifts a line right or
    // down by what pokes out left of it or above its top.
    const int xstart = g.left < 0 ? -g.left : 0;
    const int ystart = std::max(0, g.top - TTF_FontAscent(font));
    auto alpha = [&](int x, int y) {
      const auto* row = reinterpret_cast<const Uint32*>(
          static_cast<const Uint8*>(alone->pixels) + static_cast<std::ptrdiff_t>(y) * alone->pitch);
      return static_cast<std::uint8_t>(row[x] >> 24);
    };
    int left = alone->w, right = -1, top = alone->h, bottom = -1;
    for (int y = 0; y < alone->h; ++y) {
      for (int x = 0; x < alone->w; ++x) {
        if (alpha(x, y) == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = y;
      }
    }
    if (right >= 0) {
      g.dx = left - xstart;
      g.dy = top - ystart;
      g.w = right - left + 1;
      g.h = bottom - top + 1;
      g.coverage.resize(static_cast<std::size_t>(g.w) * static_cast<std::size_t>(g.h));
      for (int y = 0; y < g.h; ++y) {
        for (int x = 0; x < g.w; ++x)
          g.coverage[static_cast<std::size_t>(y * g.w + x)] = alpha(left + x, top + y);
      }
      charge(g.coverage.size());
    }
  } else {
    g.usable = false;
  }
  SDL_FreeSurface(alone);
  return g;
}

void GlyphCache::ahead(std::vector<std::uint32_t> characters,
                       const std::vector<std::pair<int, bool>>& faces) {
  ahead_ = std::move(characters);
  for (auto& [key, face] : faces_) face.ahead = 0;
  for (const auto& key : faces) faces_[key].declared = true;
}

void GlyphCache::prefer(std::vector<std::uint32_t> characters) {
  preferred_ = std::move(characters);
  for (auto& [key, face] : faces_) face.preferred = 0;
}

bool GlyphCache::settle() {
  // The preferred up to what a drop leaves, the others to two thirds of the budget.
  for (auto& [key, face] : faces_) {
    if (bytes_ >= budget_ / 4 * 3) break;
    if (face.asked == 0 && !face.declared) continue;
    while (face.preferred < preferred_.size()) {
      const std::uint32_t cp = preferred_[face.preferred++];
      if (face.glyphs.count(cp)) continue;
      settling_ = true;
      glyph(key.first, key.second, cp);
      settling_ = false;
      return true;
    }
  }
  if (bytes_ >= budget_ / 3 * 2) return false;
  // The face whose glyphs made ahead cost least so far, and of those the one that set the most
  // text: a face of running text goes further down the characters than one of large headings,
  // whose glyphs cost several times as much and which shows far fewer of them.
  Face* next = nullptr;
  std::pair<int, bool> key;
  for (auto& [k, face] : faces_) {
    if ((face.asked == 0 && !face.declared) || face.ahead >= ahead_.size()) continue;
    if (!next || face.aheadBytes < next->aheadBytes ||
        (face.aheadBytes == next->aheadBytes && face.asked > next->asked)) {
      next = &face;
      key = k;
    }
  }
  if (!next) return false;
  while (next->ahead < ahead_.size()) {
    const std::uint32_t cp = ahead_[next->ahead++];
    if (next->glyphs.count(cp)) continue;
    const std::size_t before = next->bytes;
    settling_ = true;
    glyph(key.first, key.second, cp);
    settling_ = false;
    next->aheadBytes += next->bytes - before;
    return true;
  }
  return true;
}

void GlyphCache::drop(std::pair<int, bool> keep) {
  while (bytes_ > budget_ / 4 * 3) {
    auto oldest = faces_.end();
    for (auto it = faces_.begin(); it != faces_.end(); ++it) {
      if (it->first != keep && (oldest == faces_.end() || it->second.used < oldest->second.used))
        oldest = it;
    }
    if (oldest == faces_.end()) return;
    bytes_ -= oldest->second.bytes;
    faces_.erase(oldest);
  }
}

int GlyphCache::width(int px, bool bold, std::string_view ch) {
  if (!ch.empty()) {
    if (auto d = utf8At(ch, 0); d && d->second == ch.size()) return glyph(px, bold, d->first).alone;
  }
  int w = 0;
  if (TTF_Font* font = fonts_.get(px, bold))
    TTF_SizeUTF8(font, std::string(ch).c_str(), &w, nullptr);
  return w;
}

SDL_Surface* GlyphCache::fallback(int px, bool bold, const std::string& text,
                                  const SDL_Color& color) {
  ++fallbacks_;
  TTF_Font* font = fonts_.get(px, bold);
  return font ? TTF_RenderUTF8_Blended(font, text.c_str(), color) : nullptr;
}

SDL_Surface* GlyphCache::render(int px, bool bold, const std::string& text,
                                const SDL_Color& color) {
  ++uses_;
  if (bytes_ > budget_) drop(std::make_pair(px, bold));
  TTF_Font* font = fonts_.get(px, bold);
  hb_font_t* shaper = fonts_.shaper(px, bold);
  // Only opaque text is joined by plain coverage; SDL_ttf scales it by the colour's alpha
  // otherwise.
  if (!font || !shaper || color.a != 255 || text.empty()) return fallback(px, bold, text, color);

  struct Placed {
    const Glyph* g;
    int x;  // the pen, 26.6
  };
  std::vector<Placed> placed;
  std::vector<std::pair<std::size_t, std::uint32_t>> chars;  // byte offset, code point
  for (std::size_t i = 0; i < text.size();) {
    const auto d = utf8At(text, i);
    if (!d || d->first == 0) return fallback(px, bold, text, color);
    chars.emplace_back(i, d->first);
    i += d->second;
  }
  for (const auto& [offset, cp] : chars) glyph(px, bold, cp);
  shape(shaper, buffer_, text.c_str());
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
  if (count != chars.size()) return fallback(px, bold, text, color);
  const int ascent = TTF_FontAscent(font);
  int pen = 0;
  int minx = 0, maxx = 0, miny = 0, maxy = TTF_FontHeight(font);
  Face& face = faces_[{px, bold}];
  face.used = uses_;
  for (unsigned i = 0; i < count; ++i) {
    const Glyph& g = face.glyphs.at(chars[i].second);
    if (!g.usable || info[i].cluster != chars[i].first || info[i].codepoint != g.index ||
        pos[i].y_offset != 0 || pos[i].y_advance != 0)
      return fallback(px, bold, text, color);
    const int x = pen + pos[i].x_offset;
    pen += pos[i].x_advance;
    placed.push_back({&g, x});
    const int gx = floor26(x) + g.left, gy = ascent - g.top;
    minx = std::min(minx, gx);
    maxx = std::max(maxx, gx + g.width);
    miny = std::min(miny, gy);
    maxy = std::max(maxy, gy + g.rows);
  }
  maxx = std::max(maxx, floor26(pen));
  const int w = maxx - minx, h = maxy - miny;
  if (w <= 0) return nullptr;  // SDL_ttf will not make a line of no width
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  const Uint32 ink = (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * out->pitch);
    std::fill(row, row + w, ink);
  }
  const int xstart = -minx, ystart = -miny;
  for (const Placed& p : placed) {
    const Glyph& g = *p.g;
    const int ox = xstart + floor26(p.x) + g.dx, oy = ystart + g.dy;
    for (int y = 0; y < g.h; ++y) {
      const int ty = oy + y;
      if (ty < 0 || ty >= h) continue;
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                            static_cast<std::ptrdiff_t>(ty) * out->pitch);
      const std::uint8_t* src = &g.coverage[static_cast<std::size_t>(y * g.w)];
      for (int x = 0; x < g.w; ++x) {
        const int tx = ox + x;
        // Where glyphs overlap, SDL_ttf ors their coverage together.
        if (tx >= 0 && tx < w) row[tx] |= Uint32{src[x]} << 24;
      }
    }
  }
  return out;
}

}  // namespace qq::front
