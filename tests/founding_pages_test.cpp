// The founding pages, the year opening and the yearly keywords, driven through the real shell as a
// player drives them: buttons pressed by name, time moved on by hand, the record inspected.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/text.h"
#include "game/face_table.h"
#include "support/clan.h"
#include "support/world.h"

namespace qq {
namespace {

using test::World;

// The ten surname buttons' texts.
std::vector<std::string> surnames(World& w) {
  // Index i of the result is button i, so a test can pick a position in this list and press that
  // same button.
  std::vector<std::string> s;
  for (int i = 0; i < 10; ++i) s.push_back(w.get("NameBT", i).text);
  return s;
}

// Adds up the `pressed` flags, each worth 0 or 1, so a result of 1 means a single choice and 0
// means none.
int pressedCount(World& w) {
  int n = 0;
  for (int i = 0; i < 10; ++i) n += w.get("NameBT", i).pressed;
  return n;
}

// ASSERT_* macros return from the function they stand in, so a helper that uses them must return
// void. A failure here ends the helper and marks the test as failed, but the caller runs on.
void openSurnamePage(World& w) {
  w.shell.PageNext(Slot::Surname);
  ASSERT_TRUE(w.until(Slot::Surname));
}

// Chooses button `k` and confirms, then runs the founding to the precepts page.
void foundWithButton(World& w, int k) {
  // The surname page must already be open with no message box over it, because a box holds the
  // pause and the press would be refused.
  ASSERT_TRUE(w.press("NameBT", k));
  ASSERT_TRUE(w.press("yes_choice_family"));
  w.advance(1.2);  // the clan book opens, then the page waits a second before the talk
  w.advance(1.0);
  // The page moves on only after this talk is closed, so closing it has to come before the wait
  // for the precepts page.
  ASSERT_TRUE(w.closeTalk()) << "talk new02";
  ASSERT_TRUE(w.until(Slot::Precepts));
}

// Walks the choice through its states: none, one button, another button, the same button again,
// and none after a reroll.
TEST(SurnamePage, ChoosingKeepsExactlyOneButtonPressedAndRerollClearsTheChoice) {
  World w;
  openSurnamePage(w);
  for (const std::string& s : surnames(w)) EXPECT_FALSE(s.empty());

  // Confirming with nothing chosen must raise a message box and leave the page where it is.
  ASSERT_TRUE(w.press("yes_choice_family"));
  ASSERT_NE(w.shell.Msg(), nullptr);
  EXPECT_EQ(w.get("msgText").text, "我的家族到底叫什么呢……似乎还没做出选择");
  EXPECT_FALSE(w.press("NameBT", 3)) << "the message box holds the pause";
  ASSERT_TRUE(w.press("msgBT"));
  // A step of zero seconds gives the shell a turn to settle the closed box without moving any
  // timer on.
  w.shell.advance(0);

  ASSERT_TRUE(w.press("NameBT", 3));
  ASSERT_TRUE(w.press("NameBT", 7));
  // A sum of 1 together with button 7 being pressed shows that button 3 was released when 7 was
  // chosen.
  EXPECT_EQ(pressedCount(w), 1);
  EXPECT_TRUE(w.get("NameBT", 7).pressed);
  ASSERT_TRUE(w.press("NameBT", 7));
  EXPECT_TRUE(w.get("NameBT", 7).pressed) << "pressing the chosen one keeps it chosen";

  // The labels are copied before the reroll, since afterwards the buttons hold the new ones.
  const auto before = surnames(w);
  ASSERT_TRUE(w.press("re_choice_family"));
  EXPECT_EQ(pressedCount(w), 0);
  // Whole lists are compared, so one changed label is enough. A single button may draw the same
  // surname again.
  EXPECT_NE(surnames(w), before);
  // Confirming once more serves as a probe: the page asks for a choice only if it holds none,
  // which shows more than the released buttons do.
  ASSERT_TRUE(w.press("yes_choice_family"));
  EXPECT_NE(w.shell.Msg(), nullptr) << "the reroll cleared the choice";
  EXPECT_EQ(w.shell.slot(), Slot::Surname);
}

TEST(SurnamePage, FoundingNamesTheClanAndDatesTheBook) {
  World w;
  w.gd.FamilyData.money = 777;  // a previous game's value, reset by the founding
  openSurnamePage(w);
  // The label is copied while the button still shows it; the founding hides the buttons.
  const std::string chosen = w.get("NameBT", 2).text;
  ASSERT_TRUE(w.press("NameBT", 2));
  ASSERT_TRUE(w.press("yes_choice_family"));
  for (const char* n : {"re_choice_family", "yes_choice_family"}) EXPECT_FALSE(w.get(n).visible);
  EXPECT_FALSE(w.get("NameBT", 2).visible);
  EXPECT_FALSE(w.press("yes_choice_family")) << "the founding cannot start twice";

  // At 1.1 seconds the book is open but the talk has not begun. The further second below brings
  // the talk up.
  w.advance(1.1);
  const std::string title = w.get("name").text;
  // A one-character surname takes 氏 in the book's title and a longer one does not. The length is
  // counted in characters because one Chinese character takes three bytes in UTF-8.
  EXPECT_EQ(title, chosen + (utf8Length(chosen) == 1 ? "氏家谱" : "家谱"));
  // Numbers are spelled digit by digit, so the month 12 reads 一二 and not 十二.
  EXPECT_EQ(w.get("year").text, "二零二四年一二月五日 书");
  EXPECT_EQ(w.gd.FamilyData.name, chosen);
  EXPECT_EQ(w.gd.FamilyData.savename, chosen + "氏家族二零二四年一二月五日 书");
  EXPECT_EQ(w.gd.FamilyData.money, 1000);
  EXPECT_FALSE(std::filesystem::exists(w.dir.path() / kSaveFile)) << "no save before slot 6";
  EXPECT_TRUE(std::filesystem::exists(w.dir.path() / kEventFile));

  EXPECT_EQ(w.shell.Talk(), nullptr) << "the talk waits a second";
  w.advance(1.0);
  ASSERT_TRUE(w.closeTalk());
  // The page leaves half a second after the talk, so at 0.4 seconds it must still be here. The
  // `until` below covers the rest.
  w.advance(0.4);
  EXPECT_EQ(w.shell.slot(), Slot::Surname) << "half a second after the talk";
  ASSERT_TRUE(w.until(Slot::Precepts));
}

TEST(SurnamePage, TwoCharacterSurnameAndDateWithoutLeadingZeros) {
  World w(3);
  // Month 10 and day 31 show that a zero inside a number is written (一零) and that a two-digit day
  // is spelled digit by digit (三一).
  w.platform.date = {2031, 10, 31};
  openSurnamePage(w);
  // -1 means no button found yet. Every loop condition tests it, so the search stops at the first
  // two-character surname.
  int k = -1;
  for (int tries = 0; tries < 200 && k < 0; ++tries) {
    const auto s = surnames(w);
    for (int i = 0; i < 10 && k < 0; ++i)
      if (utf8Length(s[static_cast<std::size_t>(i)]) == 2) k = i;
    // Rerolling only when nothing was found keeps the labels that `k` refers to on the buttons.
    if (k < 0) {
      ASSERT_TRUE(w.press("re_choice_family"));
    }
  }
  ASSERT_GE(k, 0) << "the pool holds compound surnames";
  const std::string chosen = w.get("NameBT", k).text;
  ASSERT_TRUE(w.press("NameBT", k));
  ASSERT_TRUE(w.press("yes_choice_family"));
  w.advance(1.1);
  EXPECT_EQ(w.get("name").text, chosen + "家谱");
  // The save name carries 氏 after a surname of either length, unlike the book title, which drops
  // it for a compound one.
  EXPECT_EQ(w.gd.FamilyData.savename, chosen + "氏家族二零三一年一零月三一日 书");
}

TEST(SurnamePage, SameSurnameOnTwoButtonsGivesTheSameClan) {
  // Find a seed whose first roll repeats a surname, then found from each of the two buttons.
  for (std::uint64_t seed = 1; seed < 400; ++seed) {
    // This world is only looked at. The foundings run in fresh worlds of the same seed, which must
    // roll the same ten labels, since a founding can be done once per world.
    World probe(seed);
    openSurnamePage(probe);
    const auto s = surnames(probe);
    for (int a = 0; a < 10; ++a)
      for (int b = a + 1; b < 10; ++b) {
        // `b` starts at `a + 1`, so each pair of buttons is compared once and a button never with
        // itself.
        if (s[static_cast<std::size_t>(a)] != s[static_cast<std::size_t>(b)]) continue;
        std::string names[2];
        for (int side = 0; side < 2; ++side) {
          World w(seed);
          openSurnamePage(w);
          foundWithButton(w, side == 0 ? a : b);
          names[side] = w.gd.FamilyData.name;
        }
        EXPECT_EQ(names[0], names[1]);
        // Also proves that the fresh worlds rolled the same surnames as the probe; otherwise both
        // names could agree and still be the wrong one.
        EXPECT_EQ(names[0], s[static_cast<std::size_t>(a)]);
        // One repeated pair is enough, and returning here also keeps the test from reaching the
        // skip below.
        return;
      }
  }
  // Reports the test as skipped rather than passed, since without a repeated surname nothing was
  // checked.
  GTEST_SKIP() << "no repeated surname within the seeds tried";
}

// A world that has been taken through the surname page with button 0 and now stands on the
// precepts page. Another seed gives another surname, couple and set of rolls.
struct Founded {
  World w;
  explicit Founded(std::uint64_t seed = 11) : w(seed) {
    // The page is opened by hand because ASSERT_* macros cannot be used directly in a constructor;
    // the checks inside `foundWithButton` still report failures.
    w.shell.PageNext(Slot::Surname);
    w.until(Slot::Surname);
    foundWithButton(w, 0);
  }
};

// Reads the seven attributes from the screen and not from the record, so tests can compare what
// the player saw with what was stored. `std::stoi` throws if a label does not begin with a number.
std::array<int, 7> shownRoll(World& w) {
  std::array<int, 7> v{};
  for (int i = 0; i < 7; ++i)
    v[static_cast<std::size_t>(i)] = std::stoi(w.get("skill_value", i).text);
  return v;
}

// The first six attributes are each 1 to 69. If they reach 210, the seventh is 280 less their sum:
// 210 leaves 70, 250 leaves 30, and a sum above 280 leaves a negative number. Below 210 the
// seventh is a roll of its own from 1 to 69, so the total is at most 209 + 69 = 278.
TEST(PreceptsPage, EveryRollFollowsTheShareOutRules) {
  Founded f;
  World& w = f.w;
  // Count how often each of the two cases came up, so that the test cannot pass with one of them
  // never tried.
  int full = 0, short_ = 0;
  for (int roll = 0; roll < 400; ++roll) {
    const auto v = shownRoll(w);
    int firstSix = 0;
    for (int i = 0; i < 6; ++i) {
      EXPECT_GE(v[static_cast<std::size_t>(i)], 1);
      EXPECT_LE(v[static_cast<std::size_t>(i)], 69);
      firstSix += v[static_cast<std::size_t>(i)];
    }
    if (firstSix >= 210) {
      ++full;
      EXPECT_EQ(firstSix + v[6], 280) << "the last attribute takes the rest";
      EXPECT_LE(v[6], 70);
    } else {
      ++short_;
      EXPECT_GE(v[6], 1);
      EXPECT_LE(v[6], 69);
      EXPECT_LT(firstSix + v[6], 280);
    }
    // Rerolling at the end of the pass means the first roll checked is the one the page opened
    // with.
    ASSERT_TRUE(w.press("re_precepts"));
  }
  EXPECT_GT(full, 0);
  EXPECT_GT(short_, 0);
}

TEST(PreceptsPage, EmblemStepperStaysWithinTheTwelveEmblems) {
  Founded f;
  World& w = f.w;
  EXPECT_EQ(w.get("emblem").picture, "sprite/jh/1.png");
  // At the first emblem the button still accepts the press, but the picture stays.
  ASSERT_TRUE(w.press("choice_last"));
  EXPECT_EQ(w.get("emblem").picture, "sprite/jh/1.png");
  // Fifteen steps from 1 would reach 16, and the stepper must stop at 12. The two steps back then
  // have to give 10; a counter that had run on to 16 unseen would give 14.
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(w.press("choice_next"));
  EXPECT_EQ(w.get("emblem").picture, "sprite/jh/12.png");
  ASSERT_TRUE(w.press("choice_last"));
  ASSERT_TRUE(w.press("choice_last"));
  EXPECT_EQ(w.get("emblem").picture, "sprite/jh/10.png");
  // Taken before confirming, so the stored attributes are compared with the roll that was on
  // screen at that moment.
  const auto roll = shownRoll(w);
  ASSERT_TRUE(w.press("yes_precepts"));
  EXPECT_EQ(w.gd.FamilyData.pic, 10);
  EXPECT_EQ(w.gd.FamilyData.skill, roll);
}

TEST(PreceptsPage, ConfirmCreatesTheFoundingCoupleOnce) {
  // A founding happens once per world, so each seed gets its own; several seeds give the random
  // ages, faces and fitness a chance to break their ranges.
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    Founded f(seed);
    World& w = f.w;
    ASSERT_TRUE(w.press("yes_precepts"));
    EXPECT_FALSE(w.press("yes_precepts")) << "a second press founds nobody";
    const auto& people = w.gd.FamilyData.NPCData;
    ASSERT_EQ(people.size(), 2u);
    const Person& man = people[0];
    const Person& wife = people[1];
    EXPECT_EQ(man.family, w.gd.FamilyData.name);
    EXPECT_EQ(man.sex, Sex::Man);
    EXPECT_GE(man.age, 16);
    EXPECT_LE(man.age, 24);
    // `identity` marks the head of the clan: the man holds it and his wife does not.
    EXPECT_TRUE(man.identity);
    // `lover` is the partner's index in `NPCData`, so the two people point at each other: 0 at 1
    // and 1 at 0.
    EXPECT_EQ(man.lover, 1);
    EXPECT_EQ(wife.sex, Sex::Woman);
    EXPECT_GE(wife.age, 16);
    EXPECT_LE(wife.age, 19);
    EXPECT_FALSE(wife.identity);
    EXPECT_EQ(wife.lover, 0);
    // The wife's surname comes from the same pool as the surname buttons, not from her husband.
    EXPECT_TRUE(std::find(SurnamePool::pool().begin(), SurnamePool::pool().end(), wife.family) !=
                SurnamePool::pool().end());
    for (const Person* p : {&man, &wife}) {
      EXPECT_FALSE(p->name.empty());
      EXPECT_EQ(p->year, 1);
      EXPECT_TRUE(p->bless);
      EXPECT_TRUE(p->is_family);
      EXPECT_GE(p->look, 1);
      EXPECT_LE(p->look, 29);
      EXPECT_GE(p->fitness_max, 30);
      EXPECT_LE(p->fitness_max, 59);
      EXPECT_EQ(p->fitness, p->fitness_max);
      EXPECT_EQ(p->talent, (Talent{0, "无"}));
      EXPECT_EQ(p->father, kNobody);
      EXPECT_EQ(p->mother, kNobody);
      // `face[9]` is the index of the hair colour. At creation it may be 0 to 6, one more than the
      // rerolls on the next page hand out.
      EXPECT_GE(p->face[9], 0);
      EXPECT_LE(p->face[9], 6);
    }
    w.advance(0.2);
    ASSERT_TRUE(w.closeTalk()) << "talk new03";
    ASSERT_TRUE(w.until(Slot::FoundersLooks));
  }
}

// A world taken one page further, to the founders' looks, with the couple already created. `f`
// must be declared before `w`, because members are initialised in that order and `w` refers into
// `f`.
struct AtFaces {
  Founded f;
  World& w = f.w;
  AtFaces() {
    // The order is fixed: confirming brings up a talk after a short wait, and the page changes
    // only once that talk is closed.
    w.press("yes_precepts");
    w.advance(0.2);
    w.closeTalk();
    w.until(Slot::FoundersLooks);
  }
};

TEST(FoundersPage, RerollsStayWithinTheFirstSixColours) {
  AtFaces a;
  World& w = a.w;
  EXPECT_EQ(w.get("title").text, w.gd.FamilyData.name + "氏家族初代");
  EXPECT_EQ(w.gd.FamilyData.Family_cloth_color, 0);
  // The sets gather every colour index seen, so comparing them with the six below checks both that
  // no other index turns up and that none of the six is left out.
  std::set<int> cloth, hair0, hair1;
  bool same = false;
  for (int i = 0; i < 200; ++i) {
    ASSERT_TRUE(w.press("re_cloth_col"));
    ASSERT_TRUE(w.press("re_hair_col"));
    cloth.insert(w.gd.FamilyData.Family_cloth_color);
    hair0.insert(w.gd.npc(0).face[9]);
    hair1.insert(w.gd.npc(1).face[9]);
    // Remembers whether the two ever matched. Their hair is rolled separately, so husband and wife
    // may share a colour.
    same = same || w.gd.npc(0).face[9] == w.gd.npc(1).face[9];
  }
  const std::set<int> six = {0, 1, 2, 3, 4, 5};
  EXPECT_EQ(cloth, six);
  EXPECT_EQ(hair0, six);
  EXPECT_EQ(hair1, six);
  EXPECT_TRUE(same);
  // The portrait shows the rerolled colours.
  const auto hair = face::kHairPalette[static_cast<std::size_t>(w.gd.npc(0).face[9])];
  // The record holds an index into the palette while the portrait holds the colour itself, drawn
  // fully opaque with an alpha of 255.
  EXPECT_EQ(w.get("father_b_hair").color, (ui::Color{hair.r, hair.g, hair.b, 255}));
}

// Whichever person card holds slot 7 (the plain one or the full one), it opens over the page, shows
// the person asked for and holds the pause until its own back button closes it.
TEST(FoundersPage, PersonCardPausesThePageUntilClosed) {
  AtFaces a;
  World& w = a.w;
  ASSERT_TRUE(w.press("Mother_data"));
  auto overlays = w.shell.layers().overlays;
  ASSERT_EQ(overlays.size(), 1u);
  const Person& wife = w.gd.npc(1);
  // Searches the text of every visible control, as the two kinds of card need not show the name in
  // the same one.
  bool named = false;
  for (const ui::Control& c : overlays[0]->screen.controls)
    named = named || (c.visible && c.text.find(wife.name) != std::string::npos);
  EXPECT_TRUE(named) << "the card shows the wife";
  EXPECT_TRUE(w.shell.paused());
  // The page's own start button must be refused while the card holds the pause; otherwise the game
  // would begin under an open card.
  EXPECT_FALSE(w.press("YesData"));
  auto& card = overlays[0]->screen.controls;
  // The close button is found by its behaviour, so the test does not depend on what the card calls
  // it.
  const auto close = std::find_if(card.begin(), card.end(), [](const ui::Control& c) {
    return c.visible && c.behaviour == "back";
  });
  ASSERT_NE(close, card.end());
  ASSERT_TRUE(w.shell.accepts(*overlays[0], *close));
  w.shell.press(*overlays[0], *close);
  w.shell.advance(0);
  // Asks the shell again, because the local `overlays` is a copy and still holds its one entry.
  EXPECT_TRUE(w.shell.layers().overlays.empty());
  EXPECT_FALSE(w.shell.paused());
  EXPECT_EQ(w.shell.slot(), Slot::FoundersLooks);
  EXPECT_TRUE(w.press("re_hair_col")) << "the page takes input again";
}

TEST(FoundersPage, StartRecordsTheFirstHeadSavesAndOpensTheFirstYear) {
  AtFaces a;
  World& w = a.w;
  // Noted before the start so the check below can show that starting the game does not roll the
  // looks again.
  const int hair0 = w.gd.npc(0).face[9];
  ASSERT_TRUE(w.press("YesData"));
  // The family tree begins with one entry, key "1", which points at person 0, the founder.
  EXPECT_EQ(w.gd.FamilyData.treeData.entries, (std::vector<std::pair<std::string, int>>{{"1", 0}}));
  EXPECT_EQ(w.gd.FamilyData.generations, 1);
  EXPECT_EQ(w.gd.FamilyData.Family_cloth_color, 0);
  EXPECT_EQ(w.gd.npc(0).face[9], hair0);
  EXPECT_TRUE(std::filesystem::exists(w.dir.path() / kSaveFile));
  EXPECT_NE(w.audio.lastBGM, "start") << "the music waits for the talk";
  ASSERT_TRUE(w.closeTalk()) << "talk new04";
  EXPECT_EQ(w.audio.lastBGM, "start");
  ASSERT_TRUE(w.until(Slot::YearOpening));
  // The first year shows its tutorial talk once.
  ASSERT_NE(w.shell.Talk(), nullptr);
  ASSERT_TRUE(w.closeTalk());
  EXPECT_EQ(w.gd.yindao, 1);
  // Entering the slot a second time builds the opening anew; with `yindao` at 1 the tutorial must
  // not come back.
  w.shell.TurnTO(Slot::YearOpening);
  w.shell.advance(0);
  EXPECT_EQ(w.shell.Talk(), nullptr);
}

// ------------------------------------------------------------------ year opening

struct Opening {
  test::Clan w;
  // The tables are taken by value and then moved, so a test that passes its own `t` can go on
  // reading it to work out what it expects.
  explicit Opening(std::uint64_t seed = 11, Tables t = test::realTables(),
                   test::Files files = test::Files::Kept)
      : w(seed, test::Begin::Founded, files, std::move(t)) {}
  // May be called again and again: each call enters the page afresh and draws its random parts
  // anew.
  void open() {
    w.shell.TurnTO(Slot::YearOpening);
    w.shell.advance(0);
  }
};

TEST(YearOpening, DateWeatherAndPicture) {
  // Years below zero are written as 公元前 with the sign dropped, and year 0 counts as 公元. Weather 9
  // is the quiet one, and weather 0 has an empty name.
  struct Row {
    int year, weather;
    const char* date;
    const char* weatherName;
  };
  const Row rows[] = {
      {-221, 9, "公元前    221 年", "岁月静好"},
      {-1, 1, "公元前    1 年", "瘟疫"},
      {0, 4, "公元    0 年", "地震"},
      {1599, 8, "公元    1599 年", "霜害"},
      {300, 0, "公元    300 年", ""},
  };
  const std::set<std::string> seasons = {"sprite/event/chun.png", "sprite/event/xia.png",
                                         "sprite/event/qiu.png", "sprite/event/dong.png"};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.date);
    Tables t = test::realTables();
    // With no history at all, each row must show the default story and the state 正常, whatever its
    // year.
    t.History.clear();
    Opening o(11, t, test::Files::None);
    o.w.gd.FamilyData.year = r.year;
    o.w.gd.FamilyData.weather = r.weather;
    std::set<std::string> pictures;
    // The season picture is drawn at random, so the page is opened 40 times to see all four. The
    // result of `closeTalk` is ignored because an opening without a talk is fine here.
    for (int i = 0; i < 40; ++i) {
      o.open();
      o.w.closeTalk();
      pictures.insert(o.w.get("bg_pic").picture);
    }
    EXPECT_EQ(o.w.get("date").text, r.date);
    EXPECT_EQ(o.w.get("weather").text, r.weatherName);
    EXPECT_EQ(o.w.get("story").text,
              "百姓生活一片祥和，安居乐业，长养子孙，家风在不知不觉的变化中");
    EXPECT_EQ(o.w.gd.FamilyData.yearState, "正常");
    // Only weather 9 shows a season. The other values share the disaster picture, even weather 0
    // with its empty name.
    if (r.weather == 9) {
      EXPECT_EQ(pictures, seasons);
    } else {
      EXPECT_EQ(pictures, std::set<std::string>{"sprite/event/zaihai.png"});
    }
  }
}

TEST(YearOpening, FirstHistoryEntryOfTheYearWins) {
  Tables t = test::realTables();
  // Two entries share the year -200 and the first in table order must win. The war flag is left
  // out, and the expected state 战乱 shows that it is then taken as set.
  t.History = {{"a", -200, "第一条"}, {"b", -199, "别年"}, {"c", -200, "第二条"}};
  Opening o(11, t);
  o.w.gd.FamilyData.year = -200;
  o.w.gd.FamilyData.yearState = "正常";
  o.open();
  EXPECT_EQ(o.w.get("story").text, "第一条");
  EXPECT_EQ(o.w.gd.FamilyData.yearState, "战乱");
  o.w.gd.FamilyData.identity = FamilyStanding::Royal;
  // Stability and luck are equal and well above 10, so neither unrest nor overthrow can replace
  // the calm royal story.
  o.w.gd.FamilyData.stability = 50;
  o.w.gd.FamilyData.luck = 50;
  o.open();
  EXPECT_EQ(o.w.get("story").text,
            "王朝在平稳的运作中，真龙之气如果比社会稳定值低许多，就容易发生暴乱");
  EXPECT_EQ(o.w.gd.FamilyData.yearState, "正常") << "a royal clan never reads history";
}

TEST(YearOpening, OnlyAYearOfWarIsMarkedSo) {
  Tables t = test::realTables();
  t.History = {{"a", -200, "昭君出塞", false}, {"b", -199, "七国之乱", true}};
  Opening o(11, t);
  for (const auto& [year, state] : {std::pair{-200, "正常"}, {-199, "战乱"}}) {
    o.w.gd.FamilyData.year = year;
    // Starts from the state of war, so the peaceful year passes only if the opening sets the state
    // back to 正常.
    o.w.gd.FamilyData.yearState = "战乱";
    o.open();
    // The year gives the table index: -200 + 200 = 0 and -199 + 200 = 1.
    EXPECT_EQ(o.w.get("story").text, t.History[static_cast<std::size_t>(year + 200)].Txt);
    EXPECT_EQ(o.w.gd.FamilyData.yearState, state) << year;
  }
}

TEST(YearOpening, RoyalChecks) {
  // Debt is looked at first. After that a clan is unsettled if stability is below 10 or exceeds
  // luck by more than 50: 60 against 10 is a gap of 50 and calm, 61 against 10 is 51 and not. An
  // unsettled year ends in unrest or in overthrow, by chance.
  struct Row {
    const char* what;
    std::int64_t money;
    int stability, luck;
    std::set<EndCode> ends;  // end codes that may follow
  };
  const Row rows[] = {
      {"debt wins over unrest", -1, 5, 0, {EndCode::RoyalDebt}},
      {"gap of exactly 50 is calm", 100, 60, 10, {EndCode::Playing}},
      {"stability 10 is calm", 100, 10, 10, {EndCode::Playing}},
      {"stability 9 always unsettles", 100, 9, 100, {EndCode::Playing, EndCode::Overthrown}},
      {"gap above 50 unsettles", 100, 61, 10, {EndCode::Playing, EndCode::Overthrown}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    std::set<EndCode> ends;
    std::set<std::string> stories;
    // Stability differs from row to row, so using it as the seed gives each row its own run of
    // draws.
    Opening o(static_cast<std::uint64_t>(r.stability));
    FamilyRecord& f = o.w.gd.FamilyData;
    f.year = -100;
    f.identity = FamilyStanding::Royal;
    f.wangchao = {"大秦", 12};
    f.money = r.money;
    f.stability = r.stability;
    f.luck = r.luck;
    // Each opening draws afresh, as a return from a side page does.
    for (int i = 0; i < 30; ++i) {
      // The end code and the attributes are put back before each opening; otherwise an earlier
      // overthrow or loss would carry over into the next draw.
      f.end = EndCode::Playing;
      f.skill = {6, 50, 50, 50, 50, 50, 100};
      o.open();
      EXPECT_EQ(o.w.get("dynasty").text, "架空 大秦12 年");
      ends.insert(f.end);
      stories.insert(o.w.get("story").text);
      const bool unrest = o.w.get("story").text == "社会稳定值太低，发生动乱，所有的家风属性下降10";
      if (unrest) {
        // Unrest takes 10 from each attribute but stops at 0, so 6 becomes 0 and not -4.
        EXPECT_EQ(f.skill, (std::array<int, 7>{0, 40, 40, 40, 40, 40, 90}));
      } else {
        EXPECT_EQ(f.skill, (std::array<int, 7>{6, 50, 50, 50, 50, 50, 100}));
      }
    }
    // The file would stay once written, so its absence after 30 openings shows that none of them
    // saved.
    EXPECT_EQ(std::filesystem::exists(o.w.dir.path() / kSaveFile),
              r.ends == std::set<EndCode>{EndCode::Playing})
        << "only a calm year is saved";
    ASSERT_TRUE(o.w.press("next"));
    // The last of the 30 draws decides the way on, since its end code is the one still in the
    // record.
    EXPECT_EQ(o.w.shell.slot(), f.ended() ? Slot::GameEnd : Slot::YearlyKeywords);
    EXPECT_EQ(ends, r.ends);
    // Where two end codes are possible, each has its own story, so two different texts show that
    // both outcomes were drawn.
    if (r.ends.size() == 2) {
      EXPECT_EQ(stories.size(), 2u) << "both overthrow and unrest occur";
    }
  }
}

TEST(YearOpening, RoyalDebtText) {
  Opening o;
  o.w.gd.FamilyData.identity = FamilyStanding::Royal;
  // Stability and luck are left alone here because debt is decided before either of them counts.
  o.w.gd.FamilyData.money = -5;
  o.open();
  EXPECT_EQ(o.w.get("story").text,
            "因为王室腐败不堪，负债累累，最终国破家亡…………王的王朝就此结束，家族故事也就此结束…………");
  // Royal debt is the one ending the simulator never meets (a new dynasty starts with
  // 99,999,999), so this is where its way to the end page is held.
  EXPECT_EQ(o.w.gd.FamilyData.end, EndCode::RoyalDebt);
  ASSERT_TRUE(o.w.press("next"));
  EXPECT_EQ(o.w.shell.slot(), Slot::GameEnd);
}

TEST(YearOpening, AchievementsGrantedOnceEachWithANotice) {
  Opening o;
  FamilyRecord& f = o.w.gd.FamilyData;
  // 300 years reach the first two `lastyear` steps but not the third, all four renown values are
  // high enough for `renown`, and 49 people fall short of `npcnum`. That makes the three grants,
  // and so the three notices, expected below.
  f.last = 300;
  f.renown = {50000, 50000, 50000, 50000};
  f.person = 49;
  o.open();
  EXPECT_TRUE(o.w.gd.chengjiuSet("lastyear1"));
  EXPECT_TRUE(o.w.gd.chengjiuSet("lastyear2"));
  EXPECT_FALSE(o.w.gd.chengjiuSet("lastyear3"));
  EXPECT_TRUE(o.w.gd.chengjiuSet("renown"));
  EXPECT_FALSE(o.w.gd.chengjiuSet("npcnum"));
  EXPECT_TRUE(std::filesystem::exists(o.w.dir.path() / kChengjiuFile));
  const int notices = static_cast<int>(o.w.shell.layers().overlays.size());
  EXPECT_EQ(notices, 3);
  // The old notices must be gone before the page opens again, so that a count of zero can only
  // mean that nothing new was granted.
  o.w.advance(20);  // the notices float away
  o.open();
  EXPECT_EQ(o.w.shell.layers().overlays.size(), 0u) << "nothing is granted twice";
}

TEST(YearOpening, ButtonsByModeAndTheWayOn) {
  Opening o;
  o.w.gd.FamilyData.year = -200;
  o.w.gd.FamilyData.makeDream = false;
  o.open();
  EXPECT_TRUE(o.w.get("next").visible);
  EXPECT_TRUE(o.w.get("checkData").visible);
  EXPECT_FALSE(o.w.get("tuomeng").visible) << "the year's dream was sent";
  EXPECT_TRUE(std::filesystem::exists(o.w.dir.path() / kSaveFile));

  ASSERT_TRUE(o.w.press("skip"));
  EXPECT_EQ(o.w.get("skip").text, "手动");
  for (const char* n : {"next", "checkData", "tuomeng"}) EXPECT_FALSE(o.w.get(n).visible) << n;
  // The page moves on by itself after one second: at 0.9 it is still here and at 1.1 it has left.
  o.w.advance(0.9);
  EXPECT_EQ(o.w.shell.slot(), Slot::YearOpening);
  o.w.advance(0.2);
  EXPECT_EQ(o.w.shell.slot(), Slot::YearlyKeywords);
}

TEST(YearOpening, TutorialWaitsForThePlayerEvenInAutoMode) {
  Opening o;
  o.w.gd.yindao = 0;
  o.w.gd.is_jump = true;
  o.open();
  ASSERT_NE(o.w.shell.Talk(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(o.w.dir.path() / kSaveFile)) << "saved after the talk";
  // Three seconds is well past the one second of auto mode, so the open talk is what holds the
  // page.
  o.w.advance(3);
  EXPECT_EQ(o.w.shell.slot(), Slot::YearOpening);
  ASSERT_TRUE(o.w.closeTalk());
  EXPECT_TRUE(std::filesystem::exists(o.w.dir.path() / kSaveFile));
  // The second is counted from the end of the talk; the three seconds spent waiting do not shorten
  // it.
  o.w.advance(1.1);
  EXPECT_EQ(o.w.shell.slot(), Slot::YearlyKeywords);
}

// Stands in for the dream and family pages, which are not part of these tests.
class Elsewhere : public Page {
 public:
  explicit Elsewhere(MainGame& g) : Page(g, "standin") {}
};
const bool elsewhere = [] {
  for (Slot slot : {Slot::DreamGuidance, Slot::FamilyInfo})
    SlotRegistry::page(
        slot, [](MainGame& g) -> std::unique_ptr<Page> { return std::make_unique<Elsewhere>(g); },
        -1);
  return true;
}();

TEST(YearOpening, SideButtons) {
  for (auto [button, slot] :
       {std::pair{"tuomeng", Slot::DreamGuidance}, std::pair{"checkData", Slot::FamilyInfo}}) {
    // A fresh clan for each button, because the press leaves the page. `makeDream` is not touched,
    // so the dream button is on show.
    Opening o;
    o.w.gd.FamilyData.year = -200;
    o.open();
    ASSERT_TRUE(o.w.press(button));
    EXPECT_EQ(o.w.shell.slot(), slot);
  }
}

// ------------------------------------------------------------------ yearly keywords

// Every target of every table is the same: `die`, `del`, and a test that always succeeds (attribute
// >= 0) or always fails (attribute < 0).
void setTargets(GameData& gd, int die, int del, bool succeed) {
  // The three tables serve grown members, grown members of a royal clan, and children; filling
  // them all alike makes the result independent of who draws.
  for (TargetTable* t :
       {&gd.events.MYTargetData, &gd.events.MYTargetData_wang, &gd.events.MYTargetData_child})
    for (TargetEntry& e : *t) {
      e.die = die;
      e.del = del;
      e.type = Ai;
      // `count` picks the comparison, 0 for at least and 1 for below. Against a `value` of 0, an
      // attribute that is not negative always passes the first and always fails the second.
      e.count = succeed ? 0 : 1;
      e.value = 0;
    }
}

// The page has four target rows and hides those it does not need, so this is the number of targets
// the shown member drew.
int visibleRows(World& w) {
  int n = 0;
  for (int r = 0; r < 4; ++r) n += w.get("target_txt", r).visible;
  return n;
}

// Returns copies in the order of the chronicle. Callers use `.at(0)`, which throws if no line
// matched instead of reading past the end.
std::vector<std::string> linesWith(const GameData& gd, const std::string& what) {
  std::vector<std::string> out;
  for (const std::string_view l : gd.FamilyData.record)
    if (l.find(what) != std::string::npos) out.emplace_back(l);
  return out;
}

// The chronicle line the shown member's turn must leave: the texts of the rows on screen.
std::string chronicleLine(World& w, int id) {
  // Must be called while the member is still on the page, because the texts come from the rows on
  // screen; after `next` they belong to someone else.
  const Person& p = w.gd.npc(id);
  std::string line =
      std::to_string(w.gd.FamilyData.year) + "年，" + p.family + p.name + "的年度关键词,";
  for (int r = 0; r < 4 && w.get("target_txt", r).visible; ++r) line += w.get("target_txt", r).text;
  return line;
}

// Goes straight to the keywords page of a founded clan without passing the year opening, so the
// record holds no lines but those of the keywords themselves.
struct Keywords : Opening {
  using Opening::Opening;
  void go() {
    w.shell.TurnTO(Slot::YearlyKeywords);
    w.shell.advance(0);
  }
};

TEST(YearlyKeywords, NobodyLivingPassesStraightOn) {
  Keywords k;
  for (Person& p : k.w.gd.FamilyData.NPCData.toChange()) p.is_dead = true;
  k.go();
  EXPECT_EQ(k.w.shell.slot(), Slot::LifeEvents);
  // The year is saved on this path as well, though no member takes a turn.
  EXPECT_TRUE(std::filesystem::exists(k.w.dir.path() / kSaveFile));
  EXPECT_TRUE(linesWith(k.w.gd, "的年度关键词,").empty());
}

TEST(YearlyKeywords, BlessedStopOneByOneAndTheOthersPassAtOnce) {
  Keywords k;
  GameData& gd = k.w.gd;
  setTargets(gd, 0, 0, true);
  gd.npc(1).bless = true;
  gd.npc(0).bless = false;
  // Adds people 2, 3 and 4 aged 8, 13 and 18. With 1 and 3 blessed, the page should stop at those
  // two, while 0, 2 and 4 pass without a stop.
  for (int i = 0; i < 3; ++i) {
    const int id = gd.create_npc("王", i % 2 ? Sex::Woman : Sex::Man, true);
    gd.NewName(id);
    gd.npc(id).age = 8 + i * 5;
    gd.npc(id).face = gd.CreateFace(Stage::Child, Looks::Bad, gd.npc(id).sex);
  }
  gd.npc(3).bless = true;
  k.go();
  ASSERT_EQ(k.w.shell.slot(), Slot::YearlyKeywords);
  EXPECT_EQ(k.w.get("member_name").text, gd.npc(1).family + gd.npc(1).name);
  const int rows1 = visibleRows(k.w);
  EXPECT_GE(rows1, 2);
  EXPECT_LE(rows1, 4);
  for (int r = 0; r < rows1; ++r) {
    EXPECT_EQ(k.w.get("target_res", r).text, "成功");
    EXPECT_EQ(k.w.get("target_res", r).color, (ui::Color{0x2E, 0x7D, 0x32, 0xFF}));
    EXPECT_EQ(k.w.get("target_cond", r).text,
              "爱 >=0  (" + std::to_string(gd.FamilyData.skill[Ai]) + ")");
  }
  EXPECT_TRUE(gd.FamilyData.record.empty()) << "the line is written when the turn ends";
  const std::string expectedLine = chronicleLine(k.w, 1);

  ASSERT_TRUE(k.w.press("next"));
  EXPECT_EQ(k.w.get("member_name").text, gd.npc(3).family + gd.npc(3).name);
  // One line and not two or more: the unblessed head, though earlier in the list, has not had his
  // turn yet.
  ASSERT_EQ(gd.FamilyData.record.size(), 1u);
  EXPECT_EQ(gd.FamilyData.record[0], expectedLine);

  ASSERT_TRUE(k.w.press("next"));
  EXPECT_EQ(k.w.shell.slot(), Slot::LifeEvents) << "the unblessed pass in one go";
  EXPECT_EQ(gd.FamilyData.record.size(), 5u) << "one line per member, the last one included";
  // A child's line holds the bare texts, a grown member's the verb and the text.
  const std::string line2 = linesWith(gd, gd.npc(2).name + "的年度关键词,").at(0);
  // Person 2 is 8 years old and so draws from the children's table; finding one of its texts in
  // the line is enough.
  bool anyChildText = false;
  for (const TargetEntry& e : gd.events.MYTargetData_child)
    anyChildText = anyChildText || line2.find(e.Txt) != std::string::npos;
  EXPECT_TRUE(anyChildText) << line2;
}

TEST(YearlyKeywords, BlessedMemberKilledByTheFirstTargetStillStopsThePage) {
  Keywords k;
  GameData& gd = k.w.gd;
  gd.FamilyData.identity =
      FamilyStanding::Royal;  // a grown member of a royal clan dies of every deadly target
  setTargets(gd, 1, 0, true);
  gd.npc(0).bless = false;
  gd.npc(1).bless = true;
  k.go();
  ASSERT_EQ(k.w.shell.slot(), Slot::YearlyKeywords);
  EXPECT_TRUE(gd.npc(1).is_dead);
  // Up to four targets could be drawn, but a death ends the turn, so the rows after the first stay
  // hidden.
  EXPECT_EQ(visibleRows(k.w), 1);
  EXPECT_EQ(k.w.get("target_out", 0).text, "意外死亡 ") << "a death drawn twice is said once";
  const std::string shown = k.w.get("target_txt", 0).text;
  const auto& wang = gd.events.MYTargetData_wang;
  // The row shows the verb and the text joined. Finding the entry they came from gives the bare
  // text, which is what the cause of death is built from.
  const auto ev = std::find_if(wang.begin(), wang.end(),
                               [&](const TargetEntry& e) { return e.doVerb + e.Txt == shown; });
  ASSERT_NE(ev, wang.end()) << shown;
  EXPECT_EQ(gd.npc(1).state, "因" + ev->Txt + "而亡");
  const std::string expectedLine = chronicleLine(k.w, 1);
  ASSERT_TRUE(k.w.press("next"));
  // The blessed wife has her turn before the unblessed head, so her line is the first of the
  // keyword lines.
  EXPECT_EQ(linesWith(gd, "的年度关键词,").at(0), expectedLine) << "one target only";
}

TEST(YearlyKeywords, ChildDrawsChildTargetsEvenInARoyalClanAndThirteenDrawsGrownOnes) {
  for (int age : {12, 13}) {
    SCOPED_TRACE(age);
    Keywords k;
    GameData& gd = k.w.gd;
    gd.FamilyData.identity = FamilyStanding::Royal;
    setTargets(gd, 0, 0, false);
    // With the head dead, person 1 is the only one left to draw, and the page must stop at her.
    gd.npc(0).is_dead = true;
    gd.npc(1).age = age;
    gd.npc(1).bless = true;
    k.go();
    ASSERT_EQ(k.w.shell.slot(), Slot::YearlyKeywords);
    // Below 13 the children's table is used even in a royal clan; from 13 on the royal one is.
    const TargetTable& expected =
        age < 13 ? gd.events.MYTargetData_child : gd.events.MYTargetData_wang;
    for (int r = 0; r < visibleRows(k.w); ++r) {
      const std::string text = k.w.get("target_txt", r).text;
      const bool found = std::any_of(expected.begin(), expected.end(), [&](const TargetEntry& e) {
        return text == (age < 13 ? e.Txt : e.doVerb + e.Txt);
      });
      EXPECT_TRUE(found) << text;
      EXPECT_EQ(k.w.get("target_res", r).text, "未果");
      EXPECT_EQ(k.w.get("target_res", r).color, (ui::Color{0xC0, 0x24, 0x1C, 0xFF}));
    }
  }
}

TEST(YearlyKeywords, HeadIsSparedMostDeadlyTargets) {
  // Half the grown targets are deadly; failures keep the head alive, so each turn can be counted.
  Keywords k;
  GameData& gd = k.w.gd;
  setTargets(gd, 0, 0, false);
  // Every second entry is made deadly, at the odd indexes. As `setTargets` made every target fail,
  // drawing one of them does no harm.
  for (std::size_t i = 0; i < gd.events.MYTargetData.size(); ++i)
    gd.events.MYTargetData[i].die = i % 2;
  gd.npc(1).is_dead = true;
  gd.npc(0).bless = true;
  gd.npc(0).age = 14;
  int deadly = 0, all = 0;
  for (int year = 0; year < 300; ++year) {
    k.go();
    // Counts from the screen, looking up each shown text in the table to learn whether its target
    // was deadly.
    for (int r = 0; r < visibleRows(k.w); ++r) {
      const std::string text = k.w.get("target_txt", r).text;
      for (const TargetEntry& e : gd.events.MYTargetData)
        if (text == e.doVerb + e.Txt) deadly += e.die;
      ++all;
    }
  }
  // Spared nine times in ten: about 1 deadly target in 11 instead of 1 in 2.
  EXPECT_GT(deadly, all / 30);
  // The limits leave room for chance. For 900 rows about 82 deadly ones are expected, and between
  // 30 and 150 are allowed; without the sparing there would be about 450.
  EXPECT_LT(deadly, all / 6);
}

TEST(YearlyKeywords, TitleAndTalentLinesOfTheShownMember) {
  Keywords k;
  GameData& gd = k.w.gd;
  setTargets(gd, 0, 0, true);
  // Leaves the head as the only living member, so he is the one the page shows.
  gd.npc(1).is_dead = true;
  gd.npc(0).bless = true;
  gd.npc(0).talent = {13, "项羽"};
  k.go();
  // The head's title and the one that comes with his talent are joined without a space.
  EXPECT_EQ(k.w.get("member_title").text, "家主天命之子");
  EXPECT_EQ(k.w.get("talent1").text, "当前家风属性会对果造成不同的好坏影响");
  EXPECT_EQ(k.w.get("talent2").text, "");
  gd.npc(0).talent = {3, "公平"};
  // The page is entered again because the lines are filled in for the talent the member has when
  // he is shown. This talent fills both lines, the first one only one.
  k.go();
  EXPECT_EQ(k.w.get("talent1").text, "天资加成：家风属性：欲的属性上升5点");
  EXPECT_EQ(k.w.get("talent2").text, "天赋加成：家风属性：爱，减少5点影响");
}

TEST(YearlyKeywords, AutoModeShowsEachBlessedMemberForOneSecond) {
  Keywords k;
  GameData& gd = k.w.gd;
  setTargets(gd, 0, 0, true);
  gd.is_jump = true;
  k.go();
  EXPECT_FALSE(k.w.get("next").visible);
  EXPECT_EQ(k.w.get("member_name").text, gd.npc(0).family + gd.npc(0).name);
  // Just over the one second a member is shown; the next member then gets a full second of his
  // own.
  k.w.advance(1.05);
  EXPECT_EQ(k.w.get("member_name").text, gd.npc(1).family + gd.npc(1).name);
  k.w.advance(1.05);
  EXPECT_EQ(k.w.shell.slot(), Slot::LifeEvents);
}

TEST(YearlyKeywords, EveryoneTheTargetsKilledOrDroveOutGetsACardBeforeTheYearGoesOn) {
  // `die` and `del` go to every target, and the remaining fields are what the card must show or
  // play for that fate. A death and an expulsion differ in the ending of the fate, the age prefix,
  // the head's note and the sound.
  struct Case {
    const char* what;
    int die, del;
    const char* fateEnd;
    const char* agePrefix;
    const char* headNote;
    const char* sound;
  };
  // A royal clan: every deadly target kills a grown member, every expelling one drives him out.
  const Case cases[] = {
      {"death", 1, 0, "而亡", "享年 ", "家主离世，族中须另立家主。", "effect1"},
      {"expulsion", 0, 1, "而除族", "时年 ", "家主离开了家族，族中须另立家主。", "BookOpen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Keywords k;
    GameData& gd = k.w.gd;
    gd.FamilyData.identity = FamilyStanding::Royal;
    setTargets(gd, c.die, c.del, true);
    // With nobody blessed the walk does not stop on the page, so the cards are all that stands
    // between the turns and the next page.
    for (Person& p : gd.FamilyData.NPCData.toChange()) p.bless = false;  // both pass in one go
    ASSERT_TRUE(gd.npc(0).identity);
    k.go();
    // The walk is over, the year waits for the cards: the head's first, then his wife's.
    ASSERT_EQ(k.w.shell.slot(), Slot::YearlyKeywords);
    for (int id : {0, 1}) {
      const Person& p = gd.npc(id);
      EXPECT_EQ(k.w.text("name"), p.family + p.name);
      EXPECT_EQ(k.w.text("fate"), p.state);
      EXPECT_TRUE(p.state.ends_with(c.fateEnd)) << p.state;
      EXPECT_EQ(k.w.text("age"), c.agePrefix + std::to_string(p.age) + " 岁");
      // Only the loss of the head leaves the clan without one, so the wife's card keeps this line
      // empty.
      EXPECT_EQ(k.w.text("headNote"), id == 0 ? c.headNote : "");
      // The chronicle's line, with its year as the card writes years.
      const std::string line = linesWith(gd, p.name + "的年度关键词").at(0);
      // The chronicle writes the year as a signed number and the card as 公元前 221 年. The prefix is
      // swapped and the rest of the line must match word for word.
      const std::string stored = "-221年，";
      ASSERT_TRUE(line.starts_with(stored)) << line;
      EXPECT_EQ(k.w.text("chronicle"), "公元前 221 年，" + line.substr(stored.size()));
      EXPECT_EQ(k.w.audio.lastFx, c.sound);
      EXPECT_TRUE(k.w.shell.paused());
      // The two cards are closed in different ways so that both the button and the key are tried;
      // closing the second lets the year go on.
      if (id == 0) {
        ASSERT_TRUE(k.w.press("msgBT"));
      } else {
        k.w.shell.key(Key::Escape);  // Esc closes a card as it closes a message box
        k.w.advance(0);
      }
    }
    EXPECT_EQ(k.w.shell.slot(), Slot::LifeEvents);
  }
}

TEST(YearlyKeywords, InAutoModeACardClosesItselfOnceReadAndTheYearGoesOn) {
  Keywords k;
  GameData& gd = k.w.gd;
  gd.FamilyData.identity = FamilyStanding::Royal;
  setTargets(gd, 1, 0, true);
  for (Person& p : gd.FamilyData.NPCData.toChange()) p.bless = false;
  gd.is_jump = true;
  k.go();
  ASSERT_EQ(k.w.text("name"), gd.npc(0).family + gd.npc(0).name);
  // The card stays for 2.3 seconds and is gone by 2.6, so its time lies between the two. The
  // wife's card then gets the same time in full.
  k.w.advance(2.3);
  EXPECT_EQ(k.w.text("name"), gd.npc(0).family + gd.npc(0).name) << "still being read";
  k.w.advance(0.3);
  EXPECT_EQ(k.w.text("name"), gd.npc(1).family + gd.npc(1).name);
  k.w.advance(2.6);
  EXPECT_EQ(k.w.shell.slot(), Slot::LifeEvents);
  EXPECT_FALSE(k.w.shell.paused());
}

TEST(YearlyKeywords, ACardLeftOpenWhenThePlayerGoesBackToTheTitleMovesNothing) {
  Keywords k;
  GameData& gd = k.w.gd;
  gd.FamilyData.identity = FamilyStanding::Royal;
  setTargets(gd, 1, 0, true);
  for (Person& p : gd.FamilyData.NPCData.toChange()) p.bless = false;
  k.go();
  ASSERT_TRUE(k.w.shell.paused());
  // Returns to the title with the card still open and holding the pause, so the card outlives the
  // page that was waiting for it.
  k.w.shell.start();  // the page under the card is gone
  k.w.advance(0);
  ASSERT_EQ(k.w.shell.slot(), Slot::Title);
  ASSERT_TRUE(k.w.press("msgBT"));
  // A full second gives anything the closed card might have set going time to show; the title must
  // still be there.
  k.w.advance(1);
  EXPECT_EQ(k.w.shell.slot(), Slot::Title);
}

}  // namespace
}  // namespace qq
