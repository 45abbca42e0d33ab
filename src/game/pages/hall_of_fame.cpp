// Slot 13, the hall of fame: the best clans of earlier games, ordered by the years they lasted.
// Each filled place opens its card. The tenth place is kept in the store but has no button.
#include <string>

#include "game/shell.h"

namespace qq {

namespace {

constexpr int kShown = 9;
constexpr const char* kFreePlace = "虚位以待";

class HallOfFamePage : public Page {
 public:
  explicit HallOfFamePage(MainGame& g) : Page(g, "hall_of_fame") {
    answerBack();
    answer("paimingBT", Click::Soft, [this](ui::Control& c) { showhistory(c.field); });
  }

  void open() override {
    Page::open();
    gd_.files().readHistory(gd_.history);
    for (int k = 0; k < kShown; ++k) {
      ui::Control& b = screen.get("paimingBT", k);
      b.field = k;
      b.text = gd_.history[static_cast<std::size_t>(k)].show;
    }
  }

  void back() override { shell_.PageNext(Slot::Title); }

 private:
  void showhistory(int id) {
    if (gd_.history.at(static_cast<std::size_t>(id)).show == kFreePlace) return;
    shell_.showhistory(id);
  }
};

}  // namespace

QQ_REGISTER_PAGE(Slot::HallOfFame, HallOfFamePage);

}  // namespace qq
