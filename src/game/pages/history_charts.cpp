// Slot 41, the clan's fortunes over the years: one of its measures a chart, chosen by the buttons
// above it, over the era bands and with a mark at each succession; the highest, the lowest and
// the latest value beneath.
#include <string>

#include "game/history.h"
#include "game/history_pages.h"
#include "game/shell.h"

namespace qq {

namespace {

constexpr ChartBox kBox{128, 196, 1096, 372};
constexpr const char* kPrefix = "chart.";

class HistoryChartsPage : public Page {
 public:
  explicit HistoryChartsPage(MainGame& g) : Page(g, "history_charts") {
    answerBack();
    answer("chartMeasure", Click::Soft,
           [this](ui::Control& c) { show(static_cast<Measure>(c.field)); });
    needs({"title", "empty", "summary"});
  }

  void open() override {
    Page::open();
    screen.get("title").text = gd_.FamilyData.name + "氏兴衰";
    for (int i = 0; i < kMeasures; ++i)
      screen.get("chartMeasure", i).text = std::string(measureName(static_cast<Measure>(i)));
    show(Measure::Living);
  }

  void back() override { shell_.TurnTO(Slot::FamilyInfo); }

 private:
  void show(Measure m) {
    for (int i = 0; i < kMeasures; ++i)
      screen.get("chartMeasure", i).pressed = i == static_cast<int>(m);
    const FamilyRecord& f = gd_.FamilyData;
    buildChart(screen, kPrefix, f, m, kBox, true);
    screen.get("empty").visible = f.yearly.empty();
    screen.get("summary").text = chartSummary(f, m);
  }
};

}  // namespace

QQ_REGISTER_PAGE(Slot::HistoryCharts, HistoryChartsPage);

}  // namespace qq
