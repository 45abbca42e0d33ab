// The chronicle book and the charts, through the real shell: what the filters, the search and the
// scrolling leave on the page, where a name leads, and what a chart is drawn of.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/history.h"
#include "support/clan.h"

namespace qq::test {
namespace {

// A clan whose chronicle spans four eras: two lines of an older save (no kinds), then one line of
// each of four kinds, then twenty keyword lines of its third head.
struct Book : ::testing::Test {
  Book() {
    successor = c.relative("王", "承", Sex::Man, 0, 1);
    FamilyRecord& f = c.gd.FamilyData;
    // Assigning the record directly bypasses create_record, so these two lines have no kind and no
    // persons beside them. The first create_record call below must not let its own kind slip onto
    // them.
    f.record = {"-221年，旧事一", "-221年，旧事二"};
    line(-221, "王创的年度关键词,读书", LineKind::Keyword, {0});
    line(-206, "创 娶了 李婉，两人共结连理", LineKind::Marriage, {0, 1});
    line(10, "婉寿终正寝，享年60岁", LineKind::Death, {1});
    line(30, "王承继承家主之位", LineKind::Succession, {successor});
    // These fall in years 31 to 50. The numbers are left unpadded so that a search for 习武1 matches
    // 1 and also 10 to 19. Lines so far: 2 + 4 + 20 = 26, of which 1 + 20 are keyword lines.
    for (int i = 0; i < 20; ++i)
      line(31 + i, "王承的年度关键词,习武" + std::to_string(i), LineKind::Keyword, {successor});
    c.visit(Slot::FamilyInfo);
    EXPECT_TRUE(c.press("historyBook"));
    EXPECT_EQ(c.shell.slot(), Slot::HistoryBook);
  }
  // create_record dates a line by the clan's current year, so the year is set first. It stays
  // changed: the clan stands in year 50 when the book opens.
  void line(int year, const std::string& text, LineKind kind, LinePersons persons) {
    c.gd.FamilyData.year = year;
    c.gd.create_record(text, kind, std::move(persons));
  }
  // The texts of the rows on show.
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    // A page has eight rows, and those past the last match hold empty text. Skipping them makes
    // the size of the result the number of lines on show.
    for (int r = 0; r < 8; ++r)
      if (const std::string& t = c.get("rowText", r).text; !t.empty()) out.push_back(t);
    return out;
  }
  Clan c{5, Begin::Founded};
  int successor = 0;
};

TEST_F(Book, KindButtonsCountAndFilterAndOlderLinesShowUnderAllAlone) {
  EXPECT_EQ(c.text("total"), "共 26 条");
  // The kinds add up to 24 only: the two old lines have none, so they count here and under no
  // other button.
  EXPECT_EQ(c.get("bookKind", 0).text, "全部 26");
  EXPECT_EQ(c.get("bookKind", 3).text, "婚嫁 1");
  EXPECT_EQ(c.get("bookKind", 7).text, "关键词 21");
  EXPECT_TRUE(c.get("bookKind", 2).disabled) << "no birth line: 出生 0 cannot be chosen";
  EXPECT_EQ(rows().front(), "旧事一");

  ASSERT_TRUE(c.press("bookKind", 3));
  EXPECT_EQ(rows(), (std::vector<std::string>{"创 娶了 李婉，两人共结连理"}));
  EXPECT_EQ(c.text("rowYear"), "公元前 206 年");
  EXPECT_EQ(c.text("rowEra"), "西汉 · 婚嫁");
  ASSERT_TRUE(c.press("bookKind", 0));
  EXPECT_EQ(rows().size(), 8u);
  // Three full pages of eight rows and a fourth for the last two lines.
  EXPECT_EQ(c.text("pageNum"), "第 1 / 4 页 · 26 条");
}

TEST_F(Book, TheEraOfEachLinesYearNarrowsTheBook) {
  const std::vector<std::pair<std::string, std::size_t>> steps = {
      {"秦", 3}, {"西汉", 1}, {"新", 1}, {"东汉", 21}};
  for (const auto& [era, lines] : steps) {
    ASSERT_TRUE(c.press("choice_next"));
    EXPECT_EQ(c.text("era"), era);
    // The leading dot and space matter: a bare "1 条" would also be found inside "21 条" and let a
    // wrong count pass.
    EXPECT_NE(c.text("pageNum").find("· " + std::to_string(lines) + " 条"), std::string::npos)
        << era << ": " << c.text("pageNum");
  }
  c.press("choice_next");
  EXPECT_EQ(c.text("era"), "东汉") << "no era after the last one the clan lived in";
  // Four steps back from 东汉 pass 新, 西汉 and 秦 to reach 全部, which also shows that the extra press
  // forward above was not stored up.
  for (int i = 0; i < 4; ++i) c.press("choice_last");
  EXPECT_EQ(c.text("era"), "全部");
}

TEST_F(Book, TypedTextAndAPersonNarrowTheLinesAndCombine) {
  c.shell.text("婉");
  EXPECT_EQ(c.text("query"), "婉");
  // In the text, or in the name of a person the line names (李婉 in the marriage line).
  EXPECT_EQ(rows(),
            (std::vector<std::string>{"创 娶了 李婉，两人共结连理", "婉寿终正寝，享年60岁"}));
  // One backspace must take the whole character, three bytes in UTF-8, for the query to be empty
  // and the book full again.
  c.shell.pageKey("backspace");
  EXPECT_EQ(rows().size(), 8u);

  // The filter button beside 王承's name in the succession row.
  for (int i = 0; i < 4; ++i) c.press("choice_next");
  // The era puts the succession line of year 30 in row 0. Without it row 0 would be 旧事一, which
  // names nobody to filter by.
  ASSERT_EQ(c.text("era"), "东汉");
  ASSERT_TRUE(c.press("rowOnly", 0));
  EXPECT_EQ(c.text("person"), "王承");
  EXPECT_EQ(c.text("pageNum"), "第 1 / 3 页 · 21 条");
  c.shell.text("习武1");
  EXPECT_EQ(c.text("pageNum"), "第 1 / 2 页 · 11 条") << "习武1 and 习武10..19";
  ASSERT_TRUE(c.press("bookClear"));
  ASSERT_TRUE(c.press("bookAll"));
  EXPECT_EQ(c.text("person"), "全部人物");
}

TEST_F(Book, WheelKeysAndButtonsScrollWithinTheLines) {
  struct Step {
    std::function<void(MainGame&)> input;
    std::string first;  // the text of the first row after it
    std::string page;
  };
  // Each step starts where the one before it left the book. The index of the first row goes 0, 3,
  // 2, 10, 18, 18, 0, 0: a wheel step is three lines, a page is eight, and the end is 26 - 8 = 18,
  // so that the last page stays full. At 18 the label reads page 4 although 18 is not a multiple
  // of eight.
  const std::vector<Step> steps = {
      {[](MainGame& s) { s.wheel(1); }, "创 娶了 李婉，两人共结连理", "第 1 / 4 页 · 26 条"},
      {[](MainGame& s) { s.pageKey("up"); }, "王创的年度关键词,读书", "第 1 / 4 页 · 26 条"},
      {[](MainGame& s) { s.pageKey("pagedown"); }, "王承的年度关键词,习武4", "第 2 / 4 页 · 26 条"},
      {[](MainGame& s) { s.pageKey("end"); }, "王承的年度关键词,习武12", "第 4 / 4 页 · 26 条"},
      {[](MainGame& s) { s.wheel(5); }, "王承的年度关键词,习武12", "第 4 / 4 页 · 26 条"},
      {[](MainGame& s) { s.pageKey("home"); }, "旧事一", "第 1 / 4 页 · 26 条"},
      {[](MainGame& s) { s.wheel(-2); }, "旧事一", "第 1 / 4 页 · 26 条"},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i].input(c.shell);
    EXPECT_EQ(rows().front(), steps[i].first) << "step " << i;
    EXPECT_EQ(c.text("pageNum"), steps[i].page) << "step " << i;
  }
  EXPECT_FALSE(c.press("bookPrev")) << "nothing before the first line";
  ASSERT_TRUE(c.press("next"));
  EXPECT_EQ(rows().front(), "王承的年度关键词,习武2");
  ASSERT_TRUE(c.press("bookPrev"));
  EXPECT_EQ(rows().front(), "旧事一");
}

TEST_F(Book, ANameOpensThatPersonsCardAndBackLeadsToTheFamilyPage) {
  ASSERT_TRUE(c.press("bookKind", 3));
  ASSERT_TRUE(c.press("rowName", 1));  // the second person of the marriage line
  ASSERT_NE(c.shell.Msg(), nullptr);
  EXPECT_EQ(c.shell.Msg()->slot, Slot::PersonCard);
  EXPECT_EQ(c.text("name"), "李婉");
  // The card lies over the book, so it takes two presses to leave: this one closes the card, the
  // next one the book.
  ASSERT_TRUE(c.press("_back"));  // the card's own
  ASSERT_TRUE(c.press("back"));
  EXPECT_EQ(c.shell.slot(), Slot::FamilyInfo);
}

TEST(Charts, EverySampleIsDrawnOverTheErasWithAMarkAtEachSuccession) {
  Clan c(5, Begin::Founded);
  FamilyRecord& f = c.gd.FamilyData;
  for (int y = -221; y <= -190; ++y) {
    std::vector<std::int64_t> s(kSampleSize, 0);
    s[SampleYear] = y;
    s[SampleLiving] = y + 230;  // 9 .. 40
    s[SampleMoney] = y < -200 ? -500 : 800;
    // The step from 2 to 4 in -195 skips a generation on purpose: a mark stands for a change
    // between samples, not for each head.
    s[SampleGenerations] = y < -210 ? 1 : y < -195 ? 2 : 4;
    f.yearly.push_back(s);
  }
  c.visit(Slot::FamilyInfo);
  ASSERT_TRUE(c.press("historyCharts"));
  // The pointers lead into the page's own controls, so they hold only until the page is redrawn.
  // Look the names up again after a press, as the checks on the money chart do.
  auto named = [&](const std::string& n) {
    std::vector<const ui::Control*> out;
    for (const ui::Control& x : c.page().screen.controls)
      if (x.name == n) out.push_back(&x);
    return out;
  };
  ASSERT_EQ(named("chart.series").size(), 1u);
  const auto& pts = named("chart.series").front()->points;
  ASSERT_EQ(pts.size(), 32u);
  EXPECT_LT(pts.back().y, pts.front().y) << "more members, higher on the page";
  EXPECT_EQ(named("chart.succession").size(), 2u) << "two changes of head, one of two heads";
  EXPECT_EQ(named("chart.band").size(), 2u) << "秦 and 西汉";
  EXPECT_EQ(c.text("summary"),
            "最高 40（公元前 190 年）　最低 9（公元前 221 年）　公元前 190 年 40");

  ASSERT_TRUE(c.press("chartMeasure", 1));
  EXPECT_EQ(named("chart.zero").size(), 1u) << "money below nothing draws the line of nothing";
  EXPECT_EQ(named("chart.series").size(), 1u) << "the old line is replaced, not added to";
  EXPECT_TRUE(c.get("chartMeasure", 1).pressed);
  EXPECT_FALSE(c.get("chartMeasure", 0).pressed);
}

TEST(Charts, AClanWithoutSamplesSaysSo) {
  Clan c(5, Begin::Founded);
  c.visit(Slot::FamilyInfo);
  ASSERT_TRUE(c.press("historyCharts"));
  EXPECT_TRUE(c.shown("empty"));
  EXPECT_EQ(c.find("chart.series"), nullptr);
}

TEST(InputLog, KeysWheelAndTextAreKeptButWhatAKeyPressesIsNot) {
  Clan c(5, Begin::Founded);
  c.visit(Slot::FamilyInfo);
  c.gd.beginClan(c.sched.now());
  // Only entries added from here on are compared, so whatever the log held before does not matter.
  const std::size_t before = c.gd.FamilyData.inputs.size();
  ASSERT_TRUE(c.press("historyBook"));
  c.shell.text("王");
  c.shell.wheel(-1);
  c.shell.pageKey("up");
  c.shell.key(Key::Escape);  // the menu opens
  c.shell.key(Key::Escape);  // and closes
  std::vector<std::vector<std::int64_t>> got;
  for (std::size_t i = before; i < c.gd.FamilyData.inputs.size(); ++i)
    if (const InputEntry& e = c.gd.FamilyData.inputs[i]; e[0] != InputAdvance)
      got.emplace_back(e.begin(), e.end());
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0][0], InputPress);
  // Text is kept as its UTF-8 bytes, one number each and not negative: 王 is E7 8E 8B.
  EXPECT_EQ(got[1], (std::vector<std::int64_t>{InputText, 0xE7, 0x8E, 0x8B}));
  EXPECT_EQ(got[2], (std::vector<std::int64_t>{InputWheel, -1}));
  EXPECT_EQ(got[3], (std::vector<std::int64_t>{InputPageKey, 'u', 'p'}));
  EXPECT_EQ(got[4], (std::vector<std::int64_t>{InputKey, static_cast<std::int64_t>(Key::Escape)}));
  EXPECT_EQ(got[5], got[4]);
}

}  // namespace
}  // namespace qq::test
