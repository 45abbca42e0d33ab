// Slot 22, the renown shop: 1000 renown of each kind for 200 incense, once per kind and visit. The
// page keeps its own count of the incense and writes it back when the player leaves.
#include <string>

#include "game/shell.h"
#include "game/xianghuo.h"

namespace qq {

namespace {

constexpr std::int64_t kRenownPrice = 200;
constexpr std::int64_t kRenownBought = 1000;

class RenownShop : public Page {
 public:
  explicit RenownShop(MainGame& g) : Page(g, "buy2") {}

  void open() override {
    Page::open();
    honor_ = gd_.FamilyData.honor;
    xianghuo_.show(honor_);
  }

  // The renown bought is already in the record; only the incense waits for the way out.
  void back() override {
    gd_.FamilyData.honor = honor_;
    shell_.save();
    shell_.audio().playSE_fx("zhi2");
    shell_.TurnTO(10);
  }

  void op(std::string_view behaviour, ui::Control& c) override {
    if (behaviour != "item" || c.field < 0 || c.field > 3) return;
    if (honor_ < kRenownPrice) {
      screen.get("txt").text = "没有足够的香火，为家族换取这个声望值";
      return;
    }
    honor_ -= kRenownPrice;
    xianghuo_.show(honor_);
    shell_.audio().playSE_ui("BookOpen");
    gd_.FamilyData.renown[static_cast<std::size_t>(c.field)] += kRenownBought;
    c.visible = false;
  }

 private:
  Xianghuo xianghuo_{screen};
  std::int64_t honor_ = 0;
};

}  // namespace

QQ_REGISTER_PAGE(22, RenownShop);

}  // namespace qq
