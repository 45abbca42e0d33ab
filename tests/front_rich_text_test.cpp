#include <gtest/gtest.h>

#include "core/text.h"
#include "front/rich_text.h"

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

TEST(RichTextParse, UnclosedTagsRunToTheEnd) {
  const auto runs = parseRich("[color=#A8322D][b]未完", kBase);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0], (RichRun{"未完", true, kRed}));
}

// Every glyph 10 wide, bold ones 12: enough to see where lines break.
int fixedAdvance(std::string_view, bool bold) {
  return bold ? 12 : 10;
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

TEST(RichTextBreak, ClosingPunctuationNeverOpensALine) {
  const auto lines = breakLines(parseRich("一二三，四", kBase), 30, fixedAdvance);
  EXPECT_EQ(texts(lines), (std::vector<std::string>{"一二三，", "四"}));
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
