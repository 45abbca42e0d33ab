// The portrait tables shared by the game and the picture generator: which part images exist, how
// many of each, and the two palettes the portrait tints with. The generator draws exactly what
// these tables promise, so a face the game draws always finds its images.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "game/limits.h"
#include "game/terms.h"

namespace qq::face {

inline constexpr int kParts = 9;

// Face-array order; also the folder names under sprite/<sex>/<stage>/.
inline constexpr std::array<std::string_view, kParts> kPartNames = {
    "b_hair", "clothe", "ear", "eye", "eyebrow", "f_hair", "face", "mouth", "sp"};

enum Part : int { BHair, Clothe, Ear, Eye, Eyebrow, FHair, FaceShape, Mouth, Sp };

// Only the youth stage splits eyes and mouths by looks type.
inline constexpr bool splitByLooks(Stage stage, int part) {
  return stage == Stage::Youth && (part == Eye || part == Mouth);
}

// The stage a portrait shows at an age: a child until grown, youth until middle age, middle age
// until old. A face is drawn again whenever a birthday changes it.
inline constexpr Stage stageAt(int age) {
  return age < kGrownAge    ? Stage::Child
         : age < kMiddleAge ? Stage::Youth
         : age < kOldAge    ? Stage::MiddleAge
                            : Stage::Old;
}

// The looks type a portrait shows: good from looks 50 up.
inline constexpr Looks looksOf(int look) {
  return look < 50 ? Looks::Bad : Looks::Good;
}

// Back-to-front order in which the portrait widget stacks the nine layers: the back hair behind
// everything, the ears tucked behind the face outline, the collar over the neck, the fringe over
// the brows, and the accessory (hat, pin, beard, earring) on top.
inline constexpr std::array<Part, kParts> kStackOrder = {BHair, Ear,     FaceShape, Clothe, Mouth,
                                                         Eye,   Eyebrow, FHair,     Sp};

// Every part image is drawn in place on one canvas of this size, so the layers share an origin.
inline constexpr int kPortraitW = 240;
inline constexpr int kPortraitH = 300;

using Row = std::array<int, kParts>;

// Highest image number of each part for one sex and stage. Youth has a row per looks type.
struct StageRows {
  Row child, youth_good, youth_bad, middleage, oldman;
};

inline constexpr StageRows kMan = {
    {11, 1, 1, 13, 21, 7, 3, 16, 4}, {5, 2, 1, 5, 9, 5, 4, 5, 2}, {5, 2, 1, 5, 9, 5, 4, 6, 2},
    {3, 1, 1, 5, 7, 4, 3, 6, 1},     {3, 1, 1, 3, 5, 3, 2, 5, 2},
};

inline constexpr StageRows kWoman = {
    {10, 1, 1, 13, 21, 8, 3, 16, 7}, {3, 4, 1, 4, 8, 13, 5, 7, 10}, {3, 4, 1, 4, 8, 13, 5, 6, 10},
    {2, 2, 1, 5, 7, 3, 3, 4, 2},     {3, 3, 1, 4, 5, 3, 3, 5, 2},
};

// The row for a sex, a stage and (in youth) a looks type.
inline constexpr const Row& row(Sex sex, Stage stage, Looks looks) {
  const StageRows& r = sex == Sex::Man ? kMan : kWoman;
  switch (stage) {
    case Stage::Child:
      return r.child;
    case Stage::MiddleAge:
      return r.middleage;
    case Stage::Old:
      return r.oldman;
    case Stage::Youth:
      break;
  }
  return looks == Looks::Good ? r.youth_good : r.youth_bad;
}

// A face array drawn for one stage may be shown in another whose folder holds fewer images (a
// spouse of fifty with a middle-age face, looks thresholds that differ at exactly fifty). The
// generator therefore draws every folder up to the largest number any row of that sex uses for
// the part, and the portrait never asks for more than that.
inline constexpr int coverMax(Sex sex, int part) {
  const StageRows& r = sex == Sex::Man ? kMan : kWoman;
  int m = 0;
  for (const Row* x : {&r.child, &r.youth_good, &r.youth_bad, &r.middleage, &r.oldman})
    m = (*x)[part] > m ? (*x)[part] : m;
  return m;
}

struct Rgb {
  std::uint8_t r, g, b;
};

// Hair colour by face[9]: X11 black, antique white, gray, crimson, cyan, dark orchid, green yellow.
inline constexpr std::array<Rgb, 7> kHairPalette = {
    Rgb{0x00, 0x00, 0x00}, Rgb{0xFA, 0xEB, 0xD7}, Rgb{0xBE, 0xBE, 0xBE}, Rgb{0xDC, 0x14, 0x3C},
    Rgb{0x00, 0xFF, 0xFF}, Rgb{0x99, 0x32, 0xCC}, Rgb{0xAD, 0xFF, 0x2F}};

// The colour the hair layers are multiplied by. Before old age it is the palette colour (the
// layers are drawn dark, so it shows as a sheen). Old hair greys whatever the colour was: a grey
// as light as the colour, from iron grey for black hair to white for the light tints, with a
// tenth of the colour left in it.
inline constexpr Rgb hairTint(Rgb palette, bool old) {
  if (!old) return palette;
  const int luma = (palette.r * 30 + palette.g * 59 + palette.b * 11) / 100;
  const int grey = 150 + luma * 2 / 5;
  auto mix = [grey](std::uint8_t c) { return static_cast<std::uint8_t>((grey * 9 + c) / 10); };
  return Rgb{mix(palette.r), mix(palette.g), mix(palette.b)};
}

// Clothes colour by the clan's Family_cloth_color: azure, dark slate blue, cornflower blue, dark
// olive green, coral, indian red, web gray.
inline constexpr std::array<Rgb, 7> kClothPalette = {
    Rgb{0xF0, 0xFF, 0xFF}, Rgb{0x48, 0x3D, 0x8B}, Rgb{0x64, 0x95, 0xED}, Rgb{0x55, 0x6B, 0x2F},
    Rgb{0xFF, 0x7F, 0x50}, Rgb{0xCD, 0x5C, 0x5C}, Rgb{0x80, 0x80, 0x80}};

// Number of clan emblems under sprite/jh/ (1..kEmblems).
inline constexpr int kEmblems = 12;

}  // namespace qq::face
