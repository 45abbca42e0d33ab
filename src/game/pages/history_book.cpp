// Slot 40, the chronicle as a book: every line the clan's history wrote, eight to a view, read on
// with the wheel, the keys or the page buttons, and narrowed by typed text, by the era of the
// line's year, by kind and by person. The persons a line names open their card.
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "game/history.h"
#include "game/history_pages.h"
#include "game/shell.h"
#include "ui/palette.h"

namespace qq {

namespace {

// The name a line kind is shown under.
std::string_view kindName(LineKind k) {
  switch (k) {
    case LineKind::Succession:
      return "继任";
    case LineKind::Birth:
      return "出生";
    case LineKind::Marriage:
      return "婚嫁";
    case LineKind::Death:
      return "亡故";
    case LineKind::Rank:
      return "爵位";
    case LineKind::Invention:
      return "发明";
    case LineKind::Keyword:
      return "关键词";
    case LineKind::Other:
      return "其他";
    case LineKind::Unknown:
      break;
  }
  return "旧事";
}

constexpr int kRows = 8;
constexpr int kWheelRows = 3;
constexpr int kChips = 2;              // person buttons a row has room for
constexpr std::size_t kMaxQuery = 12;  // characters

// What the page needs of a line beyond its text, worked out once when it opens.
struct LineFacts {
  int year = 0;
  int era = 0;  // place in the era list, counted from 1
  LineKind kind = LineKind::Unknown;
};

class HistoryBookPage : public Page {
 public:
  explicit HistoryBookPage(MainGame& g) : Page(g, "history_book") {
    answerBack();
    answerNext();
    answerStepper();
    answer("bookPrev", Click::Soft, [this] { scrollTo(top_ - kRows); });
    answer("bookPerson", Click::Soft, [this](ui::Control& c) { shell_.showData(c.field); });
    answer("bookOnly", Click::Soft, [this](ui::Control& c) {
      person_ = c.field;
      refilter();
    });
    answer("bookAll", Click::Soft, [this] {
      person_ = kNobody;
      refilter();
    });
    answer("bookKind", Click::Soft, [this](ui::Control& c) {
      kind_ = c.field;
      refilter();
    });
    answer("bookClear", Click::Soft, [this] {
      query_.clear();
      refilter();
    });
    needs({"title", "total", "era", "query", "hint", "person", "rowYear", "rowEra", "rowText",
           "empty", "pageNum"});
  }

  void open() override {
    Page::open();
    const FamilyRecord& f = gd_.FamilyData;
    screen.get("title").text = f.name + "氏编年";
    facts_.reserve(f.record.size());
    int year = f.record.empty() ? f.year : kFoundingYear;
    for (std::size_t i = 0; i < f.record.size(); ++i) {
      const std::string_view line = f.record[i];
      // Every line begins with its calendar year; an edited one keeps the year before it.
      int y = 0;
      const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), y);
      if (ec == std::errc() && std::string_view(end, line.data() + line.size()).starts_with("年"))
        year = y;
      const Era& era = eraOf(year);
      if (eras_.empty() || eras_.back() != &era) eras_.push_back(&era);
      facts_.push_back({year, static_cast<int>(eras_.size()), lineKind(f, i)});
    }
    stepper = Stepper{0, 0, static_cast<int>(eras_.size())};
    screen.get("total").text = "共 " + std::to_string(f.record.size()) + " 条";
    refilter();
  }

  void back() override { shell_.TurnTO(Slot::FamilyInfo); }
  void next() override { scrollTo(top_ + kRows); }

  void choiceBT_changeValue(int value) override {
    era_ = value;
    refilter();
  }

  void key(std::string_view name) override {
    if (name == "up") return scrollTo(top_ - 1);
    if (name == "down") return scrollTo(top_ + 1);
    if (name == "pageup") return scrollTo(top_ - kRows);
    if (name == "pagedown") return scrollTo(top_ + kRows);
    if (name == "home") return scrollTo(0);
    if (name == "end") return scrollTo(static_cast<int>(shown_.size()));
    if (name == "backspace" && !query_.empty()) {
      query_.pop_back();
      refilter();
    }
  }

  void onWheel(int steps) override { scrollTo(top_ + steps * kWheelRows); }

  void text(std::string_view typed) override {
    for (std::string& ch : utf8Chars(typed)) {
      // Space and control characters never reach a search (space turns the page); a full box
      // takes no more.
      if (query_.size() >= kMaxQuery || static_cast<unsigned char>(ch[0]) <= 0x20) continue;
      query_.push_back(std::move(ch));
    }
    refilter();
  }

 private:
  std::string queryText() const {
    std::string q;
    for (const std::string& ch : query_) q += ch;
    return q;
  }

  std::string fullName(int id) const {
    const Person& p = gd_.npc(id);
    return p.family + p.name;
  }

  const LinePersons& personsOf(std::size_t line) const {
    static const LinePersons none;
    const auto& all = gd_.FamilyData.recordPersons;
    return line < all.size() ? all[line] : none;
  }

  // Whether line `i` passes the filters; `byKind` false leaves the kind out, for the counts
  // the kind buttons show.
  bool passes(std::size_t i, const std::string& q, bool byKind) const {
    const LineFacts& lf = facts_[i];
    if (era_ != 0 && lf.era != era_) return false;
    if (byKind && kind_ != 0 && lf.kind != filterKinds()[static_cast<std::size_t>(kind_ - 1)])
      return false;
    const LinePersons& persons = personsOf(i);
    if (person_ != kNobody && std::find(persons.begin(), persons.end(), person_) == persons.end())
      return false;
    if (q.empty() || gd_.FamilyData.record[i].find(q) != std::string::npos) return true;
    return std::any_of(persons.begin(), persons.end(), [&](int id) {
      return gd_.exists(id) && fullName(id).find(q) != std::string::npos;
    });
  }

  // The lines that pass every filter, the counts each kind button shows, then the view from its
  // first line.
  void refilter() {
    const std::string q = queryText();
    shown_.clear();
    std::vector<int> perKind(filterKinds().size() + 1, 0);
    for (std::size_t i = 0; i < facts_.size(); ++i) {
      if (!passes(i, q, false)) continue;
      ++perKind[0];
      const auto k = std::find(filterKinds().begin(), filterKinds().end(), facts_[i].kind);
      if (k != filterKinds().end())
        ++perKind[static_cast<std::size_t>(k - filterKinds().begin()) + 1];
      if (passes(i, q, true)) shown_.push_back(i);
    }

    for (int k = 0; k <= static_cast<int>(filterKinds().size()); ++k) {
      ui::Control& b = screen.get("bookKind", k);
      const std::string name =
          k == 0 ? "全部" : std::string(kindName(filterKinds()[static_cast<std::size_t>(k - 1)]));
      b.text = name + " " + std::to_string(perKind[static_cast<std::size_t>(k)]);
      b.pressed = k == kind_;
      b.disabled = k != kind_ && perKind[static_cast<std::size_t>(k)] == 0;
    }
    screen.get("era").text =
        era_ == 0 ? "全部" : std::string(eras_[static_cast<std::size_t>(era_ - 1)]->name);
    screen.get("query").text = q;
    screen.get("hint").visible = q.empty();
    screen.get("bookClear").disabled = q.empty();
    screen.get("person").text = person_ == kNobody ? "全部人物" : fullName(person_);
    screen.get("bookAll").disabled = person_ == kNobody;
    top_ = 0;
    show();
  }

  void scrollTo(int top) {
    const int last = std::max(0, static_cast<int>(shown_.size()) - kRows);
    top = std::clamp(top, 0, last);
    if (top == top_) return;
    top_ = top;
    show();
  }

  void show() {
    const FamilyRecord& f = gd_.FamilyData;
    for (int r = 0; r < kRows; ++r) {
      const std::size_t at = static_cast<std::size_t>(top_ + r);
      const bool has = at < shown_.size();
      ui::Control& year = screen.get("rowYear", r);
      ui::Control& era = screen.get("rowEra", r);
      ui::Control& text = screen.get("rowText", r);
      year.text = era.text = text.text = "";
      for (int k = 0; k < kChips; ++k) {
        screen.get("rowName", r * kChips + k).visible = false;
        screen.get("rowOnly", r * kChips + k).visible = false;
      }
      if (!has) continue;
      const std::size_t line = shown_[at];
      const LineFacts& lf = facts_[line];
      year.text = yearText(lf.year);
      era.text = std::string(eras_[static_cast<std::size_t>(lf.era - 1)]->name) + " · " +
                 std::string(kindName(lf.kind));
      // The year is on the left already; the line is shown from its text on.
      const std::string_view whole = f.record[line];
      const auto comma = whole.find("年，");
      text.text = comma == std::string::npos
                      ? whole
                      : whole.substr(comma + std::string_view("年，").size());
      int chip = 0;
      for (int id : personsOf(line)) {
        if (chip == kChips || !gd_.exists(id)) continue;
        ui::Control& name = screen.get("rowName", r * kChips + chip);
        ui::Control& only = screen.get("rowOnly", r * kChips + chip);
        name.text = fullName(id);
        name.color = id == person_ ? ui::palette::kSeal : ui::palette::kInk;
        name.field = only.field = id;
        name.visible = only.visible = true;
        only.disabled = id == person_;
        ++chip;
      }
    }
    screen.get("empty").visible = shown_.empty();
    const int n = static_cast<int>(shown_.size());
    const int pages = std::max(1, (n + kRows - 1) / kRows);
    const int page = top_ + kRows >= n ? pages : top_ / kRows + 1;
    screen.get("pageNum").text = "第 " + std::to_string(page) + " / " + std::to_string(pages) +
                                 " 页 · " + std::to_string(n) + " 条";
    screen.get("bookPrev").disabled = top_ == 0;
    screen.get("next").disabled = top_ + kRows >= n;
  }

  std::vector<LineFacts> facts_;
  std::vector<const Era*> eras_;  // the eras the clan's lines fall in, in order
  std::vector<std::size_t> shown_;
  std::vector<std::string> query_;  // typed characters
  int era_ = 0;                     // 0 all, else place in eras_ from 1
  int kind_ = 0;                    // 0 all, else place in filterKinds() from 1
  int person_ = kNobody;
  int top_ = 0;  // first shown line, as a place in shown_
};

}  // namespace

QQ_REGISTER_PAGE(Slot::HistoryBook, HistoryBookPage);

}  // namespace qq
