// The clan's summary as one HTML page that needs nothing beside it: its style inline, its charts
// inline SVG drawn from the same controls the game draws, its whole chronicle folded at the end.
// Every name and text of the record is escaped, so a name that looks like markup reads as itself.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/clan_summary.h"
#include "ui/control.h"

namespace qq {

// Text made safe for HTML element content and quoted attribute values.
std::string htmlEscape(std::string_view s);

// A chart as the game draws it: its controls and the part of the screen they cover.
struct ChartPicture {
  std::string title;
  std::vector<ui::Control> controls;
  float x = 0, y = 0, w = 0, h = 0;
};

// Lines, panels and labels of `c` as one <svg> element whose view is that rectangle; other
// controls and hidden ones are left out.
std::string chartSvg(const ChartPicture& c);

// The whole page. `chronicle` holds the chronicle lines as the player reads them.
std::string summaryHtml(const ClanSummary& s, std::span<const ChartPicture> charts,
                        std::span<const std::string> chronicle);

}  // namespace qq
