/*
 * Turns the yearly samples of the record into names, short numbers, a summary line and the
 * controls of a line chart. measureOf is the one place that maps a measure to its slot in a
 * sample, and both chartSummary and buildChart read values through it. buildChart settles the year
 * range and the value range first, since xOf and yOf, which place what is drawn afterwards, depend
 * on them.
 */
#include "game/history_pages.h"

#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cmath>

#include "game/history.h"
#include "ui/palette.h"

namespace qq {

namespace {

constexpr ui::Color kGrid{0x7A, 0x6A, 0x55, 70};
constexpr std::array<ui::Color, 2> kBands = {ui::Color{0xB8, 0xA0, 0x78, 70},
                                             ui::Color{0xB8, 0xA0, 0x78, 25}};
// Indexed by rankLevel's number; the size is tied to kRoyalRankLevel, so a new rung needs a name
// here as well.
constexpr std::array<const char*, kRoyalRankLevel + 1> kRankNames = {"平民", "男爵", "子爵", "伯爵",
                                                                     "侯爵", "国公", "王室"};

std::string axisYear(std::int64_t y) {
  return y < 0 ? "前" + std::to_string(-y) : std::to_string(y);
}

}  // namespace

// A level outside the ladder takes the nearest name instead of reading past the table.
std::string_view rankName(int level) {
  return kRankNames[static_cast<std::size_t>(std::clamp(level, 0, kRoyalRankLevel))];
}

std::string_view measureName(Measure m) {
  static constexpr std::array<std::string_view, kMeasures> names = {"族人", "钱财", "仕途", "武道",
                                                                    "商道", "隐者", "香火", "爵位"};
  return names[static_cast<std::size_t>(m)];
}

// A sample shorter than the slot asked for reads as 0.
std::int64_t measureOf(std::span<const std::int64_t> s, Measure m) {
  auto at = [&](std::size_t i) { return i < s.size() ? s[i] : 0; };
  switch (m) {
    case Measure::Living:
      return at(SampleLiving);
    case Measure::Money:
      return at(SampleMoney);
    case Measure::Officialdom:
    case Measure::Martial:
    case Measure::Commerce:
    case Measure::Recluse:
      // Relies on the four renown measures standing in the same order as the renown slots:
      // Commerce is two after Officialdom, so it reads SampleRenown0 + 2.
      return at(SampleRenown0 + static_cast<std::size_t>(m) -
                static_cast<std::size_t>(Measure::Officialdom));
    case Measure::Honor:
      return at(SampleHonor);
    case Measure::Rank:
      return at(SampleRank);
  }
  return 0;
}

std::string shortNumber(std::int64_t v) {
  const double a = std::fabs(static_cast<double>(v));
  // At most four figures before the unit and no trailing zeros: 7500万, 1.2万, 1亿. What rounds
  // to 10000 of one unit is told in the next (9999.99万 reads 1亿), and past the largest in full.
  auto in = [v](double unit, const char* name) {
    const double x = static_cast<double>(v) / unit;
    // From 9999.5 units up, four significant figures would switch to exponent form (1e+04), so
    // whole units are written instead.
    return std::fabs(x) < 9999.5 ? fmt::format("{:.4g}{}", x, name)
                                 : fmt::format("{:.0f}{}", x, name);
  };
  if (a >= 9999.5e4) return in(1e8, "亿");
  if (a >= 1e4) return in(1e4, "万");
  return std::to_string(v);
}

std::string measureText(Measure m, std::int64_t v, bool brief) {
  if (m == Measure::Rank) return std::string(rankName(static_cast<int>(v)));
  return brief ? shortNumber(v) : std::to_string(v);
}

std::string chartSummary(const FamilyRecord& f, Measure m, bool brief) {
  const auto& ys = f.yearly;
  if (ys.empty()) return "";
  // Compares the measured value alone; max_element and min_element both return the first of equal
  // samples.
  auto by = [m](const auto& a, const auto& b) { return measureOf(a, m) < measureOf(b, m); };
  // The first year a value was reached is the one told.
  const auto hi = std::max_element(ys.begin(), ys.end(), by);
  const auto lo = std::min_element(ys.begin(), ys.end(), by);
  const auto& last = ys.back();
  return "最高 " + measureText(m, measureOf(*hi, m), brief) + "（" +
         yearText(static_cast<int>((*hi)[SampleYear])) + "）　最低 " +
         measureText(m, measureOf(*lo, m), brief) + "（" +
         yearText(static_cast<int>((*lo)[SampleYear])) + (brief ? "）\n" : "）　") +
         yearText(static_cast<int>(last[SampleYear])) + " " +
         measureText(m, measureOf(last, m), brief);
}

void buildChart(ui::Screen& screen, const std::string& prefix, const FamilyRecord& f, Measure m,
                ChartBox box, bool labels) {
  screen.removePrefix(prefix);
  auto& out = screen.controls;
  // The control returned is filled in before the next one is added, as a growing list may move its
  // elements.
  auto add = [&](const char* part, ui::Kind kind, ui::Color color) -> ui::Control& {
    ui::Control& c = out.emplace_back();
    c.name = prefix + part;
    c.kind = kind;
    c.color = color;
    return c;
  };
  auto line = [&](const char* part, ui::Color color, float width, ui::Point a, ui::Point b) {
    ui::Control& c = add(part, ui::Kind::Lines, color);
    c.lineWidth = width;
    c.points = {a, b};
  };
  auto label = [&](const char* part, const std::string& text, float x, float y, float w,
                   ui::Align align, int size) {
    ui::Control& c = add(part, ui::Kind::Label, ui::palette::kMuted);
    c.text = text;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = static_cast<float>(size) + 6;
    c.fontSize = size;
    c.align = align;
  };

  const auto& ys = f.yearly;
  const float bottom = box.y + box.h;
  line("axis", ui::palette::kMuted, 1, {box.x, box.y}, {box.x, bottom});
  line("axis", ui::palette::kMuted, 1, {box.x, bottom}, {box.x + box.w, bottom});
  if (ys.empty()) return;

  const std::int64_t y0 = ys.front()[SampleYear];
  // At least one year wide, so a single sample does not make xOf divide by zero.
  const std::int64_t y1 = std::max(ys.back()[SampleYear], y0 + 1);
  auto xOf = [&](std::int64_t year) {
    return box.x + static_cast<float>(year - y0) / static_cast<float>(y1 - y0) * box.w;
  };

  // The dynasties behind everything, alternating in shade.
  const auto all = eras();
  // Each era is clipped to the sampled years, with the end one past the last so that an era
  // beginning in that very year still shows, as a band one unit wide. For samples from -221 to 10,
  // 新 runs from 9 to 11 and is drawn up to 10, while 东汉 would run from 25 to 11 and is skipped.
  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::int64_t from = std::max<std::int64_t>(all[i].from, y0);
    const std::int64_t to =
        std::min<std::int64_t>(i + 1 < all.size() ? all[i + 1].from : y1 + 1, y1 + 1);
    if (to <= from) continue;
    ui::Control& band = add("band", ui::Kind::Panel, kBands[i % 2]);
    band.style = "plain";
    band.x = xOf(from);
    band.y = box.y;
    band.w = std::max(1.f, xOf(std::min(to, y1)) - band.x);
    band.h = box.h;
    if (labels && band.w >= 36)
      label("eraName", std::string(all[i].name), band.x, box.y + 2, band.w, ui::Align::Center, 14);
  }

  // Both start at 0, so zero is inside the range whatever the samples hold.
  std::int64_t lo = 0, hi = 0;
  for (const auto& s : ys) {
    lo = std::min(lo, measureOf(s, m));
    hi = std::max(hi, measureOf(s, m));
  }
  if (m == Measure::Rank) hi = kRoyalRankLevel;
  // A measure that stayed at 0 throughout would otherwise make yOf divide by zero.
  if (hi == lo) hi = lo + 1;
  // Grid lines a round step apart (1, 2, 2.5 or 5 times a power of ten, at most five), the top
  // raised to the next one; the bottom stays the lowest value, so a small debt takes little room.
  std::int64_t step = 1;
  if (m != Measure::Rank) {
    // For values from 0 to 7300, raw is 1460 and mag 1000; 1000 is too small and 2000 fits, so the
    // step is 2000 and the top rises to 8000. Steps are whole numbers: a range of 12 picks 2.5,
    // which rounds to 3.
    const double raw = static_cast<double>(hi - lo) / 5;
    const double mag = std::pow(10.0, std::floor(std::log10(std::max(raw, 1.0))));
    double nice = mag;
    for (double k : {1.0, 2.0, 2.5, 5.0, 10.0})
      if (k * mag >= raw) {
        nice = k * mag;
        break;
      }
    step = std::max<std::int64_t>(1, std::llround(nice));
    hi = (hi >= 0 ? (hi + step - 1) / step : hi / step) * step;
  }
  // Screen y grows downwards, so the lowest value lies on the bottom line and the highest at the
  // top of the box.
  auto yOf = [&](std::int64_t v) {
    return bottom -
           static_cast<float>(static_cast<double>(v - lo) / static_cast<double>(hi - lo)) * box.h;
  };

  if (labels) {
    if (m == Measure::Rank) {
      for (int r = 0; r <= kRoyalRankLevel; ++r) {
        line("grid", kGrid, 1, {box.x, yOf(r)}, {box.x + box.w, yOf(r)});
        label("tick", kRankNames[static_cast<std::size_t>(r)], box.x - 84, yOf(r) - 10, 76,
              ui::Align::Right, 16);
      }
    } else {
      // The first multiple of the step inside the range. Division cuts towards zero, which for a
      // negative bottom is upwards: -4500 with step 2000 starts at -4000.
      const std::int64_t first = lo >= 0 ? (lo + step - 1) / step * step : lo / step * step;
      for (std::int64_t v = first; v <= hi; v += step) {
        line("grid", kGrid, 1, {box.x, yOf(v)}, {box.x + box.w, yOf(v)});
        label("tick", shortNumber(v), box.x - 84, yOf(v) - 10, 76, ui::Align::Right, 16);
      }
    }
    // Round years along the bottom, as many as fit.
    std::int64_t every = 50;
    // Takes the closest spacing that leaves at most eight whole intervals: 900 years give 18 at
    // 50, 9 at 100 and 4 at 200, so 200 is used.
    for (std::int64_t s : {50, 100, 200, 500})
      if ((y1 - y0) / s <= 8) {
        every = s;
        break;
      }
    // Cutting towards zero starts -221 at -200, already inside the range, but 130 at 100, which
    // the test below skips.
    for (std::int64_t y = (y0 / every) * every; y <= y1; y += every) {
      if (y < y0) continue;
      line("yearTick", ui::palette::kMuted, 1, {xOf(y), bottom}, {xOf(y), bottom + 6});
      label("year", axisYear(y), xOf(y) - 40, bottom + 8, 80, ui::Align::Center, 16);
    }
  }
  // Without negative values zero is the bottom axis, which is drawn already.
  if (lo < 0) line("zero", ui::palette::kMuted, 1, {box.x, yOf(0)}, {box.x + box.w, yOf(0)});

  // A short stroke rising from the bottom in each year a new head took the clan over.
  for (std::size_t i = 1; i < ys.size(); ++i)
    if (ys[i][SampleGenerations] > ys[i - 1][SampleGenerations])
      line("succession", ui::palette::kBlue, 2, {xOf(ys[i][SampleYear]), bottom - 12},
           {xOf(ys[i][SampleYear]), bottom});

  ui::Control& series = add("series", ui::Kind::Lines, ui::palette::kSeal);
  series.lineWidth = 2;
  series.points.reserve(ys.size() + 1);
  for (const auto& s : ys) series.points.push_back({xOf(s[SampleYear]), yOf(measureOf(s, m))});
  // One point makes no line, so a lone sample becomes a stroke six units wide around it.
  if (series.points.size() == 1) {
    const ui::Point p = series.points.front();
    series.points = {{p.x - 3, p.y}, {p.x + 3, p.y}};
  }
}

}  // namespace qq
