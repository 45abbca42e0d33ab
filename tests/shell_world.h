// The shell tests drive the shared headless game, saving nothing, with a few test pages in slots
// the game never uses; they press the controls of a given page or overlay.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/world.h"

namespace qq::test {

// Slots of the test pages.
inline constexpr Slot kPageA = static_cast<Slot>(900);
inline constexpr Slot kPageB = static_cast<Slot>(901);
inline constexpr Slot kStepperPage = static_cast<Slot>(902);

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
  ShellWorld() : world(7, realTables(), false) { Journal::get() = {}; }

  MainGame& shell() { return world.shell; }
  GameData& gd() { return world.gd; }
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

  World world;
};

}  // namespace qq::test
