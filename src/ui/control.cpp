#include "ui/control.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace qq::ui {

Screen& Screen::operator=(const Screen& o) {
  if (this == &o) return *this;
  const std::size_t common = std::min(controls.size(), o.controls.size());
  std::copy_n(o.controls.begin(), common, controls.begin());
  if (controls.size() > o.controls.size())
    controls.erase(controls.begin() + static_cast<std::ptrdiff_t>(o.controls.size()),
                   controls.end());
  else
    controls.insert(controls.end(), o.controls.begin() + static_cast<std::ptrdiff_t>(common),
                    o.controls.end());
  alpha = o.alpha;
  visible = o.visible;
  if (places_ != o.places_) places_ = o.places_;
  if (!animations_.empty() || !o.animations_.empty()) animations_ = o.animations_;
  return *this;
}

void Screen::indexNames() {
  // The table counts in 16 bits; a screen of more controls than that is searched.
  if (controls.size() >= 0x8000) return places_.reset();
  auto places = std::make_shared<Places>();
  Places& p = *places;
  p.count = controls.size();
  // At most half full, so that a probe ends soon at an empty slot.
  std::size_t size = 4;
  while (size < 2 * controls.size()) size *= 2;
  p.slots.assign(size, 0);
  p.shift = 64 - std::countr_zero(size);
  std::vector<std::uint16_t> nameOf(controls.size());
  for (std::size_t c = 0; c < controls.size(); ++c) {
    const Word& name = controls[c].name;
    std::size_t i = p.home(name.key());
    while (p.slots[i] != 0 && p.names[p.slots[i] - 1u].name != name) i = p.next(i);
    if (p.slots[i] == 0) {
      p.names.push_back({name, name.key()});
      p.slots[i] = static_cast<std::uint16_t>(p.names.size());
    }
    nameOf[c] = static_cast<std::uint16_t>(p.slots[i] - 1u);
    ++p.names[nameOf[c]].count;
  }
  std::uint32_t first = 0;
  for (Places::Name& e : p.names) {
    e.first = first;
    first += e.count;
    e.count = 0;
  }
  p.at.resize(controls.size());
  for (std::size_t c = 0; c < controls.size(); ++c) {
    Places::Name& e = p.names[nameOf[c]];
    p.at[e.first + e.count++] = static_cast<std::uint32_t>(c);
  }
  places_ = std::move(places);
}

const Control* Screen::findElsewhere(std::string_view name, std::uint64_t key, int n) const {
  if (!places_ || controls.size() < places_->count) return search(name, key, 0, n);
  const Places::Name* e = places_->of(name, key);
  const int noted = e ? static_cast<int>(e->count) : 0;
  if (n >= noted) return search(name, key, places_->count, n - noted);
  const Control& c = controls[places_->at[e->first + static_cast<std::uint32_t>(n)]];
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

void Screen::missing(std::string_view name) {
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
  // The places noted are noted anew: a page that moves a control this way keeps finding its
  // controls without a search. Every screen of a layout loses the same rows from the same
  // controls, so what is left of them is noted once and kept with the layout's places.
  const std::shared_ptr<const Places> before = places_;
  const bool asNoted = before && before->holds(controls);
  std::vector<Word> added;
  if (asNoted) added.reserve(controls.size() - before->count);
  if (asNoted)
    for (std::size_t i = before->count; i < controls.size(); ++i) added.push_back(controls[i].name);
  if (std::erase_if(controls, [&](const Control& c) { return c.name.starts_with(prefix); }) == 0 ||
      !before)
    return;
  if (asNoted)
    for (const Places::Less& l : before->less)
      if (l.prefix == prefix && l.added == added) {
        places_ = l.left;
        return;
      }
  indexNames();
  // A few ways of losing rows are kept: a page that rebuilds rows of a changing count is not.
  constexpr std::size_t kMostKept = 4;
  if (asNoted && places_ && before->less.size() < kMostKept)
    before->less.push_back({prefix, std::move(added), places_});
}

bool Screen::Places::holds(const std::vector<Control>& controls) const {
  if (controls.size() < count) return false;
  for (const Name& e : names)
    for (std::uint32_t k = 0; k < e.count; ++k)
      if (controls[at[e.first + k]].name != e.name) return false;
  return true;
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
  // Most screens at most ticks play nothing.
  if (animations_.empty()) return;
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
