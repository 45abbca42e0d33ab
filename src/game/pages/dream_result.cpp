// Slot 15, the dream's result: how the head and the clan took the dream, told over three presses,
// then back to the year opening.
#include <cstdlib>
#include <string>
#include <vector>

#include "game/pages/dream_result.h"

#include "game/face_widget.h"
#include "game/shell.h"

namespace qq {

// The sign of the change alone picks the story and picture: a fall gets good.png, a rise bad.png,
// zero no picture. The effect line prints the size without its sign, so a change of -3 reads "下降
// 3". The attribute is looked up first, so an index outside kAttrNames throws even when nothing
// changed.
DreamShow dreamShow(const DreamEffect& e) {
  const std::string name = kAttrNames.at(static_cast<std::size_t>(e.attr));
  if (e.change < 0)
    return {"根据老祖宗的梦中训诫进行了一些整顿，家风改变了不少………", "sprite/event/good.png",
            "家风属性：" + name + "    下降   " + std::to_string(std::abs(e.change))};
  if (e.change > 0)
    return {"族人感悟了老祖宗的梦中训诫，让一些家风变得更为极端……", "sprite/event/bad.png",
            "家风属性：" + name + "    增加   " + std::to_string(e.change)};
  return {"争论了许久，也没有得出什么结论。老祖宗的训诫又被抛到族人的脑后了……", "",
          "家风毫无改变……族人依然我行我素"};
}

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
    show_ = dreamShow({gd_.dream_value.first, gd_.dream_value.second});
    // Two entries, the first shown on opening, so next() has one left to tell before the effect.
    story_ = {"家主" + p.family + p.name +
                  "在梦中收到老祖宗的告诫，醒来后若有所思。随后召集族人对家风进行了讨论",
              show_.story};
    screen.get("txt").text = story_[0];
  }

  // Press one raises shown_ to 1 and shows story_[1]; press two raises it to 2, falls through to
  // the picture and effect, and sets done_; press three leaves.
  void next() override {
    if (done_) return shell_.TurnTO(Slot::YearOpening);
    if (++shown_ < story_.size()) {
      screen.get("txt").text = story_[shown_];
      return;
    }
    // Without a picture the "state" control is left untouched.
    if (!show_.picture.empty()) {
      ui::Control& state = screen.get("state");
      state.picture = show_.picture;
      state.visible = true;
    }
    shell_.audio().playSE_ui("zhi3");
    screen.get("effect").text = show_.effect;
    done_ = true;
  }

 private:
  Face face_{screen, "face_", "face_area"};
  DreamShow show_;
  std::vector<std::string> story_;
  std::size_t shown_ = 0;
  bool done_ = false;
};

}  // namespace

QQ_REGISTER_PAGE(Slot::DreamResult, DreamResultPage);

}  // namespace qq
