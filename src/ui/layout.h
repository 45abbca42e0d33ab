// Layout templates: data/ui/<page>.json describes a screen's controls. Each template is parsed
// once and copied for every screen made from it, so a page change costs no parsing; a screen
// given back when its page goes lends its storage to the next screen of that layout, so a page
// change costs no allocation either.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/control.h"

namespace qq::ui {

class Layouts {
 public:
  explicit Layouts(std::filesystem::path uiDir);

  // A fresh screen from the template of that name; throws std::runtime_error naming the file and
  // the control when the template is missing or malformed.
  Screen make(const std::string& page);
  // Takes back a screen made from `page` that nobody shows any more.
  void recycle(const std::string& page, Screen&& screen);

 private:
  struct Template {
    Screen screen;
    std::vector<Screen> spare;  // given back, ready to be made into a fresh screen again
  };
  std::filesystem::path dir_;
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Asked at every page change, so by hash rather than by comparing names down a tree.
  std::unordered_map<std::string, Template, Hash, std::equal_to<>> cache_;
};

}  // namespace qq::ui
