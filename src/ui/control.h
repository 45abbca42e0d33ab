// The screen model: what a page shows, as plain data. Pages change controls (text, visible,
// picture, colour, pressed); the front end draws them and turns clicks into presses; the driver
// dumps them. Nothing here knows of SDL.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "ui/word.h"

namespace qq::ui {

enum class Kind {
  Button,       // text button: press forwards its behaviour
  Toggle,       // text button that shows a pressed state
  ImageButton,  // picture button (back arrows)
  Label,        // plain text, wrapped inside its rectangle
  RichLabel,    // text with [b]..[/b] and [color=#RRGGBB or name]..[/color]
  Picture,      // an image from the resource tree, multiplied by `color`
  Lines,        // a polyline through `points`, drawn in `color`
  Panel,        // a skinned frame (paper, panel, card) behind other controls
  Canvas,       // many boxes and lines seen through a view the player drags and zooms
};

enum class Align { Left, Center, Right };

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool operator==(const Color&) const = default;
};

struct Point {
  float x = 0, y = 0;
};

class Canvas;

// What a pointer did over a canvas control, in the control's own pixels: a click, a drag by
// (dx, dy), or wheel steps (positive away from the player) at a point.
struct PointerInput {
  enum Kind { Click, Drag, Wheel } kind = Click;
  float x = 0, y = 0;
  float dx = 0, dy = 0;
  float steps = 0;
};

// What a control is besides its text, its points and its canvas: plain values, copied as one
// block. A member that is not a plain value belongs in Control itself.
struct ControlValues {
  Word name;  // found by name; several controls may share one (the N-th is picked)
  Kind kind = Kind::Label;
  float x = 0, y = 0, w = 0, h = 0;  // logical 1280x720 screen, y downward
  Word picture;                      // resource path, e.g. "sprite/event/chun.png"
  Color color;  // text colour for text kinds, tint for pictures, stroke for lines
  bool visible = true;
  bool disabled = false;
  bool pressed = false;
  int fontSize = 24;
  Align align = Align::Left;
  bool bold = false;
  Word style;      // skin: "panel", "card", "paper", "seal", "plain" ...
  Word behaviour;  // for buttons: which forwarding operation a press makes
  int field = 0;   // a button's whole-number field (num, id, npcid, checkid)
  float lineWidth = 2;
  float alpha = 1;       // animations fade through this
  float dx = 0, dy = 0;  // animations move through this
};
static_assert(std::is_trivially_copyable_v<ControlValues>);

struct Control : ControlValues {
  std::string text;
  std::vector<Point> points;
  std::shared_ptr<Canvas> canvas;  // what a canvas control shows, filled by its page

  Control() = default;
  Control(const Control&) = default;
  Control(Control&&) = default;
  Control& operator=(Control&&) = default;
  // A screen is made by assigning its layout's controls over the last screen's: most controls
  // have no points and no canvas on either side, and most texts are the layout's still, or empty.
  // Those are passed without a call.
  Control& operator=(const Control& o) {
    ControlValues::operator=(o);
    if (text != o.text) text = o.text;
    if (!points.empty() || !o.points.empty()) points = o.points;
    if (canvas || o.canvas) canvas = o.canvas;
    return *this;
  }

  bool clickable() const {
    return visible && !disabled &&
           (kind == Kind::Button || kind == Kind::Toggle || kind == Kind::ImageButton ||
            kind == Kind::Canvas);
  }
};

// A named animation: runs for `duration` seconds, reports progress 0..1 to `apply` each tick and
// calls `onEnd` once when it finishes.
struct Animation {
  std::string name;
  double duration = 0;
  double elapsed = 0;
  bool pausable = true;  // stands still while the game is paused
  std::function<void(double)> apply;
  std::function<void()> onEnd;
};

// One screen object: a page or an overlay. Controls are kept in drawing order.
class Screen {
 public:
  // A control keeps the name it was added with; controls leave only through removePrefix.
  std::vector<Control> controls;
  float alpha = 1;  // the whole screen's opacity
  bool visible = true;

  Screen() = default;
  Screen(const Screen&) = default;
  Screen(Screen&&) = default;
  Screen& operator=(Screen&&) = default;
  // Screens are made by assigning their layout's screen over a screen of the same layout given
  // back: the controls are assigned one by one into the room of the last ones, and what the two
  // share already (the places noted, no animations) is left as it is.
  Screen& operator=(const Screen& o);

  // Notes where each name stands among the controls as they are now. This screen and every copy
  // of it then find those controls without a search, as long as they are there; controls added
  // later are searched for. Layouts do this for the templates that pages are made from.
  void indexNames();

  // The n-th control of that name, or nullptr. A name the page writes out is looked up in the
  // places noted right here, its key worked out as the program is built; the rest is a call.
  [[gnu::always_inline]] Control* find(std::string_view name, int n = 0) {
    return const_cast<Control*>(std::as_const(*this).find(name, n));
  }
  [[gnu::always_inline]] const Control* find(std::string_view name, int n = 0) const {
    const std::uint64_t key = Word::keyOf(name);
    if (places_ && controls.size() >= places_->count && n >= 0) {
      if (const Places::Name* e = places_->of(name, key);
          e && static_cast<std::uint32_t>(n) < e->count) {
        const Control& c = controls[places_->at[e->first + static_cast<std::uint32_t>(n)]];
        if (c.name == e->name) return &c;
      }
    }
    return findElsewhere(name, key, n);
  }
  // Like find, but the control must exist (a layout fault otherwise).
  [[gnu::always_inline]] Control& get(std::string_view name, int n = 0) {
    if (Control* c = find(name, n)) return *c;
    missing(name);
  }
  // Where get would find it in `controls`. A page that touches the same controls every turn keeps
  // these once its screen is built: they stay valid while no control is removed.
  [[gnu::always_inline]] std::size_t indexOf(std::string_view name, int n = 0) const {
    if (const Control* c = find(name, n)) return static_cast<std::size_t>(c - controls.data());
    missing(name);
  }
  int count(std::string_view name) const;
  Control& add(Control c);
  // Removes every control whose name starts with `prefix` (rows a page rebuilds). A screen that
  // noted its names notes those left anew.
  void removePrefix(const std::string& prefix);

  void play(Animation a);
  bool playing(const std::string& name) const;
  // Drops the animation of that name without running its onEnd.
  void stop(const std::string& name);
  // Advances the animations; ended ones are removed after their onEnd ran.
  void tick(double dt, bool paused);
  bool animating() const { return !animations_.empty(); }
  // Time until the earliest animation ends, or a negative number when none runs. While `paused`,
  // the pausable ones stand still and do not count.
  double nextEnd(bool paused = false) const;

 private:
  // The names of a screen's first `count` controls, each with its places in order, in a table
  // open by key: a look-up reads one or two entries instead of every control.
  struct Places {
    struct Name {
      Word name;
      std::uint64_t key = 0;    // the name's key, kept here to be compared without reading the word
      std::uint32_t first = 0;  // its places are at[first] to at[first + count - 1]
      std::uint32_t count = 0;
    };
    std::size_t count = 0;
    std::vector<Name> names;
    std::vector<std::uint32_t> at;
    std::vector<std::uint16_t> slots;  // 1 + the place in `names`, 0 for none; a power of two long
    int shift = 64;
    // The places of what is left when a screen of these controls, followed by those named
    // `added`, loses the controls of `prefix`: noted the first time one does. Screens are used by
    // one thread.
    struct Less {
      std::string prefix;
      std::vector<Word> added;
      std::shared_ptr<const Places> left;
    };
    mutable std::vector<Less> less;

    // Whether the controls noted are in their places, whatever follows them.
    bool holds(const std::vector<Control>& controls) const;
    std::size_t home(std::uint64_t key) const {
      return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15u) >> shift);
    }
    std::size_t next(std::size_t i) const { return (i + 1) & (slots.size() - 1); }
    // The entry of `name`, or nullptr.
    [[gnu::always_inline]] const Name* of(std::string_view name, std::uint64_t key) const {
      for (std::size_t i = home(key); slots[i] != 0; i = next(i)) {
        const Name& e = names[slots[i] - 1u];
        if (e.key == key && (name.size() <= Word::kKeyLetters || e.name.sameAfterKey(name)))
          return &e;
      }
      return nullptr;
    }
  };
  // The n-th control named `name` (whose key is `key`) where the places noted do not tell: among
  // the controls added since, or by a search when the screen changed under them.
  const Control* findElsewhere(std::string_view name, std::uint64_t key, int n) const;
  // The n-th control named `name` (whose key is `key`) from `from` on, or nullptr.
  const Control* search(std::string_view name, std::uint64_t key, std::size_t from, int n) const;
  [[noreturn]] static void missing(std::string_view name);

  std::shared_ptr<const Places> places_;  // nullptr: none noted
  std::vector<Animation> animations_;
};

}  // namespace qq::ui
