// The summary of a finished clan: what it reads back from the record and the samples, the web page
// it is kept as, the page that shows it after the end page, and its picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/sim_bot.h"
#include "app/sim_session.h"
#include "core/atomic_file.h"
#include "core/temp_dir.h"
#include "game/clan_summary.h"
#include "game/history.h"
#include "game/history_pages.h"
#include "game/summary_html.h"
#include "support/clan.h"
#include "support/kin.h"

namespace qq {
namespace {

// A non-empty state is the cause of death and also sets is_dead; leaving it out gives a living
// man. The two fields must agree, because the tests expect the state back as a head's fate and
// count the living as members.
Person member(const std::string& family, const std::string& name, const std::string& state = "") {
  Person p = test::person(family, name, Sex::Man);
  p.state = state;
  p.is_dead = !state.empty();
  return p;
}

// The row starts as kSampleSize zeros and four slots are filled by their Sample indexes, so any
// other measure reads 0 for that year.
std::vector<std::int64_t> sample(int year, int living, int rank, int heads) {
  std::vector<std::int64_t> s(kSampleSize);
  s[SampleYear] = year;
  s[SampleLiving] = living;
  s[SampleRank] = rank;
  s[SampleGenerations] = heads;
  return s;
}

// Four heads over 71 years. The second and the fourth took over in years the chronicle tells; the
// third only the samples date, which begin late, as in a save kept before samples were.
FamilyRecord smallClan() {
  FamilyRecord f;
  f.name = "秦";
  // The record holds its last year and the number of years lived; -150 - 71 gives -221, the
  // founding year from which the first head is expected to reign.
  f.year = -150;
  f.last = 71;
  f.generations = 4;
  f.rank = "伯爵";
  // A person's position in this list is the id that treeData, recordPersons and the destiny test
  // use, so inserting or reordering people shifts all of those references.
  f.NPCData = {member("秦", "甲", "寿终正寝"),       member("李", "乙", "寿终正寝"),
               member("秦", "丙", "因体弱重病而亡"), member("秦", "丁"),
               member("秦", "戊", "寿终正寝"),       member("秦", "己")};
  f.NPCData[3].talent = {13, "医圣"};
  f.NPCData[3].is_family = false;  // a child of destiny who married out still counts
  // The counter says two were born while just one person here carries a gift, which lets a test
  // tell the counter apart from the list built out of the people.
  f.spnpc = 2;
  // Each generation points to a person id: 0, 2, 4 and 5 are 秦甲, 秦丙, 秦戊 and 秦己. The people at 1
  // and 3 have no entry, so they must not turn up as heads.
  f.treeData.set("1", 0);
  f.treeData.set("2", 2);
  f.treeData.set("3", 4);
  f.treeData.set("4", 5);
  // The lists record, recordKind and recordPersons run in parallel: entry 1 is the line of -190, a
  // succession, about person 2. Person 4 has no succession line at all, so a summary cannot date
  // him from the chronicle.
  f.record = {"-221年，家族建立", "-190年，秦丙继承家主之位", "-170年，丙重病不治而亡",
              "-160年，秦己继承家主之位"};
  f.recordKind = {static_cast<int>(LineKind::Other), static_cast<int>(LineKind::Succession),
                  static_cast<int>(LineKind::Death), static_cast<int>(LineKind::Succession)};
  f.recordPersons = {{}, {2}, {2}, {5}};
  for (int y = -176; y <= -150; ++y) {
    // The number of heads goes from 2 to 3 in -171 and from 3 to 4 in -160. The first step is the
    // sole trace of when 秦戊 took over; the second agrees with the chronicle.
    const int heads = y < -171 ? 2 : y < -160 ? 3 : 4;
    // The highest count, 9, is reached twice, in -165 and -158, so that a test can see which of
    // two equal years is reported.
    const int living = y == -165 || y == -158 ? 9 : 6;
    // The sampled rank peaks at 2 in the single year -162 and falls back to 1, staying below the 3
    // that the record's own rank 伯爵 stands for.
    const int rank = y < -162 ? 1 : y == -162 ? 2 : 1;
    f.yearly.push_back(sample(y, living, rank, heads));
  }
  f.faming = {"纸", "犁"};
  return f;
}

// The flag marks a war. The years are picked around the clan's span of -221 to -150: one war
// before it, one in its first year, one after its end, and two entries sharing -200 of which the
// first is peaceful.
std::vector<HistoryEntry> realm() {
  return {{"1", -230, "前朝之战", true},  {"2", -221, "秦灭六国", true},
          {"3", -200, "天下太平", false}, {"4", -200, "同年的另一件事", true},
          {"5", -180, "北击匈奴", true},  {"6", -170, "诸侯叛乱", true},
          {"7", -140, "身后之战", true}};
}

TEST(ClanSummary, EveryHeadReignsFromTheYearTheChronicleOrTheSamplesDate) {
  const ClanSummary s = summarize(smallClan(), realm());
  ASSERT_EQ(s.heads.size(), 4u);
  struct Want {
    std::string name;
    int from, to;
    std::string fate;
  };
  // Each reign ends in the year the next begins. 秦丙 therefore ends in -171, when the samples first
  // show three heads, although the chronicle tells his death in -170. The last head is alive, so
  // his reign runs to the record's year and his fate is empty.
  const std::vector<Want> want = {{"秦甲", -221, -190, "寿终正寝"},
                                  {"秦丙", -190, -171, "因体弱重病而亡"},
                                  {"秦戊", -171, -160, "寿终正寝"},
                                  {"秦己", -160, -150, ""}};
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].name);
    EXPECT_EQ(s.heads[i].generation, static_cast<int>(i) + 1);
    EXPECT_EQ(s.heads[i].name, want[i].name);
    EXPECT_EQ(s.heads[i].from, want[i].from);
    EXPECT_EQ(s.heads[i].to, want[i].to);
    EXPECT_EQ(s.heads[i].fate, want[i].fate);
  }
  // The length is the plain difference of the two years, 190 - 171 = 19, and years before the
  // common era are written without a minus sign.
  EXPECT_EQ(reignText(s.heads[1]), "公元前 190 年 — 公元前 171 年（19 年）");
  EXPECT_EQ(s.years, 71);
  EXPECT_EQ(s.lastYear, -150);
}

TEST(ClanSummary, AHeadNothingDatesHasAnUnknownStart) {
  FamilyRecord f = smallClan();
  // Dropping the samples removes the one source for the third head's start. The second head's
  // start and the third head's end still come from the succession lines of -190 and -160.
  f.yearly.clear();
  const ClanSummary s = summarize(f, {});
  EXPECT_FALSE(s.heads[2].from.has_value());
  EXPECT_FALSE(s.heads[1].to.has_value()) << "nor is the end of the reign before it";
  // With either end unknown, a question mark takes its place and the length in years is left out.
  EXPECT_EQ(reignText(s.heads[1]), "公元前 190 年 — ？");
  EXPECT_EQ(reignText(s.heads[2]), "？ — 公元前 160 年");
}

TEST(ClanSummary, PeaksAreTheFirstYearTheHighestValueWasReached) {
  const ClanSummary s = summarize(smallClan(), {});
  EXPECT_EQ(s.members.value, 9);
  // The later 9 in -158 must not replace this year: a peak moves on a higher value, not on an
  // equal one.
  EXPECT_EQ(s.members.year, -165);
  // Promoted after the last sample: the record at the end is the highest.
  EXPECT_EQ(s.rank.value, 3);
  EXPECT_EQ(s.rank.year, -150);

  // With the final rank at the bottom, the record no longer beats the samples, and the peak falls
  // back to level 2 in -162. The level then has to translate back into the title 子爵.
  FamilyRecord demoted = smallClan();
  demoted.rank = "平民";
  const ClanSummary d = summarize(demoted, {});
  EXPECT_EQ(d.rank.value, 2);
  EXPECT_EQ(d.rank.year, -162);
  EXPECT_EQ(rankName(static_cast<int>(d.rank.value)), "子爵");
}

TEST(ClanSummary, WithoutSamplesTheRecordAtTheEndTellsThePeaksUndated) {
  FamilyRecord f = smallClan();
  // Without samples the summary has just the final state to go by. It can give a value but no
  // year, because the clan may have reached that value earlier.
  f.yearly.clear();
  const ClanSummary s = summarize(f, {});
  // 秦丁 is alive too, but his is_family is false, so the count skips him. The same person still
  // appears among the children of destiny.
  EXPECT_EQ(s.members.value, 1) << "秦己 is the only one living in the household";
  EXPECT_FALSE(s.members.year.has_value());
  EXPECT_EQ(s.rank.value, 3);
  EXPECT_FALSE(s.rank.year.has_value());

  f.rank = "平民";
  EXPECT_FALSE(summarize(f, {}).rank.year.has_value()) << "a common clan was always common";
}

TEST(ClanSummary, InventionsAndChildrenOfDestiny) {
  const ClanSummary s = summarize(smallClan(), {});
  EXPECT_EQ(s.inventions, (std::vector<std::string>{"纸", "犁"}));
  // This figure comes from spnpc, while the list below is gathered from people who carry a gift.
  // The two may differ, here 2 against 1.
  EXPECT_EQ(s.destinyBorn, 2);
  ASSERT_EQ(s.destiny.size(), 1u);
  // The id is the position in NPCData, and the name joins family and given name.
  EXPECT_EQ(s.destiny[0].id, 3);
  EXPECT_EQ(s.destiny[0].name, "秦丁");
  EXPECT_EQ(s.destiny[0].gift, "医圣");
}

// Reduces the wars to their years in the order the summary lists them, so a test can compare the
// whole list at once and notice an extra, missing or misplaced war.
std::vector<int> warYears(const ClanSummary& s) {
  std::vector<int> years;
  for (const WarYear& w : s.wars) years.push_back(w.year);
  return years;
}

TEST(ClanSummary, WarsAreTheRealmsWarYearsTheClanLivedThroughOutsideItsOwnReign) {
  // Before the founding, after the end, a peaceful year whose second entry the year opening never
  // tells: none of them counts.
  EXPECT_EQ(warYears(summarize(smallClan(), realm())), (std::vector<int>{-221, -180, -170}));

  FamilyRecord royal = smallClan();
  royal.identity = FamilyStanding::Royal;
  // The 25 years of the dynasty are counted back from the record's year: -150 - 25 = -175. The war
  // of -170 then falls in the clan's own reign and drops out, while that of -180 stays.
  royal.wangchao = {"秦", 25};  // took the throne in -175
  EXPECT_EQ(warYears(summarize(royal, realm())), (std::vector<int>{-221, -180}));
  // The record's rank text is still 伯爵, so the royal level has to come from the clan's standing
  // and not from that title.
  EXPECT_EQ(summarize(royal, realm()).rank.value, kRoyalRankLevel);
}

// Runs python3 over `html` and returns what a browser's parser makes of it: every tag with its
// attributes, every text, and the style sheets.
nlohmann::json parseHtml(const std::string& html) {
  TempDir dir("qq-summary-");
  const std::filesystem::path file = dir.path() / "page.html";
  EXPECT_TRUE(writeFileAtomic(file, html));
  // Character references are decoded, so escaped markup comes back as the text a reader would see.
  // Self-closing tags are noted but not pushed on the stack, as no end tag will pop them. Text
  // counts as a style sheet when the innermost open tag is style.
  const std::string script = R"(
import html.parser, json, sys
class P(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.tags, self.text, self.style, self.stack = [], [], [], []
    def handle_starttag(self, tag, attrs):
        self.tags.append([tag, [a for a, _ in attrs]])
        self.stack.append(tag)
    def handle_startendtag(self, tag, attrs):
        self.tags.append([tag, [a for a, _ in attrs]])
    def handle_endtag(self, tag):
        if self.stack: self.stack.pop()
    def handle_data(self, d):
        (self.style if self.stack and self.stack[-1] == 'style' else self.text).append(d)
p = P()
p.feed(open(sys.argv[1], encoding='utf-8').read())
print(json.dumps({'tags': p.tags, 'text': ''.join(p.text), 'style': ''.join(p.style)}))
)";
  const std::filesystem::path py = dir.path() / "parse.py";
  EXPECT_TRUE(writeFileAtomic(py, script));
  // The single quotes keep a path with spaces together as one shell argument.
  const std::string cmd = "python3 '" + py.string() + "' '" + file.string() + "'";
  // The handle is declared after the temporary folder and so is destroyed first: pclose waits for
  // the process to end before the folder object goes away.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(cmd.c_str(), "r"), ::pclose);
  if (!pipe) throw std::runtime_error("python3 could not be started");
  std::string out;
  char buf[4096];
  // Reads until fread returns 0 and appends exactly n bytes each time, because the last block is
  // usually shorter than the buffer.
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe.get())) > 0;) out.append(buf, n);
  // Output that is empty or cut short makes parse throw, which fails the calling test instead of
  // handing it an empty page.
  return nlohmann::json::parse(out);
}

TEST(SummaryHtml, MarkupInNamesAndTextsReadsAsItself) {
  FamilyRecord f = smallClan();
  // One string for each way text reaches the page: clan name, head, invention, gift, chronicle
  // line, war and chart label. The third already contains a character reference, so its ampersand
  // must be escaped again or the reader would see a bare one.
  const std::vector<std::string> hostile = {"<i>秦",
                                            "丙</td><script>alert(1)</script>",
                                            "火&amp;药<br>",
                                            "\"医圣\" onclick='x'",
                                            "<img src=x onerror=alert(1)>",
                                            "<a href=\"http://example.com/\">匈奴</a>",
                                            "<svg onload=x>"};
  f.name = hostile[0];
  f.NPCData[2].name = hostile[1];
  f.faming = {hostile[2]};
  f.NPCData[3].talent.gift = hostile[3];
  std::vector<HistoryEntry> realmEvents = realm();
  // Entry 4 is the war of -180, which lies within the clan's years. A war the summary leaves out
  // would never carry its text to the page.
  realmEvents[4].Txt = hostile[5];
  ChartPicture chart{"族人", {}, 0, 0, 100, 50};
  ui::Control& label = chart.controls.emplace_back();
  label.kind = ui::Kind::Label;
  label.text = hostile[6];
  const std::vector<std::string> chronicle = {"公元前 190 年，" + hostile[4]};

  const nlohmann::json page =
      parseHtml(summaryHtml(summarize(f, realmEvents), {&chart, 1}, chronicle));
  const std::string text = page["text"];
  // Every string must come back letter for letter, so text that was stripped or altered fails here
  // just as markup that took effect does.
  for (const std::string& h : hostile) EXPECT_NE(text.find(h), std::string::npos) << h;
  std::set<std::string> tags;
  for (const auto& t : page["tags"]) tags.insert(t[0].get<std::string>());
  // The svg tag is not in this list because the page draws its own charts with it. The label that
  // tries to open one is caught by the attribute check that follows.
  for (const char* injected : {"i", "script", "img", "a", "br"})
    EXPECT_EQ(tags.count(injected), 0u) << injected;
  for (const auto& t : page["tags"])
    for (const auto& a : t[1])
      EXPECT_EQ(a.get<std::string>().rfind("on", 0), std::string::npos) << t[0];
}

TEST(SummaryHtml, ThePageNeedsNothingBesideIt) {
  FamilyRecord f = smallClan();
  ChartPicture chart{"钱财", {}, 0, 0, 300, 100};
  ui::Control& line = chart.controls.emplace_back();
  line.kind = ui::Kind::Lines;
  line.points = {{0, 90}, {150, 40}, {300, 10}};
  ui::Control& band = chart.controls.emplace_back();
  band.kind = ui::Kind::Panel;
  band.w = 100;
  band.h = 100;
  const nlohmann::json page = parseHtml(summaryHtml(summarize(f, realm()), {&chart, 1}, {}));
  // These elements load or run something by themselves; the last one is SVG's own picture element.
  // The second set holds attributes that carry an address, on whatever tag they appear.
  const std::set<std::string> fetching = {"script", "link",  "img",   "iframe", "object",
                                          "embed",  "video", "audio", "source", "image"};
  const std::set<std::string> addressing = {"src",  "href",   "xlink:href", "srcset",
                                            "data", "action", "poster",     "background"};
  std::set<std::string> seen;
  for (const auto& t : page["tags"]) {
    const std::string tag = t[0];
    seen.insert(tag);
    EXPECT_EQ(fetching.count(tag), 0u) << tag;
    for (const auto& a : t[1]) EXPECT_EQ(addressing.count(a.get<std::string>()), 0u) << tag;
  }
  const std::string style = page["style"];
  // Checked first, because the two searches below would pass on a page without any style sheet and
  // prove nothing.
  EXPECT_FALSE(style.empty());
  EXPECT_EQ(style.find("url("), std::string::npos);
  EXPECT_EQ(style.find("@import"), std::string::npos);
  // The chart is drawn in the page itself.
  EXPECT_TRUE(seen.count("svg") && seen.count("polyline") && seen.count("rect"));
}

TEST(SummaryHtml, AChartKeepsItsControlsPlaceAndLeavesHiddenOnesOut) {
  // The numbers after the controls are the chart's left, top, width and height. Controls keep
  // their own coordinates and the viewBox does the shifting, so the point (100, 300) is written
  // unchanged.
  ChartPicture chart{"族人", {}, 100, 200, 300, 150};
  ui::Control& line = chart.controls.emplace_back();
  line.kind = ui::Kind::Lines;
  // The colour is written as six hexadecimal digits from the first three parts; the fourth part
  // does not appear in the stroke.
  line.color = {0xA8, 0x32, 0x2D, 255};
  line.points = {{100, 300}, {250.5f, 210}};
  ui::Control& hidden = chart.controls.emplace_back();
  hidden.kind = ui::Kind::Label;
  hidden.text = "不见";
  hidden.visible = false;
  ui::Control& right = chart.controls.emplace_back();
  right.kind = ui::Kind::Label;
  right.align = ui::Align::Right;
  // Left edge 100 plus width 80 gives 180, the x at which the text has to end.
  right.x = 100;
  right.w = 80;
  right.text = "1.2万";
  const std::string svg = chartSvg(chart);
  EXPECT_NE(svg.find("viewBox=\"100 200 300 150\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("points=\"100.0,300.0 250.5,210.0\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("stroke=\"#A8322D\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("x=\"180.0\""), std::string::npos) << "right-aligned text ends at the right";
  EXPECT_NE(svg.find("text-anchor=\"end\""), std::string::npos);
  EXPECT_EQ(svg.find("不见"), std::string::npos);
}

TEST(ChartText, ShortNumbersNeverFallIntoExponents) {
  // Values are cut to about four digits with the unit 万 or 亿. 99,994,999 is 9999.4999万 and stays
  // 9999万, but 99,999,999 would round to 10000万 and so moves up to 1亿. Above 亿 there is no larger
  // unit, hence 10000亿.
  const std::vector<std::pair<std::int64_t, std::string>> cases = {{9999, "9999"},
                                                                   {12000, "1.2万"},
                                                                   {-12000, "-1.2万"},
                                                                   {75'000'000, "7500万"},
                                                                   {99'994'999, "9999万"},
                                                                   {99'999'999, "1亿"},
                                                                   {-99'999'999, "-1亿"},
                                                                   {120'000'000, "1.2亿"},
                                                                   {999'949'999'999, "9999亿"},
                                                                   {999'999'999'999, "10000亿"}};
  for (const auto& [v, text] : cases) EXPECT_EQ(shortNumber(v), text) << v;
  // The last argument asks for the brief form; without it money is written out in full.
  EXPECT_EQ(measureText(Measure::Money, 99'999'999, true), "1亿");
  EXPECT_EQ(measureText(Measure::Money, 99'999'999), "99999999");
  EXPECT_EQ(measureText(Measure::Rank, kRoyalRankLevel, true), "王室");
}

TEST(ChartText, TheBriefSummaryPutsTheLatestValueOnALineOfItsOwn) {
  // Two samples are enough to make the highest, the lowest and the latest value visible: -220
  // holds both the lowest and the latest, so that year is told twice.
  FamilyRecord f;
  for (const auto& [year, money] : {std::pair{-221, 12000}, std::pair{-220, -5}}) {
    std::vector<std::int64_t> s(kSampleSize, 0);
    s[SampleYear] = year;
    s[SampleMoney] = money;
    f.yearly.push_back(std::move(s));
  }
  EXPECT_EQ(chartSummary(f, Measure::Money, true),
            "最高 1.2万（公元前 221 年）　最低 -5（公元前 220 年）\n公元前 220 年 -5");
  EXPECT_EQ(chartSummary(f, Measure::Money),
            "最高 12000（公元前 221 年）　最低 -5（公元前 220 年）　公元前 220 年 -5");
}

// A clan of four heads ended by debt, on its end page.
struct Finished : test::Clan {
  Finished() : Clan(5, test::Begin::Founded, test::Files::Kept) {
    FamilyRecord& f = gd.FamilyData;
    // Generations 2 to 8 follow the founder, which makes eight heads. The page tests count on that
    // number, both for the fact shown and for needing a second page.
    for (int g = 2; g <= 8; ++g) head(relative("王", "嗣" + std::to_string(g), Sex::Man, 0, 1), g);
    f.year = -150;
    f.last = 71;
    f.end = EndCode::Bankrupt;
    f.faming = {"纸"};
    // The year has to be set before this line is recorded, since the saved page is expected to
    // date it to 150 BCE.
    gd.create_record("家族获得了男爵的称号，真是光宗耀祖啊。", LineKind::Rank, {});
    // The end page is opened last, when the record is complete.
    visit(Slot::GameEnd);
  }
  // Goes from the end page to the summary. It returns void because ASSERT macros need that, and a
  // failed one leaves this method but not the test that called it.
  void toSummary() {
    advance(5.5);
    ASSERT_TRUE(press("skipEnd"));
    ASSERT_TRUE(press("summary"));
    ASSERT_TRUE(until(Slot::HistorySummary));
  }
  // The index counts rows on the page being shown, not entries of the whole list, so row 0 changes
  // when the list is paged.
  std::string row(int k) { return get("rowName", k).text; }
  std::string info(int k) { return get("rowInfo", k).text; }
};

TEST(SummaryPage, IsReachedFromTheEndPageOnceTheChronicleIsTold) {
  Finished e;
  e.advance(5.5);
  EXPECT_TRUE(e.shown("GameRest"));
  EXPECT_FALSE(e.shown("summary")) << "the chronicle is still being told";
  // Adds up to 7.5 seconds on the end page. The way back to the title is offered earlier than the
  // summary button, which waits for the telling to finish.
  e.advance(2.0);
  EXPECT_TRUE(e.shown("summary")) << "a one-line chronicle is told in a second";
  ASSERT_TRUE(e.press("summary"));
  ASSERT_TRUE(e.until(Slot::HistorySummary));
  EXPECT_EQ(e.text("title"), "王氏家族");
  // The wording follows from the end code Bankrupt, and the first year from -150 - 71 = -221.
  EXPECT_EQ(e.text("ending"), "债台高筑　公元前 221 年至公元前 150 年");
  EXPECT_EQ(e.get("factValue", 0).text, "71 年");
  EXPECT_EQ(e.get("factValue", 1).text, "8 位");
  EXPECT_EQ(e.get("factValue", 4).text, "1 项");
}

TEST(SummaryPage, ListsArePagedAndSayWhenTheyAreEmpty) {
  Finished e;
  e.toSummary();
  const int per = e.page().screen.count("rowName");
  ASSERT_LT(per, 8) << "the heads need two pages for this test";
  EXPECT_EQ(e.row(0), "王创");
  EXPECT_EQ(e.info(0).rfind("第 1 代　公元前 221 年 — ", 0), 0u) << e.info(0);
  EXPECT_TRUE(e.get("listUp").disabled);
  ASSERT_TRUE(e.press("listDown"));
  // The second page starts at generation per + 1. With 6 rows a page, for example, it would show
  // generations 7 and 8 in rows 0 and 1, and row 8 - 6 = 2 would be blank.
  EXPECT_EQ(e.row(0), "王嗣" + std::to_string(per + 1));
  EXPECT_EQ(e.info(0).rfind("第 " + std::to_string(per + 1) + " 代", 0), 0u) << e.info(0);
  EXPECT_EQ(e.row(8 - per), "") << "rows past the last head are blank";
  EXPECT_TRUE(e.get("listDown").disabled);
  ASSERT_TRUE(e.press("listUp"));
  EXPECT_EQ(e.row(0), "王创");

  // Switching lists also has to clear the rows the heads left behind, which the empty row 0 below
  // confirms.
  ASSERT_TRUE(e.press("summaryList", 2));  // children of destiny: none
  EXPECT_TRUE(e.get("summaryList", 2).pressed);
  EXPECT_FALSE(e.get("summaryList", 0).pressed);
  EXPECT_TRUE(e.shown("listEmpty"));
  EXPECT_EQ(e.text("listEmpty"), "家族没有诞生天命之子");
  EXPECT_EQ(e.row(0), "");
  ASSERT_TRUE(e.press("summaryList", 1));
  EXPECT_EQ(e.row(0), "纸");
  EXPECT_FALSE(e.shown("listEmpty"));
}

TEST(SummaryPage, SavesAPictureAndAWebPageAndSaysWhere) {
  Finished e;
  e.toSummary();
  ASSERT_TRUE(e.press("saveSummary"));
  ASSERT_EQ(e.platform.screens.size(), 1u);
  const std::filesystem::path png = e.platform.screens[0];
  // Picture and web page share one file name and differ in the extension, so the page's path can
  // be derived from the picture's.
  std::filesystem::path html = png;
  html.replace_extension(".html");
  EXPECT_EQ(png.parent_path(), e.dir.path());
  const auto page = readWholeFile(html);
  ASSERT_TRUE(page.has_value()) << html;
  EXPECT_NE(page->find("王嗣8"), std::string::npos);
  EXPECT_NE(page->find("公元前 150 年，家族获得了男爵的称号"), std::string::npos)
      << "the chronicle is in it, its years as a player reads them";
  const std::string told = e.message();
  for (const std::string& part :
       {e.dir.path().string(), png.filename().string(), html.filename().string()})
    EXPECT_NE(told.find(part), std::string::npos) << part << " in " << told;

  // Once more without a picture: the web page is written again and the box says what is missing.
  ASSERT_TRUE(e.press("msgBT"));
  e.platform.screensSaved = false;
  // Removing the first page makes its later existence proof that the second save wrote it.
  std::filesystem::remove(html);
  ASSERT_TRUE(e.press("saveSummary"));
  EXPECT_TRUE(std::filesystem::exists(html));
  EXPECT_NE(e.message().find("图片未能保存"), std::string::npos) << e.message();
}

TEST(SummaryPage, NothingWrittenSaysSo) {
  Finished e;
  e.toSummary();
  e.platform.screensSaved = false;
  // With its folder gone the web page cannot be written either, so neither file exists and the box
  // must not name a place.
  std::filesystem::remove_all(e.dir.path());
  ASSERT_TRUE(e.press("saveSummary"));
  EXPECT_EQ(e.message(), "存储失败");
}

TEST(SummaryPage, LeadsBackToTheTitleAndThePlayerOfTheDriverPassesIt) {
  Finished e;
  e.toSummary();
  ASSERT_TRUE(e.press("GameRest"));
  EXPECT_EQ(e.audio.lastBGM, "bgm");
  EXPECT_TRUE(e.until(Slot::Title));

  Finished bot;
  bot.toSummary();
  const auto policies = sim::makePolicies(sim::Style::Passive);
  // The simulated player has to find a move on this page by itself; if it had none, an automatic
  // run would stop here.
  ASSERT_TRUE(sim::playerMove(bot.shell, policies));
  EXPECT_TRUE(bot.until(Slot::Title));
}

TEST(SummaryPicture, TheSimulatorsPlatformDrawsTheScreenIntoAPngReplacingTheOldOne) {
  sim::Assets assets(sim::resourceDir(""));
  sim::Session s(assets, 1, {});
  s.shell.start();
  TempDir dir("qq-picture-");
  const std::filesystem::path png = dir.path() / "screen.png";
  // Puts a file of the same name in the way, so the save has to replace it rather than merely
  // create one.
  ASSERT_TRUE(writeFileAtomic(png, "an older picture"));
  ASSERT_TRUE(s.platform.saveScreen(png));
  const auto bytes = readWholeFile(png);
  // A PNG has an 8-byte signature, then 4 bytes of length and 4 of type, then width at 16 and
  // height at 20. The size check keeps both reads inside the data.
  ASSERT_TRUE(bytes && bytes->size() > 24);
  EXPECT_EQ(bytes->substr(1, 3), "PNG");
  auto be32 = [&](std::size_t at) {
    // The bytes are read as unsigned: 720 is 02 D0 in hexadecimal, and D0 taken as a signed char
    // would turn negative and spoil the sum.
    const auto* b = reinterpret_cast<const unsigned char*>(bytes->data() + at);
    return (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
  };
  EXPECT_EQ(be32(16), 1280);
  EXPECT_EQ(be32(20), 720);
  // No partly written file may stay behind after a successful save, and a folder that does not
  // exist must be reported as a failure.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "screen.png.part"));
  EXPECT_FALSE(s.platform.saveScreen(dir.path() / "no-such-folder" / "screen.png"));
}

}  // namespace
}  // namespace qq
