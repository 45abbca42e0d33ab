#include "game/face_widget.h"

#include <fmt/format.h>

#include <algorithm>

#include "game/face_table.h"

namespace qq {

namespace {
ui::Color tint(const face::Rgb& c) {
  return {c.r, c.g, c.b, 255};
}
}  // namespace

Face::Face(ui::Screen& screen, std::string prefix, float x, float y, float w, float h)
    : screen_(screen), prefix_(std::move(prefix)) {
  for (int part : face::kStackOrder) {
    ui::Control c;
    c.name = prefix_ + std::string(face::kPartNames[static_cast<std::size_t>(part)]);
    c.kind = ui::Kind::Picture;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
    screen_.add(std::move(c));
  }
}

void Face::changeFace(const GameData& gd, int id) {
  const Person& p = gd.npc(id);
  const Stage stage = face::stageAt(p.age);
  const auto hair =
      face::hairTint(face::kHairPalette[static_cast<std::size_t>(std::clamp(p.face[9], 0, 6))],
                     stage == Stage::Old);
  const auto cloth = face::kClothPalette[static_cast<std::size_t>(
      std::clamp(gd.FamilyData.Family_cloth_color, 0, 6))];
  for (int part = 0; part < face::kParts; ++part) {
    const std::string_view partName = face::kPartNames[static_cast<std::size_t>(part)];
    // The generator covers every number a face of this sex can hold in any stage; a number beyond
    // even that (an edited save) shows the last image rather than nothing.
    const int n =
        std::clamp(p.face[static_cast<std::size_t>(part)], 1, face::coverMax(p.sex, part));
    ui::Control& c = screen_.get(prefix_ + std::string(partName));
    c.picture =
        face::splitByLooks(stage, part)
            ? fmt::format("sprite/{}/{}/{}/{}/{}.png", toText(p.sex), toText(stage), partName,
                          toText(face::looksOf(p.look)), n)
            : fmt::format("sprite/{}/{}/{}/{}.png", toText(p.sex), toText(stage), partName, n);
    if (part == face::BHair || part == face::FHair)
      c.color = tint(hair);
    else if (part == face::Clothe)
      c.color = tint(cloth);
    else
      c.color = {};
  }
}

void Face::setVisible(bool visible) {
  for (std::string_view part : face::kPartNames)
    screen_.get(prefix_ + std::string(part)).visible = visible;
}

}  // namespace qq
