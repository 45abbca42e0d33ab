// Slot 23, the tips: the game's rules told in plain words. The headings stand in a column on the
// left; the one chosen shows its text beside them.
#include <string>

#include "game/shell.h"

namespace qq {

namespace {

class TipsPage : public Page {
 public:
  explicit TipsPage(MainGame& g) : Page(g, "tips") {
    answerBack();
    answer("tip", Click::Soft, [this](ui::Control& c) { show(c.field); });
    needs({"body", "head"});
  }

  void open() override {
    Page::open();
    const auto& sections = gd_.tables().texts.tips;
    growSectionColumn("tip", sections);
    if (!sections.empty()) show(0);
  }

  void back() override { shell_.TurnTO(Slot::FamilyInfo); }

 private:
  void show(int index) {
    const auto& sections = gd_.tables().texts.tips;
    for (int i = 0; ui::Control* c = screen.find("tip", i); ++i) c->pressed = c->field == index;
    const TextSection& s = sections.at(static_cast<std::size_t>(index));
    screen.get("head").text = s.head;
    screen.get("body").text = s.body;
  }
};

}  // namespace

QQ_REGISTER_PAGE(Slot::Tips, TipsPage);

}  // namespace qq
