#include "core/random.h"

#include <chrono>

namespace qq {

std::uint64_t Random::freshSeed() {
  std::random_device dev;
  const auto ticks = static_cast<std::uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count());
  return (static_cast<std::uint64_t>(dev()) << 32 | dev()) ^ ticks;
}

}  // namespace qq
