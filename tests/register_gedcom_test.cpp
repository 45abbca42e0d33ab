// The GEDCOM export: what it writes for each kind of person and family, that every reference it
// makes resolves even for a damaged or empty clan, and that a real genealogy program, Debian's
// gramps, imports it without a complaint and finds as many people and families as the clan has.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <regex>
#include <set>
#include <sstream>

#include "core/atomic_file.h"
#include "core/temp_dir.h"
#include "game/gedcom.h"
#include "support/grown_clan.h"
#include "support/kin.h"

namespace qq {
namespace {

using test::person;

// The founders, their son who took a wife and their daughter who married out; the son's
// children, one of them a child of destiny; the founder died of old age.
FamilyRecord smallClan() {
  FamilyRecord f;
  f.name = "赵";
  f.year = -150;
  f.last = 71;
  f.NPCData = {person("赵", "明德", Sex::Man),        person("李", "秀兰", Sex::Woman),
               person("赵", "承远", Sex::Man, 0, 1),  person("赵", "静", Sex::Woman, 0, 1),
               person("孙", "婉", Sex::Woman),        person("赵", "嘉安", Sex::Man, 2, 4),
               person("赵", "嘉华", Sex::Woman, 2, 4)};
  f.NPCData[0].lover = 1;
  f.NPCData[1].lover = 0;
  f.NPCData[2].lover = 4;
  f.NPCData[4].lover = 2;
  f.NPCData[0].is_dead = true;
  f.NPCData[0].state = "寿终正寝";
  f.NPCData[3].is_family = false;
  f.NPCData[3].apart = true;
  f.NPCData[3].state = "嫁出去离家";
  f.NPCData[5].talent = Talent{13, "文曲星"};
  f.treeData.set("1", 0);
  f.treeData.set("2", 2);
  return f;
}

// Lines of the record that starts with `head`, up to the next record.
std::string recordOf(const std::string& ged, const std::string& head) {
  const auto at = ged.find(head);
  if (at == std::string::npos) return "";
  const auto end = ged.find("\n0 ", at + 1);
  return ged.substr(at, end - at);
}

// Pointers used and pointers defined must be the same set.
void expectReferencesResolve(const std::string& ged) {
  std::set<std::string> defined, used;
  std::istringstream in(ged);
  std::string line;
  const std::regex def("^0 (@[A-Z0-9]+@) [A-Z]+$"), ref("^[1-9] [A-Z]+ (@[A-Z0-9]+@)$");
  std::smatch m;
  while (std::getline(in, line)) {
    if (std::regex_match(line, m, def)) defined.insert(m[1]);
    if (std::regex_match(line, m, ref)) used.insert(m[1]);
    EXPECT_LE(line.size(), 255u) << line;
  }
  for (const std::string& r : used) EXPECT_TRUE(defined.count(r)) << r;
}

TEST(Gedcom, WritesPersonsFamiliesAndTheClanInTheHeader) {
  const std::string ged = gedcomText(smallClan());
  EXPECT_EQ(ged.rfind("0 HEAD\n", 0), 0u);
  EXPECT_NE(ged.find("2 VERS 5.5.1\n"), std::string::npos);
  EXPECT_NE(ged.find("1 CHAR UTF-8\n"), std::string::npos);
  EXPECT_NE(
      ged.find("1 NOTE 赵氏家族，公元前221年立族，至公元前150年，历71年，传2代家主，族谱共7人\n"),
      std::string::npos);
  EXPECT_EQ(recordOf(ged, "0 @I1@ INDI"),
            "0 @I1@ INDI\n1 NAME 明德 /赵/\n2 GIVN 明德\n2 SURN 赵\n1 SEX M\n1 DEAT Y\n"
            "2 NOTE 寿终正寝\n1 NOTE 第1代家主\n1 FAMS @F1@");
  EXPECT_NE(recordOf(ged, "0 @I4@ INDI").find("1 SEX F\n1 NOTE 离家：嫁出去离家\n1 FAMC @F1@"),
            std::string::npos);
  EXPECT_NE(recordOf(ged, "0 @I6@ INDI").find("1 NOTE 天命之子：文曲星"), std::string::npos);
  EXPECT_EQ(recordOf(ged, "0 @F1@ FAM"),
            "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR Y\n1 CHIL @I3@\n1 CHIL @I4@");
  EXPECT_EQ(recordOf(ged, "0 @F2@ FAM"),
            "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I5@\n1 MARR Y\n1 CHIL @I6@\n1 CHIL @I7@");
  EXPECT_EQ(ged.find("@F3@"), std::string::npos);
  EXPECT_EQ(ged.substr(ged.size() - 7), "0 TRLR\n");
  expectReferencesResolve(ged);
}

TEST(Gedcom, AnEmptyOrDamagedClanStillGivesAWholeFile) {
  const std::string empty = gedcomText(FamilyRecord{});
  EXPECT_EQ(empty.find("INDI"), std::string::npos);
  EXPECT_EQ(empty.substr(empty.size() - 7), "0 TRLR\n");
  expectReferencesResolve(empty);

  FamilyRecord f = smallClan();
  f.NPCData[2].father = 999;  // nobody
  f.NPCData[5].mother = 5;    // herself
  f.NPCData[6].lover = -7;
  f.NPCData[3].state = std::string(600, 'x') + "@\n续";
  f.treeData.set("3", 4242);
  const std::string ged = gedcomText(f);
  expectReferencesResolve(ged);
  EXPECT_NE(ged.find("\n2 CONC x"), std::string::npos);
  EXPECT_NE(ged.find("@@\n2 CONT 续"), std::string::npos);
}

TEST(Gedcom, ExportIsWrittenWholeIntoTheDataFolder) {
  TempDir dir("qq-gedcom-");
  const FamilyRecord f = smallClan();
  const auto path = exportGedcom(f, dir.path());
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, dir.path() / "MYClan.ged");
  EXPECT_EQ(readWholeFile(*path), gedcomText(f));
  EXPECT_FALSE(exportGedcom(f, {}));
  EXPECT_FALSE(exportGedcom(f, dir.path() / "missing" / "deeper"));
}

std::string run(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  std::array<char, 4096> buf{};
  while (std::size_t got = fread(buf.data(), 1, buf.size(), pipe.get()))
    out.append(buf.data(), got);
  return out;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(Gedcom, GrampsImportsTheExportWithoutErrors) {
  ASSERT_EQ(std::system("command -v gramps >/dev/null 2>&1"), 0)
      << "gramps is missing: scripts/setup.sh installs it";
  TempDir dir("qq-gramps-");
  FamilyRecord f = test::grownClan(60, 3);
  f.NPCData[4].is_dead = true;
  f.NPCData[4].state = "病逝";
  const auto ged = exportGedcom(f, dir.path());
  ASSERT_TRUE(ged);
  const std::string out = (dir.path() / "out.gramps").string();
  const std::string report =
      run("cd '" + dir.path().string() + "' && HOME='" + dir.path().string() +
          "' LANG=C.UTF-8 gramps -y -C qianqiu -i '" + ged->string() + "' -e '" + out + "' 2>&1");
  // gramps writes its import report among its own start-up noise; the report is what counts.
  EXPECT_NE(report.find("GEDCOM import report: No errors detected"), std::string::npos) << report;
  EXPECT_EQ(report.find("Error:"), std::string::npos) << report;
  EXPECT_EQ(report.find("not self-contained"), std::string::npos) << report;
  const std::string xml = run("gzip -dc '" + out + "'");
  ASSERT_FALSE(xml.empty()) << report;

  // Families as the clan has them: every couple, and every pair of parents with children.
  std::set<std::pair<int, int>> families;
  for (int id = 0; id < static_cast<int>(f.NPCData.size()); ++id) {
    const Person& p = f.NPCData[static_cast<std::size_t>(id)];
    if (p.father != kNobody || p.mother != kNobody) families.insert({p.father, p.mother});
    if (p.lover != kNobody && p.sex == Sex::Man) families.insert({id, p.lover});
  }
  EXPECT_EQ(count(xml, "<person "), static_cast<int>(f.NPCData.size()));
  EXPECT_EQ(count(xml, "<family "), static_cast<int>(families.size()));
}

}  // namespace
}  // namespace qq
