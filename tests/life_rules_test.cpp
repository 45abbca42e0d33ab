// A member's year: frailty, ageing, the ceremonies, old age, retirement, the household split and
// inventions, in the order the turn tries them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/life_rules.h"
#include "game/life_talent.h"
#include "game/pages/life_events.h"
#include "support/clan.h"

namespace qq::test {
namespace {

// A member's turn as the life-events page puts it up.
std::optional<LifeShow> shown(GameData& gd, int id) {
  // The turn changes gd first, and the words are then made from the changed state. An empty result
  // means nothing to show, not that nothing happened: the member may still have aged.
  const std::optional<LifeEvent> e = lifeTurn(gd, id);
  if (!e) return std::nullopt;
  EXPECT_EQ(e->person, id);
  return lifeShow(gd, *e);
}

TEST(LifeTurn, AFrailMemberDiesWithoutAgeing) {
  Clan c;
  const int id = c.add(Sex::Man, 30);
  c.gd.npc(id).fitness = 0;
  const auto s = shown(c.gd, id);
  ASSERT_TRUE(s);
  EXPECT_EQ(
      *s, (LifeShow{"名0因为身体羸弱，重病不治而亡。", "sprite/event/chuancheng.png", "BookOpen"}));
  EXPECT_TRUE(c.gd.npc(id).is_dead);
  // Not 31: the frailty death returns before the birthday.
  EXPECT_EQ(c.gd.npc(id).age, 30);
  EXPECT_EQ(c.gd.npc(id).state, "因体弱重病而亡");
  // The record's newest line is the signed year followed by the very text the page shows.
  EXPECT_EQ(c.gd.FamilyData.record.back(), "-220年，" + s->text);
}

TEST(LifeTurn, TurningAgesRedrawThePortraitAndKeepTheHair) {
  // One year short of the turning ages, since the turn adds the birthday first: 12, 34 and 49
  // become 13, 35 and 50.
  for (int age : {12, 34, 49}) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      Clan c(seed);
      const int id = c.add(Sex::Woman, age);
      c.gd.FamilyData.money = 0;  // no weddings to interfere
      // 99 is higher than a drawn part gets, so a smaller number proves a redraw. The last slot is
      // the hair, set to 4 to show that it is carried over.
      c.gd.npc(id).face = {99, 99, 99, 99, 99, 99, 99, 99, 99, 4};
      shown(c.gd, id);
      const Person& p = c.gd.npc(id);
      EXPECT_EQ(p.age, age + 1);
      EXPECT_EQ(p.face[9], 4);
      EXPECT_LT(p.face[0], 99) << "no new portrait at " << p.age;
    }
  }
  // The other side of the rule: 20 to 21 is no turning age, so the whole face must stay as it was.
  Clan c;
  const int id = c.add(Sex::Man, 20);
  c.gd.FamilyData.money = 0;
  const auto face = c.gd.npc(id).face;
  shown(c.gd, id);
  EXPECT_EQ(c.gd.npc(id).face, face);
}

TEST(LifeTurn, FirstBirthdayMayBringAnAptitude) {
  int gifted = 0;
  for (std::uint64_t seed = 1; seed <= 180; ++seed) {
    Clan c(seed);
    const int id = c.add(Sex::Man, 0);
    const auto s = shown(c.gd, id);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->picture, "sprite/event/zhuazhou.png");
    const int apt = c.gd.npc(id).talent.aptitude;
    // Zero stands for no aptitude; 1 to 4 index kTalentNames, which supplies the word at the end
    // of the text.
    if (apt == 0) {
      EXPECT_EQ(s->text, "名0年满一岁，举办抓周，愿他健康成长");
    } else {
      ++gifted;
      EXPECT_LE(apt, 4);
      EXPECT_EQ(s->text, std::string("名0年满一岁，举办抓周，获得新的天资：") + kTalentNames[apt]);
    }
  }
  // 180 seeds at 2 in 9 give 40 on average. The wide bounds allow for chance but would catch a
  // gift that is far too rare or too common.
  EXPECT_GT(gifted, 20);  // 2 in 9, about 40
  EXPECT_LT(gifted, 60);

  Clan c;
  const int id = c.add(Sex::Woman, 0);
  // A child of destiny takes no part in the draw: the aptitude stays kDestiny and the text and
  // sound are special ones.
  c.gd.npc(id).talent = Talent{kDestiny, "管仲"};
  const auto s = shown(c.gd, id);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->sound, "BookOpen");
  EXPECT_EQ(s->text,
            "名0年满一岁，举办抓周。突然展示出了非凡的一面，众人皆称：此子以后必成大事！！("
            "真龙之运可以积累了)");
  EXPECT_EQ(c.gd.npc(id).talent.aptitude, kDestiny);
}

TEST(LifeTurn, ComingOfAgeCeremonies) {
  struct Case {
    Sex sex;
    int age;
    const char* picture;
    const char* plain;
    const char* won;
  };
  // The ages are one short again: a woman of 14 turns 15 and a man of 19 turns 20 within the turn.
  const Case cases[] = {
      {Sex::Woman, 14, "sprite/event/jizhen.png", "名0年满15岁，举办及笄礼，祝福她越来越美丽",
       "名0年满15岁，举办及笄礼，获得新的天赋："},
      {Sex::Man, 19, "sprite/event/chengnian.png", "名0年满20岁，举行成人礼，愿他成为家族的顶梁柱",
       "名0年满20岁，举行成人礼，获得新的天赋："},
  };
  for (const Case& k : cases) {
    int won = 0;
    for (std::uint64_t seed = 1; seed <= 90; ++seed) {
      Clan c(seed);
      const int id = c.add(k.sex, k.age);
      const auto s = shown(c.gd, id);
      ASSERT_TRUE(s);
      EXPECT_EQ(s->picture, k.picture);
      const std::string gift = c.gd.npc(id).talent.gift;
      // 无 is the gift of a member who has none, so the ceremony must use its plain text.
      if (gift == "无") {
        EXPECT_EQ(s->text, k.plain);
        continue;
      }
      ++won;
      // Gifts are entries 6 to 12 of the name table. The end pointer, entry 13, is what find
      // returns for a name outside them.
      const auto* at = std::find(kTalentNames.begin() + 6, kTalentNames.begin() + 13, gift);
      EXPECT_NE(at, kTalentNames.begin() + 13) << gift;
      EXPECT_EQ(s->text, k.won + gift);
    }
    // 90 seeds at 1 in 3 give 30, with half as many again allowed on either side.
    EXPECT_GT(won, 15);  // 1 in 3, about 30
    EXPECT_LT(won, 45);
  }
  Clan c;
  const int id = c.add(Sex::Man, 19);
  // For a child of destiny the second word of the talent is the legendary name, and the ceremony's
  // text quotes it.
  c.gd.npc(id).talent = Talent{kDestiny, "白起"};
  const auto s = shown(c.gd, id);
  EXPECT_EQ(s->text,
            "名0年满20岁，举行成人礼。他已经展示出自己灵魂中来自传奇名人白起的才华，将带领族人走向"
            "辉煌。");
  EXPECT_EQ(s->sound, "BookOpen");
}

TEST(LifeTurn, AHeadOfFiftyRetiresAndOnlyOlderMembersDieOfAge) {
  int deaths = 0;
  for (std::uint64_t seed = 1; seed <= 150; ++seed) {
    Clan c(seed);
    const int head = c.add(Sex::Man, 49);
    c.head(head);
    // She turns 51, the first age past the head's 50, and is not head, so old age may take her.
    const int elder = c.add(Sex::Woman, 50);
    const auto s = shown(c.gd, head);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->text, "名0由于年纪渐长，有心无力，决定将家主之位交出");
    EXPECT_EQ(s->picture, "sprite/event/zongjie.png");
    EXPECT_FALSE(c.gd.npc(head).identity);
    EXPECT_FALSE(c.gd.npc(head).is_dead);
    // An empty result means she lived through the year. Her turn has no other event to offer here,
    // so any event must be the death.
    if (shown(c.gd, elder)) {
      ++deaths;
      EXPECT_TRUE(c.gd.npc(elder).is_dead);
      EXPECT_EQ(c.gd.npc(elder).state, "寿终正寝");
      // 51, not 50: unlike frailty, death of old age comes after the birthday.
      EXPECT_EQ(c.gd.FamilyData.record.back(), "-220年，名1寿终正寝，享年51岁");
    }
  }
  // 150 seeds at 1 in 3 give 50.
  EXPECT_GT(deaths, 30);  // 1 in 3, about 50
  EXPECT_LT(deaths, 70);
}

TEST(LifeTurn, TheHeadSplitsACrowdedHouseholdDownToTwoGenerations) {
  Clan c;
  // Four generations below him and a side branch, so that each limit of the split has someone on
  // both sides of it.
  const int grandfather = c.add(Sex::Man, 80);
  const int head = c.add(Sex::Man, 45);
  const int wife = c.add(Sex::Woman, 44, "李");
  const int son = c.add(Sex::Man, 22);
  const int daughterInLaw = c.add(Sex::Woman, 21, "赵");
  const int grandson = c.add(Sex::Man, 2);
  const int brother = c.add(Sex::Man, 40);
  const int nephew = c.add(Sex::Man, 12);
  const int deadSon = c.add(Sex::Man, 10);
  const int greatGrandson = c.add(Sex::Man, 1);
  c.head(head);
  c.gd.npc(grandfather).is_dead = true;
  // Kinship runs through the father links and marriages. The head and his brother share a father,
  // which makes the brother a side branch and not a descendant.
  c.gd.npc(head).father = grandfather;
  c.gd.npc(brother).father = grandfather;
  c.marry(head, wife);
  c.marry(son, daughterInLaw);
  for (int k : {son, deadSon}) c.gd.npc(k).father = head;
  c.gd.npc(deadSon).is_dead = true;
  c.gd.npc(grandson).father = son;
  c.gd.npc(nephew).father = brother;
  c.gd.npc(greatGrandson).father = grandson;
  c.gd.FamilyData.money = 0;
  // The stored count decides, however many are really in the household.
  c.gd.FamilyData.person = 60;

  const auto s = shown(c.gd, head);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->text, "家主名1认为家里人口过多，内部矛盾不断，生活负担太大，决定执行分家。");
  // Those who stay are the head, his father, his wife, his living son with his wife, and that
  // son's child. The father stays even though he is dead.
  for (int k : {grandfather, head, wife, son, daughterInLaw, grandson})
    EXPECT_FALSE(c.gd.npc(k).apart) << k;
  // The brother's line goes, and so do the dead son and the great-grandson, who is one generation
  // too far down.
  for (int k : {brother, nephew, deadSon, greatGrandson}) EXPECT_TRUE(c.gd.npc(k).apart) << k;
  EXPECT_EQ(c.gd.FamilyData.apartTime, 1);
  // The split counts again: head, wife, son, daughter-in-law and grandson make 5. The grandfather
  // stayed in the household but is dead and is left out.
  EXPECT_EQ(c.gd.FamilyData.person, 5);

  // The limit is 60 itself, so one fewer leaves the household whole and the head's turn quiet.
  c.gd.FamilyData.person = 59;
  EXPECT_FALSE(shown(c.gd, head));
}

// The inventions of one calling in table order.
std::vector<const FamingEntry*> inventionsOf(int calling) {
  // The entries are pointed to, not copied, so the table from realTables() has to outlive the
  // list.
  std::vector<const FamingEntry*> out;
  for (const FamingEntry& e : realTables().faming)
    if (e.type == calling) out.push_back(&e);
  return out;
}

TEST(LifeTurn, AChildOfDestinyInventsFromTen) {
  const auto table = inventionsOf(Shi);
  // Stops the test here, because table[0] and table[1] are read below.
  ASSERT_GE(table.size(), 2u);
  Clan c;
  c.gd.FamilyData.year = 1600;  // every invention's year has come
  // Exactly the second invention's price, so renown equal to the price must be enough.
  c.gd.FamilyData.renown[Shi] = table[1]->vaule;
  const int a = c.add(Sex::Man, 8), b = c.add(Sex::Woman, 9);
  // The soul's name comes from the shi column, and that calling decides which inventions the
  // member can make.
  for (int k : {a, b}) c.gd.npc(k).talent = Talent{kDestiny, realTables().spName[0].shi};

  EXPECT_FALSE(shown(c.gd, a));   // nine
  const auto s = shown(c.gd, b);  // ten
  ASSERT_TRUE(s);
  EXPECT_EQ(s->text,
            "名1发挥了自己的专长，研究发明出了 " + table[0]->Txt + " 为家族增加了无限的荣耀！！");
  EXPECT_EQ(s->sound, "effect1");
  const auto s2 = shown(c.gd, a);  // ten: the first one is taken
  ASSERT_TRUE(s2);
  EXPECT_NE(s2->text.find(table[1]->Txt), std::string::npos);
  // Inventions are recorded in the order made, one to a turn.
  EXPECT_EQ(c.gd.FamilyData.faming, (std::vector<std::string>{table[0]->Txt, table[1]->Txt}));
  // Nothing more within reach of this renown.
  if (table.size() > 2 && table[2]->vaule > table[1]->vaule) {
    // The third costs more than the renown set above, so her next turn brings nothing.
    EXPECT_FALSE(shown(c.gd, b));
  }
}

TEST(LifeTurn, AChildOfDestinyTurningThirteenGetsAFaceAndStillInvents) {
  Clan c;
  const int id = c.add(Sex::Man, 12);
  c.gd.npc(id).talent = Talent{kDestiny, realTables().spName[0].wu};
  c.gd.FamilyData.year = 1600;
  // Far more renown than needed, so that price cannot be what holds an invention back.
  c.gd.FamilyData.renown[Wu] = 1000000;
  c.gd.npc(id).face[0] = 99;
  const auto s = shown(c.gd, id);
  ASSERT_TRUE(s);
  EXPECT_LT(c.gd.npc(id).face[0], 99);
  // The redraw at 13 does not use up the turn, yet the turn still makes just one invention,
  // however many the renown would allow.
  EXPECT_EQ(c.gd.FamilyData.faming.size(), 1u);
  EXPECT_EQ(c.gd.FamilyData.faming[0], inventionsOf(Wu)[0]->Txt);
}

TEST(LifeTurn, AnInventionBeforeItsYearIsPassedOver) {
  // A copy, so the made-up inventions stay within this test.
  Tables dated = realTables();
  const std::string soul = dated.spName[0].shi;
  // All three have the same calling and price, so only the year can tell them apart: 200, no year
  // at all, and -221.
  dated.faming = {{{200}, "1", Shi, 100, "后世之法"},
                  {{std::nullopt}, "2", Shi, 100, "无年之法"},
                  {{-221}, "3", Shi, 100, "开国之法"}};
  struct Case {
    int year;
    std::vector<std::string> order;  // what one child of destiny invents year after year
  };
  // In 199 the entry for 200 is skipped without blocking those after it. In 200 its year has come,
  // and the table order holds for all three.
  const Case cases[] = {{199, {"无年之法", "开国之法"}},
                        {200, {"后世之法", "无年之法", "开国之法"}}};
  for (const Case& k : cases) {
    Clan c(7, Begin::Empty, Files::None, dated);
    c.gd.FamilyData.year = k.year;
    c.gd.FamilyData.renown[Shi] = 100;
    const int id = c.add(Sex::Man, 20);
    c.gd.npc(id).talent = Talent{kDestiny, soul};
    c.gd.FamilyData.money = 0;  // no wedding before the invention
    // One turn more than there are inventions, to show that none is made twice or too early.
    for (std::size_t i = 0; i <= k.order.size(); ++i) {
      // Setting the age back makes each turn the same step from 20 to 21, clear of the ages that
      // bring events of their own.
      c.gd.npc(id).age = 20;
      shown(c.gd, id);
    }
    EXPECT_EQ(c.gd.FamilyData.faming, k.order) << "year " << k.year;
  }
}

// The texts put together from the most parts, each read whole: a part left out or out of its place
// shows.
TEST(LifeEventText, TheWeddingsAndTheLegendsReadWhole) {
  using K = LifeEvent::Kind;
  Clan c;
  const int man = c.add(Sex::Man, 30);
  // She is 20, yet the legend text below says fifteen: the ceremony's words do not come from her
  // current age.
  const int woman = c.add(Sex::Woman, 20);
  c.npc(woman).talent = Talent{kDestiny, "管仲"};
  // The names are built from the ids, so the expected texts do not depend on the order of the
  // adds.
  const std::string him = "名" + std::to_string(man), her = "名" + std::to_string(woman);
  const struct {
    K kind;
    int person;
    std::string text;
  } cases[] = {
      {K::MarriedOut, woman,
       her + "嫁给 李婉，两人共结连理，希望她在新的家族获得幸福，付出嫁妆500两,获得聘礼1200两"},
      {K::Remarried, woman,
       her + "与夫家合离，改嫁给了 李婉，希望她在新的家族获得幸福，付出嫁妆500两,获得聘礼1200两"},
      {K::HusbandMarriedIn, woman,
       "李婉入赘，与" + her +
           "共结连理，祖宗保佑他们为本家族开枝散叶，付出聘礼500两,获得嫁妆1200两"},
      {K::WifeMarriedIn, man,
       him +
           " 娶了 李婉，两人共结连理，祖宗保佑他们为本家族开枝散叶，付出聘礼500两,获得嫁妆1200两"},
      {K::LegendShown, woman,
       her + "年满15岁，举办及笄礼。她已经展示出自己灵魂中来自传奇名人管仲的才华，将带领族人走向辉"
             "煌。"},
      {K::HouseholdSplit, man,
       "家主" + him + "认为家里人口过多，内部矛盾不断，生活负担太大，决定执行分家。"},
      {K::Invention, man, him + "发挥了自己的专长，研究发明出了 李婉 为家族增加了无限的荣耀！！"},
  };
  for (const auto& k : cases) {
    // The last argument is the name the event carries: the spouse in a wedding, the thing invented
    // in an invention.
    LifeEvent e(k.kind, k.person, kNobody, "李婉");
    // Two different sums, so swapping them would show. When a member leaves, the sum paid is the
    // dowry; when a spouse joins, it is the betrothal gift.
    e.paid = 500;
    e.received = 1200;
    EXPECT_EQ(lifeEventText(c.gd, e), k.text);
  }
}

}  // namespace
}  // namespace qq::test
