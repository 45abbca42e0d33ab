// The portrait widget: nine picture controls stacked in one rectangle of a screen, showing a
// person's face array for the person's current age and looks, with hair and clothes tinted.
#pragma once

#include <string>

#include "game/game_data.h"
#include "ui/control.h"

namespace qq {

class Face {
 public:
  // Adds the nine layers to `screen` at the given rectangle; their names are prefix + part name.
  Face(ui::Screen& screen, std::string prefix, float x, float y, float w, float h);
  // The same, filling the rectangle of the layout's control named `area`.
  Face(ui::Screen& screen, std::string prefix, const std::string& area)
      : Face(screen, std::move(prefix), screen.get(area).x, screen.get(area).y, screen.get(area).w,
             screen.get(area).h) {}

  void changeFace(const GameData& gd, int id);
  void setVisible(bool visible);

 private:
  ui::Screen& screen_;
  std::string prefix_;
};

}  // namespace qq
