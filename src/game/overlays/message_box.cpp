// The message box: one text until the player closes it. Its close button is handled by the shell,
// which closes the very box it belongs to, so several boxes open at once close one by one.
#include "game/shell.h"

namespace qq {
namespace {

class MessageBox : public Overlay {
 public:
  explicit MessageBox(MainGame& g) : Overlay(g, "msg", true) {
    shell_.setMsg(this);
    answer("msgBT", Click::Soft, [this] { close(); });
    needs({"msgText"});
  }

  void start(const std::string& text) override { screen.get("msgText").text = text; }
};

}  // namespace

QQ_REGISTER_OVERLAY(Slot::MessageBox, MessageBox);

}  // namespace qq
