// Slot 19, the yearly keywords: every living member meets two to four targets decided by the clan's
// family-style attributes. Blessed members are shown one at a time; the others pass in one go.
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/face_widget.h"
#include "game/keyword_effects.h"
#include "game/shell.h"
#include "game/xianghuo.h"

namespace qq {

namespace {

constexpr std::size_t kRows = 4;
constexpr int kGrown = 13;
constexpr ui::Color kSuccess = {0x2E, 0x7D, 0x32, 0xFF};
constexpr ui::Color kFailure = {0xC0, 0x24, 0x1C, 0xFF};
enum Part { Bg, Txt, Res, Cond, Out };
constexpr std::array<const char*, 5> kRowParts = {"row_bg", "target_txt", "target_res",
                                                  "target_cond", "target_out"};

class YearlyKeywordsPage : public Page {
 public:
  explicit YearlyKeywordsPage(MainGame& g) : Page(g, "yearly_keywords") {
    // Every turn rewrites the same controls; the screen gains none after the portrait and loses
    // none, so their places are looked up once, the rows in one pass over the screen.
    std::array<std::size_t, kRowParts.size()> seen{};
    for (std::size_t i = 0; i < screen.controls.size(); ++i)
      for (std::size_t part = 0; part < kRowParts.size(); ++part)
        if (seen[part] < kRows && screen.controls[i].name == kRowParts[part])
          rows_[seen[part]++][part] = i;
    for (std::size_t part = 0; part < kRowParts.size(); ++part)
      if (seen[part] < kRows)
        throw std::logic_error(std::string("a keyword row lacks its ") + kRowParts[part]);
    name_ = screen.indexOf("member_name");
    title_ = screen.indexOf("member_title");
    ageText_ = screen.indexOf("member_age");
    talent1_ = screen.indexOf("talent1");
    talent2_ = screen.indexOf("talent2");
    answerNext();
    answerAutoMode();
  }

  void open() override {
    Page::open();
    screen.get("next").visible = !gd_.is_jump;
    shell_.audio().playSE_fx("effect3");
    std::vector<int> others;
    for (int id : gd_.choiceNPCList(1)) (gd_.npc(id).bless ? order_ : others).push_back(id);
    blessed_ = order_.size();
    order_.insert(order_.end(), others.begin(), others.end());
    Xianghuo(screen).showxianghuo(gd_);
    walk();
  }

  void next() override {
    // Only a shown member can be moved past; the walk has ended otherwise.
    if (pos_ >= order_.size()) return;
    endTurn();
    ++pos_;
    walk();
  }

 private:
  // Runs turns from the current position until a blessed member stops the page or the walk ends.
  void walk() {
    for (; pos_ < order_.size(); ++pos_) {
      // The unblessed pass in one go and the page leaves after them: their turns are never on
      // screen, so only their rules run.
      playTurn(order_[pos_], pos_ < blessed_);
      if (pos_ < blessed_) {
        jump_check();
        return;
      }
      endTurn();
    }
    shell_.save();
    shell_.TurnTO(Slot::LifeEvents);
  }

  ui::Control& at(std::size_t index) { return screen.controls[index]; }
  ui::Control& row(std::size_t r, Part part) {
    return at(rows_[r][static_cast<std::size_t>(part)]);
  }

  void playTurn(int id, bool shown) {
    if (shown)
      for (const auto& parts : rows_)
        for (std::size_t index : parts) at(index).visible = false;
    texts_.clear();
    int toCome = gd_.random(2, 5);

    const Person& p = gd_.npc(id);
    age_ = p.age;
    const keywords::WorkingSkill work = keywords::workingSkill(gd_.FamilyData.skill, p.talent);
    if (shown) {
      at(name_).text = p.family + p.name;
      face_.changeFace(gd_, id);
      at(title_).text = keywords::memberTitle(p);
      at(ageText_).text = std::to_string(age_) + "岁";
      const auto lines = keywords::talentLines(work);
      at(talent1_).text = lines[0];
      at(talent2_).text = lines[1];
    }

    for (std::size_t r = 0; toCome > 0; ++r) {
      const TargetEntry ev = drawEvent(id);
      const bool good = keywords::targetSucceeds(ev, work.skill);
      texts_.push_back(keywords::targetText(ev, age_));
      const bool twice = gd_.random(0, 4) == 0;
      const char* effect = good ? "good" : "bad";
      std::string out = keywords::checkEffect(gd_, id, age_, ev, effect) + " ";
      if (twice) out += keywords::checkEffect(gd_, id, age_, ev, effect);
      if (shown) {
        for (std::size_t index : rows_[r]) at(index).visible = true;
        row(r, Txt).text = texts_.back();
        row(r, Cond).text = keywords::conditionText(ev, work.skill);
        ui::Control& res = row(r, Res);
        res.text = good ? "成功" : "未果";
        res.color = good ? kSuccess : kFailure;
        row(r, Out).text = std::move(out);
      }
      --toCome;
      const Person& now = gd_.npc(id);
      if (now.is_dead || !now.is_family) break;
    }
  }

  TargetEntry drawEvent(int id) {
    const bool grown = age_ >= kGrown;
    const TargetTable& table = !grown                   ? gd_.events.MYTargetData_child
                               : gd_.FamilyData.royal() ? gd_.events.MYTargetData_wang
                                                        : gd_.events.MYTargetData;
    const bool head = gd_.npc(id).identity;
    for (;;) {
      const TargetEntry& ev =
          table.at(static_cast<std::size_t>(gd_.random(0, static_cast<int>(table.size()))));
      const int keep = gd_.random(0, 10);
      // The head past thirteen is spared a deadly or expelling target nine times in ten.
      const bool spared = keep != 0 && age_ > kGrown && head && (ev.die == 1 || ev.del == 1);
      if (!spared) return ev;
    }
  }

  void endTurn() {
    const Person& p = gd_.npc(order_[pos_]);
    std::string line = p.family + p.name + "的年度关键词,";
    for (const std::string& t : texts_) line += t;
    gd_.create_record(line, LineKind::Keyword, {order_[pos_]});
  }

  std::vector<int> order_;  // the blessed members first, then the others, each in id order
  std::size_t blessed_ = 0;
  std::size_t pos_ = 0;
  int age_ = 0;
  std::vector<std::string> texts_;
  std::array<std::array<std::size_t, kRowParts.size()>, kRows> rows_{};
  std::size_t name_ = 0, title_ = 0, ageText_ = 0, talent1_ = 0, talent2_ = 0;
  Face face_{screen, "member_face_", "face_area"};
};

}  // namespace

QQ_REGISTER_PAGE(Slot::YearlyKeywords, YearlyKeywordsPage);

}  // namespace qq
