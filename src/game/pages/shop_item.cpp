// Slot 12, the item shop: four offers drawn from the item table, bought with incense for dreams.
// The page keeps its own count of the incense and writes it back when the player leaves.
#include <array>
#include <string>

#include "game/shell.h"
#include "game/xianghuo.h"

namespace qq {

namespace {

constexpr std::array<const char*, 4> kOffers = {"item", "item2", "item3", "item4"};

class ItemShop : public Page {
 public:
  explicit ItemShop(MainGame& g) : Page(g, "buy") {}

  void open() override {
    Page::open();
    honor_ = gd_.FamilyData.honor;
    xianghuo_.show(honor_);
    // Id 0 is the free dream and is never sold.
    const int n = static_cast<int>(gd_.tables().items.size());
    for (std::size_t i = 0; i < kOffers.size(); ++i) {
      offers_[i] = gd_.random(1, n);
      const ItemEntry& item = entry(offers_[i]);
      screen.get(kOffers[i]).text = item.ItemName + "  香火" + std::to_string(item.ItemCost);
    }
  }

  void back() override {
    gd_.FamilyData.honor = honor_;
    shell_.save();
    shell_.audio().playSE_fx("zhi2");
    shell_.TurnTO(10);
  }

  void op(std::string_view behaviour, ui::Control& c) override {
    if (behaviour != "item" || c.field < 0 || c.field >= static_cast<int>(kOffers.size())) return;
    const auto slot = static_cast<std::size_t>(c.field);
    const ItemEntry& item = entry(offers_[slot]);
    if (honor_ < item.ItemCost) {
      screen.get("txt").text = "没有足够的香火兑换这个关键词";
      return;
    }
    honor_ -= item.ItemCost;
    xianghuo_.show(honor_);
    screen.get("txt").text = item.ItemTxt;
    shell_.audio().playSE_ui("BookOpen");
    gd_.AddItem(offers_[slot]);
    screen.get(kOffers[slot]).visible = false;
  }

 private:
  const ItemEntry& entry(int id) const { return *gd_.tables().item(id); }

  Xianghuo xianghuo_{screen};
  std::int64_t honor_ = 0;
  std::array<int, 4> offers_{};
};

}  // namespace

QQ_REGISTER_PAGE(12, ItemShop);

}  // namespace qq
