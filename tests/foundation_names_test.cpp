// The name pools, the generation characters and the naming of new persons.
#include <map>
#include <set>

#include "core/text.h"
#include "foundation_support.h"

namespace qq {
namespace {

using test::addPerson;
using test::Begin;
using test::Clan;
using test::StateWorld;

TEST(FoundationNames, PoolsHoldTheirEntriesAtTheirPositions) {
  const auto& fam = SurnamePool::pool();
  ASSERT_EQ(fam.size(), 437u);
  EXPECT_EQ(std::set<std::string_view>(fam.begin(), fam.end()).size(), 435u);
  // Positions counted from 1.
  struct At {
    const std::vector<std::string_view>& pool;
    std::size_t pos;
    std::string_view entry;
  };
  const auto& mid = GivenNamePools::mid_name();
  const auto& woman = GivenNamePools::woman_name();
  const auto& man = GivenNamePools::man_name();
  for (const At& a :
       {At{fam, 1, "赵"},   At{fam, 43, "柯"},    At{fam, 377, "柯"},   At{fam, 46, "郁"},
        At{fam, 407, "郁"}, At{fam, 103, "司马"}, At{fam, 132, "司徒"}, At{fam, 133, "钱"},
        At{fam, 437, "公"}, At{mid, 18, "卿"},    At{mid, 69, "卿"},    At{mid, 40, "元"},
        At{mid, 102, "元"}, At{mid, 46, "宜"},    At{mid, 119, "宜"},   At{mid, 57, "可"},
        At{mid, 120, "可"}, At{mid, 66, "芝"},    At{mid, 73, "芝"},    At{mid, 153, "蔚"},
        At{woman, 1, "筠"}, At{woman, 149, "馥"}, At{man, 1, "梁"},     At{man, 131, "厚"}})
    EXPECT_EQ(a.pool.at(a.pos - 1), a.entry) << "position " << a.pos;
  for (std::size_t i = 0; i < fam.size(); ++i)
    EXPECT_EQ(utf8Length(fam[i]), i + 1 >= 103 && i + 1 <= 132 ? 2u : 1u) << "position " << i + 1;

  EXPECT_EQ(mid.size(), 153u);
  EXPECT_EQ(std::set<std::string_view>(mid.begin(), mid.end()).size(), 148u);
  EXPECT_EQ(woman.size(), 149u);
  EXPECT_EQ(std::set<std::string_view>(woman.begin(), woman.end()).size(), 149u);
  EXPECT_EQ(man.size(), 131u);
  EXPECT_EQ(std::set<std::string_view>(man.begin(), man.end()).size(), 131u);
  for (const auto* pool : {&mid, &woman, &man})
    for (std::string_view c : *pool) EXPECT_EQ(utf8Length(c), 1u) << c;
}

TEST(FoundationNames, DoubledEntriesAreDrawnTwiceAsOften) {
  Random rng(3);
  SurnamePool fam;
  GivenNamePools names;
  std::map<std::string, int> surnames, firsts;
  constexpr int kDraws = 437 * 400;
  for (int i = 0; i < kDraws; ++i) {
    ++surnames[fam.randFamily(rng)];
    ++firsts[names.randMid(rng)];
  }
  // 400 expected per single entry, 800 per doubled one; the bands are far outside chance.
  for (const char* twice : {"柯", "郁"}) EXPECT_GT(surnames[twice], 640) << twice;
  EXPECT_LT(surnames["赵"], 520);
  const double perFirst = kDraws / 153.0;
  for (const char* twice : {"卿", "元", "宜", "可", "芝"})
    EXPECT_GT(firsts[twice], 1.6 * perFirst) << twice;
  EXPECT_LT(firsts["笑"], 1.3 * perFirst);
  EXPECT_EQ(surnames.size(), 435u);
  EXPECT_EQ(firsts.size(), 148u);
}

TEST(FoundationNames, SecondCharacterComesFromThePoolOfTheSex) {
  StateWorld w;
  const auto& man = GivenNamePools::man_name();
  const auto& woman = GivenNamePools::woman_name();
  const auto& mid = GivenNamePools::mid_name();
  auto in = [](const std::vector<std::string_view>& pool, const std::string& c) {
    return std::find(pool.begin(), pool.end(), c) != pool.end();
  };
  // 筠 is only a woman's character, 梁 only a man's: over many draws each shows up only on its
  // side.
  std::set<std::string> manSeconds, womanSeconds;
  for (int i = 0; i < 3000; ++i) {
    const auto m = utf8Chars(w.gd.randName2(Sex::Man));
    const auto f = utf8Chars(w.gd.randName2(Sex::Woman));
    ASSERT_EQ(m.size(), 2u);
    ASSERT_EQ(f.size(), 2u);
    EXPECT_TRUE(in(mid, m[0]) && in(mid, f[0]));
    EXPECT_TRUE(in(man, m[1])) << m[1];
    EXPECT_TRUE(in(woman, f[1])) << f[1];
    manSeconds.insert(m[1]);
    womanSeconds.insert(f[1]);
  }
  EXPECT_EQ(manSeconds.size(), 131u);
  EXPECT_EQ(womanSeconds.size(), 149u);
  EXPECT_TRUE(w.gd.FamilyData.zi.empty());
}

// The founder of a clan as the founding pages leave it, of the first generation.
constexpr int kFounder = 0;

// A child of `father`, of the household and one generation below him, named as the game names a
// birth.
int namedChild(GameData& gd, int father, Sex sex = Sex::Man) {
  const int id = gd.create_npc(gd.FamilyData.name, sex, true);
  gd.npc(id).father = father;
  gd.npc(id).year = gd.npc(father).year + 1;
  gd.NewName(id);
  return id;
}

std::string firstCharacter(const GameData& gd, int id) {
  return utf8Chars(gd.npc(id).name).at(0);
}

TEST(FoundationNames, ChildrenOfOneGenerationShareTheCharacterAppendedForTheFirst) {
  Clan c(7, Begin::Founded);
  EXPECT_TRUE(c.gd.FamilyData.zi.empty()) << "founders are named without the list";
  const int a = namedChild(c.gd, kFounder);
  ASSERT_EQ(c.gd.FamilyData.zi.size(), 1u);
  EXPECT_EQ(firstCharacter(c.gd, a), c.gd.FamilyData.zi[0]);
  std::vector<int> gen2 = {a};
  for (int i = 0; i < 6; ++i)
    gen2.push_back(namedChild(c.gd, kFounder, i % 2 ? Sex::Man : Sex::Woman));
  EXPECT_EQ(c.gd.FamilyData.zi.size(), 1u);
  for (int id : gen2) EXPECT_EQ(firstCharacter(c.gd, id), c.gd.FamilyData.zi[0]);
  // Grandchildren through any son of generation 2 share the second entry.
  const int g1 = namedChild(c.gd, gen2[1]);
  const int g2 = namedChild(c.gd, gen2[3]);
  ASSERT_EQ(c.gd.FamilyData.zi.size(), 2u);
  EXPECT_EQ(firstCharacter(c.gd, g1), c.gd.FamilyData.zi[1]);
  EXPECT_EQ(firstCharacter(c.gd, g2), c.gd.FamilyData.zi[1]);
}

TEST(FoundationNames, ListTwoShortGrowsByOnePerDrawUntilItReachesTheGeneration) {
  Clan c(7, Begin::Founded);
  // A father of generation 3 while the list is empty: each child appends one more character at the
  // end and takes it, until the list holds three entries.
  const int father = c.gd.create_npc(c.gd.FamilyData.name, Sex::Man, true);
  c.gd.setName(father, "远山");
  c.gd.npc(father).year = 3;
  const auto& zi = c.gd.FamilyData.zi;
  const int k1 = namedChild(c.gd, father);
  ASSERT_EQ(zi.size(), 1u);
  EXPECT_EQ(firstCharacter(c.gd, k1), zi[0]);
  const int k2 = namedChild(c.gd, father);
  ASSERT_EQ(zi.size(), 2u);
  EXPECT_EQ(firstCharacter(c.gd, k2), zi[1]);
  const int k3 = namedChild(c.gd, father);
  ASSERT_EQ(zi.size(), 3u);
  EXPECT_EQ(firstCharacter(c.gd, k3), zi[2]);
  const int k4 = namedChild(c.gd, father);
  EXPECT_EQ(zi.size(), 3u);
  EXPECT_EQ(firstCharacter(c.gd, k4), zi[2]);
  // The entries appended meanwhile serve the lower generations: a founder's child takes entry 1.
  EXPECT_EQ(firstCharacter(c.gd, namedChild(c.gd, kFounder)), zi[0]);
}

TEST(FoundationNames, FatherOfGenerationZeroGivesTheLastEntry) {
  Clan c(7, Begin::Founded);
  namedChild(c.gd, kFounder);
  namedChild(c.gd, namedChild(c.gd, kFounder));
  ASSERT_EQ(c.gd.FamilyData.zi.size(), 2u);
  const int nobodyKnown = c.gd.create_npc(c.gd.FamilyData.name, Sex::Man, true);
  c.gd.setName(nobodyKnown, "无名");
  c.gd.npc(nobodyKnown).year = 0;
  const int heir = namedChild(c.gd, nobodyKnown);
  EXPECT_EQ(c.gd.npc(heir).year, 1);
  EXPECT_EQ(firstCharacter(c.gd, heir), c.gd.FamilyData.zi.back());
  EXPECT_EQ(c.gd.FamilyData.zi.size(), 2u);
}

TEST(FoundationNames, OutsidersGetNoValueAndTheListIsUntouched) {
  StateWorld w;
  w.gd._init_Game();
  const int father = addPerson(w.gd, "长兄");
  w.gd.npc(father).year = 4;
  EXPECT_FALSE(w.gd.randName(Sex::Woman, false, father).has_value());
  EXPECT_TRUE(w.gd.FamilyData.zi.empty());
  // Exactly one draw: two characters' worth of chance, and the name stays unset.
  const int spouse = w.gd.create_npc("孙", Sex::Woman, false);
  Random before(w.rng);
  w.gd.NewName(spouse);
  before.random(0, 153);
  before.random(0, 149);
  EXPECT_EQ(w.rng.random(0, 1 << 30), before.random(0, 1 << 30));
  EXPECT_EQ(w.gd.npc(spouse).name, "");
}

TEST(FoundationNames, RepeatNameSeesTheDeadTheMarriedOutAndOutsiders) {
  StateWorld w;
  w.gd._init_Game();
  const int dead = addPerson(w.gd, "思远");
  w.gd.npc(dead).is_dead = true;
  const int gone = addPerson(w.gd, "思柔", Sex::Woman);
  w.gd.npc(gone).is_family = false;
  const int spouse = w.gd.create_npc("孙", Sex::Woman, false);
  w.gd.setName(spouse, "笑菲");
  for (const char* used : {"思远", "思柔", "笑菲"}) EXPECT_TRUE(w.gd.repeatName(used)) << used;
  EXPECT_FALSE(w.gd.repeatName("思菲"));
  // Renaming frees the old name; a name borne twice stays used until both are gone.
  w.gd.setName(spouse, "思远");
  EXPECT_FALSE(w.gd.repeatName("笑菲"));
  w.gd.setName(dead, "国栋");
  EXPECT_TRUE(w.gd.repeatName("思远"));
  // The index follows a loaded or reset record.
  w.gd.FamilyData.NPCData[gone].name = "外改";
  w.gd.rebuildNameIndex();
  EXPECT_TRUE(w.gd.repeatName("外改"));
  EXPECT_FALSE(w.gd.repeatName("思柔"));
  w.gd._init_Game();
  EXPECT_FALSE(w.gd.repeatName("外改"));
}

TEST(FoundationNames, NewNameAvoidsEveryUsedNameAndEndsWhenNoneIsLeft) {
  // A generation-2 son can be one of only 131 names; 131 sons use them all up. The last of them is
  // missed by all the bounded draws about one clan in four, and then found by the search that
  // follows them: twenty clans meet that search all but surely.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    Clan c(seed, Begin::Founded);
    std::set<std::string> names;
    for (int i = 0; i < 131; ++i) names.insert(c.gd.npc(namedChild(c.gd, kFounder)).name);
    EXPECT_EQ(names.size(), 131u);
    const int extra = namedChild(c.gd, kFounder);
    EXPECT_TRUE(names.count(c.gd.npc(extra).name)) << "the 132nd son must take a borne name";
    EXPECT_EQ(firstCharacter(c.gd, extra), c.gd.FamilyData.zi[0]);
    EXPECT_EQ(c.gd.FamilyData.zi.size(), 1u);
  }
}

}  // namespace
}  // namespace qq
