// The question asked before a step that cannot be undone: a yes button named for the step and
// 取消. It holds the pause; Esc is 取消.
#include "game/shell.h"

namespace qq {
namespace {

class Confirm : public Overlay {
 public:
  explicit Confirm(MainGame& g) : Overlay(g, "confirm", true) {
    answer("confirmYes", Click::Soft, [this] { reply(true); });
    answer("back", Click::Soft, [this] { reply(false); });
    needs({"confirmText"});
  }

  void start(const std::string& text) override { screen.get("confirmText").text = text; }

 private:
  void reply(bool yes) {
    close();
    shell_.answer(yes);
  }
};

}  // namespace

QQ_REGISTER_OVERLAY(Slot::Question, Confirm);

}  // namespace qq
