#include "front/rich_text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "core/text.h"

namespace qq::front {
namespace {

std::optional<ui::Color> hexColor(std::string_view s) {
  if (s.size() != 7 || s[0] != '#') return std::nullopt;
  ui::Color c;
  std::array<std::uint8_t*, 3> parts{&c.r, &c.g, &c.b};
  for (std::size_t i = 0; i < 3; ++i) {
    int v = 0;
    for (char ch : s.substr(1 + 2 * i, 2)) {
      v *= 16;
      if (ch >= '0' && ch <= '9') {
        v += ch - '0';
      } else if (ch >= 'a' && ch <= 'f') {
        v += ch - 'a' + 10;
      } else if (ch >= 'A' && ch <= 'F') {
        v += ch - 'A' + 10;
      } else {
        return std::nullopt;
      }
    }
    *parts[i] = static_cast<std::uint8_t>(v);
  }
  return c;
}

// Punctuation that must not open a line; it stays at the end of the line before.
bool closesLine(std::string_view ch) {
  static constexpr std::array<std::string_view, 16> kMarks = {
      "，", "。", "、", "；", "：", "？", "！", "”", "’", "）", "》", "」", "』", "…", ",", "."};
  return std::find(kMarks.begin(), kMarks.end(), ch) != kMarks.end();
}

}  // namespace

std::vector<RichRun> parseRich(std::string_view markup, ui::Color base) {
  std::vector<RichRun> runs;
  int boldDepth = 0;
  std::vector<ui::Color> colors{base};
  std::string text;
  auto flush = [&] {
    if (text.empty()) return;
    RichRun run{std::move(text), boldDepth > 0, colors.back()};
    text.clear();
    if (!runs.empty() && runs.back().bold == run.bold && runs.back().color == run.color) {
      runs.back().text += run.text;
    } else {
      runs.push_back(std::move(run));
    }
  };
  std::size_t i = 0;
  while (i < markup.size()) {
    if (markup[i] == '[') {
      const std::size_t close = markup.find(']', i);
      if (close != std::string_view::npos) {
        const std::string_view tag = markup.substr(i + 1, close - i - 1);
        bool taken = true;
        if (tag == "b") {
          flush();
          ++boldDepth;
        } else if (tag == "/b" && boldDepth > 0) {
          flush();
          --boldDepth;
        } else if (tag == "/color" && colors.size() > 1) {
          flush();
          colors.pop_back();
        } else if (tag.starts_with("color=")) {
          if (auto c = hexColor(tag.substr(6))) {
            flush();
            c->a = base.a;
            colors.push_back(*c);
          } else {
            taken = false;
          }
        } else {
          taken = false;
        }
        if (taken) {
          i = close + 1;
          continue;
        }
      }
    }
    text += markup[i];
    ++i;
  }
  flush();
  return runs;
}

std::string stripRich(std::string_view markup) {
  std::string out;
  for (const RichRun& r : parseRich(markup, ui::Color{})) out += r.text;
  return out;
}

std::vector<RichLine> breakLines(const std::vector<RichRun>& runs, int maxWidth,
                                 const std::function<int(std::string_view, bool)>& advance) {
  std::vector<RichLine> lines(1);
  auto put = [&](const RichRun& style, const std::string& ch, int w) {
    RichLine& line = lines.back();
    if (line.pieces.empty() || line.pieces.back().bold != style.bold ||
        line.pieces.back().color != style.color) {
      line.pieces.push_back(RichRun{"", style.bold, style.color});
    }
    line.pieces.back().text += ch;
    line.width += w;
  };
  for (const RichRun& run : runs) {
    for (const std::string& ch : utf8Chars(run.text)) {
      if (ch == "\n") {
        lines.emplace_back();
        continue;
      }
      const int w = advance(ch, run.bold);
      const RichLine& line = lines.back();
      if (line.width > 0 && line.width + w > maxWidth && !closesLine(ch)) lines.emplace_back();
      put(run, ch, w);
    }
  }
  return lines;
}

}  // namespace qq::front
