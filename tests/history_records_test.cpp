// What the history pages read: the kind and persons beside each chronicle line, one sample of the
// clan's fortunes a year, the era of a year, and a stream of chance that a restart continues.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <utility>

#include "app/sim_bot.h"
#include "foundation_support.h"
#include "game/history.h"
#include "game/saves.h"
#include "game/year.h"

namespace qq::test {
namespace {

// Loaded on the first call and then shared by the tests of this file that play a game.
sim::Assets& assets() {
  static sim::Assets a(QQ_RES_DIR);
  return a;
}

TEST(ClanStream, RestoredFromSeedAndCountGoesOnAsIfNeverBroken) {
  // 623 and 624 lie on either side of the generator's first refill, where a restored position is
  // most easily off by one.
  for (std::uint64_t taken : {0ULL, 1ULL, 623ULL, 624ULL, 100'000ULL}) {
    Random whole(42);
    whole.reseed(0x1234'5678'9abc'def0ULL);
    for (std::uint64_t i = 0; i < taken; ++i) whole.random(0, 1000);
    // A different seed to begin with, so that only restore can bring the two streams together.
    Random again(7);
    again.restore(whole.seed(), whole.draws());
    for (int i = 0; i < 50; ++i)
      ASSERT_EQ(again.raw(), whole.raw()) << taken << " taken, draw " << i;
    EXPECT_EQ(again.draws(), whole.draws());
  }
}

// Saves and replays hold a seed and a count of draws: the stream they bring back must be the one
// every earlier build drew, the standard 32-bit Mersenne Twister, across its refills of 624 words.
TEST(ClanStream, DrawsTheStandardMersenneTwisterOfTheSeed) {
  for (std::uint64_t seed : {0ULL, 1ULL, 5489ULL, 0xffff'ffffULL, 0x1234'5678'9abc'def0ULL}) {
    // A 64-bit seed is folded into 32 bits by xor of its halves: 0x12345678 ^ 0x9abcdef0 =
    // 0x88888888. Seeds below 2^32 pass unchanged.
    std::mt19937 standard(static_cast<std::uint32_t>(seed ^ (seed >> 32)));
    Random ours(seed);
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours.raw(), standard()) << seed << ", draw " << i;
    for (std::uint64_t skip : {0ULL, 1ULL, 622ULL, 623ULL, 624ULL, 625ULL, 5000ULL}) {
      standard.discard(skip);
      // restore counts from the start of the seed's stream, not from the present place, so the
      // skip is added to the draws already made. After 2000 draws and a skip of 0, the next one is
      // number 2001.
      ours.restore(seed, ours.draws() + skip);
      ASSERT_EQ(ours.raw(), standard()) << seed << ", after skipping " << skip;
    }
  }
  Random r(99);
  std::mt19937 standard(99);
  // The upper bound is left out: {1, 4} gives 1, 2 or 3. {0, 1} can only give 0 but still takes a
  // draw, or the two streams would part here. The last span, 4,000,000,000, does not fit an int,
  // so the subtraction is done in 64 bits.
  for (const auto& [lo, hi] : {std::pair{0, 1}, std::pair{-5, 5}, std::pair{1, 4},
                               std::pair{0, 1000}, std::pair{-2'000'000'000, 2'000'000'000}}) {
    const auto span = static_cast<std::uint64_t>(std::int64_t{hi} - lo);
    EXPECT_EQ(r.random(lo, hi), lo + static_cast<std::int64_t>(standard() % span))
        << lo << ".." << hi;
  }
  // The peek shows the next two draws, the first in the high half.
  const std::uint64_t mark = r.peek64();
  EXPECT_EQ(mark >> 32, r.raw());
  EXPECT_EQ(mark & 0xffff'ffffULL, r.raw()) << "a peek leaves the stream where it is";
}

TEST(ChronicleLines, OfAnOlderSaveArePaddedSoNewLinesKeepTheirOwnKind) {
  StateWorld w;
  w.gd.FamilyData.record = {"-221年，旧一", "-220年，旧二"};  // written before kinds were kept
  const int a = addPerson(w.gd, "甲");
  const int b = addPerson(w.gd, "乙");
  w.gd.create_record("甲娶了乙", LineKind::Marriage, {a, b});
  w.gd.create_record("家族获得了男爵的称号", LineKind::Rank, {});
  const FamilyRecord& f = w.gd.FamilyData;
  ASSERT_EQ(f.record.size(), 4u);
  EXPECT_EQ(f.record[2], "-221年，甲娶了乙") << "the text is the rule's own";
  // Index 4 is past the last line; lineKind answers Unknown there instead of reading beyond the
  // list.
  const std::vector<LineKind> kinds = {lineKind(f, 0), lineKind(f, 1), lineKind(f, 2),
                                       lineKind(f, 3), lineKind(f, 4)};
  EXPECT_EQ(kinds, (std::vector<LineKind>{LineKind::Unknown, LineKind::Unknown, LineKind::Marriage,
                                          LineKind::Rank, LineKind::Unknown}));
  EXPECT_EQ(f.recordPersons, (AppendLog<LinePersons>{{}, {}, {a, b}, {}}));

  // Empty parts add nothing, and the year is put once before the whole, not before each part.
  const std::array<std::string_view, 4> parts = {"甲", "", "的年度关键词,", "拜入名儒门下"};
  w.gd.create_record(parts, LineKind::Keyword, {a});
  EXPECT_EQ(f.record.back(), "-221年，甲的年度关键词,拜入名儒门下")
      << "a line in parts is one line";
  EXPECT_EQ(lineKind(f, 4), LineKind::Keyword);
  EXPECT_EQ(f.recordPersons.back(), LinePersons{a});
}

// A whole game by the bot, with its record as the last save wrote it.
FamilyRecord playedClan(std::uint64_t seed, sim::Style style) {
  sim::Session s(assets(), seed, {});
  std::optional<FamilyRecord> last;
  // Each save overwrites the copy, so the last one remains. The game has to save at least once,
  // since the result is taken from the optional without a check.
  s.gd.onSave = [&last](const GameData& gd) { last = gd.FamilyData; };
  sim::GameOptions opt;
  opt.style = style;
  EXPECT_TRUE(sim::playGame(s, seed, opt).ok());
  return *last;
}

TEST(ChronicleLines, OfAPlayedGameEachNameTheirKindAndLivingPersons) {
  const FamilyRecord f = playedClan(1, sim::Style::Active);
  ASSERT_EQ(f.recordKind.size(), f.record.size());
  ASSERT_EQ(f.recordPersons.size(), f.record.size());
  std::map<LineKind, int> seen;
  for (std::size_t i = 0; i < f.record.size(); ++i) {
    const LineKind k = lineKind(f, i);
    ++seen[k];
    for (int id : f.recordPersons[i]) {
      ASSERT_TRUE(id >= 0 && static_cast<std::size_t>(id) < f.NPCData.size()) << f.record[i];
      // Every person a line names is named in its text, by given name.
      EXPECT_NE(f.record[i].find(f.NPCData[static_cast<std::size_t>(id)].name), std::string::npos)
          << f.record[i];
    }
    if (f.record[i].find("的年度关键词") != std::string::npos) {
      EXPECT_EQ(k, LineKind::Keyword);
    }
    if (f.record[i].find("继承家主之位") != std::string::npos) {
      EXPECT_EQ(k, LineKind::Succession);
    }
  }
  // count is used because seen[k] would insert a missing kind. In the loop below that insertion is
  // harmless: a kind never met reads 0 and fails the check.
  EXPECT_EQ(seen.count(LineKind::Unknown), 0u);
  for (LineKind k : {LineKind::Keyword, LineKind::Death, LineKind::Marriage, LineKind::Succession})
    EXPECT_GT(seen[k], 0) << static_cast<int>(k);
}

TEST(YearlySamples, OneForEveryYearLivedInOrder) {
  const FamilyRecord f = playedClan(3, sim::Style::Passive);
  ASSERT_EQ(f.yearly.size(), static_cast<std::size_t>(f.last));
  for (std::size_t i = 0; i < f.yearly.size(); ++i) {
    ASSERT_EQ(f.yearly[i].size(), kSampleSize);
    // Years are plain consecutive integers, with a year 0: sample 15 is -206 and sample 221 is 0.
    EXPECT_EQ(f.yearly[i][SampleYear], -221 + static_cast<std::int64_t>(i));
    if (i > 0) {
      EXPECT_GE(f.yearly[i][SampleGenerations], f.yearly[i - 1][SampleGenerations]);
    }
  }
  EXPECT_EQ(f.yearly.back()[SampleGenerations], f.generations);
}

TEST(YearlySamples, TakeTheClanAsTheYearClosesAndStartWithAnOlderSave) {
  StateWorld w;
  FamilyRecord& f = w.gd.FamilyData;
  f.year = 880;  // an older save: years lived, no samples kept
  f.money = -42;
  f.renown = {1, -2, 3, 40000};
  f.honor = 77;
  f.rank = "伯爵";
  f.generations = 9;
  addPerson(w.gd, "甲");
  const int gone = addPerson(w.gd, "乙");
  w.gd.npc(gone).is_dead = true;
  addPerson(w.gd, "丙");
  // The sample is taken before the year moves on, so it is dated 880. Its fields in order are
  // year, living members (three less one dead), money, the four renowns, honor, rank level (伯爵 is
  // 3) and generations. The years before 880 are not filled in.
  yearAdvance(w.gd);
  // The rank text is still 伯爵, so the second sample shows that royal standing goes before it.
  f.identity = FamilyStanding::Royal;
  yearAdvance(w.gd);
  ASSERT_EQ(f.yearly.size(), 2u);
  EXPECT_EQ(f.yearly[0], (std::vector<std::int64_t>{880, 2, -42, 1, -2, 3, 40000, 77, 3, 9}));
  EXPECT_EQ(f.yearly[1][SampleYear], 881);
  EXPECT_EQ(f.yearly[1][SampleRank], kRoyalRankLevel);
}

TEST(Eras, EachYearFallsInTheDynastyThatHeldIt) {
  // An era owns its first year: -207 is still 秦 and -206 already 西汉, as 8 and 9 part 西汉 from 新.
  const std::vector<std::pair<int, std::string_view>> cases = {
      {-221, "秦"},  {-207, "秦"}, {-206, "西汉"}, {8, "西汉"},  {9, "新"},
      {220, "三国"}, {618, "唐"},  {1127, "南宋"}, {1368, "明"}, {1600, "明"},
  };
  for (const auto& [year, name] : cases) EXPECT_EQ(eraOf(year).name, name) << year;
  EXPECT_EQ(eraOf(-300).name, "秦") << "before the first era, the first";
}

}  // namespace
}  // namespace qq::test
