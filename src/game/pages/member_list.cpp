// Slot 28, the member list: the clan's living members eight to a page, each with a name that
// opens the person card and a toggle that blesses the member or not. At most five may stay
// blessed; the page can only be left when no more than five are.
#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

#include "game/shell.h"
#include "ui/palette.h"

namespace qq {

namespace {

constexpr std::size_t kRows = 8;

class MemberListPage : public Page {
 public:
  explicit MemberListPage(MainGame& g) : Page(g, "member_list") {
    answerBack();
    answerStepper();
    answer("member_name", Click::Soft, [this](ui::Control& c) { memberdata(c.field); });
    answer("check", Click::Soft, [this](ui::Control& c) { check(c.field); });
    needs({"blessCount", "pageNum"});
    // The list turns its page at every press of the stepper and never adds or removes a control,
    // so the rows are found once.
    for (std::size_t r = 0; r < kRows; ++r) {
      names_[r] = screen.indexOf("member_name", static_cast<int>(r));
      checks_[r] = screen.indexOf("check", static_cast<int>(r));
    }
    pageNum_ = screen.indexOf("pageNum");
    blessCount_ = screen.indexOf("blessCount");
  }

  void open() override {
    Page::open();
    members_ = gd_.choiceNPCList(1);
    blessed_ = 0;
    for (int id : members_) blessed_ += gd_.npc(id).bless;
    // One page more than the full ones, also when the last is left empty.
    stepper = Stepper{1, 1, static_cast<int>(members_.size() / kRows) + 1};
    shownpcdata();
    update();
  }

  void choiceBT_changeValue(int page) override {
    ShowPage = (page - 1) * static_cast<int>(kRows);
    shownpcdata();
    update();
  }

  void back() override {
    if (blessed_ > kMostBlessed) return shell_.msg("最多只能保佑5人");
    shell_.TurnTO(Slot::FamilyInfo);
  }

 private:
  void memberdata(int id) { shell_.showData(id); }

  // Never refused: the limit is only tested on leaving.
  void check(int id) {
    Person& p = gd_.npc(id);
    p.bless = !p.bless;
    blessed_ += p.bless ? 1 : -1;
    update();
  }

  std::size_t shownRows() const {
    return static_cast<std::size_t>(std::max(
        0, std::min(static_cast<int>(kRows), static_cast<int>(members_.size()) - ShowPage)));
  }
  int memberAt(std::size_t row) const { return members_[static_cast<std::size_t>(ShowPage) + row]; }
  ui::Control& nameRow(std::size_t r) { return screen.controls[names_[r]]; }
  ui::Control& checkRow(std::size_t r) { return screen.controls[checks_[r]]; }

  void shownpcdata() {
    const std::size_t shown = shownRows();
    for (std::size_t r = 0; r < kRows; ++r) {
      ui::Control& name = nameRow(r);
      ui::Control& toggle = checkRow(r);
      const bool used = r < shown;
      name.visible = toggle.visible = used;
      if (!used) {
        name.text.clear();
        toggle.text = "忽略";
        continue;
      }
      const int id = memberAt(r);
      const Person& p = gd_.npc(id);
      // Put together in the room of the row's last text: the list turns its page at every press.
      name.text.assign(p.family).append(p.name);
      if (p.talent.aptitude == kDestiny) name.text.append("(天命之子)");
      appendNumber(name.text, p.age).append("岁");
      name.color = p.identity ? ui::palette::kSeal : ui::palette::kBlack;
      showBless(toggle, p);
      name.field = toggle.field = id;
    }
    std::string& pages = screen.controls[pageNum_].text;
    pages.clear();
    appendNumber(appendNumber(pages, stepper->value).append(" / "), stepper->max_value);
  }

  void update() {
    for (std::size_t r = 0; r < shownRows(); ++r) showBless(checkRow(r), gd_.npc(memberAt(r)));
    std::string& count = screen.controls[blessCount_].text;
    count.clear();
    appendNumber(count, blessed_).append(" 人");
  }

  // The texts are put together in the room of the last ones: the list turns its page and counts
  // the blessed at nearly every press.
  static std::string& appendNumber(std::string& to, int n) {
    char digits[12];
    return to.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
  }

  static void showBless(ui::Control& toggle, const Person& p) {
    toggle.text = p.bless ? "保佑" : "忽略";
    toggle.color = p.bless ? ui::palette::kBlue : ui::palette::kBlack;
    toggle.pressed = p.bless;
  }

  std::vector<int> members_;
  // The blessed over the whole list, not only the page on show: counted when the list opens and
  // kept with each toggle, the only change to a blessing while the list is open.
  int blessed_ = 0;
  int ShowPage = 0;
  std::array<std::size_t, kRows> names_{}, checks_{};
  std::size_t pageNum_ = 0, blessCount_ = 0;
};

}  // namespace

QQ_REGISTER_PAGE(Slot::MemberList, MemberListPage);

}  // namespace qq
