#include "ui/layout.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "ui/palette.h"

namespace qq::ui {

namespace {

using nlohmann::json;

struct LayoutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Layouts name their colours; the palette holds what the names mean.
Color parseColor(const std::string& s) {
  if (auto c = palette::byName(s)) return *c;
  throw LayoutError("colour \"" + s + "\" is not one of the palette's names");
}

Kind parseKind(const std::string& s) {
  static const std::pair<const char*, Kind> kinds[] = {{"button", Kind::Button},
                                                       {"toggle", Kind::Toggle},
                                                       {"image_button", Kind::ImageButton},
                                                       {"label", Kind::Label},
                                                       {"rich_label", Kind::RichLabel},
                                                       {"picture", Kind::Picture},
                                                       {"lines", Kind::Lines},
                                                       {"panel", Kind::Panel},
                                                       {"canvas", Kind::Canvas}};
  for (const auto& [name, k] : kinds)
    if (s == name) return k;
  throw LayoutError("unknown kind \"" + s + "\"");
}

Align parseAlign(const std::string& s) {
  if (s == "left") return Align::Left;
  if (s == "center") return Align::Center;
  if (s == "right") return Align::Right;
  throw LayoutError("unknown align \"" + s + "\"");
}

template <class T>
T member(const json& j, const char* key, T fallback) {
  auto it = j.find(key);
  if (it == j.end()) return fallback;
  try {
    return it->get<T>();
  } catch (const json::exception&) {
    throw LayoutError(std::string("member \"") + key + "\" has the wrong type");
  }
}

Control parseControl(const json& j) {
  if (!j.is_object()) throw LayoutError("a control is not an object");
  // Views, so that most members are passed over by their length alone.
  static constexpr std::string_view known[] = {
      "name",    "kind",  "x",         "y",        "w",       "h",        "text",
      "picture", "color", "visible",   "disabled", "pressed", "fontSize", "align",
      "bold",    "style", "behaviour", "field",    "points",  "lineWidth"};
  for (const auto& [key, value] : j.items())
    if (std::find(std::begin(known), std::end(known), key) == std::end(known))
      throw LayoutError("unknown member \"" + key + "\"");
  Control c;
  c.name = member<std::string>(j, "name", "");
  if (c.name.empty()) throw LayoutError("a control has no name");
  c.kind = parseKind(member<std::string>(j, "kind", "label"));
  c.x = member<float>(j, "x", 0);
  c.y = member<float>(j, "y", 0);
  c.w = member<float>(j, "w", 0);
  c.h = member<float>(j, "h", 0);
  c.text = member<std::string>(j, "text", "");
  c.picture = member<std::string>(j, "picture", "");
  if (j.contains("color")) c.color = parseColor(member<std::string>(j, "color", ""));
  c.visible = member<bool>(j, "visible", true);
  c.disabled = member<bool>(j, "disabled", false);
  c.pressed = member<bool>(j, "pressed", false);
  c.fontSize = member<int>(j, "fontSize", 24);
  c.align = parseAlign(member<std::string>(j, "align", "left"));
  c.bold = member<bool>(j, "bold", false);
  c.style = member<std::string>(j, "style", "");
  const bool button =
      c.kind == Kind::Button || c.kind == Kind::Toggle || c.kind == Kind::ImageButton;
  c.behaviour = member<std::string>(j, "behaviour", button ? c.name : "");
  c.field = member<int>(j, "field", 0);
  c.lineWidth = member<float>(j, "lineWidth", 2);
  if (auto it = j.find("points"); it != j.end()) {
    if (!it->is_array()) throw LayoutError("\"points\" is not a list");
    for (const json& p : *it) {
      if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        throw LayoutError("a point is not [x, y]");
      c.points.push_back({p[0].get<float>(), p[1].get<float>()});
    }
  }
  return c;
}

Screen parseFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be opened");
  std::stringstream ss;
  ss << in.rdbuf();
  json doc;
  try {
    doc = json::parse(ss.str());
  } catch (const json::exception& e) {
    // A number too large for a double is an out_of_range, not a parse_error; both are a bad file.
    throw std::runtime_error(file.string() + ": " + e.what());
  }
  if (!doc.is_object() || !doc.contains("controls") || !doc["controls"].is_array())
    throw std::runtime_error(file.string() + ": no \"controls\" list");
  Screen s;
  std::size_t index = 0;
  for (const json& cj : doc["controls"]) {
    try {
      s.controls.push_back(parseControl(cj));
    } catch (const LayoutError& e) {
      std::string who = "control #" + std::to_string(index);
      if (cj.is_object() && cj.contains("name") && cj["name"].is_string())
        who += " \"" + cj["name"].get<std::string>() + "\"";
      throw std::runtime_error(file.string() + ": " + who + ": " + e.what());
    }
    ++index;
  }
  s.indexNames();
  return s;
}

}  // namespace

Layouts::Layouts(std::filesystem::path uiDir) : dir_(std::move(uiDir)) {}

Layouts::Template& Layouts::of(const std::string& page) {
  auto it = cache_.find(page);
  if (it == cache_.end()) it = cache_.emplace(page, parseFile(dir_ / (page + ".json"))).first;
  return it->second;
}

Layouts::Template::Template(Screen screen)
    : screen_(std::move(screen)),
      canvases_(std::any_of(screen_.controls.begin(), screen_.controls.end(),
                            [](const Control& c) { return c.kind == Kind::Canvas; })) {}

Screen Layouts::Template::make() {
  Screen s;
  if (!spare_.empty()) {
    s = std::move(spare_.back());
    spare_.pop_back();
  } else {
    // Pages add a portrait's nine layers and a few rows of their own once built; room for them
    // up front spares moving every control of the copy when they arrive.
    constexpr std::size_t kRoomToGrow = 16;
    s.controls.reserve(screen_.controls.size() + kRoomToGrow);
  }
  s = screen_;  // assigned over storage that fits, each text into the room of the last one
  return s;
}

void Layouts::Template::recycle(Screen&& screen) {
  // A page and the overlays of the same layout above it are the most alive at once.
  constexpr std::size_t kMostSpare = 4;
  if (spare_.size() >= kMostSpare) return;
  // What a canvas shows can be large, and the next screen starts without it. A control a page
  // added lets its canvas go when the next screen of this layout is made.
  if (canvases_)
    for (Control& c : screen.controls) c.canvas.reset();
  spare_.push_back(std::move(screen));
}

void Layouts::recycle(const std::string& page, Screen&& screen) {
  if (auto it = cache_.find(page); it != cache_.end()) it->second.recycle(std::move(screen));
}

}  // namespace qq::ui
