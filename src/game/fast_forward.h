// Fast-forward: auto mode at twice or four times its pace, or as fast as the machine runs, until
// one of the happenings the player ticked. The pace and the ticks last for the run, as auto mode
// does; a replay learns them from the inputs (InputPace).
#pragma once

#include <array>
#include <cstdint>

namespace qq {

class GameData;

enum class Pace : int {
  Normal = 0,  // the one-second auto mode
  Double = 1,
  Quadruple = 2,
  Instant = 3,  // one tick of the clock a step; the window runs ticks as fast as it can
};
inline constexpr int kPaces = 4;

// What can end a fast-forward, as bits of FastForward::stopOn.
enum class Happening : int {
  HeadDies,  // the head of the clan died
  Succession,
  Worship,
  RebellionOffer,
  War,
  MoneyBelowZero,  // the money went from zero or more to below zero
};
inline constexpr int kHappenings = 6;

constexpr std::uint32_t bitOf(Happening h) {
  return std::uint32_t{1} << static_cast<int>(h);
}

// The length of one tick of the window's clock: the step of instant play.
inline constexpr double kTick = 1.0 / 60;

struct FastForward {
  Pace pace = Pace::Normal;
  // Ticked happenings; a worship year comes every fourth year, so it starts unticked.
  std::uint32_t stopOn = bitOf(Happening::HeadDies) | bitOf(Happening::Succession) |
                         bitOf(Happening::RebellionOffer) | bitOf(Happening::War) |
                         bitOf(Happening::MoneyBelowZero);
  // Happenings the rules reported since the last look, and what the last look saw of the head and
  // the money.
  std::uint32_t seen = 0;
  int head = -1;
  bool inDebt = false;

  bool fast() const { return pace != Pace::Normal; }
  // Seconds an auto-mode step stays on screen.
  double step() const;
};

// Whether a fast-forward must end now: a ticked happening was reported, the head watched at the
// last look has died, or the money fell below zero since then. Every look forgets what it saw, so
// each happening ends one fast-forward at most.
bool fastForwardEnds(GameData& gd);

// Starts watching from the state as it is: what happened before the fast-forward began does not
// end it.
void watchFrom(GameData& gd);

}  // namespace qq
