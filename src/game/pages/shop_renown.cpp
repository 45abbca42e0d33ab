// Slot 22, the renown shop: 1000 renown of each kind for 200 incense, once per kind and visit. The
// page keeps its own count of the incense and writes it back when the player leaves.
#include <string>

#include "game/pages/incense_shop.h"

namespace qq {

namespace {

constexpr std::int64_t kRenownPrice = 200;
constexpr std::int64_t kRenownBought = 1000;

class RenownShopPage : public IncenseShop {
 public:
  explicit RenownShopPage(MainGame& g) : IncenseShop(g, "shop_renown") {}

  // The renown bought goes into the record at once; only the incense waits for the way out.
  void buy(ui::Control& c) override {
    if (c.field < 0 || c.field > 3) return;
    if (!pay(kRenownPrice)) {
      screen.get("txt").text = "没有足够的香火，为家族换取这个声望值";
      return;
    }
    gd_.FamilyData.renown[static_cast<std::size_t>(c.field)] += kRenownBought;
    c.visible = false;
  }
};

}  // namespace

QQ_REGISTER_PAGE(Slot::RenownShop, RenownShopPage);

}  // namespace qq
