// The keyword rules alone: the 55 outcomes, the choice of an outcome, the talent shifts, the texts
// of a target row, and a member's whole turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "game/keyword_effects.h"
#include "game/keyword_turn.h"
#include "game/pages/yearly_keywords.h"
#include "support/clan.h"

namespace qq {
namespace {

// One member of 30, 大 (fitness 20 of 50), in a clan of ordinary values without tables, and the
// target he meets.
struct OneMember : test::Clan {
  int id;
  TargetEntry ev;

  OneMember() : Clan(5, test::Begin::Empty, test::Files::None, Tables{}) {
    id = gd.create_npc("王", Sex::Man, true);
    Person& p = gd.npc(id);
    p.name = "大";
    p.age = 30;
    p.fitness_max = 50;
    p.fitness = 20;
    FamilyRecord& f = gd.FamilyData;
    // These values sit far enough from the limits for nearly every outcome to show its full step.
    // The exception is the loss of 20 fitness, which would end exactly at 0 from here, so its row
    // starts from 30 instead.
    f.money = 500;
    f.field = 10;
    f.shop = 10;
    f.renown = {100, 100, 100, 100};
    f.stability = 50;
    f.luck = 50;
    // The fate texts are built from Txt alone, as in 因出征塞外而亡, while the yearly line puts doVerb in
    // front of it.
    ev.Txt = "出征塞外";
    ev.doVerb = "随军";
  }
};

// What an outcome touches: one value of the record or the member, or the member's fate.
enum class V { None, Money, Field, Shop, R0, R1, R2, R3, Fitness, Stability, Luck, Death, Expel };

std::int64_t& slot(OneMember& b, V v) {
  // It is static so that the returned reference outlives the call. A write for a kind with no
  // 64-bit value in the record lands here and leaves the clan untouched.
  static std::int64_t dummy;
  FamilyRecord& f = b.gd.FamilyData;
  switch (v) {
    case V::Money:
      return f.money;
    case V::Field:
      return f.field;
    case V::Shop:
      return f.shop;
    case V::R0:
      return f.renown[0];
    case V::R1:
      return f.renown[1];
    case V::R2:
      return f.renown[2];
    case V::R3:
      return f.renown[3];
    default:
      return dummy;
  }
}

void set(OneMember& b, V v, std::int64_t x) {
  // Fitness, stability and luck are plain ints and cannot be reached through the 64-bit reference
  // of slot, so they are written here. None, Death and Expel go on to slot and end in its dummy.
  if (v == V::Fitness)
    b.gd.npc(b.id).fitness = static_cast<int>(x);
  else if (v == V::Stability)
    b.gd.FamilyData.stability = static_cast<int>(x);
  else if (v == V::Luck)
    b.gd.FamilyData.luck = static_cast<int>(x);
  else
    slot(b, v) = x;
}

// The later rows fix the limits. Money is raised to 0 even by a gain (-50 + 10 gives 0) and stops
// at 99999999, but outcome 37 has no floor: -50 - 200 gives -250. Renown may go negative, 3 - 5 =
// -2. Fitness stays within 0 and fitness_max, stability and luck within 0 and 100, field and shop
// within 0 and 99.
struct Case {
  int index;
  const char* label;
  V what;
  std::int64_t before;
  std::int64_t after;
};

// Every outcome once from ordinary values, then the clamps that matter.
const Case kCases[] = {
    {0, "", V::None, 0, 0},
    {1, "财产+10", V::Money, 500, 510},
    {2, "财产+100", V::Money, 500, 600},
    {3, "田地+1", V::Field, 10, 11},
    {4, "仕途声望+5", V::R0, 100, 105},
    {5, "仕途声望+15", V::R0, 100, 115},
    {6, "武道声望+5", V::R1, 100, 105},
    {7, "武道声望+15", V::R1, 100, 115},
    {8, "商道声望+5", V::R2, 100, 105},
    {9, "商道声望+15", V::R2, 100, 115},
    {10, "隐者声望+5", V::R3, 100, 105},
    {11, "隐者声望+15", V::R3, 100, 115},
    {12, "店铺+1", V::Shop, 10, 11},
    {13, "体力+1", V::Fitness, 20, 21},
    {14, "体力+3", V::Fitness, 20, 23},
    {15, "财产-10", V::Money, 500, 490},
    {16, "财产-100", V::Money, 500, 400},
    {17, "田地-1", V::Field, 10, 9},
    {18, "仕途声望-5", V::R0, 100, 95},
    {19, "仕途声望-15", V::R0, 100, 85},
    {20, "武道声望-5", V::R1, 100, 95},
    {21, "武道声望-15", V::R1, 100, 85},
    {22, "商道声望-5", V::R2, 100, 95},
    {23, "商道声望-15", V::R2, 100, 85},
    {24, "隐者声望-5", V::R3, 100, 95},
    {25, "隐者声望-15", V::R3, 100, 85},
    {26, "店铺-1", V::Shop, 10, 9},
    {27, "体力-1", V::Fitness, 20, 19},
    {28, "体力-3", V::Fitness, 20, 17},
    {29, "", V::None, 0, 0},
    {30, "体力+2", V::Fitness, 20, 22},
    {31, "体力+10", V::Fitness, 20, 30},
    {32, "体力-2", V::Fitness, 20, 18},
    {33, "体力-4", V::Fitness, 20, 16},
    {34, "体力-6", V::Fitness, 20, 14},
    {35, "体力-20", V::Fitness, 30, 10},
    {36, "意外死亡", V::Death, 0, 0},
    {37, "财产-200", V::Money, 500, 300},
    {38, "被家族除名", V::Expel, 0, 0},
    {39, "社会稳定+1", V::Stability, 50, 51},
    {40, "社会稳定+2", V::Stability, 50, 52},
    {41, "社会稳定+3", V::Stability, 50, 53},
    {42, "真龙之气+1", V::Luck, 50, 51},
    {43, "真龙之气+2", V::Luck, 50, 52},
    {44, "真龙之气+3", V::Luck, 50, 53},
    {45, "社会稳定-1", V::Stability, 50, 49},
    {46, "社会稳定-2", V::Stability, 50, 48},
    {47, "社会稳定-3", V::Stability, 50, 47},
    {48, "真龙之气-1", V::Luck, 50, 49},
    {49, "真龙之气-2", V::Luck, 50, 48},
    {50, "真龙之气-3", V::Luck, 50, 47},
    {51, "体力+10", V::Fitness, 20, 30},
    {52, "意外死亡", V::Death, 0, 0},
    {53, "真龙之气+6", V::Luck, 50, 56},
    {54, "抛家弃族", V::Expel, 0, 0},
    // Clamps and their absence.
    {1, "财产+10", V::Money, -50, 0},
    {2, "财产+100", V::Money, -500, 0},
    {15, "财产-10", V::Money, 5, 0},
    {16, "财产-100", V::Money, -50, 0},
    {37, "财产-200", V::Money, -50, -250},
    {2, "财产+100", V::Money, 99999950, 99999999},
    {18, "仕途声望-5", V::R0, 3, -2},
    {25, "隐者声望-15", V::R3, 0, -15},
    {14, "体力+3", V::Fitness, 48, 50},
    {35, "体力-20", V::Fitness, 5, 0},
    {41, "社会稳定+3", V::Stability, 99, 100},
    {47, "社会稳定-3", V::Stability, 2, 0},
    {50, "真龙之气-3", V::Luck, 1, 0},
    {53, "真龙之气+6", V::Luck, 97, 100},
    {3, "田地+1", V::Field, 99, 99},
    {17, "田地-1", V::Field, 0, 0},
    {12, "店铺+1", V::Shop, 99, 99},
    {26, "店铺-1", V::Shop, 0, 0},
};

TEST(KeywordOutcomes, EachOutcomeChangesExactlyItsValueAndReturnsItsLabel) {
  for (const Case& c : kCases) {
    SCOPED_TRACE("outcome " + std::to_string(c.index) + " from " + std::to_string(c.before));
    OneMember b;
    set(b, c.what, c.before);
    // The copy is taken after the starting value is set and before the outcome is applied.
    // Comparing whole records afterwards means that a change to any other compared value fails the
    // case too, not just a wrong result.
    FamilyRecord expected = b.gd.FamilyData;
    Person& who = expected.NPCData[static_cast<std::size_t>(b.id)];
    switch (c.what) {
      case V::Fitness:
        who.fitness = static_cast<int>(c.after);
        break;
      case V::Stability:
        expected.stability = static_cast<int>(c.after);
        break;
      case V::Luck:
        expected.luck = static_cast<int>(c.after);
        break;
      // Death leaves is_family as it was, whereas expulsion clears it and sets apart. Code that
      // looks for members who are gone therefore has to test both fates.
      case V::Death:
        who.is_dead = true;
        who.state = "因出征塞外而亡";
        break;
      case V::Expel:
        who.is_family = false;
        who.apart = true;
        who.state = "因出征塞外而除族";
        break;
      case V::None:
        break;
      case V::Money:
        expected.money = c.after;
        break;
      case V::Field:
        expected.field = c.after;
        break;
      case V::Shop:
        expected.shop = c.after;
        break;
      case V::R0:
        expected.renown[0] = c.after;
        break;
      case V::R1:
        expected.renown[1] = c.after;
        break;
      case V::R2:
        expected.renown[2] = c.after;
        break;
      case V::R3:
        expected.renown[3] = c.after;
        break;
    }
    keywords::applyOutcome(b.gd, b.gd.npc(b.id), c.index, b.ev);
    EXPECT_EQ(keywords::outcomeLabel(c.index), c.label);
    EXPECT_EQ(b.gd.FamilyData, expected);
    EXPECT_TRUE(b.gd.FamilyData.record.empty()) << "outcomes write no chronicle line";
  }
}

TEST(KeywordOutcomes, OfficialdomRiseDoesNotDependOnAptitude) {
  // Aptitude 13 is included because the choice of an outcome treats it specially; applying an
  // outcome that is already chosen must not.
  for (int aptitude : {0, 1, 2, 13}) {
    OneMember b;
    b.gd.npc(b.id).talent.aptitude = aptitude;
    keywords::applyOutcome(b.gd, b.gd.npc(b.id), 4, b.ev);
    EXPECT_EQ(b.gd.FamilyData.renown[0], 105) << "aptitude " << aptitude;
  }
}

TEST(KeywordOutcomes, SecondDeathSetsTheSameFateAgain) {
  OneMember b;
  // 36 and 52 are different indices with the same label and the same effect, so the second must
  // leave the state text as the first wrote it, without adding to it.
  keywords::applyOutcome(b.gd, b.gd.npc(b.id), 36, b.ev);
  keywords::applyOutcome(b.gd, b.gd.npc(b.id), 52, b.ev);
  EXPECT_TRUE(b.gd.npc(b.id).is_dead);
  EXPECT_EQ(b.gd.npc(b.id).state, "因出征塞外而亡");
}

struct Choice {
  const char* what;
  bool royal;
  int aptitude;
  // The age is handed to chooseOutcome as an argument; the member's own age stays at 30 in every
  // case.
  int age;
  bool good;
  int die, del;
  bool bless;
  std::set<int> expected;
};

std::set<int> range(int lo, int hi) {
  // Both ends are included, so range(39, 44) holds six indices.
  std::set<int> s;
  for (int i = lo; i <= hi; ++i) s.insert(i);
  return s;
}

TEST(KeywordOutcomes, ChoiceReachesExactlyTheIndicesOfItsRow) {
  // The rows give an order of precedence. Up to 12 the target's marks are ignored. From 13 an
  // expelling target comes first unless the member is blessed, then a deadly one, then the plain
  // result. Royal standing outweighs aptitude 13. Outside a royal clan it is the good result on a
  // marked target that can end the member's stay; the bad one leads to milder indices.
  const Choice cases[] = {
      {"royal child good", true, 0, 12, true, 1, 1, false, range(39, 44)},
      {"royal child bad", true, 13, 12, false, 1, 1, false, range(45, 50)},
      {"royal adult good plain", true, 0, 30, true, 0, 0, false, range(39, 44)},
      {"royal adult bad plain", true, 13, 30, false, 0, 0, true, range(45, 50)},
      {"royal adult deadly either result", true, 0, 30, false, 1, 0, false, {52}},
      {"royal adult expelling unblessed", true, 0, 30, false, 0, 1, false, {54}},
      {"royal adult expelling blessed", true, 0, 30, true, 0, 1, true, range(39, 44)},
      {"destiny child good", false, 13, 5, true, 1, 1, false, range(42, 44)},
      {"destiny child bad", false, 13, 5, false, 0, 0, false, range(48, 49)},
      {"destiny adult good deadly", false, 13, 13, true, 1, 0, false, {52}},
      {"destiny adult good expelling", false, 13, 20, true, 0, 1, false, {54}},
      {"destiny adult bad deadly", false, 13, 20, false, 1, 0, false, {51}},
      {"destiny adult bad expelling", false, 13, 20, false, 0, 1, false, {53}},
      {"ordinary child good", false, 1, 12, true, 1, 1, false, range(0, 14)},
      {"ordinary child bad", false, 0, 12, false, 1, 1, false, range(15, 28)},
      {"ordinary adult good plain", false, 0, 13, true, 0, 0, false, range(0, 14)},
      {"ordinary adult bad plain", false, 0, 40, false, 0, 0, false, range(15, 28)},
      {"ordinary adult good deadly", false, 0, 40, true, 1, 0, false, {35, 36}},
      {"ordinary adult bad deadly", false, 0, 40, false, 1, 0, false, range(29, 34)},
      {"ordinary adult good expelling", false, 0, 40, true, 0, 1, false, {37, 38}},
      {"ordinary adult bad expelling", false, 0, 40, false, 0, 1, false, range(29, 34)},
      {"ordinary blessed good expelling", false, 0, 40, true, 0, 1, true, range(0, 14)},
      {"both kinds, unblessed: expelling", false, 0, 40, true, 1, 1, false, {37, 38}},
      {"both kinds, blessed: deadly", false, 0, 40, true, 1, 1, true, {35, 36}},
      {"royal both kinds blessed: death", true, 0, 40, true, 1, 1, true, {52}},
  };
  for (const Choice& c : cases) {
    SCOPED_TRACE(c.what);
    OneMember b;
    b.gd.FamilyData.identity = c.royal ? FamilyStanding::Royal : FamilyStanding::Gentry;
    b.gd.npc(b.id).talent.aptitude = c.aptitude;
    b.gd.npc(b.id).bless = c.bless;
    b.ev.die = c.die;
    b.ev.del = c.del;
    std::set<int> seen;
    // The widest row has 15 indices. If they are equally likely, the chance that 600 draws miss
    // one of them is negligible, so the comparison catches missing indices as well as surplus
    // ones.
    for (int i = 0; i < 600; ++i)
      seen.insert(keywords::chooseOutcome(b.gd, b.gd.npc(b.id), c.age, c.good, b.ev));
    EXPECT_EQ(seen, c.expected);
  }
}

TEST(KeywordOutcomes, TheAgeOfTheTurnDecidesNotTheRecord) {
  OneMember b;
  b.gd.FamilyData.identity = FamilyStanding::Royal;
  b.ev.die = 1;
  // The record says 40 while the calls below pass 12 and then 13. If the choice looked at the
  // record, the first loop would meet the deadly outcome.
  b.gd.npc(b.id).age = 40;
  // Taken as a child at the start of the turn: no deadly pick.
  for (int i = 0; i < 50; ++i) {
    const int index = keywords::chooseOutcome(b.gd, b.gd.npc(b.id), 12, true, b.ev);
    EXPECT_NE(keywords::outcomeLabel(index), "意外死亡");
    keywords::applyOutcome(b.gd, b.gd.npc(b.id), index, b.ev);
  }
  EXPECT_FALSE(b.gd.npc(b.id).is_dead);
  // At 13 the royal rule for deadly targets applies and gives death whatever the result, so a
  // single draw is enough here.
  const int index = keywords::chooseOutcome(b.gd, b.gd.npc(b.id), 13, false, b.ev);
  EXPECT_EQ(keywords::outcomeLabel(index), "意外死亡");
  keywords::applyOutcome(b.gd, b.gd.npc(b.id), index, b.ev);
  EXPECT_TRUE(b.gd.npc(b.id).is_dead);
}

TEST(KeywordRules, TalentShiftsClampToNinetyNineAndApplyGiftFirst) {
  const std::array<int, 7> hundred = {100, 100, 100, 100, 100, 100, 100};
  auto w = keywords::workingSkill(hundred, Talent{1, "无"});
  // The limit of 99 touches only the values that are shifted: the first two go from 100 + 2 to 99,
  // and the other five keep their 100.
  EXPECT_EQ(w.skill, (std::array<int, 7>{99, 99, 100, 100, 100, 100, 100}));
  EXPECT_EQ(w.aptitude, 1);
  EXPECT_EQ(w.giftAttr, std::nullopt);

  w = keywords::workingSkill(hundred, Talent{0, "善良"});
  EXPECT_EQ(w.skill, (std::array<int, 7>{100, 100, 100, 100, 100, 95, 100}));
  EXPECT_EQ(w.aptitude, 0);
  EXPECT_EQ(w.giftAttr, E);

  // 满足 lowers 欲 to 95 first, then 锦鲤 raises it back to 99 (not 100).
  w = keywords::workingSkill(hundred, Talent{3, "满足"});
  // In the opposite order the result would be 94: 100 + 5 is cut to 99, and the gift then takes 5
  // away.
  EXPECT_EQ(w.skill[Yu], 99);
  EXPECT_EQ(w.aptitude, 3);
  EXPECT_EQ(w.giftAttr, Yu);
  // A gift lowers from 3 to 0, never below.
  w = keywords::workingSkill({3, 3, 3, 3, 3, 3, 3}, Talent{2, "无私"});
  // The same gift shows the floor, since 3 - 5 stops at 0, and aptitude 2 adds its 2 points to two
  // other values, 3 to 5.
  EXPECT_EQ(w.skill, (std::array<int, 7>{0, 3, 3, 5, 3, 5, 3}));
  EXPECT_EQ(w.giftAttr, Tan);

  w = keywords::workingSkill({10, 20, 30, 40, 50, 60, 70}, Talent{4, "天命之子的名"});
  // Aptitude 4 raises 30 to 32 and 50 to 52. The gift's name matches no known gift, so no
  // attribute is reported and nothing is lowered.
  EXPECT_EQ(w.skill, (std::array<int, 7>{10, 20, 32, 40, 52, 60, 70}));
  EXPECT_EQ(w.giftAttr, std::nullopt);
  for (const Talent& none : {Talent{0, "无"}, Talent{5, "无"}, Talent{13, "项羽"}}) {
    w = keywords::workingSkill(hundred, none);
    EXPECT_EQ(w.skill, hundred);
    // An aptitude that shifts nothing is reported as 0, even if the talent says 5 or 13, so a
    // reader of this field sees the shift and not the member's own aptitude.
    EXPECT_EQ(w.aptitude, 0) << none.aptitude;
    EXPECT_EQ(w.giftAttr, std::nullopt);
  }
}

TEST(KeywordPage, TalentLinesSayWhatTheAptitudeAndTheGiftShifted) {
  struct Case {
    int aptitude;
    std::optional<int> gift;
    const char* first;
    const char* second;
  };
  // The two lines keep their places. With a gift alone the first line is empty and the gift still
  // stands second; the general sentence appears only when there is neither shift.
  const Case cases[] = {
      {0, std::nullopt, "当前家风属性会对果造成不同的好坏影响", ""},
      {1, std::nullopt, "天资加成：家风属性：贪和嗔属性上升2点", ""},
      {2, Tan, "天资加成：家风属性：恨和恶的属性上升2点", "天赋加成：家风属性：贪，减少5点影响"},
      {3, Yu, "天资加成：家风属性：欲的属性上升5点", "天赋加成：家风属性：欲，减少5点影响"},
      {4, std::nullopt, "天资加成：家风属性：痴和爱的属性上升2点", ""},
      {0, E, "", "天赋加成：家风属性：恶，减少5点影响"},
  };
  for (const Case& c : cases) {
    // The skill values are left unset, because the expected lines depend on the aptitude and the
    // gift attribute alone.
    keywords::WorkingSkill w;
    w.aptitude = c.aptitude;
    w.giftAttr = c.gift;
    EXPECT_EQ(keywords::talentLines(w), (std::array<std::string, 2>{c.first, c.second}))
        << c.aptitude;
  }
}

TEST(KeywordRules, TargetCheckAndRowTexts) {
  TargetEntry ev;
  ev.Txt = "名儒门下";
  ev.doVerb = "拜入";
  ev.type = Chen;
  ev.value = 40;
  std::array<int, 7> s{};
  s[Chen] = 40;
  // A count of 0 asks for at least the value and a count of 1 for less than it. With a value of
  // 40, a skill of 40 passes the first and fails the second, and 39 passes the second.
  ev.count = 0;
  EXPECT_TRUE(keywords::targetSucceeds(ev, s));
  EXPECT_EQ(keywords::conditionText(ev, s), "嗔 >=40  (40)");
  ev.count = 1;
  EXPECT_FALSE(keywords::targetSucceeds(ev, s));
  EXPECT_EQ(keywords::conditionText(ev, s), "嗔 <40  (40)");
  s[Chen] = 39;
  EXPECT_TRUE(keywords::targetSucceeds(ev, s));
  EXPECT_EQ(keywords::targetText(ev, 12), "名儒门下");
  // The verb joins the text from 13 on, the same age at which the target's marks begin to matter
  // to the outcome.
  EXPECT_EQ(keywords::targetText(ev, 13), "拜入名儒门下");

  Person p;
  EXPECT_EQ(keywords::memberTitle(p), "");
  p.identity = true;
  EXPECT_EQ(keywords::memberTitle(p), "家主");
  p.talent.aptitude = 13;
  // The two titles are independent and simply follow each other, the head's first.
  EXPECT_EQ(keywords::memberTitle(p), "家主天命之子");
  p.identity = false;
  EXPECT_EQ(keywords::memberTitle(p), "天命之子");
}

TEST(KeywordTurn, ARowNamesARepeatedDeathOrExpulsionOnce) {
  struct Case {
    std::vector<int> outcomes;
    const char* text;
  };
  // The space after the first label is written even when no second label follows, hence the
  // trailing space of a single death and the lone space of two empty labels. Only fates are
  // merged; equal gains are both named.
  const Case cases[] = {
      {{36}, "意外死亡 "},
      {{36, 36}, "意外死亡 "},
      {{52, 52}, "意外死亡 "},
      {{38, 38}, "被家族除名 "},
      {{54, 54}, "抛家弃族 "},
      {{35, 36}, "体力-20 意外死亡"},
      {{36, 35}, "意外死亡 体力-20"},
      {{1, 1}, "财产+10 财产+10"},  // gains are two, and said twice
      {{31, 51}, "体力+10 体力+10"},
      {{0, 29}, " "},
  };
  for (const Case& c : cases) {
    keywords::TargetResult r;
    std::copy(c.outcomes.begin(), c.outcomes.end(), r.applied.begin());
    // The count tells how many places of applied are in use. In the first case the second place
    // was never filled and must not be read as an outcome.
    r.count = c.outcomes.size();
    // The text starts with the words of an earlier row, so an implementation that appends instead
    // of replacing fails every case.
    std::string text = "the last turn's row, 体力-20 意外死亡";
    keywords::writeOutcomeText(text, r);
    EXPECT_EQ(text, c.text) << ::testing::PrintToString(c.outcomes);
  }
}

// Each table holds a deadly and a harmless entry, told apart by the table's own mark.
void twoKindTables(OneMember& b, bool expelling) {
  auto fill = [&](TargetTable& t, const std::string& mark) {
    TargetEntry harm = b.ev, none = b.ev;
    // The mark comes first in the text, where the draw test below cuts it off to learn which table
    // an entry came from.
    harm.Txt = mark + "险";
    (expelling ? harm.del : harm.die) = 1;
    none.Txt = mark + "安";
    t = {harm, none};
  };
  fill(b.gd.events.MYTargetData, "民");
  fill(b.gd.events.MYTargetData_wang, "王");
  fill(b.gd.events.MYTargetData_child, "童");
}

TEST(KeywordTurn, TheTargetComesFromTheMembersTableAndAHeadPastThirteenIsMostlySpared) {
  struct Case {
    const char* what;
    bool royal, head, expelling;
    int age;
    const char* table;
    // One harmful entry of two gives 0.5. The share of 1/11 matches a draw that keeps a harmful
    // target one time in ten and otherwise draws again: harmful and harmless then stand at 0.05 to
    // 0.5, or 1 to 10.
    double harmful;  // the share of harmful targets drawn
  };
  const Case cases[] = {
      {"grown member", false, false, false, 30, "民", 0.5},
      {"grown head, deadly", false, true, false, 30, "民", 1.0 / 11},
      {"grown head, expelling", false, true, true, 14, "民", 1.0 / 11},
      {"head of thirteen", false, true, false, 13, "民", 0.5},
      {"royal head", true, true, false, 50, "王", 1.0 / 11},
      {"royal member", true, false, true, 13, "王", 0.5},
      {"royal child head", true, true, false, 12, "童", 0.5},
  };
  // For a share of 0.5, 3000 draws have a standard deviation of about 0.009, so the tolerance of
  // 0.03 is a little over three of them. Lowering the number of draws without widening the
  // tolerance would make the test fail by chance.
  constexpr int kDraws = 3000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OneMember b;
    twoKindTables(b, c.expelling);
    b.gd.FamilyData.identity = c.royal ? FamilyStanding::Royal : FamilyStanding::Gentry;
    b.gd.npc(b.id).identity = c.head;
    int harmful = 0;
    for (int i = 0; i < kDraws; ++i) {
      // The age argument picks the table and decides on the sparing. A head of 13 already draws as
      // an adult but is not yet spared, while one of 14 is; a royal head of 12 draws from the
      // children's table at the full share.
      const TargetEntry t = keywords::drawTarget(b.gd, b.gd.npc(b.id), c.age);
      // Each mark is one Chinese character, which takes three bytes in UTF-8, so the first three
      // bytes are exactly the mark.
      ASSERT_EQ(t.Txt.substr(0, 3), c.table) << t.Txt;
      // A harmful entry has one of the two marks set to 1, so the sum adds one for each harmful
      // draw, whichever kind the case uses.
      harmful += t.die + t.del;
    }
    EXPECT_NEAR(static_cast<double>(harmful) / kDraws, c.harmful, 0.03);
  }
}

TEST(KeywordTurn, EndsEarlyWithTheFateThatEndedTheMembersStay) {
  using keywords::Fate;
  struct Case {
    const char* what;
    bool royal, bless;
    int age, die, del;
    Fate fate;
  };
  // In a royal clan every deadly target kills a grown member and every expelling one drives an
  // unblessed one out, whatever the result.
  const Case cases[] = {
      {"deadly", true, false, 30, 1, 0, Fate::Died},
      {"expelling", true, false, 30, 0, 1, Fate::Expelled},
      {"both, blessed: the death", true, true, 30, 1, 1, Fate::Died},
      {"both, unblessed: the expulsion", true, false, 30, 1, 1, Fate::Expelled},
      {"a child is never killed", true, false, 12, 1, 1, Fate::Stays},
      {"harmless", false, false, 30, 0, 0, Fate::Stays},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OneMember b;
    b.gd.FamilyData.identity = c.royal ? FamilyStanding::Royal : FamilyStanding::Gentry;
    b.ev.die = c.die;
    b.ev.del = c.del;
    // All three tables hold the same single entry, so neither the member's age nor the clan's
    // standing changes which target is met.
    b.gd.events.MYTargetData = b.gd.events.MYTargetData_wang =
        b.gd.events.MYTargetData_child = {b.ev};
    std::set<std::size_t> counts;
    for (int turn = 0; turn < 40; ++turn) {
      Person& p = b.gd.npc(b.id);
      // The same member plays all 40 turns, so the fate of the last one is undone first. Without
      // this, a member who died or was expelled would enter the next turn already gone.
      p.is_dead = p.apart = false;
      p.is_family = true;
      p.age = c.age;
      p.bless = c.bless;
      const keywords::Turn t = keywords::playTurn(b.gd, b.id);
      ASSERT_EQ(t.fate, c.fate);
      EXPECT_EQ(t.age, c.age);
      EXPECT_EQ(p.is_dead, c.fate == Fate::Died);
      // A member who died still counts as family, so is_family is expected to fall only with an
      // expulsion.
      EXPECT_EQ(!p.is_family, c.fate == Fate::Expelled);
      for (const keywords::TargetResult& r : t.targets()) {
        EXPECT_GE(r.count, 1u);
        EXPECT_LE(r.count, 2u);
      }
      counts.insert(t.targets().size());
    }
    // A member who stays meets two to four targets. In the cases that end a stay, the first target
    // already does so, which leaves exactly one. All of 2, 3 and 4 must turn up; if they are
    // equally likely, 40 turns miss one with a chance of about 3 in ten million.
    const std::set<std::size_t> expected =
        c.fate == Fate::Stays ? std::set<std::size_t>{2, 3, 4} : std::set<std::size_t>{1};
    EXPECT_EQ(counts, expected);
  }
}

TEST(KeywordTurn, KnowsWhetherTheMemberLedTheClanAndWritesTheTargetsMetInTheLine) {
  OneMember b;
  b.gd.FamilyData.identity = FamilyStanding::Royal;
  b.ev.die = 1;
  // Only the royal table is filled, which is enough because a royal member of 13 draws from it.
  b.gd.events.MYTargetData_wang = {b.ev};
  b.gd.npc(b.id).identity = true;
  b.gd.npc(b.id).age = 13;  // old enough to die, too young to be spared
  const keywords::Turn t = keywords::playTurn(b.gd, b.id);
  EXPECT_TRUE(t.head);
  EXPECT_EQ(t.fate, keywords::Fate::Died);
  const keywords::TurnLine parts = keywords::turnLine(b.gd, t);
  std::string line;
  for (std::string_view part : parts.view()) line += part;
  // The name, the fixed words and a comma come first, then verb and text of each target met. There
  // is just one here, since the death ended the turn, and its verb is present because the member
  // is 13.
  EXPECT_EQ(line, "王大的年度关键词,随军出征塞外");
}

}  // namespace
}  // namespace qq
