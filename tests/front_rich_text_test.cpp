#include <gtest/gtest.h>

#include <string>

#include "core/text.h"
#include "front/rich_text.h"
#include "ui/palette.h"

namespace qq::front {
namespace {

constexpr ui::Color kBase{10, 20, 30, 200};
constexpr ui::Color kRed{0xA8, 0x32, 0x2D, 200};  // a colour tag keeps the base opacity

TEST(RichTextParse, NestedTagsGiveOneRunPerStyle) {
  const auto runs = parseRich("甲[b]乙[color=#A8322D]丙[/b]丁[/color]戊", kBase);
  const std::vector<RichRun> want = {{"甲", false, kBase},
                                     {"乙", true, kBase},
                                     {"丙", true, kRed},
                                     {"丁", false, kRed},
                                     {"戊", false, kBase}};
  EXPECT_EQ(runs, want);
}

TEST(RichTextParse, FaultyMarkupStaysVisible) {
  struct Case {
    const char* markup;
    const char* shown;
  };
  const Case cases[] = {
      {"a[/b]b", "a[/b]b"},                                        // closing tag never opened
      {"a[color=#GG0000]b[/color]", "a[color=#GG0000]b[/color]"},  // bad colour, stray close
      {"a[color=scarlet]b[/color]", "a[color=scarlet]b[/color]"},  // not a palette name
      {"a[color=Seal]b[/color]", "a[color=Seal]b[/color]"},        // names are exact
      {"a[i]b[/i]", "a[i]b[/i]"},                                  // unknown tag
      {"a[b", "a[b"},                                              // tag never closed by ]
      {"[b][b]x[/b]y[/b]z", "xyz"},                                // repeated bold nests
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(stripRich(c.markup), c.shown) << c.markup;
  const auto runs = parseRich("[b][b]x[/b]y[/b]z", kBase);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], (RichRun{"xy", true, kBase}));
  EXPECT_EQ(runs[1], (RichRun{"z", false, kBase}));
}

TEST(RichTextParse, EveryPaletteNameIsAColour) {
  for (const ui::palette::Named& n : ui::palette::kNamed) {
    const auto runs = parseRich("甲[color=" + std::string(n.name) + "]乙[/color]", kBase);
    ASSERT_EQ(runs.size(), 2u) << n.name;
    ui::Color want = n.color;
    want.a = kBase.a;
    EXPECT_EQ(runs[1], (RichRun{"乙", false, want})) << n.name;
  }
}

TEST(RichTextParse, UnclosedTagsRunToTheEnd) {
  const auto runs = parseRich("[color=#A8322D][b]未完", kBase);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], (RichRun{"未完", true, kRed}));
}

// Every glyph 10 wide, bold ones 12, Latin letters, digits and spaces 5: enough to see where
// lines break.
int fixedAdvance(std::string_view ch, bool bold) {
  if (bold) return 12;
  return ch.size() == 1 ? 5 : 10;
}

std::vector<std::string> texts(const std::vector<RichLine>& lines) {
  std::vector<std::string> out;
  for (const RichLine& l : lines) {
    std::string s;
    for (const RichRun& p : l.pieces) s += p.text;
    out.push_back(s);
  }
  return out;
}

TEST(RichTextBreak, WrapsAtTheWidthAndAtNewlines) {
  const auto lines = breakLines(parseRich("一二三四五六七\n八", kBase), 30, fixedAdvance);
  EXPECT_EQ(texts(lines), (std::vector<std::string>{"一二三", "四五六", "七", "八"}));
  EXPECT_EQ(lines[0].width, 30);
  EXPECT_EQ(lines[2].width, 10);
}

TEST(RichTextBreak, NoBreakInsideFiguresWordsOrBesidePunctuation) {
  struct Case {
    const char* markup;
    int width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // figures once split on screen
      {"族人支出10两", 45, {"族人支出", "10两"}},
      {"提升10至29点", 45, {"提升10至", "29点"}},
      {"年份-112年", 35, {"年份", "-112年"}},
      {"共1,000.5两", 40, {"共", "1,000.5", "两"}},
      // a figure split across colour tags is still one figure
      {"一二[color=#A8322D]12[/color]34两", 30, {"一二", "1234两"}},
      // closing marks go down with the glyph before them instead of hanging outside the box
      {"一二三、四", 30, {"一二", "三、四"}},
      {"一二三，四", 30, {"一二", "三，四"}},
      {"说完了。”好", 30, {"说完", "了。”", "好"}},
      {"等等……好", 30, {"等", "等……", "好"}},
      // opening marks go down with the glyph after them
      {"一二“三”", 30, {"一二", "“三”"}},
      {"一二《书》", 35, {"一二", "《书》"}},
      // Latin words break at spaces, and the space at a break is not drawn
      {"ab cd ef", 25, {"ab cd", "ef"}},
      {"ab cd ef", 20, {"ab", "cd", "ef"}},
      // only a group wider than the whole line is cut
      {"abcdefgh", 20, {"abcd", "efgh"}},
      {"一“二”", 20, {"一", "“二", "”"}},
      // a forced break keeps a leading space
      {"一\n 二", 100, {"一", " 二"}},
  };
  for (const Case& c : cases) {
    const auto lines = breakLines(parseRich(c.markup, kBase), c.width, fixedAdvance);
    EXPECT_EQ(texts(lines), c.lines) << c.markup << " at " << c.width;
  }
}

TEST(RichTextBreak, NothingHangsOutsideItsBoxAndNothingIsLost) {
  // A tip of the kind once drawn past its frame, at every width from one glyph to all of it.
  const std::string tip = "祭祖每四年一次，香火、元宝与“家族属性”各加10点；族人支出 25 两。";
  for (int width = 12; width <= 400; ++width) {
    const auto lines = breakLines(parseRich(tip, kBase), width, fixedAdvance);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string text = texts(lines)[i];
      EXPECT_LE(lines[i].width, width) << text << " at " << width;
      int measured = 0;
      for (const std::string& ch : utf8Chars(text)) measured += fixedAdvance(ch, false);
      EXPECT_EQ(lines[i].width, measured) << text;
      joined += text;
      if (i + 1 < lines.size() && tip[joined.size()] == ' ') joined += ' ';
    }
    EXPECT_EQ(joined, tip) << "at " << width;
  }
}

TEST(RichTextBreak, StylesSplitIntoPiecesAndBoldIsMeasuredBold) {
  const auto lines = breakLines(parseRich("一[b]二三[/b]四", kBase), 44, fixedAdvance);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].pieces.size(), 3u);
  EXPECT_TRUE(lines[0].pieces[1].bold);
  EXPECT_EQ(lines[0].width, 10 + 12 + 12 + 10);
}

TEST(RichTextBreak, AGlyphWiderThanTheLineGetsALineOfItsOwn) {
  const auto lines = breakLines(parseRich("一二", kBase), 5, fixedAdvance);
  EXPECT_EQ(texts(lines), (std::vector<std::string>{"一", "二"}));
}

}  // namespace
}  // namespace qq::front
