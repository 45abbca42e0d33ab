#include "core/random.h"

#include <chrono>
#include <cstring>
#include <random>

namespace qq {

namespace {

std::uint32_t twist(std::uint32_t upper, std::uint32_t lower, std::uint32_t far) {
  const std::uint32_t y = (upper & 0x80000000u) | (lower & 0x7fffffffu);
  return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908b0dfu);
}

// Four words of the state at once, in the vector registers every x86-64 and ARM64 machine has.
using Words4 = std::uint32_t __attribute__((vector_size(16)));

Words4 load4(const std::uint32_t* p) {
  Words4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Words [from, to) twisted four at a time, the last few one by one. Each word takes its own old
// value, its next word's old value and a word `far - k` words off that is either not yet twisted
// (the first stretch) or already twisted at least four words back (the second), so four
// neighbours read nothing that the same step writes.
void twistRun(std::uint32_t* x, std::size_t from, std::size_t to, std::ptrdiff_t far) {
  std::size_t k = from;
  for (; k + 4 <= to; k += 4) {
    const Words4 y = (load4(x + k) & 0x80000000u) | (load4(x + k + 1) & 0x7fffffffu);
    const Words4 v = load4(x + static_cast<std::ptrdiff_t>(k) + far) ^ (y >> 1) ^
                     ((Words4{} - (y & 1u)) & 0x9908b0dfu);
    std::memcpy(x + k, &v, sizeof v);
  }
  for (; k < to; ++k) x[k] = twist(x[k], x[k + 1], x[static_cast<std::ptrdiff_t>(k) + far]);
}

}  // namespace

void Mt19937::refill() {
  std::uint32_t* const x = x_.data();
  constexpr auto kFar = static_cast<std::ptrdiff_t>(kShift);
  constexpr auto kBack = static_cast<std::ptrdiff_t>(kShift) - static_cast<std::ptrdiff_t>(kWords);
  twistRun(x, 0, kWords - kShift, kFar);
  twistRun(x, kWords - kShift, kWords - 1, kBack);
  x_[kWords - 1] = twist(x_[kWords - 1], x_[0], x_[kShift - 1]);
  next_ = 0;
}

std::uint64_t Random::freshSeed() {
  std::random_device dev;
  const auto ticks =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return (static_cast<std::uint64_t>(dev()) << 32 | dev()) ^ ticks;
}

}  // namespace qq
