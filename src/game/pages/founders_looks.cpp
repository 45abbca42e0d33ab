// Slot 6: the founding couple as they will be remembered. Clothes and hair colours can be drawn
// again; starting records the founder as the first head and saves the new clan for the first time.
#include <string>

#include "game/face_widget.h"
#include "game/shell.h"

namespace qq {

namespace {

constexpr int kPickedColours = 6;  // rerolls draw 0..5; the last palette entry is never drawn

class FoundersLooksPage : public Page {
 public:
  explicit FoundersLooksPage(MainGame& g) : Page(g, "founders_looks") {
    answer("Father_data", Click::Soft, [this] { showdata(0); });
    answer("Mother_data", Click::Soft, [this] { showdata(1); });
    answer("re_cloth_col", Click::Soft, [this] {
      gd_.FamilyData.Family_cloth_color = gd_.random(0, kPickedColours);
      showFace();
    });
    answer("re_hair_col", Click::Soft, [this] {
      gd_.npc(0).face[9] = gd_.random(0, kPickedColours);
      gd_.npc(1).face[9] = gd_.random(0, kPickedColours);
      showFace();
    });
    answer("YesData", Click::Firm, [this] { startGame(); });
    needs({"founder_age", "founder_name", "title"});
  }

  void open() override {
    Page::open();
    screen.get("title").text = gd_.FamilyData.name + "氏家族初代";
    for (int id : {0, 1}) {
      const Person& p = gd_.npc(id);
      screen.get("founder_name", id).text = p.family + p.name;
      screen.get("founder_age", id).text = std::to_string(p.age) + "岁";
    }
    showFace();
  }

 private:
  void showFace() {
    father_.changeFace(gd_, 0);
    mother_.changeFace(gd_, 1);
  }

  void showdata(int id) { shell_.showData(id); }

  void startGame() {
    // The talk that follows pauses the page, but not before a second click could land.
    for (const char* n : {"YesData", "re_cloth_col", "re_hair_col"}) screen.get(n).disabled = true;
    gd_.FamilyData.treeData.set("1", 0);
    gd_.FamilyData.generations = 1;
    shell_.save();
    waitTalkEnd([this] {
      shell_.audio().playBGM("start");
      shell_.PageNext(Slot::YearOpening);
    });
    shell_.showTalk("new04");
  }

  // Each portrait fills the button that opens its founder's card.
  Face father_{screen, "father_", "Father_data"};
  Face mother_{screen, "mother_", "Mother_data"};
};

}  // namespace

QQ_REGISTER_PAGE(Slot::FoundersLooks, FoundersLooksPage);

}  // namespace qq
