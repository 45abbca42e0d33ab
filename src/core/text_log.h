// A list of texts that, in play, only grows, kept end to end in one buffer beside the end of each.
// The chronicle is one: every member writes a line every year and a long clan keeps tens of
// thousands, so a line costs no allocation of its own and a copy of the whole list is two block
// copies. It keeps the promises of an AppendLog (append_log.h): a save tells what is new in it
// from its length alone.
#pragma once

#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/append_log.h"

namespace qq {

class TextLog {
 public:
  using value_type = std::string;  // what a line is read into, whole

  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    const_iterator(const TextLog* log, std::size_t i) : log_(log), i_(i) {}
    std::string_view operator*() const { return (*log_)[i_]; }
    std::string_view operator[](difference_type n) const { return *(*this + n); }
    const_iterator& operator++() { return *this += 1; }
    const_iterator operator++(int) {
      const const_iterator was = *this;
      ++*this;
      return was;
    }
    const_iterator& operator--() { return *this -= 1; }
    const_iterator operator--(int) {
      const const_iterator was = *this;
      --*this;
      return was;
    }
    const_iterator& operator+=(difference_type n) {
      i_ = static_cast<std::size_t>(static_cast<difference_type>(i_) + n);
      return *this;
    }
    const_iterator& operator-=(difference_type n) { return *this += -n; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) {
      return a.i_ == b.i_;
    }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
      return a.i_ <=> b.i_;
    }

   private:
    const TextLog* log_ = nullptr;
    std::size_t i_ = 0;
  };

  TextLog() = default;
  TextLog(const std::vector<std::string>& lines) { assign(lines.begin(), lines.end()); }
  TextLog(std::initializer_list<std::string_view> lines) { assign(lines.begin(), lines.end()); }
  TextLog& operator=(const std::vector<std::string>& lines) {
    assign(lines.begin(), lines.end());
    return *this;
  }
  TextLog& operator=(std::initializer_list<std::string_view> lines) {
    assign(lines.begin(), lines.end());
    return *this;
  }

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t from = i == 0 ? 0 : ends_[i - 1];
    return {text_.data() + from, ends_[i] - from};
  }
  std::string_view at(std::size_t i) const {
    if (i >= size()) throw std::out_of_range("no line " + std::to_string(i));
    return (*this)[i];
  }
  std::string_view front() const { return (*this)[0]; }
  std::string_view back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  // The bytes of all lines together.
  std::size_t textSize() const { return text_.size(); }

  void push_back(std::string_view line) { pushJoined(line, {}); }
  // Adds the line of `head` and then each of `parts`, one after the other.
  void pushJoined(std::string_view head, std::span<const std::string_view> parts) {
    // Room for the whole line first, then each part copied in: one check of the room a line.
    std::size_t n = head.size();
    for (std::string_view part : parts) n += part.size();
    const std::size_t from = text_.size();
    if (text_.capacity() - from < n) text_.reserve(std::max(2 * text_.capacity(), from + n));
    text_.resize(from + n);
    char* at = put(text_.data() + from, head);
    for (std::string_view part : parts) at = put(at, part);
    ends_.push_back(text_.size());
    history_.grew(size());
  }
  // Adds empty lines up to `n`; cutting a longer list to `n` is a rewrite.
  void resize(std::size_t n) {
    if (n < size()) {
      text_.resize(n == 0 ? 0 : ends_[n - 1]);
      ends_.resize(n);
      history_.fresh(n);
    }
    while (size() < n) push_back({});
  }
  // Calls f(every line, as a list of strings) to change them in any way.
  template <class F>
  void rewrite(F&& f) {
    std::vector<std::string> all(begin(), end());
    f(all);
    assign(all.begin(), all.end());
  }
  void clear() {
    text_.clear();
    ends_.clear();
    history_.fresh(0);
  }

  // As AppendLog's: the leading lines this list and `other` share for certain, without looking.
  std::size_t agreedWith(const TextLog& other) const {
    return history_.agreed(size(), other.history_, other.size());
  }
  // Becomes equal to `now` and joins its history, given that the first `keep` lines are `now`'s
  // already: only the rest is copied.
  void catchUp(const TextLog& now, std::size_t keep) {
    const std::size_t from = keep == 0 ? 0 : now.ends_[keep - 1];
    text_.resize(from);
    text_.append(now.text_, from);
    ends_.resize(keep);
    ends_.insert(ends_.end(), now.ends_.begin() + static_cast<std::ptrdiff_t>(keep),
                 now.ends_.end());
    history_.join(now.history_);
  }

  // The lines alone: the history says nothing about what a list holds.
  bool operator==(const TextLog& o) const { return ends_ == o.ends_ && text_ == o.text_; }

 private:
  // Copies `s` to `at` and returns its end. A line's parts are mostly names and short phrases of
  // a few to a few dozen bytes: up to 16 are two overlapping moves of a fixed size, with no call.
  static char* put(char* at, std::string_view s) {
    const std::size_t n = s.size();
    const char* p = s.data();
    if (n > 16) {
      std::memcpy(at, p, n);
    } else if (n >= 8) {
      move<8>(at, p), move<8>(at + n - 8, p + n - 8);
    } else if (n >= 4) {
      move<4>(at, p), move<4>(at + n - 4, p + n - 4);
    } else if (n > 0) {
      at[0] = p[0];
      at[n / 2] = p[n / 2];
      at[n - 1] = p[n - 1];
    }
    return at + n;
  }
  template <std::size_t N>
  static void move(char* to, const char* from) {
    std::array<char, N> word;
    std::memcpy(word.data(), from, N);
    std::memcpy(to, word.data(), N);
  }

  template <class It>
  void assign(It first, It last) {
    text_.clear();
    ends_.clear();
    for (; first != last; ++first) {
      text_.append(std::string_view(*first));
      ends_.push_back(text_.size());
    }
    history_.fresh(size());
  }

  std::string text_;
  std::vector<std::size_t> ends_;  // where each line ends in text_
  LogHistory history_;
};

}  // namespace qq
