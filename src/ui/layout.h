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
#include <utility>
#include <vector>

#include "ui/control.h"

namespace qq::ui {

class Layouts {
 public:
  // One layout, parsed: the screens of that layout are made from it and given back to it. It lives
  // as long as the Layouts that read it, so a screen's owner may keep it instead of its name.
  class Template {
   public:
    explicit Template(Screen screen);
    // A fresh screen of this layout.
    Screen make();
    // Takes back a screen made from this template that nobody shows any more.
    void recycle(Screen&& screen);

   private:
    Screen screen_;
    // Whether the layout has a canvas control: only those are given what a canvas shows.
    bool canvases_ = false;
    std::vector<Screen> spare_;  // given back, ready to be made into a fresh screen again
  };

  explicit Layouts(std::filesystem::path uiDir);

  // The template of that name; throws std::runtime_error naming the file and the control when it
  // is missing or malformed.
  Template& of(const std::string& page);
  // A fresh screen from the template of that name, with the errors of `of`.
  Screen make(const std::string& page) { return of(page).make(); }
  // Takes back a screen made from `page` that nobody shows any more.
  void recycle(const std::string& page, Screen&& screen);

 private:
  std::filesystem::path dir_;
  // A layout's name is told from the others by its length and first letters, which a word's key
  // holds: mixed, that is a hash of a few instructions instead of one that reads every letter.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const {
      return static_cast<std::size_t>((Word::keyOf(s) * 0x9E3779B97F4A7C15u) >> 16);
    }
  };
  // Asked for every screen made, so by hash rather than by comparing names down a tree.
  std::unordered_map<std::string, Template, Hash, std::equal_to<>> cache_;
};

}  // namespace qq::ui
