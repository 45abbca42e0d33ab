#include "front/fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <memory>

namespace qq::front {
namespace {

struct Match {
  std::string family;  // every family name the matched font lists, "|"-separated
  FontFace face;
  int weight = 0;
};

std::optional<Match> matchPattern(const std::string& pattern) {
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (pat == nullptr) return std::nullopt;
  FcConfigSubstitute(nullptr, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(nullptr, pat, &result);
  FcPatternDestroy(pat);
  if (found == nullptr) return std::nullopt;
  std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> guard(found, FcPatternDestroy);
  Match m;
  FcChar8* s = nullptr;
  for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &s) == FcResultMatch; ++i) {
    m.family += reinterpret_cast<const char*>(s);
    m.family += '|';
  }
  if (FcPatternGetString(found, FC_FILE, 0, &s) != FcResultMatch) return std::nullopt;
  m.face.file = reinterpret_cast<const char*>(s);
  FcPatternGetInteger(found, FC_INDEX, 0, &m.face.index);
  FcPatternGetInteger(found, FC_WEIGHT, 0, &m.weight);
  return m;
}

}  // namespace

std::optional<FontChoice> findGameFont(std::string* err) {
  // Only the file names are wanted: fontconfig's configuration is released again at once.
  struct Session {
    ~Session() { FcFini(); }
  };
  if (FcInit() == FcFalse) {
    if (err) *err = "fontconfig could not be initialised";
    return std::nullopt;
  }
  const Session session;
  static constexpr std::array<const char*, 2> kFamilies = {"LXGW WenKai", "Noto Serif CJK SC"};
  for (const char* family : kFamilies) {
    const std::string want = std::string("|") + family + "|";
    auto regular = matchPattern(std::string(family) + ":weight=regular");
    if (!regular || ("|" + regular->family).find(want) == std::string::npos) continue;
    FontChoice choice{family, regular->face, regular->face, false};
    auto bold = matchPattern(std::string(family) + ":weight=bold");
    if (bold && ("|" + bold->family).find(want) != std::string::npos &&
        bold->weight >= FC_WEIGHT_BOLD && bold->face.file != regular->face.file) {
      choice.bold = bold->face;
      choice.realBold = true;
    }
    return choice;
  }
  if (err) {
    *err =
        "No Chinese font found. Install the LXGW WenKai font (Debian: fonts-lxgw-wenkai) or Noto "
        "Serif CJK (Debian: fonts-noto-cjk).";
  }
  return std::nullopt;
}

Fonts::Fonts(FontChoice choice) : choice_(std::move(choice)) {}

Fonts::~Fonts() {
  for (auto& [key, font] : open_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
}

TTF_Font* Fonts::get(int px, bool bold) {
  px = std::clamp(px, 6, 400);
  const auto key = std::make_pair(px, bold);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  const FontFace& face = bold ? choice_.bold : choice_.regular;
  TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), px, face.index);
  if (font != nullptr && bold && !choice_.realBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  open_[key] = font;
  return font;
}

}  // namespace qq::front
