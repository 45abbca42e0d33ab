// Slot 42, the summary of a finished clan, reached from the end page once its chronicle has been
// told: the years it lasted and its peaks at a glance, then one list at a time (its heads and
// their reigns, its inventions, its children of destiny, the wars it lived through), paged, beside
// one of its yearly measures as a chart. The summary can be kept as a picture of this screen and
// as a web page with everything in it, every chart included, both in the user data folder; the
// page says where.
#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "core/text.h"
#include "game/clan_summary.h"
#include "game/history.h"
#include "game/history_pages.h"
#include "game/shell.h"
#include "game/summary_html.h"

namespace qq {

namespace {

enum class List : int { Heads, Inventions, Destiny, Wars };
constexpr int kLists = 4;
constexpr std::array<const char*, kLists> kListNames = {"历代家主", "发明", "天命之子", "历经战乱"};
constexpr std::array<const char*, kLists> kListEmpty = {
    "没有家主的记载", "家族没有留下发明", "家族没有诞生天命之子", "家族未曾经历战乱之年"};
constexpr int kFacts = 8;
constexpr std::array<const char*, 4> kCallings = {"仕途", "武道", "商道", "隐者"};
constexpr ChartBox kChart{776, 344, 460, 200};
constexpr const char* kChartPrefix = "chart.";
// The web page's charts: wider than the screen's, one for every measure.
constexpr ChartBox kPageChart{96, 12, 960, 260};

struct Row {
  std::string name, info;
};

// What may stand in a file name: a surname from an edited save could hold a separator.
std::string fileSafe(std::string_view s) {
  std::string out;
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x20 &&
        std::string_view("/\\:*?\"<>|").find(c) == std::string_view::npos)
      out += c;
  return out;
}

class HistorySummaryPage : public Page {
 public:
  explicit HistorySummaryPage(MainGame& g) : Page(g, "history_summary") {
    answer("GameRest", Click::Soft, [this] { gameRest(); });
    answer("summaryList", Click::Soft,
           [this](ui::Control& c) { show(static_cast<List>(c.field)); });
    answer("listUp", Click::Soft, [this] { turn(-1); });
    answer("listDown", Click::Soft, [this] { turn(1); });
    answer("chartMeasure", Click::Soft,
           [this](ui::Control& c) { chart(static_cast<Measure>(c.field)); });
    answer("saveSummary", Click::Firm, [this] { save(); });
    needs({"title", "ending", "factValue", "factLabel", "rowName", "rowInfo", "listEmpty",
           "chartEmpty", "chartNote"});
  }

  void open() override {
    Page::open();
    const FamilyRecord& f = gd_.FamilyData;
    summary_ = summarize(f, gd_.tables().History);
    const ClanSummary& s = summary_;
    screen.get("title").text = s.clan + "氏家族";
    screen.get("ending").text =
        endingTitle(s.end) + "　" + yearText(s.firstYear) + "至" + yearText(s.lastYear);
    auto when = [](const std::optional<int>& y) { return y ? "（" + yearText(*y) + "）" : ""; };
    const std::array<std::pair<std::string, std::string>, kFacts> facts = {{
        {std::to_string(s.years) + " 年", "传承"},
        {std::to_string(s.heads.size()) + " 位", "历代家主"},
        {std::to_string(s.members.value) + " 人", "人丁最盛" + when(s.members.year)},
        {std::string(rankName(static_cast<int>(s.rank.value))), "最高爵位" + when(s.rank.year)},
        {std::to_string(s.inventions.size()) + " 项", "发明"},
        {std::to_string(s.destinyBorn) + " 位", "天命之子"},
        {std::to_string(s.wars.size()) + " 年", "历经战乱"},
        {std::to_string(f.record.size()) + " 条", "家族编年"},
    }};
    for (int i = 0; i < kFacts && i < screen.count("factValue"); ++i) {
      screen.get("factValue", i).text = facts[static_cast<std::size_t>(i)].first;
      screen.get("factLabel", i).text = facts[static_cast<std::size_t>(i)].second;
    }
    for (int i = 0; i < kLists && i < screen.count("summaryList"); ++i)
      screen.get("summaryList", i).text = kListNames[static_cast<std::size_t>(i)];
    for (int i = 0; i < kMeasures && i < screen.count("chartMeasure"); ++i)
      screen.get("chartMeasure", i).text = std::string(measureName(static_cast<Measure>(i)));
    show(List::Heads);
    chart(Measure::Living);
  }

 private:
  std::vector<Row> rowsOf(List l) const {
    const ClanSummary& s = summary_;
    std::vector<Row> rows;
    switch (l) {
      case List::Heads:
        for (const HeadReign& h : s.heads)
          rows.push_back({h.name, "第 " + std::to_string(h.generation) + " 代　" + reignText(h) +
                                      (h.fate.empty() ? "" : "\n" + h.fate)});
        break;
      case List::Inventions:
        for (const std::string& name : s.inventions) rows.push_back({name, callingOf(name)});
        break;
      case List::Destiny:
        for (const DestinyChild& d : s.destiny) rows.push_back({d.name, d.gift});
        break;
      case List::Wars:
        for (const WarYear& w : s.wars) rows.push_back({yearText(w.year), w.text});
        break;
    }
    return rows;
  }

  // The renown an invention belongs to, as the table of inventions files it.
  std::string callingOf(const std::string& invention) const {
    for (const FamingEntry& e : gd_.tables().faming)
      if (e.Txt == invention && e.type >= 0 && e.type < static_cast<int>(kCallings.size()))
        return std::string(kCallings[static_cast<std::size_t>(e.type)]) + "之功";
    return "";
  }

  void show(List l) {
    list_ = l;
    first_ = 0;
    for (int i = 0; i < screen.count("summaryList"); ++i)
      screen.get("summaryList", i).pressed = i == static_cast<int>(l);
    showRows();
  }

  void turn(int pages) {
    const std::size_t per = static_cast<std::size_t>(screen.count("rowName"));
    const std::size_t total = rowsOf(list_).size();
    if (pages < 0)
      first_ -= std::min(first_, per);
    else if (first_ + per < total)
      first_ += per;
    showRows();
  }

  void showRows() {
    const std::vector<Row> rows = rowsOf(list_);
    const int per = screen.count("rowName");
    for (int k = 0; k < per; ++k) {
      const std::size_t i = first_ + static_cast<std::size_t>(k);
      const bool has = i < rows.size();
      screen.get("rowName", k).text = has ? rows[i].name : "";
      if (k < screen.count("rowInfo")) screen.get("rowInfo", k).text = has ? rows[i].info : "";
    }
    ui::Control& empty = screen.get("listEmpty");
    empty.visible = rows.empty();
    empty.text = kListEmpty[static_cast<std::size_t>(list_)];
    screen.get("listUp").disabled = first_ == 0;
    screen.get("listDown").disabled = first_ + static_cast<std::size_t>(per) >= rows.size();
    if (ui::Control* at = screen.find("listAt"))
      at->text = rows.empty() ? ""
                              : std::to_string(first_ + 1) + "–" +
                                    std::to_string(std::min(rows.size(), first_ + per)) + "/" +
                                    std::to_string(rows.size());
  }

  void chart(Measure m) {
    for (int i = 0; i < screen.count("chartMeasure"); ++i)
      screen.get("chartMeasure", i).pressed = i == static_cast<int>(m);
    const FamilyRecord& f = gd_.FamilyData;
    buildChart(screen, kChartPrefix, f, m, kChart, true);
    screen.get("chartEmpty").visible = f.yearly.empty();
    screen.get("chartNote").text = chartSummary(f, m, true);
  }

  // Every measure drawn as the game draws it, for the web page.
  std::vector<ChartPicture> pageCharts() const {
    std::vector<ChartPicture> charts;
    if (gd_.FamilyData.yearly.empty()) return charts;
    for (int i = 0; i < kMeasures; ++i) {
      const Measure m = static_cast<Measure>(i);
      ui::Screen scratch;
      buildChart(scratch, kChartPrefix, gd_.FamilyData, m, kPageChart, true);
      charts.push_back({std::string(measureName(m)) + "　" + chartSummary(gd_.FamilyData, m),
                        std::move(scratch.controls), 0, 0, kPageChart.x + kPageChart.w + 24,
                        kPageChart.y + kPageChart.h + 36});
    }
    return charts;
  }

  void gameRest() {
    shell_.audio().playBGM("bgm");
    shell_.PageNext(Slot::Title);
  }

  // The picture first, while the screen shows nothing but the summary; then the web page.
  void save() {
    const std::filesystem::path dir = gd_.files().dataDir();
    if (dir.empty()) return shell_.msg("存储失败");
    const FamilyRecord& f = gd_.FamilyData;
    const std::string stem = "家族总结_" + fileSafe(f.name) + "氏_" +
                             (f.clanid.empty() ? std::to_string(f.year) : f.clanid.substr(0, 8));
    const std::filesystem::path png = dir / (stem + ".png");
    const std::filesystem::path html = dir / (stem + ".html");
    const bool pictured = shell_.platform().saveScreen(png);
    std::vector<std::string> chronicle;
    chronicle.reserve(f.record.size());
    for (const std::string_view line : f.record) chronicle.push_back(readableYear(line));
    const bool written = writeFileAtomic(html, summaryHtml(summary_, pageCharts(), chronicle));
    if (!pictured && !written) return shell_.msg("存储失败");
    std::string told = "家族总结已保存到\n" + dir.string();
    if (pictured) told += "\n图片：" + png.filename().string();
    if (written) told += "\n网页：" + html.filename().string();
    if (!pictured) told += "\n图片未能保存";
    if (!written) told += "\n网页未能保存";
    shell_.msg(told);
  }

  ClanSummary summary_;
  List list_ = List::Heads;
  std::size_t first_ = 0;  // the first row shown of the list
};

}  // namespace

QQ_REGISTER_PAGE(Slot::HistorySummary, HistorySummaryPage);

}  // namespace qq
