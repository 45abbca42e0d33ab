// Slot 28, the member list: the clan's living members eight to a page, each with a name that
// opens the person card and a toggle that blesses the member or not. At most five may stay
// blessed; the page can only be left when no more than five are.
#include <algorithm>
#include <string>
#include <vector>

#include "game/shell.h"
#include "ui/palette.h"

namespace qq {

namespace {

constexpr int kRows = 8;

class MemberListPage : public Page {
 public:
  explicit MemberListPage(MainGame& g) : Page(g, "member_list") {
    answerBack();
    answerStepper();
    answer("member_name", Click::Soft, [this](ui::Control& c) { memberdata(c.field); });
    answer("check", Click::Soft, [this](ui::Control& c) { check(c.field); });
    needs({"blessCount", "pageNum"});
  }

  void open() override {
    Page::open();
    members_ = gd_.choiceNPCList(1);
    // One page more than the full ones, also when the last is left empty.
    stepper = Stepper{1, 1, static_cast<int>(members_.size()) / kRows + 1};
    shownpcdata();
    update();
  }

  void choiceBT_changeValue(int page) override {
    ShowPage = (page - 1) * kRows;
    shownpcdata();
    update();
  }

  void back() override {
    if (blessed() > kMostBlessed) return shell_.msg("最多只能保佑5人");
    shell_.TurnTO(Slot::FamilyInfo);
  }

 private:
  void memberdata(int id) { shell_.showData(id); }

  // Never refused: the limit is only tested on leaving.
  void check(int id) {
    Person& p = gd_.npc(id);
    p.bless = !p.bless;
    update();
  }

  int shownRows() const {
    return std::max(0, std::min(kRows, static_cast<int>(members_.size()) - ShowPage));
  }

  void shownpcdata() {
    for (int r = 0; r < kRows; ++r) {
      ui::Control& name = screen.get("member_name", r);
      ui::Control& toggle = screen.get("check", r);
      name.text.clear();
      toggle.text = "忽略";
      name.visible = toggle.visible = false;
    }
    for (int r = 0; r < shownRows(); ++r) {
      const int id = members_[static_cast<std::size_t>(ShowPage + r)];
      const Person& p = gd_.npc(id);
      ui::Control& name = screen.get("member_name", r);
      ui::Control& toggle = screen.get("check", r);
      name.text = p.family + p.name + (p.talent.aptitude == kDestiny ? "(天命之子)" : "") +
                  std::to_string(p.age) + "岁";
      name.color = p.identity ? ui::palette::kSeal : ui::palette::kBlack;
      showBless(toggle, p);
      name.visible = toggle.visible = true;
      name.field = toggle.field = id;
    }
    screen.get("pageNum").text =
        std::to_string(stepper->value) + " / " + std::to_string(stepper->max_value);
  }

  void update() {
    for (int r = 0; r < shownRows(); ++r)
      showBless(screen.get("check", r), gd_.npc(members_[static_cast<std::size_t>(ShowPage + r)]));
    screen.get("blessCount").text = std::to_string(blessed()) + " 人";
  }

  static void showBless(ui::Control& toggle, const Person& p) {
    toggle.text = p.bless ? "保佑" : "忽略";
    toggle.color = p.bless ? ui::palette::kBlue : ui::palette::kBlack;
    toggle.pressed = p.bless;
  }

  // Over the whole list, not only the page on show.
  int blessed() const {
    int n = 0;
    for (int id : members_) n += gd_.npc(id).bless;
    return n;
  }

  std::vector<int> members_;
  int ShowPage = 0;
};

}  // namespace

QQ_REGISTER_PAGE(Slot::MemberList, MemberListPage);

}  // namespace qq
