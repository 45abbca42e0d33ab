// The agreement screen (slot 100), where the program begins: read the user agreement, decline and
// quit, or accept and go on to the opening screen. The agreement opens in the browser; where none
// can take it, the game shows it on a page of its own.
#include "game/shell.h"

namespace qq {
namespace {

// The bundled agreement page of the resource tree; the front end may point it elsewhere.
constexpr const char* kAgreement = "agreement.html";
// How long the desktop's opener may take to find out that no browser will have the page.
constexpr double kOpenerSeconds = 2.0;
constexpr const char* kHowToRead =
    "左侧每一条都可点开阅读；读完之后，请在下方选择“同意”或“不同意”。";

class AgreementPage : public Page {
 public:
  explicit AgreementPage(MainGame& g) : Page(g, "agreement") {
    answer("LinkButton", Click::None, [this] { read(); });
    answer("no", Click::None, [this] { shell_.platform().quit(); });
    answer("yes", Click::None, [this] { shell_.TurnTO(Slot::Opening); });
  }

 private:
  void read() {
    if (!shell_.platform().openURL(kAgreement)) return shell_.TurnTO(Slot::AgreementText);
    waits.after(kOpenerSeconds, [this] {
      if (shell_.platform().urlFailed()) shell_.TurnTO(Slot::AgreementText);
    });
  }
};

// Slot 102: the agreement's own words, a section at a time, with the same two answers.
class AgreementTextPage : public Page {
 public:
  explicit AgreementTextPage(MainGame& g) : Page(g, "agreement_text") {
    answerBack();
    answer("section", Click::Soft, [this](ui::Control& c) { show(c.field); });
    answer("no", Click::None, [this] { shell_.platform().quit(); });
    answer("yes", Click::None, [this] { shell_.TurnTO(Slot::Opening); });
    needs({"head", "body"});
  }

  void open() override {
    Page::open();
    const auto& sections = gd_.tables().texts.agreement;
    growSectionColumn("section", sections);
    if (sections.empty()) {
      screen.get("head").text = "用户协议";
      screen.get("body").text = "找不到协议全文。游戏不联网，存档只保存在这台电脑上。";
    } else {
      show(0);
    }
  }

  void back() override { shell_.TurnTO(Slot::Agreement); }

 private:
  void show(int index) {
    for (int i = 0; ui::Control* c = screen.find("section", i); ++i) c->pressed = c->field == index;
    const TextSection& s = gd_.tables().texts.agreement.at(static_cast<std::size_t>(index));
    screen.get("head").text = s.head;
    screen.get("body").text = index == 0 ? s.body + "\n\n" + kHowToRead : s.body;
  }
};

}  // namespace

QQ_REGISTER_PAGE(Slot::Agreement, AgreementPage);
QQ_REGISTER_PAGE(Slot::AgreementText, AgreementTextPage);

}  // namespace qq
