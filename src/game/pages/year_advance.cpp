// The year's last page: when the head is gone, succession finds a new one and its result is shown;
// then the year moves on, every fourth time through the ancestor worship.
#include <string>

#include "game/moment.h"
#include "game/shell.h"
#include "game/succession.h"
#include "game/year.h"

namespace qq {
namespace {

class YearAdvancePage : public Page {
 public:
  explicit YearAdvancePage(MainGame& g) : Page(g, "year_advance") {
    answerNext();
    answerAutoMode();
    answerFastForward();
    needs({"story", "story_bg"});
  }

  void open() override {
    Page::open();
    screen.get("next").visible = !gd_.is_jump;
    if (!needsNewHead(gd_)) return yearMove();
    const int head = gd_.FamilyData.headId();
    const Succession s = succeed(gd_);
    waits.after(0.01, [this, head, s, text = successionText(gd_, s)] {
      screen.get("story_bg").visible = true;
      screen.get("story").text = text;
      if (s.kind == Succession::Kind::NoHeir && gd_.exists(head))
        return shell_.showMoment({MomentKind::NoHeir, head, true, false, s},
                                 [this] { jump_check(); });
      jump_check();
    });
  }

  void next() override { yearMove(); }

 private:
  void yearMove() {
    if (gd_.FamilyData.ended()) return shell_.TurnTO(Slot::GameEnd);
    gd_.FamilyData.person = gd_.memberCount();
    shell_.save();
    if (gd_.time == 3) {
      // The worship page makes this year's advance itself, with the offering.
      gd_.time = 0;
      shell_.audio().playSE_fx("effect2");
      return shell_.TurnTO(Slot::Worship);
    }
    gd_.time += 1;
    yearAdvance(gd_);
    shell_.audio().playSE_fx("zhi2");
    shell_.TurnTO(Slot::YearOpening);
  }
};

}  // namespace

QQ_REGISTER_PAGE(Slot::YearAdvance, YearAdvancePage);

}  // namespace qq
