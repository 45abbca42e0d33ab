// A headless game for the shell tests, with a few test pages in slots the game never uses.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/sim_session.h"

namespace qq::test {

inline sim::Assets& assets() {
  static sim::Assets a(QQ_RES_DIR);
  return a;
}

// Slots of the test pages.
inline constexpr int kPageA = 900;
inline constexpr int kPageB = 901;
inline constexpr int kStepperPage = 902;

// What the test pages did, reset by each fixture.
struct Journal {
  std::vector<std::string> events;
  std::vector<int> values;
  static Journal& get() {
    static Journal j;
    return j;
  }
};

class ShellWorld : public ::testing::Test {
 protected:
  ShellWorld() : session(assets(), 7, {}) { Journal::get() = {}; }

  MainGame& shell() { return session.shell; }
  GameData& gd() { return session.gd; }
  Page* page() {
    auto l = shell().layers();
    return l.upper ? l.upper : l.lower;
  }
  ui::Control& control(ScreenObject& on, const std::string& name) { return on.screen.get(name); }
  void press(ScreenObject& on, const std::string& name) {
    shell().press(on, on.screen.get(name));
    shell().advance(0);
  }
  // Runs every wait and animation that falls due within `seconds`.
  void run(double seconds) {
    double left = seconds;
    for (;;) {
      const double due = shell().nextDue();
      if (due < 0 || due > left) return shell().advance(left);
      shell().advance(due);
      left -= due;
    }
  }
  std::vector<std::string>& events() { return Journal::get().events; }

  sim::Session session;
};

}  // namespace qq::test
