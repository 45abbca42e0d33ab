/*
 * Stateless helpers that cut, count, decode and encode UTF-8 and build year wording and CSV fields
 * from plain byte strings. Cutting and counting trust the lead byte alone and take any input,
 * while utf8At checks the whole sequence and refuses a malformed one. readableYear hands the
 * number it finds to yearText for the wording.
 */
#include "core/text.h"

#include <array>

namespace qq {

namespace {
std::size_t utf8Width(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;  // a stray continuation byte stands alone rather than swallowing its neighbours
}
}  // namespace

std::vector<std::string> utf8Chars(std::string_view s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    // A character cut off by the end of the text keeps just the bytes left, so the pieces joined
    // give the input back.
    const std::size_t w = std::min(utf8Width(static_cast<unsigned char>(s[i])), s.size() - i);
    out.emplace_back(s.substr(i, w));
    i += w;
  }
  return out;
}

std::size_t utf8Length(std::string_view s) {
  std::size_t n = 0;
  // A cut-off last character carries i past the end but still counts as one, as in utf8Chars.
  for (std::size_t i = 0; i < s.size(); ++n) i += utf8Width(static_cast<unsigned char>(s[i]));
  return n;
}

// Gives the code point and its length in bytes; i must lie inside s.
std::optional<std::pair<std::uint32_t, std::size_t>> utf8At(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  std::size_t len = 0;
  std::uint32_t cp = 0;
  if (lead < 0x80) return std::pair{lead, std::size_t{1}};
  if ((lead & 0xE0) == 0xC0) {
    len = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    len = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    len = 4;
    cp = lead & 0x07;
  } else {
    return std::nullopt;
  }
  if (i + len > s.size()) return std::nullopt;
  for (std::size_t k = 1; k < len; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    if ((c & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (c & 0x3F);
  }
  // Overlong forms, surrogates and what lies past Unicode are not characters.
  static constexpr std::uint32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
  // C0 AF, for one, decodes to 0x2F, below the 0x80 that two bytes must reach, so it is refused.
  if (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return std::pair{cp, len};
}

std::string utf8Of(std::uint32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+5E74 becomes E5 B9 B4: the top 4 bits, then two groups of 6.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// Digit by digit, without place words: 105 gives 一零五. A minus sign is dropped.
std::string BigNum(int num) {
  static constexpr std::array<std::string_view, 10> kDigits = {"零", "一", "二", "三", "四",
                                                               "五", "六", "七", "八", "九"};
  std::string out;
  for (char c : std::to_string(num)) {
    if (c >= '0' && c <= '9') out += kDigits[static_cast<std::size_t>(c - '0')];
  }
  return out;
}

std::string yearText(int year) {
  return year < 0 ? "公元前 " + std::to_string(-year) + " 年"
                  : "公元 " + std::to_string(year) + " 年";
}

std::string readableYear(std::string_view line) {
  std::size_t i = line.starts_with('-') ? 1 : 0;
  const std::size_t digits = i;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
  constexpr std::string_view kYear = "年";
  // Only one to four digits with 年 right behind them count as a year, which also keeps stoi in
  // range; other lines return unchanged. "-221年" becomes "公元前 221 年".
  if (i == digits || i - digits > 4 || line.substr(i, kYear.size()) != kYear)
    return std::string(line);
  const int year = std::stoi(std::string(line.substr(0, i)));
  return yearText(year) + std::string(line.substr(i + kYear.size()));
}

std::string csvField(std::string_view s) {
  if (s.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(s);
  std::string out = "\"";
  for (char c : s) {
    // A quote inside is doubled: a"b comes out as "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

// "a,,b" cut at "," gives "a", "" and "b", and an empty text gives one empty piece. sep must not
// be empty, or start would never advance.
std::vector<std::string> splitKeepEmpty(std::string_view s, std::string_view sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = s.find(sep, start);
    if (at == std::string_view::npos) {
      out.emplace_back(s.substr(start));
      return out;
    }
    out.emplace_back(s.substr(start, at - start));
    start = at + sep.size();
  }
}

}  // namespace qq
