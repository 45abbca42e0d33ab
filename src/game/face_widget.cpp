#include "game/face_widget.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qq {

namespace {

ui::Color tint(const face::Rgb& c) {
  return {c.r, c.g, c.b, 255};
}

// The most images a part's folder holds.
constexpr std::size_t mostImages() {
  int most = 0;
  for (Sex sex : allOf<Sex>())
    for (int part = 0; part < face::kParts; ++part)
      most = std::max(most, face::coverMax(sex, part));
  return static_cast<std::size_t>(most);
}

// The most images of each part's folder, by sex: asked at every layer of every portrait shown.
constexpr auto kCoverMax = [] {
  std::array<std::array<int, face::kParts>, allOf<Sex>().size()> most{};
  for (Sex sex : allOf<Sex>())
    for (int part = 0; part < face::kParts; ++part)
      most[static_cast<std::size_t>(sex)][static_cast<std::size_t>(part)] =
          face::coverMax(sex, part);
  return most;
}();

// The picture of every part image, "sprite/<sex>/<stage>/<part>/[<looks>/]<n>.png", the looks
// folder only where the stage splits the part by looks: a portrait is shown at every turn of a
// walk, so the paths are put together once, as words, rather than formatted for each layer.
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
            std::array<ui::Word, kMostImages>& of =
                pictures_[index(sex, stage, looks)][static_cast<std::size_t>(part)];
            for (int n = 1; n <= face::coverMax(sex, part); ++n)
              of[static_cast<std::size_t>(n - 1)] = f + std::to_string(n) + ".png";
          }
  }
  static constexpr std::size_t kMostImages = mostImages();
  // Image n of each part is [part][n - 1], n from 1 up to face::coverMax(sex, part).
  using Parts = std::array<std::array<ui::Word, kMostImages>, face::kParts>;
  const Parts& of(Sex sex, Stage stage, Looks looks) const {
    return pictures_[index(sex, stage, looks)];
  }

 private:
  static std::size_t index(Sex sex, Stage stage, Looks looks) {
    const std::size_t sexStage =
        static_cast<std::size_t>(sex) * kStages + static_cast<std::size_t>(stage);
    return sexStage * kLooks + static_cast<std::size_t>(looks);
  }
  static constexpr std::size_t kSexes = allOf<Sex>().size();
  static constexpr std::size_t kStages = allOf<Stage>().size();
  static constexpr std::size_t kLooks = allOf<Looks>().size();
  std::array<Parts, kSexes * kStages * kLooks> pictures_;
};

const Folders& folders() {
  static const Folders f;
  return f;
}

// The layers' names for a prefix: the pages that show a portrait are made at nearly every press,
// from a handful of prefixes, so each prefix's names are put together once.
const std::array<ui::Word, face::kParts>& layerNames(const std::string& prefix) {
  static thread_local std::vector<std::pair<std::string, std::array<ui::Word, face::kParts>>> made;
  for (const auto& [p, names] : made)
    if (p == prefix) return names;
  std::array<ui::Word, face::kParts> names;
  for (std::size_t at = 0; at < names.size(); ++at)
    names[at] = prefix + std::string(face::kPartNames[at]);
  return made.emplace_back(prefix, names).second;
}

}  // namespace

Face::Face(ui::Screen& screen, const std::string& prefix, float x, float y, float w, float h)
    : screen_(screen), names_(layerNames(prefix)) {
  for (int part : face::kStackOrder) {
    const auto at = static_cast<std::size_t>(part);
    places_[at] = screen_.controls.size();
    ui::Control& c = screen_.controls.emplace_back();
    c.name = names_[at];
    c.kind = ui::Kind::Picture;
    c.x = x;
    c.y = y;
    c.w = w;
    c.h = h;
  }
}

void Face::findLayer(std::size_t at) {
  places_[at] = screen_.indexOf(names_[at]);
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
  const Folders::Parts& pictures = folders().of(p.sex, stage, looks);
  const auto& most = kCoverMax[static_cast<std::size_t>(p.sex)];
  for (int part = 0; part < face::kParts; ++part) {
    const auto at = static_cast<std::size_t>(part);
    // The generator covers every number a face of this sex can hold in any stage; a number beyond
    // even that (an edited save) shows the last image rather than nothing.
    const int n = std::clamp(p.face[at], 1, most[at]);
    ui::Control& c = layer(part);
    c.picture = pictures[at][static_cast<std::size_t>(n - 1)];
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
