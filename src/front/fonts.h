// The game's typeface, found through fontconfig: LXGW WenKai with its real bold file, or Noto Serif
// CJK SC as the fallback. Fonts are opened lazily per pixel size and kept open for the run.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

struct _TTF_Font;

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

 private:
  FontChoice choice_;
  std::map<std::pair<int, bool>, _TTF_Font*> open_;
};

}  // namespace qq::front
