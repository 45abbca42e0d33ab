#include "front/rich_text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "core/text.h"
#include "ui/palette.h"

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

// Punctuation that must not open a line: it goes down with the glyph before it.
bool closesLine(std::string_view ch) {
  static constexpr std::array<std::string_view, 18> kMarks = {"，", "。", "、", "；", "：", "？",
                                                              "！", "”",  "’",  "）", "》", "」",
                                                              "』", "】", "〕", "…",  "—",  "·"};
  return std::find(kMarks.begin(), kMarks.end(), ch) != kMarks.end();
}

// Punctuation that must not end a line: it goes down with the glyph after it.
bool opensLine(std::string_view ch) {
  static constexpr std::array<std::string_view, 8> kMarks = {"“",  "‘",  "（", "《",
                                                             "「", "『", "【", "〔"};
  return std::find(kMarks.begin(), kMarks.end(), ch) != kMarks.end();
}

// Figures, Latin words and the signs written inside them ("1,000", "3.5%", "-112", "HP") read as
// one word, so a line never breaks inside them.
bool inWord(std::string_view ch) {
  return (ch.size() == 1 && ch[0] > ' ' && ch[0] < 0x7F) || ch == "−";
}

struct Glyph {
  std::string ch;
  std::size_t run = 0;
  int width = 0;
};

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
          const std::string_view value = tag.substr(6);
          if (auto c = value.starts_with('#') ? hexColor(value) : ui::palette::byName(value)) {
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
  // Glyphs, then the units no break may split: a word or one other glyph, with the opening marks
  // before it and the closing marks after it.
  std::vector<Glyph> glyphs;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    for (std::string& ch : utf8Chars(runs[r].text)) {
      const int w = ch == "\n" ? 0 : advance(ch, runs[r].bold);
      glyphs.push_back(Glyph{std::move(ch), r, w});
    }
  }
  struct Unit {
    std::size_t begin = 0, end = 0;
    int width = 0;
  };
  std::vector<Unit> units;
  for (std::size_t i = 0; i < glyphs.size();) {
    Unit u{i, i, 0};
    auto take = [&] { u.width += glyphs[u.end++].width; };
    if (glyphs[i].ch == "\n" || glyphs[i].ch == " ") {
      take();
    } else {
      while (u.end < glyphs.size() && opensLine(glyphs[u.end].ch)) take();
      if (u.end < glyphs.size() && inWord(glyphs[u.end].ch)) {
        while (u.end < glyphs.size() && inWord(glyphs[u.end].ch)) take();
      } else if (u.end < glyphs.size() && glyphs[u.end].ch != "\n" && glyphs[u.end].ch != " ") {
        take();
      }
      while (u.end < glyphs.size() && closesLine(glyphs[u.end].ch)) take();
    }
    units.push_back(u);
    i = u.end;
  }

  std::vector<RichLine> lines(1);
  bool wrapped = false;  // the current line began at a soft break, where a space is dropped
  auto put = [&](const Glyph& g) {
    const RichRun& style = runs[g.run];
    RichLine& line = lines.back();
    if (line.pieces.empty() || line.pieces.back().bold != style.bold ||
        line.pieces.back().color != style.color) {
      line.pieces.push_back(RichRun{"", style.bold, style.color});
    }
    line.pieces.back().text += g.ch;
    line.width += g.width;
  };
  auto softBreak = [&] {
    RichLine& line = lines.back();
    while (!line.pieces.empty() && line.pieces.back().text.ends_with(' ')) {
      RichRun& last = line.pieces.back();
      last.text.pop_back();
      line.width -= advance(" ", last.bold);
      if (last.text.empty()) line.pieces.pop_back();
    }
    lines.emplace_back();
    wrapped = true;
  };
  for (const Unit& u : units) {
    const std::string& first = glyphs[u.begin].ch;
    if (first == "\n") {
      lines.emplace_back();
      wrapped = false;
      continue;
    }
    if (first == " ") {
      // A space that does not fit ends the line and is not drawn; none starts a wrapped line.
      if (lines.back().width + u.width > maxWidth) {
        softBreak();
      } else if (!(wrapped && lines.back().pieces.empty())) {
        put(glyphs[u.begin]);
      }
      continue;
    }
    if (lines.back().width > 0 && lines.back().width + u.width > maxWidth) softBreak();
    for (std::size_t g = u.begin; g < u.end; ++g) {
      // Only a unit wider than a whole line is cut, glyph by glyph, and never before its first.
      if (lines.back().width > 0 && lines.back().width + glyphs[g].width > maxWidth) softBreak();
      put(glyphs[g]);
    }
  }
  return lines;
}

}  // namespace qq::front
