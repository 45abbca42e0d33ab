// Succession: who may take the headship, adoption paid with incense, and the end of the line.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/overlays/moment_card.h"
#include "game/succession.h"
#include "support/clan.h"

namespace qq::test {
namespace {

// A clan whose old head has just died.
struct Headless : Clan {
  // The old head is blessed as well as dead, so the tests can see whether the blessing leaves him
  // with the headship and whether a dead man's blessing is passed over. At 60 and alone he leaves
  // no candidate behind him, so a clan used as it stands ends in an adoption.
  explicit Headless(std::uint64_t seed = 7) : Clan(seed) {
    old = add(Sex::Man, 60);
    head(old);
    gd.npc(old).bless = true;
    gd.npc(old).is_dead = true;
  }
  // The sentence is built after succeed() has changed the clan, so text and outcome belong to the
  // latest run. The return value is the head on record, which a test can hold against
  // outcome.heir. A second run on the same clan works once the new head is dead too.
  int run() {
    outcome = succeed(gd);
    text = successionText(gd, outcome);
    return gd.FamilyData.headId();
  }
  int old = 0;
  Succession outcome;
  std::string text;
};

TEST(Succession, ANewHeadIsNeededWhenTheHeadIsMissingDeadGoneOrRetired) {
  struct Case {
    const char* what;
    void (*edit)(GameData&, int head);
    bool needed;
  };
  // Apart from the first and last, each edit breaks one thing a sitting head needs. Id 99 lies
  // past the single person in the clan, so an id without a record has to count as no head, just as
  // kNobody does.
  const Case cases[] = {
      {"a living head in the household", [](GameData&, int) {}, false},
      {"dead", [](GameData& gd, int h) { gd.npc(h).is_dead = true; }, true},
      {"married out of the household", [](GameData& gd, int h) { gd.npc(h).is_family = false; },
       true},
      {"handed the headship over", [](GameData& gd, int h) { gd.npc(h).identity = false; }, true},
      {"the generation names nobody who exists",
       [](GameData& gd, int) { gd.FamilyData.treeData.set("1", 99); }, true},
      {"the generation names nobody",
       [](GameData& gd, int) { gd.FamilyData.treeData.set("1", kNobody); }, true},
      {"a split-off household does not unseat him",
       [](GameData& gd, int h) { gd.npc(h).apart = true; }, false},
  };
  for (const Case& c : cases) {
    Clan clan;
    const int h = clan.add(Sex::Man, 40);
    clan.head(h);
    c.edit(clan.gd, h);
    EXPECT_EQ(needsNewHead(clan.gd), c.needed) << c.what;
  }
}

TEST(Succession, TheCandidatesAreDrawnEvenlyAndNobodyOverForty) {
  std::map<int, int> wins;
  // Three equal candidates over 200 seeds win about 66.7 times each, with a standard deviation
  // near 6.7, so the floor of 40 lies four deviations below the mean. The seeds are fixed, so the
  // tally is the same on every run.
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    Headless h(seed);
    const int a = h.add(Sex::Man, 12), b = h.add(Sex::Woman, 30), c = h.add(Sex::Man, 40);
    // One year over the limit: drawing him even once stops the test at the assertion below.
    h.add(Sex::Man, 41);
    const int chosen = h.run();
    ASSERT_TRUE(chosen == a || chosen == b || chosen == c) << chosen;
    // The candidates' ages differ, so age can serve as the key of the tally.
    ++wins[h.gd.npc(chosen).age];
  }
  // About 67 each.
  EXPECT_GT(wins[12], 40);
  EXPECT_GT(wins[30], 40);
  EXPECT_GT(wins[40], 40) << "forty is not too old";
}

TEST(Succession, ABlessedCandidateAlwaysWins) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    Headless h(seed);
    // Ten unblessed rivals of fitting age would leave the blessed woman one chance in eleven in an
    // even draw, so twenty wins in a row cannot be luck. The dead head is blessed as well and must
    // not be found in her place.
    for (int i = 0; i < 10; ++i) h.add(Sex::Man, 20 + i);
    const int blessed = h.add(Sex::Woman, 35);
    h.gd.npc(blessed).bless = true;
    EXPECT_EQ(h.run(), blessed);
    EXPECT_EQ(h.outcome.kind, Succession::Kind::Blessed);
    EXPECT_EQ(h.outcome.heir, blessed);
    EXPECT_EQ(h.text,
              "由于没有家主，家族内部开始争斗。经过一番内部争斗和权衡，最终由受到老祖宗眷顾的王名" +
                  std::to_string(blessed) + "继承家主之位，家族的新一代历史拉开序幕");
  }
}

TEST(Succession, InstallingMovesTheHeadshipAndWritesTheChronicle) {
  Headless h;
  const int heir = h.add(Sex::Man, 20);
  // Counted before the run, because the succession adds one entry for generation 2 and leaves key
  // "1" naming the old head.
  const auto entries = h.gd.FamilyData.treeData.entries.size();
  EXPECT_EQ(h.run(), heir);
  const FamilyRecord& f = h.gd.FamilyData;
  EXPECT_EQ(f.generations, 2);
  EXPECT_EQ(f.treeData.entries.size(), entries + 1);
  EXPECT_EQ(f.treeData.get("1"), h.old);
  EXPECT_TRUE(h.gd.npc(heir).identity);
  EXPECT_TRUE(h.gd.npc(heir).bless);
  EXPECT_FALSE(h.gd.npc(h.old).identity);
  EXPECT_FALSE(h.gd.npc(h.old).bless);
  // Nobody living was blessed at the time of the choice, hence Ablest; the heir receives the
  // blessing only on being installed.
  EXPECT_EQ(h.outcome.kind, Succession::Kind::Ablest);
  EXPECT_EQ(h.text,
            "由于没有家主，家族内部开始争斗。因为似乎家族不受老祖宗眷顾，因此家族中更为出色的王名" +
                std::to_string(heir) + "继承家主之位，家族的新一代历史拉开序幕");
  EXPECT_EQ(f.record.back(), "-220年，" + h.text);
}

TEST(Succession, OnlyTheClansOwnNameCanSucceed) {
  Headless h;
  h.add(Sex::Woman, 25, "李");  // a wife who married in
  const int husband = h.add(Sex::Man, 30);
  h.gd.npc(husband).is_marry = true;  // married in, and bearing the clan's name
  // Both are young enough, so the surname decides, and is_marry does not bar him.
  EXPECT_EQ(h.run(), husband);
}

TEST(Succession, ARetiredHeadIsNoCandidate) {
  Headless h;
  // He is alive and still blessed from the constructor, yet neither brings back a man whose
  // identity is false.
  h.gd.npc(h.old).is_dead = false;
  h.gd.npc(h.old).identity = false;  // handed over at his age
  const int heir = h.run();
  EXPECT_NE(heir, h.old);
  EXPECT_EQ(h.gd.npc(heir).age, 15);  // nobody else, so an heir was adopted
}

TEST(Succession, AdoptionCostsMoreAfterEveryAdoptionAndSplit) {
  Headless h;
  // The price is 1000 times apartTime, and each adoption then adds 10 to apartTime. The first run
  // costs 0 x 1000 = 0 and leaves 10.
  h.gd.FamilyData.honor = 15000;
  h.run();
  EXPECT_EQ(h.outcome.kind, Succession::Kind::Adopted);
  EXPECT_EQ(h.outcome.cost, 0) << "no household split yet";
  // size() counts bytes, so the tail is cut by the byte length of the same phrase and not by
  // characters.
  EXPECT_EQ(h.text.substr(h.text.size() - std::string("减少了家族0的香火值").size()),
            "减少了家族0的香火值");
  EXPECT_EQ(h.gd.FamilyData.apartTime, 10);
  EXPECT_EQ(h.gd.FamilyData.honor, 15000);

  // The adoptee dies too; one household split raises the factor once more.
  h.gd.npc(h.gd.FamilyData.headId()).is_dead = true;
  // Now 10 + 1 = 11, so the second adoption costs 11000, leaves 15000 - 11000 = 4000 and moves the
  // factor to 21.
  h.gd.FamilyData.apartTime += 1;
  h.run();
  EXPECT_EQ(h.outcome.cost, 11000);
  EXPECT_NE(h.text.find("减少了家族11000的香火值"), std::string::npos) << h.text;
  EXPECT_EQ(h.gd.FamilyData.honor, 4000);
  EXPECT_EQ(h.gd.FamilyData.apartTime, 21);
  EXPECT_EQ(h.gd.FamilyData.generations, 3);
}

TEST(Succession, TooLittleIncenseEndsTheLine) {
  Headless h;
  h.gd.FamilyData.honor = 500;
  // The factor must not be 0 here, or the adoption would be free. At 1 it costs 1000 against the
  // 500 in hand.
  h.gd.FamilyData.apartTime = 1;
  // Sizes are taken before the run because a refused adoption must leave the chronicle, the
  // people, the incense and the factor as they were.
  const auto records = h.gd.FamilyData.record.size();
  const auto people = h.gd.FamilyData.NPCData.size();
  h.run();
  EXPECT_EQ(h.outcome.kind, Succession::Kind::NoHeir);
  EXPECT_EQ(h.outcome.heir, kNobody);
  EXPECT_EQ(h.gd.FamilyData.end, EndCode::NoHeir);
  EXPECT_EQ(h.text, "因为香火不足1000，家族已经没有任何人可以继承……………");
  EXPECT_EQ(h.gd.FamilyData.honor, 500);
  EXPECT_EQ(h.gd.FamilyData.apartTime, 1);
  EXPECT_EQ(h.gd.FamilyData.record.size(), records);
  EXPECT_EQ(h.gd.FamilyData.NPCData.size(), people);
  EXPECT_EQ(h.gd.FamilyData.generations, 1);
}

TEST(Succession, WhyNobodyCanSucceedNamesWhoIsLeftAndTheIncenseMissing) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> living;  // age and surname
    int left;                                         // of them alive
    const char* reason;
  };
  // In the second case one person is barred only by age and the other only by surname. Two are
  // counted as left although the record holds three, since the dead head is not among the living.
  const Case cases[] = {
      {"nobody", {}, 0, "族中已无一人在世；从分家过继需要香火 3000，家中只有 700。家族至此断绝。"},
      {"too old and married in",
       {{41, "王"}, {30, "李"}},
       2,
       "族中尚有 2 人，却没有一位年不过 40 岁的王姓子孙可以继承家主之位；从分家过继需要香火 "
       "3000，家中只有 700。家族至此断绝。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Headless h;
    for (const auto& [age, surname] : c.living)
      h.add(surname == "王" ? Sex::Man : Sex::Woman, age, surname);
    h.gd.FamilyData.honor = 700;
    h.gd.FamilyData.apartTime = 3;
    h.run();
    ASSERT_EQ(h.gd.FamilyData.end, EndCode::NoHeir);
    EXPECT_EQ(h.outcome.living, c.left);
    EXPECT_EQ(h.outcome.cost, 3000);
    EXPECT_EQ(h.outcome.honor, 700);
    EXPECT_EQ(noHeirReason(h.outcome, h.gd.FamilyData.name), c.reason);
  }
}

TEST(Succession, TheAdopteeIsAYouthOfFifteen) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    Headless h(seed);
    const int id = h.run();
    const Person& p = h.gd.npc(id);
    EXPECT_EQ(p.sex, Sex::Man);
    EXPECT_EQ(p.age, 15);
    EXPECT_EQ(p.family, "王");
    EXPECT_TRUE(p.is_family);
    // The ranges are half open: looks 20 to 69, fitness 10 to 49. Forty seeds sample them.
    EXPECT_GE(p.look, 20);
    EXPECT_LT(p.look, 70);
    EXPECT_GE(p.fitness_max, 10);
    EXPECT_LT(p.fitness_max, 50);
    EXPECT_EQ(p.fitness, p.fitness_max);
    EXPECT_LT(p.face[9], 6);
    EXPECT_EQ(p.talent, Talent{});
    EXPECT_FALSE(p.name.empty());
    EXPECT_EQ(h.text, "由于没有家主，本家也没有继承人，因此从分家过继了名为王" + p.name +
                          "的人继承家主之位。因为过继，减少了家族0的香火值");
  }
}

TEST(Succession, TheAdopteeHangsUnderTheFirstParentOfTheNextGenerationWithRoom) {
  struct Case {
    int zi;          // generation characters named so far
    bool firstFull;  // the first candidate parent already has ten children
    int father, mother, year;
  };
  // Records: 0 the dead head (generation 2, man), 1 a man of generation 1, 2 a woman of
  // generation 1, 3 a man of generation 3.
  const Case cases[] = {{0, false, 1, kNobody, 2},
                        {0, true, kNobody, 2, 2},
                        {2, false, 3, kNobody, 4},
                        {5, false, kNobody, kNobody, 0}};
  // The parent is sought in generation zi + 1 and the adoptee stands one below. With zi 0 that is
  // record 1 and year 2, or record 2 as mother when record 1 is full; with zi 2 it is record 3 and
  // year 4. With zi 5 nobody is of generation 6, so both parents stay unset and the year is 0.
  for (const Case& k : cases) {
    Headless h;
    h.gd.npc(h.old).year = 2;
    const int m1 = h.add(Sex::Man, 70), w1 = h.add(Sex::Woman, 70), m3 = h.add(Sex::Man, 45);
    for (int id : {m1, w1, m3}) h.gd.npc(id).is_dead = true;
    h.gd.npc(m1).year = 1;
    h.gd.npc(w1).year = 1;
    h.gd.npc(m3).year = 3;
    h.gd.FamilyData.zi.assign(static_cast<std::size_t>(k.zi), "福");
    // Dead children still fill the ten places. They have to be dead, because a living one-year-old
    // of the clan's name would inherit and no adoption would take place.
    for (int i = 0; i < (k.firstFull ? 10 : 0); ++i) {
      Person& child = h.gd.npc(h.add(Sex::Man, 1));
      child.father = m1;
      child.is_dead = true;
    }
    const int id = h.run();
    const Person& p = h.gd.npc(id);
    EXPECT_EQ(p.father, k.father) << k.zi << k.firstFull;
    EXPECT_EQ(p.mother, k.mother) << k.zi << k.firstFull;
    EXPECT_EQ(p.year, k.year) << k.zi << k.firstFull;
  }
}

}  // namespace
}  // namespace qq::test
