// The incense shops and the two dream pages driven through the real shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/pages/dream_result.h"
#include "game/xianghuo.h"
#include "support/clan.h"

namespace qq::test {
namespace {

const char* const kOffers[] = {"item", "item2", "item3", "item4"};

int cost(Clan& h, int id) {
  // The lookup is dereferenced unchecked, so the id must be in the table; callers pass one that
  // offered() has found.
  return h.gd.tables().item(id)->ItemCost;
}

// The item offered on a button, found by its label.
int offered(Clan& h, const char* button) {
  const std::string& label = h.text(button);
  // The whole label is compared, name, spacing and price, so a wrong price fails the match as a
  // wrong name does. Key 0, the free dream, is not for sale and is passed over.
  for (const ItemEntry& e : h.gd.tables().items)
    if (e.key != "0" && label == e.ItemName + "  香火" + std::to_string(e.ItemCost))
      return std::stoi(e.key);
  // No item has this id, so a caller's check for at least 1 catches a label that matches nothing.
  return -1;
}

TEST(ItemShop, OffersFourItemsLabelledWithTheirPrice) {
  Clan h(11, Begin::Household);
  h.gd.FamilyData.honor = 321;
  h.open(Slot::ItemShop);
  EXPECT_EQ(h.text("value"), "321");
  for (const char* b : kOffers) {
    const int id = offered(h, b);
    EXPECT_GE(id, 1) << h.text(b);
  }
}

TEST(ItemShop, BuysAtExactlyTheCostAndWritesTheIncenseBackOnLeaving) {
  // The same seed offers the same items: a first shop tells the price of the first offer.
  Clan probe(5, Begin::Household);
  probe.open(Slot::ItemShop);
  const int item = offered(probe, "item");
  ASSERT_GE(item, 1);

  Clan h(5, Begin::Household);
  // The incense is set before the page opens because the shop takes its own count at that moment
  // and spends from it.
  h.gd.FamilyData.honor = cost(h, item);
  h.open(Slot::ItemShop);
  // The different amount of incense must not disturb the draw, or the price learnt from the probe
  // would belong to another item.
  ASSERT_EQ(offered(h, "item"), item);
  ASSERT_TRUE(h.press("item"));
  EXPECT_TRUE(h.shown("item")) << "a first press only shows the item";
  EXPECT_TRUE(h.gd.FamilyData.item.empty());
  EXPECT_EQ(h.text("value"), std::to_string(cost(h, item)));
  EXPECT_NE(h.text("txt").find(h.gd.tables().item(item)->ItemTxt), std::string::npos);
  EXPECT_NE(h.text("txt").find("香火 " + std::to_string(cost(h, item))), std::string::npos)
      << h.text("txt") << ": the price is told";
  EXPECT_EQ(h.get("item").style, "seal") << "the offer shown stands out";
  ASSERT_TRUE(h.press("item"));
  EXPECT_EQ(h.audio.lastUi, "BookOpen");
  EXPECT_FALSE(h.shown("item"));
  EXPECT_EQ(h.text("value"), "0");
  EXPECT_EQ(h.gd.FamilyData.item, (std::vector<int>{item}));
  EXPECT_EQ(h.text("txt"), h.gd.tables().item(item)->ItemTxt);
  EXPECT_EQ(h.gd.FamilyData.honor, cost(h, item));  // written back only on leaving
  ASSERT_TRUE(h.press("back"));
  EXPECT_EQ(h.gd.FamilyData.honor, 0);
  EXPECT_EQ(h.audio.lastFx, "zhi2");
  EXPECT_EQ(h.shell.slot(), Slot::YearOpening);
}

TEST(ItemShop, TooLittleIncenseOnlyShowsTheMessage) {
  Clan h(11, Begin::Household);
  h.gd.FamilyData.honor = 0;
  h.open(Slot::ItemShop);
  for (const char* b : kOffers) {
    ASSERT_TRUE(h.press(b));
    // The first press shows the offer and the second tries to buy it, which is where the message
    // comes from. The offer stays on its button.
    ASSERT_TRUE(h.press(b));
    EXPECT_EQ(h.text("txt"), "没有足够的香火兑换这个关键词");
    EXPECT_TRUE(h.shown(b));
  }
  EXPECT_TRUE(h.gd.FamilyData.item.empty());
}

TEST(ItemShop, TwoOffersOfOneItemCanBothBeBought) {
  // Seeds until the shop offers one item twice.
  for (std::uint64_t seed = 1; seed < 400; ++seed) {
    // Each seed needs a new clan, as the offers are drawn when the shop opens.
    Clan h(seed, Begin::Household);
    h.gd.FamilyData.honor = 5000;
    h.open(Slot::ItemShop);
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b) {
        const int id = offered(h, kOffers[a]);
        if (id != offered(h, kOffers[b])) continue;
        // A press on another offer shows that one instead: each is bought by its second press.
        ASSERT_TRUE(h.press(kOffers[a]));
        // Moving to the other offer drops the first selection, so nothing has been bought after
        // these two presses although both name the same item.
        ASSERT_TRUE(h.press(kOffers[b]));
        EXPECT_TRUE(h.gd.FamilyData.item.empty());
        ASSERT_TRUE(h.press(kOffers[b]));
        // Buying the second offer leaves none selected, so the first one needs its two presses
        // again.
        ASSERT_TRUE(h.press(kOffers[a]));
        ASSERT_TRUE(h.press(kOffers[a]));
        EXPECT_EQ(h.get(kOffers[a]).style, "") << "a bought offer is no longer the one shown";
        EXPECT_EQ(std::count(h.gd.FamilyData.item.begin(), h.gd.FamilyData.item.end(), id), 2);
        ASSERT_TRUE(h.press("back"));
        EXPECT_EQ(h.gd.FamilyData.honor, 5000 - 2 * cost(h, id));
        return;
      }
  }
  // Reached only if the search finds no pair, so the test cannot pass without having bought
  // anything.
  FAIL() << "no seed offered the same item twice";
}

TEST(ItemShop, ASmallTableOffersWhatThereIsAndNothingWhenThereIsNothing) {
  struct Case {
    std::size_t items;  // entries kept of the item table, id 0 (the free dream) first
    int offers;
  };
  // With two entries only item 1 can be sold, and it fills the four buttons because offers may
  // repeat. One entry is just the free dream, which leaves the shop as empty as no table at all.
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 4}}) {
    SCOPED_TRACE(c.items);
    Tables t = realTables();
    t.items.resize(c.items);
    Clan h(3, Begin::Household, Files::None, t);
    h.gd.FamilyData.honor = 5000;
    h.open(Slot::ItemShop);
    int shown = 0;
    for (const char* b : kOffers) {
      if (!h.shown(b)) continue;
      ++shown;
      EXPECT_EQ(offered(h, b), 1) << "the only item there is";
    }
    EXPECT_EQ(shown, c.offers);
    if (c.offers == 0) {
      EXPECT_EQ(h.text("txt"), "铺中暂无可兑换的宝物");
      // A press on a hidden button is refused, so an empty shop has nothing that could be bought.
      EXPECT_FALSE(h.press("item"));
    }
    ASSERT_TRUE(h.press("back"));
    EXPECT_EQ(h.gd.FamilyData.honor, 5000);
    EXPECT_EQ(h.shell.slot(), Slot::YearOpening);
  }
}

TEST(RenownShop, SellsEachKindOnceForTwoHundred) {
  struct Case {
    std::int64_t honor;
    int bought;
  };
  // With 399, one purchase leaves 199, one short of the next; 800 pays for exactly four and ends
  // at 0.
  for (const Case& c : {Case{399, 1}, Case{800, 4}}) {
    Clan h(11, Begin::Household);
    h.gd.FamilyData.honor = c.honor;
    h.open(Slot::RenownShop);
    int bought = 0;
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(h.press(kOffers[i]));
      // Unlike in the item shop, a single press buys here, and a sold offer disappears. That is
      // how purchases are counted.
      if (!h.shown(kOffers[i])) ++bought;
    }
    EXPECT_EQ(bought, c.bought);
    if (c.bought < 4) {
      EXPECT_EQ(h.text("txt"), "没有足够的香火，为家族换取这个声望值");
    }
    EXPECT_EQ(h.gd.FamilyData.renown[0], 1000);
    // The buttons follow the order of the renown, so the last calling gains its 1000 only when the
    // fourth purchase went through.
    EXPECT_EQ(h.gd.FamilyData.renown[3], c.bought == 4 ? 1000 : 0);
    ASSERT_TRUE(h.press("back"));
    EXPECT_EQ(h.gd.FamilyData.honor, c.honor - 200 * c.bought);
    EXPECT_EQ(h.shell.slot(), Slot::YearOpening);
  }
}

TEST(Xianghuo, EveryPageWithTheCounterShowsTheClansIncense) {
  // The year pages, the family page and the worship page (after its offering of 20 per member);
  // the shops show their own count, which starts from the same value. The keywords page moves on
  // by itself and is left to its own tests.
  for (Slot slot : {Slot::YearOpening, Slot::LifeEvents, Slot::YearClose, Slot::FamilyInfo,
                    Slot::Worship, Slot::ItemShop, Slot::RenownShop}) {
    Clan h(11, Begin::Household);
    h.gd.FamilyData.honor = 4321;
    h.open(slot);
    // The household has three members: 4321 + 3 x 20 = 4381.
    EXPECT_EQ(h.text("value"), slot == Slot::Worship ? "4381" : "4321") << slot;
    EXPECT_TRUE(h.shown("xianghuo")) << slot;
  }
}

TEST(DreamSending, WithoutItemsOnlyTheFreeDreamIsOffered) {
  Clan h(11, Begin::Household);
  h.open(Slot::DreamGuidance);
  EXPECT_EQ(h.text("ItemName"), "浮生一梦");
  EXPECT_EQ(h.text("ItemTxt"), "至理无言了 浮生一梦劳 清风朝复暮 四海自波涛");
  ASSERT_TRUE(h.press("choice_next"));
  // Position 0 is the free dream and the held items follow from 1, so with none held the step
  // forward has nowhere to go.
  EXPECT_EQ(h.page().stepper->value, 0);
  EXPECT_EQ(h.text("ItemName"), "浮生一梦");
}

TEST(DreamSending, StepsThroughTheItemsInTheOrderHeld) {
  Clan h(11, Begin::Household);
  h.gd.FamilyData.item = {12, 5, 12};
  h.gd.FamilyData.skill[Tan] = 15;
  h.open(Slot::DreamGuidance);
  const auto name = [&](int id) { return h.gd.tables().item(id)->ItemName; };
  // The page keeps the order held, duplicates included: the list is not sorted until a dream is
  // sent.
  for (int id : {12, 5, 12}) {
    ASSERT_TRUE(h.press("choice_next"));
    EXPECT_EQ(h.text("ItemName"), name(id));
  }
  // One step back from the third item reaches the second, item 5, and that is the one sent.
  ASSERT_TRUE(h.press("choice_last"));
  EXPECT_EQ(h.text("ItemName"), name(5));
  ASSERT_TRUE(h.press("do_meng"));
  EXPECT_EQ(h.gd.FamilyData.item, (std::vector<int>{12, 12}));
  EXPECT_EQ(h.gd.FamilyData.skill[Tan], 0);
  EXPECT_EQ(h.shell.slot(), Slot::DreamResult);

  // The result: second text; then the picture, the sound and the effect line; then slot 10.
  EXPECT_TRUE(h.text("txt").starts_with("家主王名0在梦中收到老祖宗的告诫"));
  ASSERT_TRUE(h.press("next"));
  EXPECT_EQ(h.text("txt"), "根据老祖宗的梦中训诫进行了一些整顿，家风改变了不少………");
  EXPECT_FALSE(h.shown("state"));
  ASSERT_TRUE(h.press("next"));
  EXPECT_EQ(h.get("state").picture, "sprite/event/good.png");
  EXPECT_TRUE(h.shown("state"));
  EXPECT_EQ(h.audio.lastUi, "zhi3");
  EXPECT_EQ(h.text("effect"), "家风属性：贪    下降   20");
  ASSERT_TRUE(h.press("next"));
  EXPECT_EQ(h.shell.slot(), Slot::YearOpening);
  EXPECT_FALSE(h.shown("tuomeng"));  // the year's dream is spent
}

TEST(DreamSending, BackChangesNothing) {
  Clan h(11, Begin::Household);
  h.gd.FamilyData.item = {3};
  // A copy of the record, taken before the page opens, so that later changes cannot show up in it.
  const FamilyRecord before = h.gd.FamilyData;
  h.open(Slot::DreamGuidance);
  ASSERT_TRUE(h.press("choice_next"));
  ASSERT_TRUE(h.press("back"));
  EXPECT_EQ(h.shell.slot(), Slot::YearOpening);
  EXPECT_EQ(h.gd.FamilyData.item, before.item);
  EXPECT_TRUE(h.gd.FamilyData.makeDream);
}

TEST(DreamResult, TellsTheChangeTheDreamAskedFor) {
  // The sign picks the word, 下降 or 增加, and the number is told without it. A change of 0 has a line
  // of its own that names no attribute, and an empty picture.
  EXPECT_EQ(dreamShow({Tan, -20}),
            (DreamShow{"根据老祖宗的梦中训诫进行了一些整顿，家风改变了不少………",
                       "sprite/event/good.png", "家风属性：贪    下降   20"}));
  EXPECT_EQ(dreamShow({Yu, 50}), (DreamShow{"族人感悟了老祖宗的梦中训诫，让一些家风变得更为极端……",
                                            "sprite/event/bad.png", "家风属性：欲    增加   50"}));
  EXPECT_EQ(dreamShow({Ai, 0}),
            (DreamShow{"争论了许久，也没有得出什么结论。老祖宗的训诫又被抛到族人的脑后了……", "",
                       "家风毫无改变……族人依然我行我素"}));
}

TEST(DreamResult, AFreeDreamOfNothingShowsNoPicture) {
  Clan h(11, Begin::Household);
  // The page reads its dream from here, so setting the value stands in for sending one and avoids
  // the random draw of a free dream.
  h.gd.dream_value = {Ai, 0};
  h.open(Slot::DreamResult);
  ASSERT_TRUE(h.press("next"));
  EXPECT_EQ(h.text("txt"), "争论了许久，也没有得出什么结论。老祖宗的训诫又被抛到族人的脑后了……");
  ASSERT_TRUE(h.press("next"));
  EXPECT_FALSE(h.shown("state"));
  EXPECT_EQ(h.text("effect"), "家风毫无改变……族人依然我行我素");
}

}  // namespace
}  // namespace qq::test
