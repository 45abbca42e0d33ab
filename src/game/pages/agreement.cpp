// The agreement screen (slot 100), where the program begins: read the user agreement, decline and
// quit, or accept and go on to the opening screen.
#include "game/shell.h"

namespace qq {
namespace {

// The bundled agreement page of the resource tree; the front end may point it elsewhere.
constexpr const char* kAgreement = "agreement.html";

class AgreementPage : public Page {
 public:
  explicit AgreementPage(MainGame& g) : Page(g, "agreement") {}

  void op(std::string_view behaviour, ui::Control&) override {
    if (behaviour == "LinkButton") return shell_.platform().openURL(kAgreement);
    if (behaviour == "no") return shell_.platform().quit();
    if (behaviour == "yes") shell_.TurnTO(Slot::Opening);
  }
};

}  // namespace

QQ_REGISTER_PAGE(Slot::Agreement, AgreementPage);

}  // namespace qq
