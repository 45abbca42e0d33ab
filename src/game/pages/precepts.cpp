// Slot 5: the family precepts. 280 points shared out over the seven family-style attributes, as
// often as the player likes, an emblem to choose, and then the founding couple is made.
#include <array>
#include <string>

#include "game/face_table.h"
#include "game/kinship.h"
#include "game/shell.h"

namespace qq {

namespace {

constexpr int kPoints = 280;
constexpr int kMostPerDraw = 70;      // above this much left, each attribute draws 1..69
constexpr float kBarPerPoint = 4.5f;  // a bar of 70 points fills the row

class PreceptsPage : public Page {
 public:
  explicit PreceptsPage(MainGame& g) : Page(g, "precepts") {
    answerStepper();
    answer("re_precepts", Click::Soft, [this] {
      SkillTotal_ = kPoints;
      _showSkill();
    });
    answer("yes_precepts", Click::Firm, [this] { saveData(); });
    needs({"emblem", "emblem_num", "skill_bar", "skill_total", "skill_value"});
  }

  void open() override {
    Page::open();
    stepper = Stepper{1, 1, face::kEmblems};
    showEmblemNumber();
    _showSkill();
  }

  void choiceBT_changeValue(int value) override {
    picnum_ = value;
    screen.get("emblem").picture = "sprite/jh/" + std::to_string(picnum_) + ".png";
    showEmblemNumber();
  }

 private:
  void showEmblemNumber() {
    screen.get("emblem_num").text =
        std::to_string(picnum_) + " / " + std::to_string(face::kEmblems);
  }

  void _showSkill() {
    for (int i = 0; i < 7; ++i) {
      int value;
      if (SkillTotal_ > kMostPerDraw)
        value = gd_.random(1, kMostPerDraw);
      else if (i == 6)
        value = SkillTotal_;
      else if (SkillTotal_ > 1)
        value = gd_.random(1, SkillTotal_);
      else
        // Only 恶 can meet a single point left (after 69, 69, 69, 69 and 3): it takes that point,
        // so the roll still shares out exactly 280 and 欲 is left with nothing.
        value = SkillTotal_;
      SkillTotal_ -= value;
      roll_[static_cast<std::size_t>(i)] = value;
      screen.get("skill_value", i).text = std::to_string(value);
      ui::Control& bar = screen.get("skill_bar", i);
      bar.points.at(1).x = bar.points.at(0).x + static_cast<float>(value) * kBarPerPoint;
    }
    int sum = 0;
    for (int v : roll_) sum += v;
    screen.get("skill_total").text = "七情合计 " + std::to_string(sum) + " 点";
  }

  // One of the founding couple, drawn in the order the founding always draws: the name, the age
  // (16 up to `ageTo` - 1), looks, fitness, then the face.
  void founder(const std::string& family, Sex sex, int ageTo, int lover, bool head) {
    const int id = gd_.create_npc(family, sex, true);
    gd_.NewName(id);
    Person& p = gd_.npc(id);
    p.year = 1;
    p.age = gd_.random(16, ageTo);
    p.lover = lover;
    reindexPerson(gd_.FamilyData, id);
    p.talent = Talent{0, "无"};
    p.identity = head;
    p.bless = true;
    p.look = gd_.random(1, 30);
    p.fitness_max = gd_.random(30, 60);
    p.fitness = p.fitness_max;
    p.face = gd_.CreateFace(Stage::Youth, Looks::Bad, sex);
  }

  void saveData() {
    // One couple per clan: a second press during the short wait must not found another.
    screen.get("yes_precepts").disabled = true;
    screen.get("re_precepts").disabled = true;
    FamilyRecord& f = gd_.FamilyData;
    f.skill = roll_;
    f.pic = picnum_;

    founder(f.name, Sex::Man, 25, 1, true);
    const std::string herFamily = gd_.FamilyNames.randFamily(gd_.rng());
    founder(herFamily, Sex::Woman, 20, 0, false);

    waits.after(0.1, [this] {
      waitTalkEnd([this] { shell_.PageNext(Slot::FoundersLooks); });
      shell_.showTalk("new03");
    });
  }

  int SkillTotal_ = kPoints;
  std::array<int, 7> roll_{};
  int picnum_ = 1;
};

}  // namespace

QQ_REGISTER_PAGE(Slot::Precepts, PreceptsPage);

}  // namespace qq
