// The floating notice: a line that rises and fades over the page, then goes by itself. It holds
// no pause, and keeps moving while a talk or a message box pauses the game.
#include "game/shell.h"

namespace qq {
namespace {

constexpr double kMoveSeconds = 4.0;
constexpr float kRise = 80;  // how far the line drifts up while it shows

class NoticeOverlay : public Overlay {
 public:
  explicit NoticeOverlay(MainGame& g) : Overlay(g, "danmu", false) {
    ui::Control& text = screen.get("danmuText");
    ui::Control& back = screen.get("danmuBack");
    text.x = 364;
    text.y = static_cast<float>(gd_.random(100, 300));
    // The card behind the line keeps it readable over any page, and travels with it. It ends
    // short of the column the year's pages keep on the right, so it never covers their captions.
    back.x = text.x;
    back.y = text.y - (back.h - text.h) / 2;
  }

  void start(const std::string& showtxt) override {
    screen.get("danmuText").text = showtxt;
    ui::Animation move;
    move.name = "move";
    move.duration = kMoveSeconds;
    move.pausable = false;
    move.apply = [this](double t) {
      for (ui::Control& c : screen.controls) {
        c.dy = -kRise * static_cast<float>(t);
        // Full strength for the first three quarters, then fading out.
        c.alpha = t < 0.75 ? 1.0f : static_cast<float>((1.0 - t) / 0.25);
      }
    };
    move.onEnd = [this] { close(); };
    screen.play(std::move(move));
    shell_.audio().playSE_fx("effect2");
  }
};

}  // namespace

QQ_REGISTER_OVERLAY(Slot::Notice, NoticeOverlay);

}  // namespace qq
