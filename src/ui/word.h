// A control's name, skin, behaviour or picture: one of the words the layouts and the pages use,
// each kept once for the whole program. A screen made from its layout copies a pointer for each of
// them instead of the text, and two words are the same exactly when they point to the same text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qq::ui {

class Word {
 public:
  Word() = default;
  Word(std::string_view s) : s_(s.empty() ? nullptr : keep(s)) {}
  Word(const char* s) : Word(std::string_view(s)) {}
  Word(const std::string& s) : Word(std::string_view(s)) {}

  const std::string& str() const { return s_ ? s_->text : none(); }
  operator const std::string&() const { return str(); }
  operator std::string_view() const { return str(); }
  const char* c_str() const { return str().c_str(); }
  std::size_t size() const { return str().size(); }
  bool empty() const { return s_ == nullptr; }
  void clear() { s_ = nullptr; }
  bool starts_with(std::string_view prefix) const { return str().starts_with(prefix); }

  friend bool operator==(const Word& a, const Word& b) { return a.s_ == b.s_; }
  friend bool operator==(const Word& a, std::string_view b) { return a.str() == b; }
  friend bool operator==(const Word& a, const char* b) { return a.str() == b; }
  friend bool operator==(const Word& a, const std::string& b) { return a.str() == b; }
  friend std::string operator+(const Word& a, std::string_view b) {
    return std::string(a.str()).append(b);
  }
  friend std::string operator+(std::string_view a, const Word& b) {
    return std::string(a).append(b.str());
  }

  // A text's length and first letters in one number, kept beside each word's text: words of
  // different keys differ, and texts of up to kKeyLetters bytes are the same when their keys are.
  // A search among many words compares keys and reads a text only when its key matches.
  static constexpr std::size_t kKeyLetters = 6;
  [[gnu::always_inline]] static std::uint64_t keyOf(std::string_view s) {
    // Put together in a register: letters copied into memory and read back as one number wait
    // for the copies to land, and a copy of a length not known here is a call.
    std::uint64_t letters = 0;
    if (s.size() >= kKeyLetters) {
      std::uint32_t first = 0;
      std::uint16_t next = 0;
      std::memcpy(&first, s.data(), sizeof first);
      std::memcpy(&next, s.data() + sizeof first, sizeof next);
      letters = first | std::uint64_t{next} << 32;
    } else {
      // A short name in at most two loads of a fixed length each.
      const auto load = [&s](std::size_t at, std::size_t bytes) {
        std::uint32_t v = 0;
        std::memcpy(&v, s.data() + at, bytes);
        return std::uint64_t{v} << (8 * at);
      };
      switch (s.size()) {
        case 5:
          letters = load(0, 4) | load(4, 1);
          break;
        case 4:
          letters = load(0, 4);
          break;
        case 3:
          letters = load(0, 2) | load(2, 1);
          break;
        case 2:
          letters = load(0, 2);
          break;
        case 1:
          letters = load(0, 1);
          break;
        default:
          break;
      }
    }
    return (letters << 16) | (s.size() < 0xFFFF ? s.size() : 0xFFFF);
  }
  std::uint64_t key() const { return s_ ? s_->key : 0; }
  // Whether this word's text is `s`, whose key is `sKey`.
  bool is(std::string_view s, std::uint64_t sKey) const {
    return key() == sKey && (s.size() <= kKeyLetters || sameAfterKey(s));
  }
  // Whether this word's text is `s`, given that their keys are the same and longer than a key's
  // letters: only the letters after those are compared. Names are short, so up to 22 bytes are
  // compared in at most two loads of 8 from each side, which may overlap each other and the key's
  // letters, instead of a call.
  [[gnu::always_inline]] bool sameAfterKey(std::string_view s) const {
    const char* a = str().data();
    const char* b = s.data();
    const std::size_t n = s.size();
    const auto same8 = [a, b](std::size_t at) {
      std::uint64_t x = 0, y = 0;
      std::memcpy(&x, a + at, sizeof x);
      std::memcpy(&y, b + at, sizeof y);
      return x == y;
    };
    if (n == kKeyLetters + 1) return a[kKeyLetters] == b[kKeyLetters];
    if (n <= kKeyLetters + 8) return same8(n - 8);
    if (n <= kKeyLetters + 16) return same8(kKeyLetters) && same8(n - 8);
    return std::memcmp(a + kKeyLetters, b + kKeyLetters, n - kKeyLetters) == 0;
  }

  struct Kept {
    std::string text;
    std::uint64_t key;
  };

 private:
  // The kept copy of `s`, made the first time it is asked for. Words are few and live as long as
  // the program, so none is ever let go.
  static const Kept* keep(std::string_view s);
  static const std::string& none();

  const Kept* s_ = nullptr;  // nullptr: the empty word
};

}  // namespace qq::ui
