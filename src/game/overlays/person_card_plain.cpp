// Slot 7, the plain person card: portrait, name, age and talent of one person over the current
// page, holding the pause until it is closed. The full person card replaces it at a higher
// priority.
#include <array>
#include <memory>
#include <string>

#include "game/face_widget.h"
#include "game/shell.h"

namespace qq {

namespace {

// The card's names of the aptitude talent[0].
constexpr std::array<const char*, 14> kAptitudes = {"平平", "才高", "盖世", "锦鲤",    "风华",
                                                    "普通", "无私", "平和", "清明",    "仁爱",
                                                    "公平", "善良", "满足", "天命之子"};

class PersonCardPlain : public Overlay {
 public:
  explicit PersonCardPlain(MainGame& g) : Overlay(g, "person_card_plain", true) {}

  void showdata(int num) override {
    const Person& p = gd_.npc(num);
    face_.changeFace(gd_, num);
    screen.get("card_name").text = p.family + p.name;
    screen.get("card_age").text = "年龄：" + std::to_string(p.age) + "岁";
    const int a = p.talent.aptitude;
    const std::string aptitude = a >= 0 && a < static_cast<int>(kAptitudes.size())
                                     ? kAptitudes[static_cast<std::size_t>(a)]
                                     : "";
    screen.get("card_talent").text = "天资：" + aptitude + "    天赋：" + p.talent.gift;
  }

  void op(std::string_view behaviour, ui::Control&) override {
    if (behaviour == "back") close();
  }

 private:
  Face face_{screen, "card_face_", 520, 112, 240, 300};
};

const bool registered = (SlotRegistry::overlay(
                             7,
                             [](MainGame& g) -> std::unique_ptr<Overlay> {
                               return std::make_unique<PersonCardPlain>(g);
                             },
                             0),
                         true);

}  // namespace

}  // namespace qq
