// The closed sets of words the game is made of. Inside the game each is an enum; its words appear
// only where a file, a path or the driver's JSON needs them, through toText/fromText. The words are
// the stored ones and never change: old saves hold them, and the picture folders are named by them.
// Standalone (no game headers) so the picture generator can share it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qq {

// A person's sex; "man" / "woman" in the record and the portrait folders.
enum class Sex : std::uint8_t { Man, Woman };

// The clan's standing, "identity" in the record; the words are also what the screens show. None
// only before any game is begun or loaded.
enum class FamilyStanding : std::uint8_t {
  None,
  Humble,    // 寒门, where every clan begins
  Gentry,    // 世家, a humble clan made baron
  Stripped,  // 无, its rank taken away; it stays so when promoted again
  Royal,     // 王族, the clan rules its own dynasty
};

// A portrait's age stage; its folder is "child", "youth", "middleage" or "oldman".
enum class Stage : std::uint8_t { Child, Youth, MiddleAge, Old };

// Which eyes and mouth a youth's portrait takes; its folder is "good" or "bad".
enum class Looks : std::uint8_t { Good, Bad };

// The words of an enum, in the order of its values. Each enum stored as a word specialises it.
template <class E>
struct TermWords;

template <>
struct TermWords<Sex> {
  static constexpr std::array<std::string_view, 2> words = {"man", "woman"};
};

template <>
struct TermWords<FamilyStanding> {
  static constexpr std::array<std::string_view, 5> words = {"", "寒门", "世家", "无", "王族"};
};

template <>
struct TermWords<Stage> {
  static constexpr std::array<std::string_view, 4> words = {"child", "youth", "middleage",
                                                            "oldman"};
};

template <>
struct TermWords<Looks> {
  static constexpr std::array<std::string_view, 2> words = {"good", "bad"};
};

template <class E>
concept Term = requires {
  TermWords<E>::words;
};

template <Term E>
constexpr std::string_view toText(E e) {
  return TermWords<E>::words[static_cast<std::size_t>(e)];
}

// The value a stored word names, or nothing for a word the game never writes.
template <Term E>
constexpr std::optional<E> fromText(std::string_view word) {
  const auto& words = TermWords<E>::words;
  for (std::size_t i = 0; i < words.size(); ++i)
    if (words[i] == word) return static_cast<E>(i);
  return std::nullopt;
}

// Every value of a word-stored enum, in order: for walking the picture folders.
template <Term E>
constexpr auto allOf() {
  std::array<E, TermWords<E>::words.size()> out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<E>(i);
  return out;
}

}  // namespace qq
