// Slot 19, the yearly keywords: every living member meets two to four targets decided by the clan's
// family-style attributes. Blessed members are shown one at a time; the others pass in one go.
#include <array>
#include <string>
#include <vector>

#include "game/face_widget.h"
#include "game/keyword_effects.h"
#include "game/shell.h"

namespace qq {

namespace {

constexpr int kRows = 4;
constexpr int kGrown = 13;
constexpr ui::Color kSuccess = {0x2E, 0x7D, 0x32, 0xFF};
constexpr ui::Color kFailure = {0xC0, 0x24, 0x1C, 0xFF};
constexpr std::array<const char*, 5> kRowParts = {"row_bg", "target_txt", "target_res",
                                                  "target_cond", "target_out"};

class MainStory : public Page {
 public:
  explicit MainStory(MainGame& g) : Page(g, "yearly_keywords") {}

  void open() override {
    Page::open();
    screen.get("next").visible = !gd_.is_jump;
    shell_.audio().playSE_fx("effect3");
    std::vector<int> others;
    for (int id : gd_.choiceNPCList(1)) (gd_.npc(id).bless ? order_ : others).push_back(id);
    blessed_ = order_.size();
    order_.insert(order_.end(), others.begin(), others.end());
    screen.get("value").text = std::to_string(gd_.FamilyData.honor);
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
      playTurn(order_[pos_]);
      if (pos_ < blessed_) {
        jump_check();
        return;
      }
      endTurn();
    }
    shell_.save();
    shell_.TurnTO(21);
  }

  void playTurn(int id) {
    for (int r = 0; r < kRows; ++r)
      for (const char* part : kRowParts) screen.get(part, r).visible = false;
    texts_.clear();
    int toCome = gd_.random(2, 5);

    const Person& p = gd_.npc(id);
    age_ = p.age;
    screen.get("member_name").text = p.family + p.name;
    face_.changeFace(gd_, id);
    screen.get("member_title").text = keywords::memberTitle(p);
    screen.get("member_age").text = std::to_string(age_) + "岁";
    const keywords::WorkingSkill work = keywords::workingSkill(gd_.FamilyData.skill, p.talent);
    const auto lines = keywords::talentLines(work);
    screen.get("talent1").text = lines[0];
    screen.get("talent2").text = lines[1];

    for (int row = 0; toCome > 0; ++row) {
      const TargetEntry ev = drawEvent(id);
      const bool good = keywords::targetSucceeds(ev, work.skill);
      const std::string text = keywords::targetText(ev, age_);
      texts_.push_back(text);
      for (const char* part : kRowParts) screen.get(part, row).visible = true;
      screen.get("target_txt", row).text = text;
      screen.get("target_cond", row).text = keywords::conditionText(ev, work.skill);
      ui::Control& res = screen.get("target_res", row);
      res.text = good ? "成功" : "未果";
      res.color = good ? kSuccess : kFailure;
      const bool twice = gd_.random(0, 4) == 0;
      const char* effect = good ? "good" : "bad";
      std::string out = keywords::checkEffect(gd_, id, age_, ev, effect) + " ";
      if (twice) out += keywords::checkEffect(gd_, id, age_, ev, effect);
      screen.get("target_out", row).text = out;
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
    gd_.create_record(line);
  }

  std::vector<int> order_;  // the blessed members first, then the others, each in id order
  std::size_t blessed_ = 0;
  std::size_t pos_ = 0;
  int age_ = 0;
  std::vector<std::string> texts_;
  Face face_{screen, "member_face_", 90, 66, 240, 300};
};

}  // namespace

QQ_REGISTER_PAGE(19, MainStory);

}  // namespace qq
