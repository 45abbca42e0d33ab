// The data tables refuse, at start-up, a number the game could not hold or use, naming the file,
// the entry and the member.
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
  TempDir dir{"qq-tables-"};
  EditedTables(const std::string& file, const std::string& entry, const std::string& member,
               const Json& value) {
    std::filesystem::copy(std::filesystem::path(QQ_RES_DIR) / "sc", dir.path() / "sc",
                          std::filesystem::copy_options::recursive);
    const auto path = dir.path() / file;
    Json j = Json::parse(std::ifstream(path));
    j.at(entry)[member] = value;
    std::ofstream(path, std::ios::trunc) << j.dump();
  }
};

TEST(FoundationTables, NumbersOutOfTheirRangeAreRefusedWithFileEntryAndMember) {
  struct Case {
    const char* file;
    const char* member;
    Json value;
  };
  const std::string target = [] {
    const Json j = Json::parse(
        std::ifstream(std::filesystem::path(QQ_RES_DIR) / "sc/EventData/TargetData.json"));
    return j.begin().key();
  }();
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
    try {
      loadTables(t.dir.path());
      ADD_FAILURE() << "accepted";
    } catch (const TableError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.file), std::string::npos) << what;
      EXPECT_NE(what.find(entry), std::string::npos) << what;
      EXPECT_NE(what.find(std::string("\"") + c.member + "\""), std::string::npos) << what;
    }
  }
}

TEST(FoundationTables, PricesAtTheEndsOfTheirRangeAreTaken) {
  for (const Json& price : {Json(0), Json(2147483647)}) {
    EditedTables t("sc/itemdata.json", "5", "ItemCost", price);
    const Tables got = loadTables(t.dir.path());
    EXPECT_EQ(got.item(5)->ItemCost, price.get<int>());
  }
}

}  // namespace
}  // namespace qq
