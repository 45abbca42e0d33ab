// The game's typeface, found through fontconfig: LXGW WenKai with its real bold file, or Noto Serif
// CJK SC as the fallback. Fonts are opened lazily per pixel size and kept open for the run.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

struct _TTF_Font;
struct hb_font_t;
struct FT_LibraryRec_;

namespace qq::front {

struct FontFace {
  std::string file;
  int index = 0;  // face inside a collection (.ttc)
};

struct FontChoice {
  std::string family;
  FontFace regular;
  FontFace bold;
  bool realBold = false;  // false: the regular face is emboldened by the rasteriser
};

// Asks fontconfig for the preferred families in order. Fontconfig always answers with some font,
// so the matched family is checked; nullopt with `err` set when none of ours is installed.
std::optional<FontChoice> findGameFont(std::string* err);

class Fonts {
 public:
  explicit Fonts(FontChoice choice);
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The font at that pixel size (clamped to 6..400), or nullptr when the file cannot be opened.
  _TTF_Font* get(int px, bool bold);
  // A shaper of the same face at the same size that places glyphs where SDL_ttf's own shaping
  // places them (the same character map, hinted advances, scale and layout tables); it remembers
  // each glyph's advance. nullptr when the face cannot be opened.
  hb_font_t* shaper(int px, bool bold);

  // Gives back the pages of the font files that loading glyphs brought into memory; the files
  // are read again where they are next needed.
  void releasePages();

  struct File;
  struct Shaper;

 private:
  // The file of `face` mapped into memory; nullptr when it cannot be.
  File* mapped(const FontFace& face);
  std::unique_ptr<Shaper> openShaper(int px, bool bold);

  FontChoice choice_;
  std::map<std::pair<int, bool>, _TTF_Font*> open_;
  FT_LibraryRec_* library_ = nullptr;  // FreeType's, for the shapers' faces
  std::map<std::string, std::unique_ptr<File>> files_;
  std::map<std::pair<int, bool>, std::unique_ptr<Shaper>> shapers_;
};

}  // namespace qq::front
