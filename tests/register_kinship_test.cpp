// Kinship terms over small hand-made families, each built to show one kind of link: the blood
// lines of both sides, partners who married in, a remarriage, an adoption, a married-out daughter
// and a cousin marriage that makes two relations at once.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/kin_terms.h"
#include "support/kin.h"

namespace qq {
namespace {

// A family written by hand: each person with a given name, sex, parents and age.
struct Family {
  FamilyRecord f;
  // Returns the new person's id, which is also the index at() uses, so parents have to be added
  // before their children. Age matters wherever a term tells elder from younger; the surname
  // defaults to the clan's, and wives are usually given another.
  int add(const std::string& name, bool man, int father = kNobody, int mother = kNobody,
          int age = 30, const std::string& surname = "赵") {
    Person p = test::person(surname, name, man ? Sex::Man : Sex::Woman, father, mother);
    p.age = age;
    return test::append(f, std::move(p));
  }
  void marry(int a, int b) { test::marry(f, a, b); }
  Person& at(int id) { return f.NPCData[static_cast<std::size_t>(id)]; }
  // The graph is built anew on each call, so changes made through at() or marry() between two
  // calls are seen. The terms keep the order in which findKinship gives them.
  std::vector<std::string> terms(int a, int b) const {
    KinGraph g(f);
    std::vector<std::string> out;
    for (const KinTerm& k : findKinship(g, a, b)) out.push_back(k.term);
    return out;
  }
  // Gives the first term, or an empty string when the two are not related.
  std::string term(int a, int b) const {
    const auto t = terms(a, b);
    return t.empty() ? "" : t.front();
  }
};

// The term is what `from` calls `to`, so swapping the two usually changes it: 我 calls 堂兄 "堂兄" and
// is called "堂弟" in return.
struct Case {
  const char* from;
  const char* to;
  const char* term;
};

// Three generations: the founder's two sons and a daughter who stayed and took a husband in;
// their children are cousins of the father's line (堂) and of the aunt's (表).
class ThreeGenerations : public ::testing::Test {
 protected:
  // The names are labels used as keys and are not always the expected term: the child labelled 侄女
  // is the sister's daughter, so 我 calls her 外甥女. The ages carry meaning, and changing one can
  // turn an elder relation into a younger one.
  void SetUp() override {
    id["祖父"] = fam.add("祖父", true, kNobody, kNobody, 80);
    id["祖母"] = fam.add("祖母", false, kNobody, kNobody, 78, "李");
    fam.marry(id["祖父"], id["祖母"]);
    const int gf = id["祖父"], gm = id["祖母"];
    // 伯父 at 58 is older than 父亲 at 55, which makes him the elder uncle.
    id["伯父"] = fam.add("伯父", true, gf, gm, 58);
    id["父亲"] = fam.add("父亲", true, gf, gm, 55);
    id["姑母"] = fam.add("姑母", false, gf, gm, 50);
    id["伯母"] = fam.add("伯母", false, kNobody, kNobody, 56, "孙");
    id["母亲"] = fam.add("母亲", false, kNobody, kNobody, 52, "周");
    // He bears the clan's surname like a born member; is_marry on the next line marks him as
    // married in.
    id["姑父"] = fam.add("姑父", true, kNobody, kNobody, 51);
    fam.at(id["姑父"]).is_marry = true;
    fam.marry(id["伯父"], id["伯母"]);
    fam.marry(id["父亲"], id["母亲"]);
    fam.marry(id["姑母"], id["姑父"]);
    id["堂兄"] = fam.add("堂兄", true, id["伯父"], id["伯母"], 33);
    id["我"] = fam.add("我", true, id["父亲"], id["母亲"], 30);
    id["妹妹"] = fam.add("妹妹", false, id["父亲"], id["母亲"], 26);
    // His tie to the clan runs through his mother, which makes him a 表 cousin and the grandfather
    // his 外祖父.
    id["表弟"] = fam.add("表弟", true, id["姑父"], id["姑母"], 24);
    id["妻子"] = fam.add("妻子", false, kNobody, kNobody, 28, "吴");
    fam.marry(id["我"], id["妻子"]);
    id["堂嫂"] = fam.add("堂嫂", false, kNobody, kNobody, 31, "郑");
    fam.marry(id["堂兄"], id["堂嫂"]);
    id["妹夫"] = fam.add("妹夫", true, kNobody, kNobody, 27);
    fam.at(id["妹夫"]).is_marry = true;
    fam.marry(id["妹妹"], id["妹夫"]);
    id["儿子"] = fam.add("儿子", true, id["我"], id["妻子"], 6);
    id["侄女"] = fam.add("侄女", false, id["妹夫"], id["妹妹"], 3);
  }
  Family fam;
  std::map<std::string, int> id;
};

TEST_F(ThreeGenerations, EachPairHasTheTermOfTheTable) {
  // Many pairs appear in both directions. For in-laws the age that counts can be the partner's: 堂兄
  // is 33 and the husband 30, so the wife says 堂大伯. 表弟 at 24 calls 妹妹 at 26 表姐, while 儿子 calls 表弟
  // 表叔 because 表弟 is younger than the father.
  const Case cases[] = {
      {"我", "父亲", "父亲"},     {"我", "母亲", "母亲"},       {"我", "祖父", "祖父"},
      {"我", "祖母", "祖母"},     {"我", "伯父", "伯父"},       {"我", "伯母", "伯母"},
      {"我", "姑母", "姑母"},     {"我", "姑父", "姑父"},       {"我", "堂兄", "堂兄"},
      {"堂兄", "我", "堂弟"},     {"我", "表弟", "表弟"},       {"表弟", "我", "表兄"},
      {"表弟", "妹妹", "表姐"},   {"表弟", "父亲", "舅父"},     {"表弟", "母亲", "舅母"},
      {"表弟", "祖父", "外祖父"}, {"祖父", "我", "孙子"},       {"祖母", "表弟", "外孙"},
      {"祖父", "儿子", "曾孙"},   {"伯父", "我", "侄子"},       {"姑母", "妹妹", "侄女"},
      {"父亲", "表弟", "外甥"},   {"我", "侄女", "外甥女"},     {"我", "妹妹", "妹妹"},
      {"妹妹", "我", "哥哥"},     {"我", "妻子", "妻子"},       {"妻子", "我", "丈夫"},
      {"妻子", "父亲", "公公"},   {"妻子", "母亲", "婆婆"},     {"父亲", "妻子", "儿媳"},
      {"父亲", "妹夫", "女婿"},   {"妹夫", "父亲", "岳父"},     {"妹夫", "母亲", "岳母"},
      {"妹妹", "妻子", "嫂子"},   {"我", "妹夫", "妹夫"},       {"妹夫", "我", "大舅子"},
      {"妻子", "妹妹", "小姑子"}, {"我", "堂嫂", "堂嫂"},       {"堂兄", "妻子", "堂弟媳"},
      {"妻子", "伯父", "伯公"},   {"妻子", "堂兄", "堂大伯"},   {"儿子", "伯父", "伯祖父"},
      {"儿子", "姑母", "姑祖母"}, {"儿子", "堂兄", "堂伯"},     {"儿子", "表弟", "表叔"},
      {"儿子", "侄女", "表妹"},   {"祖父", "侄女", "曾外孙女"}, {"我", "我", "本人"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fam.term(id[c.from], id[c.to]), c.term) << c.from << " -> " << c.to;
}

TEST_F(ThreeGenerations, PathRunsThroughTheSharedAncestors) {
  KinGraph g(fam.f);
  const auto found = findKinship(g, id["我"], id["表弟"]);
  // The cousins share both grandparents, yet this counts as one relation, and the path names the
  // grandfather.
  ASSERT_EQ(found.size(), 1u);
  const std::vector<int> path{id["我"], id["父亲"], id["祖父"], id["姑母"], id["表弟"]};
  EXPECT_EQ(found[0].path, path);
  const auto inLaw = findKinship(g, id["妻子"], id["伯父"]);
  ASSERT_EQ(inLaw.size(), 1u);
  // An in-law path first steps to the partner, then climbs to the shared ancestor and comes down
  // again.
  EXPECT_EQ(inLaw[0].path,
            (std::vector<int>{id["妻子"], id["我"], id["父亲"], id["祖父"], id["伯父"]}));
}

TEST(Kinship, DirectLineFromTheFourthAncestorToTheFourthDescendant) {
  Family fam;
  std::vector<int> line{fam.add("始", true)};
  // Each man is the son of the one before, so line holds seven people and line[k] stands k
  // generations below line[0].
  for (int k = 1; k <= 6; ++k) line.push_back(fam.add("代" + std::to_string(k), true, line.back()));
  const char* up[] = {"父亲", "祖父", "曾祖父", "高祖父", "天祖", "烈祖"};
  const char* down[] = {"儿子", "孙子", "曾孙", "玄孙", "来孙", "晜孙"};
  // The same k is read from both ends: from line[6] up to line[6 - k], and from line[0] down to
  // line[k]. With k = 2 these are line[4] as 祖父 and line[2] as 孙子.
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(fam.term(line[6], line[static_cast<std::size_t>(6 - k)]), up[k - 1]) << k;
    EXPECT_EQ(fam.term(line[0], line[static_cast<std::size_t>(k)]), down[k - 1]) << k;
  }
  // Through a daughter the line is the mother's side.
  const int daughter = fam.add("女", false, line[0]);
  // The father is left unknown, so the mother is the only link to the line.
  const int grandson = fam.add("外孙", true, kNobody, daughter);
  EXPECT_EQ(fam.term(line[0], grandson), "外孙");
  EXPECT_EQ(fam.term(grandson, line[0]), "外祖父");
}

TEST(Kinship, KinBeyondTheTableAreToldByTheirCommonAncestor) {
  Family fam;
  const int top = fam.add("始祖", true);
  int a = top, b = top;
  // Two separate lines grow from the same founder. After seven rounds a and b stand level, each
  // seven generations below him, with no nearer shared ancestor.
  for (int k = 1; k <= 7; ++k) {
    a = fam.add("甲" + std::to_string(k), true, a, kNobody, 40 - k);
    b = fam.add("乙" + std::to_string(k), true, b, kNobody, 41 - k);
  }
  EXPECT_EQ(fam.term(a, b), "同宗，上溯七世同祖（赵始祖）");
  // One generation further down on one side only: the count of seven still follows a's side, and
  // the difference is added as 晚一辈.
  const int younger = fam.add("乙8", true, b);
  EXPECT_EQ(fam.term(a, younger), "同宗，上溯七世同祖（赵始祖），晚一辈");
  // A line that passes through a daughter who married away is blood, not the same clan.
  fam.at(fam.at(b).father).family = "钱";
  // Only the father of b has changed surname; b still bears 赵. One person of another name on the
  // way is enough to turn 同宗 into 血亲.
  EXPECT_EQ(fam.term(a, b), "血亲，上溯七世同祖（赵始祖）");
}

TEST(Kinship, RemarriageGivesStepRelationsAndHalfSiblings) {
  Family fam;
  const int man = fam.add("父", true);
  const int first = fam.add("前妻", false, kNobody, kNobody, 30, "钱");
  fam.marry(man, first);
  const int elder = fam.add("长子", true, man, first, 12);
  // She left him and remarried elsewhere; she still names him, he took another wife.
  fam.at(first).is_family = false;
  fam.at(first).state = "和离改嫁";
  const int second = fam.add("继室", false, kNobody, kNobody, 25, "孙");
  fam.marry(man, second);
  const int younger = fam.add("幼女", false, man, second, 4);

  EXPECT_EQ(fam.term(elder, second), "继母");
  EXPECT_EQ(fam.term(second, elder), "继子");
  // Both mothers are known and differ, so the half relation is spelled out. The ages 12 and 4
  // settle who is the elder.
  EXPECT_EQ(fam.term(younger, elder), "哥哥（同父异母）");
  EXPECT_EQ(fam.term(elder, younger), "妹妹（同父异母）");
  EXPECT_EQ(fam.term(elder, first), "母亲");
  EXPECT_EQ(fam.term(first, man), "丈夫");
  EXPECT_EQ(fam.term(second, man), "丈夫");
  // His own child by the second wife is hers, not a stepchild.
  EXPECT_EQ(fam.terms(second, younger), std::vector<std::string>{"女儿"});
}

TEST(Kinship, AnAdoptedHeirIsKinThroughTheParentHeHangsUnder) {
  Family fam;
  const int founder = fam.add("祖", true, kNobody, kNobody, 70);
  const int wife = fam.add("祖母", false, kNobody, kNobody, 68, "李");
  fam.marry(founder, wife);
  const int son = fam.add("长子", true, founder, wife, 40);
  const int heir = fam.add("嗣子", true, founder, kNobody, 15);
  const int stranger = fam.add("外来", true, kNobody, kNobody, 15);

  EXPECT_EQ(fam.term(heir, founder), "父亲");
  // The founder's wife is not recorded as the heir's mother, so she is his stepmother although her
  // own son is his brother.
  EXPECT_EQ(fam.term(heir, wife), "继母");
  // With one parent unknown nobody can say the brothers had different mothers.
  EXPECT_EQ(fam.term(heir, son), "哥哥");
  // He shares the surname but has neither parents nor a partner on record, and a shared name alone
  // makes no kin.
  EXPECT_TRUE(fam.terms(stranger, founder).empty());
}

TEST(Kinship, AMarriedOutDaughterStaysKin) {
  Family fam;
  const int father = fam.add("父", true, kNobody, kNobody, 60);
  const int daughter = fam.add("女", false, father, kNobody, 30);
  // Leaving the household must not cut her blood ties; the terms below come from the parent links,
  // which stay in place.
  fam.at(daughter).is_family = false;
  fam.at(daughter).apart = true;
  fam.at(daughter).state = "嫁出去离家";
  const int son = fam.add("子", true, father, kNobody, 28);
  const int grandson = fam.add("孙", true, son, kNobody, 5);
  EXPECT_EQ(fam.term(grandson, daughter), "姑母");
  EXPECT_EQ(fam.term(daughter, grandson), "侄子");
  EXPECT_EQ(fam.term(son, daughter), "姐姐");
}

TEST(Kinship, ACousinMarriageShowsBothRelations) {
  Family fam;
  const int gf = fam.add("祖", true, kNobody, kNobody, 80);
  const int elder = fam.add("伯", true, gf, kNobody, 60);
  const int younger = fam.add("叔", true, gf, kNobody, 55);
  const int husband = fam.add("夫", true, elder, kNobody, 30);
  const int wife = fam.add("妻", false, younger, kNobody, 26);
  fam.marry(husband, wife);
  const int child = fam.add("子", true, husband, wife, 3);
  const int wifeBrother = fam.add("妻弟", true, younger, kNobody, 24);

  // The order is part of the expectation: the marriage comes before the cousinship here, while in
  // the next line the blood tie comes before the in-law one.
  EXPECT_EQ(fam.terms(husband, wife), (std::vector<std::string>{"妻子", "堂妹"}));
  EXPECT_EQ(fam.terms(husband, wifeBrother), (std::vector<std::string>{"堂弟", "小舅子"}));
  const auto viaBoth = fam.terms(child, younger);
  // These two are compared as sets, so their order is left open. The man is the mother's father
  // and also the younger brother of the father's father, 55 against 60.
  EXPECT_EQ(std::set<std::string>(viaBoth.begin(), viaBoth.end()),
            (std::set<std::string>{"外祖父", "叔祖父"}));
  // Both lines go up to the same great-grandfather.
  EXPECT_EQ(fam.terms(child, gf), (std::vector<std::string>{"曾祖父", "外曾祖父"}));
}

TEST(Kinship, ADamagedRecordNeverLoops) {
  Family fam;
  const int a = fam.add("甲", true);
  const int b = fam.add("乙", true, a);
  // The loop can be closed only now, because a needs the id of b. A climb through the fathers
  // would go round for ever unless the search remembers or limits its steps.
  fam.at(a).father = b;  // each the other's father
  fam.at(b).mother = 999;
  fam.at(a).lover = a;
  const int c = fam.add("丙", true, b);
  EXPECT_EQ(fam.term(c, b), "父亲");
  // Only an answer is asked for, not a certain term, since the loop makes the two related in more
  // than one way.
  EXPECT_FALSE(fam.terms(a, c).empty());
  KinGraph g(fam.f);
  EXPECT_TRUE(findKinship(g, a, 999).empty());
  // A person recorded as their own partner has no partner in the graph.
  EXPECT_TRUE(g.partners(a).empty());
}

TEST(KinshipTable, CoversTheCommonTerms) {
  // A lower bound, so the table can grow without touching this test.
  EXPECT_GE(kinshipTableSize(), 250);
  for (const char* chain : {"f,f,f,f",  "s,s,s,s",  "f,ob", "f,lb", "f,xs", "m,xb", "m,xs",
                            "f,xb,s,>", "m,xs,d,<", "xb,s", "xs,d", "h,f",  "h,m",  "w,f",
                            "w,m",      "s,w",      "d,h",  "ob,w", "lb,w", "os,h", "ls,h"})
    EXPECT_FALSE(kinshipTerm(chain).empty()) << chain;
  // Ten steps up lie beyond the table, and the lookup answers with an empty term instead of
  // failing.
  EXPECT_TRUE(kinshipTerm("f,f,f,f,f,f,f,f,f,f").empty());
}

TEST(KinshipTable, ChineseNumbers) {
  // The cases cover the places where the form changes: 10 is 十 without a leading 一, 20 has no unit
  // after the ten, and 35 has both parts.
  const std::pair<int, const char*> cases[] = {{1, "一"},    {7, "七"},    {10, "十"},
                                               {12, "十二"}, {20, "二十"}, {35, "三十五"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(chineseNumber(n), text) << n;
}

}  // namespace
}  // namespace qq
