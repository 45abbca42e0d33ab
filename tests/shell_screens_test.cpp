// Every screen of the game held against its layout: what the start-up check finds in the shipped
// layouts (nothing) and in broken copies of them (the file and the control, every time).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "core/temp_dir.h"
#include "support/world.h"

namespace qq::test {
namespace {

// Runs checkScreens on the shipped layouts, where the report must be empty, and on damaged copies,
// where it must name the damage. BrokenLayouts copies the layout directory into a temporary one; a
// test changes a control through edit or overwrites a file, and problems() then reads the copies.
// The damage has to be on disk before problems() is called. One test goes the opposite way, from
// the layout files to the registered screens.
const std::filesystem::path kUi = std::filesystem::path(QQ_RES_DIR) / "ui";

// Every line gets a newline, the last one too, so a single string comparison settles the number,
// order and wording of the reports and prints them all when it fails.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(Screens, EveryButtonOfEveryLayoutIsAnsweredAndEveryAnswerHasItsButton) {
  World w(11, realTables(), false);
  EXPECT_EQ(joined(checkScreens(w.gd, w.audio, w.platform, w.layouts)), "");
}

// A layout no screen is built from would hold buttons nobody answers without the check seeing it.
TEST(Screens, EveryLayoutWithButtonsBelongsToAScreen) {
  World w(11, realTables(), false);
  std::set<std::string> used = {"cover"};  // the shell's own fade cover
  // The registry gives a factory, which is called on the shell only to learn the layout's name.
  // The page it builds is a temporary that is gone at the end of the statement, after the name has
  // been copied into the set.
  for (Slot s : SlotRegistry::pageSlots()) used.insert(SlotRegistry::pageFor(s)(w.shell)->layout);
  for (Slot s : SlotRegistry::overlaySlots())
    used.insert(SlotRegistry::overlayFor(s)(w.shell)->layout);
  for (const auto& e : std::filesystem::directory_iterator(kUi)) {
    if (e.path().extension() != ".json") continue;
    const std::string name = e.path().stem().string();
    // The stand-in page of the tests' own probes.
    if (name == "standin") continue;
    EXPECT_TRUE(used.count(name)) << name << ".json is the layout of no screen";
  }
}

class BrokenLayouts : public ::testing::Test {
 protected:
  // Members are initialised before this body runs, though they are declared further down, so the
  // temporary directory is there to copy into.
  BrokenLayouts() {
    std::filesystem::copy(kUi, dir.path(), std::filesystem::copy_options::recursive);
  }
  // Rewrites the first control named `name` of `page`'s layout; `edit` may also erase it.
  void edit(const std::string& page, const std::string& name,
            const std::function<void(nlohmann::json& controls, std::size_t at)>& change) {
    const auto file = dir.path() / (page + ".json");
    // The unnamed input stream is closed at the end of this statement, before the same file is
    // opened for writing below.
    nlohmann::json j = nlohmann::json::parse(std::ifstream(file));
    auto& controls = j["controls"];
    for (std::size_t i = 0; i < controls.size(); ++i) {
      if (controls[i].value("name", "") != name) continue;
      // The change may erase the entry, after which the index and the size no longer fit, so the
      // file is written and the search ends here instead of going on.
      change(controls, i);
      std::ofstream(file) << j.dump();
      return;
    }
    // This marks the test as failed and leaves edit, but not the test that called it, so a
    // comparison after it can fail as well.
    FAIL() << page << " has no " << name;
  }
  std::string problems() {
    // A Layouts of its own for each call, not the one in the world, so the pages are parsed from
    // the damaged directory.
    ui::Layouts layouts(dir.path());
    return joined(checkScreens(w.gd, w.audio, w.platform, layouts));
  }

  TempDir dir{"qq-screens-"};
  World w{11, realTables(), false};
};

TEST_F(BrokenLayouts, AWorshipPageWithoutItsNextButtonIsRefused) {
  edit("worship", "next", [](nlohmann::json& c, std::size_t i) { c.erase(i); });
  // The report gives the path inside the game, data/ui, although the file was read from the
  // temporary directory, so the whole text can be compared.
  EXPECT_EQ(problems(), "data/ui/worship.json: no button for \"next\", which slot 17 needs\n");
}

TEST_F(BrokenLayouts, AMisspeltBehaviourIsNamedBothWays) {
  // Only the behaviour changes and the name stays "checkData". The second report appears all the
  // same, because an answer is matched to a button by its behaviour when it has one.
  edit("year_opening", "checkData",
       [](nlohmann::json& c, std::size_t i) { c[i]["behaviour"] = "checkDate"; });
  EXPECT_EQ(problems(),
            "data/ui/year_opening.json: button \"checkData\" asks for \"checkDate\", which slot 10 "
            "does not answer\n"
            "data/ui/year_opening.json: no button for \"checkData\", which slot 10 needs\n");
}

TEST_F(BrokenLayouts, AMissingLabelThatAPageWritesIsNamed) {
  edit("year_close", "story", [](nlohmann::json& c, std::size_t i) { c.erase(i); });
  EXPECT_EQ(problems(), "data/ui/year_close.json: no control \"story\", which slot 16 needs\n");
}

TEST_F(BrokenLayouts, AnOverlayIsHeldToItsLayoutLikeAPage) {
  // The control stays under its name but is a button no longer, so the complaint is "no button"
  // and not "no control".
  edit("msg", "msgBT", [](nlohmann::json& c, std::size_t i) { c[i]["kind"] = "label"; });
  EXPECT_EQ(problems(), "data/ui/msg.json: no button for \"msgBT\", which slot 1 needs\n");
}

TEST_F(BrokenLayouts, AColourTheLayoutSpellsInsteadOfNamingIsRefused) {
  edit("year_close", "story", [](nlohmann::json& c, std::size_t i) { c[i]["color"] = "#2B2118"; });
  const std::string p = problems();
  // Checked in pieces, so the control's index in the layout and the words around it are left open.
  EXPECT_NE(p.find("year_close.json: control #"), std::string::npos) << p;
  EXPECT_NE(p.find("\"story\": colour \"#2B2118\" is not one of the palette's names"),
            std::string::npos)
      << p;
}

TEST_F(BrokenLayouts, ALayoutThatDoesNotLoadIsNamedAndTheOthersAreStillChecked) {
  // The list is never closed, so parsing fails. The file is overwritten directly, as edit would
  // need to find a control and write sound JSON back.
  std::ofstream(dir.path() / "tips.json") << "{\"controls\": [";
  // A second fault in another file, which shows up only if the check goes on past the layout that
  // cannot be read.
  edit("year_close", "story", [](nlohmann::json& c, std::size_t i) { c.erase(i); });
  const std::string p = problems();
  EXPECT_NE(p.find("tips.json"), std::string::npos) << p;
  EXPECT_NE(p.find("data/ui/year_close.json: no control \"story\""), std::string::npos) << p;
}

}  // namespace
}  // namespace qq::test
