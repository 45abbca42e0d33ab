// Text helpers the rules and the pages share: UTF-8 characters, Chinese digit numerals, CSV fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qq {

// The characters of a UTF-8 text, each as its own UTF-8 text.
std::vector<std::string> utf8Chars(std::string_view s);

// Number of characters (code points) of a UTF-8 text.
std::size_t utf8Length(std::string_view s);

// The code point that starts at `s[i]` and its length in bytes, or nullopt for bytes that are not
// UTF-8 (cut short, overlong, a surrogate or past Unicode).
std::optional<std::pair<std::uint32_t, std::size_t>> utf8At(std::string_view s, std::size_t i);

// A code point as UTF-8.
std::string utf8Of(std::uint32_t cp);

// Chinese numerals digit by digit, with no place words: 1600 -> 一六零零, 12 -> 一二.
std::string BigNum(int num);

// A year as the player reads it: "公元前 112 年", "公元 618 年". Stored texts keep their own form.
std::string yearText(int year);

// A chronicle line as the player reads it: a leading "-112年" becomes "公元前 112 年", "618年"
// becomes "公元 618 年"; any other line is returned as it is.
std::string readableYear(std::string_view line);

// One CSV field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line break,
// with quotes doubled.
std::string csvField(std::string_view s);

// Splits at every occurrence of `sep`, keeping empty pieces ("a|" gives "a" and "").
std::vector<std::string> splitKeepEmpty(std::string_view s, std::string_view sep);

}  // namespace qq
