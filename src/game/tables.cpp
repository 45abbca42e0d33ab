/*
 * Reads the game's JSON tables and the agreement page from one directory into a Tables value. For
 * each JSON file a Reader opens it, then checks and fetches the members of its entries, and throws
 * TableError at the first thing wrong, so a caller gets a full set of tables or none. Entries are
 * stored in the order of the file. The agreement page alone may be absent, which leaves its
 * sections empty.
 */
#include "game/tables.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace qq {

namespace {

using Json =
    nlohmann::ordered_json;  // members in file order: draws and first-match searches need it

// Checked access to one JSON file. The name held here serves the error messages only; the path to
// read is given to open separately.
struct Reader {
  std::string file;

  // Does not return, so the code after a failed check can rely on what was checked.
  [[noreturn]] void fail(const std::string& where, const std::string& what) const {
    throw TableError(fmt::format("数据表 {} 有误：{} {}", file, where, what));
  }

  // Parsing runs with exceptions off, and a discarded result becomes a TableError, so broken JSON
  // reaches the caller as the same error as a bad member.
  Json open(const std::filesystem::path& path) const {
    std::ifstream in(path, std::ios::binary);
    if (!in) fail("", "无法打开");
    std::stringstream ss;
    ss << in.rdbuf();
    Json j = Json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) fail("", "不是合法的 JSON");
    if (!j.is_object()) fail("", "顶层应是对象");
    return j;
  }

  // The result refers into `entry`, which must outlive it. `key` only tells the reader of an error
  // which entry is meant.
  const Json& member(const Json& entry, const std::string& key, const char* name) const {
    if (!entry.is_object()) fail(key, "应是对象");
    auto it = entry.find(name);
    if (it == entry.end()) fail(key, fmt::format("缺少成员 \"{}\"", name));
    return *it;
  }
  std::string text(const Json& entry, const std::string& key, const char* name) const {
    const Json& v = member(entry, key, name);
    if (!v.is_string()) fail(key, fmt::format("成员 \"{}\" 应是文本", name));
    return v.get<std::string>();
  }
  // Both bounds are inclusive. The parser stores numbers without a minus sign as unsigned and the
  // others as signed, so each kind is compared in its own type: for 0..1, a 2 fails against hi as
  // unsigned and a -1 fails against lo as signed. hi is tested for being negative before its cast,
  // which would otherwise turn it into a huge limit. A value such as 3.0 is refused as no integer.
  long long number(const Json& entry, const std::string& key, const char* name,
                   long long lo = std::numeric_limits<long long>::min(),
                   long long hi = std::numeric_limits<long long>::max()) const {
    const Json& v = member(entry, key, name);
    if (!v.is_number_integer()) fail(key, fmt::format("成员 \"{}\" 应是整数", name));
    // An unsigned number beyond the signed range would wrap on the way out.
    const bool fits = v.is_number_unsigned() ? hi >= 0 && v.get<unsigned long long>() <=
                                                              static_cast<unsigned long long>(hi)
                                             : v.get<long long>() >= lo && v.get<long long>() <= hi;
    if (!fits) fail(key, fmt::format("成员 \"{}\" 应在 {}..{} 之内", name, lo, hi));
    return v.get<long long>();
  }
  // A number the game keeps in an int.
  int integer(const Json& entry, const std::string& key, const char* name,
              int lo = std::numeric_limits<int>::min(),
              int hi = std::numeric_limits<int>::max()) const {
    // The cast cannot lose anything: the bounds are ints, and number throws on a value outside
    // them.
    return static_cast<int>(number(entry, key, name, lo, hi));
  }
  // Optional members: absent gives the default, present must be of the right kind.
  std::optional<int> optionalYear(const Json& entry, const std::string& key) const {
    // An entry that is no object counts as having no year here; the members read after it then
    // reject it.
    if (!entry.contains("Year")) return std::nullopt;
    return integer(entry, key, "Year");
  }
  bool flag(const Json& entry, const std::string& key, const char* name, bool absent) const {
    // The presence check must come before the lookup, because operator[] on a const value may not
    // be used with a missing key.
    if (!entry.is_object() || !entry.contains(name)) return absent;
    const Json& v = entry[name];
    if (!v.is_boolean()) fail(key, fmt::format("成员 \"{}\" 应是 true 或 false", name));
    return v.get<bool>();
  }
};

TargetTable readTargets(const std::filesystem::path& dir, const std::string& name) {
  Reader r{"sc/EventData/" + name + ".json"};
  const Json j = r.open(dir / "sc/EventData" / (name + ".json"));
  TargetTable out;
  for (const auto& [key, e] : j.items()) {
    TargetEntry t;
    t.key = key;
    t.EventID = r.integer(e, key, "EventID");
    t.Txt = r.text(e, key, "Txt");
    t.doVerb = r.text(e, key, "do");
    t.die = r.integer(e, key, "die", 0, 1);
    t.del = r.integer(e, key, "del", 0, 1);
    // Drawn anew for every game; only their shape is checked here.
    t.type = r.integer(e, key, "type");
    t.count = r.integer(e, key, "count");
    t.value = r.integer(e, key, "value");
    out.push_back(std::move(t));
  }
  if (out.empty()) r.fail("", "没有任何条目");
  return out;
}

}  // namespace

// Keys are kept as text, so the id is compared in its plain decimal form: 7 finds "7" but not
// "07". The pointer refers into items and lasts only while that vector is unchanged.
const ItemEntry* Tables::item(int id) const {
  const std::string key = std::to_string(id);
  for (const ItemEntry& e : items)
    if (e.key == key) return &e;
  return nullptr;
}

const Talk* Tables::talk(const std::string& id) const {
  for (const Talk& t : dialogue)
    if (t.id == id) return &t;
  return nullptr;
}

namespace {

std::string decodeEntities(std::string s) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kEntities = {{
      {"&lt;", "<"},
      {"&gt;", ">"},
      {"&quot;", "\""},
      {"&#39;", "'"},
      {"&nbsp;", " "},
      {"&amp;", "&"},
  }};
  // The ampersand has to be decoded last: &amp;lt; must end as &lt;, and decoding it first would
  // go on to make a less-than sign of it. Searching resumes one past the replacement, so a decoded
  // character is not read again as the start of the same entity.
  for (const auto& [entity, text] : kEntities)
    for (std::size_t at = s.find(entity); at != std::string::npos; at = s.find(entity, at + 1))
      s.replace(at, entity.size(), text);
  return s;
}

// The text of an element: inner tags dropped, runs of white space made one blank, none at either
// end. A line break of the source between two Chinese characters joins them without one.
std::string plainText(std::string_view inner) {
  std::string out;
  bool inTag = false, blank = false, broken = false;
  for (char c : inner) {
    if (c == '<') inTag = true;
    if (inTag) {
      if (c == '>') inTag = false;
      continue;
    }
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      // A blank is only noted here and written before the next visible character, which drops
      // white space at the end; requiring earlier output drops it at the start.
      blank = !out.empty();
      broken = broken || c == '\n';
      continue;
    }
    const bool wide = static_cast<unsigned char>(c) >= 0x80;
    // Bytes from 0x80 up belong to non-ASCII characters in UTF-8, so looking at the bytes on
    // either side is enough. A newline with indentation between two Chinese characters adds
    // nothing, while the same run between a Latin letter and a Chinese character becomes one
    // blank.
    if (blank && !(broken && wide && static_cast<unsigned char>(out.back()) >= 0x80)) out += ' ';
    blank = broken = false;
    out += c;
  }
  // Decoding waits until the tags are gone, so a decoded less-than sign is not taken for a tag,
  // and blanks from nbsp entities are not merged.
  return decodeEntities(std::move(out));
}

}  // namespace

// A simple scan for h1, h2, p and li elements, not a full HTML parser: tag names must be in lower
// case, and other elements are passed over while their contents are still searched.
std::vector<TextSection> agreementSections(std::string_view html) {
  std::vector<TextSection> out;
  bool lastItem = false;
  // Paragraphs stand a blank line apart; the items of a list follow each other line by line.
  auto addLine = [&](const std::string& line, bool item) {
    // Text that comes before the first heading gets a section with an empty title.
    if (out.empty()) out.push_back({});
    std::string& body = out.back().body;
    // A single newline needs both this line and the one before to be items. lastItem may still be
    // set from the previous section, but after a heading the body is empty and no separator is
    // added.
    if (!body.empty()) body += item && lastItem ? "\n" : "\n\n";
    body += line;
    lastItem = item;
  };
  for (std::size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
    std::size_t nameEnd = at + 1;
    // A closing tag gives an empty name, since the slash is not alphanumeric, and is skipped by
    // the comparison below.
    while (nameEnd < html.size() && std::isalnum(static_cast<unsigned char>(html[nameEnd])))
      ++nameEnd;
    const std::string_view name = html.substr(at + 1, nameEnd - at - 1);
    if (name != "h1" && name != "h2" && name != "p" && name != "li") continue;
    const std::size_t open = html.find('>', nameEnd);
    const std::size_t close = html.find("</" + std::string(name) + ">", open);
    // An element that is never closed ends the scan; the sections gathered so far are kept.
    if (open == std::string_view::npos || close == std::string_view::npos) break;
    const std::string text = plainText(html.substr(open + 1, close - open - 1));
    // The opening words after the title stay with it, as a section's words stay with its heading.
    if (name == "h1" || name == "h2") {
      out.push_back({text, ""});
    } else if (!text.empty()) {
      addLine(name == "li" ? "· " + text : text, name == "li");
    }
    // Resuming at the closing tag skips whatever was nested inside, so a p within an li is not
    // added a second time.
    at = close;
  }
  return out;
}

Tables loadTables(const std::filesystem::path& dir) {
  Tables t;
  t.TargetData = readTargets(dir, "TargetData");
  t.TargetData_wang = readTargets(dir, "TargetData_wang");
  t.TargetData_child = readTargets(dir, "TargetData_child");

  {
    Reader r{"sc/EventData/History.json"};
    const Json j = r.open(dir / "sc/EventData/History.json");
    // An event without "war" is read as a war event; a peaceful one has to say false.
    for (const auto& [key, e] : j.items())
      t.History.push_back(
          {key, r.integer(e, key, "Year"), r.text(e, key, "Txt"), r.flag(e, key, "war", true)});
  }
  {
    Reader r{"sc/EventData/faming.json"};
    const Json j = r.open(dir / "sc/EventData/faming.json");
    for (const auto& [key, e] : j.items()) {
      // The member names must match the file's spelling, "vaule" included. That value is read with
      // number, so it may exceed the range of an int.
      FamingEntry f{{r.optionalYear(e, key)},
                    key,
                    r.integer(e, key, "type", 0, 3),
                    r.number(e, key, "vaule"),
                    r.text(e, key, "Txt")};
      t.faming.push_back(std::move(f));
    }
  }
  {
    Reader r{"sc/EventData/spName.json"};
    const Json j = r.open(dir / "sc/EventData/spName.json");
    for (const auto& [key, e] : j.items())
      t.spName.push_back({{r.optionalYear(e, key)},
                          key,
                          r.text(e, key, "shi"),
                          r.text(e, key, "wu"),
                          r.text(e, key, "shang"),
                          r.text(e, key, "yin")});
    if (t.spName.empty()) r.fail("", "没有任何条目");
  }
  {
    Reader r{"sc/itemdata.json"};
    const Json j = r.open(dir / "sc/itemdata.json");
    // The ids are checked against the number of entries: with three items keyed 0, 1 and 3, id 2
    // is not found and loading fails.
    for (const auto& [key, e] : j.items())
      t.items.push_back({key, r.text(e, key, "ItemName"), r.text(e, key, "ItemTxt"),
                         r.integer(e, key, "ItemCost", 0)});
    // The shop offers ids 1..n-1, so every one of them must be present.
    for (std::size_t id = 0; id < t.items.size(); ++id)
      if (!t.item(static_cast<int>(id))) r.fail(std::to_string(id), "缺少此物品编号");
  }
  {
    Reader r{"sc/dialogue.json"};
    const Json j = r.open(dir / "sc/dialogue.json");
    for (const auto& [key, e] : j.items()) {
      if (!e.is_object()) r.fail(key, "应是对象");
      Talk talk{key, {}};
      // The lines are spoken in file order; their member names appear only in error messages.
      for (const auto& [line, v] : e.items()) {
        if (!v.is_string()) r.fail(key + "/" + line, "应是文本");
        talk.lines.push_back(v.get<std::string>());
      }
      if (talk.lines.empty()) r.fail(key, "没有任何台词");
      t.dialogue.push_back(std::move(talk));
    }
    // Other talks may be present as well, but loading fails if one of these is absent.
    for (const char* id : {"new01", "new02", "new03", "new04", "new05", "new06", "new07"})
      if (!t.talk(id)) r.fail(id, "缺少此对话");
  }
  {
    Reader r{"sc/texts.json"};
    const Json j = r.open(dir / "sc/texts.json");
    // These texts are members of the file's root, which has no key, so this name stands for it in
    // errors.
    const std::string top = "texts";
    t.texts.title = r.text(j, top, "title");
    t.texts.subtitle = r.text(j, top, "subtitle");
    t.texts.window_title = r.text(j, top, "window_title");
    t.texts.tap_hint = r.text(j, top, "tap_hint");
    const Json& story = r.member(j, top, "opening_story");
    if (!story.is_array()) r.fail("opening_story", "应是文本列表");
    for (const Json& s : story) {
      if (!s.is_string()) r.fail("opening_story", "应是文本列表");
      t.texts.opening_story.push_back(s.get<std::string>());
    }
    const Json& tips = r.member(j, top, "tips");
    if (!tips.is_array()) r.fail("tips", "应是列表");
    for (std::size_t i = 0; i < tips.size(); ++i) {
      // Tips are counted from 0 in errors, so a fault in the third one is reported at tips/2.
      const std::string where = fmt::format("tips/{}", i);
      t.texts.tips.push_back({r.text(tips[i], where, "head"), r.text(tips[i], where, "body")});
    }
  }
  // The agreement belongs to the browser first; the game's own page of it is the fallback, so a
  // tree without it still plays.
  if (std::ifstream in{dir / "agreement.html", std::ios::binary}) {
    std::stringstream ss;
    ss << in.rdbuf();
    t.texts.agreement = agreementSections(ss.str());
  }
  return t;
}

}  // namespace qq
