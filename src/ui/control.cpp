#include "ui/control.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace qq::ui {

Control* Screen::find(std::string_view name, int n) {
  return const_cast<Control*>(std::as_const(*this).find(name, n));
}

const Control* Screen::find(std::string_view name, int n) const {
  // Most names differ from the one looked for in their length or their first letter: those are
  // passed without comparing the rest.
  const auto same = [name](const std::string& own) {
    return own.size() == name.size() &&
           (name.empty() ||
            (own[0] == name[0] && std::memcmp(own.data(), name.data(), name.size()) == 0));
  };
  for (const Control& c : controls)
    if (same(c.name.str()) && n-- == 0) return &c;
  return nullptr;
}

Control& Screen::get(std::string_view name, int n) {
  if (Control* c = find(name, n)) return *c;
  throw std::logic_error("no control named " + std::string(name));
}

std::size_t Screen::indexOf(std::string_view name, int n) const {
  if (const Control* c = find(name, n)) return static_cast<std::size_t>(c - controls.data());
  throw std::logic_error("no control named " + std::string(name));
}

int Screen::count(std::string_view name) const {
  return static_cast<int>(std::count_if(controls.begin(), controls.end(),
                                        [&](const Control& c) { return c.name == name; }));
}

Control& Screen::add(Control c) {
  controls.push_back(std::move(c));
  return controls.back();
}

void Screen::removePrefix(const std::string& prefix) {
  std::erase_if(controls, [&](const Control& c) { return c.name.starts_with(prefix); });
}

void Screen::play(Animation a) {
  std::erase_if(animations_, [&](const Animation& x) { return x.name == a.name; });
  if (a.apply) a.apply(0);
  animations_.push_back(std::move(a));
}

bool Screen::playing(const std::string& name) const {
  return std::any_of(animations_.begin(), animations_.end(),
                     [&](const Animation& a) { return a.name == name; });
}

void Screen::stop(const std::string& name) {
  std::erase_if(animations_, [&](const Animation& a) { return a.name == name; });
}

double Screen::nextEnd(bool paused) const {
  double best = -1;
  for (const Animation& a : animations_) {
    if (paused && a.pausable) continue;
    const double left = std::max(0.0, a.duration - a.elapsed);
    if (best < 0 || left < best) best = left;
  }
  return best;
}

void Screen::tick(double dt, bool paused) {
  // Work on a snapshot: an onEnd may start another animation or free this screen's owner state.
  std::vector<Animation> ended;
  for (Animation& a : animations_) {
    if (paused && a.pausable) continue;
    a.elapsed = std::min(a.duration, a.elapsed + dt);
    if (a.apply) a.apply(a.duration > 0 ? a.elapsed / a.duration : 1.0);
  }
  for (auto it = animations_.begin(); it != animations_.end();) {
    if (it->elapsed >= it->duration && !(paused && it->pausable)) {
      ended.push_back(std::move(*it));
      it = animations_.erase(it);
    } else {
      ++it;
    }
  }
  for (Animation& a : ended)
    if (a.onEnd) a.onEnd();
}

}  // namespace qq::ui
