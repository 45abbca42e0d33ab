// Slot 26, the achievements: the twelve reached in any game so far, one row each.
#include <array>

#include "game/shell.h"

namespace qq {

namespace {

// The page's row order; the store keeps "npcnum" before the dynasty rows.
constexpr std::array<const char*, 12> kRows = {"lastyear1",  "lastyear2", "lastyear3", "lastyear4",
                                               "faming1",    "faming2",   "royal",     "royalyear1",
                                               "royalyear2", "npcnum",    "spnpcnum",  "renown"};
constexpr ui::Color kRed{0xA8, 0x32, 0x2D, 255};

class AchievementsPage : public Page {
 public:
  explicit AchievementsPage(MainGame& g) : Page(g, "achievements") {
    answerBack();
    needs({"status"});
  }

  void open() override {
    Page::open();
    gd_.LoadChengjiu();
    for (std::size_t i = 0; i < kRows.size(); ++i) {
      ui::Control& status = screen.get("status", static_cast<int>(i));
      status.text = "未达成";
      if (gd_.chengjiuSet(kRows[i])) {
        status.text = "达成";
        status.color = kRed;
      }
    }
  }

  void back() override { shell_.PageNext(Slot::Title); }
};

}  // namespace

QQ_REGISTER_PAGE(Slot::Achievements, AchievementsPage);

}  // namespace qq
