// A list of plain numbers that keeps up to N of them in place and goes to the heap only beyond:
// a log of many short entries (the inputs: a press is five numbers, a clock step three) then costs
// one allocation per growth of the log, not one per entry. It reads like a std::vector of T.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace qq {

template <class T, std::size_t N>
class InlineVector {
  static_assert(std::is_trivially_copyable_v<T>, "the elements are copied as they are");

 public:
  using value_type = T;
  using size_type = std::size_t;
  using iterator = T*;
  using const_iterator = const T*;

  InlineVector() = default;
  InlineVector(const InlineVector&) = default;
  InlineVector& operator=(const InlineVector&) = default;
  // A list moved from is left empty, as a std::vector is, so that it can be used again.
  InlineVector(InlineVector&& o) noexcept
      : small_(o.small_), heap_(std::move(o.heap_)), size_(std::exchange(o.size_, 0)) {}
  InlineVector& operator=(InlineVector&& o) noexcept {
    small_ = o.small_;
    heap_ = std::move(o.heap_);
    size_ = std::exchange(o.size_, 0);
    return *this;
  }
  InlineVector(std::initializer_list<T> v) : InlineVector(v.begin(), v.end()) {}
  template <class It>
  InlineVector(It first, It last) : size_(static_cast<std::uint32_t>(std::distance(first, last))) {
    if (size_ <= N)
      std::copy(first, last, small_.begin());
    else
      heap_.assign(first, last);
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T* data() { return size_ > N ? heap_.data() : small_.data(); }
  const T* data() const { return size_ > N ? heap_.data() : small_.data(); }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T& front() { return data()[0]; }
  const T& front() const { return data()[0]; }
  T& back() { return data()[size_ - 1]; }
  const T& back() const { return data()[size_ - 1]; }

  // Beyond N every element lives on the heap, the first N copied there once.
  void push_back(T v) {
    if (size_ < N) {
      small_[size_] = v;
    } else {
      if (size_ == N) heap_.assign(small_.begin(), small_.end());
      heap_.push_back(v);
    }
    ++size_;
  }
  T& emplace_back() {
    push_back(T{});
    return back();
  }
  void clear() {
    size_ = 0;
    heap_.clear();
  }
  void reserve(std::size_t n) {
    if (n > N) heap_.reserve(n);
  }

  friend bool operator==(const InlineVector& a, const InlineVector& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  std::array<T, N> small_{};
  std::vector<T> heap_;  // every element, once there are more than N
  std::uint32_t size_ = 0;
};

}  // namespace qq
