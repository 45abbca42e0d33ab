// The colours of the game's skin, each defined once. Layouts and rich text name them ("color":
// "ink", [color=seal]), the layout loader and the rich text parser resolve the names, and pages and
// the front end use the constants.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "ui/control.h"

namespace qq::ui::palette {

inline constexpr Color kInk{0x2B, 0x21, 0x18, 0xFF};      // text
inline constexpr Color kMuted{0x7A, 0x6A, 0x55, 0xFF};    // secondary text, frames
inline constexpr Color kSeal{0xA8, 0x32, 0x2D, 0xFF};     // the seal red: marks, failures, heads
inline constexpr Color kPaper{0xF3, 0xEA, 0xD6, 0xFF};    // the page behind everything
inline constexpr Color kPanel{0xEC, 0xDF, 0xC3, 0xFF};    // a panel drawn without its picture
inline constexpr Color kCard{0xF8, 0xF0, 0xDE, 0xFF};     // a card, or a field that stands out
inline constexpr Color kBlue{0x2F, 0x5A, 0x8C, 0xFF};     // the blessed, and a new head's year
inline constexpr Color kGold{0xB8, 0x86, 0x0B, 0xFF};     // children of destiny in the register
inline constexpr Color kBlack{0x00, 0x00, 0x00, 0xFF};    // rows of plain persons in the lists
inline constexpr Color kAsh{0x8A, 0x7F, 0x70, 0xFF};      // the dead, and the departed's names
inline constexpr Color kAshPale{0xB5, 0xA6, 0x96, 0xFF};  // the departed, a seal button disabled
inline constexpr Color kSky{0x3A, 0x6E, 0xA5, 0xFF};      // a second kinship between two persons
inline constexpr Color kStress{0xB2, 0x22, 0x22, 0xFF};   // what the guide's talk stresses

struct Named {
  std::string_view name;
  Color color;
};

// The names a layout or rich text may give (rich text keeps its own opacity). A thinned or veiled
// colour has a name of its own, so that no layout spells an alpha either.
inline constexpr std::array<Named, 18> kNamed = {{
    {"ink", kInk},
    {"ink_soft", {0x5A, 0x4A, 0x38, 0xFF}},  // a quoted line under the main text
    {"muted", kMuted},
    {"seal", kSeal},
    {"seal_bar", {0xA8, 0x32, 0x2D, 0xB0}},  // a bar drawn in seal red, the paper showing through
    {"blue", kBlue},
    {"gold", kGold},
    {"ash", kAsh},
    {"ash_pale", kAshPale},
    {"sky", kSky},
    {"stress", kStress},
    {"rule", {0x7A, 0x6A, 0x55, 0x80}},      // a thin rule under a heading
    {"row_rule", {0xC9, 0xB9, 0x9A, 0xFF}},  // the rule between the rows of a book
    {"card", kCard},
    {"veil", {0x1E, 0x18, 0x12, 0x66}},         // the page dimmed behind a talk or a message
    {"veil_deep", {0x1E, 0x18, 0x12, 0x99}},    // the page dimmed behind a card or a menu
    {"veil_moment", {0x1E, 0x18, 0x12, 0xAA}},  // the page dimmed behind a death's card
    {"night", {0x1E, 0x18, 0x12, 0xFF}},        // the cover drawn over a page change
}};

inline constexpr std::optional<Color> byName(std::string_view name) {
  for (const Named& n : kNamed)
    if (n.name == name) return n.color;
  return std::nullopt;
}

}  // namespace qq::ui::palette
