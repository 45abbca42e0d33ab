// What the two incense shops share: the page's own count of the incense, taken when the shop
// opens, shown in the counter, and written back to the clan only on the way out.
#pragma once

#include <cstdint>

#include "game/shell.h"
#include "game/xianghuo.h"

namespace qq {

class IncenseShop : public Page {
 public:
  IncenseShop(MainGame& g, const std::string& layout) : Page(g, layout) {
    answerBack();
    answer("item", Click::Soft, [this](ui::Control& c) { buy(c); });
    needs({"txt"});
  }

  void open() override {
    Page::open();
    honor_ = gd_.FamilyData.honor;
    xianghuo_.show(honor_);
  }

  // The goods button pressed, its field the goods number.
  virtual void buy(ui::Control& c) = 0;

  void back() override {
    gd_.FamilyData.honor = honor_;
    shell_.save();
    shell_.audio().playSE_fx("zhi2");
    shell_.TurnTO(Slot::YearOpening);
  }

 protected:
  // Pays `price` from the page's count; false, paying nothing, when the count is short.
  bool pay(std::int64_t price) {
    if (honor_ < price) return false;
    honor_ -= price;
    xianghuo_.show(honor_);
    shell_.audio().playSE_ui("BookOpen");
    return true;
  }

 private:
  Xianghuo xianghuo_{screen};
  std::int64_t honor_ = 0;
};

}  // namespace qq
