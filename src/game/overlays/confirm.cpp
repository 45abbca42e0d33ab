// The question asked before a step that cannot be undone: a yes button named for the step and
// 取消. It holds the pause; Esc is 取消.
#include "game/shell.h"

namespace qq {
namespace {

class Confirm : public Overlay {
 public:
  explicit Confirm(MainGame& g) : Overlay(g, "confirm", true) {}

  void start(const std::string& text) override { screen.get("confirmText").text = text; }

  void op(std::string_view behaviour, ui::Control&) override {
    if (behaviour != "confirmYes" && behaviour != "back") return;
    close();
    shell_.answer(behaviour == "confirmYes");
  }
};

}  // namespace

QQ_REGISTER_OVERLAY(Slot::Question, Confirm);

}  // namespace qq
