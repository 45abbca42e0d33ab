// The game's one source of chance. Seeded once (entropy and clock in the game, a fixed seed in the
// simulator and the tests) and never reseeded per draw, so quick runs of draws stay independent.
// Each clan gets a seed of its own when it is founded; the seed and the count of numbers drawn
// since are enough to bring the same stream back after a restart, which exact replays rely on.
#pragma once

#include <cstdint>
#include <random>

namespace qq {

class Random {
 public:
  explicit Random(std::uint64_t seed) { reseed(seed); }

  // A seed from the operating system's entropy mixed with the clock.
  static std::uint64_t freshSeed();

  // A whole number from lo up to hi - 1: lo plus a raw 32-bit draw modulo (hi - lo). hi must be
  // greater than lo.
  int random(int lo, int hi) {
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
    ++draws_;
    return static_cast<int>(lo + static_cast<std::int64_t>(engine_() % span));
  }

  std::uint32_t raw() {
    ++draws_;
    return static_cast<std::uint32_t>(engine_());
  }

  // Starts the stream of `seed` from its beginning.
  void reseed(std::uint64_t seed) {
    seed_ = seed;
    draws_ = 0;
    engine_.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
  }
  // The stream of `seed` with its first `draws` numbers already taken.
  void restore(std::uint64_t seed, std::uint64_t draws) {
    reseed(seed);
    engine_.discard(draws);
    draws_ = draws;
  }
  std::uint64_t seed() const { return seed_; }
  std::uint64_t draws() const { return draws_; }

  // 64 bits of the stream's next draws, leaving the stream where it is: a mark the same game
  // always gets and another game almost never does, taken without changing a single later draw.
  std::uint64_t peek64() const {
    std::mt19937 e = engine_;
    const std::uint64_t hi = e();
    return hi << 32 | e();
  }

 private:
  std::mt19937 engine_;
  std::uint64_t seed_ = 0;
  std::uint64_t draws_ = 0;
};

}  // namespace qq
