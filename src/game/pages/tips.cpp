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
    // The column of headings grows from the one template row, so the tips can change in number
    // without touching the layout.
    const ui::Control row = screen.get("tip");
    screen.removePrefix("tip");
    const auto& sections = gd_.tables().texts.tips;
    for (std::size_t i = 0; i < sections.size(); ++i) {
      ui::Control c = row;
      c.y = row.y + static_cast<float>(i) * row.h;
      c.text = sections[i].head;
      c.field = static_cast<int>(i);
      screen.add(std::move(c));
    }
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
