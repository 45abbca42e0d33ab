// Slot 16, the year close: the family's accounts, one step at a time, each shown until next.
#include <optional>
#include <string>

#include "game/life_accounts.h"
#include "game/shell.h"
#include "game/xianghuo.h"

namespace qq {

namespace {

constexpr const char* kAccountsPicture = "sprite/event/zongjie.png";
constexpr const char* kRankPicture = "sprite/event/huofeng.png";

// The last step run; a step with nothing to show runs the next at once.
enum class Step { None, Bonus, Disaster, War, Promotion, RankLoss, Money };

class YearClosePage : public Page {
 public:
  explicit YearClosePage(MainGame& g) : Page(g, "year_close") {
    answerNext();
    answerAutoMode();
    answerFastForward();
    needs({"bg_pic", "story"});
  }

  void open() override {
    Page::open();
    FamilyRecord& f = gd_.FamilyData;
    Xianghuo(screen).showxianghuo(gd_);
    if (f.year == kFinalYear) {
      f.end = EndCode::FinalYear;
      return shell_.TurnTO(Slot::GameEnd);
    }
    if (f.ended()) return shell_.TurnTO(Slot::GameEnd);
    f.person = static_cast<int>(gd_.choiceNPCList(1).size());
    shell_.save();
    if (f.person == 0) {
      f.end = EndCode::NoHeir;
      return shell_.TurnTO(Slot::GameEnd);
    }
    bonus();
  }

  void next() override {
    switch (step_) {
      case Step::Bonus:
        return disaster();
      case Step::Disaster:
        return warStep();
      case Step::War:
        return promote();
      case Step::Promotion:
        return demote();
      case Step::RankLoss:
        return money();
      case Step::None:
      case Step::Money:
        break;
    }
    shell_.TurnTO(Slot::YearAdvance);
  }

 private:
  void bonus() {
    step_ = Step::Bonus;
    show(gd_.FamilyData.royal() ? royalTaxes(gd_) : renownBonus(gd_), kAccountsPicture);
  }
  void disaster() {
    step_ = Step::Disaster;
    if (auto t = disasters(gd_)) return show(*t, kAccountsPicture);
    warStep();
  }
  void warStep() {
    step_ = Step::War;
    if (auto t = war(gd_)) return show(*t, nullptr);
    promote();
  }
  void promote() {
    step_ = Step::Promotion;
    if (auto t = promotion(gd_)) return show(*t, kRankPicture);
    demote();
  }
  void demote() {
    step_ = Step::RankLoss;
    if (auto t = rankLoss(gd_)) return show(*t, kRankPicture);
    money();
  }
  void money() {
    step_ = Step::Money;
    // A ruling clan keeps no household account: its money moves with the taxes.
    if (gd_.FamilyData.royal()) return shell_.TurnTO(Slot::YearAdvance);
    const Account a = moneyAccount(gd_);
    if (a.bankrupt) {
      gd_.FamilyData.end = EndCode::Bankrupt;
      shell_.save();
      return shell_.TurnTO(Slot::GameEnd);
    }
    show(a.text, kAccountsPicture);
  }

  // A null picture leaves the one shown before.
  void show(const std::string& text, const char* picture) {
    screen.get("story").text = text;
    if (picture) screen.get("bg_pic").picture = picture;
    jump_check();
  }

  Step step_ = Step::None;
};

}  // namespace

QQ_REGISTER_PAGE(Slot::YearClose, YearClosePage);

}  // namespace qq
