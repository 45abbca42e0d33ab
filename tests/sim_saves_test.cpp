// Games played with saves on: every input of the player or the clock saves the record at most
// once, after everything the input changed, and the files hold each save exactly.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "app/sim_bot.h"
#include "core/atomic_file.h"
#include "core/temp_dir.h"
#include "game/limits.h"
#include "game/saves.h"
#include "support/world.h"

namespace qq::test {
namespace {

sim::Assets& assets() {
  static sim::Assets a(QQ_RES_DIR);
  return a;
}

// The game in progress as a new start would read it, or nothing.
std::optional<FamilyRecord> onDisk(const std::filesystem::path& dir, saves::JournalRead* read) {
  const auto base = readWholeFile(dir / kSaveFile);
  FamilyRecord f;
  if (!base ||
      !saves::decodeSaveFiles(*base, readWholeFile(dir / kJournalFile).value_or(""), f, read))
    return std::nullopt;
  return f;
}

// A passive clan of three heads to its end, and the two players who press buttons (their pointer
// inputs change the last input in place, and they buy, pray and bless) over their longest clans'
// first 80 years.
struct Played {
  const char* name;
  std::uint64_t seed;
  sim::Style style;
  int untilYear;  // 0: to the end
};

void PrintTo(const Played& p, std::ostream* os) {
  *os << p.name;
}

class StepSaves : public ::testing::TestWithParam<Played> {};

TEST_P(StepSaves, EachInputSavesOnceAtItsEndAndTheFilesHoldEverySave) {
  const Played& game = GetParam();
  TempDir dir("qq-steps-");
  sim::Session s(assets(), game.seed, dir.path());
  std::vector<std::uint64_t> savedIn;  // the input each save belongs to
  std::optional<FamilyRecord> last;    // the record as the last save wrote it
  int lost = 0;                        // saves the files did not hold when the next one began
  std::size_t journalled = 0;          // saves read back from the journal
  s.gd.onSave = [&](const GameData& gd) {
    if (last) {
      saves::JournalRead read;
      const auto disk = onDisk(dir.path(), &read);
      if (!disk || !(*disk == *last)) ++lost;
      journalled = std::max(journalled, read.steps);
    }
    savedIn.push_back(s.shell.inputs());
    last = gd.FamilyData;
  };
  sim::GameOptions opt;
  opt.style = game.style;
  if (game.untilYear != 0)
    opt.watch = [y = game.untilYear](MainGame& shell, Slot slot) {
      return !(slot == Slot::YearOpening && shell.gd().FamilyData.year >= y);
    };
  const sim::GameResult r = sim::playGame(s, game.seed, opt);
  ASSERT_TRUE(r.ok()) << r.problem;
  ASSERT_GE(static_cast<int>(savedIn.size()), r.last) << "a year without a save";
  if (game.untilYear != 0) {
    ASSERT_EQ(r.year, game.untilYear) << "the clan ended early";
  }

  for (std::size_t i = 1; i < savedIn.size(); ++i)
    EXPECT_LT(savedIn[i - 1], savedIn[i]) << "two saves in input " << savedIn[i];
  EXPECT_FALSE(s.gd.saveWanted()) << "an input ended with its change unsaved";
  EXPECT_EQ(lost, 0);
  EXPECT_GT(journalled, 10u) << "the steps went to the journal";
  EXPECT_EQ(onDisk(dir.path(), nullptr), last);

  // At the end of the run the journal is folded into the base, which then holds the game alone.
  s.gd.files().foldSave();
  EXPECT_FALSE(std::filesystem::exists(dir.path() / kJournalFile));
  FamilyRecord base;
  ASSERT_TRUE(saves::decodeSave(readWholeFile(dir.path() / kSaveFile).value_or(""), base));
  EXPECT_EQ(base, last);
}

INSTANTIATE_TEST_SUITE_P(
    Players, StepSaves,
    ::testing::Values(Played{"passive4", 4, sim::Style::Passive, 0},
                      Played{"active746", 746, sim::Style::Active, kFoundingYear + 80},
                      Played{"careful30", 30, sim::Style::Careful, kFoundingYear + 80}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qq::test
