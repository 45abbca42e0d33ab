// What the history pages share: the line chart of one of the clan's yearly measures, with its era
// bands and succession marks, and the names it is read by.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/text.h"
#include "game/game_data.h"
#include "ui/control.h"

namespace qq {

// The measures the charts show, in the order of their buttons.
enum class Measure : int { Living, Money, Officialdom, Martial, Commerce, Recluse, Honor, Rank };
inline constexpr int kMeasures = 8;
std::string_view measureName(Measure m);
// The value of a measure in one yearly sample.
std::int64_t measureOf(std::span<const std::int64_t> sample, Measure m);

// 平民, the ladder's ranks, 王室 for a ruling clan, by rank level.
std::string_view rankName(int level);

// A number short enough for an axis: 12000 reads 1.2万.
std::string shortNumber(std::int64_t v);

// A value of a measure as the reader is told it: a rank by its name, anything else in full, or
// as shortNumber writes it when `brief`.
std::string measureText(Measure m, std::int64_t v, bool brief = false);
// The highest and the lowest value of `m` with the first year each was reached, and the latest;
// empty without samples. Brief: in short numbers, the latest on a line of its own.
std::string chartSummary(const FamilyRecord& f, Measure m, bool brief = false);

struct ChartBox {
  float x, y, w, h;  // the plotting area; labels go outside it
};

// Rebuilds the controls named `prefix`... in `screen`: the era bands behind, the value axis and
// its labels, the year axis, a mark at each succession and the line of `m` over every sample.
// `labels` false draws the bands and the line alone (a small chart). Nothing but an empty frame
// when there are no samples.
void buildChart(ui::Screen& screen, const std::string& prefix, const FamilyRecord& f, Measure m,
                ChartBox box, bool labels);

}  // namespace qq
