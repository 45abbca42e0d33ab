// The agreement screen (slot 100), where the program begins: read the user agreement, decline and
// quit, or accept and go on to the opening screen.
#include "game/shell.h"

namespace qq {
namespace {

// The bundled agreement page of the resource tree; the front end may point it elsewhere.
constexpr const char* kAgreement = "agreement.html";

class AgreementPage : public Page {
 public:
  explicit AgreementPage(MainGame& g) : Page(g, "agreement") {
    answer("LinkButton", Click::None, [this] { shell_.platform().openURL(kAgreement); });
    answer("no", Click::None, [this] { shell_.platform().quit(); });
    answer("yes", Click::None, [this] { shell_.TurnTO(Slot::Opening); });
  }
};

}  // namespace

QQ_REGISTER_PAGE(Slot::Agreement, AgreementPage);

}  // namespace qq
