// Slot 7, the person card: portrait and personal data of one person over the current page. It
// holds the game's pause while open, so the page beneath takes no input and stands still.
#include <array>
#include <memory>
#include <string>

#include "game/face_widget.h"
#include "game/shell.h"

namespace qq {

namespace {

// The card's own names of the aptitude talent[0]; index 5 reads "普通" here, unlike the life
// events' list.
constexpr std::array<const char*, 14> kAptitudes = {"平平", "才高", "盖世", "锦鲤",    "风华",
                                                    "普通", "无私", "平和", "清明",    "仁爱",
                                                    "公平", "善良", "满足", "天命之子"};

// A gift shows from the coming-of-age ceremony on.
bool giftShown(const Person& p) {
  return p.age >= (p.sex == Sex::Man ? kManComesOfAge : kWomanComesOfAge);
}

class PersonCard : public Overlay {
 public:
  explicit PersonCard(MainGame& g) : Overlay(g, "person_card", true) {
    answer("back", Click::Soft, [this] { close(); });
    needs({"age", "aptitude", "father", "fitness", "gift", "headMark", "mother", "name", "sex"});
  }

  void showdata(int id) override {
    shell_.setMsg(this);
    const Person& p = gd_.npc(id);
    face_.changeFace(gd_, id);
    screen.get("headMark").text = p.identity ? "家主" : "";
    screen.get("name").text = p.family + p.name;
    screen.get("sex").text = p.sex == Sex::Man ? "男子" : "女子";
    screen.get("age").text = std::to_string(p.age) + "岁";
    screen.get("fitness").text = std::to_string(p.fitness) + " / " + std::to_string(p.fitness_max);
    const int a = p.talent.aptitude;
    screen.get("aptitude").text = a >= 0 && a < static_cast<int>(kAptitudes.size())
                                      ? kAptitudes[static_cast<std::size_t>(a)]
                                      : "";
    screen.get("gift").text = giftShown(p) ? p.talent.gift : "暂无显露";
    screen.get("father").text = relative(p.father);
    screen.get("mother").text = relative(p.mother);
  }

  // The close button; the shell has sounded its click.
 private:
  std::string relative(int id) const {
    if (id == kNobody) return "无需追寻";
    const Person& r = gd_.npc(id);
    return r.family + r.name;
  }

  Face face_{screen, "face_", "face_area"};
};

}  // namespace

QQ_REGISTER_OVERLAY(Slot::PersonCard, PersonCard);

}  // namespace qq
