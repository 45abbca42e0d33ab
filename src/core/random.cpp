#include "core/random.h"

#include <chrono>
#include <random>

namespace qq {

namespace {

std::uint32_t twist(std::uint32_t upper, std::uint32_t lower, std::uint32_t far) {
  const std::uint32_t y = (upper & 0x80000000u) | (lower & 0x7fffffffu);
  return far ^ (y >> 1) ^ ((0u - (y & 1u)) & 0x9908b0dfu);
}

}  // namespace

void Mt19937::refill() {
  std::size_t k = 0;
  for (; k < kWords - kShift; ++k) x_[k] = twist(x_[k], x_[k + 1], x_[k + kShift]);
  for (; k < kWords - 1; ++k) x_[k] = twist(x_[k], x_[k + 1], x_[k + kShift - kWords]);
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
