// Slot 15, the dream's result: how the head and the clan took the dream, told over three presses,
// then back to the year opening.
#include <string>
#include <vector>

#include "game/dream.h"
#include "game/face_widget.h"
#include "game/shell.h"

namespace qq {

namespace {

class DreamResultPage : public Page {
 public:
  explicit DreamResultPage(MainGame& g) : Page(g, "dream_result") {
    answerNext();
    needs({"effect", "name", "state", "txt"});
  }

  void open() override {
    Page::open();
    const int head = gd_.FamilyData.headId();
    const Person& p = gd_.npc(head);
    face_.changeFace(gd_, head);
    screen.get("name").text = p.family + p.name;
    report_ = dreamReport({gd_.dream_value.first, gd_.dream_value.second});
    story_ = {"家主" + p.family + p.name +
                  "在梦中收到老祖宗的告诫，醒来后若有所思。随后召集族人对家风进行了讨论",
              report_.story};
    screen.get("txt").text = story_[0];
  }

  void next() override {
    if (done_) return shell_.TurnTO(Slot::YearOpening);
    if (++shown_ < story_.size()) {
      screen.get("txt").text = story_[shown_];
      return;
    }
    if (!report_.picture.empty()) {
      ui::Control& state = screen.get("state");
      state.picture = "sprite/event/" + report_.picture + ".png";
      state.visible = true;
    }
    shell_.audio().playSE_ui("zhi3");
    screen.get("effect").text = report_.effect;
    done_ = true;
  }

 private:
  Face face_{screen, "face_", "face_area"};
  DreamReport report_;
  std::vector<std::string> story_;
  std::size_t shown_ = 0;
  bool done_ = false;
};

}  // namespace

QQ_REGISTER_PAGE(Slot::DreamResult, DreamResultPage);

}  // namespace qq
