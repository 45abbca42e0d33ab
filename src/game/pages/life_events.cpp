// Slot 21, the life events: a year of life for every member, one shown event at most each, then
// a new head when the old one is gone, and on to the year close.
#include <cstddef>
#include <string>
#include <vector>

#include "game/life_rules.h"
#include "game/moment.h"
#include "game/shell.h"
#include "game/succession.h"
#include "game/xianghuo.h"

namespace qq {

namespace {

constexpr double kSuccessionPause = 0.01;

class LifeEventsPage : public Page {
 public:
  explicit LifeEventsPage(MainGame& g) : Page(g, "life_events"), succession_(g.gd()) {
    answerNext();
    answerAutoMode();
    answerFastForward();
    needs({"bg_pic", "story"});
  }

  void open() override {
    Page::open();
    Xianghuo(screen).showxianghuo(gd_);
    members_ = gd_.choiceNPCList(1);
    walk();
  }

  void next() override {
    if (gd_.FamilyData.ended()) return shell_.TurnTO(Slot::GameEnd);
    walk();
  }

 private:
  // Turns of members follow each other at once until one shows an event; after the last one the
  // walk ends.
  void walk() {
    while (pos_ < members_.size()) {
      const int id = members_[pos_++];
      const bool head = gd_.npc(id).identity;
      if (std::optional<LifeShow> s = lifeTurn(gd_, id)) {
        shell_.save();
        ShowContent(*s);
        // A head who dies is told on a card of his own before anyone succeeds him.
        if (head && gd_.npc(id).is_dead)
          return shell_.showMoment({MomentKind::Died, id, true, true}, [this] { jump_check(); });
        jump_check();
        return;
      }
      if (gd_.FamilyData.ended()) return shell_.TurnTO(Slot::GameEnd);
    }
    finish();
  }

  void finish() {
    FamilyRecord& f = gd_.FamilyData;
    const int head = f.headId();
    const bool headless = !gd_.exists(head) || gd_.npc(head).is_dead || !gd_.npc(head).is_family ||
                          !gd_.npc(head).identity;
    if (headless && !succeeded_) {
      succeeded_ = true;
      succession_.startNext();
      waits.after(kSuccessionPause, [this, head] {
        ShowContent(LifeShow{succession_.result(), "sprite/event/chuancheng.png", ""});
        if (gd_.FamilyData.end == EndCode::NoHeir && gd_.exists(head))
          return shell_.showMoment({MomentKind::NoHeir, head, true}, [this] { jump_check(); });
        jump_check();
      });
      return;
    }
    f.person = static_cast<int>(gd_.choiceNPCList(1).size());
    shell_.save();
    shell_.TurnTO(Slot::YearClose);
  }

  void ShowContent(const LifeShow& s) {
    screen.get("story").text = s.text;
    screen.get("bg_pic").picture = s.picture;
    if (!s.sound.empty()) shell_.audio().playSE_fx(s.sound);
  }

  NewFamilyMain succession_;
  std::vector<int> members_;
  std::size_t pos_ = 0;
  bool succeeded_ = false;
};

}  // namespace

QQ_REGISTER_PAGE(Slot::LifeEvents, LifeEventsPage);

}  // namespace qq
