/*
 * Builds the clan's summary page by appending HTML to one string, from the title down to the
 * chronicle. Text of the record passes through htmlEscape once on its way in, either where it is
 * appended or inside fact, so fact must be given raw text. chartSvg turns the controls of a chart
 * into SVG, which goes into the page as finished markup and must not be escaped again.
 */
#include "game/summary_html.h"

#include <fmt/format.h>

#include "core/text.h"
#include "game/history_pages.h"

namespace qq {

namespace {

// The game's paper, ink and seal, so the page reads as the game does.
constexpr std::string_view kStyle = R"(
body { margin: 0; background: #EFE3C8; color: #2B2118;
  font-family: "LXGW WenKai", "Noto Serif CJK SC", "Songti SC", serif; line-height: 1.6; }
main { max-width: 1100px; margin: 0 auto; padding: 32px 24px 48px; }
h1 { text-align: center; font-size: 2.4em; margin: 0.2em 0 0; letter-spacing: 0.1em; }
h1 + p { text-align: center; color: #A8322D; font-size: 1.3em; margin: 0.2em 0 1.2em; }
h2 { border-bottom: 2px solid #A8322D; padding-bottom: 4px; margin-top: 1.6em; font-size: 1.5em; }
.facts { display: grid; grid-template-columns: repeat(auto-fill, minmax(240px, 1fr)); gap: 12px; }
.fact { background: #F8F0DE; border: 2px solid #7A6A55; padding: 10px 16px; }
.fact b { display: block; font-size: 1.6em; color: #A8322D; }
.fact span { color: #7A6A55; }
table { border-collapse: collapse; width: 100%; background: #F8F0DE; }
th, td { border: 1px solid #B8A078; padding: 4px 10px; text-align: left; }
th { background: #ECDFC3; }
ul.names { columns: 3 220px; padding-left: 1.2em; }
.muted { color: #7A6A55; }
figure { margin: 16px 0; background: #F8F0DE; border: 2px solid #7A6A55; padding: 8px; }
figcaption { font-weight: bold; margin-bottom: 4px; }
svg { width: 100%; height: auto; display: block; }
details summary { cursor: pointer; color: #A8322D; font-size: 1.2em; }
ol.chronicle { padding-left: 3.5em; }
)";

// Drops the colour's alpha, which opacity writes as an attribute of its own; 168, 50, 45 gives
// #A8322D.
std::string rgb(ui::Color c) {
  return fmt::format("#{:02X}{:02X}{:02X}", c.r, c.g, c.b);
}

// Multiplies the colour's own alpha by the control's: 128 and 0.5 give 0.251. A fully opaque
// result gives an empty string, so the attribute is left out. The leading blank belongs to the
// result, because callers place it straight after the previous attribute.
std::string opacity(ui::Color c, float alpha) {
  const float a = static_cast<float>(c.a) / 255.f * alpha;
  return a >= 1 ? "" : fmt::format(" opacity=\"{:.3f}\"", a);
}

// A record without a year gives an empty string, so the label it is appended to stands alone
// without brackets.
std::string when(const std::optional<int>& year) {
  return year ? "（" + yearText(*year) + "）" : "";
}

std::string fact(std::string_view value, std::string_view label) {
  return fmt::format("<div class=\"fact\"><b>{}</b><span>{}</span></div>\n", htmlEscape(value),
                     htmlEscape(label));
}

}  // namespace

// Goes over the input once, so the ampersands it writes are not escaped again; calling it on its
// own result would make the entities show as text. Working byte by byte is enough for UTF-8, since
// none of the five characters can occur inside a multi-byte sequence.
std::string htmlEscape(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The viewBox is the chart's rectangle in screen coordinates, so controls are written with their
// own positions and nothing is shifted: with c.x at 250, a control at 300 appears 50 units from
// the left edge. The order of the controls must be kept, because SVG paints later elements over
// earlier ones.
std::string chartSvg(const ChartPicture& c) {
  std::string out = fmt::format(
      "<svg viewBox=\"{} {} {} {}\" role=\"img\" aria-label=\"{}\" "
      "font-family=\"LXGW WenKai, Noto Serif CJK SC, serif\">\n",
      c.x, c.y, c.w, c.h, htmlEscape(c.title));
  for (const ui::Control& k : c.controls) {
    if (!k.visible) continue;
    switch (k.kind) {
      case ui::Kind::Lines: {
        // Pairs are parted by a blank, with none before the first: (10, 20.5) and (30, 40) give
        // "10.0,20.5 30.0,40.0".
        std::string points;
        for (const ui::Point& p : k.points)
          points += fmt::format("{}{:.1f},{:.1f}", points.empty() ? "" : " ", p.x, p.y);
        out += fmt::format(
            "<polyline points=\"{}\" fill=\"none\" stroke=\"{}\" stroke-width=\"{}\" "
            "stroke-linejoin=\"round\"{}/>\n",
            points, rgb(k.color), k.lineWidth, opacity(k.color, k.alpha));
        break;
      }
      case ui::Kind::Panel:
        out += fmt::format(
            "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" "
            "fill=\"{}\"{}/>\n",
            k.x, k.y, k.w, k.h, rgb(k.color), opacity(k.color, k.alpha));
        break;
      case ui::Kind::Label: {
        // The anchor and the x below must be chosen by the same alignment, as x is the point the
        // anchor refers to. A label at 100 with width 80 gets 140 when centred, 180 when
        // right-aligned and 100 otherwise.
        const char* anchor = k.align == ui::Align::Center  ? "middle"
                             : k.align == ui::Align::Right ? "end"
                                                           : "start";
        const float x = k.align == ui::Align::Center  ? k.x + k.w / 2
                        : k.align == ui::Align::Right ? k.x + k.w
                                                      : k.x;
        // SVG places text by its baseline, so one font size is added to the control's y: a label
        // at 200 in size 24 is written at 224.
        out += fmt::format(
            "<text x=\"{:.1f}\" y=\"{:.1f}\" font-size=\"{}\" text-anchor=\"{}\" fill=\"{}\"{}>"
            "{}</text>\n",
            x, k.y + static_cast<float>(k.fontSize), k.fontSize, anchor, rgb(k.color),
            opacity(k.color, k.alpha), htmlEscape(k.text));
        break;
      }
      default:
        break;
    }
  }
  return out + "</svg>\n";
}

std::string summaryHtml(const ClanSummary& s, std::span<const ChartPicture> charts,
                        std::span<const std::string> chronicle) {
  // Escaped here once, so the title and the heading below can both take it as it is.
  const std::string clan = htmlEscape(s.clan) + "氏家族";
  std::string out = "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n";
  out += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n";
  out += "<title>" + clan + " · 千秋家谱</title>\n<style>" + std::string(kStyle) + "</style>\n";
  out += "</head>\n<body>\n<main>\n";
  out += "<h1>" + clan + "</h1>\n";
  out += "<p>" + htmlEscape(endingTitle(s.end)) + "　" + htmlEscape(yearText(s.firstYear)) + "至" +
         htmlEscape(yearText(s.lastYear)) + "</p>\n";

  out += "<section class=\"facts\">\n";
  out += fact(std::to_string(s.years) + " 年", "传承");
  out += fact(std::to_string(s.heads.size()) + " 位", "历代家主");
  out += fact(std::to_string(s.members.value) + " 人", "人丁最盛" + when(s.members.year));
  out +=
      fact(std::string(rankName(static_cast<int>(s.rank.value))), "最高爵位" + when(s.rank.year));
  out += fact(std::to_string(s.inventions.size()) + " 项", "发明");
  // This count is a field of its own, not the size of the destiny list shown further down.
  out += fact(std::to_string(s.destinyBorn) + " 位", "天命之子");
  out += fact(std::to_string(s.wars.size()) + " 年", "历经战乱");
  out += "</section>\n";

  out +=
      "<h2>历代家主</h2>\n<table>\n<tr><th>代</th><th>家主</th><th>在位</th><th>结局</th></tr>\n";
  // A head without a name or a fate still gets a full row, with a mark in the empty cell.
  for (const HeadReign& h : s.heads)
    out += fmt::format("<tr><td>第 {} 代</td><td>{}</td><td>{}</td><td>{}</td></tr>\n",
                       h.generation, htmlEscape(h.name.empty() ? "？" : h.name),
                       htmlEscape(reignText(h)), htmlEscape(h.fate.empty() ? "—" : h.fate));
  out += "</table>\n";

  out += "<h2>发明</h2>\n";
  if (s.inventions.empty())
    out += "<p class=\"muted\">家族没有留下发明。</p>\n";
  else {
    out += "<ul class=\"names\">\n";
    for (const std::string& i : s.inventions) out += "<li>" + htmlEscape(i) + "</li>\n";
    out += "</ul>\n";
  }

  out += "<h2>天命之子</h2>\n";
  if (s.destiny.empty())
    out += "<p class=\"muted\">家族没有诞生天命之子。</p>\n";
  else {
    out += "<ul class=\"names\">\n";
    for (const DestinyChild& d : s.destiny)
      out += "<li>" + htmlEscape(d.name) + "　<span class=\"muted\">" + htmlEscape(d.gift) +
             "</span></li>\n";
    out += "</ul>\n";
  }

  out += "<h2>历经战乱</h2>\n";
  if (s.wars.empty())
    out += "<p class=\"muted\">家族未曾经历战乱之年。</p>\n";
  else {
    out += "<table>\n";
    for (const WarYear& w : s.wars)
      out += "<tr><td>" + htmlEscape(yearText(w.year)) + "</td><td>" + htmlEscape(w.text) +
             "</td></tr>\n";
    out += "</table>\n";
  }

  // Without charts the heading goes too, unlike the sections above, which say in a sentence that
  // they are empty.
  if (!charts.empty()) {
    out += "<h2>家族兴衰</h2>\n";
    for (const ChartPicture& c : charts)
      out += "<figure>\n<figcaption>" + htmlEscape(c.title) + "</figcaption>\n" + chartSvg(c) +
             "</figure>\n";
  }

  out += "<h2>家族编年</h2>\n";
  if (chronicle.empty())
    out += "<p class=\"muted\">编年中没有记下任何一件事。</p>\n";
  else {
    // The details element starts closed, so a long chronicle does not stretch the page; its
    // summary tells how many lines are inside.
    out +=
        fmt::format("<details>\n<summary>共 {} 条，点此展开</summary>\n<ol class=\"chronicle\">\n",
                    chronicle.size());
    for (const std::string& line : chronicle) out += "<li>" + htmlEscape(line) + "</li>\n";
    out += "</ol>\n</details>\n";
  }
  out += "</main>\n</body>\n</html>\n";
  return out;
}

}  // namespace qq
