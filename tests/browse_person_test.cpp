// The person record and the person card.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "game/saves.h"
#include "support/clan.h"

namespace qq {
namespace {

using test::Begin;
using test::Clan;
using test::Files;
using test::World;

// 王创 + 李婉 have 王承 (head of the second generation) and 王秀. 王承 married 赵娥, who bore
// 王孙 and then left as a widow, remarried; his first wife 钱氏 died.
struct Family : Clan {
  Family() : Clan(5, Begin::Founded, Files::Kept) {
    cheng = relative("王", "承", Sex::Man, 0, 1);
    xiu = relative("王", "秀", Sex::Woman, 0, 1);
    zhao = relative("赵", "娥", Sex::Woman);
    qian = relative("钱", "玉", Sex::Woman);
    sun = relative("王", "孙", Sex::Man, cheng, zhao);
    // Both wives name 王承 as their lover, but he names only 赵娥. 钱玉 can therefore be linked to him
    // only through her own field, and the list of partners must still show both.
    npc(zhao).lover = cheng;
    npc(qian).lover = cheng;
    npc(cheng).lover = zhao;
    npc(qian).is_dead = true;
    npc(qian).state = "病故";
    npc(zhao).is_family = false;
    npc(zhao).state = "和离改嫁";
    head(cheng, 2);
  }
  int cheng, xiu, zhao, qian, sun;

  // Returns the texts of the visible slots, which hold whichever list is open, children or
  // partners. Hidden slots are skipped, so a position in the result equals a slot number only
  // while the filled slots come first, as the tests expect.
  std::vector<std::string> slots() {
    std::vector<std::string> out;
    for (int k = 0; k < 10; ++k)
      if (get("slot", k).visible) out.push_back(get("slot", k).text);
    return out;
  }
};

TEST(PersonRecord, OpensOnTheHeadWithParentsChildrenAndTheirStateLines) {
  Family f;
  f.visit(Slot::PersonRecord);
  World& w = f;
  EXPECT_EQ(w.get("MYData").text, "王承（个人档案）");
  EXPECT_EQ(w.get("generation").text, "第2代家主");
  EXPECT_EQ(w.get("fatherBT").text, "父:王创");
  EXPECT_EQ(w.get("motherBT").text, "母:李婉");
  EXPECT_EQ(w.get("openLover").text, "他的伴侣 (2)个");
  EXPECT_EQ(w.get("openSon").text, "他的子嗣 (1)个");
  EXPECT_EQ(f.slots(), std::vector<std::string>{"(儿)王孙"}) << "the children come first";
  EXPECT_EQ(w.get("empty").text, "");

  // The same slots now show the partners in place of the child. The short mark tells whether she
  // left or died, and slotState repeats her stored state in words.
  ASSERT_TRUE(w.press("openLover"));
  EXPECT_EQ(f.slots(), (std::vector<std::string>{"(妻)赵娥(离)", "(妻)钱玉(亡)"}));
  EXPECT_EQ(w.get("slotState", 0).text, "和离改嫁");
  EXPECT_EQ(w.get("slotState", 1).text, "病故");
  EXPECT_EQ(w.audio.lastUi, "zhi2");
}

TEST(PersonRecord, PersonsSavedWithoutStateAreRepairedAndSavedOnce) {
  Family f;
  World& w = f;
  // A save of an earlier format: no person record carries "state".
  const std::filesystem::path file = w.dir.path() / kSaveFile;
  // Encodes the current record and renames the key "state", so that loading the file yields
  // persons without one while their other data stays as it was.
  ASSERT_TRUE(
      writeFileAtomic(file, test::renameKey(saves::encodeSave(w.gd.FamilyData), "state", "statX")));
  w.gd._loaddata();
  // Looks at the file on disk and not at the data in memory. decodeSave fills the list with the
  // persons whose state is missing.
  const auto storedWithoutState = [&] {
    FamilyRecord rec;
    std::vector<int> stateless;
    EXPECT_TRUE(saves::decodeSave(readWholeFile(file).value_or(""), rec, &stateless));
    return stateless;
  };
  // Every person must be listed before the visit. Otherwise the empty list expected afterwards
  // would prove nothing.
  ASSERT_EQ(storedWithoutState().size(), w.gd.FamilyData.NPCData.size());

  f.visit(Slot::PersonRecord);  // the head's parents and child show their state lines
  // The list is empty for the whole clan, also for the wives who were not on the page. Showing
  // them for the first time below still causes another save.
  EXPECT_TRUE(storedWithoutState().empty()) << "the repaired records were saved at once";

  // With the file removed, its return shows that something has saved.
  std::filesystem::remove(file);
  f.visit(Slot::PersonRecord);
  EXPECT_FALSE(std::filesystem::exists(file)) << "showing the same persons again saves nothing";
  ASSERT_TRUE(w.press("openLover"));  // two wives not shown before
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(PersonRecord, MarksTellTheDeadAndTheGoneButNotTheSplitOff) {
  struct Case {
    const char* what;
    bool dead, family, apart;
    const char* mark;
  };
  // The first person is both dead and out of the family and is marked 亡, so death takes
  // precedence. Being apart adds no mark while is_family still holds.
  for (Case k : {Case{"dead, also after leaving", true, false, false, "(亡)"},
                 Case{"left the family alive", false, false, false, "(离)"},
                 Case{"went with a household split", false, true, true, ""},
                 Case{"at home", false, true, false, ""}}) {
    Family f;
    Person& xiu = f.npc(f.xiu);
    xiu.is_dead = k.dead;
    xiu.is_family = k.family;
    xiu.apart = k.apart;
    f.visit(Slot::PersonRecord);
    ASSERT_TRUE(f.press("fatherBT"));  // to 王创, whose children include 王秀
    // 王承 has the lower id and takes slot 0, so 王秀 is slot 1. The mark follows the name in a list
    // but comes before it in the title of the record.
    EXPECT_EQ(f.slots().at(1), std::string("(女)王秀") + k.mark) << k.what;
    ASSERT_TRUE(f.press("slot", 1));
    EXPECT_EQ(f.get("MYData").text, std::string(k.mark) + "王秀（个人档案）") << k.what;
  }
}

TEST(PersonRecord, TheFounderHasNoParentsAndEmptyListsSayWhy) {
  Family f;
  f.visit(Slot::PersonRecord);
  World& w = f;
  ASSERT_TRUE(w.press("fatherBT"));
  EXPECT_EQ(w.get("MYData").text, "王创（个人档案）");
  EXPECT_FALSE(w.get("fatherBT").visible);
  EXPECT_FALSE(w.get("motherBT").visible);
  EXPECT_EQ(w.get("generation").text, "第1代家主");

  ASSERT_TRUE(w.press("slot", 1));  // 王秀, at home, no children
  // With neither children nor partners, both list buttons are hidden and only the notice remains.
  EXPECT_FALSE(w.get("openSon").visible);
  EXPECT_FALSE(w.get("openLover").visible);
  EXPECT_TRUE(f.slots().empty());
  EXPECT_EQ(w.get("empty").text, "暂无子嗣");
  EXPECT_EQ(w.get("generation").text, "");

  // The flag changes while her record is on screen, so the test goes to her father and back to
  // have it drawn again. Once she is out of the family, the notice says that her children are
  // unknown, not that she has none.
  f.npc(f.xiu).is_family = false;
  ASSERT_TRUE(w.press("fatherBT"));
  ASSERT_TRUE(w.press("slot", 1));
  EXPECT_EQ(w.get("empty").text, "无其子嗣的信息");
}

TEST(PersonRecord, RelativesLeadToTheirOwnRecords) {
  Family f;
  f.visit(Slot::PersonRecord);
  World& w = f;
  ASSERT_TRUE(w.press("slot", 0));  // 王孙
  EXPECT_EQ(w.get("MYData").text, "王孙（个人档案）");
  EXPECT_EQ(w.get("motherBT").text, "母:赵娥(离)");
  EXPECT_EQ(w.get("motherState").text, "和离改嫁");
  // 赵娥 was created without parents, so the way up ends with her. 王孙 names both parents, so he is
  // listed under his mother as well as under 王承.
  ASSERT_TRUE(w.press("motherBT"));
  EXPECT_EQ(w.get("MYData").text, "(离)赵娥（个人档案）");
  EXPECT_FALSE(w.get("fatherBT").visible) << "an outsider's parents are unknown";
  EXPECT_EQ(w.get("empty").text, "") << "her child is listed";
  EXPECT_EQ(f.slots(), std::vector<std::string>{"(儿)王孙"});
}

TEST(PersonRecord, TheTitleOpensTheCardOfTheShownPerson) {
  Family f;
  f.visit(Slot::PersonRecord);
  // Moves away from the head first, so that a card which ignored the person shown and named the
  // head would fail.
  ASSERT_TRUE(f.press("slot", 0));
  ASSERT_TRUE(f.press("MYData"));
  ASSERT_EQ(f.shell.layers().overlays.size(), 1u);
  EXPECT_EQ(f.get("name").text, "王孙");
  EXPECT_TRUE(f.shell.paused());
}

// ------------------------------------------------------------------ person card

// The card of `id`, opened over the family information page.
Overlay& card(Clan& c, int id) {
  // The page is turned first, then the card is requested, and one advance(0) precedes the look at
  // the overlays. The returned overlay belongs to the shell, so a caller may use it only while the
  // card is open.
  c.shell.TurnTO(Slot::FamilyInfo);
  c.shell.showData(id);
  c.shell.advance(0);
  return *c.shell.layers().overlays.back();
}

TEST(PersonCard, ShowsThePersonAndNamesTheParents) {
  Clan c(5, Begin::Founded);
  const int son = c.relative("王", "承", Sex::Man, 0, 1);
  Person& p = c.npc(son);
  // Twenty is the age at which a man's gift appears. At 19 the card would read 暂无显露 in place of
  // 仁爱.
  p.age = 20;
  p.fitness = 37;
  p.fitness_max = 50;
  p.talent = Talent{5, "仁爱"};
  Overlay& o = card(c, son);
  EXPECT_EQ(o.layout, "person_card");
  EXPECT_EQ(c.get("name").text, "王承");
  EXPECT_EQ(c.get("headMark").text, "");
  EXPECT_EQ(c.get("sex").text, "男子");
  EXPECT_EQ(c.get("age").text, "20岁");
  EXPECT_EQ(c.get("fitness").text, "37 / 50");
  EXPECT_EQ(c.get("aptitude").text, "普通");
  EXPECT_EQ(c.get("gift").text, "仁爱");
  EXPECT_EQ(c.get("father").text, "王创");
  EXPECT_EQ(c.get("mother").text, "李婉");

  // The founder has no parents to name, so both lines carry a fixed phrase. The sons' parents
  // above are looked up by id and printed by name.
  Clan founder(5, Begin::Founded);
  card(founder, 0);
  EXPECT_EQ(founder.get("headMark").text, "家主");
  EXPECT_EQ(founder.get("father").text, "无需追寻");
  EXPECT_EQ(founder.get("mother").text, "无需追寻");
}

TEST(PersonCard, AptitudeNamesOfTheCard) {
  // Neighbouring values are tried where the name changes: 4 against 5, and 12 against 13.
  for (auto [aptitude, name] : {std::pair{0, "平平"}, std::pair{4, "风华"}, std::pair{5, "普通"},
                                std::pair{12, "满足"}, std::pair{13, "天命之子"}}) {
    Clan c(5, Begin::Founded);
    c.npc(0).talent.aptitude = aptitude;
    card(c, 0);
    EXPECT_EQ(c.get("aptitude").text, name) << aptitude;
  }
}

TEST(PersonCard, GiftShowsFromFifteenForAWomanAndTwentyForAMan) {
  struct Case {
    Sex sex;
    int age;
    const char* gift;
    const char* shown;
  };
  // Both sides of each limit are tried, 14 and 15 for a woman, 19 and 20 for a man. From the limit
  // on the stored text is printed as it is, so 无 tells that there is no gift, while 暂无显露 only says
  // that it is not yet shown.
  for (Case k : {Case{Sex::Woman, 14, "清明", "暂无显露"}, Case{Sex::Woman, 15, "清明", "清明"},
                 Case{Sex::Woman, 15, "无", "无"}, Case{Sex::Man, 19, "公平", "暂无显露"},
                 Case{Sex::Man, 20, "公平", "公平"}}) {
    Clan c(5, Begin::Founded);
    const int id = c.relative("王", "甲", k.sex, 0, 1);
    c.npc(id).age = k.age;
    c.npc(id).talent.gift = k.gift;
    card(c, id);
    EXPECT_EQ(c.get("gift").text, k.shown) << toText(k.sex) << " " << k.age;
    EXPECT_EQ(c.get("sex").text, k.sex == Sex::Man ? "男子" : "女子");
  }
}

TEST(PersonCard, HoldsThePauseUntilClosed) {
  Clan c(5, Begin::Founded);
  Overlay& o = card(c, 1);
  EXPECT_TRUE(c.shell.paused());
  // The same press succeeds at the end of the test, which shows that the open card was what
  // blocked it.
  EXPECT_FALSE(c.press("familyMain")) << "the page beneath takes no input";
  ui::Control& close = o.screen.get("_back");
  ASSERT_TRUE(c.shell.accepts(o, close));
  c.shell.press(o, close);
  // The card has left the list after this step, so o and close must not be used any more.
  c.shell.advance(0);
  EXPECT_EQ(c.audio.lastUi, "zhi2");
  EXPECT_TRUE(c.shell.layers().overlays.empty());
  EXPECT_FALSE(c.shell.paused());
  EXPECT_TRUE(c.press("familyMain"));
}

}  // namespace
}  // namespace qq
