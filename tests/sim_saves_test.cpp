// A whole game played with saves on: every input of the player or the clock saves the record at
// most once, after everything the input changed, and the files hold each save exactly.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/sim_bot.h"
#include "core/atomic_file.h"
#include "core/temp_dir.h"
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

TEST(StepSaves, EachInputSavesOnceAtItsEndAndTheFilesHoldEverySave) {
  // A short passive clan of three heads, 64 years: the last page of each year used to write the
  // record, then write it again with the year's advance.
  constexpr std::uint64_t kSeed = 4;
  TempDir dir("qq-steps-");
  sim::Session s(assets(), kSeed, dir.path());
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
  const sim::GameResult r = sim::playGame(s, kSeed, opt);
  ASSERT_TRUE(r.ok()) << r.problem;
  ASSERT_GE(static_cast<int>(savedIn.size()), r.last) << "a year without a save";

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

}  // namespace
}  // namespace qq::test
