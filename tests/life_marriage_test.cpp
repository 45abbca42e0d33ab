// Births and marriages: who may, what it costs, and what the new records hold.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/life_talent.h"
#include "game/marriage.h"
#include "support/clan.h"

namespace qq::test {
namespace {

TEST(RankMultiplier, FollowsTheLadderAndTreatsOtherRanksAsCommoners) {
  // The multiplier scales what a marriage costs and brings. A title not on the ladder, which
  // includes 王室, counts as 1, so no marriage price is multiplied by zero.
  const std::pair<const char*, int> cases[] = {{"平民", 1}, {"男爵", 2},  {"子爵", 3}, {"伯爵", 6},
                                               {"侯爵", 8}, {"国公", 10}, {"王室", 1}, {"", 1}};
  for (const auto& [rank, m] : cases) EXPECT_EQ(rankMultiplier(rank), m) << rank;
}

// A wife of the clan and her husband, both living members.
struct Couple : Clan {
  // Both are added before they are married, as marry works on their ids.
  explicit Couple(std::uint64_t seed = 7) : Clan(seed) {
    husband = add(Sex::Man, 25);
    wife = add(Sex::Woman, 20, "李");
    marry(husband, wife);
  }
  int husband = 0, wife = 0;
};

TEST(Birth, InTheFoundingYearAnEligibleWifeAlwaysBears) {
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    Couple c(seed);
    // In the clan's first year a birth does not depend on chance, so one call per seed is enough;
    // other tests use the same year to turn the check into a plain yes or no.
    c.gd.FamilyData.year = -221;
    const auto before = c.gd.FamilyData.NPCData.size();
    ASSERT_TRUE(checkBrith(c.gd, c.wife)) << seed;
    // A birth adds exactly one record to the end of the list.
    ASSERT_EQ(c.gd.FamilyData.NPCData.size(), before + 1);
  }
}

TEST(Birth, TheChildInheritsFromBothParents) {
  Couple c;
  // The average is rounded down, (80 + 61) / 2 = 70, and a draw of -5 to +4 is added, so children
  // fall between 65 and 74.
  c.gd.npc(c.husband).look = 80;
  c.gd.npc(c.wife).look = 61;
  // The parents differ in one feature so that its origin can be traced: each child takes it from
  // one of the two, and over forty births both values must turn up.
  c.gd.npc(c.husband).face[9] = 3;
  c.gd.npc(c.wife).face[9] = 5;
  c.gd.npc(c.husband).fitness_max = 100;
  c.gd.npc(c.wife).fitness_max = 100;
  std::set<int> hair;
  for (int i = 0; i < 40; ++i) {
    // NewBrith makes the child directly and skips the limits that checkBrith applies, so one
    // couple can have forty.
    const int id = NewBrith(c.gd, c.husband, c.wife);
    const Person& k = c.gd.npc(id);
    EXPECT_EQ(k.father, c.husband);
    EXPECT_EQ(k.mother, c.wife);
    EXPECT_EQ(k.family, "王");
    EXPECT_TRUE(k.is_family);
    EXPECT_EQ(k.age, 0);
    EXPECT_EQ(k.year, 3);
    EXPECT_TRUE(k.sex == Sex::Man || k.sex == Sex::Woman);
    EXPECT_FALSE(k.name.empty());
    EXPECT_GE(k.look, 70 - 5);
    EXPECT_LE(k.look, 70 + 4);
    // Parents of full strength cannot give more than the ceiling, and fitness starts at its
    // maximum.
    EXPECT_LE(k.fitness_max, 100);
    EXPECT_GE(k.fitness_max, 80);
    EXPECT_EQ(k.fitness, k.fitness_max);
    hair.insert(k.face[9]);
  }
  EXPECT_EQ(hair, (std::set<int>{3, 5}));
}

TEST(Birth, StopsAtTenChildrenCountedByBothParents) {
  struct Case {
    int own, hisOthers;
    bool bears;
  };
  // Five children of the couple count ten; the husband's children with other wives count too.
  const Case cases[] = {{4, 0, true}, {5, 0, false}, {0, 9, true}, {0, 10, false}, {4, 1, true}};
  // The limit adds the children of the wife and of the husband, so a shared child counts twice.
  // Four shared give 8 and five give 10; four shared and one of his own give 4 x 2 + 1 = 9, which
  // still allows another.
  for (const Case& k : cases) {
    Couple c;
    c.gd.FamilyData.year = -221;
    for (int i = 0; i < k.own; ++i) NewBrith(c.gd, c.husband, c.wife);
    // This woman is not married to him, yet her children count, because the sum goes by the father
    // recorded on each child.
    const int other = c.add(Sex::Woman, 30, "赵");
    for (int i = 0; i < k.hisOthers; ++i) NewBrith(c.gd, c.husband, other);
    EXPECT_EQ(checkBrith(c.gd, c.wife).has_value(), k.bears) << k.own << "+" << k.hisOthers;
  }
}

TEST(Birth, NeedsALivingPartnerInTheHousehold) {
  // The plus sign turns each lambda into a plain function pointer; the three lambdas have
  // different types and could not share one list otherwise.
  for (auto kill : {+[](Person& p) { p.is_dead = true; }, +[](Person& p) { p.apart = true; },
                    +[](Person& p) { p.is_family = false; }}) {
    Couple c;
    // Since a birth is certain in this year for an eligible couple, a refusal can only come from
    // what was done to the husband.
    c.gd.FamilyData.year = -221;
    kill(c.gd.npc(c.husband));
    EXPECT_FALSE(checkBrith(c.gd, c.wife));
  }
}

// Tries the check on a fresh copy of the record until it succeeds; the number of tries needed, or
// 0 when it never did.
template <class Check>
int triesUntil(Clan& c, int id, Check check, int limit = 300) {
  // Only FamilyData is put back before each try, so money and people do not pile up from failed
  // attempts. When the check succeeds the changed record stays in place; when the limit runs out
  // the starting record is restored.
  const FamilyRecord base = c.gd.FamilyData;
  for (int i = 1; i <= limit; ++i) {
    c.gd.FamilyData = base;
    if (check(c.gd, id)) return i;
  }
  c.gd.FamilyData = base;
  return 0;
}

TEST(Marriage, AgeMoneyAndSexBoundTheChecks) {
  struct Case {
    Sex sex;
    int age;
    std::int64_t money;
    bool marries, bears;
  };
  // Both sexes marry from 16 to 40, while women bear from 16 to 39. Money must exceed 1000 for a
  // marriage, so 1000 fails and 1001 passes, but it has no say in births. The last column is read
  // for women only.
  const Case cases[] = {
      {Sex::Woman, 15, 5000, false, false}, {Sex::Woman, 16, 5000, true, true},
      {Sex::Woman, 39, 5000, true, true},   {Sex::Woman, 40, 5000, true, false},
      {Sex::Woman, 41, 5000, false, false}, {Sex::Woman, 25, 1000, false, true},
      {Sex::Man, 15, 5000, false, false},   {Sex::Man, 40, 5000, true, false},
      {Sex::Man, 41, 5000, false, false},   {Sex::Man, 30, 1000, false, false},
      {Sex::Man, 30, 1001, true, false},
  };
  for (const Case& k : cases) {
    Clan c;
    const int id = c.add(k.sex, k.age);
    c.gd.FamilyData.money = k.money;
    // Both checks have the same signature, so the right one can be chosen here and handed to
    // triesUntil.
    auto marry = k.sex == Sex::Man ? checkMarryMan : checkMarryWoman;
    EXPECT_EQ(triesUntil(c, id, marry) > 0, k.marries) << toText(k.sex) << k.age << " " << k.money;
    if (k.sex == Sex::Woman) {
      // A birth needs a living partner in the household, so she is given one first. The check then
      // runs on whatever record the marriage tries left behind.
      const int partner = c.add(Sex::Man, 30);
      c.marry(id, partner);
      EXPECT_EQ(triesUntil(c, id, checkBrith) > 0, k.bears) << k.age;
    }
  }
}

TEST(Marriage, AHusbandWhoMarriedInNeverTakesAWife) {
  Clan c;
  const int id = c.add(Sex::Man, 25);
  c.gd.FamilyData.money = 5000;
  // This flag marks a man who came into the clan by marriage; with age and money in range, it is
  // the only thing that holds him back.
  c.gd.npc(id).is_marry = true;
  EXPECT_EQ(triesUntil(c, id, checkMarryMan), 0);
}

TEST(Marriage, TenPartnersAreTheLimit) {
  Clan c;
  const int id = c.add(Sex::Man, 25);
  c.gd.FamilyData.money = 5000;
  // Partners are counted by the people whose lover is this man, and nine of them still leave room
  // for one more.
  for (int i = 0; i < 9; ++i) c.gd.npc(c.add(Sex::Woman, 25, "李")).lover = id;
  EXPECT_GT(triesUntil(c, id, checkMarryMan), 0);
  c.gd.npc(c.add(Sex::Woman, 25, "李")).lover = id;
  EXPECT_EQ(triesUntil(c, id, checkMarryMan), 0);
}

TEST(Marriage, AWifeComesInAtTheRankPrice) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    Clan c(seed);
    c.gd.FamilyData.rank = "国公";
    // Far less than the price: NewLover does not ask whether the clan can pay, so the money may go
    // below zero. The test for having enough belongs to checkMarryMan.
    c.gd.FamilyData.money = 1001;
    const int id = c.add(Sex::Man, 30);
    c.gd.npc(id).look = 49;
    const LifeEvent e = NewLover(c.gd, id, Sex::Woman);
    const std::string text = lifeEventText(c.gd, e);
    const std::int64_t delta = c.gd.FamilyData.money - 1001;
    // 5000 paid, 200..599 times ten received.
    EXPECT_GE(delta, -3000);
    EXPECT_LE(delta, 990);
    EXPECT_EQ(delta % 10, 0);
    // The newcomer is appended, so she is the last person in the list.
    const int wife = static_cast<int>(c.gd.FamilyData.NPCData.size()) - 1;
    EXPECT_EQ(e.kind, LifeEvent::Kind::WifeMarriedIn);
    EXPECT_EQ(e.person, id);
    EXPECT_EQ(e.other, wife);
    EXPECT_EQ(e.paid, 5000);
    EXPECT_EQ(e.received - e.paid, delta);
    const Person& w = c.gd.npc(wife);
    EXPECT_EQ(e.name, w.family + w.name);
    EXPECT_EQ(w.sex, Sex::Woman);
    EXPECT_TRUE(w.is_family);
    EXPECT_FALSE(w.is_marry);
    EXPECT_EQ(w.lover, id);
    // The bond is stored on both sides, and each must name the other.
    EXPECT_EQ(c.gd.npc(id).lover, wife);
    EXPECT_EQ(w.year, c.gd.npc(id).year);
    EXPECT_GE(w.age, 15);
    EXPECT_LE(w.age, 32);
    EXPECT_GE(w.fitness_max, 30);
    EXPECT_LT(w.fitness_max, 60);
    EXPECT_EQ(w.fitness, w.fitness_max);
    EXPECT_EQ(text, "名" + std::to_string(id) + " 娶了 " + w.family + w.name +
                        "，两人共结连理，祖宗保佑他们为本家族开枝散叶，付出聘礼5000两,获得嫁妆" +
                        std::to_string(delta + 5000) + "两");
    // The record keeps the same sentence as the event text with the year in front, so the wording
    // is made in one place.
    EXPECT_EQ(c.gd.FamilyData.record.back(), "-220年，" + text);
  }
}

TEST(Marriage, AWomanHeadTakesAHusbandWhoBearsTheClanName) {
  Clan c;
  const int id = c.add(Sex::Woman, 30);
  // Being head is what keeps her in the clan: the same call for a woman without that flag marries
  // her out.
  c.head(id);
  const LifeEvent e = NewLover(c.gd, id, Sex::Man);
  const std::string text = lifeEventText(c.gd, e);
  const int husband = static_cast<int>(c.gd.FamilyData.NPCData.size()) - 1;
  EXPECT_EQ(e.kind, LifeEvent::Kind::HusbandMarriedIn);
  EXPECT_EQ(e.other, husband);
  const Person& h = c.gd.npc(husband);
  EXPECT_EQ(h.family, "王");
  // is_marry tells him apart from men born into the clan and later bars him from taking a wife,
  // while identity stays false because his wife remains the head.
  EXPECT_TRUE(h.is_marry);
  EXPECT_TRUE(h.is_family);
  EXPECT_FALSE(h.identity);
  EXPECT_EQ(c.gd.npc(id).lover, husband);
  EXPECT_NE(text.find("入赘，与名" + std::to_string(id) + "共结连理"), std::string::npos);
  // He came in: the betrothal gifts are paid and a dowry is received.
  EXPECT_NE(text.find("付出聘礼500两,获得嫁妆"), std::string::npos) << text;
  EXPECT_TRUE(c.gd.npc(id).is_family);
}

TEST(Marriage, AWomanWithoutTheHeadFlagMarriesOut) {
  struct Case {
    const char* surname;
    LifeEvent::Kind kind;
    const char* opening;
    const char* state;
  };
  // A wife whose own surname is the clan's leaves with the daughter's words.
  const Case cases[] = {{"", LifeEvent::Kind::MarriedOut, "嫁给 ", "嫁出去离家"},
                        {"李", LifeEvent::Kind::Remarried, "与夫家合离，改嫁给了 ", "和离改嫁"},
                        {"王", LifeEvent::Kind::MarriedOut, "嫁给 ", "嫁出去离家"}};
  for (const Case& k : cases) {
    Clan c;
    c.gd.FamilyData.rank = "男爵";
    const int husband = c.add(Sex::Man, 30);
    const int id = c.add(Sex::Woman, 20, k.surname);
    // Her earlier partner is given so the test can show that leaving does not erase the bond:
    // lover still names him afterwards.
    c.marry(id, husband);
    const auto records = c.gd.FamilyData.NPCData.size();
    const LifeEvent e = NewLover(c.gd, id, Sex::Man);
    const std::string text = lifeEventText(c.gd, e);
    EXPECT_EQ(e.kind, k.kind) << k.surname;
    EXPECT_EQ(e.other, kNobody) << "nobody comes in";
    const Person& w = c.gd.npc(id);
    EXPECT_EQ(text.rfind("名" + std::to_string(id) + k.opening, 0), 0u) << text;
    EXPECT_EQ(w.state, k.state);
    // She stays in the list under the same id, flagged as outside the household and apart, so
    // references to her from children and partner keep working.
    EXPECT_FALSE(w.is_family);
    EXPECT_TRUE(w.apart);
    EXPECT_EQ(w.lover, husband);
    EXPECT_EQ(c.gd.FamilyData.NPCData.size(), records);
    // 1000 dowry, 1000..2998 bride price at the baron's multiplier.
    const std::int64_t delta = c.gd.FamilyData.money - 1000;
    EXPECT_GE(delta, 0);
    EXPECT_LE(delta, 1998);
    EXPECT_NE(text.find("付出嫁妆1000两,获得聘礼" + std::to_string(delta + 1000) + "两"),
              std::string::npos);
  }
}

// Makes children until `n` children of destiny were born; their gifts.
std::vector<std::string> destinyGifts(Clan& c, int n) {
  const int f = c.add(Sex::Man, 25);
  const int m = c.add(Sex::Woman, 25, "李");
  std::vector<std::string> gifts;
  // Children are made until enough gifts are found, with no upper bound, so the table must hold at
  // least one soul already born in the clan's year. Every other child must have an empty talent.
  while (static_cast<int>(gifts.size()) < n) {
    const Person& k = c.gd.npc(NewBrith(c.gd, f, m));
    if (k.talent.aptitude == kDestiny)
      gifts.push_back(k.talent.gift);
    else
      EXPECT_EQ(k.talent, Talent{});
  }
  return gifts;
}

TEST(Birth, AChildOfDestinyFollowsTheFamilysLeadingCalling) {
  Clan c;
  // Officialdom and commerce lead with 5 each. Every gift must come from the first of them, so the
  // leading calling fixes the choice instead of merely favouring it.
  c.gd.FamilyData.renown = {5, 0, 5, 0};  // a tie goes to the first calling
  const auto gifts = destinyGifts(c, 12);
  for (const std::string& g : gifts) EXPECT_EQ(Legends(realTables()).callingOf(g), Shi) << g;
  // The counter rises once for each child of destiny and not for the ordinary children born in
  // between.
  EXPECT_EQ(c.gd.FamilyData.spnpc, 12);

  // Here no calling has any renown, so none leads and the gifts spread out; at least three of the
  // four callings must appear among sixteen.
  Clan even;
  std::set<int> callings;
  for (const std::string& g : destinyGifts(even, 16))
    callings.insert(*Legends(realTables()).callingOf(g));
  EXPECT_GE(callings.size(), 3u);
}

// Souls of figures not yet born are passed over as if the table did not hold them.
TEST(Birth, AChildOfDestinyTakesOnlyTheSoulsOfFiguresAlreadyBorn) {
  Tables dated = realTables();
  // The three entries have no year, -100 and 500. Each soul is named after its entry and its
  // calling, so a gift shows at once which entry it was drawn from.
  dated.spName = {{{std::nullopt}, "a", "甲仕", "甲武", "甲商", "甲隐"},
                  {{-100}, "b", "乙仕", "乙武", "乙商", "乙隐"},
                  {{500}, "c", "丙仕", "丙武", "丙商", "丙隐"}};
  struct Case {
    int year;
    std::set<std::string> souls;
  };
  // The year of birth itself counts as born: -101 leaves out the second entry and -100 lets it in.
  // An entry without a year is open at any time.
  const Case cases[] = {
      {-101, {"甲仕"}}, {-100, {"甲仕", "乙仕"}}, {1600, {"甲仕", "乙仕", "丙仕"}}};
  for (const Case& k : cases) {
    Clan c(7, Begin::Empty, Files::None, dated);
    c.gd.FamilyData.year = k.year;
    // Makes officialdom lead, which narrows each entry to its first name and leaves the year as
    // the only thing that varies.
    c.gd.FamilyData.renown = {1, 0, 0, 0};
    // Forty draws from at most three souls make it very unlikely that an allowed one is missed, so
    // the sets can be compared for equality.
    const auto gifts = destinyGifts(c, 40);
    EXPECT_EQ(std::set<std::string>(gifts.begin(), gifts.end()), k.souls) << "year " << k.year;
  }

  // When no soul is born yet nobody becomes a child of destiny, and the count stays.
  dated.spName = {{{500}, "c", "丙仕", "丙武", "丙商", "丙隐"}};
  Clan early(7, Begin::Empty, Files::None, dated);
  const int f = early.add(Sex::Man, 25), m = early.add(Sex::Woman, 25, "李");
  // A fixed number of births is used here, because destinyGifts would wait forever for a gift that
  // cannot come.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(early.gd.npc(NewBrith(early.gd, f, m)).talent, Talent{});
  EXPECT_EQ(early.gd.FamilyData.spnpc, 0);
}

TEST(Birth, ATableWithoutYearsDrawsAsBefore) {
  // The same seed must give the same children whether every soul is dated at or before the year
  // or not dated at all.
  Tables undated = realTables(), dated = realTables();
  for (SpNameEntry& e : undated.spName) e.Year.reset();
  for (SpNameEntry& e : dated.spName) e.Year = -221;
  Clan a(3, Begin::Empty, Files::None, undated), b(3, Begin::Empty, Files::None, dated);
  for (Clan* c : {&a, &b}) {
    c->gd.FamilyData.year = -221;
    destinyGifts(*c, 10);
  }
  // Both clans stop at their tenth child of destiny, so an equal number of people already means
  // that it took the same number of births. The loop then compares the talents one by one, which
  // would differ as soon as one clan drew once more than the other.
  ASSERT_EQ(a.gd.FamilyData.NPCData.size(), b.gd.FamilyData.NPCData.size());
  for (std::size_t i = 0; i < a.gd.FamilyData.NPCData.size(); ++i)
    EXPECT_EQ(a.gd.FamilyData.NPCData[i].talent, b.gd.FamilyData.NPCData[i].talent) << i;
}

}  // namespace
}  // namespace qq::test
