// The opening screen (slot 101): a picture, then the start button after two quiet seconds, then
// the story; the last press hands the screen to the shell's title page.
#include "game/shell.h"

namespace qq {
namespace {

class OpeningPage : public Page {
 public:
  explicit OpeningPage(MainGame& g) : Page(g, "opening") {
    answer("GameStartBT", Click::Firm, [this] { gameStart(); });
    needs({"bg", "showstory_tap", "showstory_text", "tap"});
  }

  void open() override {
    Page::open();
    const Texts& t = gd_.tables().texts;
    screen.get("tap").text = t.tap_hint;
    screen.get("showstory_tap").text = t.tap_hint;
    std::string story;
    for (const std::string& para : t.opening_story) story += (story.empty() ? "" : "\n\n") + para;
    screen.get("showstory_text").text = story;
    showStory(false);
    screen.get("GameStartBT").visible = false;
    waits.after(1, [this] {
      waits.after(1, [this] {
        screen.get("GameStartBT").visible = true;
        state_ = 1;
      });
    });
  }

  void gameStart() {
    if (state_ == 1) {
      screen.get("bg").visible = false;
      screen.get("tap").visible = false;
      showStory(true);
      state_ = 2;
    } else if (state_ == 2) {
      shell_.start();
    }
  }

 private:
  void showStory(bool on) {
    for (ui::Control& c : screen.controls) {
      if (c.name.starts_with("showstory")) c.visible = on;
    }
  }

  int state_ = 0;
};

}  // namespace

QQ_REGISTER_PAGE(Slot::Opening, OpeningPage);

}  // namespace qq
