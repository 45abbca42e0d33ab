// Rich text of the talks and a few labels: [b]..[/b] and [color=#RRGGBB]..[/color], nested in any
// order; a colour may also be one of the palette's names ([color=seal]). Parsing and line breaking
// are plain functions so they are tested without a window; the renderer only measures glyphs and
// blits the pieces.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/control.h"

namespace qq::front {

// A stretch of text in one style.
struct RichRun {
  std::string text;
  bool bold = false;
  ui::Color color;
  bool operator==(const RichRun&) const = default;
};

// Splits marked-up text into runs. `base` is the colour outside any colour tag. A closing tag
// without its opening one, an unknown tag or a malformed colour stays in the text as written, so a
// typo shows on screen instead of swallowing words.
std::vector<RichRun> parseRich(std::string_view markup, ui::Color base);

// Plain text without the tags, for measuring and for the driver's dump.
std::string stripRich(std::string_view markup);

struct RichLine {
  std::vector<RichRun> pieces;
  int width = 0;
};

// Breaks runs into lines no wider than `maxWidth`. No line breaks inside a figure or a Latin word,
// before closing punctuation or after opening punctuation; when such a group is wider than the
// whole line it is cut glyph by glyph, and a glyph wider than the line gets a line of its own.
// A space at a break is dropped. "\n" always breaks. `advance(codepoint utf8, bold)` gives a
// glyph's width.
std::vector<RichLine> breakLines(const std::vector<RichRun>& runs, int maxWidth,
                                 const std::function<int(std::string_view, bool)>& advance);

}  // namespace qq::front
