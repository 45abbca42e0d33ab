// Lines set from the glyph cache against SDL_ttf's own rendering of the same line, pixel by pixel:
// every text of the game's data at the sizes the pages use, and the lines whose shaping does
// more than lay one glyph after another.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/text.h"
#include "front/fonts.h"
#include "front/glyph_cache.h"

namespace qq::test {
namespace {

using front::Fonts;
using front::GlyphCache;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

class GlyphCacheTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }

  void SetUp() override {
    std::string err;
    auto choice = front::findGameFont(&err);
    ASSERT_TRUE(choice) << err;
    fonts = std::make_unique<Fonts>(std::move(*choice));
    glyphs = std::make_unique<GlyphCache>(*fonts, budget);
  }

  // The first difference between the cache's line and SDL_ttf's, or "" when they are the same.
  std::string differs(int px, bool bold, const std::string& text, SDL_Color color) {
    SurfacePtr ours(glyphs->render(px, bold, text, color));
    SurfacePtr theirs(TTF_RenderUTF8_Blended(fonts->get(px, bold), text.c_str(), color));
    if (!ours || !theirs) return ours || theirs ? "only one of them made a line" : "";
    if (ours->w != theirs->w || ours->h != theirs->h)
      return "size " + std::to_string(ours->w) + "x" + std::to_string(ours->h) + " against " +
             std::to_string(theirs->w) + "x" + std::to_string(theirs->h);
    if (ours->format->format != theirs->format->format) return "pixel format";
    for (int y = 0; y < ours->h; ++y) {
      const auto* a = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(ours->pixels) +
                                                      y * ours->pitch);
      const auto* b = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(theirs->pixels) +
                                                      y * theirs->pitch);
      for (int x = 0; x < ours->w; ++x) {
        if (a[x] != b[x])
          return "pixel " + std::to_string(x) + "," + std::to_string(y) + ": " +
                 std::to_string(a[x]) + " against " + std::to_string(b[x]);
      }
    }
    return "";
  }

  std::size_t budget = 6u << 20;
  std::unique_ptr<Fonts> fonts;
  std::unique_ptr<GlyphCache> glyphs;
};

// Every string of the data, split where the pages break lines.
std::vector<std::string> dataTexts() {
  std::set<std::string> out;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
    if (j.is_string()) {
      std::string s = j.get<std::string>();
      std::size_t start = 0;
      for (std::size_t nl; (nl = s.find('\n', start)) != std::string::npos; start = nl + 1)
        out.insert(s.substr(start, nl - start));
      out.insert(s.substr(start));
    } else if (j.is_structured()) {
      for (const auto& v : j) walk(v);
    }
  };
  for (const auto& e : std::filesystem::recursive_directory_iterator(
           std::filesystem::path(QQ_SOURCE_DIR) / "data")) {
    if (e.path().extension() != ".json") continue;
    std::ifstream in(e.path());
    walk(nlohmann::json::parse(in));
  }
  out.erase("");
  return {out.begin(), out.end()};
}

TEST_F(GlyphCacheTest, LinesOfTheDataAreSdlTtfsToThePixel) {
  const std::vector<std::string> texts = dataTexts();
  ASSERT_GT(texts.size(), 500u);
  // The sizes of the pages at 1280x720, and one of a window made larger, taken in turn: the
  // shapers of a file share its face.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (int px : {18, 22, 26, 44, 37}) {
      // Two sizes see every text; the rest every fifth, to keep the run short.
      if (px != 22 && px != 26 && i % 5 != 0) continue;
      for (bool bold : {false, true}) {
        const std::string why = differs(px, bold, texts[i], SDL_Color{0x2B, 0x22, 0x1A, 255});
        ASSERT_EQ(why, "") << px << (bold ? " bold: " : ": ") << texts[i];
      }
    }
  }
  // The data's lines are set from glyphs, not handed back to SDL_ttf.
  EXPECT_EQ(glyphs->fallbacks(), 0u);
}

TEST_F(GlyphCacheTest, LinesThatShapingRearrangesAreSdlTtfsToo) {
  struct Case {
    std::string text;
    bool fromGlyphs;  // false: left to SDL_ttf whole
  };
  const std::vector<Case> cases = {
      {"AVAWAY Ta. To Wa", true},        // kerning pairs of Latin capitals
      {"ffi fl office", true},           // ligatures the face may have
      {" ", true},                       // a line of one space
      {"  两个字  ", true},              // spaces around
      {"1,000 两银子 3.5% −112", true},  // figures and signs among Chinese
      {"「引号」《书名》……——", true},    // full-width punctuation
      {"e\xCC\x81 a\xCC\x8A", false},    // accents the shaper joins to their letters
      {"\xF0\x9F\x98\x80 笑", false},    // a character the face lacks
      {"\xFF\xFE 坏", false},            // bytes that are not UTF-8
      {"a\tb", false},                   // a control character
  };
  for (int px : {20, 26}) {
    for (bool bold : {false, true}) {
      for (const Case& c : cases) {
        const std::size_t before = glyphs->fallbacks();
        EXPECT_EQ(differs(px, bold, c.text, SDL_Color{0xA0, 0x30, 0x20, 255}), "")
            << px << (bold ? " bold: " : ": ") << c.text;
        EXPECT_EQ(glyphs->fallbacks() == before, c.fromGlyphs) << c.text;
      }
    }
  }
  // Translucent ink is left to SDL_ttf, which scales the coverage by it.
  const std::size_t before = glyphs->fallbacks();
  EXPECT_EQ(differs(26, false, "半透明的字", SDL_Color{0x20, 0x20, 0x20, 128}), "");
  EXPECT_EQ(glyphs->fallbacks(), before + 1);
}

TEST_F(GlyphCacheTest, CharacterWidthsAreSdlTtfsMeasure) {
  for (const std::string& ch : utf8Chars("王氏家族，公元前 221 年。AVW1%「」\xF0\x9F\x98\x80")) {
    for (bool bold : {false, true}) {
      int w = 0;
      TTF_SizeUTF8(fonts->get(24, bold), ch.c_str(), &w, nullptr);
      EXPECT_EQ(glyphs->width(24, bold, ch), w) << ch;
    }
  }
}

TEST_F(GlyphCacheTest, PastItsBudgetTheFacesLeastRecentlyUsedGoAndLinesStayExact) {
  budget = 160u << 10;
  glyphs = std::make_unique<GlyphCache>(*fonts, budget);
  const std::vector<std::string> texts = dataTexts();
  std::size_t most = 0;
  for (std::size_t i = 0; i < 240 && i < texts.size(); ++i) {
    // A face a stretch of lines, in turn, the way pages come one after another.
    const int px = 20 + static_cast<int>(i / 40) * 4;
    ASSERT_EQ(differs(px, false, texts[i], SDL_Color{0, 0, 0, 255}), "") << px << texts[i];
    most = std::max(most, glyphs->bytes());
  }
  // A line may take it past the budget; the next one drops older faces.
  EXPECT_LT(most, budget + (96u << 10));
  EXPECT_GT(most, budget / 2);
}

TEST_F(GlyphCacheTest, CharactersAskedAheadAreMadeAtTheFacesInUse) {
  const std::string line = "家族达成新成就：光耀门楣";
  const std::u32string characters = U"家族达成新成就：光耀门楣";
  glyphs->ahead({characters.begin(), characters.end()}, {});
  EXPECT_FALSE(glyphs->settle()) << "no face has set a line yet";
  ASSERT_EQ(differs(24, false, "王氏", SDL_Color{0, 0, 0, 255}), "");
  int made = 0;
  while (glyphs->settle()) ++made;
  EXPECT_GT(made, 0);
  const std::size_t before = glyphs->bytes();
  // Every glyph of the line is there: setting it makes none.
  ASSERT_EQ(differs(24, false, line, SDL_Color{0x40, 0x20, 0x10, 255}), "");
  EXPECT_EQ(glyphs->bytes(), before);
  // Another face gets nothing ahead until it sets a line.
  ASSERT_EQ(differs(30, true, line, SDL_Color{0, 0, 0, 255}), "");
  EXPECT_GT(glyphs->bytes(), before);
}

TEST_F(GlyphCacheTest, FacesAskedAheadGetTheirGlyphsBeforeTheirFirstLine) {
  const std::string line = "因猎杀猛虎而亡";
  const std::u32string characters = U"因猎杀猛虎而亡";
  glyphs->ahead({characters.begin(), characters.end()}, {{32, true}, {20, false}});
  while (glyphs->settle()) {
  }
  const std::size_t before = glyphs->bytes();
  for (const auto& [px, bold] : {std::pair{32, true}, std::pair{20, false}})
    ASSERT_EQ(differs(px, bold, line, SDL_Color{0xA0, 0x30, 0x20, 255}), "") << px;
  EXPECT_EQ(glyphs->bytes(), before);
}

// The faces asked ahead are given about the same bytes, so the small face of running text goes
// further down the characters than a large bold one.
TEST_F(GlyphCacheTest, ASmallFaceGoesFurtherDownTheCharactersAheadThanALargeOne) {
  budget = 1536u << 10;
  glyphs = std::make_unique<GlyphCache>(*fonts, budget);
  std::vector<std::uint32_t> ahead;
  for (std::uint32_t cp = 0x4E00; cp < 0x4E00 + 2000; ++cp) ahead.push_back(cp);
  glyphs->ahead(ahead, {{20, false}, {40, true}});
  while (glyphs->settle()) {
  }
  // How far down each face came: the first character that asking for makes a glyph.
  auto reached = [&](int px, bool bold) {
    for (std::size_t i = 0; i < ahead.size(); ++i) {
      const std::size_t made = glyphs->made();
      glyphs->width(px, bold, utf8Of(ahead[i]));
      if (glyphs->made() != made) return i;
    }
    return ahead.size();
  };
  const std::size_t small = reached(20, false), large = reached(40, true);
  EXPECT_GT(large, 10u);
  EXPECT_LT(small, ahead.size()) << "the budget stops it";
  EXPECT_GT(small, 2 * large);
}

// Making ahead stops at two thirds of the budget. The preferred characters (the household's names)
// are made past it, at every face that sets lines or was asked ahead, up to three quarters of it.
TEST_F(GlyphCacheTest, MakingAheadStopsAtTwoThirdsOfTheBudgetAndThePreferredAtThreeQuarters) {
  budget = 96u << 10;
  glyphs = std::make_unique<GlyphCache>(*fonts, budget);
  std::vector<std::uint32_t> ahead;
  for (std::uint32_t cp = 0x4E00; cp < 0x4E00 + 2000; ++cp) ahead.push_back(cp);
  glyphs->ahead(ahead, {{26, false}});
  while (glyphs->settle()) {
  }
  EXPECT_GE(glyphs->bytes(), budget / 3 * 2);
  EXPECT_LT(glyphs->bytes(), budget / 3 * 2 + (4u << 10));

  const std::string name = "榕颖";
  const std::u32string chars = U"榕颖";
  glyphs->prefer({chars.begin(), chars.end()});
  int made = 0;
  while (glyphs->settle()) ++made;
  EXPECT_EQ(made, 2) << "both at the one face asked ahead";
  const std::size_t before = glyphs->bytes();
  ASSERT_EQ(differs(26, false, name, SDL_Color{0x40, 0x20, 0x10, 255}), "");
  EXPECT_EQ(glyphs->bytes(), before) << "setting the name made no glyph";
  ASSERT_EQ(differs(30, true, name, SDL_Color{0, 0, 0, 255}), "");
  EXPECT_GT(glyphs->bytes(), before) << "a face neither asked ahead nor in use got none";

  std::vector<std::uint32_t> many;
  for (std::uint32_t cp = 0x5E00; cp < 0x5E00 + 2000; ++cp) many.push_back(cp);
  glyphs->prefer(many);
  while (glyphs->settle()) {
  }
  EXPECT_GE(glyphs->bytes(), budget / 4 * 3);
  EXPECT_LT(glyphs->bytes(), budget / 4 * 3 + (4u << 10));
}

}  // namespace
}  // namespace qq::test
