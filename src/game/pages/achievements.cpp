// Slot 26, the achievements: the twelve reached in any game so far, one row each.
#include "game/achievements.h"
#include "game/shell.h"
#include "ui/palette.h"

namespace qq {

namespace {

class AchievementsPage : public Page {
 public:
  explicit AchievementsPage(MainGame& g) : Page(g, "achievements") {
    answerBack();
    needs({"caption", "status"});
  }

  void open() override {
    Page::open();
    gd_.LoadChengjiu();
    for (std::size_t i = 0; i < kAchievements.size(); ++i) {
      screen.get("caption", static_cast<int>(i)).text = kAchievements[i].text;
      ui::Control& status = screen.get("status", static_cast<int>(i));
      status.text = "未达成";
      if (gd_.chengjiuSet(kAchievements[i].id)) {
        status.text = "达成";
        status.color = ui::palette::kSeal;
      }
    }
  }

  void back() override { shell_.PageNext(Slot::Title); }
};

}  // namespace

QQ_REGISTER_PAGE(Slot::Achievements, AchievementsPage);

}  // namespace qq
