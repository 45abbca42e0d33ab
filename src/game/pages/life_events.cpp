// Slot 21, the life events: a year of life for every member, one shown event at most each, then
// a new head when the old one is gone, and on to the year close.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "game/pages/life_events.h"

#include "game/life_rules.h"
#include "game/moment.h"
#include "game/shell.h"
#include "game/succession.h"
#include "game/xianghuo.h"

namespace qq {

namespace {

constexpr double kSuccessionPause = 0.01;

// The pictures of the events, each kept as a word once: nearly every turn of the walk shows one.
struct Pictures {
  ui::Word passing{"sprite/event/chuancheng.png"};
  ui::Word head{"sprite/event/zongjie.png"};
  ui::Word firstBirthday{"sprite/event/zhuazhou.png"};
  ui::Word womansCeremony{"sprite/event/jizhen.png"};
  ui::Word mansCeremony{"sprite/event/chengnian.png"};
  ui::Word birth{"sprite/event/chusheng.png"};
  ui::Word wedding{"sprite/event/hunli.png"};
};

const Pictures& pictures() {
  static const Pictures p;
  return p;
}

// The picture and sound of each kind of event; the coming of age has one picture for a woman's
// ceremony and one for a man's.
std::pair<const ui::Word&, const char*> pictureAndSound(const GameData& gd, const LifeEvent& e) {
  using K = LifeEvent::Kind;
  const Pictures& p = pictures();
  const ui::Word& ceremony = gd.npc(e.person).sex == Sex::Woman ? p.womansCeremony : p.mansCeremony;
  switch (e.kind) {
    case K::FrailDeath:
      return {p.passing, "BookOpen"};
    case K::FirstBirthday:
    case K::NewAptitude:
      return {p.firstBirthday, ""};
    case K::DestinyShown:
      return {p.firstBirthday, "BookOpen"};
    case K::ComingOfAge:
    case K::NewGift:
      return {ceremony, ""};
    case K::LegendShown:
      return {ceremony, "BookOpen"};
    case K::Birth:
      return {p.birth, "effect1"};
    case K::MarriedOut:
    case K::Remarried:
    case K::HusbandMarriedIn:
    case K::WifeMarriedIn:
      return {p.wedding, "effect1"};
    case K::OldAge:
      return {p.passing, "effect1"};
    case K::SteppedDown:
      return {p.head, "BookOpen"};
    case K::HouseholdSplit:
      return {p.head, ""};
    case K::Invention:
      return {p.head, "effect1"};
  }
  static const ui::Word none;
  return {none, ""};
}

}  // namespace

LifeShow lifeShow(const GameData& gd, const LifeEvent& e) {
  const auto [picture, sound] = pictureAndSound(gd, e);
  return {lifeEventText(gd, e), picture, sound};
}

LifeShow lifeShow(const GameData& gd, const Succession& s) {
  return {successionText(gd, s), pictures().passing, ""};
}

namespace {

class LifeEventsPage : public Page {
 public:
  explicit LifeEventsPage(MainGame& g) : Page(g, "life_events") {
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
      if (std::optional<LifeEvent> e = lifeTurn(gd_, id)) {
        const LifeShow show = lifeShow(gd_, *e);
        shell_.save();
        ShowContent(show);
        // A head who dies is told on a card of his own before anyone succeeds him.
        if (head && gd_.npc(id).is_dead)
          return shell_.showMoment({MomentKind::Died, id, true, true, {}},
                                   [this] { jump_check(); });
        jump_check();
        return;
      }
      if (gd_.FamilyData.ended()) return shell_.TurnTO(Slot::GameEnd);
    }
    finish();
  }

  void finish() {
    FamilyRecord& f = gd_.FamilyData;
    if (needsNewHead(gd_) && !succeeded_) {
      succeeded_ = true;
      const int head = f.headId();
      const Succession s = succeed(gd_);
      waits.after(kSuccessionPause, [this, head, s, show = lifeShow(gd_, s)] {
        ShowContent(show);
        if (s.kind == Succession::Kind::NoHeir && gd_.exists(head))
          return shell_.showMoment({MomentKind::NoHeir, head, true, false, s},
                                   [this] { jump_check(); });
        jump_check();
      });
      return;
    }
    f.person = gd_.memberCount();
    shell_.save();
    shell_.TurnTO(Slot::YearClose);
  }

  void ShowContent(const LifeShow& s) {
    // Copied: the story keeps its storage from one event to the next, where taking the event's
    // own would free it each time.
    screen.get("story").text = s.text;
    screen.get("bg_pic").picture = s.picture;
    if (!s.sound.empty()) shell_.audio().playSE_fx(s.sound);
  }

  std::vector<int> members_;
  std::size_t pos_ = 0;
  bool succeeded_ = false;
};

}  // namespace

QQ_REGISTER_PAGE(Slot::LifeEvents, LifeEventsPage);

}  // namespace qq
