// The portrait widget: nine picture controls stacked in one rectangle of a screen, showing a
// person's face array for the person's current age and looks, with hair and clothes tinted.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "game/face_table.h"
#include "game/game_data.h"
#include "ui/control.h"

namespace qq {

class Face {
 public:
  // Adds the nine layers to `screen` at the given rectangle; their names are prefix + part name.
  Face(ui::Screen& screen, const std::string& prefix, float x, float y, float w, float h);
  // The same, filling the rectangle of the layout's control named `area`.
  Face(ui::Screen& screen, const std::string& prefix, const std::string& area)
      : Face(screen, prefix, screen.get(area).x, screen.get(area).y, screen.get(area).w,
             screen.get(area).h) {}

  void changeFace(const GameData& gd, int id);
  void setVisible(bool visible);

 private:
  // The layer of a part. Its place in the screen is kept from the last look-up and checked by
  // name, so a page that moves controls after the portrait was added still finds its layers.
  ui::Control& layer(int part) {
    const auto at = static_cast<std::size_t>(part);
    if (places_[at] >= screen_.controls.size() || screen_.controls[places_[at]].name != names_[at])
      findLayer(at);
    return screen_.controls[places_[at]];
  }
  void findLayer(std::size_t at);

  ui::Screen& screen_;
  std::array<ui::Word, face::kParts> names_;
  std::array<std::size_t, face::kParts> places_{};
};

}  // namespace qq
