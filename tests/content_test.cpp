// Validates the game's content tables as they stand in the source tree: the shapes the readers
// rely on, and the promises the texts make to the player (years, thresholds, item effects).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ui/palette.h"

namespace {

using Json = nlohmann::ordered_json;

std::string readFile(const std::string& rel) {
  std::ifstream in(std::string(QQ_SOURCE_DIR) + "/data/" + rel, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Parses a table; an unreadable or malformed file fails the test and yields null.
Json load(const std::string& rel) {
  const std::string text = readFile(rel);
  if (text.empty()) {
    ADD_FAILURE() << rel << ": missing or empty";
    return nullptr;
  }
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    ADD_FAILURE() << rel << ": not valid JSON";
    return nullptr;
  }
  if (!j.is_object()) ADD_FAILURE() << rel << ": the top level must be an object";
  return j;
}

// The parsed value keeps only the last of two equal keys, so duplicates are caught while parsing.
class DuplicateKeys : public nlohmann::json_sax<Json> {
 public:
  std::vector<std::string> found;

  bool start_object(std::size_t) override {
    seen_.emplace_back();
    return true;
  }
  bool end_object() override {
    seen_.pop_back();
    return true;
  }
  bool key(string_t& k) override {
    if (!seen_.back().insert(k).second) found.push_back(k);
    return true;
  }
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  std::vector<std::set<std::string>> seen_;
};

// Empty when `segment` uses only [b]..[/b] and [color=..]..[/color], properly nested, each colour a
// #RRGGBB or one of the palette's names.
std::string markupError(const std::string& segment) {
  std::vector<std::string> open;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    if (segment[i] == ']') return "a ']' without a tag";
    if (segment[i] != '[') continue;
    const std::size_t end = segment.find(']', i);
    if (end == std::string::npos) return "a '[' without ']'";
    const std::string tag = segment.substr(i, end - i + 1);
    if (tag == "[b]") {
      open.push_back("b");
    } else if (tag.rfind("[color=#", 0) == 0) {
      const std::string hex = tag.substr(8, tag.size() - 9);
      if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return "bad colour " + tag;
      open.push_back("color");
    } else if (tag.rfind("[color=", 0) == 0) {
      if (!qq::ui::palette::byName(tag.substr(7, tag.size() - 8))) return "bad colour " + tag;
      open.push_back("color");
    } else if (tag == "[/b]" || tag == "[/color]") {
      const std::string name = tag.substr(2, tag.size() - 3);
      if (open.empty() || open.back() != name) return "misplaced " + tag;
      open.pop_back();
    } else {
      return "unknown tag " + tag;
    }
    i = end;
  }
  if (!open.empty()) return "unclosed [" + open.back() + "]";
  return "";
}

// Every text the player reads: present, non-empty, and free of the ASCII comma (the chronicle
// export is CSV, and the game's texts use the full-width one).
void expectText(const Json& v, const std::string& where) {
  if (!v.is_string()) {
    ADD_FAILURE() << where << ": must be a text";
    return;
  }
  const std::string s = v.get<std::string>();
  EXPECT_FALSE(s.empty()) << where << ": empty text";
  EXPECT_EQ(s.find(','), std::string::npos) << where << ": ASCII comma in \"" << s << "\"";
}

// The entry has exactly these members, in this order.
void expectMembers(const Json& e, const std::vector<std::string>& names, const std::string& where) {
  if (!e.is_object()) {
    ADD_FAILURE() << where << ": must be an object";
    return;
  }
  std::vector<std::string> got;
  for (const auto& [k, v] : e.items()) got.push_back(k);
  EXPECT_EQ(got, names) << where << ": wrong members";
}

// Members read leniently: a member of the wrong kind has already failed its own check.
std::string str(const Json& e, const char* name) {
  return e.contains(name) && e[name].is_string() ? e[name].get<std::string>() : "";
}
long long num(const Json& e, const char* name, long long fallback) {
  return e.contains(name) && e[name].is_number_integer() ? e[name].get<long long>() : fallback;
}
Json member(const Json& e, const char* name) {
  return e.contains(name) ? e[name] : Json();
}

void expectInteger(const Json& e, const char* name, const std::string& where) {
  EXPECT_TRUE(e.contains(name) && e[name].is_number_integer())
      << where << ": \"" << name << "\" must be a whole number";
}

// Runs `check` on every entry of a table, with the file and entry key as the place of a fault.
template <typename F>
void eachEntry(const std::string& file, const Json& table, F check) {
  if (!table.is_object()) return;
  for (const auto& [key, e] : table.items()) {
    const std::string where = file + " entry \"" + key + "\"";
    if (e.is_object())
      check(key, e, where);
    else
      ADD_FAILURE() << where << ": must be an object";
  }
}

const std::vector<std::string> kTables = {"sc/EventData/TargetData.json",
                                          "sc/EventData/TargetData_wang.json",
                                          "sc/EventData/TargetData_child.json",
                                          "sc/EventData/History.json",
                                          "sc/EventData/faming.json",
                                          "sc/EventData/spName.json",
                                          "sc/itemdata.json",
                                          "sc/dialogue.json",
                                          "sc/texts.json"};

TEST(content, ValidatorCatchesBadMarkupAndDuplicates) {
  EXPECT_EQ(markupError("平常[b]粗体[/b]与[color=#B22222]红字[/color]"), "");
  EXPECT_EQ(markupError("[b][color=#000000]嵌套[/color][/b]"), "");
  EXPECT_EQ(markupError("[color=stress]红字[/color]"), "");
  for (const char* bad :
       {"[b]未闭合", "多余[/b]", "[b][color=#000000]交错[/b][/color]", "[color=#12345]短[/color]",
        "[color=scarlet]无名[/color]", "[i]斜体[/i]", "[b", "]"})
    EXPECT_NE(markupError(bad), "") << bad;

  DuplicateKeys sax;
  Json::sax_parse(R"({"1": {"a": 1, "a": 2}, "2": 0, "2": 1})", &sax);
  EXPECT_EQ(sax.found, (std::vector<std::string>{"a", "2"}));
}

TEST(content, EveryTableParsesWithUniqueKeys) {
  for (const std::string& file : kTables) {
    const std::string text = readFile(file);
    ASSERT_FALSE(text.empty()) << file << ": missing or empty";
    DuplicateKeys sax;
    EXPECT_TRUE(Json::sax_parse(text, &sax)) << file << ": not valid JSON";
    EXPECT_TRUE(sax.found.empty())
        << file << ": duplicate key \"" << (sax.found.empty() ? "" : sax.found.front()) << "\"";
  }
}

TEST(content, EventTargets) {
  // The shares of deadly and expelling targets set how long clans last (the survival figures in
  // bench/README.md were measured with them): a royal member dies or leaves whenever such a target
  // is drawn, an ordinary one only when it succeeds, so the royal table holds far fewer.
  struct Case {
    std::string file;
    std::size_t minEntries;
    int leastPercent, mostPercent;  // of each perilous kind; 0 and 0 for children
    bool grown;                     // "do" is shown before the text from the age of 13 only
  };
  const std::vector<Case> cases = {{"sc/EventData/TargetData.json", 60, 4, 12, true},
                                   {"sc/EventData/TargetData_wang.json", 40, 1, 4, true},
                                   {"sc/EventData/TargetData_child.json", 30, 0, 0, false}};
  std::set<long long> ids;  // identifiers are unique across the three tables
  for (const Case& c : cases) {
    const Json t = load(c.file);
    EXPECT_GE(t.size(), c.minEntries) << c.file;
    std::size_t die = 0, del = 0;
    std::set<std::string> texts;
    eachEntry(c.file, t, [&](const std::string&, const Json& e, const std::string& where) {
      expectMembers(e, {"EventID", "do", "Txt", "die", "del", "type", "count", "value"}, where);
      for (const char* n : {"EventID", "die", "del", "type", "count", "value"})
        expectInteger(e, n, where);
      expectText(member(e, "Txt"), where + " \"Txt\"");
      if (c.grown) {
        expectText(member(e, "do"), where + " \"do\"");
      } else {
        // A child's row shows "Txt" alone: it must read whole, with no verb left unseen.
        EXPECT_EQ(member(e, "do"), Json("")) << where << ": \"do\" is never shown to a child";
      }
      EXPECT_TRUE(texts.insert(str(e, "do") + str(e, "Txt")).second) << where << ": text repeated";
      if (const long long id = num(e, "EventID", -1); id >= 0) {
        EXPECT_TRUE(ids.insert(id).second) << where << ": EventID used twice";
      }
      const int d = static_cast<int>(num(e, "die", -1)), x = static_cast<int>(num(e, "del", -1));
      EXPECT_TRUE(d == 0 || d == 1) << where << ": \"die\" must be 0 or 1";
      EXPECT_TRUE(x == 0 || x == 1) << where << ": \"del\" must be 0 or 1";
      EXPECT_FALSE(d == 1 && x == 1) << where << ": deadly and expelling at once";
      die += d == 1;
      del += x == 1;
    });
    for (const auto& [kind, n] : {std::pair{"deadly", die}, {"expelling", del}}) {
      EXPECT_GE(n * 100, t.size() * static_cast<std::size_t>(c.leastPercent))
          << c.file << ": too few " << kind << " events";
      EXPECT_LE(n * 100, t.size() * static_cast<std::size_t>(c.mostPercent))
          << c.file << ": too many " << kind << " events";
      if (c.leastPercent > 0) {
        EXPECT_GE(n, 1u) << c.file << ": no " << kind << " event";
      }
    }
  }
}

TEST(content, HistoryYears) {
  const std::string file = "sc/EventData/History.json";
  const Json h = load(file);
  EXPECT_GE(h.size(), 150u);
  std::map<int, std::string> byYear;
  std::map<int, bool> war;
  int previous = -10000;
  eachEntry(file, h, [&](const std::string&, const Json& e, const std::string& where) {
    if (e.contains("war")) {
      expectMembers(e, {"Year", "Txt", "war"}, where);
      EXPECT_TRUE(e["war"].is_boolean()) << where << ": \"war\" must be true or false";
    } else {
      expectMembers(e, {"Year", "Txt"}, where);
    }
    expectInteger(e, "Year", where);
    expectText(member(e, "Txt"), where + " \"Txt\"");
    const int y = static_cast<int>(num(e, "Year", 0));
    EXPECT_TRUE(y >= -221 && y <= 1600 && y != 0) << where << ": year " << y << " is out of range";
    EXPECT_GT(y, previous) << where << ": years must rise in file order (a repeat is never shown)";
    // No stretch of more than 25 years without an event (there is no year 0).
    if (previous > -10000) {
      EXPECT_LE(y - previous - (previous < 0 && y > 0 ? 1 : 0), 25)
          << where << ": nothing happens from " << previous << " to " << y;
    }
    previous = y;
    byYear[y] = str(e, "Txt");
    war[y] = !(e.contains("war") && e["war"].is_boolean() && !e["war"].get<bool>());
    // An earthquake is no war: the year close would charge the war's cost.
    if (byYear[y].find("地震") != std::string::npos) {
      EXPECT_FALSE(war[y]) << where << ": a natural disaster marked as a year of war";
    }
  });
  // Landmarks a reader would check first: each must stand at its year, as war or as peace.
  struct Landmark {
    int year;
    std::string word;
    bool war;
  };
  const std::vector<Landmark> landmarks = {
      {-221, "统一", true},      {-209, "陈胜", true},      {-202, "西汉建立", true},
      {-33, "昭君", false},      {25, "东汉建立", true},    {48, "匈奴分裂", false},
      {105, "蔡伦", false},      {132, "地动仪", false},    {184, "黄巾", true},
      {208, "赤壁", true},       {220, "曹魏建立", false},  {280, "吴", true},
      {311, "刘曜", true},       {383, "淝水", true},       {420, "刘宋", false},
      {479, "南齐", false},      {502, "萧梁", false},      {589, "陈朝灭亡", true},
      {605, "科举", false},      {618, "唐朝建立", true},   {755, "安史之乱", true},
      {845, "会昌毁佛", false},  {875, "黄巢", true},       {960, "北宋建立", false},
      {1004, "澶渊", true},      {1045, "毕昇", false},     {1127, "靖康", true},
      {1128, "夺淮", true},      {1279, "崖山", true},      {1368, "大明", true},
      {1405, "郑和", false},     {1449, "土木", true},      {1556, "地震", false},
      {1571, "俺答封贡", false}, {1581, "一条鞭法", false}, {1592, "朝鲜", true}};
  for (const Landmark& l : landmarks) {
    const auto it = byYear.find(l.year);
    if (it == byYear.end()) {
      ADD_FAILURE() << file << ": no entry for the year " << l.year << " (" << l.word << ")";
      continue;
    }
    EXPECT_NE(it->second.find(l.word), std::string::npos)
        << file << " year " << l.year << ": expected \"" << l.word << "\" in \"" << it->second
        << "\"";
    EXPECT_EQ(war[l.year], l.war) << file << " year " << l.year << ": war flag";
  }
}

// The earliest calendar year an entry may be used in: every entry carries one, within the game's
// years, so that no invention or soul turns up before its time.
int expectYear(const Json& e, const std::string& where) {
  expectInteger(e, "Year", where);
  const int y = static_cast<int>(num(e, "Year", -221));
  EXPECT_TRUE(y >= -221 && y <= 1600) << where << ": year " << y << " is out of -221..1600";
  return y;
}

TEST(content, InventionsClimbPerCalling) {
  const std::string file = "sc/EventData/faming.json";
  const Json f = load(file);
  EXPECT_GE(f.size(), 40u);
  std::map<int, std::vector<std::pair<int, long long>>> ladder;  // year and threshold in order
  std::set<std::string> names;
  eachEntry(file, f, [&](const std::string&, const Json& e, const std::string& where) {
    expectMembers(e, {"Year", "type", "vaule", "Txt"}, where);
    expectInteger(e, "type", where);
    expectInteger(e, "vaule", where);
    expectText(member(e, "Txt"), where + " \"Txt\"");
    const int year = expectYear(e, where);
    const int type = static_cast<int>(num(e, "type", -1));
    const long long need = num(e, "vaule", 0);
    EXPECT_TRUE(type >= 0 && type <= 3) << where << ": calling " << type << " is not 0..3";
    EXPECT_GT(need, 0) << where << ": the renown needed must be positive";
    // The reader takes the first uninvented entry within reach, so a lower threshold or an earlier
    // year after a later one of the same calling would jump the queue.
    if (!ladder[type].empty()) {
      EXPECT_GE(need, ladder[type].back().second)
          << where << ": threshold falls within calling " << type;
      EXPECT_GE(year, ladder[type].back().first) << where << ": year falls within calling " << type;
    }
    ladder[type].push_back({year, need});
    EXPECT_TRUE(names.insert(str(e, "Txt")).second) << where << ": invention named twice";
  });
  for (int type = 0; type < 4; ++type) {
    const auto& l = ladder[type];
    ASSERT_GE(l.size(), 5u) << file << ": calling " << type << " has too few inventions";
    EXPECT_EQ(l.front().first, -221)
        << file << ": calling " << type << " has nothing to invent at first";
    EXPECT_LE(l.front().second, 3000) << file << ": calling " << type << " starts out of reach";
    EXPECT_GE(l.back().second, 100000)
        << file << ": calling " << type << " leaves no long-game goal";
  }
  // The achievement for 25 inventions must be within one calling's reach.
  std::size_t longest = 0;
  for (const auto& [type, l] : ladder) longest = std::max(longest, l.size());
  EXPECT_GE(longest, 25u) << file;
}

TEST(content, LegendaryNamesAreUniqueAndBornInTime) {
  const std::string file = "sc/EventData/spName.json";
  const Json sp = load(file);
  EXPECT_GE(sp.size(), 20u);
  // A legendary name equal to an ordinary gift would take that gift's attribute shift.
  std::set<std::string> names = {"无", "无私", "平和", "清明", "仁爱", "公平", "善良", "满足"};
  std::size_t fromTheStart = 0;
  eachEntry(file, sp, [&](const std::string&, const Json& e, const std::string& where) {
    expectMembers(e, {"Year", "shi", "wu", "shang", "yin"}, where);
    fromTheStart += expectYear(e, where) == -221;
    for (const char* k : {"shi", "wu", "shang", "yin"}) {
      expectText(member(e, k), where + " \"" + k + "\"");
      const std::string n = str(e, k);
      EXPECT_TRUE(names.insert(n).second) << where << " \"" << k << "\": \"" << n
                                          << "\" is not unique (the calling is found by name)";
    }
  });
  // A child of destiny can be born in the first year only when some soul is there already.
  EXPECT_GE(fromTheStart, 3u) << file << ": too few souls at the founding";
}

TEST(content, ItemsTellTheirTrueEffect) {
  const std::string file = "sc/itemdata.json";
  const Json items = load(file);
  const std::vector<std::string> attr = {"贪", "嗔", "痴", "恨", "爱", "恶", "欲"};
  std::vector<std::string> keys;
  std::set<std::string> names;
  eachEntry(file, items, [&](const std::string& key, const Json& e, const std::string& where) {
    keys.push_back(key);
    expectMembers(e, {"ItemName", "ItemTxt", "ItemCost"}, where);
    expectInteger(e, "ItemCost", where);
    expectText(member(e, "ItemName"), where + " \"ItemName\"");
    expectText(member(e, "ItemTxt"), where + " \"ItemTxt\"");
    EXPECT_TRUE(names.insert(str(e, "ItemName")).second) << where << ": name used twice";
    const int id = std::stoi(key);
    const long long cost = num(e, "ItemCost", -1);
    if (id == 0) return;  // the free dream is never sold
    EXPECT_TRUE(cost > 0 && cost <= 1000) << where << ": price " << cost << " against the "
                                          << "20 incense a member brings at each worship";

    // The dream moves: per attribute four random falls, a fall of 20, four random rises and a
    // fixed rise; item 70 raises 欲 by 50 and item 71 a random attribute by 50.
    std::string wanted;
    if (id == 71) {
      wanted = "随机一项家风提升50点";
    } else if (id >= 1 && id <= 70) {
      const int slot = (id - 1) % 10;
      const std::string a = "“" + attr[(id - 1) / 10] + "”";
      if (slot < 4)
        wanted = a + "降低11至30点";
      else if (slot == 4)
        wanted = a + "降低20点";
      else if (slot < 9)
        wanted = a + "提升10至29点";
      else
        wanted = a + (id == 70 ? "提升50点" : "提升20点");
    }
    const std::string txt = str(e, "ItemTxt");
    EXPECT_NE(txt.find(wanted), std::string::npos)
        << where << ": the text must say \"" << wanted << "\", it says \"" << txt << "\"";
  });
  std::vector<std::string> expected;
  for (int id = 0; id <= 71; ++id) expected.push_back(std::to_string(id));
  EXPECT_EQ(keys, expected) << file << ": item ids must be \"0\"..\"71\" in order";
}

TEST(content, FoundingTalks) {
  const std::string file = "sc/dialogue.json";
  const Json d = load(file);
  std::vector<std::string> ids;
  int boxesBeforeTheFirstYear = 0;  // what a new player clicks through before playing
  eachEntry(file, d, [&](const std::string& id, const Json& talk, const std::string& where) {
    ids.push_back(id);
    const bool founding = id <= "new05";
    ASSERT_TRUE(talk.is_object() && !talk.empty()) << where << ": must hold lines";
    int n = 0;
    for (const auto& [key, line] : talk.items()) {
      const std::string at = where + " line \"" + key + "\"";
      EXPECT_EQ(key, std::to_string(++n)) << at << ": lines are keyed 1, 2, ... in order";
      expectText(line, at);
      if (!line.is_string()) continue;
      std::stringstream segments(line.get<std::string>());
      std::string seg;
      int s = 0;
      while (std::getline(segments, seg, '|')) {
        ++s;
        boxesBeforeTheFirstYear += founding;
        EXPECT_FALSE(seg.empty()) << at << " segment " << s << ": empty";
        EXPECT_EQ(markupError(seg), "") << at << " segment " << s << ": \"" << seg << "\"";
      }
    }
  });
  EXPECT_EQ(ids, (std::vector<std::string>{"new01", "new02", "new03", "new04", "new05", "new06",
                                           "new07"}))
      << file;
  EXPECT_LE(boxesBeforeTheFirstYear, 16)
      << file << ": the founding talks grow long again; teach the rest where it happens";
}

TEST(content, PageTexts) {
  const std::string file = "sc/texts.json";
  const Json t = load(file);
  expectMembers(t, {"title", "subtitle", "window_title", "opening_story", "tap_hint", "tips"},
                file);
  EXPECT_EQ(str(t, "title"), "千秋家谱") << file;
  for (const char* k : {"title", "subtitle", "window_title", "tap_hint"})
    expectText(member(t, k), file + " \"" + std::string(k) + "\"");

  const Json story = member(t, "opening_story");
  ASSERT_TRUE(story.is_array() && !story.empty()) << file << ": \"opening_story\" is a list";
  for (std::size_t i = 0; i < story.size(); ++i)
    expectText(story[i], file + " opening_story[" + std::to_string(i) + "]");

  const Json tips = member(t, "tips");
  ASSERT_TRUE(tips.is_array() && !tips.empty()) << file << ": \"tips\" is a list";
  std::set<std::string> heads;
  for (std::size_t i = 0; i < tips.size(); ++i) {
    const std::string where = file + " tips[" + std::to_string(i) + "]";
    expectMembers(tips[i], {"head", "body"}, where);
    expectText(member(tips[i], "head"), where + " \"head\"");
    expectText(member(tips[i], "body"), where + " \"body\"");
    EXPECT_TRUE(heads.insert(str(tips[i], "head")).second) << where << ": heading repeated";
  }
}

TEST(content, NoAsciiCommaInAnyText) {
  // Catches texts in places the per-table checks do not name, such as a stray member.
  for (const std::string& file : kTables) {
    const Json j = load(file);
    std::vector<std::pair<std::string, const Json*>> todo = {{file, &j}};
    while (!todo.empty()) {
      const auto [where, v] = todo.back();
      todo.pop_back();
      if (v->is_string())
        EXPECT_EQ(v->get<std::string>().find(','), std::string::npos) << where << ": ASCII comma";
      else if (v->is_object())
        for (const auto& [k, c] : v->items()) todo.push_back({where + "/" + k, &c});
      else if (v->is_array())
        for (std::size_t i = 0; i < v->size(); ++i)
          todo.push_back({where + "/" + std::to_string(i), &(*v)[i]});
    }
  }
}

TEST(content, AgreementPage) {
  const std::string html = readFile("agreement.html");
  ASSERT_FALSE(html.empty()) << "agreement.html: missing";
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos)
      << "agreement.html: must declare UTF-8";
  EXPECT_NE(html.find("</html>"), std::string::npos) << "agreement.html: truncated";
  // It tells the player every file the game keeps beside the four saves.
  for (const char* file : {"settings.json", ".bad"})
    EXPECT_NE(html.find(file), std::string::npos) << "agreement.html: does not name " << file;
  // The page is what a browser shows; invalid UTF-8 turns it into mojibake.
  EXPECT_NO_THROW((void)Json(html).dump()) << "agreement.html: not valid UTF-8";
}

}  // namespace
