// The data tables refuse, at start-up, a number the game could not hold or use, naming the file,
// the entry and the member. The optional members of the history, invention and legendary-name
// tables: a table without them reads as before, one with them keeps them, and a member of the
// wrong kind is refused the same way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/temp_dir.h"
#include "game/tables.h"

namespace qq {
namespace {

using Json = nlohmann::ordered_json;

// A copy of the real tables with one member of one entry set to `value`.
struct EditedTables {
  // Callers pass dir.path() to loadTables while this object is still alive; the edited copy
  // belongs to it.
  TempDir dir{"qq-tables-"};
  EditedTables(const std::string& file, const std::string& entry, const std::string& member,
               const Json& value) {
    // The copy keeps the name sc, so a path such as sc/itemdata.json works below both roots. The
    // recursive option is needed for sc/EventData, since a plain directory copy does not descend
    // into subdirectories.
    std::filesystem::copy(std::filesystem::path(QQ_RES_DIR) / "sc", dir.path() / "sc",
                          std::filesystem::copy_options::recursive);
    const auto path = dir.path() / file;
    Json j = Json::parse(std::ifstream(path));
    // at() throws if the entry is missing, so a case that names an entry the table lacks fails
    // here instead of adding one. The member itself is replaced, or added if absent.
    j.at(entry)[member] = value;
    // The temporary stream closes at the end of this statement, so the whole file is on disk
    // before loadTables opens it.
    std::ofstream(path, std::ios::trunc) << j.dump();
  }
};

TEST(FoundationTables, NumbersOutOfTheirRangeAreRefusedWithFileEntryAndMember) {
  struct Case {
    const char* file;
    const char* member;
    Json value;
  };
  // The key of the first target is read from the file instead of being written here, so the target
  // cases keep working when the table's keys change.
  const std::string target = [] {
    const Json j = Json::parse(
        std::ifstream(std::filesystem::path(QQ_RES_DIR) / "sc/EventData/TargetData.json"));
    return j.begin().key();
  }();
  // 2147483648 is one above the largest 32-bit int and -2147483649 one below the smallest.
  // 18446744073709551615 fits only an unsigned 64-bit number and would turn into -1 if narrowed to
  // a signed one. The fraction and the quoted "10" are of the wrong kind, even though the text
  // looks like a valid price.
  const Case cases[] = {
      {"sc/itemdata.json", "ItemCost", -1},
      {"sc/itemdata.json", "ItemCost", 2147483648LL},
      {"sc/itemdata.json", "ItemCost", 18446744073709551615ULL},
      {"sc/itemdata.json", "ItemCost", 2.5},
      {"sc/itemdata.json", "ItemCost", "10"},
      {"sc/EventData/TargetData.json", "die", 2},
      {"sc/EventData/TargetData.json", "EventID", -2147483649LL},
      {"sc/EventData/faming.json", "type", 4},
  };
  for (const Case& c : cases) {
    const std::string entry = std::string(c.file) == "sc/itemdata.json"           ? "5"
                              : std::string(c.file) == "sc/EventData/faming.json" ? "1"
                                                                                  : target;
    SCOPED_TRACE(std::string(c.file) + " " + c.member + " = " + c.value.dump());
    EditedTables t(c.file, entry, c.member, c.value);
    // Only TableError counts as a refusal. Any other exception leaves the test body and is
    // reported by GoogleTest as a failure.
    try {
      loadTables(t.dir.path());
      ADD_FAILURE() << "accepted";
    } catch (const TableError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.file), std::string::npos) << what;
      EXPECT_NE(what.find(entry), std::string::npos) << what;
      // The member is looked for with its quotes, so a short name such as type cannot be matched
      // inside some other word of the message.
      EXPECT_NE(what.find(std::string("\"") + c.member + "\""), std::string::npos) << what;
    }
  }
}

TEST(FoundationTables, PricesAtTheEndsOfTheirRangeAreTaken) {
  // These are the inclusive ends of the range whose outer neighbours, -1 and 2147483648, the test
  // above expects to be refused.
  for (const Json& price : {Json(0), Json(2147483647)}) {
    EditedTables t("sc/itemdata.json", "5", "ItemCost", price);
    const Tables got = loadTables(t.dir.path());
    EXPECT_EQ(got.item(5)->ItemCost, price.get<int>());
  }
}

// A copy of the real resource tables with the named ones replaced.
struct Tree {
  TempDir dir{"qq-tables-"};
  Tree() {
    std::filesystem::copy(std::filesystem::path(QQ_RES_DIR) / "sc", dir.path() / "sc",
                          std::filesystem::copy_options::recursive);
  }
  // The table is given as a bare name, for example "faming" for sc/EventData/faming.json.
  // Truncating drops all of the real entries, so the sizes checked later count only those passed
  // in.
  void put(const std::string& table, const std::string& json) {
    std::ofstream(dir.path() / "sc/EventData" / (table + ".json"), std::ios::trunc) << json;
  }
};

TEST(FoundationTables, OptionalMembersReadWithTheirDefaults) {
  Tree t;
  t.put("History",
        R"({"1": {"Year": -221, "Txt": "甲"}, "2": {"Year": -33, "Txt": "乙", "war": false},
                       "3": {"Year": 5, "Txt": "丙", "war": true}})");
  t.put("faming", R"({"1": {"type": 0, "vaule": 10, "Txt": "甲"},
                      "2": {"Year": 105, "type": 0, "vaule": 20, "Txt": "乙"}})");
  t.put("spName", R"({"1": {"shi": "a", "wu": "b", "shang": "c", "yin": "d"},
                      "2": {"Year": -100, "shi": "e", "wu": "f", "shang": "g", "yin": "h"}})");
  const Tables tables = loadTables(t.dir.path());

  ASSERT_EQ(tables.History.size(), 3u);
  EXPECT_TRUE(tables.History[0].war) << "an entry without the flag is a year of war";
  EXPECT_FALSE(tables.History[1].war);
  EXPECT_TRUE(tables.History[2].war);

  ASSERT_EQ(tables.faming.size(), 2u);
  EXPECT_FALSE(tables.faming[0].Year);
  // Without a year an entry is available even in -221. With one it opens in that very year: for
  // 105, the year 104 is too early and 105 is enough.
  EXPECT_TRUE(tables.faming[0].availableIn(-221));
  EXPECT_EQ(tables.faming[1].Year, 105);
  EXPECT_FALSE(tables.faming[1].availableIn(104));
  EXPECT_TRUE(tables.faming[1].availableIn(105));

  ASSERT_EQ(tables.spName.size(), 2u);
  EXPECT_FALSE(tables.spName[0].Year);
  EXPECT_EQ(tables.spName[1].Year, -100);
  EXPECT_EQ(tables.spName[1].shi, "e");
}

TEST(FoundationTables, AnOptionalMemberOfTheWrongKindIsNamed) {
  struct Case {
    const char* table;
    const char* json;
    const char* named;  // what the message must hold
  };
  // Nothing is converted: 0 does not pass for false, nor 1.5 for a year. The expected text holds
  // file, entry key and quoted member in one piece, so their order in the message is checked too.
  const Case cases[] = {
      {"History", R"({"1": {"Year": 1, "Txt": "甲", "war": 0}})",
       "History.json 有误：1 成员 \"war\""},
      {"faming", R"({"7": {"Year": "汉", "type": 0, "vaule": 1, "Txt": "甲"}})",
       "faming.json 有误：7 成员 \"Year\""},
      {"spName", R"({"3": {"Year": 1.5, "shi": "a", "wu": "b", "shang": "c", "yin": "d"}})",
       "spName.json 有误：3 成员 \"Year\""},
  };
  for (const Case& c : cases) {
    Tree t;
    t.put(c.table, c.json);
    try {
      (void)loadTables(t.dir.path());
      ADD_FAILURE() << c.table << ": read without complaint";
    } catch (const TableError& e) {
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
}

TEST(AgreementText, HeadingsOpenSectionsAndParagraphsAndItemsFillThemALineEach) {
  const std::string html = R"(<!DOCTYPE html><html><head><title>不算</title></head><body>
<h1 style="x">千秋家谱 用户协议</h1>
<p style="y">开始之前，
   请读完。</p>
<h2>一、存档</h2>
<p>存档<b>只</b>在本机，文件 settings.json &amp; 四个存档归你所有。</p>
<ul><li>不联网。</li>
<li>不收集&lt;任何&gt;信息。</li></ul>
<h2>二、空的一节</h2>
<p></p>
</body></html>)";
  const std::vector<TextSection> s = agreementSections(html);
  // Only the three headings make sections; the words of the title element must not turn up as a
  // fourth.
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].head, "千秋家谱 用户协议");
  EXPECT_EQ(s[0].body, "开始之前，请读完。") << "a line break between Chinese words joins them";
  EXPECT_EQ(s[1].head, "一、存档");
  // Inline tags vanish without leaving a space, and entities become their characters. A blank line
  // parts the paragraph from the list, while items are parted by a single line break and each
  // starts with a dot.
  EXPECT_EQ(
      s[1].body,
      "存档只在本机，文件 settings.json & 四个存档归你所有。\n\n· 不联网。\n· 不收集<任何>信息。");
  EXPECT_EQ(s[2].head, "二、空的一节");
  EXPECT_EQ(s[2].body, "");
}

TEST(AgreementText, TheBundledPageGivesEverySectionItsWords) {
  const Tables t = loadTables(QQ_RES_DIR);
  // This has to be an ASSERT, because the next line reads the first section and would run past the
  // end of an empty list.
  ASSERT_GE(t.texts.agreement.size(), 2u);
  EXPECT_EQ(t.texts.agreement[0].head, "千秋家谱 用户协议");
  for (const TextSection& s : t.texts.agreement) {
    EXPECT_FALSE(s.head.empty());
    EXPECT_FALSE(s.body.empty()) << s.head;
    // A leftover tag would show as '<'. Since entities are decoded, a page that spells out &lt; in
    // its text would fail here as well.
    EXPECT_EQ(s.body.find('<'), std::string::npos) << s.head;
  }
}

}  // namespace
}  // namespace qq
