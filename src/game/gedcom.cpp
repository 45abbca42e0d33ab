/*
 * Builds the clan's family tree as GEDCOM text and writes it to disk. gedcomText first gathers
 * couples and parent pairs into one map of families, then numbers them in map order, and only then
 * writes the header, the persons and the families. The numbers have to be fixed before the persons
 * are written, because FAMC and FAMS lines point at families that come later in the text. Free
 * text goes through text(), which escapes and wraps it; exportGedcom hands the finished string to
 * the atomic writer.
 */
#include "game/gedcom.h"

#include <map>
#include <utility>
#include <vector>

#include "core/atomic_file.h"
#include "game/kinship.h"

namespace qq {

namespace {

// A line holds at most 255 characters; longer texts go on in CONC lines, cut between characters.
constexpr std::size_t kLineText = 200;

// A year below zero is told by its size with the BC prefix, so -221 reads 公元前221年.
std::string yearText(int year) {
  return year < 0 ? "公元前" + std::to_string(-year) + "年" : "公元" + std::to_string(year) + "年";
}

// "@" starts a pointer in GEDCOM, so a text doubles it; a line break becomes a CONT line.
void text(std::string& out, int level, const std::string& tag, const std::string& value) {
  std::string v;
  // Doubled before the cutting below, so the length limit counts the doubled characters too.
  for (char c : value) v += c == '@' ? std::string("@@") : std::string(1, c);
  // Starts with one empty line, so an empty value still writes its tag. Dropping '\r' makes a
  // "\r\n" count as one break.
  std::vector<std::string> lines{""};
  for (char c : v) {
    if (c == '\n') {
      lines.emplace_back();
    } else if (c != '\r') {
      lines.back() += c;
    }
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::size_t at = 0;
    bool first = true;
    // Runs at least once, so a blank line inside a text still comes out as a bare CONT.
    do {
      std::size_t len = std::min(kLineText, line.size() - at);
      // Moves the cut back while the byte after it continues a UTF-8 character. In 300 bytes of
      // three-byte characters, byte 200 lies inside the one that starts at 198, so the first piece
      // takes 198 bytes and the CONC line the other 102.
      while (at + len < line.size() && (static_cast<unsigned char>(line[at + len]) & 0xC0) == 0x80)
        --len;
      const std::string piece = line.substr(at, len);
      const std::string t = i == 0 && first ? tag : first ? "CONT" : "CONC";
      const int l = i == 0 && first ? level : level + 1;
      out += std::to_string(l) + " " + t + (piece.empty() ? "" : " " + piece) + "\n";
      at += len;
      first = false;
    } while (at < line.size());
  }
}

// A side that is not known stays kNobody. `married` comes from a partner link alone, so parents
// who are not a couple share a family without a MARR line.
struct Fam {
  int husband = kNobody, wife = kNobody;
  bool married = false;
  std::vector<int> children;
};

// Ids count from 0 and the pointers from 1: person 0 is @I1@.
std::string indi(int id) {
  return "@I" + std::to_string(id + 1) + "@";
}
std::string fam(int n) {
  return "@F" + std::to_string(n + 1) + "@";
}

}  // namespace

std::string gedcomText(const FamilyRecord& f) {
  const KinGraph g(f);
  const int n = g.size();
  const auto man = [&](int id) { return g.person(id).sex == Sex::Man; };

  // One family per couple and per parent pair; a couple's children join the couple's family.
  std::map<std::pair<int, int>, Fam> fams;
  // Gives a couple the same key from either side, the man first. Two persons of one sex keep the
  // order given, and a single person takes the side of their sex.
  const auto key = [&](int a, int b) {
    if (a == kNobody || b == kNobody) {
      const int one = a == kNobody ? b : a;
      return man(one) ? std::pair{one, kNobody} : std::pair{kNobody, one};
    }
    return man(a) || !man(b) ? std::pair{a, b} : std::pair{b, a};
  };
  for (int id = 0; id < n; ++id) {
    for (int p : g.partners(id)) {
      // Of a couple listed from both sides, the turn of the lower id makes the family.
      if (p < id) continue;
      Fam& m = fams[key(id, p)];
      m.husband = key(id, p).first;
      m.wife = key(id, p).second;
      m.married = true;
    }
  }
  for (int id = 0; id < n; ++id) {
    const int fa = g.father(id), mo = g.mother(id);
    if (fa == kNobody && mo == kNobody) continue;
    // The father is the husband and the mother the wife whatever a damaged record says.
    const std::pair<int, int> k{fa, mo};
    // For a man and a woman this key equals the one key() made if they are a couple, so their
    // child joins that family; otherwise a new, unmarried one is made.
    const auto it = fams.find(k);
    Fam& m = it != fams.end() ? it->second : fams[k];
    m.husband = fa;
    m.wife = mo;
    m.children.push_back(id);
  }
  // The map's order sets the numbers; famc and spouseIn turn the families round, from person to
  // family number, for the INDI records.
  std::map<std::pair<int, int>, int> number;
  std::vector<std::vector<int>> famc(static_cast<std::size_t>(n));
  std::vector<std::vector<int>> spouseIn(static_cast<std::size_t>(n));
  int count = 0;
  for (auto& [k, m] : fams) {
    number[k] = count;
    for (int c : m.children) famc[static_cast<std::size_t>(c)].push_back(count);
    for (int p : {m.husband, m.wife})
      if (p != kNobody) spouseIn[static_cast<std::size_t>(p)].push_back(count);
    ++count;
  }

  std::string out;
  out += "0 HEAD\n1 SOUR QIANQIU\n2 NAME 千秋家谱\n1 SUBM @SUBM@\n1 GEDC\n2 VERS 5.5.1\n";
  out += "2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
  // The founding year is counted back: year -200 with 21 years passed gives -221.
  std::string about = f.name + "氏家族，" + yearText(f.year - f.last) + "立族，至" +
                      yearText(f.year) + "，历" + std::to_string(f.last) + "年，传" +
                      std::to_string(f.treeData.entries.size()) + "代家主，族谱共" +
                      std::to_string(n) + "人";
  if (!f.wangchao.name.empty()) about += "，立国号" + f.wangchao.name;
  text(out, 1, "NOTE", about);
  out += "0 @SUBM@ SUBM\n1 NAME 老祖宗\n";

  // emplace keeps the first entry for a person, and a lower generation met later replaces it, so
  // someone listed twice is told by the earlier headship.
  std::map<int, int> headOf;  // person -> first generation headed
  for (const auto& [gen, id] : f.treeData.entries) {
    if (!g.valid(id)) continue;
    const int number = std::atoi(gen.c_str());
    auto [it, added] = headOf.emplace(id, number);
    if (!added && number < it->second) it->second = number;
  }
  for (int id = 0; id < n; ++id) {
    const Person& p = g.person(id);
    out += "0 " + indi(id) + " INDI\n";
    text(out, 1, "NAME", p.name + " /" + p.family + "/");
    if (!p.name.empty()) text(out, 2, "GIVN", p.name);
    if (!p.family.empty()) text(out, 2, "SURN", p.family);
    out += std::string("1 SEX ") + (p.sex == Sex::Man ? "M" : "F") + "\n";
    // The same `state` text is a fate under DEAT for the dead, and a note of having left home for
    // the living.
    if (p.is_dead) {
      out += "1 DEAT Y\n";
      if (!p.state.empty()) text(out, 2, "NOTE", p.state);
    } else if (!p.state.empty()) {
      text(out, 1, "NOTE", "离家：" + p.state);
    }
    if (auto it = headOf.find(id); it != headOf.end())
      text(out, 1, "NOTE", "第" + std::to_string(it->second) + "代家主");
    if (p.talent.aptitude == kDestiny) text(out, 1, "NOTE", "天命之子：" + p.talent.gift);
    if (p.is_marry) text(out, 1, "NOTE", "入赘");
    // These links are the other half of the CHIL, HUSB and WIFE lines below; both come from the
    // same families, so they agree.
    for (int k : famc[static_cast<std::size_t>(id)]) out += "1 FAMC " + fam(k) + "\n";
    for (int k : spouseIn[static_cast<std::size_t>(id)]) out += "1 FAMS " + fam(k) + "\n";
  }
  for (const auto& [k, m] : fams) {
    out += "0 " + fam(number[k]) + " FAM\n";
    if (m.husband != kNobody) out += "1 HUSB " + indi(m.husband) + "\n";
    if (m.wife != kNobody) out += "1 WIFE " + indi(m.wife) + "\n";
    if (m.married) out += "1 MARR Y\n";
    for (int c : m.children) out += "1 CHIL " + indi(c) + "\n";
  }
  out += "0 TRLR\n";
  return out;
}

// An empty `dataDir` means nothing may be written, so it returns before the text is built.
std::optional<std::filesystem::path> exportGedcom(const FamilyRecord& f,
                                                  const std::filesystem::path& dataDir) {
  if (dataDir.empty()) return std::nullopt;
  const std::filesystem::path path = dataDir / kGedcomFile;
  if (!writeFileAtomic(path, gedcomText(f))) return std::nullopt;
  return path;
}

}  // namespace qq
