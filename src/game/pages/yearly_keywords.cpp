// Slot 19, the yearly keywords: every living member meets two to four targets decided by the clan's
// family-style attributes. Blessed members are shown one at a time; the others pass in one go.
// Whoever the targets killed or drove out gets a card of their own once the walk is over.
#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "game/pages/yearly_keywords.h"

#include "game/face_widget.h"
#include "game/moment.h"
#include "game/shell.h"
#include "game/xianghuo.h"

namespace qq {

namespace keywords {

namespace {

// By the aptitude that shifts attributes, 1..4.
constexpr std::array<const char*, 4> kAptitudeLines = {
    "天资加成：家风属性：贪和嗔属性上升2点",
    "天资加成：家风属性：恨和恶的属性上升2点",
    "天资加成：家风属性：欲的属性上升5点",
    "天资加成：家风属性：痴和爱的属性上升2点",
};

}  // namespace

std::string memberTitle(const Person& p) {
  std::string t;
  if (p.identity) t += "家主";
  if (p.talent.aptitude == kDestiny) t += "天命之子";
  return t;
}

std::array<std::string, 2> talentLines(const WorkingSkill& w) {
  if (!w.aptitude && !w.giftAttr) return {"当前家风属性会对果造成不同的好坏影响", ""};
  std::array<std::string, 2> lines;
  if (w.aptitude) lines[0] = kAptitudeLines.at(static_cast<std::size_t>(w.aptitude - 1));
  if (w.giftAttr)
    lines[1] = std::string("天赋加成：家风属性：") +
               kAttrNames.at(static_cast<std::size_t>(*w.giftAttr)) + "，减少5点影响";
  return lines;
}

void appendConditionText(std::string& out, const TargetEntry& ev, const std::array<int, 7>& skill) {
  // Put together on the stack and added in one go: a shown turn writes up to four a row each. The
  // longest, with two numbers of eleven characters, takes 32 bytes.
  std::array<char, 48> text;
  char* at = text.data();
  char* const end = text.data() + text.size();
  const auto put = [&at, end](std::string_view part) {
    at = std::copy_n(part.data(), std::min(part.size(), static_cast<std::size_t>(end - at)), at);
  };
  const auto number = [&at, end](int n) { at = std::to_chars(at, end, n).ptr; };
  put(kAttrNames.at(static_cast<std::size_t>(ev.type)));
  put(ev.count == 0 ? " >=" : " <");
  number(ev.value);
  put("  (");
  number(skill.at(static_cast<std::size_t>(ev.type)));
  put(")");
  out.append(text.data(), static_cast<std::size_t>(at - text.data()));
}

std::string conditionText(const TargetEntry& ev, const std::array<int, 7>& skill) {
  std::string out;
  appendConditionText(out, ev, skill);
  return out;
}

void writeOutcomeText(std::string& out, const TargetResult& r) {
  out.assign(outcomeLabel(r.applied[0])).append(" ");
  if (r.count < 2) return;
  const int first = r.applied[0], second = r.applied[1];
  if (outcomeLabel(first) == outcomeLabel(second) && removesMember(second)) return;
  out.append(outcomeLabel(second));
}

}  // namespace keywords

namespace {

constexpr std::size_t kRows = 4;
constexpr ui::Color kSuccess = {0x2E, 0x7D, 0x32, 0xFF};
constexpr ui::Color kFailure = {0xC0, 0x24, 0x1C, 0xFF};
enum Part { Bg, Txt, Res, Cond, Out };
constexpr std::array<std::string_view, 5> kRowParts = {"row_bg", "target_txt", "target_res",
                                                       "target_cond", "target_out"};

class YearlyKeywordsPage : public Page {
 public:
  explicit YearlyKeywordsPage(MainGame& g) : Page(g, "yearly_keywords") {
    // Every turn rewrites the same controls; the screen gains none after the portrait and loses
    // none, so their places are looked up once.
    for (std::size_t r = 0; r < kRows; ++r)
      for (std::size_t part = 0; part < kRowParts.size(); ++part)
        rows_[r][part] = screen.indexOf(kRowParts[part], static_cast<int>(r));
    name_ = screen.indexOf("member_name");
    title_ = screen.indexOf("member_title");
    ageText_ = screen.indexOf("member_age");
    talent1_ = screen.indexOf("talent1");
    talent2_ = screen.indexOf("talent2");
    answerNext();
    answerAutoMode();
    answerFastForward();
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
      turn_ = keywords::playTurn(gd_, order_[pos_]);
      if (turn_.fate != keywords::Fate::Stays) moments_.push_back(momentOf(turn_));
      if (pos_ < blessed_) {
        present(turn_);
        jump_check();
        return;
      }
      endTurn();
    }
    shell_.save();
    showMoments(0);
  }

  static Moment momentOf(const keywords::Turn& t) {
    return {t.fate == keywords::Fate::Died ? MomentKind::Died : MomentKind::Expelled,
            t.member,
            t.head,
            false,
            {}};
  }

  // One card after the other, in the order of the walk; the year goes on after the last.
  void showMoments(std::size_t i) {
    if (i >= moments_.size()) return shell_.TurnTO(Slot::LifeEvents);
    shell_.showMoment(moments_[i], [this, i] { showMoments(i + 1); });
  }

  ui::Control& at(std::size_t index) { return screen.controls[index]; }
  ui::Control& row(std::size_t r, Part part) {
    return at(rows_[r][static_cast<std::size_t>(part)]);
  }

  void present(const keywords::Turn& t) {
    for (const auto& parts : rows_)
      for (std::size_t index : parts) at(index).visible = false;
    const Person& p = gd_.npc(t.member);
    at(name_).text.assign(p.family).append(p.name);
    face_.changeFace(gd_, t.member);
    at(title_).text = keywords::memberTitle(p);
    at(ageText_).text = std::to_string(t.age) + "岁";
    const auto lines = keywords::talentLines(t.work);
    at(talent1_).text = lines[0];
    at(talent2_).text = lines[1];
    for (std::size_t r = 0; r < t.met; ++r) {
      const keywords::TargetResult& target = t.drawn[r];
      for (std::size_t index : rows_[r]) at(index).visible = true;
      // Into the room of the last turn's words.
      std::string& txt = row(r, Txt).text;
      txt.clear();
      keywords::appendTargetText(txt, *target.target, t.age);
      std::string& cond = row(r, Cond).text;
      cond.clear();
      keywords::appendConditionText(cond, *target.target, t.work.skill);
      ui::Control& res = row(r, Res);
      res.text = target.good ? "成功" : "未果";
      res.color = target.good ? kSuccess : kFailure;
      keywords::writeOutcomeText(row(r, Out).text, target);
    }
  }

  void endTurn() {
    const keywords::TurnLine line = keywords::turnLine(gd_, turn_);
    gd_.create_record(line.view(), LineKind::Keyword, {turn_.member});
  }

  std::vector<int> order_;  // the blessed members first, then the others, each in id order
  std::size_t blessed_ = 0;
  std::size_t pos_ = 0;
  keywords::Turn turn_;
  std::vector<Moment> moments_;  // the members this year's targets killed or drove out, in turn
  std::array<std::array<std::size_t, kRowParts.size()>, kRows> rows_{};
  std::size_t name_ = 0, title_ = 0, ageText_ = 0, talent1_ = 0, talent2_ = 0;
  Face face_{screen, "member_face_", "face_area"};
};

}  // namespace

QQ_REGISTER_PAGE(Slot::YearlyKeywords, YearlyKeywordsPage);

}  // namespace qq
