// Slot 12, the item shop: four offers drawn from the item table, bought with incense for dreams.
// The page keeps its own count of the incense and writes it back when the player leaves.
#include <array>
#include <string>

#include "game/pages/incense_shop.h"

namespace qq {

namespace {

constexpr std::array<const char*, 4> kOffers = {"item", "item2", "item3", "item4"};

class ItemShopPage : public IncenseShop {
 public:
  explicit ItemShopPage(MainGame& g) : IncenseShop(g, "shop_item") {}

  void open() override {
    IncenseShop::open();
    // Id 0 is the free dream and is never sold. A table without anything else leaves the shop
    // empty rather than drawing from nothing.
    const int n = static_cast<int>(gd_.tables().items.size());
    stocked_ = n >= 2;
    if (!stocked_) {
      for (const char* offer : kOffers) screen.get(offer).visible = false;
      screen.get("txt").text = "铺中暂无可兑换的宝物";
      return;
    }
    for (std::size_t i = 0; i < kOffers.size(); ++i) {
      offers_[i] = gd_.random(1, n);
      const ItemEntry& item = entry(offers_[i]);
      screen.get(kOffers[i]).text = item.ItemName + "  香火" + std::to_string(item.ItemCost);
    }
  }

  void buy(ui::Control& c) override {
    if (!stocked_ || c.field < 0 || c.field >= static_cast<int>(kOffers.size())) return;
    const auto slot = static_cast<std::size_t>(c.field);
    const ItemEntry& item = entry(offers_[slot]);
    // The first press on an offer shows what it does and costs; a second press buys it.
    if (chosen_ != c.field) return choose(c.field, item);
    if (!pay(item.ItemCost)) {
      screen.get("txt").text = "没有足够的香火兑换这个关键词";
      return;
    }
    screen.get("txt").text = item.ItemTxt;
    gd_.AddItem(offers_[slot]);
    screen.get(kOffers[slot]).visible = false;
    choose(-1, item);
  }

 private:
  void choose(int offer, const ItemEntry& item) {
    for (std::size_t i = 0; i < kOffers.size(); ++i)
      screen.get(kOffers[i]).style = static_cast<int>(i) == offer ? "seal" : "";
    chosen_ = offer;
    if (offer < 0) return;
    screen.get("txt").text = item.ItemName + "：" + item.ItemTxt + "\n兑换需香火 " +
                             std::to_string(item.ItemCost) + "，再点一次即可兑换。";
  }

  const ItemEntry& entry(int id) const { return *gd_.tables().item(id); }

  std::array<int, 4> offers_{};
  int chosen_ = -1;  // the offer shown, which the next press on it buys
  bool stocked_ = false;
};

}  // namespace

QQ_REGISTER_PAGE(Slot::ItemShop, ItemShopPage);

}  // namespace qq
