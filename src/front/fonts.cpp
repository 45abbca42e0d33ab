#include "front/fonts.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_SIZES_H
#include <hb.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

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

// A font file mapped once, with one face of it for all the shapers and one harfbuzz face over it:
// shaping tables read once, not once a size (a few megabytes each for a Chinese face). SDL_ttf's
// faces of every size read from the mapping too, instead of seeking and reading the file for each
// glyph they load (half the time of making a glyph). Each hinted glyph leaves its pages in the
// mapping: releasePages gives them back.
struct Fonts::File {
  const FT_Byte* data = nullptr;
  std::size_t size = 0;
  FT_Face face = nullptr;
  hb_face_t* shaping = nullptr;

  ~File() {
    if (shaping) hb_face_destroy(shaping);
    if (face) FT_Done_Face(face);
    if (data) munmap(const_cast<FT_Byte*>(data), size);
  }
};

// A size of a file, shaping as harfbuzz shapes over SDL_ttf's face: glyphs found by FreeType's
// character map, advances as FreeType's hinting gives them, rounded as harfbuzz rounds them, and
// the rest (the layout tables) harfbuzz's own. Each glyph's advance is asked once: with hinting
// it means loading the glyph.
struct Fonts::Shaper {
  File* file = nullptr;
  FT_Size size = nullptr;
  hb_font_t* parent = nullptr;
  hb_font_t* font = nullptr;
  std::unordered_map<hb_codepoint_t, hb_position_t> advances;

  ~Shaper() {
    if (font) hb_font_destroy(font);
    if (parent) hb_font_destroy(parent);
    if (size) FT_Done_Size(size);
  }

  hb_position_t advance(hb_codepoint_t glyph) {
    if (auto it = advances.find(glyph); it != advances.end()) return it->second;
    FT_Activate_Size(size);
    FT_Fixed v = 0;
    FT_Get_Advance(file->face, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL, &v);
    // 16.16 to 26.6 through a float, as harfbuzz converts it.
    return advances[glyph] = static_cast<hb_position_t>(static_cast<float>(v) + (1 << 9)) >> 10;
  }
};

namespace {

hb_bool_t nominalGlyph(hb_font_t*, void* data, hb_codepoint_t unicode, hb_codepoint_t* glyph,
                       void*) {
  const FT_UInt g = FT_Get_Char_Index(static_cast<Fonts::Shaper*>(data)->file->face, unicode);
  if (g == 0) return false;
  *glyph = g;
  return true;
}

hb_position_t glyphAdvance(hb_font_t*, void* data, hb_codepoint_t glyph, void*) {
  return static_cast<Fonts::Shaper*>(data)->advance(glyph);
}

void glyphAdvances(hb_font_t*, void* data, unsigned count, const hb_codepoint_t* glyphs,
                   unsigned glyphStride, hb_position_t* advances, unsigned advanceStride, void*) {
  auto* shaper = static_cast<Fonts::Shaper*>(data);
  for (unsigned i = 0; i < count; ++i) {
    *advances = shaper->advance(*glyphs);
    glyphs = reinterpret_cast<const hb_codepoint_t*>(reinterpret_cast<const char*>(glyphs) +
                                                     glyphStride);
    advances = reinterpret_cast<hb_position_t*>(reinterpret_cast<char*>(advances) + advanceStride);
  }
}

hb_font_funcs_t* shaperFuncs() {
  static hb_font_funcs_t* funcs = [] {
    hb_font_funcs_t* f = hb_font_funcs_create();
    hb_font_funcs_set_nominal_glyph_func(f, nominalGlyph, nullptr, nullptr);
    hb_font_funcs_set_glyph_h_advance_func(f, glyphAdvance, nullptr, nullptr);
    hb_font_funcs_set_glyph_h_advances_func(f, glyphAdvances, nullptr, nullptr);
    hb_font_funcs_make_immutable(f);
    return f;
  }();
  return funcs;
}

// The character map SDL_ttf chooses: a full Unicode one, else the basic plane's.
void chooseCharmap(FT_Face face) {
  for (int i = 0; i < face->num_charmaps; ++i) {
    const FT_CharMap m = face->charmaps[i];
    if (m->platform_id == 3 && m->encoding_id == 10) {
      FT_Set_Charmap(face, m);
      return;
    }
  }
  for (int i = 0; i < face->num_charmaps; ++i) {
    const FT_CharMap m = face->charmaps[i];
    if ((m->platform_id == 3 && (m->encoding_id == 1 || m->encoding_id == 0)) ||
        (m->platform_id == 2 && m->encoding_id == 1) || m->platform_id == 0) {
      FT_Set_Charmap(face, m);
      return;
    }
  }
}

}  // namespace

Fonts::Fonts(FontChoice choice) : choice_(std::move(choice)) {}

Fonts::~Fonts() {
  for (auto& [key, font] : open_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  shapers_.clear();
  files_.clear();
  if (library_) FT_Done_FreeType(library_);
}

TTF_Font* Fonts::get(int px, bool bold) {
  px = std::clamp(px, 6, 400);
  const auto key = std::make_pair(px, bold);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  const FontFace& face = bold ? choice_.bold : choice_.regular;
  const File* file = mapped(face);
  TTF_Font* font =
      file ? TTF_OpenFontIndexRW(SDL_RWFromConstMem(file->data, static_cast<int>(file->size)), 1,
                                 px, face.index)
           : TTF_OpenFontIndex(face.file.c_str(), px, face.index);
  if (font != nullptr && bold && !choice_.realBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  open_[key] = font;
  return font;
}

hb_font_t* Fonts::shaper(int px, bool bold) {
  px = std::clamp(px, 6, 400);
  const auto key = std::make_pair(px, bold);
  auto it = shapers_.find(key);
  if (it == shapers_.end()) it = shapers_.emplace(key, openShaper(px, bold)).first;
  return it->second ? it->second->font : nullptr;
}

Fonts::File* Fonts::mapped(const FontFace& which) {
  std::unique_ptr<File>& file = files_[which.file + "|" + std::to_string(which.index)];
  if (file) return file->data ? file.get() : nullptr;
  file = std::make_unique<File>();
  const int fd = open(which.file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < (1ll << 31)) {
    void* p = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (p != MAP_FAILED) {
      file->data = static_cast<const FT_Byte*>(p);
      file->size = static_cast<std::size_t>(st.st_size);
    }
  }
  close(fd);
  return file->data ? file.get() : nullptr;
}

void Fonts::releasePages() {
  // The mapping is of the file and never written: its pages are read again from the page cache
  // when next wanted.
  for (auto& [name, file] : files_) {
    if (file->data) madvise(const_cast<FT_Byte*>(file->data), file->size, MADV_DONTNEED);
  }
}

std::unique_ptr<Fonts::Shaper> Fonts::openShaper(int px, bool bold) {
  if (!library_ && FT_Init_FreeType(&library_) != 0) return nullptr;
  const FontFace& which = bold ? choice_.bold : choice_.regular;
  File* file = mapped(which);
  if (!file) return nullptr;
  if (!file->face) {
    if (FT_New_Memory_Face(library_, file->data, static_cast<FT_Long>(file->size), which.index,
                           &file->face) != 0) {
      file->face = nullptr;
      return nullptr;
    }
    chooseCharmap(file->face);
    hb_blob_t* blob =
        hb_blob_create(reinterpret_cast<const char*>(file->data), static_cast<unsigned>(file->size),
                       HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    file->shaping = hb_face_create(blob, static_cast<unsigned>(which.index));
    hb_blob_destroy(blob);
  }
  if (!file->face) return nullptr;
  if (!FT_IS_SCALABLE(file->face)) return nullptr;
  auto s = std::make_unique<Shaper>();
  s->file = file;
  if (FT_New_Size(file->face, &s->size) != 0) {
    s->size = nullptr;
    return nullptr;
  }
  FT_Activate_Size(s->size);
  if (FT_Set_Char_Size(file->face, 0, px * 64, 0, 0) != 0) return nullptr;
  // The scale harfbuzz gives a font made over a FreeType face of this size.
  const FT_Size_Metrics& m = file->face->size->metrics;
  const auto upem = static_cast<std::uint64_t>(file->face->units_per_EM);
  s->parent = hb_font_create(file->shaping);
  hb_font_set_scale(
      s->parent,
      static_cast<int>((static_cast<std::uint64_t>(m.x_scale) * upem + (1u << 15)) >> 16),
      static_cast<int>((static_cast<std::uint64_t>(m.y_scale) * upem + (1u << 15)) >> 16));
  s->font = hb_font_create_sub_font(s->parent);
  hb_font_set_funcs(s->font, shaperFuncs(), s.get(), nullptr);
  return s;
}

}  // namespace qq::front
