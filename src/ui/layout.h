// Layout templates: data/ui/<page>.json describes a screen's controls. Each template is parsed
// once and copied for every screen made from it, so a page change costs no parsing.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "ui/control.h"

namespace qq::ui {

class Layouts {
 public:
  explicit Layouts(std::filesystem::path uiDir);

  // A fresh screen from the template of that name; throws std::runtime_error naming the file and
  // the control when the template is missing or malformed.
  Screen make(const std::string& page);

 private:
  std::filesystem::path dir_;
  std::map<std::string, Screen> cache_;
};

}  // namespace qq::ui
