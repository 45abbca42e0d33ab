// The game's one source of chance. Seeded once (entropy and clock in the game, a fixed seed in the
// simulator and the tests) and never reseeded per draw, so quick runs of draws stay independent.
// Each clan gets a seed of its own when it is founded; the seed and the count of numbers drawn
// since are enough to bring the same stream back after a restart, which exact replays rely on.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qq {

// The 32-bit Mersenne Twister (MT19937): seeded and stepped exactly as the standard library's
// std::mt19937, so a seed gives the same numbers it always gave. The library's engine keeps each
// word of its state in 64 bits and takes most of a draw's time; this one keeps 32 and refills its
// state without a branch per word.
class Mt19937 {
 public:
  static constexpr std::size_t kWords = 624;

  void seed(std::uint32_t s) {
    x_[0] = s;
    for (std::size_t i = 1; i < kWords; ++i)
      x_[i] = 1812433253u * (x_[i - 1] ^ (x_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
    next_ = kWords;
  }

  std::uint32_t operator()() {
    if (next_ >= kWords) refill();
    std::uint32_t z = x_[next_++];
    z ^= z >> 11;
    z ^= (z << 7) & 0x9d2c5680u;
    z ^= (z << 15) & 0xefc60000u;
    return z ^ (z >> 18);
  }

  void discard(std::uint64_t n) {
    while (n > kWords - next_) {
      n -= kWords - next_;
      refill();
    }
    next_ += static_cast<std::size_t>(n);
  }

 private:
  static constexpr std::size_t kShift = 397;

  // Once in 624 draws: kept out of line so that a draw stays small enough to inline.
  void refill();

  std::array<std::uint32_t, kWords> x_{};
  std::size_t next_ = kWords;
};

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
    return engine_();
  }

  // Starts the stream of `seed` from its beginning.
  void reseed(std::uint64_t seed) {
    seed_ = seed;
    draws_ = 0;
    engine_.seed(static_cast<std::uint32_t>(seed ^ (seed >> 32)));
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
    Mt19937 e = engine_;
    const std::uint64_t hi = e();
    return hi << 32 | e();
  }

 private:
  Mt19937 engine_;
  std::uint64_t seed_ = 0;
  std::uint64_t draws_ = 0;
};

}  // namespace qq
