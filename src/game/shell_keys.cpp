// The keyboard: Esc and Space/Enter stand for the buttons a player would click.
#include <algorithm>
#include <array>
#include <string_view>

#include "game/shell.h"

namespace qq {

namespace {

// Slots with no game behind them: the agreement and its text, the opening story and the title.
constexpr std::array<Slot, 4> kNoMenu = {Slot::Agreement, Slot::AgreementText, Slot::Opening,
                                         Slot::Title};

std::string_view behaviourOf(const ui::Control& c) {
  return c.behaviour.empty() ? std::string_view(c.name) : std::string_view(c.behaviour);
}

// The first control of `o` with one of these behaviours that takes a press now.
template <std::size_t N>
ui::Control* pressable(const MainGame& shell, ScreenObject* o,
                       const std::array<std::string_view, N>& behaviours) {
  if (!o) return nullptr;
  for (ui::Control& c : o->screen.controls) {
    if (!c.visible || !shell.accepts(*o, c)) continue;
    if (std::find(behaviours.begin(), behaviours.end(), behaviourOf(c)) != behaviours.end())
      return &c;
  }
  return nullptr;
}

}  // namespace

void MainGame::openMenu() {
  if (menu_ || fading_ || (!lower_ && !upper_)) return;
  if (std::find(kNoMenu.begin(), kNoMenu.end(), slot_) != kNoMenu.end()) return;
  addOverlay(Slot::Menu);
}

void MainGame::key(Key k) {
  if (fading_) return;
  // Recorded as the key itself: what it opens, closes or presses follows from it again.
  gd_.logInput({InputKey, static_cast<std::int64_t>(k)});
  ++keyDepth_;
  step([&] { keyAction(k); });
  --keyDepth_;
}

void MainGame::keyAction(Key k) {
  // The topmost overlay that holds the pause answers first; without one, the page.
  Overlay* top = const_cast<Overlay*>(topPausing());
  if (k == Key::Escape) {
    if (top && top == menu_) return top->close();
    if (top && top == talk_) {
      if (ui::Control* c = pressable(*this, top, std::array<std::string_view, 1>{"talkSkip"}))
        return press(*top, *c);
      return;
    }
    if (top) {
      if (ui::Control* c = pressable(*this, top, std::array<std::string_view, 2>{"msgBT", "back"}))
        press(*top, *c);
      return;
    }
    return openMenu();
  }
  if (top) {
    if (ui::Control* c = pressable(*this, top, std::array<std::string_view, 2>{"talkBT", "msgBT"}))
      press(*top, *c);
    return;
  }
  Page* page = upper_ ? upper_.get() : lower_.get();
  static constexpr std::array<std::string_view, 3> kNext = {"next", "gonext", "gonext2"};
  if (ui::Control* c = pressable(*this, page, kNext)) press(*page, *c);
}

}  // namespace qq
