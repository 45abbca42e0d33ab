#include "game/face_widget.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace qq {

namespace {

ui::Color tint(const face::Rgb& c) {
  return {c.r, c.g, c.b, 255};
}

// The folder of every part image, "sprite/<sex>/<stage>/<part>/" and, where the stage splits the
// part by looks, "<looks>/" after it: a portrait is shown at every turn of a walk, so the paths
// are put together once rather than formatted for each layer.
class Folders {
 public:
  Folders() {
    for (Sex sex : allOf<Sex>())
      for (Stage stage : allOf<Stage>())
        for (int part = 0; part < face::kParts; ++part)
          for (Looks looks : allOf<Looks>()) {
            std::string f = "sprite/";
            f.append(toText(sex)).append("/").append(toText(stage)).append("/");
            f.append(face::kPartNames[static_cast<std::size_t>(part)]).append("/");
            if (face::splitByLooks(stage, part)) f.append(toText(looks)).append("/");
            folders_[index(sex, stage, part, looks)] = std::move(f);
          }
  }
  const std::string& of(Sex sex, Stage stage, int part, Looks looks) const {
    return folders_[index(sex, stage, part, looks)];
  }

 private:
  static std::size_t index(Sex sex, Stage stage, int part, Looks looks) {
    const std::size_t sexStage =
        static_cast<std::size_t>(sex) * kStages + static_cast<std::size_t>(stage);
    return (sexStage * face::kParts + static_cast<std::size_t>(part)) * kLooks +
           static_cast<std::size_t>(looks);
  }
  static constexpr std::size_t kSexes = allOf<Sex>().size();
  static constexpr std::size_t kStages = allOf<Stage>().size();
  static constexpr std::size_t kLooks = allOf<Looks>().size();
  std::array<std::string, kSexes * kStages * face::kParts * kLooks> folders_;
};

const Folders& folders() {
  static const Folders f;
  return f;
}

}  // namespace

Face::Face(ui::Screen& screen, std::string prefix, float x, float y, float w, float h)
    : screen_(screen), prefix_(std::move(prefix)) {
  for (int part : face::kStackOrder) {
    places_[static_cast<std::size_t>(part)] = screen_.controls.size();
    ui::Control& c = screen_.controls.emplace_back();
    c.name.reserve(prefix_.size() + face::kPartNames[static_cast<std::size_t>(part)].size());
    c.name.append(prefix_).append(face::kPartNames[static_cast<std::size_t>(part)]);
    c.kind = ui::Kind::Picture;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
  }
}

ui::Control& Face::layer(int part) {
  const std::string_view name = face::kPartNames[static_cast<std::size_t>(part)];
  std::size_t& place = places_[static_cast<std::size_t>(part)];
  const auto named = [&](const std::string& n) {
    return n.size() == prefix_.size() + name.size() && n.starts_with(prefix_) && n.ends_with(name);
  };
  if (place >= screen_.controls.size() || !named(screen_.controls[place].name))
    place = screen_.indexOf(prefix_ + std::string(name));
  return screen_.controls[place];
}

void Face::changeFace(const GameData& gd, int id) {
  const Person& p = gd.npc(id);
  const Stage stage = face::stageAt(p.age);
  const Looks looks = face::looksOf(p.look);
  const auto hair =
      face::hairTint(face::kHairPalette[static_cast<std::size_t>(std::clamp(p.face[9], 0, 6))],
                     stage == Stage::Old);
  const auto cloth = face::kClothPalette[static_cast<std::size_t>(
      std::clamp(gd.FamilyData.Family_cloth_color, 0, 6))];
  for (int part = 0; part < face::kParts; ++part) {
    // The generator covers every number a face of this sex can hold in any stage; a number beyond
    // even that (an edited save) shows the last image rather than nothing.
    const int n =
        std::clamp(p.face[static_cast<std::size_t>(part)], 1, face::coverMax(p.sex, part));
    ui::Control& c = layer(part);
    char digits[12];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    c.picture = folders().of(p.sex, stage, part, looks);
    c.picture.append(digits, end).append(".png");
    if (part == face::BHair || part == face::FHair)
      c.color = tint(hair);
    else if (part == face::Clothe)
      c.color = tint(cloth);
    else
      c.color = {};
  }
}

void Face::setVisible(bool visible) {
  for (int part = 0; part < face::kParts; ++part) layer(part).visible = visible;
}

}  // namespace qq
