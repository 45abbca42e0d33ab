#include "ui/control.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace qq::ui {

// The names of a screen's first `count` controls, each with its places in order, in a table
// open by key: a look-up reads one or two entries instead of every control.
struct Screen::Places {
  struct Name {
    Word name;
    std::vector<std::uint32_t> at;
  };
  std::size_t count = 0;
  std::vector<Name> names;
  std::vector<std::uint16_t> slots;  // 1 + the place in `names`, 0 for none; a power of two long
  int shift = 64;

  std::size_t home(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> shift);
  }
  // The entry of `name`, or nullptr.
  const Name* of(std::string_view name, std::uint64_t key) const {
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = home(key);; i = (i + 1) & mask) {
      if (slots[i] == 0) return nullptr;
      const Name& e = names[slots[i] - 1u];
      if (e.name.is(name, key)) return &e;
    }
  }
};

void Screen::indexNames() {
  auto places = std::make_shared<Places>();
  places->count = controls.size();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const Word& name = controls[i].name;
    auto it = std::find_if(places->names.begin(), places->names.end(),
                           [&](const Places::Name& e) { return e.name == name; });
    if (it == places->names.end()) it = places->names.insert(places->names.end(), {name, {}});
    it->at.push_back(static_cast<std::uint32_t>(i));
  }
  // At most half full, so that a probe ends soon at an empty slot.
  std::size_t size = 4;
  while (size < 2 * places->names.size()) size *= 2;
  places->slots.assign(size, 0);
  places->shift = 64 - std::countr_zero(size);
  for (std::size_t k = 0; k < places->names.size(); ++k) {
    std::size_t i = places->home(places->names[k].name.key());
    while (places->slots[i] != 0) i = (i + 1) & (size - 1);
    places->slots[i] = static_cast<std::uint16_t>(k + 1);
  }
  places_ = std::move(places);
}

Control* Screen::find(std::string_view name, int n) {
  return const_cast<Control*>(std::as_const(*this).find(name, n));
}

const Control* Screen::find(std::string_view name, int n) const {
  const std::uint64_t key = Word::keyOf(name);
  if (!places_ || controls.size() < places_->count) return search(name, key, 0, n);
  const Places::Name* e = places_->of(name, key);
  const std::size_t noted = e ? e->at.size() : 0;
  if (static_cast<std::size_t>(n) >= noted)
    return search(name, key, places_->count, n - static_cast<int>(noted));
  const Control& c = controls[e->at[static_cast<std::size_t>(n)]];
  return c.name == e->name ? &c : search(name, key, 0, n);
}

const Control* Screen::search(std::string_view name, std::uint64_t key, std::size_t from,
                              int n) const {
  // Most names differ from the one looked for in their length or first letters, which each word
  // keeps beside its text: those are passed without reading the text.
  for (std::size_t i = from; i < controls.size(); ++i)
    if (controls[i].name.is(name, key) && n-- == 0) return &controls[i];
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
  const std::uint64_t key = Word::keyOf(name);
  return static_cast<int>(std::count_if(controls.begin(), controls.end(),
                                        [&](const Control& c) { return c.name.is(name, key); }));
}

Control& Screen::add(Control c) {
  controls.push_back(std::move(c));
  return controls.back();
}

void Screen::removePrefix(const std::string& prefix) {
  if (std::erase_if(controls, [&](const Control& c) { return c.name.starts_with(prefix); }) > 0)
    places_.reset();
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
