// A whole game played with saves on: every input of the player or the clock writes the record at
// most once, after everything the input changed, and what it writes is the clan in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/sim_bot.h"
#include "core/temp_dir.h"
#include "game/saves.h"
#include "support/world.h"

namespace qq::test {
namespace {

sim::Assets& assets() {
  static sim::Assets a(QQ_RES_DIR);
  return a;
}

TEST(StepSaves, EachInputWritesTheWholeClanOnceAtItsEnd) {
  // A short passive clan of three heads, 64 years: the last page of each year used to write the
  // record, then write it again with the year's advance.
  constexpr std::uint64_t kSeed = 4;
  TempDir dir("qq-steps-");
  sim::Session s(assets(), kSeed, dir.path());
  std::vector<std::uint64_t> writtenAt;  // the input each write of the record belongs to
  int stale = 0;                         // writes that do not hold the clan as it is in memory
  SaveGuard::Writer disk = s.gd.saveGuard().writer;
  s.gd.saveGuard().writer = [&](const std::filesystem::path& p, std::string_view bytes) {
    if (p.filename() == kSaveFile) {
      writtenAt.push_back(s.shell.inputs());
      FamilyRecord got;
      if (!saves::decodeSave(bytes, got) || !(got == s.gd.FamilyData)) ++stale;
    }
    return disk(p, bytes);
  };
  sim::GameOptions opt;
  const sim::GameResult r = sim::playGame(s, kSeed, opt);
  ASSERT_TRUE(r.ok()) << r.problem;
  ASSERT_GE(static_cast<int>(writtenAt.size()), r.last) << "a year without a save";

  for (std::size_t i = 1; i < writtenAt.size(); ++i)
    EXPECT_LT(writtenAt[i - 1], writtenAt[i]) << "two writes in input " << writtenAt[i];
  EXPECT_EQ(stale, 0);
  EXPECT_FALSE(s.gd.saveWanted()) << "an input ended with its change unsaved";
  EXPECT_EQ(s.gd.FamilyData.saves, static_cast<std::int64_t>(writtenAt.size()));
}

}  // namespace
}  // namespace qq::test
